#pragma once

#include "behaviours/waypoint_tween.h"

/// Turns the object's world rotation through waypoints given as Euler angles in degrees (degrees per second).
/// Each waypoint is converted to a rotation every time it is used.
class Rotate : public WaypointTween<Quat> {
protected:
    Quat Current() const override;
    void Set(const Quat& newValue) override;
    Quat Waypoint(const Vec3& newTarget) const override { return Quat::Euler(newTarget); }
    /// The angle in degrees; 0 when the signed dot product exceeds 0.999999.
    float Measure(const Quat& newFrom, const Quat& newTo) const override;
    Quat Interpolate(const Quat& newFrom, const Quat& newTo, float newFraction) const override {
        return Quat::Lerp(newFrom, newTo, newFraction);
    }
};
