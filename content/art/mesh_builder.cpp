/*
 * Builds triangle meshes with a normal and a colour per vertex, placing shapes through a stack of
 * transforms. The shapes work in local coordinates and pass their corners to AddVertex, which
 * stores them already transformed, and their faces to AddTriangle, which keeps them facing
 * outward. A change of transform therefore affects later shapes and leaves stored ones alone.
 * Changes to the transform's rotation or scale must be followed by Refresh, which derives the data
 * for normals and winding; Place wraps the stack in a scope.
 */
#include "content/art/mesh_builder.h"

#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float TwoPi = 6.2831853f;

}  // namespace

// Takes 0xRRGGBB and ignores higher bits; alpha is 1. 0xFF8000 gives about (1, 0.5, 0).
glm::vec4 Rgb(std::uint32_t newRgb) {
    return {static_cast<float>((newRgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((newRgb >> 8) & 0xFF) / 255.0f, static_cast<float>(newRgb & 0xFF) / 255.0f,
            1.0f};
}

glm::vec4 Tint(glm::vec4 newColour, float newAmount) {
    const glm::vec3 target = newAmount >= 0.0f ? glm::vec3(1.0f) : glm::vec3(0.0f);
    return {glm::mix(glm::vec3(newColour), target, std::fabs(newAmount)), newColour.a};
}

MeshBuilder::MeshBuilder() : current(1.0f), normalMatrix(1.0f) {}

// Saves just the matrix; Pop derives the normal data from it again.
void MeshBuilder::Push() {
    stack.push_back(current);
}

// Needs a matching Push before it, as back() on an empty stack is undefined.
void MeshBuilder::Pop() {
    current = stack.back();
    stack.pop_back();
    Refresh();
}

// Needs no Refresh: a move along the current axes changes the matrix's last column, while normals
// and winding depend on its upper 3x3 part.
void MeshBuilder::Translate(glm::vec3 newOffset) {
    current = glm::translate(current, newOffset);
}

// Each step multiplies on the right, so a vertex turns about z first, then x, then y. Changing the
// order of the calls changes poses that use more than one angle. {90, 0, 0} turns +y to +z.
void MeshBuilder::Rotate(glm::vec3 newDegrees) {
    current = glm::rotate(current, glm::radians(newDegrees.y), {0, 1, 0});
    current = glm::rotate(current, glm::radians(newDegrees.x), {1, 0, 0});
    current = glm::rotate(current, glm::radians(newDegrees.z), {0, 0, 1});
    Refresh();
}

// Factors must be non-zero, since Refresh inverts the matrix. An odd number of negative factors
// mirrors the shape, which AddTriangle makes up for.
void MeshBuilder::Scale(glm::vec3 newFactors) {
    current = glm::scale(current, newFactors);
    Refresh();
}

void MeshBuilder::Transform(const glm::mat4& newMatrix) {
    current = current * newMatrix;
    Refresh();
}

void MeshBuilder::Refresh() {
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    normalMatrix = glm::transpose(glm::inverse(glm::mat3(current)));
    mirrored = glm::determinant(glm::mat3(current)) < 0.0f;
    // A rotation with one scale for all axes changes a normal's length by a fixed factor: no square root
    // then.
    const float x = glm::length(normalMatrix[0]), y = glm::length(normalMatrix[1]),
                z = glm::length(normalMatrix[2]);
    // Tolerances are relative to the columns' lengths, so the test gives the same answer for tiny
    // and huge scales.
    const bool orthogonal = std::fabs(glm::dot(normalMatrix[0], normalMatrix[1])) < 1e-5f * x * y &&
                            std::fabs(glm::dot(normalMatrix[1], normalMatrix[2])) < 1e-5f * y * z &&
                            std::fabs(glm::dot(normalMatrix[0], normalMatrix[2])) < 1e-5f * x * z;
    // Perpendicular columns of equal length mean a rotation, perhaps mirrored, with one scale. For
    // scale 2 the columns have length 0.5 and the factor is 2. The last test avoids dividing by
    // almost zero.
    uniformNormals = orthogonal && std::fabs(x - y) < 1e-5f * x && std::fabs(x - z) < 1e-5f * x && x > 1e-12f;
    normalFactor = uniformNormals ? 1.0f / x : 1.0f;
}

// The fast path returns a unit normal only if newNormal has length 1, so callers must pass unit
// normals. The slow path normalises for itself and falls back to +y when the result is too short
// to have a direction.
glm::vec3 MeshBuilder::NormalOf(glm::vec3 newNormal) const {
    const glm::vec3 n = normalMatrix * newNormal;
    if (uniformNormals) return n * normalFactor;
    const float length = glm::length(n);
    return length > 1e-8f ? n / length : glm::vec3(0, 1, 0);
}

// Both are total counts for the whole mesh, not additions to what it already holds.
void MeshBuilder::Reserve(std::size_t newVertices, std::size_t newIndices) {
    positions.reserve(newVertices);
    normals.reserve(newVertices);
    colours.reserve(newVertices);
    indices.reserve(newIndices);
}

// The returned index refers to the whole mesh, so it stays valid as more shapes are added.
std::uint32_t MeshBuilder::AddVertex(glm::vec3 newPosition, glm::vec3 newNormal, glm::vec4 newColour) {
    positions.push_back(glm::vec3(current * glm::vec4(newPosition, 1.0f)));
    normals.push_back(NormalOf(newNormal));
    colours.push_back(newColour);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t newA, std::uint32_t newB, std::uint32_t newC) {
    // A mirroring transform (negative determinant) turns faces inside out; swap to keep them outward.
    if (mirrored) std::swap(newB, newC);
    indices.insert(indices.end(), {newA, newB, newC});
}

// The corners must run counter-clockwise seen from the front, as the normal comes from their
// order: (0,0,0), (1,0,0), (0,1,0) faces +z. The vertices are not shared with neighbours, which
// gives flat shading. A triangle without area is still added, with +y as its normal.
void MeshBuilder::Triangle(glm::vec3 newA, glm::vec3 newB, glm::vec3 newC, glm::vec4 newColour) {
    const glm::vec3 cross = glm::cross(newB - newA, newC - newA);
    const float length = glm::length(cross);
    const glm::vec3 n = length > 1e-12f ? cross / length : glm::vec3(0, 1, 0);
    const std::uint32_t a = AddVertex(newA, n, newColour);
    const std::uint32_t b = AddVertex(newB, n, newColour);
    const std::uint32_t c = AddVertex(newC, n, newColour);
    AddTriangle(a, b, c);
}

// Corners go round the edge counter-clockwise and the quad is split along A to C. The normal sums
// the cross products of both halves, so the larger half weighs more when the four corners are not
// quite in one plane.
void MeshBuilder::Quad(glm::vec3 newA, glm::vec3 newB, glm::vec3 newC, glm::vec3 newD, glm::vec4 newColour) {
    const glm::vec3 cross = glm::cross(newB - newA, newC - newA) + glm::cross(newC - newA, newD - newA);
    const float length = glm::length(cross);
    const glm::vec3 n = length > 1e-12f ? cross / length : glm::vec3(0, 1, 0);
    const std::uint32_t a = AddVertex(newA, n, newColour);
    const std::uint32_t b = AddVertex(newB, n, newColour);
    const std::uint32_t c = AddVertex(newC, n, newColour);
    const std::uint32_t d = AddVertex(newD, n, newColour);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Centred on the origin. Corners 0 to 3 are the back and 4 to 7 the front. The six faces have four
// vertices of their own, 24 in all, so the edges stay sharp.
void MeshBuilder::Box(glm::vec3 newSize, glm::vec4 newColour) {
    const glm::vec3 h = newSize * 0.5f;
    const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                            {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    Quad(c[4], c[5], c[6], c[7], newColour);  // front (+z)
    Quad(c[1], c[0], c[3], c[2], newColour);  // back
    Quad(c[5], c[1], c[2], c[6], newColour);  // right
    Quad(c[0], c[4], c[7], c[3], newColour);  // left
    Quad(c[7], c[6], c[2], c[3], newColour);  // top
    Quad(c[0], c[1], c[5], c[4], newColour);  // bottom
}

// Stands on y = 0 and rises to newHeight, unlike Box, which is centred. The sides are flat facets,
// and a radius of 0 at one end makes a cone.
void MeshBuilder::Cylinder(float newBottomRadius, float newTopRadius, float newHeight, int newSegments,
                           glm::vec4 newColour, bool newCaps) {
    auto ring = [&](float newRadius, float newY, int newI) {
        const float angle = TwoPi * static_cast<float>(newI) / static_cast<float>(newSegments);
        return glm::vec3(std::sin(angle) * newRadius, newY, std::cos(angle) * newRadius);
    };
    for (int i = 0; i < newSegments; ++i) {
        const glm::vec3 b0 = ring(newBottomRadius, 0.0f, i), b1 = ring(newBottomRadius, 0.0f, i + 1);
        const glm::vec3 t0 = ring(newTopRadius, newHeight, i), t1 = ring(newTopRadius, newHeight, i + 1);
        // A radius of 0 collapses that end's edge to a point, so a single triangle replaces the
        // quad, half of which would have no area.
        if (newTopRadius > 0.0f && newBottomRadius > 0.0f) {
            Quad(b0, b1, t1, t0, newColour);
        } else if (newTopRadius > 0.0f) {
            Triangle(b0, t1, t0, newColour);
        } else {
            Triangle(b0, b1, t0, newColour);
        }
        // The caps are built as one wedge per segment. The bottom wedge takes b1 before b0 so that
        // it faces down.
        if (newCaps && newTopRadius > 0.0f) Triangle(glm::vec3(0, newHeight, 0), t0, t1, newColour);
        if (newCaps && newBottomRadius > 0.0f) Triangle(glm::vec3(0), b1, b0, newColour);
    }
}

// Builds a Cylinder in a frame that starts at A and points to B. Ends closer than 1e-6 add
// nothing, as they give no direction.
void MeshBuilder::Tube(glm::vec3 newA, glm::vec3 newB, float newRadiusA, float newRadiusB, int newSegments,
                       glm::vec4 newColour, bool newCaps) {
    const glm::vec3 axis = newB - newA;
    const float length = glm::length(axis);
    if (length < 1e-6f) return;
    // An orthonormal frame whose y axis runs from A to B; the cylinder is built along that y.
    const glm::vec3 y = axis / length;
    // The cross product below needs a helper that isn't parallel to the axis. Once the axis is
    // within about 26 degrees of vertical (cosine 0.9), x takes over from y.
    const glm::vec3 helper = std::fabs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, y));
    // This order gives a right-handed frame of unit axes, so the tube is neither mirrored nor
    // scaled and the radii hold.
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(x, 0);
    frame[1] = glm::vec4(y, 0);
    frame[2] = glm::vec4(z, 0);
    frame[3] = glm::vec4(newA, 1);
    Push();
    Transform(frame);
    Cylinder(newRadiusA, newRadiusB, length, newSegments, newColour, newCaps);
    Pop();
}

// Ring 0 is the pole at +y and the last ring the pole at -y. Flat mode gives the faces their own
// vertices; the smooth mode shares a grid whose normals point away from the centre.
void MeshBuilder::Sphere(float newRadius, int newRings, int newSegments, glm::vec4 newColour, bool newFlat) {
    auto point = [&](int newRing, int newSegment) {
        const float polar = 3.14159265f * static_cast<float>(newRing) / static_cast<float>(newRings);
        const float azimuth = TwoPi * static_cast<float>(newSegment) / static_cast<float>(newSegments);
        return glm::vec3(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                         std::sin(polar) * std::cos(azimuth));
    };
    if (newFlat) {
        for (int r = 0; r < newRings; ++r) {
            for (int s = 0; s < newSegments; ++s) {
                const glm::vec3 a = point(r, s) * newRadius, b = point(r + 1, s) * newRadius;
                const glm::vec3 c = point(r + 1, s + 1) * newRadius, d = point(r, s + 1) * newRadius;
                // At the poles two of the four corners coincide, a with d at the top and b with c
                // at the bottom, so one triangle is enough there.
                if (r == 0) {
                    Triangle(a, b, c, newColour);
                } else if (r == newRings - 1) {
                    Triangle(a, b, d, newColour);
                } else {
                    Quad(a, b, c, d, newColour);
                }
            }
        }
        return;
    }
    // Indices count from here, as the mesh may already hold other shapes.
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (int r = 0; r <= newRings; ++r)
        for (int s = 0; s <= newSegments; ++s) AddVertex(point(r, s) * newRadius, point(r, s), newColour);
    // A row has one vertex more than there are segments: the first column is repeated at the end,
    // so a + 1 needs no wrapping. 6 rings and 10 segments make 7 * 11 = 77 vertices.
    const auto row = static_cast<std::uint32_t>(newSegments + 1);
    for (int r = 0; r < newRings; ++r) {
        for (int s = 0; s < newSegments; ++s) {
            const std::uint32_t a = base + r * row + s, b = a + row, c = b + 1, d = a + 1;
            // The skipped triangles are those with no area at the poles: 6 rings and 10 segments
            // give 120 - 20 = 100.
            if (r != 0) AddTriangle(a, b, d);
            if (r != newRings - 1) AddTriangle(d, b, c);
        }
    }
}

// The upper half of a sphere, its flat side at y = 0. The base is a separate Disc with its own
// normals, which keeps the rim sharp. Only the top ring skips a triangle, because the lowest one
// ends in a full circle, not a pole.
void MeshBuilder::Dome(float newRadius, int newRings, int newSegments, glm::vec4 newColour) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (int r = 0; r <= newRings; ++r) {
        const float polar = 1.5707963f * static_cast<float>(r) / static_cast<float>(newRings);
        for (int s = 0; s <= newSegments; ++s) {
            const float azimuth = TwoPi * static_cast<float>(s) / static_cast<float>(newSegments);
            const glm::vec3 n(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                              std::sin(polar) * std::cos(azimuth));
            AddVertex(n * newRadius, n, newColour);
        }
    }
    const auto row = static_cast<std::uint32_t>(newSegments + 1);
    for (int r = 0; r < newRings; ++r) {
        for (int s = 0; s < newSegments; ++s) {
            const std::uint32_t a = base + r * row + s, b = a + row, c = b + 1, d = a + 1;
            if (r != 0) AddTriangle(a, b, d);
            AddTriangle(d, b, c);
        }
    }
    Push();
    Rotate({180, 0, 0});  // the base faces down
    Disc(newRadius, newSegments, newColour);
    Pop();
}

// Lies flat around the y axis. newRadius runs to the middle of the tube, so the outer edge is at
// newRadius + newTube. Both directions repeat their first row of vertices at the end, which spares
// the index sums any wrapping.
void MeshBuilder::Torus(float newRadius, float newTube, int newSegments, int newSides, glm::vec4 newColour) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (int s = 0; s <= newSegments; ++s) {
        const float around = TwoPi * static_cast<float>(s) / static_cast<float>(newSegments);
        const glm::vec3 centre(std::sin(around) * newRadius, 0.0f, std::cos(around) * newRadius);
        const glm::vec3 outward(std::sin(around), 0.0f, std::cos(around));
        for (int t = 0; t <= newSides; ++t) {
            const float tube = TwoPi * static_cast<float>(t) / static_cast<float>(newSides);
            const glm::vec3 n = outward * std::cos(tube) + glm::vec3(0, std::sin(tube), 0);
            AddVertex(centre + n * newTube, n, newColour);
        }
    }
    const auto row = static_cast<std::uint32_t>(newSides + 1);
    for (int s = 0; s < newSegments; ++s) {
        for (int t = 0; t < newSides; ++t) {
            const std::uint32_t a = base + s * row + t, b = a + row, c = b + 1, d = a + 1;
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        }
    }
}

