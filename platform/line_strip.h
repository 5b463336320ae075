#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

/// A strip of line segments through `points`, drawn `width` wide. Points are in the object's local space,
/// or world space with `useWorldSpace`.
class LineStrip : public Component {
public:
    bool enabled = true;
    std::vector<Vec3> points;
    float width = 0.05f;
    ColorRGBA color = ColorRGBA::White();
    bool useWorldSpace = false;

    int PositionCount() const { return static_cast<int>(points.size()); }
    Vec3 GetPosition(int newIndex) const { return points.at(static_cast<size_t>(newIndex)); }
    void SetPosition(int newIndex, const Vec3& newPoint) {
        points.at(static_cast<size_t>(newIndex)) = newPoint;
    }
};
