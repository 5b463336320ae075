/*
 * Adds reusable body parts to a mesh by combining a few primitives: spheres, tubes, cylinders and
 * quads. Blob is the base of the rounded parts, stretching a unit sphere through a temporary
 * placement, and Spike is a tube that closes to a point. Eyes, limbs, teeth and crowns are put
 * together from these two, while Wing makes its own quads. No state is kept here between calls;
 * everything goes into the mesh passed in, in the caller's current frame.
 */
#include "content/art/monsters/parts.h"

#include <cmath>

namespace MonsterParts {

void Eye(MeshBuilder& newMesh, glm::vec3 newAt, float newRadius, glm::vec4 newIris) {
    Blob(newMesh, newAt, glm::vec3(newRadius), Rgb(0xFFFFFF));
    Blob(newMesh, newAt + glm::vec3(0, 0, newRadius * 0.72f),
         glm::vec3(newRadius * 0.55f, newRadius * 0.55f, newRadius * 0.35f), newIris, glm::vec3(0.0f), 6);
    // The pupil's front lies at 1.10 radii, the iris's at 1.07 and the white's at 1, so each layer
    // shows over the last.
    Blob(newMesh, newAt + glm::vec3(0, 0, newRadius * 0.95f),
         glm::vec3(newRadius * 0.28f, newRadius * 0.28f, newRadius * 0.15f), Rgb(0x111111), glm::vec3(0.0f),
         5);
}

void Eyes(MeshBuilder& newMesh, glm::vec3 newRightEye, float newRadius, glm::vec4 newIris) {
    Eye(newMesh, newRightEye, newRadius, newIris);
    Eye(newMesh, {-newRightEye.x, newRightEye.y, newRightEye.z}, newRadius, newIris);
}

void GlowEye(MeshBuilder& newMesh, glm::vec3 newAt, float newRadius, glm::vec4 newColour) {
    Blob(newMesh, newAt, glm::vec3(newRadius), newColour, glm::vec3(0.0f), 6);
    // The highlight leans to +x on both eyes of a pair, as from one light.
    Blob(newMesh, newAt + glm::vec3(newRadius * 0.25f, newRadius * 0.3f, newRadius * 0.75f),
         glm::vec3(newRadius * 0.25f), Tint(newColour, 0.8f), glm::vec3(0.0f), 4);
}

void Blob(MeshBuilder& newMesh, glm::vec3 newAt, glm::vec3 newRadii, glm::vec4 newColour,
          glm::vec3 newDegrees, int newDetail) {
    Place p(newMesh, newAt, newDegrees, newRadii);
    newMesh.Sphere(1.0f, newDetail, newDetail + 2, newColour);
}

void Limb(MeshBuilder& newMesh, std::initializer_list<glm::vec3> newJoints, float newRadius,
          glm::vec4 newColour, float newTaper) {
    // Null marks the first joint, which gets no ball. Fewer than two joints draw nothing.
    const glm::vec3* previous = nullptr;
    float radius = newRadius;
    for (const glm::vec3& joint : newJoints) {
        if (previous != nullptr) {
            newMesh.Tube(*previous, joint, radius, radius * newTaper, 7, newColour);
            // Shrinks before the ball is added, so the ball matches the tube's thin end and the
            // next tube's start.
            radius *= newTaper;
            Blob(newMesh, joint, glm::vec3(radius), newColour, glm::vec3(0.0f), 5);
        }
        previous = &joint;
    }
}

void Spike(MeshBuilder& newMesh, glm::vec3 newBase, glm::vec3 newTip, float newRadius, glm::vec4 newColour) {
    newMesh.Tube(newBase, newTip, newRadius, 0.0f, 6, newColour);
}

void Teeth(MeshBuilder& newMesh, glm::vec3 newCentre, float newWidth, int newCount, float newSize,
           float newDown) {
    for (int i = 0; i < newCount; ++i) {
        // The half step centres the row: four teeth over 0.16 stand at -0.06, -0.02, 0.02 and
        // 0.06.
        const float x = newCentre.x - newWidth * 0.5f + newWidth * (static_cast<float>(i) + 0.5f) / newCount;
        Spike(newMesh, {x, newCentre.y, newCentre.z},
              {x, newCentre.y + newDown * newSize, newCentre.z + 0.01f}, newSize * 0.4f, Rgb(0xFFF8E1));
    }
}

void Wing(MeshBuilder& newMesh, glm::vec3 newRoot, glm::vec3 newTip, float newWidth, glm::vec4 newColour) {
    const glm::vec3 span = newTip - newRoot;
    glm::vec3 across = glm::cross(span, glm::vec3(0, 1, 0));
    // A vertical span has no cross product with the up axis, so z stands in. newRoot and newTip
    // must still differ, or the next line normalises a zero vector.
    if (glm::length(across) < 1e-5f) across = glm::vec3(0, 0, 1);
    across = glm::normalize(glm::cross(glm::normalize(across), span)) * newWidth;
    const glm::vec3 mid = newRoot + span * 0.55f;
    const glm::vec3 a = newRoot, b = mid + across, c = newTip, d = mid - across;
    newMesh.Quad(a, b, c, d, newColour);
    // The same corners in reverse order give the wing its back face.
    newMesh.Quad(a, d, c, b, newColour);
}

void Crown(MeshBuilder& newMesh, glm::vec3 newAt, float newRadius, glm::vec4 newColour) {
    {
        Place p(newMesh, newAt);
        newMesh.Cylinder(newRadius, newRadius * 1.05f, newRadius * 0.35f, 10, newColour);
    }
    for (int i = 0; i < 5; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 5.0f;
        const glm::vec3 base =
            newAt + glm::vec3(std::sin(angle) * newRadius, newRadius * 0.3f, std::cos(angle) * newRadius);
        Spike(newMesh, base,
              base + glm::vec3(std::sin(angle) * 0.05f, newRadius * 0.6f, std::cos(angle) * 0.05f),
              newRadius * 0.28f, newColour);
        Blob(newMesh, base + glm::vec3(0, newRadius * 0.62f, 0), glm::vec3(newRadius * 0.12f), Rgb(0xE74C3C),
             glm::vec3(0.0f), 4);
    }
}

}  // namespace MonsterParts