// Faces +y and has no underside; turn it to face another way, as Dome does. The last triangle
// wraps to the first rim vertex, which can be shared because all the normals are equal.
void MeshBuilder::Disc(float newRadius, int newSegments, glm::vec4 newColour) {
    const std::uint32_t centre = AddVertex(glm::vec3(0), {0, 1, 0}, newColour);
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (int i = 0; i < newSegments; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(newSegments);
        AddVertex({std::sin(angle) * newRadius, 0.0f, std::cos(angle) * newRadius}, {0, 1, 0}, newColour);
    }
    for (int i = 0; i < newSegments; ++i)
        AddTriangle(centre, first + i, first + static_cast<std::uint32_t>((i + 1) % newSegments));
}

void MeshBuilder::Annulus(float newInner, float newOuter, int newSegments, glm::vec4 newColour) {
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (int i = 0; i < newSegments; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(newSegments);
        const glm::vec3 dir(std::sin(angle), 0.0f, std::cos(angle));
        AddVertex(dir * newInner, {0, 1, 0}, newColour);
        AddVertex(dir * newOuter, {0, 1, 0}, newColour);
    }
    for (int i = 0; i < newSegments; ++i) {
        // Vertices come in pairs, the inner one at 2 * i and the outer one after it. With 8
        // segments, i = 7 joins 14 and 15 back to 0 and 1.
        const std::uint32_t a = first + 2 * i, b = a + 1;
        const std::uint32_t c = first + 2 * static_cast<std::uint32_t>((i + 1) % newSegments), d = c + 1;
        AddTriangle(a, b, d);
        AddTriangle(a, d, c);
    }
}

