#pragma once

#include "content/art/mesh_builder.h"

/// A shot: a brass bullet pointing along +z.
MeshBuilder MakeBulletMesh();
/// A grenade shell: a round olive body with a fuse cap.
MeshBuilder MakeGrenadeMesh();
/// A gold coin standing on its edge, facing +z (a money pickup).
MeshBuilder MakeCoinMesh();
/// The collector the player drops by touching: a glowing ring with a magnet on top.
MeshBuilder MakeCollectorMesh();
/// A thin flat ring of radius 0.5 that marks the gun selected in the shop.
MeshBuilder MakeSelectionRingMesh();
/// The wide floor under every arena, just below y = 0 so an arena's own floor lies on top of it.
MeshBuilder MakeGroundMesh();
