#pragma once

#include "behaviours/forever_rotate.h"

/// A money pickup's motion: it drops from where the monster threw it onto the arena floor, where it stays,
/// and spins at `angularVelocity` all the while. Looks only: the pickup's claim does not depend on it.
/// One step for both, as hundreds of pickups lie about at once and each step visited costs every frame.
class CoinMotion : public ForeverRotate {
public:
    /// Height of the coin's centre when it lies on the floor.
    float restHeight = 0.12f;
    /// Downward acceleration in units per second squared.
    float gravity = 14.0f;

    void Update() override;

private:
    void Fall();

    float fallSpeed = 0.0f;
    bool lying = false;
};
