// `ringfire simulate`, measured: simulated hours per wall-clock minute from a new record at a frame time of
// 1/60 s and of 0.1 s, and the cost of one frame at level 1 against level 1000 (ten guns at level 1 each; at
// level 1000 every amount has about 180 digits). Every frame saves the record, as the game does, into a
// folder under TMPDIR: run with TMPDIR=/dev/shm to leave the disk out of the figures.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/headless/session.h"
#include "app/simulate/run.h"
#include "progress/save_file.h"

namespace {

std::string FreshFolder(const std::string& newName) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ringfire-bench-simulate-" + std::to_string(::getpid()) + "-" + newName);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Game minutes simulated by one run (from a new record, the autoplayer buying with best-value).
constexpr double kRunMinutes = 15.0;

void SimulatedHoursPerMinute(benchmark::State& newState) {
    const float dt = newState.range(0) == 60 ? 1.0f / 60.0f : 0.1f;
    double wallSeconds = 0.0;
    for (auto _ : newState) {
        SimulateOptions options;
        options.dataDir = FreshFolder("run");
        options.hours = kRunMinutes / 60.0;
        options.dt = dt;
        const auto start = std::chrono::steady_clock::now();
        const Simulation run = RunSimulation(options, nullptr);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        newState.SetIterationTime(seconds);
        wallSeconds += seconds;
        benchmark::DoNotOptimize(run.record.rows.size());
        std::filesystem::remove_all(options.dataDir);
    }
    const double hours = kRunMinutes / 60.0 * static_cast<double>(newState.iterations());
    newState.counters["sim_h_per_wall_min"] = hours / (wallSeconds / 60.0);
}
BENCHMARK(SimulatedHoursPerMinute)
    ->Arg(60)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One frame of a game started from a save at the level in range(0) with all ten guns at level 1; the health
// is left for the repair to rebuild, as a save that lacks it would be.
void FrameCost(benchmark::State& newState) {
    const std::string folder = FreshFolder("frame");
    PlayerData record;
    for (int i = 0; i < 10; ++i) {
        record.powerLevels->Add(1);
        record.speedLevels->Add(1);
        record.incomeLevels->Add(1);
    }
    record.level = static_cast<int32_t>(newState.range(0));
    record.basicHealth = BigInteger(0);
    if (!WriteSaveFile(record, folder + "/PlayerData.game").empty()) {
        newState.SkipWithError("cannot write the save file");
        return;
    }
    HeadlessOptions options;
    options.dataDir = folder;
    HeadlessSession session(options);
    // Past the first monster's spawn and a few seconds of fire.
    for (int i = 0; i < 300; ++i) session.Frame();
    for (auto _ : newState) session.Frame();
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameCost)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
