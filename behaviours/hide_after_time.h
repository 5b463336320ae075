#pragma once

#include "platform/behaviour.h"

/// Deactivates the object when its countdown (`time` ÷ speed, set by Begin) has run out. Without a Begin the
/// countdown is 0, so an active object hides itself in its first frame. A countdown begun during a frame
/// never hides the object in that same frame, so an effect that is shown is drawn at least once however short
/// its countdown (the countdown itself runs as set).
class HideAfterTime : public Behaviour {
public:
    float time = 0.0f;

    /// currentTime = time ÷ newSpeed (float division, no guard: speed 0 never hides).
    void Begin(float newSpeed);
    void Update() override;

    float CurrentTime() const { return currentTime; }

private:
    float currentTime = 0.0f;
    long long beganInFrame = -1;
};
