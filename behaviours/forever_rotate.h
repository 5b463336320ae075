#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

/// Spins the object about its own x, y and z axes at `angularVelocity` degrees per second of scaled time.
class ForeverRotate : public Behaviour {
public:
    Vec3 angularVelocity;

    void Update() override;
};
