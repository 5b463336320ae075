#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

class LineStrip;

/// Jitters the inner points of its object's line strip every 0.1 s (the first time in the first frame):
/// each inner point moves to a random x and y within `halfWidth` of its rest position, keeping its rest z.
/// The rest positions are taken once, at first activation; the end points never move.
class ElectricEffect : public Behaviour {
public:
    float halfWidth = 0.0f;

    void Start() override;
    void Update() override;

    const std::vector<Vec3>& BasicPositions() const { return basicPositions; }
    float TimeLeft() const { return time; }

private:
    LineStrip* lineRenderer = nullptr;
    std::vector<Vec3> basicPositions;
    bool reportedGrowth = false;
    float time = 0.0f;
};
