#include "app/common/frame_pacing.h"

#include <algorithm>
#include <cmath>

FrameSteps SplitFrameTime(double newElapsedSeconds) {
    if (!(newElapsedSeconds > 0.0)) return {1, 0.0};  // a clock that did not move (or went back): no time
    const double elapsed = std::min(newElapsedSeconds, kLongestStep * kMostSteps);
    const int count = std::max(1, static_cast<int>(std::ceil(elapsed / kLongestStep - 1e-9)));
    return {count, elapsed / count};
}

namespace {

// Frames longer than this are a stall (a page shown again, a tab switch), not a measure of drawing.
constexpr double kStallSeconds = 0.5;
// A slow window aims a little above kSlowFps, so the next one is not slow again by a hair.
constexpr double kAimFps = 36.0;
// Drops are at most this much at once (measurements in a slow window are rough), rises always this much.
constexpr double kLargestDrop = 0.6;
constexpr double kRise = 1.12;
// Rises wait for this many fast windows in a row.
constexpr int kFastWindowsToRise = 2;

}  // namespace

void ResolutionGovernor::Restart() {
    windowSeconds = 0.0;
    windowFrames = 0;
    fastWindows = 0;
}

bool ResolutionGovernor::AddFrame(double newSeconds) {
    if (!(newSeconds > 0.0) || newSeconds > kStallSeconds) {
        Restart();
        return false;
    }
    windowSeconds += newSeconds;
    ++windowFrames;
    if (windowSeconds < kWindowSeconds || windowFrames < 2) return false;
    const double fps = windowFrames / windowSeconds;
    windowSeconds = 0.0;
    windowFrames = 0;
    const double before = scale;
    if (fps < kSlowFps) {
        fastWindows = 0;
        // Drawing time goes with the number of pixels, the square of the scale.
        scale = std::max(lowest, scale * std::max(kLargestDrop, std::sqrt(fps / kAimFps)));
    } else if (fps >= kFastFps && ++fastWindows >= kFastWindowsToRise) {
        fastWindows = 0;
        scale = std::min(1.0, scale * kRise);
    } else if (fps < kFastFps) {
        fastWindows = 0;
    }
    return scale != before;
}
