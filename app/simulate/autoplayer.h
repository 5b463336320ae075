#pragma once

#include <optional>

#include "app/common/input_script.h"
#include "app/simulate/strategy.h"
#include "app/simulate/view.h"

/// A player that only touches the screen: presses the level button when it shows, taps the ground where money
/// lies, and buys what its strategy picks (selecting the gun's tab first). One touch at a time: a tap takes
/// two frames, and the player looks at the screen once every newInterval seconds of game time.
class Autoplayer {
public:
    explicit Autoplayer(Strategy newStrategy, double newInterval = 0.2);

    /// Whether the player may touch before frame newFrame at game time newTime (a view is worth reading).
    bool Ready(double newTime, long long newFrame) const {
        // A little slack: game time is a sum of frame times, so 0.1 + 0.2 may fall short of 0.3.
        return newFrame >= lastFrame + 2 && newTime + 1e-6 >= lastTime + interval;
    }
    /// The touch to make before frame newFrame, if any (a Tap or a Press event for that frame).
    std::optional<InputEvent> Act(const GameView& newView, long long newFrame);

    /// What the strategy saves for now (as of the last Act), if anything.
    const std::optional<Purchase>& Target() const { return target; }

private:
    std::optional<InputEvent> ShopTouch(const GameView& newView);
    std::optional<InputEvent> SelectGun(const GameView& newView, int32_t newGun);

    Strategy strategy;
    double interval;
    double lastTime = -1.0e300;
    long long lastFrame = -2;
    bool lastWasPickup = false;
    std::optional<Purchase> target;
};
