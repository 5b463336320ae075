// `ringfire simulate` with its save folder on disk against the floor of its per-frame saves on the same
// disk. A disk's cost drifts with its load and its journal over minutes, so the day is played in parts (an
// hour each by default), each going on from the save of the one before, and each part is preceded by as many
// bare create + write + rename cycles as it has frames, of the save file the run holds at that moment.
// Beside the wall-clock times it prints the CPU time each spent in the program and in the kernel; the rest
// of the wall-clock time was spent off the CPU, mostly waiting on the file system.
//
//   bench_simulate_day                      # 24 game hours at --dt 0.1 (864,000 frames) in TMPDIR
//   bench_simulate_day --hours=2 --parts=4
//   TMPDIR=/some/disk bench_simulate_day
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/simulate/core_pin.h"
#include "app/simulate/run.h"
#include "bench/support/save_floor.h"
#include "platform/storage.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point newStart) {
    return std::chrono::duration<double>(Clock::now() - newStart).count();
}

// CPU seconds of this process so far, in its own code and in the kernel on its behalf.
struct CpuTime {
    double user = 0.0;
    double system = 0.0;

    static CpuTime Now() {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& newTime) { return newTime.tv_sec + newTime.tv_usec * 1e-6; };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
    }
    CpuTime operator-(const CpuTime& newOther) const {
        return {user - newOther.user, system - newOther.system};
    }
    CpuTime& operator+=(const CpuTime& newOther) {
        user += newOther.user;
        system += newOther.system;
        return *this;
    }
};

// newCount saves of newBytes in newFolder, in seconds; kept on a free core as the run keeps itself.
double Floor(const std::filesystem::path& newFolder, const std::vector<uint8_t>& newBytes,
             long long newCount) {
    const std::string path = (newFolder / "Floor.game").string();
    const std::string temp = path + ".tmp";
    CorePin pin;
    const auto start = Clock::now();
    for (long long i = 0; i < newCount; ++i) {
        WriteAndRename(path, temp, newBytes);
        pin.Frame();
    }
    const double seconds = SecondsSince(start);
    std::filesystem::remove(path);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // Each figure as soon as it is known: the whole takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    double hours = 24.0;
    int parts = 24;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--hours=", 8) == 0 && std::atof(argv[i] + 8) > 0.0) {
            hours = std::atof(argv[i] + 8);
        } else if (std::strncmp(argv[i], "--parts=", 8) == 0 && std::atoi(argv[i] + 8) > 0) {
            parts = std::atoi(argv[i] + 8);
        } else {
            std::fprintf(stderr, "usage: bench_simulate_day [--hours=H] [--parts=N]\n");
            return 2;
        }
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ringfire-bench-day-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "floor");

    SimulateOptions options;
    options.dataDir = (root / "data").string();
    options.dt = 0.1f;
    const std::string save = options.dataDir + "/PlayerData.game";

    // The first floor needs the bytes of a save: a new player's first frame gives them.
    SimulateOptions probe = options;
    probe.dataDir = (root / "probe").string();
    probe.hours = 0.1 / 3600.0;
    RunSimulation(probe, nullptr);
    std::vector<uint8_t> bytes;
    if (!Storage::ReadFile(probe.dataDir + "/PlayerData.game", bytes).empty()) return 1;

    std::printf("%.2f game hours at --dt 0.1 in %d parts: %lld frames, each saving its file, in %s\n", hours,
                parts, FramesFor(hours * 3600.0, options.dt), root.c_str());
    double floorTotal = 0.0;
    double runTotal = 0.0;
    CpuTime floorCpu, runCpu;
    double lowest = 1e30;
    double highest = 0.0;
    long long framesDone = 0;
    for (int part = 1; part <= parts; ++part) {
        const long long frames = FramesFor(hours * 3600.0 * part / parts, options.dt) - framesDone;
        framesDone += frames;
        const CpuTime beforeFloor = CpuTime::Now();
        const double floor = Floor(root / "floor", bytes, frames);
        const CpuTime beforeRun = CpuTime::Now();
        options.hours = static_cast<double>(frames) * options.dt / 3600.0;
        const auto start = Clock::now();
        const int32_t level = RunSimulation(options, nullptr).record.levelAtEnd;
        const double run = SecondsSince(start);
        const CpuTime afterRun = CpuTime::Now();
        floorCpu += beforeRun - beforeFloor;
        runCpu += afterRun - beforeRun;
        if (!Storage::ReadFile(save, bytes).empty()) return 1;
        floorTotal += floor;
        runTotal += run;
        lowest = std::min(lowest, run / floor);
        highest = std::max(highest, run / floor);
        std::printf(
            "  part %2d: %7lld frames, floor %6.1f s (%5.1f us a save), run %6.1f s (%5.1f us a frame), "
            "%.2f; level %d, save %zu bytes\n",
            part, frames, floor, floor * 1e6 / frames, run, run * 1e6 / frames, run / floor, level,
            bytes.size());
    }
    std::printf("  floor: %7.1f s  (%.1f us a save; CPU %.1f s in the program, %.1f s in the kernel)\n",
                floorTotal, floorTotal * 1e6 / framesDone, floorCpu.user, floorCpu.system);
    std::printf("  run:   %7.1f s  (%.1f us a frame; CPU %.1f s in the program, %.1f s in the kernel)\n",
                runTotal, runTotal * 1e6 / framesDone, runCpu.user, runCpu.system);
    std::printf("  run / floor: %.2f  (target <= 1.3; parts from %.2f to %.2f)\n", runTotal / floorTotal,
                lowest, highest);
    std::filesystem::remove_all(root);
    return 0;
}
