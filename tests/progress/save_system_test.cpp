/*
 * Checks how SaveSystem loads, repairs and stores the progress record, and what it reports when
 * the disk does not cooperate. Its folder, current record and notices are static, so they are
 * shared by all tests; SetUp therefore points it at a fresh folder before anything is loaded.
 * Tests put a file in place directly, call Load, and then look at the record, the notices, the
 * captured error output and the folder. Injected storage faults show that a failing step leaves
 * the existing save as it was.
 */
#include "progress/save_system.h"
#include "platform/storage.h"
#include "progress/save_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/record_values.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class SaveSystemTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ringfire-save-XXXXXX";
        folder = mkdtemp(pattern);
        SaveSystem::SetDirectory(folder.string());
    }
    void TearDown() override {
        // The fault setting outlives a test. Clearing it here covers a test that a failed ASSERT
        // ended while a fault was still on.
        Storage::InjectFaultForTests(Storage::Fault::None);
        fs::remove_all(folder);
    }

    fs::path SavePath() const { return folder / "PlayerData.game"; }
    // Writes without going through SaveSystem, so that Load is the step under test. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void Store(const PlayerData& newRecord) { ASSERT_EQ(WriteSaveFile(newRecord, SavePath().string()), ""); }
    static std::string Contents(const fs::path& newPath) {
        std::ifstream in(newPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the next call reads it.
    void WriteRaw(const std::string& newBytes) { std::ofstream(SavePath(), std::ios::binary) << newBytes; }
    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // The prefix also matches names with a number added, which are used when the plain
            // name is taken.
            if (entry.path().filename().string().starts_with("PlayerData.game.unreadable-"))
                kept.push_back(entry.path());
        }
        return kept;
    }
    // Returns a copy, because the next Load replaces the static record.
    PlayerData Loaded(const PlayerData& newStored) {
        Store(newStored);
        SaveSystem::Load();
        return SaveSystem::PlayerData;
    }

    fs::path folder;
};

TEST_F(SaveSystemTest, NoFileGivesANewRecordAndWritesNothing) {
    EXPECT_EQ(SaveSystem::FilePath(), (folder / "PlayerData.game").string());
    // A leftover value, to show that Load starts from a new record when there is no file.
    SaveSystem::PlayerData.money = 5;
    SaveSystem::Load();
    const PlayerData& r = SaveSystem::PlayerData;
    EXPECT_EQ(r.money, BigInteger(100));
    EXPECT_EQ(r.basicHealth, BigInteger(20));
    EXPECT_EQ(r.basicBossHealth, BigInteger(0));
    EXPECT_EQ(r.powerLevels->Count(), 0);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.spawnQuantity, 1);
    EXPECT_TRUE(r.audioOn);
    EXPECT_FALSE(r.noAds);
    EXPECT_FALSE(r.levelComplete);
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(SaveSystem::Notices().empty());
}

// Health of 0 or less is worked out anew from the level. At a level divisible by ten, boss health
// of 0 or less becomes one and a half times the health, so 1000 gives 1500; at other levels it
// stays as stored, even -2 at level 57. Levels 0 and -10 count as divisible by ten and so get boss
// health 30, although the level itself is then raised to 1.
TEST_F(SaveSystemTest, RepairsHealthLevelAndMoneyAsRead) {
    struct Case {
        int32_t level;
        const char* health;
        const char* bossHealth;
        const char* expectHealth;
        const char* expectBoss;
        int32_t expectLevel;
    };
    // Health starts at 20 and grows by half per level, rounded down: 20, 30, 45, 67, 100, 150,
    // 225, 337, 505 for levels 1 to 9. Level 10 keeps 505 while its boss takes the next step, 757.
    // Level 11 goes on from the boss value: 757 * 1.5 = 1135. The same happens at 20 and 21, with
    // 29071, 43606 and 65409.
    const Case cases[] = {
        {2, "0", "0", "30", "0", 2},           {9, "0", "0", "505", "0", 9},
        {10, "0", "0", "505", "757", 10},      {11, "0", "0", "1135", "0", 11},
        {20, "0", "0", "29071", "43606", 20},  {21, "0", "0", "65409", "0", 21},
        {10, "1000", "0", "1000", "1500", 10}, {0, "0", "0", "20", "30", 1},
        {-10, "-3", "-1", "20", "30", 1},      {1, "-7", "0", "20", "0", 1},
        {57, "7", "-2", "7", "-2", 57},        {30, "5", "9", "5", "9", 30},
    };
    for (const Case& c : cases) {
        PlayerData stored;
        stored.level = c.level;
        stored.basicHealth = Decimal(c.health);
        stored.basicBossHealth = Decimal(c.bossHealth);
        PlayerData r = Loaded(stored);
        EXPECT_EQ(r.basicHealth.ToString(), c.expectHealth) << "level " << c.level;
        EXPECT_EQ(r.basicBossHealth.ToString(), c.expectBoss) << "level " << c.level;
        EXPECT_EQ(r.level, c.expectLevel);
    }
}

