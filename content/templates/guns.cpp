// The ten gun templates "Guns/<name>" and the projectiles they fire ("Missiles/...").
//
// Shot behaviours by table row: projectiles with a muzzle flash (Pistol, SubmachineGun, Shotgun,
// AssaultRifle), projectiles with a body flash (SniperRifle, MachineGun), lobbed grenades (GrenadeLauncher)
// and beams (Flamethrower, ElectricGun, LaserGun). Projectiles fly to the monster and are destroyed on
// arrival, grenades burst into explosions that fade, beams are children shown only during the shot.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/destroy_after_time.h"
#include "behaviours/forever_rotate.h"
#include "behaviours/hide_after_time.h"
#include "behaviours/local_move.h"
#include "behaviours/move.h"
#include "combat/electric_effect.h"
#include "combat/grenade.h"
#include "combat/gun.h"
#include "combat/laser_effect.h"
#include "content/art/paths.h"
#include "content/scene/widgets.h"
#include "content/templates/register.h"
#include "core/data.h"
#include "platform/engine.h"

namespace {

enum ShotType : int32_t { kProjectile = 0, kLobbed = 1, kBodyFlash = 2, kBeam = 3 };

// Where the shots land: the monster's chest at the origin, and the floor next to it for grenades.
constexpr Vec3 kMonsterChest = {0.0f, 1.0f, 0.0f};
constexpr Vec3 kGrenadeLanding = {0.0f, 0.2f, 0.0f};
// A beam runs from the muzzle to the monster along the gun's forward axis (both rings stand ~1.4 away).
constexpr float kMuzzle = 0.45f;
constexpr float kBeamEnd = 1.4f;

enum class BeamKind { None, Flame, Arc, Laser };

struct GunLook {
    ShotType type;
    std::vector<std::string> missiles;  // projectile templates (projectile, body flash, lobbed)
    BeamKind beam;
    float effectShare;  // the shot effect's share of one shot period
    ColorRGBA flash;    // muzzle flash, body flash or beam colour
};

// Row i of the gun table looks like entry i.
const GunLook kLooks[10] = {
    {kProjectile, {"Missiles/Bullet"}, BeamKind::None, 0.25f, {1.0f, 0.85f, 0.4f, 1.0f}},
    {kProjectile, {"Missiles/Bullet"}, BeamKind::None, 0.4f, {1.0f, 0.8f, 0.35f, 1.0f}},
    {kProjectile, {"Missiles/Pellets"}, BeamKind::None, 0.3f, {1.0f, 0.7f, 0.3f, 1.0f}},
    {kProjectile, {"Missiles/Tracer"}, BeamKind::None, 0.4f, {1.0f, 0.9f, 0.5f, 1.0f}},
    {kBodyFlash, {"Missiles/SniperRound"}, BeamKind::None, 0.5f, {0.7f, 0.9f, 1.0f, 1.0f}},
    {kBeam, {}, BeamKind::Flame, 0.3f, {1.0f, 0.55f, 0.1f, 1.0f}},
    {kBodyFlash, {"Missiles/Tracer"}, BeamKind::None, 0.5f, {1.0f, 0.75f, 0.3f, 1.0f}},
    {kBeam, {}, BeamKind::Arc, 0.3f, {0.55f, 0.85f, 1.0f, 1.0f}},
    {kLobbed, {"Missiles/Grenade", "Missiles/GrenadeRed"}, BeamKind::None, 0.3f, {1.0f, 0.6f, 0.2f, 1.0f}},
    {kBeam, {}, BeamKind::Laser, 0.3f, {1.0f, 0.2f, 0.3f, 1.0f}},
};

std::shared_ptr<Material> Glow(const std::string& newName, ColorRGBA newColor) {
    auto material = std::make_shared<Material>();
    material->name = newName;
    material->shader = ShaderKind::Emissive;
    material->color = newColor;
    material->emissionColor = newColor;
    return material;
}

// What a gun template needs from the resources, looked up once when the templates are registered.
struct GunParts {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Material> bodyMaterial;
    std::shared_ptr<Material> flashMaterial;
    std::shared_ptr<AudioClip> shot;
    std::shared_ptr<AudioClip> explosion;
    std::shared_ptr<Sprite> flash;
    std::shared_ptr<Sprite> impact;
};

// The body recoils along -z at each restart of "Shoot" and settles back over the state's length.
void Recoil(Animator& newAnimator, const ObjectHandle& newBody) {
    if (!newBody || newAnimator.stateLength <= 0.0f) return;
    const float left = 1.0f - newAnimator.TimeInState() / newAnimator.stateLength;
    const float kick = newAnimator.CurrentState() == "Shoot" && left > 0.0f ? left * left : 0.0f;
    newBody->SetLocalPosition({0.0f, 0.0f, -0.08f * kick});
}

GameObject& CreateBody(World& newWorld, GameObject& newGun, const GunLook& newLook,
                       const GunParts& newParts) {
    GameObject& body = newWorld.CreateObject("Body", &newGun);
    if (newLook.type == kBodyFlash) {
        // The flash swaps the first material for the second, then back to "Materials/EmissiveColor".
        SkinnedMeshRenderer& skin = body.AddComponent<SkinnedMeshRenderer>();
        skin.mesh = newParts.body;
        skin.materials = {newWorld.GetResources().LoadMaterial("Materials/EmissiveColor"),
                          newParts.flashMaterial};
    } else {
        body.AddComponent<MeshFilter>().mesh = newParts.body;
        body.AddComponent<MeshRenderer>().materials = {newParts.bodyMaterial};
    }
    return body;
}

GameObject& CreateBeam(World& newWorld, GameObject& newGun, const GunLook& newLook) {
    GameObject& beam = newWorld.CreateObject("Beam", &newGun);
    LineStrip& line = beam.AddComponent<LineStrip>();
    line.color = newLook.flash;
    if (newLook.beam == BeamKind::Arc) {
        // An arc of nine points; its inner seven jitter around their rest places.
        for (int i = 0; i < 9; ++i)
            line.points.push_back({0.0f, 0.0f, kMuzzle + (kBeamEnd - kMuzzle) * i / 8.0f});
        line.width = 0.045f;
        beam.AddComponent<ElectricEffect>().halfWidth = 0.07f;
    } else {
        line.points = {{0.0f, 0.0f, kMuzzle}, {0.0f, 0.0f, kBeamEnd}};
        line.width = newLook.beam == BeamKind::Flame ? 0.26f : 0.07f;
    }
    beam.SetActive(false);  // shown only during the shot
    return beam;
}

// The shot effect: a flash at the muzzle (or at the beam's end) that hides itself after its share of the
// period.
void CreateShootEffect(World& newWorld, GameObject& newGun, const GunLook& newLook,
                       const GunParts& newParts) {
    GameObject& effect = newWorld.CreateObject("ShootEffect", &newGun);
    const bool beam = newLook.type == kBeam;
    effect.SetLocalPosition({0.0f, 0.0f, beam ? kBeamEnd - 0.3f : kMuzzle + 0.05f});
    SpriteRenderer& sprite = effect.AddComponent<SpriteRenderer>();
    sprite.sprite = beam ? newParts.impact : newParts.flash;
    sprite.color = newLook.flash;
    sprite.size = beam ? Vec2{0.5f, 0.5f} : Vec2{0.32f, 0.32f};
    sprite.billboard = true;
    sprite.additive = true;
    effect.AddComponent<HideAfterTime>().time = newLook.effectShare;
    if (newLook.type >= kBodyFlash) effect.AddComponent<AudioSource>().clip = newParts.shot;
    if (beam) effect.AddComponent<LaserEffect>();
}

GameObject& GunTemplate(World& newWorld, int newRow, const GunParts& newParts) {
    const GunLook& look = kLooks[newRow];
    GameObject& root = newWorld.CreateObject(Data::GunDatas()[newRow].name);
    Gun& gun = root.AddComponent<Gun>();
    gun.id = newRow;
    gun.type = look.type;
    gun.audioLength = newParts.shot ? newParts.shot->Length() : 0.3f;
    for (const auto& path : look.missiles) gun.missiles.push_back(Missile{path, ObjectHandle()});

    AudioSource& sound = root.AddComponent<AudioSource>();
    sound.clip = newParts.shot;

    GameObject& body = CreateBody(newWorld, root, look, newParts);
    Animator& animator = root.AddComponent<Animator>();
    animator.stateLength = 0.3f;
    animator.poser = [bodyHandle = body.GetHandle()](Animator& newAnimator) {
        Recoil(newAnimator, bodyHandle);
    };

    if (look.type == kBeam) gun.missiles.push_back(Missile{"", CreateBeam(newWorld, root, look).GetHandle()});
    CreateShootEffect(newWorld, root, look, newParts);
    if (look.type == kLobbed) {
        AudioSource& boom = newWorld.CreateObject("Explosion", &root).AddComponent<AudioSource>();
        boom.clip = newParts.explosion;
    }
    return root;
}

// A projectile that flies to the monster and is gone just after it arrives.
TemplateFactory ProjectileTemplate(World& newWorld, const char* newName, ColorRGBA newColor, float newSpeed,
                                   Vec3 newScale, int newPellets) {
    auto mesh = newWorld.GetResources().LoadMesh(ArtPaths::Bullet);
    auto glow = Glow(newName, newColor);
    return [=](World& newTarget) -> GameObject& {
        GameObject& root = newTarget.CreateObject(newName);
        Move& flight = root.AddComponent<Move>();
        flight.targets = {kMonsterChest};
        flight.velocity = newSpeed;
        // The longest flight (upper ring, 1.8 units) plus one frame.
        root.AddComponent<DestroyAfterTime>().time = 1.8f / newSpeed + 0.02f;
        for (int i = 0; i < newPellets; ++i) {
            GameObject& pellet = newTarget.CreateObject("Pellet", &root);
            const float angle = 6.2831853f * i / newPellets;
            const float spread = newPellets > 1 ? 0.07f : 0.0f;
            pellet.SetLocalPosition({spread * std::cos(angle), spread * std::sin(angle), 0.0f});
            pellet.SetLocalScale(newScale);
            pellet.AddComponent<MeshFilter>().mesh = mesh;
            pellet.AddComponent<MeshRenderer>().materials = {glow};
        }
        return root;
    };
}

// A grenade flies straight to its landing point while its shell arcs up and down; its fuse ends on landing.
TemplateFactory GrenadeTemplate(World& newWorld, const char* newName, ColorRGBA newColor) {
    auto mesh = newWorld.GetResources().LoadMesh(ArtPaths::GrenadeShell);
    auto shellMaterial = Glow(newName, newColor);
    shellMaterial->shader = ShaderKind::Lit;
    return [=](World& newTarget) -> GameObject& {
        constexpr float kSpeed = 3.4f;
        constexpr float kFlight =
            2.5f / kSpeed;  // the upper ring stands about 2.5 units from the landing point
        GameObject& root = newTarget.CreateObject(newName);
        Move& flight = root.AddComponent<Move>();
        flight.targets = {kGrenadeLanding};
        flight.velocity = kSpeed;
        root.AddComponent<Grenade>().time = kFlight;
        GameObject& shell = newTarget.CreateObject("Shell", &root);
        LocalMove& arc = shell.AddComponent<LocalMove>();
        arc.targets = {{0.0f, 0.8f, 0.0f}, Vec3::Zero()};
        arc.velocity = 1.6f / kFlight;
        arc.autoBegin = true;
        shell.AddComponent<ForeverRotate>().angularVelocity = {540.0f, 0.0f, 0.0f};
        shell.AddComponent<MeshFilter>().mesh = mesh;
        shell.AddComponent<MeshRenderer>().materials = {shellMaterial};
        return root;
    };
}

}  // namespace

