#include "app/common/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    double elapsed;
    int count;
    double seconds;
};

TEST(SplitFrameTime, KeepsTheGameClockAtWallTimeBelowTenFramesASecond) {
    const SplitCase cases[] = {
        {1.0 / 60.0, 1, 1.0 / 60.0},  // the usual frame
        {0.1, 1, 0.1},                // the longest single step
        {0.25, 3, 0.25 / 3},          // 4 frames a second: three steps, no time lost
        {0.5, 5, 0.1},
        {1.0, 10, 0.1},   // the most steps
        {30.0, 10, 0.1},  // a stall: the clock does not leap
        {0.0, 1, 0.0},
        {-0.2, 1, 0.0},  // a clock that went back
    };
    for (const SplitCase& c : cases) {
        const FrameSteps steps = SplitFrameTime(c.elapsed);
        EXPECT_EQ(steps.count, c.count) << c.elapsed;
        EXPECT_NEAR(steps.seconds, c.seconds, 1e-12) << c.elapsed;
        EXPECT_LE(steps.seconds, kLongestStep + 1e-12) << c.elapsed;
    }
}

// Feeds `newSeconds` of frames at `newFps`, measured from a fresh window; returns the scale after them.
double Feed(ResolutionGovernor& governor, double newFps, double newSeconds) {
    governor.Restart();
    for (double t = 0.0; t < newSeconds; t += 1.0 / newFps) governor.AddFrame(1.0 / newFps);
    return governor.Scale();
}

TEST(ResolutionGovernor, LowersWhenSlowAndRaisesWhenFastWithinItsBounds) {
    ResolutionGovernor governor(0.2);
    EXPECT_EQ(governor.Scale(), 1.0);
    EXPECT_EQ(Feed(governor, 45.0, 5.0), 1.0) << "between slow and fast nothing changes";
    const double lowered = Feed(governor, 20.0, 0.6);
    EXPECT_LT(lowered, 1.0);
    EXPECT_GE(lowered, 0.6) << "one slow window drops it at most to 0.6";
    EXPECT_EQ(Feed(governor, 6.0, 20.0), 0.2) << "very slow frames reach the lowest scale and stay there";
    EXPECT_EQ(Feed(governor, 40.0, 5.0), 0.2) << "30 to 55 frames a second is good enough: no rise";
    const double raised = Feed(governor, 60.0, 1.1);
    EXPECT_GT(raised, 0.2);
    EXPECT_LT(raised, 0.3) << "rises come in small steps";
    EXPECT_EQ(Feed(governor, 60.0, 60.0), 1.0)
        << "fast frames climb back to the device's resolution, no higher";
}

TEST(ResolutionGovernor, StallsAndRestartsAreNoMeasure) {
    ResolutionGovernor governor(0.2);
    // A page hidden for a while, then single long frames: none of it is drawing speed.
    EXPECT_FALSE(governor.AddFrame(3.0));
    EXPECT_FALSE(governor.AddFrame(0.0));
    EXPECT_FALSE(governor.AddFrame(0.6));
    EXPECT_EQ(governor.Scale(), 1.0);
    // A slow half window, then a restart (the page shown again), then normal frames.
    for (int i = 0; i < 4; ++i) governor.AddFrame(0.1);
    governor.Restart();
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(governor.AddFrame(1.0 / 45.0));
    EXPECT_EQ(governor.Scale(), 1.0);
}

}  // namespace
