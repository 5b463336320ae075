// `ringfire headless` as a user runs it: flags, scripts, state files, determinism.
#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/common/data_folder.h"
#include "app/headless/command.h"
#include "app/headless/fixture.h"
#include "app/simulate/timeline.h"
#include "platform/storage.h"
#include "progress/save_file.h"

namespace {

// One refused command line: the flags handed to the parser, and a piece of text its error must
// contain. Only a substring is compared, so the wording around it may change without breaking the
// case.
struct BadFlag {
    HeadlessFlags flags;
    const char* expected;  // part of the message
};

class HeadlessFlagErrors : public testing::TestWithParam<BadFlag> {};

TEST_P(HeadlessFlagErrors, NameTheFlagAndTheValue) {
    std::string error;
    // The parser reports a refusal by returning an empty optional and puts the reason into error,
    // so both are checked.
    EXPECT_FALSE(ParseHeadlessFlags(GetParam().flags, error).has_value());
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Takes a pointer to member, so one helper can set whichever string flag a case is about. The data
// folder is filled in first because it is required: without it a case for --frames would fail on
// the missing folder instead. When newField is dataDir itself, the second assignment replaces
// "/tmp".
HeadlessFlags With(std::string HeadlessFlags::*newField, std::string newValue) {
    HeadlessFlags flags;
    flags.dataDir = "/tmp";
    flags.*newField = std::move(newValue);
    return flags;
}

// The first case uses bare flags because With would supply the folder whose absence it tests. The
// values sit near the edges of what is accepted: 4294967296 is one more than the largest 32-bit
// seed, which GoodValuesAndDefaults accepts. "nan" has its own case because comparisons such as dt
// <= 0 are false for it, so a simple range check would let it through.
INSTANTIATE_TEST_SUITE_P(
    Values, HeadlessFlagErrors,
    testing::Values(BadFlag{HeadlessFlags{}, "--data-dir is required"},
                    BadFlag{With(&HeadlessFlags::dataDir, "/etc/hostname"), "is a file"},
                    BadFlag{With(&HeadlessFlags::frames, "-1"), "--frames '-1'"},
                    BadFlag{With(&HeadlessFlags::frames, "ten"), "--frames 'ten'"},
                    BadFlag{With(&HeadlessFlags::frames, "1e3"), "--frames '1e3'"},
                    BadFlag{With(&HeadlessFlags::dt, "0"), "--dt '0'"},
                    BadFlag{With(&HeadlessFlags::dt, "-0.5"), "--dt '-0.5'"},
                    BadFlag{With(&HeadlessFlags::dt, "nan"), "--dt 'nan'"},
                    BadFlag{With(&HeadlessFlags::dt, "61"), "--dt '61'"},
                    BadFlag{With(&HeadlessFlags::seed, "-1"), "--seed '-1'"},
                    BadFlag{With(&HeadlessFlags::seed, "4294967296"), "--seed '4294967296'"},
                    BadFlag{With(&HeadlessFlags::screen, "1080"), "--screen '1080'"},
                    BadFlag{With(&HeadlessFlags::screen, "0x1920"), "--screen '0x1920'"},
                    BadFlag{With(&HeadlessFlags::screen, "1080x1920x3"), "--screen '1080x1920x3'"}));

TEST(HeadlessFlags, GoodValuesAndDefaults) {
    std::string error;
    // Setting dataDir to the value With already gives it leaves the other flags untouched, so this
    // result holds the defaults.
    const auto defaults = ParseHeadlessFlags(With(&HeadlessFlags::dataDir, "/tmp"), error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->frames, 60);
    EXPECT_FLOAT_EQ(defaults->dt, 1.0f / 60.0f);
    EXPECT_EQ(defaults->seed, 1u);
    EXPECT_EQ(defaults->screenWidth, 1080);
    EXPECT_EQ(defaults->screenHeight, 1920);
    HeadlessFlags flags = With(&HeadlessFlags::screen, "720x1280");
    // Zero frames is a valid request, unlike zero for dt; ScreenSizeScalesTheRects uses it to look
    // at the state straight after start-up.
    flags.frames = "0";
    flags.dt = "0.1";
    flags.seed = "4294967295";
    const auto parsed = ParseHeadlessFlags(flags, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->frames, 0);
    EXPECT_FLOAT_EQ(parsed->dt, 0.1f);
    EXPECT_EQ(parsed->seed, 4294967295u);
    EXPECT_EQ(parsed->screenWidth, 720);
    EXPECT_EQ(parsed->screenHeight, 1280);
}

// Runs the executable in a fresh folder; the folder holds what it wrote.
class HeadlessCommand : public HeadlessGame {
protected:
    int Run(const std::string& newArguments) { return RunRingfire("headless " + newArguments); }
    // Goes through the shell, so quotes in newArguments work as in a terminal: '' becomes an empty
    // argument. The cd comes first, which makes relative names such as game or script.txt land in
    // dataDir; a relative RINGFIRE_EXE would be looked up from there too. Each run overwrites
    // out.txt and err.txt, so Read them before the next run.
    int RunRingfire(const std::string& newArguments) {
        const std::string command =
            std::string("cd '") + dataDir + "' && '" RINGFIRE_EXE "' " + newArguments + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back
        // as 512, and WEXITSTATUS turns it into 2 again. The -1 equals none of the codes the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string, with no failure reported. Tests that
    // compare two files must therefore check that one of them has content.
    std::string Read(const std::string& newName) const {
        std::ifstream file(dataDir + "/" + newName, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Write(const std::string& newName, const std::string& newText) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a following Run opens it.
        std::ofstream(dataDir + "/" + newName, std::ios::binary) << newText;
    }
};

TEST_F(HeadlessCommand, BadFlagValueFailsWithAMessage) {
    EXPECT_EQ(Run("--data-dir game --frames abc"), 2);
    EXPECT_NE(Read("err.txt").find("--frames 'abc'"), std::string::npos) << Read("err.txt");
    // The value is refused before the data folder is made, so a mistyped flag leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/game"));
}

TEST_F(HeadlessCommand, BadScriptLineIsNamed) {
    Write("script.txt", "# buy, then look\n2 press BuyButton\n3 press Tab9\n");
    EXPECT_EQ(Run("--data-dir game --input script.txt"), 2);
    EXPECT_NE(Read("err.txt").find("script.txt: line 3: unknown widget 'Tab9'"), std::string::npos)
        << Read("err.txt");
    // A script can be well formed and still not fit the run: frame 200 would never come in a run
    // of 100 frames.
    Write("late.txt", "200 press BuyButton\n");
    EXPECT_EQ(Run("--data-dir game --frames 100 --input late.txt"), 2);
    EXPECT_NE(Read("err.txt").find("line 1: frame 200 is after the last frame (100)"), std::string::npos)
        << Read("err.txt");
}

TEST_F(HeadlessCommand, CommandLineErrorsExitTwoAndNameTheProblem) {
    std::filesystem::create_directory(dataDir + "/a-folder");
    // Each pair is a full argument line and the text that err.txt must contain after it.
    const std::pair<const char*, const char*> cases[] = {
        {"headless --data-dir game --frames ''", "--frames: needs a value"},
        {"headless --data-dir game --state ''", "--state: needs a value"},
        {"headless --data-dir '' --frames 1", "--data-dir: needs a value"},
        {"headless --data-dir game --frames", "--frames"},
        {"headless --data-dir game --no-such-flag", "--no-such-flag"},
        {"headless --data-dir game --input a-folder", "a-folder: it is not a regular file"},
        {"simulate --data-dir game --hours ''", "--hours: needs a value"},
        {"simulate --data-dir game --hours 1 --no-such-flag", "--no-such-flag"},
        {"play --frames '' --data-dir game", "--frames: needs a value"},
        {"save show", "FILE"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(RunRingfire(arguments), 2) << arguments;
        EXPECT_NE(Read("err.txt").find(message), std::string::npos) << arguments << ": " << Read("err.txt");
    }
    // The cases share one folder, so a single check after the loop shows that none of them got as
    // far as saving a game.
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/game/PlayerData.game"));
    EXPECT_EQ(RunRingfire("--help"), 0);
}

TEST_F(HeadlessCommand, ASecondGameOnTheSameFolderIsTurnedAwayAndTouchesNothing) {
    const std::string folder = dataDir + "/game";
    std::filesystem::create_directory(folder);
    PlayerData stored;
    stored.level = 12;
    ASSERT_EQ(WriteSaveFile(stored, folder + "/PlayerData.game"), "");
    const std::string before = Read("game/PlayerData.game");
    // The time is kept as well as the bytes, because saving an equal record again would leave the
    // same bytes but move the time.
    const auto stamp = std::filesystem::last_write_time(folder + "/PlayerData.game");
    {
        // This test process plays the first game: it holds the folder as a running game does.
        FolderLock first;
        ASSERT_EQ(first.Acquire(folder), FolderLock::Outcome::Held);
        // The lock is held by this test process while each command runs in a process of its own,
        // so the message has to name this pid.
        const std::string pid = "(process " + std::to_string(getpid()) + ")";
        for (const char* second :
             {"headless --data-dir game --frames 5", "simulate --data-dir game --hours 0.01 --out report",
              "play --data-dir game --frames 5"}) {
            EXPECT_EQ(RunRingfire(second), kFolderInUseStatus) << second << ": " << Read("err.txt");
            EXPECT_NE(Read("err.txt").find(pid), std::string::npos) << Read("err.txt");
            EXPECT_EQ(Read("game/PlayerData.game"), before) << second;
            EXPECT_EQ(std::filesystem::last_write_time(folder + "/PlayerData.game"), stamp) << second;
        }
        // The simulate run was turned away before it made its output folder.
        EXPECT_FALSE(std::filesystem::exists(dataDir + "/report"));
    }
    // Once the first game has ended, the folder is free again, and the game that takes it clears what a
    // killed game left half written.
    std::ofstream(folder + "/PlayerData.game.tmp.99999.0") << "cut short";
    EXPECT_EQ(Run("--data-dir game --frames 5"), 0) << Read("err.txt");
    EXPECT_FALSE(std::filesystem::exists(folder + "/PlayerData.game.tmp.99999.0"));
    // Level 12 shows that the run loaded the stored record and did not begin a new game over it.
    EXPECT_EQ(ReadSaveFile(folder + "/PlayerData.game").record->level, 12);
}

TEST(ToolFiles, AFullDiskLeavesNoCutShortStateFileOrReport) {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/ringfire-tool-files-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::string fresh = (folder / "new.json").string();
    const std::string kept = (folder / "old.json").string();
    std::ofstream(kept) << "old";
    // The fault stays on until it is set back, so it covers all three writes below.
    Storage::InjectFaultForTests(Storage::Fault::WriteStopsHalfway);
    EXPECT_NE(WriteStateFile(nlohmann::ordered_json{{"frame", 1}}, fresh), "");
    EXPECT_NE(WriteStateFile(nlohmann::ordered_json{{"frame", 1}}, kept), "");
    EXPECT_NE(WriteTimelineCsv(RunRecord{}, (folder / "timeline.csv").string()), "");
    // The checks above are EXPECT and not ASSERT, so a failure among them still reaches this
    // reset. With the fault left on, the /dev/null write further down would be hit as well.
    Storage::InjectFaultForTests(Storage::Fault::None);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_FALSE(std::filesystem::exists(folder / "timeline.csv"));
    std::ifstream old(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
    // Only old.json may remain; a temporary file left by one of the failed writes would raise the
    // count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    // A device is written as it stands (no temporary file can be renamed over it).
    EXPECT_EQ(WriteStateFile(nlohmann::ordered_json{{"frame", 1}}, "/dev/null"), "");
    std::filesystem::remove_all(folder);
}

TEST_F(HeadlessCommand, UnwritableStateFileFails) {
    // A state file that cannot be written ends with 1, while the wrong arguments and scripts
    // tested above end with 2.
    EXPECT_EQ(Run("--data-dir game --frames 1 --state no/such/folder/state.json"), 1);
    EXPECT_NE(Read("err.txt").find("cannot write state file"), std::string::npos) << Read("err.txt");
}

TEST_F(HeadlessCommand, SameSeedAndInputGiveTheSameBytes) {
    Write("script.txt",
          "2 press BuyButton\n"
          "100 state early.json\n"
          "300 tap 540 1150\n"
          "400 hide\n"
          "420 show\n"
          "600 press PowerButton\n");
    // The two runs use separate data folders, so the second starts as a new game too and does not
    // continue from the first one's save.
    ASSERT_EQ(Run("--data-dir a --frames 900 --seed 7 --input script.txt --state a.json"), 0)
        << Read("err.txt");
    // The script names early.json itself, so the second run writes over it; the first run's text
    // has to be kept here.
    const std::string early = Read("early.json");
    ASSERT_EQ(Run("--data-dir b --frames 900 --seed 7 --input script.txt --state b.json"), 0)
        << Read("err.txt");
    EXPECT_EQ(Read("early.json"), early);
    // Two missing files would both read as empty and compare equal, so this guards the comparison
    // that follows.
    ASSERT_FALSE(Read("a.json").empty());
    EXPECT_EQ(Read("a.json"), Read("b.json"));
    const auto state = nlohmann::json::parse(Read("a.json"));
    EXPECT_EQ(state["frame"], 900);
    // The one gun comes from the press at frame 2, which shows that the script really acted on the
    // game.
    EXPECT_EQ(state["guns"].size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(early)["frame"], 100);
}

TEST_F(HeadlessCommand, ScreenSizeScalesTheRects) {
    ASSERT_EQ(Run("--data-dir game --frames 0 --screen 540x960 --state small.json"), 0) << Read("err.txt");
    ASSERT_EQ(Run("--data-dir game --frames 0 --state full.json"), 0) << Read("err.txt");
    const auto small = nlohmann::json::parse(Read("small.json"))["rects"]["BuyButton"];
    const auto full = nlohmann::json::parse(Read("full.json"))["rects"]["BuyButton"];
    // 540x960 is half of the default 1080x1920 in both directions, so each of the four numbers of
    // the rect should double.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(small[i].get<double>() * 2, full[i].get<double>(), 0.01) << i;
}

}  // namespace
