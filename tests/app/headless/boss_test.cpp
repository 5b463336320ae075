// Boss levels played through the headless runner: the countdown, a boss killed in time and one that is not.
#include "app/headless/fixture.h"
#include "combat/monster.h"
#include "game/gameplay_manager.h"
#include "platform/engine.h"
#include "progress/save_system.h"

namespace {

using Json = nlohmann::ordered_json;

// Level 10 reached from a new record: base health 505, the boss's base 757 (its full health 7570).
PlayerData BossRecord(int newGuns) {
    PlayerData record = RecordWithGuns(newGuns);
    record.level = 10;
    record.basicHealth = 505;
    record.basicBossHealth = 757;
    return record;
}

class BossLevel : public HeadlessGame {};

TEST_F(BossLevel, CountsDownInTenthsAndFailsBackOneLevel) {
    WriteRecord(BossRecord(1));  // a pistol deals 10 a second: far too little for 7570 in 30 s
    Start(0.05f);
    EXPECT_EQ(State()["texts"]["time"], "30.0 sec");
    Frames(1);
    EXPECT_EQ(State()["texts"]["time"], "29.9 sec");  // 29.95 s left
    Frames(9);
    EXPECT_EQ(State()["texts"]["time"], "29.5 sec");
    Frames(10);
    EXPECT_EQ(State()["texts"]["time"], "29 sec");  // a whole number shows no decimal
    ASSERT_TRUE(RunUntil([] { return SaveSystem::PlayerData.level == 9; }, 620));
    EXPECT_NEAR(GetWorld().PreciseTime(), 30.0, 0.06);

    const Json state = State();
    EXPECT_EQ(state["record"]["spawnQuantity"], 1);
    EXPECT_EQ(state["record"]["levelComplete"], false);
    EXPECT_EQ(state["record"]["basicHealth"], "505");
    EXPECT_EQ(state["record"]["basicBossHealth"], "757");
    EXPECT_EQ(state["texts"]["time"], "");
    EXPECT_EQ(state["texts"]["level"], "Level 9");
    const auto fail = ObjectsNamed("FailText");
    ASSERT_EQ(fail.size(), 1u);
    EXPECT_EQ(fail[0]->Parent(), Controller().worldInterface.Get());
    const ObjectHandle failHandle = fail[0]->GetHandle();
    Frames(60);  // three seconds later the fail text has faded away
    EXPECT_FALSE(failHandle);
    // The level-9 monsters have the same base health as before the boss.
    ASSERT_TRUE(RunUntil([&] { return Controller().monster.IsAlive(); }, 10));
    EXPECT_EQ(Controller().monster->FullHealth(), BigInteger(505));
}

TEST_F(BossLevel, OpensWithABannerAndAFailPlaysTheFailSoundAndSaysWhere) {
    WriteRecord(BossRecord(1));
    Start(0.05f);
    EXPECT_EQ(ObjectsNamed("BossBanner").size(), 1u) << "the boss level opens with its banner";
    Frames(1);
    EXPECT_EQ(State()["texts"]["time"], "29.9 sec") << "and its clock";
    const AudioSource* fail = GetWorld().Find("Audios/Fail")->GetComponent<AudioSource>();
    ASSERT_NE(fail, nullptr);
    ASSERT_TRUE(fail->clip);
    EXPECT_EQ(fail->clip->name, "Sounds/Fail");
    Frames(60);
    EXPECT_TRUE(ObjectsNamed("BossBanner").empty()) << "the banner is short";
    ASSERT_TRUE(RunUntil([] { return SaveSystem::PlayerData.level == 9; }, 620));
    EXPECT_TRUE(fail->IsPlaying());
    const auto text = ObjectsNamed("FailText");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->GetComponent<Text>()->text, "<b>TIME'S UP!</b>");
    EXPECT_EQ(text[0]->Find("Detail")->GetComponent<Text>()->text, "Back to level 9");
    EXPECT_TRUE(ObjectsNamed("BossBanner").empty()) << "level 9 is no boss level";
}

TEST_F(BossLevel, BossKilledInTimeCompletesTheLevel) {
    WriteRecord(BossRecord(3));  // the shotgun's 50000 kills the boss with one shot
    Start(0.05f);
    // The shotgun's first shot falls before the boss arrives; its second, two seconds later, kills.
    ASSERT_TRUE(RunUntil([] { return SaveSystem::PlayerData.levelComplete; }, 60));
    EXPECT_EQ(Controller().monster->FullHealth(), BigInteger(7570));
    const std::string stopped = State()["texts"]["time"];
    Frames(5);
    EXPECT_EQ(State()["texts"]["time"], stopped);  // the countdown stopped with the killing blow
    ASSERT_TRUE(RunUntil([] { return SaveSystem::PlayerData.spawnQuantity == 2; }, 20));
    Json state = State();
    EXPECT_EQ(state["shown"]["levelButton"], true);
    EXPECT_EQ(state["shown"]["levelBar"], false);
    EXPECT_EQ(state["texts"]["time"], "");
    EXPECT_EQ(state["texts"]["scene"], "");
    EXPECT_EQ(state["record"]["level"], 10);
    EXPECT_GE(state["pickups"].get<int>(), 1);
    EXPECT_EQ(ObjectsNamed("BossFlourish").size(), 1u) << "the big flourish for a killed boss";
    EXPECT_TRUE(ObjectsNamed("LevelFlourish").empty());

    Press("LevelButton");
    state = State();
    EXPECT_EQ(state["record"]["level"], 11);
    EXPECT_EQ(state["record"]["basicHealth"], "1135");  // grown twice after a boss level
    EXPECT_EQ(state["texts"]["level"], "Level 11");
    EXPECT_EQ(state["texts"]["scene"], "Monster Beach");
    EXPECT_EQ(state["texts"]["monster"], "Monster Starfish");
    EXPECT_EQ(state["texts"]["time"], "");
}

TEST_F(BossLevel, ReachedFromLevelNineWithTheBossHealthGrown) {
    PlayerData record = RecordWithGuns(3);
    record.level = 9;
    record.basicHealth = 505;
    record.spawnQuantity = 11;  // level 9 complete: the level button is shown at start
    record.levelComplete = true;
    WriteRecord(record);
    Start(0.05f);
    Frames(1);
    EXPECT_EQ(State()["shown"]["levelButton"], true);
    Press("LevelButton");
    const Json state = State();
    EXPECT_EQ(state["record"]["level"], 10);
    EXPECT_EQ(state["record"]["basicHealth"], "505");
    EXPECT_EQ(state["record"]["basicBossHealth"], "757");
    EXPECT_EQ(state["texts"]["monster"], "Destroyer");
    EXPECT_EQ(state["texts"]["time"].get<std::string>().substr(0, 2), "29");
}

}  // namespace