TEST_F(SaveSystemTest, RepairsMoneySpawnQuantityAndAbsentLists) {
    PlayerData stored;
    stored.money = Decimal("-5");
    stored.spawnQuantity = 0;
    stored.powerLevels.reset();
    stored.speedLevels.reset();
    stored.incomeLevels.reset();
    stored.noAds = true;
    PlayerData r = Loaded(stored);
    EXPECT_EQ(r.money, BigInteger(0));
    EXPECT_EQ(r.spawnQuantity, 1);
    // Checked with ASSERT because the next line dereferences all three lists.
    ASSERT_TRUE(r.powerLevels && r.speedLevels && r.incomeLevels);
    EXPECT_EQ(r.powerLevels->Count() + r.speedLevels->Count() + r.incomeLevels->Count(), 0);
    EXPECT_TRUE(r.noAds);

    // Saving after the repairs must still carry over the flag, which needed no repair.
    SaveSystem::Save();
    SaveReadResult again = ReadSaveFile(SavePath().string());
    ASSERT_TRUE(again.record) << again.error;
    EXPECT_TRUE(again.record->noAds);
}

TEST_F(SaveSystemTest, LevelListsAreCutToTheOwnedGuns) {
    PlayerData stored;
    stored.powerLevels = Appended({3, 0, 2});
    stored.speedLevels = Appended({1, -4});
    stored.incomeLevels = Appended({5, 6, 7, 8});
    PlayerData r = Loaded(stored);
    // The stored lengths are 3, 2 and 4, and the shortest decides how many entries each list
    // keeps.
    for (const auto* list : {&r.powerLevels, &r.speedLevels, &r.incomeLevels}) ASSERT_EQ((*list)->Count(), 2);
    EXPECT_EQ((*r.powerLevels)[0], 3);
    // Stored as 0. Entries below 1 are raised to 1, like the -4 in the speed list, while 3 and 6
    // stay as they are.
    EXPECT_EQ((*r.powerLevels)[1], 1);
    EXPECT_EQ((*r.speedLevels)[1], 1);
    EXPECT_EQ((*r.incomeLevels)[1], 6);

    IntList eleven = Appended({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The lists are equally long here, so the shortest one cuts nothing and the upper limit of 10
    // entries shows by itself.
    stored.powerLevels = stored.speedLevels = stored.incomeLevels = eleven;
    r = Loaded(stored);
    EXPECT_EQ(r.powerLevels->Count(), 10);
    EXPECT_EQ(r.incomeLevels->Count(), 10);
}

TEST_F(SaveSystemTest, HugeStoredLevelStillLoads) {
    PlayerData stored;
    // The largest int32. Following the growth of health level by level would take about two
    // billion steps on an ever longer number, so Load must get to a positive value some other way.
    stored.level = 2147483647;
    stored.basicHealth = Decimal("0");
    PlayerData r = Loaded(stored);
    EXPECT_GT(r.basicHealth, BigInteger(0));
    EXPECT_EQ(r.level, 2147483647);
}

TEST_F(SaveSystemTest, UnreadableFileIsKeptAsideAndNeverOverwritten) {
    WriteRaw("not a save file");
    testing::internal::CaptureStderr();
    SaveSystem::Load();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(SaveSystem::PlayerData == PlayerData());
    std::vector<fs::path> kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Contents(kept[0]), "not a save file");
    EXPECT_THAT(err, testing::HasSubstr("at byte 0: expected the SerializedStreamHeader record"));
    ASSERT_EQ(SaveSystem::Notices().size(), 1u);
    // The notice has to name the kept file, so that it can be found.
    EXPECT_THAT(SaveSystem::Notices()[0], testing::HasSubstr(kept[0].filename().string()));

    SaveSystem::Save();
    // With the damaged file out of the way, saving works at the usual path again.
    EXPECT_TRUE(ReadSaveFile(SavePath().string()).record);
    EXPECT_EQ(Contents(kept[0]), "not a save file");

    // A second damaged file in the same second gets a name of its own.
    WriteRaw("also damaged");
    testing::internal::CaptureStderr();
    SaveSystem::Load();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(KeptAside().size(), 2u);
}

TEST_F(SaveSystemTest, KeepingAsideNeverReplacesAnEarlierKeptFile) {
    // Every name the search tried before it gave up is taken, for this second and the next.
    std::time_t now = std::time(nullptr);
    // Covers two seconds because the clock may move on between this point and the Load below.
    for (std::time_t second : {now, now + 1}) {
        std::tm parts{};
        gmtime_r(&second, &parts);
        char stamp[32];
        // UTC, in the same form as the names Load makes up. With another format nothing would
        // collide and the test would prove nothing.
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
        const std::string base = "PlayerData.game.unreadable-" + std::string(stamp);
        std::ofstream(folder / base) << "kept";
        // The first name has no number, so counting starts at 2. That makes 1000 names for each
        // second and 2000 in all.
        for (int n = 2; n <= 1000; ++n) std::ofstream(folder / (base + "-" + std::to_string(n))) << "kept";
    }
    WriteRaw("damaged");
    testing::internal::CaptureStderr();
    SaveSystem::Load();
    testing::internal::GetCapturedStderr();
    int damaged = 0;
    for (const fs::path& kept : KeptAside()) damaged += Contents(kept) == "damaged" ? 1 : 0;
    EXPECT_EQ(damaged, 1);
    // The 2000 files made above plus one new one. Together with the single "damaged" content this
    // shows that no kept file was replaced.
    EXPECT_EQ(KeptAside().size(), 2001u);
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveSystemTest, AFolderThatCannotBeSearchedIsLeftAloneWithATrueNotice) {
    const fs::path deep = folder / std::string(5000, 'd');  // longer than any path the system takes
    SaveSystem::SetDirectory(deep.string());
    testing::internal::CaptureStderr();
    SaveSystem::Load();
    SaveSystem::Save();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::HasSubstr("File name too long"));
    // Both the load and the save fail here, yet they share one notice.
    ASSERT_EQ(SaveSystem::Notices().size(), 1u);
    EXPECT_THAT(SaveSystem::Notices()[0], testing::HasSubstr("save folder cannot be used"));
    // Nothing is known about a save in this folder, so the notice must not claim that one was
    // unreadable.
    EXPECT_THAT(SaveSystem::Notices()[0], testing::Not(testing::HasSubstr("could not be read")));
}

