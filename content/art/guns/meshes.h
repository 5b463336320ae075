#pragma once

#include "content/art/mesh_builder.h"

/// Number of gun looks, one per row of the gun table in the same order.
inline constexpr int GunLookCount = 10;

/// The body of gun `newIndex` (0 = pistol ... 9 = laser gun): barrel along +z, grip near the origin.
MeshBuilder MakeGunMesh(int newIndex);
/// Distance along +z from the gun's origin to its muzzle, where shots and flashes start.
float GunMuzzleZ(int newIndex);
/// The stand under every gun.
MeshBuilder MakeGunBaseMesh();
