/*
 * Checks the input script parser: that good lines become events sorted by frame, and that a bad
 * line yields an error and no events. Most tests parse text held in memory, and the last goes
 * through ReadInputScript with a path. The error cases share one parameterised body, so a new kind
 * of fault needs just another BadLine.
 */
#include "app/common/input_script.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScript, ReadsEveryEventKindInFrameOrder) {
    // The tap of frame 2 is written after the press of frame 5, so the expected order shows
    // sorting and not mere reading order.
    const InputScript script = ParseInputScript(
        "# a session\n"
        "5 press BuyButton   # buy the pistol\n"
        "\n"
        "2 tap 540 1200.5\n"
        "5 hide\n"
        "7 show\n"
        "9 state out dir/state 9.json\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(script.events.size(), 5u);
    const auto& tap = script.events[0];
    EXPECT_EQ(tap.kind, InputEvent::Kind::Tap);
    EXPECT_EQ(tap.frame, 2);
    EXPECT_FLOAT_EQ(tap.x, 540.0f);
    EXPECT_FLOAT_EQ(tap.y, 1200.5f);
    // The comment and the blank line count too, so the number matches what an editor shows.
    EXPECT_EQ(tap.line, 4);
    // Two events of frame 5 keep the order of their lines.
    EXPECT_EQ(script.events[1].kind, InputEvent::Kind::Press);
    // The trailing comment and the spaces before it are not part of the name.
    EXPECT_EQ(script.events[1].name, "BuyButton");
    EXPECT_EQ(script.events[2].kind, InputEvent::Kind::Hide);
    EXPECT_EQ(script.events[3].kind, InputEvent::Kind::Show);
    EXPECT_EQ(script.events[4].kind, InputEvent::Kind::State);
    // A state path runs to the end of the line, inner space included.
    EXPECT_EQ(script.events[4].name, "out dir/state 9.json");
}

TEST(InputScript, AcceptsEveryPressName) {
    for (const auto& name : PressNames()) {
        const InputScript script = ParseInputScript("1 press " + name);
        ASSERT_TRUE(script.Ok()) << name << ": " << script.error;
        EXPECT_EQ(script.events.at(0).name, name);
    }
}

struct BadLine {
    const char* text;
    const char* expected;  // part of the message after the line number
};

class InputScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NamesTheLineAndTheFault) {
    const InputScript script = ParseInputScript(std::string("1 show\n# fine so far\n") + GetParam().text);
    EXPECT_FALSE(script.Ok());
    EXPECT_TRUE(script.events.empty());
    // rfind with position 0 matches only at the very start, which makes this a prefix test.
    EXPECT_EQ(script.error.rfind("line 3: ", 0), 0u) << script.error;
    EXPECT_NE(script.error.find(GetParam().expected), std::string::npos) << script.error;
}

// The edge values are 0, as frames start at 1, a frame number too large for 32 bits, and 1e999,
// which is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    testing::Values(BadLine{"0 show", "not a frame number"}, BadLine{"-3 show", "not a frame number"},
                    BadLine{"x show", "not a frame number"}, BadLine{"2.5 show", "not a frame number"},
                    BadLine{"99999999999 show", "not a frame number"}, BadLine{"4", "missing"},
                    BadLine{"4 jump", "unknown event 'jump'"}, BadLine{"4 tap 10", "exactly two numbers"},
                    BadLine{"4 tap 10 20 30", "exactly two numbers"},
                    BadLine{"4 tap 1e999 20", "not two numbers"}, BadLine{"4 tap ten 20", "not two numbers"},
                    BadLine{"4 press", "one widget name"}, BadLine{"4 press Tab5", "unknown widget 'Tab5'"},
                    BadLine{"4 hide now", "nothing after"}, BadLine{"4 state", "needs a file"}));

TEST(InputScript, MissingFileIsAnError) {
    const InputScript script = ReadInputScript("/nonexistent/ringfire/script.txt");
    EXPECT_FALSE(script.Ok());
    // The message must carry the path, so that a mistyped file name can be spotted.
    EXPECT_NE(script.error.find("/nonexistent/ringfire/script.txt"), std::string::npos);
}

}  // namespace
