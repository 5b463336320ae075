#pragma once

#include "behaviours/waypoint_tween.h"

/// Carries the object's local scale through scale waypoints (scale units per second).
class LocalResize : public VectorTween {
protected:
    Vec3 Current() const override;
    void Set(const Vec3& newValue) override;
};
