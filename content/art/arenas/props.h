#pragma once

#include <cstdint>

#include "content/art/mesh_builder.h"

/// A small repeatable random source for laying out scenery (the game's own Random stays untouched).
class PropRandom {
public:
    explicit PropRandom(std::uint32_t newSeed) : state(newSeed * 2654435761u + 1u) {}
    /// Uniform in [newMin, newMax].
    float Range(float newMin, float newMax);
    /// Uniform integer in [0, newCount).
    int Pick(int newCount);

private:
    std::uint32_t state;
};

// Scenery pieces, each standing on y = 0 at the origin, about life size next to a 2-unit monster.
// `newVariant` picks among colour schemes; `newRandom` shapes details.
namespace Props {
// Infected City
void Building(MeshBuilder& newMesh, PropRandom& newRandom, int newVariant);
void Car(MeshBuilder& newMesh, int newVariant);
void StreetLamp(MeshBuilder& newMesh);
void TrafficCone(MeshBuilder& newMesh);
void Barricade(MeshBuilder& newMesh);
void Hydrant(MeshBuilder& newMesh);
// Monster Beach
void PalmTree(MeshBuilder& newMesh, PropRandom& newRandom);
void Umbrella(MeshBuilder& newMesh, int newVariant);
void Rock(MeshBuilder& newMesh, PropRandom& newRandom, std::uint32_t newColour);
void BeachBall(MeshBuilder& newMesh);
void LifeguardTower(MeshBuilder& newMesh);
void Shell(MeshBuilder& newMesh);
// Death Hospital
void HospitalWall(MeshBuilder& newMesh, float newWidth);
void Bed(MeshBuilder& newMesh);
void IvStand(MeshBuilder& newMesh);
void Cabinet(MeshBuilder& newMesh, int newVariant);
void Wheelchair(MeshBuilder& newMesh);
void MedicalCrate(MeshBuilder& newMesh);
// Dark Forest
void PineTree(MeshBuilder& newMesh, PropRandom& newRandom);
void DeadTree(MeshBuilder& newMesh, PropRandom& newRandom);
void Mushroom(MeshBuilder& newMesh, PropRandom& newRandom);
void Log(MeshBuilder& newMesh);
void Bush(MeshBuilder& newMesh, PropRandom& newRandom);
void Gravestone(MeshBuilder& newMesh);
// Radioactive Factory
void Barrel(MeshBuilder& newMesh, int newVariant);
void Crate(MeshBuilder& newMesh);
void Tank(MeshBuilder& newMesh);
void Chimney(MeshBuilder& newMesh);
void PipeRun(MeshBuilder& newMesh, float newLength);
void Machine(MeshBuilder& newMesh);
}  // namespace Props
