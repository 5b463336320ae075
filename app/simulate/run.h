#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/simulate/timeline.h"

/// How a simulated run goes (the `ringfire simulate` flags).
struct SimulateOptions {
    std::string dataDir;
    double hours = 1.0;
    float dt = 0.1f;  // ten frames a second: every rule runs as at 60, six times fewer saves and steps
    uint32_t seed = 1;
    std::string strategy = "best-value";
    std::string outDir = "simulation";
};

/// A finished run: its options, what the observer saw, and the notices the game showed.
struct Simulation {
    SimulateOptions options;
    RunRecord record;
    std::vector<std::string> notices;
};

/// The frames a run of newSeconds at newDt plays: the last may pass the end a little, never one short of it.
long long FramesFor(double newSeconds, float newDt);

/// Plays options.hours of game time headless from the save file in options.dataDir (a new record when there
/// is none), saving every frame as the game does, with the autoplayer of options.strategy touching the
/// screen. The progress bar goes to newProgress when it is not null. The same options give the same run.
Simulation RunSimulation(const SimulateOptions& newOptions, std::ostream* newProgress);
