/*
 * Drives the game through building, finishing and failing levels. Tests start from a stored
 * record, advance the world by chosen frame lengths, and then read the record, the interface texts
 * and the current monster. Frame lengths matter: a monster comes 0.1 s after a build, a killed one
 * leaves after half a second, and a boss must fall within 30 s. The parameterised suites cover the
 * level cycle and the countdown text, and the other tests follow whole sequences of kills and
 * level presses.
 */
#include <gtest/gtest.h>

#include "combat/monster.h"
#include "game/fixture.h"
#include "platform/mesh_renderer.h"
#include "platform/widgets.h"
#include "progress/save_system.h"

namespace {

class LevelFlowTest : public GameFixture {
protected:
    // The health values are the stored base values, so a test that starts at a later level has to
    // pass the values that belong to it.
    static PlayerData AtLevel(int32_t newLevel, int64_t newBasicHealth = 20, int64_t newBossHealth = 30) {
        PlayerData record;
        record.level = newLevel;
        record.basicHealth = BigInteger(newBasicHealth);
        record.basicBossHealth = BigInteger(newBossHealth);
        return record;
    }
    // Kills the current monster with one hit from the front.
    void KillMonster() {
        // ASSERT_TRUE returns from this helper alone, not from the calling test. Callers must
        // first run enough frames for the monster to have come.
        ASSERT_TRUE(Controller().monster);
        Monster& monster = *Controller().monster;
        // The damage equals the current health, so the hit kills exactly, whatever the level has
        // made of that health.
        monster.ApplyDamage(monster.currentHealth, Vec3{0.0f, 0.0f, -1.0f});
    }
};

struct LevelCase {
    int32_t level;
    const char* sky;
    const char* arena;
    const char* monsterName;
    const char* monsterText;
};

class LevelBuildTest : public LevelFlowTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelBuildTest, LevelPicksItsSkyArenaAndMonsterFromTheCycle) {
    const LevelCase& c = GetParam();
    Play(AtLevel(c.level));
    Resources& resources = world.GetResources();
    // The expected material is loaded through the same Resources object the world uses, and the
    // comparison is between the two results, not between names.
    EXPECT_EQ(world.Skybox(), resources.LoadMaterial(std::string("Skyboxes/") + c.sky));
    EXPECT_TRUE(Controller().GetScene());
    EXPECT_EQ(TextAt("MenuPart/SceneText"), c.arena);
    EXPECT_EQ(TextAt("MenuPart/MonsterText"), c.monsterText);
    EXPECT_EQ(TextAt("MenuPart/LevelBar/Text"), "Level " + std::to_string(c.level));
    EXPECT_FALSE(Controller().monster);  // it comes 0.1 s after the build
    world.Frame(0.1f);
    ASSERT_TRUE(Controller().monster);
    const auto* filter = Controller().monster->Object().GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // The model name and the shown name are separate fields because they can differ:
    // MonsterStarfish is displayed as "Monster Starfish".
    EXPECT_EQ(filter->mesh, resources.LoadMesh(std::string("Models/") + c.monsterName));
}

// The cases sit on the edges of the cycle: level 10 is the last in the first arena, 11 opens the
// second, and 51 begins again with the sky, arena and monster of level 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBuildTest,
    ::testing::Values(LevelCase{1, "Daybreak", "Infected City", "Zombie", "Zombie"},
                      LevelCase{10, "Daybreak", "Infected City", "Destroyer", "Destroyer"},
                      LevelCase{11, "Midday", "Monster Beach", "MonsterStarfish", "Monster Starfish"},
                      LevelCase{50, "Sunset", "Radioactive Factory", "RadioactiveSlime", "Radioactive Slime"},
                      LevelCase{51, "Daybreak", "Infected City", "Zombie", "Zombie"}));

TEST_F(LevelFlowTest, ArenaOfEachBuildReplacesThePreviousOne) {
    Play(AtLevel(1));
    const ObjectHandle first = Controller().GetScene();
    Controller().LevelButton();
    // The old handle must turn false once the next build has destroyed its arena, while a fresh
    // GetScene gives the new one.
    EXPECT_FALSE(first);
    EXPECT_TRUE(Controller().GetScene());
}

