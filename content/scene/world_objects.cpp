// The scene's objects outside the interface: camera, ground, gun ring, collector, sounds, SDK manager.
#include <cmath>
#include <string_view>
#include <vector>

#include "behaviours/forever_rotate.h"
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
// The button click is a soft answer under the other sounds.
constexpr float kClickVolume = 0.35f;
// Size of the selected gun's ring of light on the floor.
constexpr float kMarkerScale = 0.62f;

// What must be in view on every screen: the monster (bosses are up to 2.9 tall), both gun rings with their
// guns, and the floor around the monster's feet where its coins land and where it falls.
std::vector<FitSphere> ArenaInView() {
    std::vector<FitSphere> spheres = {{{0.0f, 1.0f, 0.0f}, 1.05f}, {{0.0f, 2.2f, 0.0f}, 0.85f}};
    constexpr float kPi = 3.14159265f;
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / kSteps;
        const float x = std::sin(angle), z = std::cos(angle);
        // A gun reaches about 0.35 beyond its grip (stock and stand); its barrel points inward.
        spheres.push_back({{x * 1.25f, 1.5f, z * 1.25f}, 0.35f});  // lower ring
        spheres.push_back({{x * 1.0f, 2.5f, z * 1.0f}, 0.35f});    // upper ring
        spheres.push_back({{x * 1.3f, 0.0f, z * 1.3f}, 0.2f});     // floor around the feet
    }
    return spheres;
}

void CreateCamera(World& newWorld) {
    GameObject& camera = newWorld.CreateObject("Main Camera");
    // From the front and above; the World moves it along this direction until the arena fits the part of the
    // screen the interface leaves free.
    camera.SetPosition({-3.4f, 3.7f, -6.5f});
    camera.LookAt({0.0f, 0.85f, 0.0f});
    Camera& lens = camera.AddComponent<Camera>();
    lens.fieldOfView = 34.0f;  // narrow, so near and far guns of the ring look alike in size
    lens.backgroundColor = {0.35f, 0.55f, 0.85f, 1.0f};
    lens.fitSpheres = ArenaInView();
    lens.fitMargin = 0.03f;
}

// A mesh drawn as additive light, for glows on the floor; nothing when the mesh is missing.
void AddGlowMesh(World& newWorld, GameObject& newObject, const char* newMeshPath, const char* newMaterialName,
                 ColorRGBA newColor) {
    auto mesh = newWorld.GetResources().LoadMesh(newMeshPath);
    if (!mesh) return;
    newObject.AddComponent<MeshFilter>().mesh = std::move(mesh);
    auto glow = std::make_shared<Material>();
    glow->name = newMaterialName;
    glow->shader = ShaderKind::Additive;
    glow->color = newColor;
    newObject.AddComponent<MeshRenderer>().materials = {glow};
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
    AddGlowMesh(newWorld, collector, ArtPaths::Collector, "CollectorGlow", {1.0f, 0.9f, 0.4f, 0.8f});
}

void CreateAudio(World& newWorld) {
    GameObject& audios = newWorld.CreateObject("Audios");
    struct Sound {
        const char* name;
        const char* path;
        float volume;
    };
    const Sound sounds[] = {{"Money", ArtPaths::SoundMoney, 1.0f},
                            {"Upgrade", ArtPaths::SoundUpgrade, 1.0f},
                            {"Click", ArtPaths::SoundClick, kClickVolume},
                            {"Fail", ArtPaths::SoundFail, 1.0f}};
    for (const Sound& sound : sounds) {
        AudioSource& source = newWorld.CreateObject(sound.name, &audios).AddComponent<AudioSource>();
        source.clip = newWorld.GetResources().LoadSound(sound.path);
        source.volume = sound.volume;
    }
}

// A slowly turning ring of light that the interface puts under the gun selected in the shop (and hides while
// no gun is owned).
void CreateSelectionMarker(World& newWorld) {
    GameObject& marker = newWorld.CreateObject("SelectionMarker");
    marker.SetLocalScale({kMarkerScale, kMarkerScale, kMarkerScale});
    marker.AddComponent<ForeverRotate>().angularVelocity = {0.0f, 90.0f, 0.0f};
    AddGlowMesh(newWorld, marker, ArtPaths::SelectionRing, "SelectionGlow", {0.45f, 0.85f, 1.0f, 0.9f});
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
    CreateSelectionMarker(newWorld);
    newWorld.CreateObject("SocialSdkManager").AddComponent<SocialSdkManager>();
}

void CreateWorldInterface(World& newWorld) {
    newWorld.CreateObject("WorldInterface").AddComponent<Canvas>().sortOrder = 0;
}

}  // namespace Scene
