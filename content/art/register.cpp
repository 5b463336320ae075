/*
 * Fills a world's Resources with the art that the maker functions produce, under the paths by
 * which it is later loaded. RegisterArt runs one helper per kind of art, and the order matters in
 * one place: the arenas load a material that must already be registered. Geometry passes through
 * ToMesh, which turns a MeshBuilder into a platform Mesh. Most art is built at once, while monster
 * and arena meshes are handed over as functions that build them on demand.
 */
#include "content/art/register.h"

#include <string>

#include "content/art/arenas/layouts.h"
#include "content/art/arenas/skies.h"
#include "content/art/guns/meshes.h"
#include "content/art/interface/sprites.h"
#include "content/art/items.h"
#include "content/art/monsters/looks.h"
#include "content/art/paths.h"
#include "content/art/sounds/recipes.h"
#include "core/data.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace {

// Fields other than name, shader and emission keep Material's defaults.
std::shared_ptr<Material> MakeMaterial(const std::string& newName, ShaderKind newShader,
                                       ColorRGBA newEmission) {
    auto material = std::make_shared<Material>();
    material->name = newName;
    material->shader = newShader;
    material->emissionColor = newEmission;
    return material;
}

void RegisterMaterials(Resources& newResources) {
    // RegisterArenas loads this material by the same path, so it has to be added first.
    newResources.AddMaterial(
        ArtPaths::MaterialVertexColor,
        MakeMaterial(ArtPaths::MaterialVertexColor, ShaderKind::Lit, ColorRGBA::Black()));
}

void RegisterMeshes(Resources& newResources) {
    for (int i = 0; i < GunLookCount; ++i) {
        // One index picks both the name and the look, so GunDatas() must list the guns in
        // MakeGunMesh's order and hold at least GunLookCount entries. A different order would put
        // a gun's body under another gun's name.
        const std::string path =
            std::string(ArtPaths::GunMeshPrefix) + Data::GunDatas()[static_cast<size_t>(i)].name;
        newResources.AddMesh(path, ToMesh(MakeGunMesh(i), path));
    }
    // A level shows one monster: each is made when it first spawns.
    for (int i = 0; i < MonsterLookCount; ++i) {
        const std::string path = "Models/" + Data::MonsterNames()[static_cast<size_t>(i)];
        // i and path are captured by value because the maker runs after this loop has ended, when
        // references to them would dangle. As with guns, MonsterNames() must follow the order of
        // MakeMonsterMesh.
        newResources.AddMesh(path, MeshMaker([i, path] { return ToMesh(MakeMonsterMesh(i), path); }));
    }
    newResources.AddMesh(ArtPaths::GunBase, ToMesh(MakeGunBaseMesh(), ArtPaths::GunBase));
    newResources.AddMesh(ArtPaths::Bullet, ToMesh(MakeBulletMesh(), ArtPaths::Bullet));
    newResources.AddMesh(ArtPaths::GrenadeShell, ToMesh(MakeGrenadeMesh(), ArtPaths::GrenadeShell));
    newResources.AddMesh(ArtPaths::Coin, ToMesh(MakeCoinMesh(), ArtPaths::Coin));
    newResources.AddMesh(ArtPaths::Collector, ToMesh(MakeCollectorMesh(), ArtPaths::Collector));
    newResources.AddMesh(ArtPaths::SelectionRing, ToMesh(MakeSelectionRingMesh(), ArtPaths::SelectionRing));
    newResources.AddMesh(ArtPaths::Ground, ToMesh(MakeGroundMesh(), ArtPaths::Ground));
}

void RegisterSprites(Resources& newResources) {
    newResources.AddSheet("Sprites/Icons", MakeIconSheet());
    newResources.AddSheet("Sprites/Backgrounds", MakeBackgroundSheet());
    // The makers return each sprite together with its path, so a new sprite needs no change here.
    for (auto& [path, sprite] : MakeUiSprites()) newResources.AddSprite(path, sprite);
    for (auto& [path, sprite] : MakeEffectSprites()) newResources.AddSprite(path, sprite);
    for (auto& [path, sprite] : MakeGunIcons()) newResources.AddSprite(path, sprite);
}

