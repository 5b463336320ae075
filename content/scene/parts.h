#pragma once

class GameObject;
class GameplayManager;
class World;

// The pieces of the one scene, each built by its own file. Paths and names are the ones the controller looks
// up.
namespace Scene {

/// Camera, ground, gun ring "Axis", "Collector", "Audios/Money" and "Audios/Upgrade", the SDK manager.
void CreateWorldObjects(World& newWorld);
/// "WorldInterface": the canvas of floating labels and the fail text.
void CreateWorldInterface(World& newWorld);
/// "PlayerInterface": menus, bars, texts, the upgrade panel, the buy button and the lock; the buttons call
/// newController's handlers.
void CreatePlayerInterface(World& newWorld, GameplayManager& newController);

/// Parts of the player interface (menu.cpp, upgrade.cpp).
void CreateMenuPart(World& newWorld, GameObject& newInterface, GameplayManager& newController);
void CreateUpgradePart(World& newWorld, GameObject& newInterface, GameplayManager& newController);
/// The Feedback behaviour on the finished player interface, with what it drives (feedback.cpp).
void CreateFeedback(World& newWorld, GameObject& newInterface);

}  // namespace Scene
