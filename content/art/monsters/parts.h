#pragma once

#include "content/art/mesh_builder.h"

// Body parts shared by the monster families. Monsters face +z (toward the camera), stand on y = 0 and fit
// in a radius of about 0.9 around the y axis so that the gun ring stays clear.
namespace MonsterParts {

/// A cartoon eye looking along +z: white ball, coloured iris, dark pupil.
void Eye(MeshBuilder& newMesh, glm::vec3 newAt, float newRadius, glm::vec4 newIris);
/// A pair of eyes mirrored on x.
void Eyes(MeshBuilder& newMesh, glm::vec3 newRightEye, float newRadius, glm::vec4 newIris);
/// A glowing eye without white (insects, bosses, bugs).
void GlowEye(MeshBuilder& newMesh, glm::vec3 newAt, float newRadius, glm::vec4 newColour);
/// An ellipsoid centred at `newAt` with radii `newRadii`, turned by `newDegrees`.
void Blob(MeshBuilder& newMesh, glm::vec3 newAt, glm::vec3 newRadii, glm::vec4 newColour,
          glm::vec3 newDegrees = glm::vec3(0.0f), int newDetail = 8);
/// A limb through joints, a tube between each pair with a ball at each inner joint.
void Limb(MeshBuilder& newMesh, std::initializer_list<glm::vec3> newJoints, float newRadius,
          glm::vec4 newColour, float newTaper = 0.8f);
/// A cone from `newBase` pointing at `newTip` (spikes, horns, teeth, claws).
void Spike(MeshBuilder& newMesh, glm::vec3 newBase, glm::vec3 newTip, float newRadius, glm::vec4 newColour);
/// A row of teeth along x at height y, depth z, pointing along `newDown` (negative y = down).
void Teeth(MeshBuilder& newMesh, glm::vec3 newCentre, float newWidth, int newCount, float newSize,
           float newDown);
/// A thin flat wing from `newRoot` spanning to `newTip`, two-sided.
void Wing(MeshBuilder& newMesh, glm::vec3 newRoot, glm::vec3 newTip, float newWidth, glm::vec4 newColour);
/// A crown of points around the y axis at `newAt` (bosses).
void Crown(MeshBuilder& newMesh, glm::vec3 newAt, float newRadius, glm::vec4 newColour);

}  // namespace MonsterParts
