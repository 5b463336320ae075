#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

/// Puts the object back at `target` (world position) `time` seconds after Begin, in one jump.
class MoveAfterTime : public Behaviour {
public:
    Vec3 target;
    float time = 0.0f;

    /// (Re)starts the countdown from `time`; with `time` <= 0 nothing will happen.
    void Begin() { currentTime = time; }
    void Update() override;

    float CurrentTime() const { return currentTime; }

private:
    float currentTime = 0.0f;
};
