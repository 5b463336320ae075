#pragma once

#include "platform/behaviour.h"

/// Deactivates the object when its countdown (`time` ÷ speed, set by Begin) has run out. Without a Begin the
/// countdown is 0, so an active object hides itself in its first frame.
class HideAfterTime : public Behaviour {
public:
    float time = 0.0f;

    /// currentTime = time ÷ newSpeed (float division, no guard: speed 0 never hides).
    void Begin(float newSpeed) { currentTime = time / newSpeed; }
    void Update() override;

    float CurrentTime() const { return currentTime; }

private:
    float currentTime = 0.0f;
};
