#pragma once

#include "behaviours/waypoint_tween.h"

/// Carries the object's world position through world-position waypoints (velocity: units per second).
class Move : public VectorTween {
protected:
    Vec3 Current() const override;
    void Set(const Vec3& newValue) override;
};
