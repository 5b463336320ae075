#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

/// Plain triangle mesh data, built by code. Every per-vertex list is either empty or as long as `positions`.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<ColorRGBA> colors;
    std::vector<Vec2> uvs;
    /// Three indices per triangle, clockwise seen from the front (left-handed convention).
    std::vector<uint32_t> indices;
    /// Optional skinning: the bone (child object path under the renderer's object) each vertex follows.
    std::vector<int> boneOfVertex;
    std::vector<std::string> bonePaths;

    /// Increased by whoever changes the data, so a renderer knows to upload it again.
    uint32_t version = 0;
};
