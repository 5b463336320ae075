// What the balance report makes of a run: stalls and their reasons, summary times, the command's flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless/fixture.h"
#include "app/simulate/command.h"
#include "app/simulate/progress.h"
#include "app/simulate/summary.h"

namespace {

// A run that climbs one level a minute, except level 19, where the boss of level 20 is failed three times
// over two hours, and level 23, where the run ends after an hour.
RunRecord ClimbWithStalls() {
    // Times are in seconds from the start of the run. Levels 1 to 19 start 60 s apart, so level 19
    // starts at 1080, level 20 at 8280 and level 23 at 8460.
    RunRecord record;
    double time = 0.0;
    for (int32_t level = 1; level <= 23; ++level) {
        // The entry is pushed before the time moves on, so it holds when the level was reached,
        // not when it was left.
        record.levels.push_back({level, time});
        time += level == 19 ? 7200.0 : 60.0;
    }
    // Offsets from the start of level 19 at 1080 s, so the fails fall at 5080, 6080 and 7080 s,
    // all before level 20 is reached at 8280 s. Were they outside that span, they could not
    // explain this stall.
    for (double at : {4000.0, 5000.0, 6000.0}) {
        record.bossFails.push_back(
            {1080.0 + at, 20, BigInteger(int64_t{9000000}), BigInteger(int64_t{100000})});
    }
    record.bossWins.push_back({10, 560.0});
    record.bossWins.push_back({20, 8400.0});
    // Level 23 has no successor in the list, so only the rows can tell how long it lasted: 8460 +
    // 3600 gives an end at 12060 s.
    const double end = record.levels.back().time + 3600.0;
    for (double t = 0.0; t <= end; t += 600.0) {
        // Each row carries the same amounts, so whichever rows a stall is judged by, the numbers
        // in its reason come out the same.
        TimelineRow row;
        row.time = t;
        row.monsterHealth = BigInteger(int64_t{5000000});
        row.damagePerSecond = BigInteger(int64_t{100000});
        row.money = BigInteger(1000);
        row.saving = "buy Shotgun";
        row.savingPrice = BigInteger(310000);
        record.rows.push_back(row);
    }
    // Steps of 600 s stop at 12000, so the last row is moved to 12060 to make the timeline end
    // exactly with the run.
    record.rows.back().time = end;
    return record;
}

TEST(SimulateSummary, FindsTheLongLevelsAndSaysWhy) {
    const std::vector<Stall> stalls = FindStalls(ClimbWithStalls());
    ASSERT_EQ(stalls.size(), 2u);
    // Longest first: the boss wall, then the open end.
    EXPECT_EQ(stalls[0].level, 19);
    EXPECT_DOUBLE_EQ(stalls[0].seconds, 7200.0);
    EXPECT_FALSE(stalls[0].open);
    EXPECT_NE(stalls[0].why.find("boss of level 20 was failed 3 times"), std::string::npos) << stalls[0].why;
    // From the fail entries, not the rows: 9000000 health / 100000 damage per second = 90 s.
    EXPECT_NE(stalls[0].why.find("9M health against 100K damage per second, about 1 min 30 s"),
              std::string::npos)
        << stalls[0].why;
    EXPECT_EQ(stalls[1].level, 23);
    EXPECT_TRUE(stalls[1].open);
    // From the rows, as level 23 has no boss fail: 5000000 / 100000 = 50 s per monster.
    EXPECT_NE(stalls[1].why.find("each monster took about 50.0 s"), std::string::npos) << stalls[1].why;
    EXPECT_NE(stalls[1].why.find("saving for buy Shotgun at 310K with 1K in hand"), std::string::npos)
        << stalls[1].why;
    // With the price in hand the touches, not the money, hold the player back.
    RunRecord rich = ClimbWithStalls();
    // 400000 exceeds the price of 310000. Level times are untouched, so the same two stalls are
    // expected and only the wording of the reason changes.
    for (TimelineRow& row : rich.rows) row.money = BigInteger(int64_t{400000});
    const std::vector<Stall> richStalls = FindStalls(rich);
    ASSERT_EQ(richStalls.size(), 2u);
    EXPECT_NE(richStalls[1].why.find("money is no limit (400K in hand, buy Shotgun costs 310K)"),
              std::string::npos)
        << richStalls[1].why;
}

TEST(SimulateSummary, GivesTimesOrNotReached) {
    Simulation run;
    run.record = ClimbWithStalls();
    // The first number is the gun's place in the table: 0 is the Pistol, 1 the SubmachineGun. The
    // Shotgun has no entry and so must read as not reached.
    run.record.guns = {{0, 0.0}, {1, 125.0}};
    const auto summary = SummaryJson(run);
    EXPECT_EQ(summary["timeToLevel"]["10"]["seconds"], 540.0);
    EXPECT_EQ(summary["timeToLevel"]["10"]["text"], "9 min 0 s");
    EXPECT_EQ(summary["timeToLevel"]["50"], "not reached");
    EXPECT_EQ(summary["timeToOwnGun"]["SubmachineGun"]["seconds"], 125.0);
    EXPECT_EQ(summary["timeToOwnGun"]["Shotgun"], "not reached");
    // Blocks span ten levels. The win at 10 belongs to the first, the win at 20 and the three
    // fails to the second; levels 21 to 23 saw no boss fight and add no third block.
    ASSERT_EQ(summary["bossesByBlock"].size(), 2u);
    EXPECT_EQ(summary["bossesByBlock"][1],
              (nlohmann::ordered_json{{"levels", "11-20"}, {"wins", 1}, {"fails", 3}}));
}

TEST(SimulateSummary, WritesDurationsForPeople) {
    EXPECT_EQ(DurationText(12.46), "12.5 s");
    EXPECT_EQ(DurationText(245.0), "4 min 5 s");
    EXPECT_EQ(DurationText(4980.0), "1 h 23 min");
    // Hours are the largest unit: 90000 s stays 25 h and does not become a day and an hour.
    EXPECT_EQ(DurationText(90000.0), "25 h 0 min");
    // 5400 of 10800 s is half, so 5 of the 10 cells are filled.
    EXPECT_EQ(ProgressBar::Line(5400.0, 10800.0, 57, 10), "[#####.....]   1.50 / 3.00 h  level 57");
}

class SimulateCommand : public HeadlessGame {};

TEST_F(SimulateCommand, RejectsBadFlagsWithAMessage) {
    // Each row breaks a single flag, in the order data dir, hours, dt, seed, strategy, with the
    // last one left blank. Blank is an error only for the first two. The message needs to be just
    // a part of the error text.
    struct Case {
        SimulateFlags flags;
        const char* message;
    };
    const Case cases[] = {
        {{"", "1", "", "", "", ""}, "--data-dir is required"},
        {{dataDir, "", "", "", "", ""}, "--hours is required"},
        {{dataDir, "-1", "", "", "", ""}, "--hours '-1' is not a number of hours"},
        {{dataDir, "0", "", "", "", ""}, "--hours '0' is not"},
        {{dataDir, "1e3", "", "", "", ""}, "--hours '1e3' is not"},
        {{dataDir, "1", "0", "", "", ""}, "--dt '0' is not a frame time"},
        {{dataDir, "1", "", "x", "", ""}, "--seed 'x' is not"},
        {{dataDir, "1", "", "", "random", ""}, "--strategy 'random' is not one of cheapest, best-value"},
    };
    for (const Case& each : cases) {
        std::string error;
        EXPECT_FALSE(ParseSimulateFlags(each.flags, error)) << each.message;
        EXPECT_NE(error.find(each.message), std::string::npos) << error;
    }
    std::string error;
    // Only the required flags are given, so the other values checked below are the defaults.
    const auto options = ParseSimulateFlags({dataDir, "0.5", "", "", "", ""}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->hours, 0.5);
    EXPECT_EQ(options->dt, 0.1f);
    EXPECT_EQ(options->strategy, "best-value");
    EXPECT_EQ(options->outDir, "simulation");
}

TEST_F(SimulateCommand, AnUnwritableOutFolderStopsBeforeTheRunAndKeepsTheSave) {
    // A regular file stands where the parent folder should be, so making the folder fails whatever
    // rights the test runs with.
    const std::string blocker = dataDir + "/a-file";
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // run is tried.
    std::ofstream(blocker) << "not a folder";
    SimulateOptions options;
    options.dataDir = dataDir;
    options.hours = 1.0;
    options.outDir = blocker + "/out";
    std::ostringstream err;
    EXPECT_EQ(RunSimulate(options, err, false), 1);
    EXPECT_NE(err.str().find("simulate: cannot make the folder"), std::string::npos) << err.str();
    // Nothing ran: no save file was made.
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/PlayerData.game"));
}

TEST_F(SimulateCommand, WritesTheThreeReports) {
    SimulateOptions options;
    options.dataDir = dataDir;
    // Two minutes, which is 0.0333 h and shows as 0.03 in the progress line.
    options.hours = 2.0 / 60.0;
    options.outDir = dataDir + "/report";
    std::ostringstream err;
    ASSERT_EQ(RunSimulate(options, err, true), 0) << err.str();
    EXPECT_NE(err.str().find("0.03 / 0.03 h  level"), std::string::npos) << err.str();
    std::ifstream csv(options.outDir + "/timeline.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header,
              "time_s,level,money,guns_owned,damage_per_s,income_per_s,monster_health,boss_wins,boss_fails,"
              "saving_for,saving_price");
    std::string first;
    std::getline(csv, first);
    EXPECT_EQ(first, "0.000,1,100,0,0,0,0,0,0,buy Pistol,100");
    const auto summary = nlohmann::json::parse(std::ifstream(options.outDir + "/summary.json"));
    // Compared exactly, so the JSON has to carry 0.2 itself and not a sum of float frame times
    // close to it.
    EXPECT_EQ(summary["timeToOwnGun"]["Pistol"]["seconds"].get<double>(), 0.2);
    EXPECT_GT(summary["frameCost"]["startMicroseconds"].get<double>(), 0.0);
    EXPECT_TRUE(std::filesystem::file_size(options.outDir + "/report.svg") > 1000);
}

}  // namespace
