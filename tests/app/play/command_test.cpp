// `ringfire play` before any window opens: its option values and the ways it refuses to start. None of these
// may touch the player's save file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/play/command.h"

namespace {

namespace fs = std::filesystem;

// One row of the table below. The sizes are compared only when `ok` is true, so refused rows
// simply carry zeros.
struct SizeCase {
    const char* text;
    bool ok;
    int width, height;
};

class WindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSize, ParsesOnlyTwoPositiveSizes) {
    int width = -1, height = -1;
    EXPECT_EQ(ParseWindowSize(GetParam().text, width, height), GetParam().ok) << GetParam().text;
    if (GetParam().ok) {
        EXPECT_EQ(width, GetParam().width);
        EXPECT_EQ(height, GetParam().height);
    }
}

// The rows close in on the limits from both sides: 16384 passes and 16385 fails, 1 passes and 0
// fails. The others each break the form in one way: a missing half, a sign, a capital X, a space
// inside a number, or a number too large for an int.
INSTANTIATE_TEST_SUITE_P(Texts, WindowSize,
                         ::testing::Values(SizeCase{"540x960", true, 540, 960}, SizeCase{"1x1", true, 1, 1},
                                           SizeCase{"16384x16384", true, 16384, 16384},
                                           SizeCase{"16385x960", false, 0, 0}, SizeCase{"0x960", false, 0, 0},
                                           SizeCase{"540", false, 0, 0}, SizeCase{"540x", false, 0, 0},
                                           SizeCase{"x960", false, 0, 0}, SizeCase{"-540x960", false, 0, 0},
                                           SizeCase{"540X960", false, 0, 0},
                                           SizeCase{"54 0x960", false, 0, 0},
                                           SizeCase{"99999999999x1", false, 0, 0}));

// Each test points RunPlay at a folder that already holds a save, expects exit code 1 with a
// telling message, and then compares the save's content with what SetUp wrote.
class PlayRefuses : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this program side by side.
        folder = fs::path(::testing::TempDir()) /
                 ("ringfire_play_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an interrupted run could carry the
        // same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        save = folder / "PlayerData.game";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a test calls RunPlay.
        std::ofstream(save, std::ios::binary) << "a player's progress";
        options.dataDir = folder.string();
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string SaveContent() const {
        std::ifstream file(save, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    fs::path folder, save;
    PlayOptions options;
};

TEST_F(PlayRefuses, ABadScriptNamesItsLine) {
    const fs::path script = folder / "script.txt";
    std::ofstream(script) << "5 press BuyButton\n7 jump\n";
    options.inputPath = script.string();
    std::ostringstream err;
    EXPECT_EQ(RunPlay(options, err), 1);
    EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    EXPECT_EQ(SaveContent(), "a player's progress");
}

TEST_F(PlayRefuses, AScreenshotIntoAMissingFolderBeforeItStarts) {
    options.screenshotPath = (folder / "no such folder" / "shot.png").string();
    std::ostringstream err;
    EXPECT_EQ(RunPlay(options, err), 1);
    EXPECT_NE(err.str().find("no such folder"), std::string::npos) << err.str();
    EXPECT_EQ(SaveContent(), "a player's progress");
}

TEST_F(PlayRefuses, WithoutADisplayItPointsAtTheBrowser) {
    // No X11 or Wayland display for this process: GLFW cannot open a window.
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may no longer be valid once the variable is unset.
    const std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::ostringstream err;
    const int code = RunPlay(options, err);
    // Put back before the checks, and only if it was set: an empty DISPLAY is not the same as an
    // absent one.
    if (display) setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("./play --web"), std::string::npos) << err.str();
    EXPECT_EQ(SaveContent(), "a player's progress");
}

}  // namespace
