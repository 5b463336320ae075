/*
 * Blends two vectors by component; the clamp makes a frame longer than the segment's remaining
 * time stop at the target.
 */
#include "behaviours/waypoint_tween.h"

Vec3 VectorTween::Interpolate(const Vec3& newFrom, const Vec3& newTo, float newFraction) const {
    const float f = Mathf::Clamp01(newFraction);
    return {newFrom.x + (newTo.x - newFrom.x) * f, newFrom.y + (newTo.y - newFrom.y) * f,
            newFrom.z + (newTo.z - newFrom.z) * f};
}
