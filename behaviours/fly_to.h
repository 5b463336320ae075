#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/routine_action.h"

/// Carries the object from `from` to `to` (world positions) in `time` seconds along an arc that rises
/// `arc` units above the straight line, speeding up as it goes and shrinking to `endScale`; on arrival it
/// calls `onArrive` and destroys the object.
class FlyTo : public Behaviour {
public:
    Vec3 from;
    Vec3 to;
    float time = 0.6f;
    float arc = 0.0f;
    float endScale = 0.6f;
    /// Kept inside the behaviour when small, so a coin's flight asks the heap for nothing.
    RoutineAction onArrive;

    void Start() override;
    void Update() override;

private:
    void Place(float newFraction);
    float elapsed = 0.0f;
};
