#pragma once

#include "platform/behaviour.h"

/// Drops a money pickup from where the monster threw it onto the arena floor, where it stays; the step then
/// turns itself off. Looks only: the pickup's claim does not depend on it.
class CoinFall : public Behaviour {
public:
    /// Height of the coin's centre when it lies on the floor.
    float restHeight = 0.12f;
    /// Downward acceleration in units per second squared.
    float gravity = 14.0f;

    void Update() override;

private:
    float fallSpeed = 0.0f;
};
