// The scene's objects outside the interface: camera, ground, gun ring, collector, sounds, SDK manager.
#include "behaviours/move_after_time.h"
#include "content/art/paths.h"
#include "content/scene/parts.h"
#include "game/social_sdk_manager.h"
#include "platform/engine.h"

namespace {

// Where the collector waits between touches: under the ground, out of reach of every pickup.
constexpr Vec3 kCollectorRest = {0.0f, -20.0f, 0.0f};
// Seconds the collector stays at a touched point.
constexpr float kCollectorTime = 0.5f;
// Radius of the collector's reach around the touched point.
constexpr float kCollectorRadius = 1.1f;

void CreateCamera(World& newWorld) {
    GameObject& camera = newWorld.CreateObject("Main Camera");
    // From the front and above, framing the monster and both gun rings over the upgrade panel.
    camera.SetPosition({-3.4f, 3.7f, -6.5f});
    camera.LookAt({0.0f, 0.85f, 0.0f});
    Camera& lens = camera.AddComponent<Camera>();
    lens.fieldOfView = 48.0f;
    lens.backgroundColor = {0.35f, 0.55f, 0.85f, 1.0f};
}

void CreateCollector(World& newWorld) {
    GameObject& collector = newWorld.CreateObject("Collector");
    collector.layer = kIgnoreRaycastLayer;  // touches hit the ground behind it, never the collector itself
    collector.SetPosition(kCollectorRest);
    MoveAfterTime& back = collector.AddComponent<MoveAfterTime>();
    back.target = kCollectorRest;
    back.time = kCollectorTime;
    SphereCollider& reach = collector.AddComponent<SphereCollider>();
    reach.radius = kCollectorRadius;
    reach.isTrigger = true;
    // A flat glowing ring shows where the touch landed.
    if (auto mesh = newWorld.GetResources().LoadMesh(ArtPaths::Collector)) {
        collector.AddComponent<MeshFilter>().mesh = std::move(mesh);
        auto glow = std::make_shared<Material>();
        glow->name = "CollectorGlow";
        glow->shader = ShaderKind::Additive;
        glow->color = {1.0f, 0.9f, 0.4f, 0.8f};
        collector.AddComponent<MeshRenderer>().materials = {glow};
    }
}

void CreateAudio(World& newWorld) {
    GameObject& audios = newWorld.CreateObject("Audios");
    const std::pair<const char*, const char*> sounds[] = {{"Money", ArtPaths::SoundMoney},
                                                          {"Upgrade", ArtPaths::SoundUpgrade}};
    for (const auto& [name, path] : sounds) {
        AudioSource& source = newWorld.CreateObject(name, &audios).AddComponent<AudioSource>();
        source.clip = newWorld.GetResources().LoadSound(path);
    }
}

}  // namespace

namespace Scene {

void CreateWorldObjects(World& newWorld) {
    CreateCamera(newWorld);
    // The touchable ground: an endless plane through the arena floor.
    newWorld.CreateObject("Ground").AddComponent<GroundCollider>();
    // The gun ring stands upright on the vertical axis through the monster.
    newWorld.CreateObject("Axis");
    CreateCollector(newWorld);
    CreateAudio(newWorld);
    newWorld.CreateObject("SocialSdkManager").AddComponent<SocialSdkManager>();
}

void CreateWorldInterface(World& newWorld) {
    newWorld.CreateObject("WorldInterface").AddComponent<Canvas>().sortOrder = 0;
}

}  // namespace Scene