void RegisterSkies(Resources& newResources) {
    // A sky is a material, so it is stored and looked up with the other materials.
    for (auto& [path, sky] : MakeSkies()) newResources.AddMaterial(path, sky);
}

void RegisterSounds(Resources& newResources) {
    for (AudioClip& clip : MakeSounds()) {
        // The name is copied before the clip is moved from. Passing clip.name directly in the call
        // below would be wrong, as the order in which arguments are evaluated is not fixed and the
        // name might already be gone.
        const std::string path = clip.name;
        newResources.AddSound(path, std::make_shared<AudioClip>(std::move(clip)));
    }
}

// Arena templates are scenery only: one object with the arena's mesh, no behaviour and no collider (the
// scene's own ground takes the touches). A level shows one arena, so each mesh is made the first time its
// arena is placed (the shared pieces with the first of them) and kept for the next time.
void RegisterArenas(Resources& newResources) {
    const std::shared_ptr<Material> material = newResources.LoadMaterial(ArtPaths::MaterialVertexColor);
    // A shared pointer to a shared pointer: every maker captures the same outer box, so the pieces
    // stored by the first one are seen by the rest. Capturing the inner pointer by value would
    // give each maker its own null copy, and the pieces would be built once per arena.
    auto pieces = std::make_shared<std::shared_ptr<const ArenaPieces>>();
    // Arenas are numbered from 1, so the first path is "Scenes/1".
    for (int number = 1; number <= ArenaCount; ++number) {
        const std::string path = "Scenes/" + std::to_string(number);
        newResources.AddMesh(path, MeshMaker([pieces, number, path] {
                                 if (!*pieces) *pieces = MakeArenaPieces();
                                 return ToMesh(MakeArenaMesh(**pieces, number), path);
                             }));
        // Runs whenever the arena is placed. Its captures are copies, since this function has
        // returned by then, and the material is shared by all arenas.
        newResources.AddTemplate(path, [material, number, path](World& newWorld) -> GameObject& {
            GameObject& arena = newWorld.CreateObject("Scene" + std::to_string(number));
            arena.AddComponent<MeshFilter>().mesh = newWorld.GetResources().LoadMesh(path);
            arena.AddComponent<MeshRenderer>().materials = {material};
            return arena;
        });
    }
}

}  // namespace

// Positions, normals and colours are parallel arrays with one entry per vertex, and the indices
// refer to all three at once. The builder is only read, so it can be used again afterwards.
std::shared_ptr<Mesh> ToMesh(const MeshBuilder& newBuilder, const std::string& newName) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = newName;
    const std::size_t count = newBuilder.VertexCount();
    mesh->positions.resize(count);
    mesh->normals.resize(count);
    mesh->colors.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3& p = newBuilder.Positions()[i];
        const glm::vec3& n = newBuilder.Normals()[i];
        const glm::vec4& c = newBuilder.Colours()[i];
        // Copied member by member from the glm vectors into the platform's own types.
        mesh->positions[i] = {p.x, p.y, p.z};
        mesh->normals[i] = {n.x, n.y, n.z};
        mesh->colors[i] = {c.r, c.g, c.b, c.a};
    }
    // The builder winds front faces counter-clockwise in a right-handed frame; read in the engine's
    // left-handed frame (the same numbers) that is the clockwise order it expects.
    mesh->indices = newBuilder.Indices();
    return mesh;
}

// Materials must come before arenas. The other helpers load nothing that an earlier one has added.
void RegisterArt(World& newWorld) {
    Resources& resources = newWorld.GetResources();
    RegisterMaterials(resources);
    RegisterMeshes(resources);
    RegisterSprites(resources);
    RegisterSkies(resources);
    RegisterSounds(resources);
    RegisterArenas(resources);
}
