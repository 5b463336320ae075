#pragma once

#include "behaviours/waypoint_tween.h"

/// Carries the object's position relative to its parent through local waypoints (units of the parent's
/// space per second).
class LocalMove : public VectorTween {
protected:
    Vec3 Current() const override;
    void Set(const Vec3& newValue) override;
};
