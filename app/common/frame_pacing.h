#pragma once

// How a front end whose frames come at the display's pace (the web page's animation frames) keeps the game
// clock true and the frame rate up on a slow device.

/// One displayed frame's elapsed time as game steps: `count` steps of `seconds` each.
struct FrameSteps {
    int count = 0;
    double seconds = 0.0;
};

/// Splits the wall time since the last displayed frame into steps of at most `kLongestStep`, so a device
/// that shows fewer than 10 frames a second still runs the game at its true speed (a long step would let
/// shots and coins tunnel and skip). Past `kMostSteps` steps the frame is a stall (a debugger, a machine
/// waking up) and the game clock gives up the rest rather than leap forward.
FrameSteps SplitFrameTime(double newElapsedSeconds);

constexpr double kLongestStep = 0.1;
constexpr int kMostSteps = 10;

/// Picks the drawing buffer's resolution, as a fraction of the device's pixels, that holds at least
/// `kSlowFps` frames a second: lower when frames are slow, higher again once they come at the display's
/// full pace, in steps few enough not to flicker.
class ResolutionGovernor {
public:
    static constexpr double kSlowFps = 30.0;  // below this the resolution drops
    static constexpr double kFastFps = 55.0;  // at or above this (near the display's 60) it rises
    static constexpr double kWindowSeconds = 0.5;

    /// `newLowest` is the smallest fraction allowed (0 < newLowest <= 1).
    explicit ResolutionGovernor(double newLowest) : lowest(newLowest) {}

    /// The fraction of the device's pixels to draw at, in [lowest, 1].
    double Scale() const { return scale; }
    /// Counts one displayed frame that took `newSeconds`; returns true when Scale() changed.
    bool AddFrame(double newSeconds);
    /// Forgets the frames measured so far (a page shown again: its first frames are no measure).
    void Restart();

private:
    double lowest;
    double scale = 1.0;
    double windowSeconds = 0.0;
    int windowFrames = 0;
    int fastWindows = 0;
};
