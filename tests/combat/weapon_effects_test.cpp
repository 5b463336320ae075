#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/electric_effect.h"
#include "combat/grenade.h"
#include "combat/laser_effect.h"
#include "support/world_fixture.h"

namespace {

class EffectsTest : public WorldFixture {
protected:
    EffectsTest() {
        for (int n = 1; n <= 3; ++n) {
            world.GetResources().AddTemplate(
                "Effects/Explosion" + std::to_string(n), [n](World& w) -> GameObject& {
                    GameObject& e = w.CreateObject("Explosion" + std::to_string(n));
                    e.AddComponent<SpriteRenderer>().size = {2.0f, 4.0f};
                    return e;
                });
        }
        world.GetResources().AddTemplate("Effects/Laser", [](World& w) -> GameObject& {
            GameObject& spark = w.CreateObject("Spark");
            spark.AddComponent<SpriteRenderer>();
            return spark;
        });
    }
    std::vector<GameObject*> Explosions() const {
        std::vector<GameObject*> found;
        for (GameObject* root : world.Roots()) {
            if (root->name.rfind("Explosion", 0) == 0) found.push_back(root);
        }
        return found;
    }
};

struct GrenadeCase {
    uint32_t seed;
    Vec3 position;
};

class GrenadeTest : public EffectsTest, public ::testing::WithParamInterface<GrenadeCase> {};

TEST_P(GrenadeTest, BurstsIntoThreeExplosionsAroundTheOriginFacingTheCamera) {
    world.GetRandom().Seed(GetParam().seed);
    const Vec3 cameraPosition{0, 3, -6};
    MakeCamera(cameraPosition);
    GameObject& shell = Make("Grenade", nullptr, GetParam().position);
    shell.AddComponent<Grenade>().time = 0.5f;
    const ObjectHandle grenade = shell.GetHandle();
    Step(0.2f);
    EXPECT_TRUE(Near(shell.Forward(), (cameraPosition - GetParam().position).Normalized(), 1e-5f));
    Step(0.2f);
    EXPECT_TRUE(Explosions().empty());
    ASSERT_TRUE(grenade);
    Step(0.2f);  // 0.5 − 3 × 0.2 ≤ 0
    EXPECT_FALSE(grenade);
    const std::vector<GameObject*> explosions = Explosions();
    ASSERT_EQ(explosions.size(), 3u);
    const Vec3 facing = (cameraPosition - GetParam().position).Normalized();
    for (const GameObject* e : explosions) {
        const Vec3 p = e->Position();
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 0.5f);
        EXPECT_LE(std::sqrt(p.x * p.x + p.z * p.z), 0.5f + 1e-6f);
        EXPECT_TRUE(Near(e->Forward(), facing, 1e-5f));
        const Vec2 size = e->GetComponent<SpriteRenderer>()->size;
        const float s = size.x / 2.0f;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 1.0f);
        EXPECT_FLOAT_EQ(size.y, 4.0f * s) << "width and height scale together";
    }
    Step(0.2f, 3);
    EXPECT_EQ(Explosions().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrenadeTest,
                         ::testing::Values(GrenadeCase{1, {0, 1, 1}}, GrenadeCase{2, {0, 1, 1}},
                                           GrenadeCase{3, {0, 1, 1}},
                                           // far from the origin: still around the origin
                                           GrenadeCase{4, {20, 8, -15}}));

TEST_F(EffectsTest, GrenadeTemplatesAreChosenAtRandomAmongTheThree) {
    std::vector<int> seen(4, 0);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        world.GetRandom().Seed(seed);
        Make("Grenade").AddComponent<Grenade>().time = 0.0f;  // bursts in its first frame
        Step(0.1f);
        for (GameObject* e : Explosions()) {
            ++seen[static_cast<size_t>(e->name.back() - '0')];
            e->Destroy();
        }
    }
    EXPECT_EQ(seen[1] + seen[2] + seen[3], 60);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST_F(EffectsTest, LaserSparksInTheFirstFrameThenEveryThirdAtPointZeroThreeUnits) {
    MakeCamera({0, 3, -6});
    GameObject& effect = Make("ShotEffect", nullptr, {1, 2, 3});
    effect.SetLocalScale({2, 2, 2});
    effect.SetRotation(Quat::Euler(0, 90, 0));
    LaserEffect& laser = effect.AddComponent<LaserEffect>();
    laser.time = 0.05f;
    std::vector<int> counts;
    for (int frame = 0; frame < 7; ++frame) {
        Step(0.02f);
        counts.push_back(effect.ChildCount());
    }
    // The countdown reads 0.03, 0.01, then −0.01.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
    for (GameObject* spark : effect.Children()) {
        EXPECT_NEAR(spark->LocalPosition().Magnitude(), 0.3f, 1e-5f);
        EXPECT_GE(spark->LocalPosition().z, 0.0f);
        EXPECT_TRUE(Near(spark->LossyScale(), Vec3::One(), 1e-5f)) << "the template's size in the world";
    }

    // Hidden, the countdown stands still, and goes on when shown again.
    effect.SetActive(false);
    const float left = laser.CurrentTime();
    Step(0.02f, 5);
    EXPECT_EQ(laser.CurrentTime(), left);
    effect.SetActive(true);
    Step(0.02f, 2);
    EXPECT_EQ(effect.ChildCount(), 3);
    Step(0.02f);
    EXPECT_EQ(effect.ChildCount(), 4);
}

