#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

/// Vertex colour of a mesh part from 0xRRGGBB.
glm::vec4 Rgb(std::uint32_t newRgb);
/// The colour made lighter (positive) or darker (negative) by `newAmount` (0..1).
glm::vec4 Tint(glm::vec4 newColour, float newAmount);

/// Builds a low-poly mesh from primitives placed through a transform stack. Every primitive carries one
/// vertex colour; faces are flat-shaded unless a primitive asks for smooth normals. Front faces wind
/// counter-clockwise seen from outside, y is up and a model's front faces +z.
class MeshBuilder {
public:
    MeshBuilder();

    /// Saves and restores the current transform.
    void Push();
    void Pop();
    /// Combine with the current transform (applied to what is added after, inner-most last).
    void Translate(glm::vec3 newOffset);
    /// Euler angles in degrees, applied in the order z, x, y (roll, pitch, yaw).
    void Rotate(glm::vec3 newDegrees);
    void Scale(glm::vec3 newFactors);
    /// Combine with any affine matrix.
    void Transform(const glm::mat4& newMatrix);

    /// A box centred at the origin.
    void Box(glm::vec3 newSize, glm::vec4 newColour);
    /// A tapered cylinder standing on the origin along +y; a top radius of 0 gives a cone.
    void Cylinder(float newBottomRadius, float newTopRadius, float newHeight, int newSegments,
                  glm::vec4 newColour, bool newCaps = true);
    /// A tapered cylinder from point `newA` (radius `newRadiusA`) to point `newB` (radius `newRadiusB`).
    void Tube(glm::vec3 newA, glm::vec3 newB, float newRadiusA, float newRadiusB, int newSegments,
              glm::vec4 newColour, bool newCaps = true);
    /// A sphere centred at the origin (scale it for ellipsoids). Smooth normals unless `newFlat`.
    void Sphere(float newRadius, int newRings, int newSegments, glm::vec4 newColour, bool newFlat = false);
    /// The upper half of a sphere standing on the origin (smooth normals), closed by a flat base.
    void Dome(float newRadius, int newRings, int newSegments, glm::vec4 newColour);
    /// A ring around the y axis (tyres, rims, halos), centred at the origin.
    void Torus(float newRadius, float newTube, int newSegments, int newSides, glm::vec4 newColour);
    /// A flat disc on the plane y = 0 facing up.
    void Disc(float newRadius, int newSegments, glm::vec4 newColour);
    /// An annulus on the plane y = 0 facing up.
    void Annulus(float newInner, float newOuter, int newSegments, glm::vec4 newColour);
    /// A quad from four corners (counter-clockwise seen from its front); flat normal.
    void Quad(glm::vec3 newA, glm::vec3 newB, glm::vec3 newC, glm::vec3 newD, glm::vec4 newColour);
    /// One triangle (counter-clockwise seen from its front); flat normal.
    void Triangle(glm::vec3 newA, glm::vec3 newB, glm::vec3 newC, glm::vec4 newColour);
    /// Everything in `newOther`, placed through the current transform.
    void Append(const MeshBuilder& newOther);

    /// Makes room for a mesh of about this size, so building it reallocates less.
    void Reserve(std::size_t newVertices, std::size_t newIndices);

    std::size_t VertexCount() const { return positions.size(); }
    const std::vector<glm::vec3>& Positions() const { return positions; }
    const std::vector<glm::vec3>& Normals() const { return normals; }
    const std::vector<glm::vec4>& Colours() const { return colours; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }

private:
    std::uint32_t AddVertex(glm::vec3 newPosition, glm::vec3 newNormal, glm::vec4 newColour);
    void AddTriangle(std::uint32_t newA, std::uint32_t newB, std::uint32_t newC);
    glm::vec3 NormalOf(glm::vec3 newNormal) const;
    void Refresh();  // after the transform changes

    std::vector<glm::mat4> stack;
    glm::mat4 current;
    glm::mat3 normalMatrix;
    bool mirrored = false;
    bool uniformNormals = true;  // normalMatrix is a rotation times one scale
    float normalFactor = 1.0f;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colours;
    std::vector<std::uint32_t> indices;
};

/// Saves the builder's transform on construction and restores it when it goes out of scope.
class Place {
public:
    Place(MeshBuilder& newBuilder, glm::vec3 newOffset, glm::vec3 newDegrees = glm::vec3(0.0f),
          glm::vec3 newScale = glm::vec3(1.0f));
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

private:
    MeshBuilder& builder;
};
