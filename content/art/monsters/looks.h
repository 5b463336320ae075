#pragma once

#include "content/art/mesh_builder.h"

/// Number of monster kinds: one mesh per entry of the monster table, in its order.
inline constexpr int MonsterLookCount = 50;

/// The mesh of monster `newIndex` (row of the monster table, 0 = "Zombie" ... 49 = "RadioactiveSlime").
/// Monsters face +z, stand on y = 0 and are about 2 units tall; the boss of every block of ten is bigger.
MeshBuilder MakeMonsterMesh(int newIndex);

// The family builders behind MakeMonsterMesh, one group per block of ten monsters.

/// Looks of the humanoid zombie, shared by the city and the hospital.
struct ZombieLook {
    glm::vec4 skin;
    glm::vec4 shirt;
    glm::vec4 pants;
    glm::vec4 eyes;
    bool wildHair = false;
    bool ribs = false;
    bool gown = false;      // hospital gown instead of shirt and trousers
    bool cleaver = false;   // carries a blade in the right hand
    bool gasCloud = false;  // toxic bubbles around
    bool horns = false;
};
void BuildZombie(MeshBuilder& newMesh, const ZombieLook& newLook);

namespace MonstersCity {
void Zombie(MeshBuilder& newMesh);
void MutantRat(MeshBuilder& newMesh);
void Lizardman(MeshBuilder& newMesh);
void CrazyZombie(MeshBuilder& newMesh);
void BrutalMutantRat(MeshBuilder& newMesh);
void VenomousLizardman(MeshBuilder& newMesh);
void RottenZombie(MeshBuilder& newMesh);
void GiantMutantRat(MeshBuilder& newMesh);
void ThornyLizardman(MeshBuilder& newMesh);
void Destroyer(MeshBuilder& newMesh);
}  // namespace MonstersCity

namespace MonstersSea {
void MonsterStarfish(MeshBuilder& newMesh);
void GiantHermitCrab(MeshBuilder& newMesh);
void MutantAnglerfish(MeshBuilder& newMesh);
void MonsterJellyfish(MeshBuilder& newMesh);
void GiantLobster(MeshBuilder& newMesh);
void MutantShark(MeshBuilder& newMesh);
void MonsterSquid(MeshBuilder& newMesh);
void ThornyGiantLobster(MeshBuilder& newMesh);
void MutantHammerheadShark(MeshBuilder& newMesh);
void Kraken(MeshBuilder& newMesh);
}  // namespace MonstersSea

namespace MonstersLab {
void ProjectA(MeshBuilder& newMesh);
void EvilZombie(MeshBuilder& newMesh);
void EyeMonster(MeshBuilder& newMesh);
void ProjectB(MeshBuilder& newMesh);
void MurderousZombie(MeshBuilder& newMesh);
void HeartMonster(MeshBuilder& newMesh);
void ProjectC(MeshBuilder& newMesh);
void NoxiousZombie(MeshBuilder& newMesh);
void BrainMonster(MeshBuilder& newMesh);
void ProjectX(MeshBuilder& newMesh);
}  // namespace MonstersLab

namespace MonstersForest {
void Werewolf(MeshBuilder& newMesh);
void ParasitizedBeast(MeshBuilder& newMesh);
void Wendigo(MeshBuilder& newMesh);
void GammaWerewolf(MeshBuilder& newMesh);
void BrutalParasitizedBeast(MeshBuilder& newMesh);
void ElderWendigo(MeshBuilder& newMesh);
void BetaWerewolf(MeshBuilder& newMesh);
void GiantParasitizedBeast(MeshBuilder& newMesh);
void AncientWendigo(MeshBuilder& newMesh);
void AlphaWerewolf(MeshBuilder& newMesh);
}  // namespace MonstersForest

namespace MonstersFactory {
void Slime(MeshBuilder& newMesh);
void GiantFly(MeshBuilder& newMesh);
void GiantAnt(MeshBuilder& newMesh);
void WasteSlime(MeshBuilder& newMesh);
void GiantCockroach(MeshBuilder& newMesh);
void GiantTermite(MeshBuilder& newMesh);
void NoxiousSlime(MeshBuilder& newMesh);
void GiantWasp(MeshBuilder& newMesh);
void GiantSpider(MeshBuilder& newMesh);
void RadioactiveSlime(MeshBuilder& newMesh);
}  // namespace MonstersFactory
