#include "content/register.h"

#include "content/art/register.h"
#include "content/scene/parts.h"
#include "content/templates/register.h"
#include "game/gameplay_manager.h"
#include "platform/world.h"

void RegisterContent(World& newWorld) {
    // The art first: the templates look up its meshes, sprites and sounds once, when they are registered.
    RegisterArt(newWorld);
    // Effects next: the other templates share its materials.
    Templates::RegisterEffects(newWorld);
    Templates::RegisterLabels(newWorld);
    Templates::RegisterMoments(newWorld);
    Templates::RegisterCombat(newWorld);
    Templates::RegisterGuns(newWorld);
}

void CreateScene(World& newWorld) {
    // The controller comes first, so its per-frame routine is the first step of every frame.
    GameplayManager& controller = newWorld.CreateObject("GameplayManager").AddComponent<GameplayManager>();
    Scene::CreateWorldObjects(newWorld);
    Scene::CreateWorldInterface(newWorld);
    Scene::CreatePlayerInterface(newWorld, controller);
}
