// Hiding the game, quitting and starting again, and what start-up makes of the stored record.
#include <filesystem>
#include <fstream>

#include "app/headless/fixture.h"
#include "combat/monster.h"
#include "game/gameplay_manager.h"
#include "platform/engine.h"
#include "progress/save_file.h"
#include "progress/save_system.h"

namespace {

using Json = nlohmann::ordered_json;

class Lifecycle : public HeadlessGame {
protected:
    std::string SavePath() const { return dataDir + "/PlayerData.game"; }
    PlayerData Saved() const {
        SaveReadResult read = ReadSaveFile(SavePath());
        EXPECT_TRUE(read.record.has_value()) << read.error;
        return read.record.value_or(PlayerData());
    }
};

TEST_F(Lifecycle, HiddenGameStandsStillButStillSaves) {
    WriteRecord(RecordWithGuns(2));
    Start();
    Frames(40);
    Hide();
    Frames(1);
    const Json hidden = State();
    EXPECT_EQ(hidden["timeScale"], 0.0);
    const double time = GetWorld().PreciseTime();
    const std::string money = hidden["record"]["money"];
    const std::string health = hidden["monster"].is_null() ? "" : hidden["monster"]["currentHealth"];
    Frames(100);
    EXPECT_EQ(GetWorld().PreciseTime(), time);
    EXPECT_EQ(State()["record"]["money"], money);  // no gun fires
    EXPECT_EQ(State()["monster"].is_null() ? "" : State()["monster"]["currentHealth"], health);
    // The sound toggle still works, and the next frame's save holds it.
    Press("AudioButton");
    EXPECT_FALSE(SaveSystem::PlayerData.audioOn);
    EXPECT_FALSE(Saved().audioOn);
    EXPECT_EQ(GetWorld().GetAudio().ListenerVolume(), 0.0f);
    Show();
    Frames(30);
    EXPECT_EQ(State()["timeScale"], 1.0);
    EXPECT_GT(GetWorld().PreciseTime(), time);
    EXPECT_NE(State()["record"]["money"], money);
}

TEST_F(Lifecycle, QuitAndStartAgainKeepsTheRecord) {
    Start();
    Frames(1);
    Press("BuyButton");
    Frames(300);
    Press("PowerButton");  // may or may not be affordable: the record says which
    Frames(50);
    // Guns fire after the controller's save within a frame; with time standing still the last save is all.
    Hide();
    Frames(1);
    const PlayerData before = SaveSystem::PlayerData;
    const Json texts = State()["texts"];
    Quit();
    EXPECT_EQ(Saved(), before);  // the last frame's save holds the whole record, list capacities included

    Start();
    EXPECT_EQ(SaveSystem::PlayerData, before);
    const Json state = State();
    EXPECT_EQ(state["guns"].size(), 1u);
    EXPECT_EQ(state["texts"]["level"], texts["level"]);
    EXPECT_EQ(state["texts"]["power"], texts["power"]);
    EXPECT_EQ(state["shown"]["lockBackground"], false);
    Frames(1);
    EXPECT_EQ(Saved().powerLevels, before.powerLevels);
}

TEST_F(Lifecycle, DamagedSaveIsKeptAsideAndTheNewGameSaysSo) {
    {
        std::ofstream damaged(SavePath(), std::ios::binary);
        damaged << "not a save file";
    }
    Start();
    Frames(2);
    const Json state = State();
    ASSERT_EQ(state["notices"].size(), 1u);
    EXPECT_NE(state["notices"][0].get<std::string>().find("could not be read"), std::string::npos);
    EXPECT_EQ(state["record"]["money"], "100");
    // The damaged bytes are still there under another name; the save file is a new, readable record.
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        if (entry.path().filename().string().rfind("PlayerData.game.unreadable-", 0) != 0) continue;
        std::ifstream kept(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, "not a save file");
        ++keptAside;
    }
    EXPECT_EQ(keptAside, 1);
    EXPECT_EQ(Saved().money, BigInteger(100));
}

// The in-game notice stands clear of the money bar and the sound button, closes on a touch and leaves by
// itself; the state's `notices` keep listing what the player was told.
TEST_F(Lifecycle, NoticeKeepsTheTopBarFreeClosesAndLeavesByItself) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "closed" : "left alone");
        std::ofstream(SavePath(), std::ios::binary) << "not a save file";
        Start();
        Frames(1);
        Json state = State();
        ASSERT_NE(state["feedback"]["notice"].get<std::string>().find("could not be read"),
                  std::string::npos);
        const GameObject* panel = GetWorld().Find("PlayerInterface/MenuPart/Notice");
        ASSERT_NE(panel, nullptr);
        const Rect notice = panel->GetComponent<RectTransform>()->WindowRect();
        const Rect money =
            GetWorld().Find("MenuPart/MoneyImage")->GetComponent<RectTransform>()->WindowRect();
        const auto& sound = state["rects"]["AudioButton"];
        EXPECT_GE(notice.y, money.y + money.height) << "below the money bar";
        EXPECT_GE(notice.y, sound[1].get<float>() + sound[3].get<float>()) << "below the sound button";
        if (close) {
            Press("NoticeClose");
        } else {
            Frames(150);  // 7.5 s of 0.05 s frames; it stays 8
            EXPECT_NE(State()["feedback"]["notice"], "") << "still there just before its time";
            Frames(12);
        }
        state = State();
        EXPECT_EQ(state["feedback"]["notice"], "");
        EXPECT_EQ(state["notices"].size(), 1u);
        Frames(5);
        EXPECT_EQ(State()["feedback"]["notice"], "") << "a notice shows once";
        Quit();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
}

TEST_F(Lifecycle, FailedSaveIsToldOnceAndTheGameGoesOn) {
    std::ofstream(dataDir + "/file") << "a file where the save folder should be";
    dataDir += "/file/save";  // no folder can be made here
    Start();
    Frames(1);
    Press("BuyButton");
    Frames(30);
    const Json state = State();
    ASSERT_EQ(state["notices"].size(), 1u) << state["notices"];
    EXPECT_NE(state["notices"][0].get<std::string>().find("save"), std::string::npos);
    EXPECT_EQ(state["guns"].size(), 1u);  // the game went on
    dataDir.resize(dataDir.size() - std::string("/file/save").size());
}

TEST_F(Lifecycle, LevelListsOfDifferentLengthsOwnTheShortestCount) {
    PlayerData record = RecordWithGuns(3);
    record.speedLevels->RemoveAt(2);
    WriteRecord(record);
    Start();
    Frames(1);
    const Json state = State();
    EXPECT_EQ(state["guns"].size(), 2u);
    EXPECT_EQ(state["record"]["powerLevels"].size(), 2u);
    EXPECT_EQ(state["record"]["incomeLevels"].size(), 2u);
    EXPECT_EQ(state["selected"], 1);
}

TEST_F(Lifecycle, StoredCompleteLevelShowsTheLevelButton) {
    PlayerData record = RecordWithGuns(1);
    record.level = 4;
    record.basicHealth = 67;
    record.spawnQuantity = 13;
    record.levelComplete = true;
    WriteRecord(record);
    Start();
    Frames(1);
    const Json state = State();
    EXPECT_EQ(state["shown"]["levelButton"], true);
    EXPECT_EQ(state["shown"]["levelBar"], false);
    Press("LevelButton");
    EXPECT_EQ(State()["record"]["level"], 5);
    EXPECT_EQ(State()["record"]["basicHealth"], "100");
}

}  // namespace
