#pragma once

class World;

// The templates the game creates by path, each group registered by its own file.
namespace Templates {

/// "Guns/<name>" for the ten rows of the gun table, and their projectiles under "Missiles/".
void RegisterGuns(World& newWorld);
/// "GameObjects/Monster", "GameObjects/Money".
void RegisterCombat(World& newWorld);
/// "Effects/Explosion1" to "3", "Effects/Laser", "Effects/Blood", "Materials/EmissiveColor" and the shared
/// body material.
void RegisterEffects(World& newWorld);
/// "UIs/DamageText", "UIs/MoneyText", "UIs/FailText".
void RegisterLabels(World& newWorld);
/// "UIs/BossBanner", "UIs/LevelFlourish", "UIs/BossFlourish", "UIs/FlyingCoin".
void RegisterMoments(World& newWorld);

/// Material of bodies coloured by their mesh's vertex colours.
inline constexpr const char* kVertexLit = "Materials/VertexLit";

}  // namespace Templates
