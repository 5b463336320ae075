// The monster and its money pickups.
#include <memory>

#include "behaviours/move.h"
#include "behaviours/rotate.h"
#include "combat/money.h"
#include "combat/monster.h"
#include "content/art/paths.h"
#include "content/templates/coin_motion.h"
#include "content/templates/register.h"
#include "platform/engine.h"

namespace {

GameObject& MonsterTemplate(World& newWorld, const std::shared_ptr<Material>& newBody) {
    GameObject& root = newWorld.CreateObject("Monster");
    root.AddComponent<Monster>();
    // Leaning under hits and falling at death: element 0 is rewritten by the monster, which adds its rest
    // pose.
    Rotate& lean = root.AddComponent<Rotate>();
    lean.targets = {Vec3::Zero()};
    lean.velocity = 360.0f;
    lean.delayTime = 0.0f;
    // The throw at death: element 0 and the speed are set by the monster.
    Move& thrown = root.AddComponent<Move>();
    thrown.targets = {Vec3::Zero()};
    thrown.velocity = 3.0f;
    // The spawn routine puts the monster's own mesh here.
    root.AddComponent<MeshFilter>();
    root.AddComponent<MeshRenderer>().materials = {newBody};
    return root;
}

GameObject& MoneyTemplate(World& newWorld, const std::shared_ptr<Mesh>& newCoin,
                          const std::shared_ptr<Material>& newGold) {
    GameObject& root = newWorld.CreateObject("Money");
    root.AddComponent<Money>();
    // A trigger box, not a sphere: pickups lying together must not claim each other.
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.size = {0.35f, 0.35f, 0.35f};
    box.isTrigger = true;
    root.AddComponent<CoinMotion>().angularVelocity = {0.0f, 240.0f, 0.0f};
    root.AddComponent<MeshFilter>().mesh = newCoin;
    root.AddComponent<MeshRenderer>().materials = {newGold};
    return root;
}

}  // namespace

namespace Templates {

void RegisterCombat(World& newWorld) {
    Resources& resources = newWorld.GetResources();
    // Shared resources are looked up once here: a missing one is reported once, not at every spawn.
    auto body = resources.LoadMaterial(kVertexLit);
    resources.AddTemplate("GameObjects/Monster",
                          [body](World& newWorld) -> GameObject& { return MonsterTemplate(newWorld, body); });
    auto coin = resources.LoadMesh(ArtPaths::Coin);
    auto gold = std::make_shared<Material>();
    gold->name = "Coin";
    gold->shader = ShaderKind::Emissive;
    gold->color = {1.0f, 0.82f, 0.2f, 1.0f};
    gold->emissionColor = {0.35f, 0.25f, 0.0f, 1.0f};
    resources.AddTemplate("GameObjects/Money", [coin, gold](World& newWorld) -> GameObject& {
        return MoneyTemplate(newWorld, coin, gold);
    });
}

}  // namespace Templates
