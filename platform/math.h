#pragma once

// Scene math: three-float vectors, rotations and colours.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
