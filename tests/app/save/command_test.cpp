/*
 * Runs the save write and show commands on real files in a temporary folder, first by calling
 * their functions and at the end through a CLI11 parser. A test puts JSON text on disk, has
 * RunSaveWrite turn it into a save, and reads that back with RunSaveShow or the game's own reader.
 * JSON is compared after parsing, so its layout does not matter. The output streams gather text
 * over a whole test, so `err` has to be emptied before the next failure is checked for its single
 * line.
 */
#include "app/save/command.h"
#include "app/commands.h"
#include "app/common/record_json.h"
#include "progress/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so the streams start empty. The process id
// and test name keep the folders of tests running side by side apart.
class SaveCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("ringfire_save_command_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string& newName) const { return (folder / newName).string(); }
    std::string Put(const std::string& newName, const std::string& newContent) const {
        std::ofstream(PathOf(newName), std::ios::binary) << newContent;
        return PathOf(newName);
    }
    static std::string Contents(const std::string& newPath) {
        std::ifstream in(newPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Exactly one line, and it names `newPart`.
    static void ExpectOneLineNaming(const std::string& newMessage, const std::string& newPart) {
        EXPECT_NE(newMessage.find(newPart), std::string::npos) << newMessage;
        // The first newline must also be the last character: "ab\n" has size 3 and its newline at
        // 2. For an empty message both sides would wrap to the same value, so it is the check
        // above that catches that case.
        EXPECT_EQ(newMessage.find('\n'), newMessage.size() - 1) << newMessage;
    }

    fs::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

// The values are picked to show losses: the money does not fit in 32 bits, and the power and speed
// lists share no number, so swapping them would be noticed.
const char* kRecord = R"({"money": "5000000000", "basicHealth": "-20", "basicBossHealth": "0",
    "powerLevels": [1, 2, 3], "speedLevels": [4, 5, 6], "incomeLevels": null,
    "level": 0, "spawnQuantity": 0, "noAds": true, "audioOn": false, "levelComplete": true})";

TEST_F(SaveCommand, WriteThenShowGivesTheSameJson) {
    const std::string save = PathOf("PlayerData.game");
    ASSERT_EQ(RunSaveWrite(Put("record.json", kRecord), save, err), 0) << err.str();
    EXPECT_TRUE(err.str().empty());
    EXPECT_FALSE(fs::exists(save + ".tmp"));

    ASSERT_EQ(RunSaveShow(save, out, err), 0) << err.str();
    // Shown as stored: the level 0, the negative health and the absent list are not repaired.
    EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::parse(kRecord));
    // The file is a real save: the reader of the game gets the same record back.
    const SaveReadResult read = ReadSaveFile(save);
    // Must stop the test on failure, because the next line dereferences the record.
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, *ParseRecordJson(kRecord).record);
}

TEST_F(SaveCommand, ShowOfAMissingOrDamagedFileFails) {
    EXPECT_EQ(RunSaveShow(PathOf("absent.game"), out, err), 1);
    ExpectOneLineNaming(err.str(), PathOf("absent.game"));

    err.str("");
    const std::string garbage = Put("garbage.game", "this is not a save file");
    EXPECT_EQ(RunSaveShow(garbage, out, err), 1);
    ExpectOneLineNaming(err.str(), "at byte 0");
    EXPECT_NE(err.str().find(garbage), std::string::npos) << err.str();

    // A stream cut short reports the offset where it ends.
    err.str("");
    // The first 40 bytes of a genuine save, so the reader gets past the start and runs out of data
    // later. The default record has to serialize to at least 40 bytes for this range to be valid.
    const std::vector<uint8_t> whole = SerializePlayerData(PlayerData{});
    const std::string cut = Put("cut.game", std::string(whole.begin(), whole.begin() + 40));
    EXPECT_EQ(RunSaveShow(cut, out, err), 1);
    ExpectOneLineNaming(err.str(), "byte");
    // `out` is never emptied in this test, so this one check covers all three failures.
    EXPECT_TRUE(out.str().empty());
}

TEST_F(SaveCommand, BadWriteLeavesTheOldFileWhole) {
    const std::string save = PathOf("PlayerData.game");
    ASSERT_EQ(RunSaveWrite(Put("record.json", kRecord), save, err), 0) << err.str();
    const std::string before = Contents(save);

    struct Case {
        std::string jsonPath;
        std::string message;
    };
    // Three ways for the input to fail: valid JSON that lacks a field, JSON that breaks off, and
    // no file at all. Each must leave the earlier save unchanged byte for byte.
    const Case cases[] = {
        {Put("level.json", R"({"money": "1"})"), "\"basicHealth\": missing"},
        {Put("broken.json", "{\"money\": "), "not valid JSON"},
        {PathOf("absent.json"), PathOf("absent.json")},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(RunSaveWrite(c.jsonPath, save, err), 1) << c.jsonPath;
        ExpectOneLineNaming(err.str(), c.message);
        EXPECT_EQ(Contents(save), before) << c.jsonPath;
    }
    err.str("");
    // The record is good here, so the failure can only come from the output path, whose folders do
    // not exist.
    EXPECT_EQ(RunSaveWrite(Put("ok.json", kRecord), PathOf("no/such/folder/out.game"), err), 1);
    ExpectOneLineNaming(err.str(), PathOf("no/such/folder/out.game"));
}

// The subcommand as main() wires it: a failure ends the parse with exit code 1.
TEST_F(SaveCommand, CommandLineExitCodes) {
    const auto run = [](std::vector<std::string> newArgs) {
        CLI::App app;
        AddSaveCommand(app);
        std::vector<char*> argv = {const_cast<char*>("ringfire")};
        // The pointers lead into `newArgs`, the lambda's own copy, which must stay unchanged until
        // the parse is over.
        for (std::string& arg : newArgs) argv.push_back(arg.data());
        try {
            app.parse(static_cast<int>(argv.size()), argv.data());
        } catch (const CLI::ParseError& e) {
            // CLI11 reports a failed command by throwing, and exit() turns the exception into the
            // process's exit code.
            return app.exit(e);
        }
        return 0;
    };
    const std::string save = PathOf("PlayerData.game");
    EXPECT_EQ(run({"save", "write", Put("record.json", kRecord), save}), 0);
    EXPECT_TRUE(fs::exists(save));
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"save", "show", save}), 0);
    EXPECT_EQ(nlohmann::json::parse(testing::internal::GetCapturedStdout()), nlohmann::json::parse(kRecord));
    // One capture spans both failing runs, so their messages are looked up together afterwards.
    // "[]" is valid JSON but not an object.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"save", "show", PathOf("absent.game")}), 1);
    EXPECT_EQ(run({"save", "write", Put("bad.json", "[]"), save}), 1);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("absent.game"), std::string::npos) << messages;
    EXPECT_NE(messages.find("expected an object"), std::string::npos) << messages;
    EXPECT_NE(run({"save", "show"}), 0);  // FILE is required
}

}  // namespace