// The other mesh's stored vertices pass through this builder's current transform, and its indices
// move up by the count already here. Don't pass the builder itself: the loop would read the arrays
// it is growing.
void MeshBuilder::Append(const MeshBuilder& newOther) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (std::size_t i = 0; i < newOther.positions.size(); ++i)
        AddVertex(newOther.positions[i], newOther.normals[i], newOther.colours[i]);
    for (std::size_t i = 0; i + 2 < newOther.indices.size(); i += 3)
        AddTriangle(base + newOther.indices[i], base + newOther.indices[i + 1],
                    base + newOther.indices[i + 2]);
}

// Since later calls act first on a vertex, shapes are scaled, then turned, then moved, so the
// offset is in the outer axes and unaffected by newDegrees and newScale. The builder is held by
// reference and must outlive this object.
Place::Place(MeshBuilder& newBuilder, glm::vec3 newOffset, glm::vec3 newDegrees, glm::vec3 newScale)
    : builder(newBuilder) {
    builder.Push();
    builder.Translate(newOffset);
    builder.Rotate(newDegrees);
    builder.Scale(newScale);
}

// Nested Places are destroyed in reverse order of creation, which is the order the stack needs.
// Code between them must leave Push and Pop balanced.
Place::~Place() {
    builder.Pop();
}
