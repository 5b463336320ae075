// Keeping the simulated run on a free core: when it pins, lets go and pins again, and that it always gives
// the thread its cores back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "app/simulate/core_pin.h"

namespace {

// A thread whose clock and wait the test moves on, logging what is asked of its cores.
struct Script {
    int allowed = 4;
    bool pinWorks = true;
    bool waitKnown = true;
    double now = 100.0;
    double waited = 3.0;
    std::string log;
};

class ScriptedCores : public ThreadCores {
public:
    explicit ScriptedCores(Script& newScript) : script(newScript) {}
    int AllowedCount() override { return script.allowed; }
    bool PinToCurrent() override {
        script.log += "pin ";
        return script.pinWorks;
    }
    bool Release() override {
        script.log += "release ";
        return true;
    }
    double Seconds() override { return script.now; }
    std::optional<double> WaitedSeconds() override {
        if (!script.waitKnown) return std::nullopt;
        return script.waited;
    }

private:
    Script& script;
};

// One look's worth of frames, in which the thread waited newShare of the time for its core.
void Look(CorePin& newPin, Script& newScript, double newShare) {
    newScript.now += CorePin::kLookSeconds;
    newScript.waited += newShare * CorePin::kLookSeconds;
    for (int i = 0; i < CorePin::kFramesPerClock; ++i) newPin.Frame();
}

struct Case {
    const char* name;
    int allowed;
    bool pinWorks;
    std::vector<double>
        shares;       // the wait share of each look; a negative one: the wait can no longer be read
    const char* log;  // what was asked, the end of the pin included
};

TEST(CorePin, PinsWhileTheCoreIsFreeAndAlwaysGivesTheCoresBack) {
    const std::vector<Case> cases = {
        {"a quiet run stays where it started", 4, true, {0.0, 0.01, 0.05}, "pin release "},
        {"a busy core is let go, the next free one kept",
         4,
         true,
         {0.01, 0.5, 0.0, 0.02},
         "pin release pin release "},
        {"a busy machine leaves it free to move", 4, true, {0.4, 0.3, 0.6}, "pin release "},
        {"one core allowed: nothing to choose", 1, true, {0.0, 0.5}, ""},
        {"a failed pin is not tried again", 4, false, {0.0, 0.5, 0.0}, "pin "},
        {"a wait that stops being readable ends the pin", 4, true, {0.0, -1.0, 0.0}, "pin release "},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Script script;
        script.allowed = each.allowed;
        script.pinWorks = each.pinWorks;
        {
            CorePin pin(std::make_unique<ScriptedCores>(script));
            for (double share : each.shares) {
                if (share < 0.0) script.waitKnown = false;
                Look(pin, script, share < 0.0 ? 0.0 : share);
                script.waitKnown = true;
            }
        }
        EXPECT_EQ(script.log, each.log);
    }
}

TEST(CorePin, NeverPinsWithoutTheWait) {
    Script script;
    script.waitKnown = false;
    {
        CorePin pin(std::make_unique<ScriptedCores>(script));
        EXPECT_FALSE(pin.Pinned());
        Look(pin, script, 0.0);
    }
    EXPECT_EQ(script.log, "");
}

TEST(CorePin, LooksOnlyAfterAQuarterOfASecond) {
    Script script;
    CorePin pin(std::make_unique<ScriptedCores>(script));
    // Busy, but not for long enough to tell.
    script.now += CorePin::kLookSeconds / 2;
    script.waited += CorePin::kLookSeconds / 2;
    for (int i = 0; i < CorePin::kFramesPerClock; ++i) pin.Frame();
    EXPECT_TRUE(pin.Pinned());
    script.now += CorePin::kLookSeconds / 2;
    for (int i = 0; i < CorePin::kFramesPerClock; ++i) pin.Frame();
    EXPECT_FALSE(pin.Pinned());
}

#if defined(__linux__)
int AllowedNow() {
    cpu_set_t set;
    return ::sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

TEST(CorePin, TheThreadsOwnCores) {
    const int before = AllowedNow();
    std::unique_ptr<ThreadCores> cores = CurrentThreadCores();
    ASSERT_EQ(cores->AllowedCount(), before);
    const std::optional<double> first = cores->WaitedSeconds();
    if (!first) GTEST_SKIP() << "this kernel does not tell a thread's wait";
    EXPECT_GE(*first, 0.0);
    EXPECT_GE(*cores->WaitedSeconds(), *first);
    if (before < 2) GTEST_SKIP() << "one core allowed";
    ASSERT_TRUE(cores->PinToCurrent());
    EXPECT_EQ(AllowedNow(), 1);
    ASSERT_TRUE(cores->Release());
    EXPECT_EQ(AllowedNow(), before);
}
#endif

}  // namespace
