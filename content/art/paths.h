#pragma once

// Resource paths of the art made by code, shared by the templates that use it and the code that makes it.
// Paths the game itself builds from its tables ("Models/" + monster, "Sprites/" + gun, "Scenes/" + n,
// "Skyboxes/" + sky, "Sprites/Icons", "Sprites/Backgrounds", "Materials/EmissiveColor") are not repeated
// here.
namespace ArtPaths {
inline constexpr const char* GunMeshPrefix = "Meshes/Guns/";  // + gun name: the gun's body
inline constexpr const char* Bullet = "Meshes/Bullet";
inline constexpr const char* GrenadeShell = "Meshes/Grenade";
inline constexpr const char* Coin = "Meshes/Coin";
inline constexpr const char* Collector = "Meshes/Collector";
inline constexpr const char* SelectionRing = "Meshes/SelectionRing";
inline constexpr const char* Ground = "Meshes/Ground";
inline constexpr const char* GunBase = "Meshes/GunBase";  // the stand every gun sits on
inline constexpr const char* SpriteBlood = "Sprites/Effects/Blood";
inline constexpr const char* SpriteSpark = "Sprites/Effects/Spark";
inline constexpr const char* SpriteFlash = "Sprites/Effects/Flash";
inline constexpr const char* SpriteSmoke = "Sprites/Effects/Smoke";
inline constexpr const char* SpriteShine = "Sprites/Effects/Shine";
inline constexpr const char* SpriteFire = "Sprites/Effects/Fire";
inline constexpr const char* SpritePanel = "Sprites/UI/Panel";  // rounded panel, 9-slice friendly
inline constexpr const char* SpriteButton = "Sprites/UI/Button";
inline constexpr const char* SpriteBar = "Sprites/UI/Bar";
inline constexpr const char* SpriteLock = "Sprites/UI/Lock";
inline constexpr const char* SpriteCoinIcon = "Sprites/UI/Coin";
inline constexpr const char* SpriteHand = "Sprites/UI/Hand";          // a hand pointing down
inline constexpr const char* SpriteClose = "Sprites/UI/Close";        // a round close control
inline constexpr const char* SpriteGlowRing = "Sprites/UI/GlowRing";  // a soft ring of light
inline constexpr const char* SpriteSparkle = "Sprites/UI/Sparkle";    // a four-pointed twinkle
// Lit and white, so a mesh shows its vertex colours (the arenas use it).
inline constexpr const char* MaterialVertexColor = "Materials/VertexColor";
inline constexpr const char* SoundShotPrefix = "Sounds/Shot/";  // + gun name
inline constexpr const char* SoundExplosion = "Sounds/Explosion";
inline constexpr const char* SoundMoney = "Sounds/Money";
inline constexpr const char* SoundUpgrade = "Sounds/Upgrade";
inline constexpr const char* SoundFail = "Sounds/Fail";
inline constexpr const char* SoundClick = "Sounds/Click";  // a button pressed
}  // namespace ArtPaths
