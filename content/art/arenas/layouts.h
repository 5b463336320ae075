#pragma once

#include <memory>
#include <vector>

#include "content/art/mesh_builder.h"

/// Number of arenas: one per level of the 50-level cycle.
inline constexpr int ArenaCount = 50;

/// The scenery of arenas 1 to 50 (entry 0 is arena 1), one mesh each: the floor and its props, centred on the
/// origin where the monster stands. Arenas 1-10 are the city, 11-20 the beach, 21-30 the hospital, 31-40 the
/// forest and 41-50 the factory; within a group each has its own layout.
std::vector<MeshBuilder> MakeArenaMeshes();

/// The scenery pieces every arena is laid out from, built once.
struct ArenaPieces;
std::shared_ptr<const ArenaPieces> MakeArenaPieces();
/// Arena `newNumber` (1 to ArenaCount) alone, the same mesh as MakeArenaMeshes gives it.
MeshBuilder MakeArenaMesh(const ArenaPieces& newPieces, int newNumber);