namespace Templates {

void RegisterGuns(World& newWorld) {
    Resources& resources = newWorld.GetResources();
    resources.AddTemplate(
        "Missiles/Bullet",
        ProjectileTemplate(newWorld, "Bullet", {1.0f, 0.85f, 0.35f, 1.0f}, 16.0f, Vec3::One(), 1));
    resources.AddTemplate(
        "Missiles/Pellets",
        ProjectileTemplate(newWorld, "Pellets", {1.0f, 0.7f, 0.3f, 1.0f}, 14.0f, {0.6f, 0.6f, 0.6f}, 5));
    resources.AddTemplate(
        "Missiles/Tracer",
        ProjectileTemplate(newWorld, "Tracer", {1.0f, 0.95f, 0.55f, 1.0f}, 20.0f, {0.8f, 0.8f, 2.2f}, 1));
    resources.AddTemplate(
        "Missiles/SniperRound",
        ProjectileTemplate(newWorld, "SniperRound", {0.7f, 0.9f, 1.0f, 1.0f}, 36.0f, {0.9f, 0.9f, 3.0f}, 1));
    resources.AddTemplate("Missiles/Grenade",
                          GrenadeTemplate(newWorld, "Grenade", {0.35f, 0.55f, 0.25f, 1.0f}));
    resources.AddTemplate("Missiles/GrenadeRed",
                          GrenadeTemplate(newWorld, "GrenadeRed", {0.7f, 0.2f, 0.15f, 1.0f}));

    const auto bodyMaterial = resources.LoadMaterial(kVertexLit);
    const auto flash = SceneWidgets::LoadSprite(newWorld, ArtPaths::SpriteFlash);
    const auto impact = SceneWidgets::LoadSprite(newWorld, ArtPaths::SpriteShine);
    const auto explosion = resources.LoadSound(ArtPaths::SoundExplosion);
    for (int row = 0; row < 10; ++row) {
        const std::string name = Data::GunDatas()[row].name;
        GunParts parts{resources.LoadMesh(ArtPaths::GunMeshPrefix + name),
                       bodyMaterial,
                       Glow(name + "Flash", kLooks[row].flash),
                       resources.LoadSound(ArtPaths::SoundShotPrefix + name),
                       explosion,
                       flash,
                       impact};
        resources.AddTemplate("Guns/" + name, [row, parts](World& newTarget) -> GameObject& {
            return GunTemplate(newTarget, row, parts);
        });
    }
}

}  // namespace Templates
