#pragma once

#include <memory>

#include "content/art/mesh_builder.h"
#include "platform/mesh.h"

class World;

/// Makes every mesh, sprite, sheet, sky, material, sound and arena template by code and adds them to the
/// world's resources under the paths the game and the templates load (see content/art/paths.h). Monster
/// and arena meshes are made the first time they are loaded or placed, not here.
void RegisterArt(World& newWorld);

/// The platform mesh of a builder's geometry, named `newName`.
std::shared_ptr<Mesh> ToMesh(const MeshBuilder& newBuilder, const std::string& newName);