TEST_F(SaveSystemTest, UnreadableFileThatCannotBeMovedTurnsSavingOff) {
    PlayerData stored;
    stored.level = 7;
    std::vector<uint8_t> bytes = SerializePlayerData(stored);
    std::string good(bytes.begin(), bytes.end());
    // A stream that lacks its last byte does not load, though nearly all of the progress is still
    // in it.
    std::string damaged = good.substr(0, good.size() - 1);
    WriteRaw(damaged);
    Storage::InjectFaultForTests(Storage::Fault::RenameFails);
    testing::internal::CaptureStderr();
    SaveSystem::Load();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::HasSubstr("could not be kept aside"));
    // With the fault gone a save could succeed, so only the decision made during Load now keeps
    // the damaged file from being overwritten.
    Storage::InjectFaultForTests(Storage::Fault::None);
    SaveSystem::Save();
    SaveSystem::Save();
    EXPECT_EQ(Contents(SavePath()), damaged);
    EXPECT_EQ(SaveSystem::Notices().size(), 1u);
}

TEST_F(SaveSystemTest, FailedSavesKeepTheFileAndAreReportedOnceUntilOneSucceeds) {
    PlayerData before;
    before.level = 3;
    Store(before);
    const std::string original = Contents(SavePath());
    SaveSystem::Load();
    // The file holds level 3 and memory holds 4, so the content shows which of them was written
    // last.
    SaveSystem::PlayerData.level = 4;
    for (Storage::Fault fault :
         {Storage::Fault::WriteStopsHalfway, Storage::Fault::OpenFails, Storage::Fault::RenameFails}) {
        Storage::InjectFaultForTests(fault);
        testing::internal::CaptureStderr();
        SaveSystem::Save();
        // The second failure must add neither a notice nor a line of error output.
        SaveSystem::Save();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Contents(SavePath()), original);
        // A failed save must not leave a temporary file behind either.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename(), "PlayerData.game");
        ASSERT_EQ(SaveSystem::Notices().size(), 1u);
        EXPECT_THAT(SaveSystem::Notices()[0], testing::HasSubstr("could not be saved"));

        Storage::InjectFaultForTests(Storage::Fault::None);
        testing::internal::CaptureStderr();
        SaveSystem::Save();
        testing::internal::GetCapturedStderr();
        // The first save that succeeds withdraws the notice, so a later failure can be reported
        // again.
        EXPECT_TRUE(SaveSystem::Notices().empty());
        EXPECT_EQ(ReadSaveFile(SavePath().string()).record->level, 4);
        // `err` was captured while the fault was on: one line for two failed saves.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Puts level 3 back, so that the next fault again meets a file that differs from memory.
        Store(before);
    }
}

