/*
 * Turns a row number of the monster table into a finished mesh. A constant table of function
 * pointers holds ten builders each for city, sea, lab, forest and factory, in that order.
 * MakeMonsterMesh sets a scale and calls the chosen builder, which adds its parts to the same mesh
 * under that scale. Position is the only link between row and builder: swapping two entries still
 * compiles but swaps two monsters, and too few entries would leave null pointers at the end.
 */
#include "content/art/monsters/looks.h"

namespace {

using Maker = void (*)(MeshBuilder&);

// In the order of the monster table; every tenth is a block's boss.
constexpr Maker Makers[MonsterLookCount] = {
    MonstersCity::Zombie,
    MonstersCity::MutantRat,
    MonstersCity::Lizardman,
    MonstersCity::CrazyZombie,
    MonstersCity::BrutalMutantRat,
    MonstersCity::VenomousLizardman,
    MonstersCity::RottenZombie,
    MonstersCity::GiantMutantRat,
    MonstersCity::ThornyLizardman,
    MonstersCity::Destroyer,
    MonstersSea::MonsterStarfish,
    MonstersSea::GiantHermitCrab,
    MonstersSea::MutantAnglerfish,
    MonstersSea::MonsterJellyfish,
    MonstersSea::GiantLobster,
    MonstersSea::MutantShark,
    MonstersSea::MonsterSquid,
    MonstersSea::ThornyGiantLobster,
    MonstersSea::MutantHammerheadShark,
    MonstersSea::Kraken,
    MonstersLab::ProjectA,
    MonstersLab::EvilZombie,
    MonstersLab::EyeMonster,
    MonstersLab::ProjectB,
    MonstersLab::MurderousZombie,
    MonstersLab::HeartMonster,
    MonstersLab::ProjectC,
    MonstersLab::NoxiousZombie,
    MonstersLab::BrainMonster,
    MonstersLab::ProjectX,
    MonstersForest::Werewolf,
    MonstersForest::ParasitizedBeast,
    MonstersForest::Wendigo,
    MonstersForest::GammaWerewolf,
    MonstersForest::BrutalParasitizedBeast,
    MonstersForest::ElderWendigo,
    MonstersForest::BetaWerewolf,
    MonstersForest::GiantParasitizedBeast,
    MonstersForest::AncientWendigo,
    MonstersForest::AlphaWerewolf,
    MonstersFactory::Slime,
    MonstersFactory::GiantFly,
    MonstersFactory::GiantAnt,
    MonstersFactory::WasteSlime,
    MonstersFactory::GiantCockroach,
    MonstersFactory::GiantTermite,
    MonstersFactory::NoxiousSlime,
    MonstersFactory::GiantWasp,
    MonstersFactory::GiantSpider,
    MonstersFactory::RadioactiveSlime,
};

}  // namespace

// newIndex must be 0 to 49, as it indexes the table directly.
MeshBuilder MakeMonsterMesh(int newIndex) {
    MeshBuilder mesh;
    // Bosses stand a third taller than the monsters of their block; the builders themselves add the pomp.
    const bool boss = newIndex % 10 == 9;
    // Has to exist before the builder runs. Row 39 gives 39 % 10 = 9 and so gets 1.3.
    Place size(mesh, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(boss ? 1.3f : 1.0f));
    Makers[newIndex](mesh);
    return mesh;
}