TEST_F(EffectsTest, LaserWithTimeZeroSparksEveryFrame) {
    LaserEffect& laser = Make("ShotEffect").AddComponent<LaserEffect>();
    Step(0.02f, 4);
    EXPECT_EQ(laser.Object().ChildCount(), 4);
}

class ElectricTest : public EffectsTest {
protected:
    LineStrip& MakeArc(std::vector<Vec3> newPoints, float newHalfWidth) {
        GameObject& arc = Make("Arc");
        LineStrip& strip = arc.AddComponent<LineStrip>();
        strip.points = std::move(newPoints);
        arc.AddComponent<ElectricEffect>().halfWidth = newHalfWidth;
        return strip;
    }
};

TEST_F(ElectricTest, StripOfTwoPointsNeverMoves) {
    LineStrip& strip = MakeArc({{0, 0, 0}, {0, 0, 2}}, 0.5f);
    const std::vector<Vec3> authored = strip.points;
    Step(0.05f, 10);
    EXPECT_EQ(strip.points, authored);
}

TEST_F(ElectricTest, PointsAddedAfterTheStartAreLoggedAndLeftAlone) {
    LineStrip& strip = MakeArc({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 0.1f);
    Step(0.05f);
    strip.points.insert(strip.points.end() - 1, {{5, 5, 1.5f}, {6, 6, 1.7f}});
    Step(0.05f, 6);
    EXPECT_EQ(strip.points[2], Vec3(5, 5, 1.5f));
    EXPECT_EQ(strip.points[3], Vec3(6, 6, 1.7f));
    EXPECT_LE(std::fabs(strip.points[1].x), 0.1f + 1e-6f);
    int logged = 0;
    for (const std::string& line : LogLines())
        logged += line.find("the strip grew") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 1);
}

TEST_F(ElectricTest, InnerPointsJitterAroundTheirRestPositionsEveryTenthOfASecond) {
    const std::vector<Vec3> authored = {
        {0, 0, 0}, {0.1f, 0.2f, 0.5f}, {-0.3f, 0.4f, 1.0f}, {0.5f, -0.6f, 1.5f}, {0, 0, 2}};
    LineStrip& strip = MakeArc(authored, 0.1f);
    ElectricEffect& effect = *strip.Object().GetComponent<ElectricEffect>();
    std::vector<bool> changed;
    std::vector<Vec3> before = strip.points;
    for (int frame = 0; frame < 12; ++frame) {
        Step(0.05f);
        changed.push_back(strip.points != before);
        before = strip.points;
        EXPECT_EQ(strip.points.front(), authored.front());
        EXPECT_EQ(strip.points.back(), authored.back());
        for (size_t i = 1; i + 1 < authored.size(); ++i) {
            EXPECT_LE(std::fabs(strip.points[i].x - authored[i].x), 0.1f + 1e-6f);
            EXPECT_LE(std::fabs(strip.points[i].y - authored[i].y), 0.1f + 1e-6f);
            EXPECT_EQ(strip.points[i].z, authored[i].z);
        }
    }
    // Jitters in the first frame and then whenever 0.1 s has run down (every second frame of 0.05 s).
    EXPECT_EQ(changed, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false,
                                          true, false}));
    EXPECT_EQ(effect.BasicPositions(), (std::vector<Vec3>{authored[1], authored[2], authored[3]}));

    // Reactivation keeps the rest positions from the first activation.
    strip.Object().SetActive(false);
    strip.points[2] = {9, 9, 9};
    strip.Object().SetActive(true);
    Step(0.05f, 2);
    EXPECT_EQ(effect.BasicPositions()[1], authored[2]);
    EXPECT_EQ(strip.points[2].z, authored[2].z);
}

}  // namespace
