/*
 * Checks the state a game has right after it starts from a new or stored record. Tests prepare a
 * record, start the game with it, and compare the guns, the order lists, the selection, the
 * interface and the sound with what the record says. Several of them run a further frame and read
 * the save file back, because the first frame already writes it. The last test follows the game
 * through being hidden and shown again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/gun.h"
#include "game/fixture.h"
#include "platform/widgets.h"
#include "progress/save_system.h"

namespace {

class StartupTest : public GameFixture {};

TEST_F(StartupTest, NewPlayerStartsWithTheLockAndLevelOne) {
    BeginNew();
    // No file may exist before the first frame, or the saved record read below could come from an
    // earlier run.
    ASSERT_FALSE(std::filesystem::exists(SaveSystem::FilePath()));
    world.Frame(kFrame);
    GameplayManager& controller = Controller();
    EXPECT_TRUE(controller.Guns().empty());
    EXPECT_TRUE(controller.powerIds.empty());
    EXPECT_TRUE(controller.incomeIds.empty());
    // The selection is 0 even without guns, so it does not by itself mean that gun 0 is owned.
    EXPECT_EQ(controller.SelectedId(), 0);
    EXPECT_TRUE(UnderInterface("LockBackground")->ActiveSelf());
    EXPECT_EQ(TextAt("MenuPart/MoneyImage"), "100");
    EXPECT_EQ(TextAt("MenuPart/LevelBar/Text"), "Level 1");
    EXPECT_EQ(TextAt("MenuPart/SceneText"), "Infected City");
    EXPECT_EQ(TextAt("MenuPart/MonsterText"), "Zombie");
    // The first frame's routine already saved the new record.
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.money, BigInteger(100));
    EXPECT_EQ(saved.level, 1);
    EXPECT_EQ(world.Social().AnalyticsInits(), 1);
}

TEST_F(StartupTest, StoredLevelsGiveTheGunsTheirStats) {
    PlayerData record = WithGuns(1);
    // The levels differ so that a mixed-up list shows. Speed at level 5 is 1 + 4 * 0.25 = 2, power
    // at level 4 is 10 * 5 / 2 = 25, and income at level 2 is 3 * 2 = 6.
    record.speedLevels->Set(0, 5);
    record.powerLevels->Set(0, 4);
    record.incomeLevels->Set(0, 2);
    Play(record);
    const auto& guns = Controller().Guns();
    ASSERT_EQ(guns.size(), 1u);
    ASSERT_TRUE(guns[0]);
    EXPECT_FLOAT_EQ(guns[0]->speed, 2.0f);
    EXPECT_EQ(guns[0]->power, BigInteger(25));
    EXPECT_EQ(guns[0]->income, BigInteger(6));
    EXPECT_EQ(guns[0]->id, 0);
    EXPECT_EQ(Controller().powerIds, std::vector<int32_t>{0});
    EXPECT_EQ(Controller().incomeIds, std::vector<int32_t>{0});
    EXPECT_FALSE(UnderInterface("LockBackground")->ActiveSelf());
    // Guns are children of the axis, so turning the axis carries them round.
    EXPECT_EQ(guns[0]->Object().Parent(), Controller().GetAxis().Get());
}

// Stored levels by gun index, and the gun ids expected in each order list. The two level lists
// must have the same length, since the test walks both with one index.
struct OrderCase {
    const char* name;
    std::vector<int32_t> powerLevels;
    std::vector<int32_t> incomeLevels;
    std::vector<int32_t> powerIds;
    std::vector<int32_t> incomeIds;
};

class StartupOrderTest : public GameFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StartupOrderTest, OrdersAreSortedWeakestFirstWithTiesByIndex) {
    const OrderCase& c = GetParam();
    PlayerData record;
    for (size_t i = 0; i < c.powerLevels.size(); ++i) {
        record.powerLevels->Add(c.powerLevels[i]);
        record.speedLevels->Add(1);
        record.incomeLevels->Add(c.incomeLevels[i]);
    }
    Play(record);
    // Power and income are ranked apart. A pistol at level 10000 has power 10 * 10001 / 2 = 50005,
    // just above the shotgun's 50000, so it comes last in the power order, yet its income of 3
    // keeps it first in the other.
    EXPECT_EQ(Controller().powerIds, c.powerIds);
    EXPECT_EQ(Controller().incomeIds, c.incomeIds);
    // The game starts with the newest gun selected, which is the last index.
    EXPECT_EQ(Controller().SelectedId(), static_cast<int32_t>(c.powerLevels.size()) - 1);
}

// Pistol power 10 (L + 1) / 2 and income 3 L; the SMG has 100 and 30 at level 1, the shotgun 50000 and 15000.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupOrderTest,
    ::testing::Values(OrderCase{"TableOrder", {1, 1, 1}, {1, 1, 1}, {0, 1, 2}, {0, 1, 2}},
                      OrderCase{"EqualPowerSmallerIndexLower", {19, 1}, {10, 1}, {0, 1}, {0, 1}},
                      OrderCase{"StrongPistolAboveTheSmg", {20, 1}, {11, 1}, {1, 0}, {1, 0}},
                      OrderCase{"PistolAboveTheShotgun", {10000, 1, 1}, {1, 1, 5001}, {1, 2, 0}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, SoundOffStartsSilentAndTheToggleTurnsItOn) {
    PlayerData record;
    record.audioOn = false;
    Play(record);
    const SpriteSheet& icons = world.GetResources().LoadSheet("Sprites/Icons");
    // The check stops the test before icons 16 and 5 are read from a sheet that is too short.
    ASSERT_GT(icons.size(), 16u);
    auto* icon = UnderInterface("MenuPart/AudioButton")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_EQ(icon->sprite, icons[16]);
    // One press has to change three things together: the volume, the icon and the stored setting,
    // which the next frame then saves.
    Controller().AudioButton();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_EQ(icon->sprite, icons[5]);
    EXPECT_TRUE(SaveSystem::PlayerData.audioOn);
    world.Frame(kFrame);
    EXPECT_TRUE(Saved().audioOn);
}

TEST_F(StartupTest, StoredCompleteLevelOffersTheLevelButton) {
    PlayerData record = WithGuns(1);
    record.level = 4;
    // The stored count is past the ten kills a level needs, as happens when the player goes on
    // shooting after completing it. The start must still offer the button and not a bar filled
    // beyond its end.
    record.spawnQuantity = 14;
    record.levelComplete = true;
    Play(record);
    EXPECT_TRUE(UnderInterface("MenuPart/LevelButton")->ActiveSelf());
    EXPECT_FALSE(UnderInterface("MenuPart/LevelBar")->ActiveSelf());
    EXPECT_EQ(TextAt("MenuPart/SceneText"), "");
    EXPECT_EQ(TextAt("MenuPart/TimeText"), "");
    Controller().LevelButton();
    EXPECT_EQ(SaveSystem::PlayerData.level, 5);
    EXPECT_FALSE(UnderInterface("MenuPart/LevelButton")->ActiveSelf());
    EXPECT_TRUE(UnderInterface("MenuPart/LevelBar")->ActiveSelf());
}

TEST_F(StartupTest, LevelListsOfDifferentCountsOwnTheSmallestCount) {
    PlayerData record = WithGuns(3);
    // The lists now hold 3, 2 and 4 levels. A gun needs a level in each list, so two guns remain,
    // the longer lists are cut to 2, and gun 1 is selected.
    record.speedLevels->RemoveAt(2);
    record.incomeLevels->Add(1);
    Play(record);
    EXPECT_EQ(Controller().Guns().size(), 2u);
    EXPECT_EQ(Controller().powerIds.size(), 2u);
    EXPECT_EQ(SaveSystem::PlayerData.powerLevels->Count(), 2);
    EXPECT_EQ(SaveSystem::PlayerData.incomeLevels->Count(), 2);
    EXPECT_EQ(Controller().SelectedId(), 1);
}

TEST_F(StartupTest, SocialSdkHidingTheGameStopsTimeButNotTheSave) {
    PlayerData record = WithGuns(1);
    Play(record);
    for (int i = 0; i < 3; ++i) world.Frame(1.0f);
    const BigInteger paid = SaveSystem::PlayerData.money;
    ASSERT_GT(paid, BigInteger(100));  // the pistol has been paying
    world.Social().Hide();
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    // Removing the file means that a later successful read proves a save made while game time
    // stood still.
    std::filesystem::remove(SaveSystem::FilePath());
    // This is a full minute of frames at time scale 0: the save must go by real time, while the
    // guns go by game time.
    for (int i = 0; i < 120; ++i) world.Frame(0.5f);
    EXPECT_EQ(SaveSystem::PlayerData.money, paid);  // the pistol stood still
    EXPECT_EQ(Saved().money, paid);                 // and the file was written again
    world.Social().Show();
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    for (int i = 0; i < 3; ++i) world.Frame(1.0f);  // the dead zombie goes, the next one comes
    EXPECT_GT(SaveSystem::PlayerData.money, paid);
}

}  // namespace
