#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

/// Spins the object about its own x, y and z axes at `angularVelocity` degrees per second of scaled time.
class ForeverRotate : public Behaviour {
public:
    Vec3 angularVelocity;

    void Update() override;

private:
    // The last step and its turn: at a steady frame time every frame turns by the same quaternion.
    Vec3 lastStep;
    Quat lastTurn;
    bool hasTurn = false;
};
