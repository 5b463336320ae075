// Whole simulated runs through the headless runner: short, deterministic, resumable, and sound at level 1000.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/headless/fixture.h"
#include "app/simulate/report_svg.h"
#include "app/simulate/run.h"
#include "app/simulate/summary.h"
#include "combat/monster.h"
#include "core/algorithm.h"
#include "game/gameplay_manager.h"
#include "progress/save_file.h"
#include "progress/save_system.h"

namespace {

class Simulate : public HeadlessGame {
protected:
    Simulation Run(double newMinutes, const std::string& newStrategy = "best-value", uint32_t newSeed = 1,
                   const std::string& newDataDir = "") {
        SimulateOptions options;
        options.dataDir = newDataDir.empty() ? dataDir : newDataDir;
        options.hours = newMinutes / 60.0;
        options.dt = 0.1f;
        options.seed = newSeed;
        options.strategy = newStrategy;
        return RunSimulation(options, nullptr);
    }

    static std::string Csv(const Simulation& newSimulation, const std::string& newPath) {
        EXPECT_EQ(WriteTimelineCsv(newSimulation.record, newPath), "");
        std::ifstream file(newPath);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

class SimulateEachStrategy : public Simulate, public ::testing::WithParamInterface<const char*> {};

TEST_P(SimulateEachStrategy, ANewPlayerReachesLevelTwoAndBuysASecondGun) {
    // Twenty minutes of game time: the best-value player saves for the submachine gun from the start.
    const Simulation run = Run(20.0, GetParam());
    const RunRecord& record = run.record;
    ASSERT_GE(record.levels.size(), 2u);
    EXPECT_EQ(record.levels[1].level, 2);
    ASSERT_GE(record.guns.size(), 2u);
    EXPECT_EQ(record.guns[1].level, 1);
    EXPECT_GT(record.guns[1].time, record.guns[0].time);
    // The game saved it in the last frame (shots after the save in that frame earn a little more money).
    const SaveReadResult saved = ReadSaveFile(dataDir + "/PlayerData.game");
    ASSERT_TRUE(saved.record) << saved.error;
    PlayerData live = SaveSystem::PlayerData;
    EXPECT_LE(saved.record->money, live.money);
    live.money = saved.record->money;
    EXPECT_EQ(*saved.record, live);
    EXPECT_GE(saved.record->powerLevels->Count(), 2);
    // Rows every second of game time, from 0 to the end.
    EXPECT_EQ(record.rows.front().time, 0.0);
    EXPECT_NEAR(record.rows.back().time, 20.0 * 60.0, 0.11);
    EXPECT_GE(record.rows.size(), 1200u);
}

INSTANTIATE_TEST_SUITE_P(Strategies, SimulateEachStrategy, ::testing::Values("cheapest", "best-value"));

TEST_F(Simulate, TheSameSeedGivesTheSameTimeline) {
    const std::string other = dataDir + "/again";
    std::filesystem::create_directories(other);
    const std::string first = Csv(Run(8.0, "cheapest", 7), dataDir + "/first.csv");
    const std::string second = Csv(Run(8.0, "cheapest", 7, other), dataDir + "/second.csv");
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 400);
    EXPECT_EQ(first, second);
}

TEST_F(Simulate, AResumedRunContinuesFromTheSaveFile) {
    const Simulation first = Run(12.0, "cheapest");
    const TimelineRow end = first.record.rows.back();
    ASSERT_GE(end.level, 2);
    const Simulation second = Run(1.0, "cheapest");
    const TimelineRow& start = second.record.rows.front();
    EXPECT_EQ(start.level, end.level);
    EXPECT_EQ(start.guns, end.guns);
    EXPECT_EQ(start.money, end.money);
    EXPECT_EQ(second.record.levelAtStart, end.level);
    // The guns owned before count as owned from the start of the second run.
    ASSERT_EQ(second.record.guns.size(),
              static_cast<size_t>(std::max(end.guns, second.record.rows.back().guns)));
    for (int i = 0; i < end.guns; ++i) EXPECT_EQ(second.record.guns[static_cast<size_t>(i)].time, 0.0);
}

// Short text of an amount: one to three digits, perhaps a point and one or two more, then a suffix.
const std::regex kShortAmount(
    R"((0|[1-9][0-9]{0,2}|[1-9](\.[0-9]?[1-9])|[1-9][0-9]\.[1-9])(K|M|B|t|q|Q|s|S|o|n|d|U|D|T|Qt|Qd|Sd|St|O|N|v|c)?)");

TEST_F(Simulate, ALevelThousandStartKeepsEveryTextValid) {
    // Health missing at level 1000: the repair rebuilds it (998 growth steps), a boss of 179 digits; all ten
    // guns owned.
    PlayerData record = RecordWithGuns(10);
    record.level = 1000;
    record.basicHealth = BigInteger(0);
    record.basicBossHealth = BigInteger(0);
    WriteRecord(record);
    Start(0.1f);
    Frames(2);
    const Monster* boss = Controller().monster.Get();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->FullHealth().ToString().size(), 179u);
    // Past the boss's 30 seconds: the fail rebuilds level 999 with monsters of 177 digits and more.
    for (int second = 0; second < 40; ++second) {
        Frames(10);
        const auto state = State();
        const auto& texts = state["texts"];
        const std::string money = texts["money"];
        EXPECT_EQ(money, Algorithm::AbbreviationOfNumber(SaveSystem::PlayerData.money));
        EXPECT_TRUE(std::regex_match(money, kShortAmount)) << money;
        const std::string health = texts["health"];
        EXPECT_TRUE(health == "Dead" || std::regex_match(health, kShortAmount)) << health;
        if (const Monster* monster = Controller().monster.Get();
            monster && monster->currentHealth > BigInteger(0)) {
            EXPECT_EQ(health, Algorithm::AbbreviationOfNumber(monster->currentHealth));
        }
        for (const char* button : {"powerButton", "speedButton", "incomeButton"}) {
            const std::string price = texts[button];
            EXPECT_TRUE(std::regex_match(price, kShortAmount)) << button << " " << price;
        }
        const double fill = state["fill"]["healthBar"];
        EXPECT_TRUE(fill >= 0.0 && fill <= 1.0) << fill;
    }
    EXPECT_EQ(SaveSystem::PlayerData.level, 999);
    EXPECT_EQ(State()["texts"]["level"], "Level 999");
    Quit();

    // The same save played by the autoplayer: its reports stay finite at these sizes.
    const Simulation run = Run(1.0);
    EXPECT_GE(run.record.rows.back().monsterHealth.ToString().size(), 177u);
    const std::string svg = ReportSvg(run);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    const std::string summary = SummaryJson(run).dump();
    EXPECT_NE(summary.find("\"monsterHealth\":\"1"), std::string::npos) << summary;
}

}  // namespace
