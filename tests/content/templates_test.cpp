// The templates the game creates: what each carries for the code that uses it, and that each removes
// what it creates.
#include <cmath>
#include <set>
#include <string>

#include "behaviours/destroy_after_time.h"
#include "behaviours/disappear.h"
#include "behaviours/fading.h"
#include "behaviours/hide_after_time.h"
#include "behaviours/local_move.h"
#include "behaviours/move.h"
#include "behaviours/rotate.h"
#include "combat/electric_effect.h"
#include "combat/grenade.h"
#include "combat/gun.h"
#include "combat/laser_effect.h"
#include "combat/money.h"
#include "combat/monster.h"
#include "content/register.h"
#include "core/data.h"
#include "support/world_fixture.h"

namespace {

// Instantiates each template in a small world and checks it in two ways: by the components and
// settings it carries, and by stepping time to see it move, end and leave nothing behind. The
// world gets the registered content, a camera and a canvas named WorldInterface, which the label
// test uses as parent. Tests of lifetime compare the object count before and after, and watch a
// handle that turns false once its object is gone, because a plain reference cannot tell.
class TemplatesTest : public WorldFixture {
protected:
    TemplatesTest() {
        RegisterContent(world);
        MakeCamera({0.0f, 3.0f, -6.0f}, {0.0f, 1.0f, 0.0f});
        MakeCanvas("WorldInterface");
    }

    // Puts the path into the failure message, so a loop over many templates shows which one is
    // absent.
    GameObject& Make(const std::string& newPath) {
        GameObject* made = world.Instantiate(newPath);
        EXPECT_NE(made, nullptr) << newPath;
        return *made;
    }

