/*
 * Plays a run frame by frame on a headless session, with two hooks around each frame. Before a
 * frame the autoplayer may touch the screen; after it the observer, the progress bar and the core
 * pin take their turn. The level and the notices come from SaveSystem's static state, not from the
 * session object.
 */
#include "app/simulate/run.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "app/headless/session.h"
#include "app/simulate/autoplayer.h"
#include "app/simulate/core_pin.h"
#include "app/simulate/progress.h"
#include "app/simulate/view.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

double MicrosecondsBetween(std::chrono::steady_clock::time_point newFrom,
                           std::chrono::steady_clock::time_point newTo) {
    return std::chrono::duration<double, std::micro>(newTo - newFrom).count();
}

}  // namespace

long long FramesFor(double newSeconds, float newDt) {
    // newDt must be positive. One hour at 0.1f divides to just under 36000 and rounds up to it;
    // the 1e-9 keeps a quotient a hair above a whole number from adding a frame.
    return static_cast<long long>(std::ceil(newSeconds / static_cast<double>(newDt) - 1e-9));
}

Simulation RunSimulation(const SimulateOptions& newOptions, std::ostream* newProgress) {
    HeadlessOptions headless;
    headless.dataDir = newOptions.dataDir;
    headless.dt = newOptions.dt;
    headless.seed = newOptions.seed;
    HeadlessSession session(headless);
    World& world = session.GetWorld();

    const double seconds = newOptions.hours * 3600.0;
    const Strategy strategy = StrategyByName(newOptions.strategy);
    Autoplayer player(strategy);
    // An unknown strategy name yields a null pointer, which must not be called; the observer then
    // starts without a purchase.
    RunObserver observer(world, SampleIntervalFor(seconds),
                         strategy ? strategy(ReadGameView(world)) : std::optional<Purchase>());
    std::optional<ProgressBar> bar;
    if (newProgress != nullptr) bar.emplace(*newProgress, seconds);
    // The player only presses what is shown; a note about a missing widget would be the runner's, not ours.
    std::ostream quiet(nullptr);
    std::chrono::steady_clock::time_point frameStart;
    // Each frame's save sleeps in the file system; woken on another core, the frame starts with cold caches.
    CorePin pin;

    // The hooks capture the locals by reference and must not outlive this call.
    FrameHooks hooks;
    hooks.before = [&](HeadlessSession& newSession) {
        const long long frame = newSession.FrameNumber() + 1;
        if (player.Ready(world.PreciseTime(), frame)) {
            if (auto touch = player.Act(ReadGameView(world), frame)) newSession.Apply(*touch, quiet);
        }
        // Taken last, so the player's choice and touch stay out of the frame's cost; the after
        // hook stops the clock first for the same reason.
        frameStart = std::chrono::steady_clock::now();
        return true;
    };
    hooks.after = [&](HeadlessSession&) {
        const double cost = MicrosecondsBetween(frameStart, std::chrono::steady_clock::now());
        observer.AfterFrame(world, player.Target(), cost);
        if (bar) bar->Update(world.PreciseTime(), SaveSystem::PlayerData.level);
        pin.Frame();
        return true;
    };
    RunFrames(session, FramesFor(seconds, newOptions.dt), hooks);
    observer.Finish(world, player.Target());
    if (bar) bar->Finish(world.PreciseTime(), SaveSystem::PlayerData.level);
    return Simulation{newOptions, observer.Record(), SaveSystem::Notices()};
}
