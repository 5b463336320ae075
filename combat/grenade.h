#pragma once

#include "platform/behaviour.h"

/// A projectile's fuse: burns `time` down and, in the first frame it reaches 0 or below, bursts into three
/// explosions around the world origin (templates "Effects/Explosion1" to "3", at random) and destroys itself.
class Grenade : public Behaviour {
public:
    /// Fuse time left in seconds, counted down in place.
    float time = 0.0f;

    /// Turns the grenade to face the main camera.
    void Start() override;
    void Update() override;

private:
    void Burst();
};