    // Returns int so that the count compares with a plain number without mixing signed and
    // unsigned.
    template <class T>
    int CountInTree(const GameObject& newRoot) {
        return static_cast<int>(newRoot.GetComponentsInChildren<T>(true).size());
    }
};

TEST_F(TemplatesTest, EveryPathTheGameLoadsExists) {
    std::vector<std::string> paths = {
        "GameObjects/Monster", "GameObjects/Money",  "Effects/Blood",  "Effects/Laser", "Effects/Explosion1",
        "Effects/Explosion2",  "Effects/Explosion3", "UIs/DamageText", "UIs/MoneyText", "UIs/FailText"};
    // Gun templates follow the data table, so a new row there needs a template with the same name.
    for (const auto& gun : Data::GunDatas()) paths.push_back("Guns/" + gun.name);
    for (const auto& path : paths) EXPECT_TRUE(world.GetResources().HasTemplate(path)) << path;
    const auto emissive = world.GetResources().LoadMaterial("Materials/EmissiveColor");
    ASSERT_NE(emissive, nullptr);
    EXPECT_EQ(emissive->shader, ShaderKind::Emissive);
}

TEST_F(TemplatesTest, GunsCarryWhatTheirShotNeeds) {
    // Collects the shot types met in the loop; the comparison at the end demands that types 0 to 3
    // all occur and no others.
    std::set<int> types;
    for (int row = 0; row < 10; ++row) {
        const std::string name = Data::GunDatas()[row].name;
        GameObject& gun = Make("Guns/" + name);
        const Gun* behaviour = gun.GetComponent<Gun>();
        ASSERT_NE(behaviour, nullptr) << name;
        // The id must equal the row in the data table, so reordering the table means renumbering
        // the templates.
        EXPECT_EQ(behaviour->id, row);
        EXPECT_GT(behaviour->audioLength, 0.0f) << name;
        types.insert(behaviour->type);
        // Stops here on an empty list, since the cases below read the first missile.
        ASSERT_FALSE(behaviour->missiles.empty()) << name;
        ASSERT_NE(gun.GetComponent<Animator>(), nullptr) << name;
        ASSERT_NE(gun.GetComponent<AudioSource>(), nullptr) << name;
        EXPECT_NE(gun.GetComponent<AudioSource>()->clip, nullptr) << name;
        const HideAfterTime* effect = gun.GetComponentInChildren<HideAfterTime>(true);
        ASSERT_NE(effect, nullptr) << name;
        // The shot effect must hide again after some time, but within a second.
        EXPECT_GT(effect->time, 0.0f);
        EXPECT_LT(effect->time, 1.0f);
        const GameObject& effectObject = effect->Object();
        // The type decides where the missile comes from. Types 0 and 1 name a template for every
        // missile, type 2 is checked for its first one, and the remaining type points at an object
        // that is already part of the gun.
        switch (behaviour->type) {
            case 0:
            case 1:
                for (const Missile& missile : behaviour->missiles) {
                    EXPECT_TRUE(world.GetResources().HasTemplate(missile.path))
                        << name << " " << missile.path;
                }
                break;
            case 2: {
                EXPECT_TRUE(world.GetResources().HasTemplate(behaviour->missiles[0].path)) << name;
                const SkinnedMeshRenderer* skin = gun.GetComponentInChildren<SkinnedMeshRenderer>(true);
                ASSERT_NE(skin, nullptr) << name;
                // The skin needs two materials or more, so an index of 1 into the list is valid.
                EXPECT_GE(skin->materials.size(), 2u) << name;
                EXPECT_NE(effectObject.GetComponent<AudioSource>(), nullptr) << name;
                break;
            }
            default: {
                // The beam is a hidden child of the gun; the shot effect carries its sound and its sparks.
                const GameObject* beam = behaviour->missiles[0].object.Get();
                ASSERT_NE(beam, nullptr) << name;
                EXPECT_EQ(beam->Parent(), &gun) << name;
                EXPECT_FALSE(beam->ActiveSelf()) << name;
                EXPECT_NE(beam->GetComponent<LineStrip>(), nullptr) << name;
                EXPECT_NE(effectObject.GetComponent<AudioSource>(), nullptr) << name;
                EXPECT_NE(effectObject.GetComponent<LaserEffect>(), nullptr) << name;
            }
        }
        // Row 8 is checked by number, so the grenade launcher has to keep its place in the data
        // table.
        if (row == 8) {
            EXPECT_EQ(behaviour->type, 1) << "the grenade launcher lobs";
            ASSERT_NE(gun.Find("Explosion"), nullptr);
            EXPECT_NE(gun.Find("Explosion")->GetComponent<AudioSource>(), nullptr);
        }
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
    // The electric gun's beam is an arc that jitters.
    GameObject& electric = Make("Guns/ElectricGun");
    EXPECT_NE(electric.GetComponentInChildren<ElectricEffect>(true), nullptr);
}

TEST_F(TemplatesTest, MonsterAndPickupCarryTheirParts) {
    GameObject& monster = Make("GameObjects/Monster");
    ASSERT_NE(monster.GetComponent<Monster>(), nullptr);
    ASSERT_NE(monster.GetComponent<Rotate>(), nullptr);
    // Exactly one target must be present from the start, so that code can overwrite entry 0
    // without adding to the list.
    EXPECT_EQ(monster.GetComponent<Rotate>()->targets.size(), 1u);
    // The turn must wait for an explicit start, unlike the labels below, which begin by
    // themselves.
    EXPECT_FALSE(monster.GetComponent<Rotate>()->autoBegin);
    ASSERT_NE(monster.GetComponent<Move>(), nullptr);
    EXPECT_EQ(monster.GetComponent<Move>()->targets.size(), 1u);
    EXPECT_NE(monster.GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(CountInTree<SphereCollider>(monster), 0);

    GameObject& money = Make("GameObjects/Money");
    ASSERT_NE(money.GetComponent<Money>(), nullptr);
    const Collider* collider = money.GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    // A trigger reports contacts without pushing, so the pickup does not shove what it touches.
    EXPECT_TRUE(collider->isTrigger);
    // Pickups must not claim each other: none carries a sphere.
    EXPECT_FALSE(HasSphereCollider(money));
}

TEST_F(TemplatesTest, APickupFallsOntoTheFloorAndSpinsAllTheWhile) {
    GameObject& money = Make("GameObjects/Money");
    money.SetPosition({1.0f, 2.0f, 0.5f});
    const Quat start = money.LocalRotation();
    // A quarter of a second in, the coin is still falling, and has turned on its own.
    Step(1.0f / 60.0f, 15);
    const float falling = money.Position().y;
    EXPECT_LT(falling, 2.0f);
    // 0.12 is the height at which the coin comes to rest, so being above it shows that the fall is
    // not over.
    EXPECT_GT(falling, 0.12f);
    EXPECT_NE(money.LocalRotation(), start);
    // Long after it has come to rest it lies where it fell and keeps turning, at 240 degrees a second about
    // its own up axis.
    Step(1.0f / 60.0f, 165);
    // By now 180 steps, three seconds, have passed. The position is compared exactly: x and z must
    // be untouched by the fall and the height must be set to the resting value, not merely
    // approach it.
    EXPECT_EQ(money.Position(), (Vec3{1.0f, 0.12f, 0.5f}));
    const Quat rested = money.LocalRotation();
    // Fifteen more steps are a quarter of a second, and 240 degrees a second makes that 60
    // degrees.
    Step(1.0f / 60.0f, 15);
    EXPECT_EQ(money.Position(), (Vec3{1.0f, 0.12f, 0.5f}));
    // The turn is multiplied on the right, which applies it about the coin's own axis and not the
    // world's.
    const Quat expected = rested * Quat::Euler({0.0f, 60.0f, 0.0f});
    // Two unit quaternions stand for the same rotation when their dot product is 1 or -1, hence
    // the absolute value. The tolerance of 0.0001 allows an error of about 1.6 degrees.
    const float dot = expected.x * money.LocalRotation().x + expected.y * money.LocalRotation().y +
                      expected.z * money.LocalRotation().z + expected.w * money.LocalRotation().w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
}

TEST_F(TemplatesTest, LabelsStartRisingByThemselvesAndFadeAway) {
    for (const char* path : {"UIs/DamageText", "UIs/MoneyText", "UIs/FailText"}) {
        // Taken before the label exists, so the final comparison also catches helpers it might
        // leave behind.
        const int before = world.ObjectCount();
        GameObject& label = Make(path);
        label.SetParent(world.Find("WorldInterface"));
        ASSERT_NE(label.GetComponent<Text>(), nullptr) << path;
        EXPECT_TRUE(label.GetComponent<Text>()->richText) << path;
        LocalMove* rise = label.GetComponent<LocalMove>();
        ASSERT_NE(rise, nullptr) << path;
        EXPECT_TRUE(rise->autoBegin) << path;
        ASSERT_NE(label.GetComponent<Fading>(), nullptr) << path;
        // What the gun and the pickup do right after creating one.
        rise->targets.push_back(label.LocalPosition() + Vec3{0.0f, 64.0f, 0.0f});
        // Taken while the label lives; after the long step below the reference must not be used,
        // and the handle is what tells that the label has gone.
        const ObjectHandle handle = label.GetHandle();
        const float startY = label.LocalPosition().y;
        // After half a second the label must still exist and have risen; 30 further steps bring
        // the total to 3.5 seconds, by which time it must be gone.
        Step(0.1f, 5);
        ASSERT_TRUE(handle) << path;
        EXPECT_GT(label.LocalPosition().y, startY) << path;
        Step(0.1f, 30);
        EXPECT_FALSE(handle) << path;
        EXPECT_EQ(world.ObjectCount(), before) << path;
    }
}

TEST_F(TemplatesTest, EffectsAndProjectilesEndByThemselves) {
    const char* paths[] = {"Effects/Blood",      "Effects/Laser",      "Effects/Explosion1",
                           "Effects/Explosion2", "Effects/Explosion3", "Missiles/Bullet",
                           "Missiles/Pellets",   "Missiles/Tracer",    "Missiles/SniperRound",
                           "Missiles/Grenade",   "Missiles/GrenadeRed"};
    for (const char* path : paths) {
        const int before = world.ObjectCount();
        GameObject& made = Make(path);
        made.SetPosition({1.0f, 2.5f, 0.5f});  // where an upper-ring gun stands
        // Projectiles wait for a start, so the test gives it. Templates without a Move skip this
        // and simply run out.
        if (Move* flight = made.GetComponent<Move>()) flight->Begin();
        // Noted before time passes, because the object may be gone when the answer is needed.
        const bool grenade = made.GetComponent<Grenade>() != nullptr;
        // One second of flight or fading; the 40 steps further down add two more, so everything
        // must have ended within three seconds.
        Step(0.05f, 20);
        // A grenade bursts into three explosions when it lands; they fade too.
        if (grenade) {
            // Three more objects than before, whether or not the grenade itself is still there, so
            // the explosions are counted before they fade.
            EXPECT_GE(world.ObjectCount(), before + 3) << path;
        }
        Step(0.05f, 40);
        EXPECT_EQ(world.ObjectCount(), before) << path;
    }
}

TEST_F(TemplatesTest, ProjectilesReachTheMonsterBeforeTheyGo) {
    for (const char* path : {"Missiles/Bullet", "Missiles/Tracer", "Missiles/SniperRound"}) {
        GameObject& made = Make(path);
        // The start lies about 1.8 units from the point aimed at, (0, 1, 0): the square root of
        // 1.5 squared plus 1 squared.
        made.SetPosition({0.0f, 2.5f, 1.0f});
        made.GetComponent<Move>()->Begin();
        const ObjectHandle handle = made.GetHandle();
        float closest = 10.0f;
        // Gives the projectile half a second at most. The handle is tested before the position is
        // read, because the reference is invalid once the projectile has been removed.
        for (int i = 0; i < 30 && handle; ++i) {
            // Measured before the step, so the projectile must be seen at its goal for a frame.
            // One that was removed in the very step of its arrival would leave the closest
            // distance too large.
            closest = std::min(closest, Vec3::Distance(made.Position(), {0.0f, 1.0f, 0.0f}));
            Step(1.0f / 60.0f);
        }
        EXPECT_LT(closest, 0.01f) << path;
        EXPECT_FALSE(handle) << path;
    }
}

}  // namespace