TEST_F(SaveSystemTest, DataFolderUnderAFileGivesANoticeAndHarmsNothing) {
    std::ofstream(folder / "plain") << "keep me";
    // "plain" is a file, so no folder can be made beneath it.
    SaveSystem::SetDirectory((folder / "plain" / "ringfire").string());
    SaveSystem::Load();
    EXPECT_TRUE(SaveSystem::PlayerData == PlayerData());
    testing::internal::CaptureStderr();
    SaveSystem::Save();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::HasSubstr("is not a folder"));
    ASSERT_EQ(SaveSystem::Notices().size(), 1u);
    EXPECT_EQ(Contents(folder / "plain"), "keep me");
}

TEST_F(SaveSystemTest, SaveCreatesAMissingFolderAndRoundTrips) {
    SaveSystem::SetDirectory((folder / "a" / "b").string());
    // Gives a new record whose three lists are present, which the dereference in the loop below
    // needs.
    SaveSystem::Load();
    SaveSystem::PlayerData.money = Decimal("1234567890123456789012345678901234567890");
    // Each list gets one entry. With unequal lengths Load would cut them to the shortest, and the
    // comparison at the end would fail.
    for (auto* list : {&SaveSystem::PlayerData.powerLevels, &SaveSystem::PlayerData.speedLevels,
                       &SaveSystem::PlayerData.incomeLevels}) {
        (*list)->Add(2);
    }
    SaveSystem::Save();
    // Copied before Load replaces the static record; comparing that record with itself would prove
    // nothing.
    PlayerData saved = SaveSystem::PlayerData;
    SaveSystem::Load();
    EXPECT_TRUE(SaveSystem::PlayerData == saved);
}

}  // namespace