TEST_F(LevelFlowTest, LevelButtonGrowsTheBaseHealthLevelByLevel) {
    Play(PlayerData{});
    // Growth is by 1.5, cut to a whole number: 45 gives 67 and 67 gives 100. Level 10 leaves the
    // basic value at 505 and puts 757 into the boss value; level 11 then has 1135, which is 757
    // times 1.5, cut.
    const int64_t basic[] = {30, 45, 67, 100, 150, 225, 337, 505, 505, 1135, 1702};
    for (int32_t level = 2; level <= 12; ++level) {
        Controller().LevelButton();
        const PlayerData& record = SaveSystem::PlayerData;
        EXPECT_EQ(record.level, level);
        EXPECT_EQ(record.spawnQuantity, 1);
        EXPECT_FALSE(record.levelComplete);
        EXPECT_EQ(record.basicHealth, BigInteger(basic[level - 2])) << "level " << level;
        if (level == 10) {
            EXPECT_EQ(record.basicBossHealth, BigInteger(757));
        }
    }
}

struct CountdownCase {
    float firstFrame;
    const char* text;
};

class BossCountdownTest : public LevelFlowTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(BossCountdownTest, CountdownShowsTruncatedTenths) {
    Begin(AtLevel(10, 505, 757));
    // A first frame of 0.98 s leaves 29.02 s, shown as "29 sec", and 29.95 s leaves 0.05 s, shown
    // as "0 sec". Rounding would show 30 after the shortest frame instead of 29.9.
    world.Frame(GetParam().firstFrame);
    EXPECT_EQ(TextAt("MenuPart/TimeText"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossCountdownTest,
                         ::testing::Values(CountdownCase{1.0f / 60.0f, "29.9 sec"},
                                           CountdownCase{0.02f, "29.9 sec"}, CountdownCase{0.98f, "29 sec"},
                                           CountdownCase{15.5f, "14.5 sec"}, CountdownCase{29.95f, "0 sec"}));

TEST_F(LevelFlowTest, BossLevelBuildsWithThirtySeconds) {
    Begin(AtLevel(20, 29071, 43606));
    // Only the pending starts run here, not a frame, so the text is the one set by the build. It
    // carries the ".0" that the running countdown leaves out.
    world.RunPendingStarts();
    EXPECT_EQ(TextAt("MenuPart/TimeText"), "30.0 sec");
    EXPECT_FLOAT_EQ(Controller().BossTime(), 30.0f);
}

TEST_F(LevelFlowTest, FailedBossSendsThePlayerBackOneLevelWithTheSameHealth) {
    Play(AtLevel(10, 505, 757));
    // After 29 frames of one second the boss level must still stand; the next frame uses up the
    // time.
    for (int i = 0; i < 29; ++i) world.Frame(1.0f);
    EXPECT_EQ(SaveSystem::PlayerData.level, 10);
    world.Frame(1.0f);
    // This is a reference to the live record, so the checks after the later button press see the
    // new level through it.
    const PlayerData& record = SaveSystem::PlayerData;
    EXPECT_EQ(record.level, 9);
    EXPECT_EQ(record.spawnQuantity, 1);
    EXPECT_FALSE(record.levelComplete);
    EXPECT_EQ(record.basicHealth, BigInteger(505));
    EXPECT_EQ(record.basicBossHealth, BigInteger(757));
    EXPECT_EQ(TextAt("MenuPart/TimeText"), "");
    EXPECT_EQ(TextAt("MenuPart/LevelBar/Text"), "Level 9");
    EXPECT_EQ(Saved().level, 9);  // the same frame's save already holds the rebuilt level
    GameObject* fail = nullptr;
    // The failure display is found by a part of its name among the direct children of the
    // interface.
    for (GameObject* child : Controller().worldInterface->Children()) {
        if (child->name.find("Fail") != std::string::npos) fail = child;
    }
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(Near(fail->LocalPosition(), Vec3::Zero()));
    EXPECT_TRUE(Near(fail->LocalScale(), Vec3::One()));

    Controller().LevelButton();
    EXPECT_EQ(record.level, 10);
    // Returning to level 10 after a failure must not grow the health a second time, or each failed
    // try would make the boss harder.
    EXPECT_EQ(record.basicBossHealth, BigInteger(757));
    EXPECT_EQ(record.basicHealth, BigInteger(505));
}

TEST_F(LevelFlowTest, KillingTheBossStopsTheCountdownWhereItStood) {
    Play(AtLevel(10, 505, 757));
    world.Frame(0.1f);  // the boss comes
    world.Frame(1.0f);
    KillMonster();
    EXPECT_TRUE(SaveSystem::PlayerData.levelComplete);
    const float left = Controller().BossTime();
    const std::string shown = TextAt("MenuPart/TimeText");
    // The body is still there during this quarter second, so the countdown has to stay both in
    // value and in text.
    world.Frame(0.25f);
    EXPECT_FLOAT_EQ(Controller().BossTime(), left);
    EXPECT_EQ(TextAt("MenuPart/TimeText"), shown);
    world.Frame(0.25f);  // the body disappears: the level-complete display
    EXPECT_EQ(SaveSystem::PlayerData.spawnQuantity, 2);
    EXPECT_EQ(TextAt("MenuPart/TimeText"), "");
    EXPECT_TRUE(UnderInterface("MenuPart/LevelButton")->ActiveSelf());
    // Forty seconds is longer than the whole countdown, so a timer still running would have sent
    // the player back by now.
    for (int i = 0; i < 40; ++i) world.Frame(1.0f);
    EXPECT_EQ(SaveSystem::PlayerData.level, 10);  // no failure after the kill
}

TEST_F(LevelFlowTest, LevelBarFillsInTenthsAndTheTenthKillShowsTheButton) {
    Play(AtLevel(1));
    auto* fill = UnderInterface("MenuPart/LevelBar/FillImage")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    for (int n = 1; n <= 10; ++n) {
        world.Frame(0.1f);
        world.Frame(0.05f);  // the monster's first activation
        KillMonster();
        // Two quarter-second frames take the dead monster to its disappearance, which is when
        // spawnQuantity goes up.
        world.Frame(0.25f);
        world.Frame(0.25f);
        EXPECT_EQ(SaveSystem::PlayerData.spawnQuantity, n + 1);
        // The tenth kill is left out because the bar is then hidden and the button shown, as
        // checked after the loop.
        if (n < 10) {
            EXPECT_FLOAT_EQ(fill->fillAmount, static_cast<float>(n) / 10.0f) << n;
            EXPECT_FALSE(UnderInterface("MenuPart/LevelButton")->ActiveSelf());
        }
    }
    EXPECT_TRUE(SaveSystem::PlayerData.levelComplete);
    EXPECT_FALSE(UnderInterface("MenuPart/LevelBar")->ActiveSelf());
    EXPECT_TRUE(UnderInterface("MenuPart/LevelButton")->ActiveSelf());
    EXPECT_EQ(TextAt("MenuPart/SceneText"), "");

    Controller().LevelButton();
    world.Frame(0.1f);
    world.Frame(0.05f);
    EXPECT_EQ(Controller().monster->FullHealth(), BigInteger(30));  // level 2's grown health
}

TEST_F(LevelFlowTest, SecondLevelPressWithinASpawnDelayLeavesOneMonster) {
    Play(AtLevel(1));
    world.Frame(0.1f);
    Controller().LevelButton();
    // Half the spawn delay passes between the two presses, so the first spawn is still pending
    // when the second build begins.
    world.Frame(0.05f);
    Controller().LevelButton();
    // These 0.2 s are enough for both delayed spawns to run, had the first one not been dropped.
    for (int i = 0; i < 4; ++i) world.Frame(0.05f);
    int monsters = 0;
    // The roots are counted because the controller refers to one monster at a time and would not
    // reveal a second one left in the world.
    for (GameObject* root : world.Roots()) {
        if (root->IsAlive() && root->GetComponent<Monster>()) ++monsters;
    }
    EXPECT_EQ(monsters, 1);
    ASSERT_TRUE(Controller().monster);
    EXPECT_EQ(Controller().monster->FullHealth(), BigInteger(45));  // level 3
}

}  // namespace
