// Every resource path the game and the templates load must exist after RegisterArt, with the shape its user
// relies on (sheet sizes and indices, sky properties, scenery-only arenas).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/art/arenas/layouts.h"
#include "content/art/monsters/looks.h"
#include "content/art/paths.h"
#include "content/art/register.h"
#include "core/data.h"
#include "platform/engine.h"

namespace {

// Loads the registered art through one shared world and checks it by path, by content and by
// object identity. RegisterArt runs once for the whole suite, so later tests see meshes that
// earlier ones caused to be made. SetUp makes that world current and empties the list of log lines
// before a test body runs. TearDown then fails the test if the world logged anything meanwhile,
// which catches a bad path even where the body did not check the result.
class ArtResources : public ::testing::Test {
protected:
    // The log sink goes in before RegisterArt, but what it collects during registration is dropped
    // by the first SetUp. The sink captures nothing because the list is static, and it copies each
    // line into a string of its own, since a string_view does not own its text.
    static void SetUpTestSuite() {
        world = std::make_unique<World>();
        world->SetLogSink([](std::string_view newLine) { missing.emplace_back(newLine); });
        RegisterArt(*world);
    }
    // The list of lines is defined after the world and so would be destroyed before it at program
    // exit. Resetting the world here ends it while the list its sink writes to still exists.
    static void TearDownTestSuite() { world.reset(); }
    void SetUp() override {
        world->MakeCurrent();
        missing.clear();
    }
    // Any lookup of an unknown path logs a line; none may appear.
    void TearDown() override { EXPECT_TRUE(missing.empty()) << missing.front(); }

    static const Resources& Res() { return world->GetResources(); }

    static std::unique_ptr<World> world;
    // Lines logged since the last SetUp. TearDown may stream the first entry although the list is
    // usually empty, because gtest evaluates the streamed message only when the expectation fails.
    static std::vector<std::string> missing;
};

std::unique_ptr<World> ArtResources::world;
std::vector<std::string> ArtResources::missing;

TEST_F(ArtResources, EveryMonsterHasItsModel) {
    ASSERT_EQ(Data::MonsterNames().size(), 50u);
    // Holds addresses, not contents: two names that share one Mesh object shrink the set below 50,
    // while two separate meshes of equal shape still count as two.
    std::set<const Mesh*> distinct;
    for (const std::string& name : Data::MonsterNames()) {
        auto mesh = Res().LoadMesh("Models/" + name);
        ASSERT_TRUE(mesh) << name;
        EXPECT_FALSE(mesh->indices.empty()) << name;
        distinct.insert(mesh.get());
    }
    EXPECT_EQ(distinct.size(), 50u);
}

// The three resources of a gun are found by its name from the data table, so renaming a gun there
// means renaming its icon, body and shot as well.
TEST_F(ArtResources, EveryGunHasIconBodyAndShotSound) {
    for (const GunData& gun : Data::GunDatas()) {
        auto icon = Res().LoadSprite("Sprites/" + gun.name);
        ASSERT_TRUE(icon) << gun.name;
        ASSERT_TRUE(icon->texture) << gun.name;
        EXPECT_TRUE(Res().LoadMesh(ArtPaths::GunMeshPrefix + gun.name)) << gun.name;
        EXPECT_TRUE(Res().LoadSound(ArtPaths::SoundShotPrefix + gun.name)) << gun.name;
    }
}

TEST_F(ArtResources, IconSheetHoldsBothSoundIconsAtTheirIndices) {
    const SpriteSheet& icons = Res().LoadSheet("Sprites/Icons");
    // Index 16 is read below, so 17 entries are the least that will do; the assertion stops the
    // test before an index could run past the end.
    ASSERT_GE(icons.size(), 17u);
    EXPECT_EQ(icons[5]->name, "SoundOn");
    EXPECT_EQ(icons[16]->name, "SoundOff");
    // Names alone would pass if both entries pointed at the same cell of the sheet.
    EXPECT_FALSE(icons[5]->rect == icons[16]->rect);
}

TEST_F(ArtResources, BackgroundSheetHasTheThreeTabLooks) {
    const SpriteSheet& backgrounds = Res().LoadSheet("Sprites/Backgrounds");
    ASSERT_GE(backgrounds.size(), 11u);
    EXPECT_EQ(backgrounds[1]->name, "Locked");
    EXPECT_EQ(backgrounds[7]->name, "Selected");
    EXPECT_EQ(backgrounds[10]->name, "Owned");
    // The three must look different: compare the colour at each tile's centre.
    auto centre = [&](int newIndex) {
        // Finds the middle pixel of a tile in a texture stored row by row, four bytes to a pixel.
        // For a 64 by 64 tile at x 64, y 0 in a texture 256 wide, the centre is x 96, y 32 and the
        // byte index is (32 * 256 + 96) * 4 = 33152. Three bytes are returned, so a difference in
        // alpha alone does not count.
        const Sprite& s = *backgrounds[static_cast<size_t>(newIndex)];
        const int x = static_cast<int>(s.rect.x + s.rect.width / 2),
                  y = static_cast<int>(s.rect.y + s.rect.height / 2);
        const size_t i = (static_cast<size_t>(y) * s.texture->width + x) * 4;
        return std::array<int, 3>{s.texture->pixels[i], s.texture->pixels[i + 1], s.texture->pixels[i + 2]};
    };
    EXPECT_NE(centre(1), centre(7));
    EXPECT_NE(centre(1), centre(10));
    EXPECT_NE(centre(7), centre(10));
}

TEST_F(ArtResources, EachSkyIsASkyMaterialThatTurns) {
    ASSERT_EQ(Data::SceneSkyboxes().size(), 5u);
    std::set<std::array<float, 3>> tops;
    for (const std::string& name : Data::SceneSkyboxes()) {
        auto sky = Res().LoadMaterial("Skyboxes/" + name);
        ASSERT_TRUE(sky) << name;
        EXPECT_EQ(sky->shader, ShaderKind::Sky) << name;
        // Asks that the property is present, whatever its value.
        EXPECT_EQ(sky->floats.count("_Rotation"), 1u) << name;
        // The set compares exact float triples, so two skies with the same colour collapse into
        // one entry.
        tops.insert({sky->color.r, sky->color.g, sky->color.b});
    }
    EXPECT_EQ(tops.size(), 5u) << "five distinct skies";
}

TEST_F(ArtResources, EveryPathInArtPathsExists) {
    for (const char* mesh : {ArtPaths::Bullet, ArtPaths::GrenadeShell, ArtPaths::Coin, ArtPaths::Collector,
                             ArtPaths::Ground, ArtPaths::GunBase, ArtPaths::SelectionRing})
        EXPECT_TRUE(Res().LoadMesh(mesh)) << mesh;
    for (const char* sprite :
         {ArtPaths::SpriteBlood, ArtPaths::SpriteSpark, ArtPaths::SpriteFlash, ArtPaths::SpriteSmoke,
          ArtPaths::SpriteShine, ArtPaths::SpriteFire, ArtPaths::SpritePanel, ArtPaths::SpriteButton,
          ArtPaths::SpriteBar, ArtPaths::SpriteLock, ArtPaths::SpriteCoinIcon, ArtPaths::SpriteHand,
          ArtPaths::SpriteClose, ArtPaths::SpriteGlowRing, ArtPaths::SpriteSparkle})
        EXPECT_TRUE(Res().LoadSprite(sprite)) << sprite;
    for (const char* sound : {ArtPaths::SoundExplosion, ArtPaths::SoundMoney, ArtPaths::SoundUpgrade,
                              ArtPaths::SoundFail, ArtPaths::SoundClick})
        EXPECT_TRUE(Res().LoadSound(sound)) << sound;
    EXPECT_TRUE(Res().LoadMaterial(ArtPaths::MaterialVertexColor));
}

TEST_F(ArtResources, EveryArenaIsSceneryWithItsOwnMesh) {
    std::set<const Mesh*> meshes;
    // Arena paths count from 1, unlike the monster and gun tables, which count from 0.
    for (int number = 1; number <= 50; ++number) {
        const std::string path = "Scenes/" + std::to_string(number);
        ASSERT_TRUE(Res().HasTemplate(path)) << path;
        GameObject* arena = world->Instantiate(path);
        ASSERT_NE(arena, nullptr) << path;
        auto* filter = arena->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr) << path;
        ASSERT_TRUE(filter->mesh) << path;
        ASSERT_NE(arena->GetComponent<MeshRenderer>(), nullptr) << path;
        EXPECT_TRUE(arena->GetComponent<MeshRenderer>()->GetMaterial()) << path;
        meshes.insert(filter->mesh.get());
        // Pure scenery: nothing that runs, nothing that takes touches or contacts.
        EXPECT_EQ(arena->GetComponentInChildren<Behaviour>(), nullptr) << path;
        EXPECT_EQ(arena->GetComponentInChildren<Collider>(), nullptr) << path;
        world->Destroy(*arena);
    }
    EXPECT_EQ(meshes.size(), 50u);
    world->Frame(0.0f);  // frees the destroyed arenas
}

// Arenas and monsters are made on first use: each once, the very mesh the eager makers build.
TEST_F(ArtResources, LazyArtIsMadeOnceAsTheEagerMakersMakeIt) {
    const std::vector<MeshBuilder> arenas = MakeArenaMeshes();
    // The last arena comes first, so a maker that relied on being called in rising order would
    // show up when this test runs alone.
    for (int number : {50, 1, 17}) {
        const std::string path = "Scenes/" + std::to_string(number);
        // Both pointers are kept until the comparison, so equal addresses mean one shared mesh and
        // not memory used again after the first was freed.
        std::shared_ptr<Mesh> meshes[2];
        for (auto& mesh : meshes) {
            GameObject* arena = world->Instantiate(path);
            ASSERT_NE(arena, nullptr) << path;
            mesh = arena->GetComponent<MeshFilter>()->mesh;
            world->Destroy(*arena);
        }
        EXPECT_EQ(meshes[0], meshes[1]) << path;
        // Arena numbers start at 1 and the vector at 0: arena 50 is compared with entry 49.
        const std::shared_ptr<Mesh> eager = ToMesh(arenas[static_cast<std::size_t>(number - 1)], path);
        // Exact comparison without tolerance, floats included: the lazy path must yield the same
        // values in the same order as the eager one.
        EXPECT_EQ(meshes[0]->indices, eager->indices) << path;
        EXPECT_EQ(meshes[0]->positions, eager->positions) << path;
        EXPECT_EQ(meshes[0]->colors, eager->colors) << path;
    }
    world->Frame(0.0f);
    // These are indices from 0, used both for the name and for the mesh maker, so the two must
    // keep the same order.
    for (int index : {49, 0, 23}) {
        const std::string path = "Models/" + Data::MonsterNames()[static_cast<std::size_t>(index)];
        const std::shared_ptr<Mesh> first = Res().LoadMesh(path);
        EXPECT_EQ(Res().LoadMesh(path), first) << path;
        const std::shared_ptr<Mesh> eager = ToMesh(MakeMonsterMesh(index), path);
        EXPECT_EQ(first->indices, eager->indices) << path;
        EXPECT_EQ(first->positions, eager->positions) << path;
    }
}

}  // namespace
