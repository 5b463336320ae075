// `ringfire simulate` with its save folder on disk against the floor of its per-frame saves on the same
// disk: the wall time of a run, and that of as many bare create + write + rename cycles of the run's save
// file as the run has frames, measured just before and just after it (a disk's cost drifts with its load and
// its journal, so a short burst of saves would undercount it).
//
//   bench_simulate_day                      # 24 game hours at --dt 0.1 (864,000 frames) in TMPDIR
//   bench_simulate_day --hours=2
//   TMPDIR=/some/disk bench_simulate_day
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/simulate/run.h"
#include "bench/support/save_floor.h"
#include "platform/storage.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point newStart) {
    return std::chrono::duration<double>(Clock::now() - newStart).count();
}

// newCount saves of newBytes in newFolder, in seconds.
double Floor(const std::filesystem::path& newFolder, const std::vector<uint8_t>& newBytes,
             long long newCount) {
    const std::string path = (newFolder / "Floor.game").string();
    const std::string temp = path + ".tmp";
    const auto start = Clock::now();
    for (long long i = 0; i < newCount; ++i) WriteAndRename(path, temp, newBytes);
    const double seconds = SecondsSince(start);
    std::filesystem::remove(path);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // Each figure as soon as it is known: the whole takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    double hours = 24.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--hours=", 8) == 0 && std::atof(argv[i] + 8) > 0.0) {
            hours = std::atof(argv[i] + 8);
        } else {
            std::fprintf(stderr, "usage: bench_simulate_day [--hours=H]\n");
            return 2;
        }
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ringfire-bench-day-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "floor");

    SimulateOptions options;
    options.dataDir = (root / "data").string();
    options.hours = hours;
    options.dt = 0.1f;
    const auto frames = static_cast<long long>(std::ceil(hours * 3600.0 / 0.1 - 1e-9));

    // The floor writes a file of the size the run saves: a short run first gives its bytes.
    SimulateOptions probe = options;
    probe.dataDir = (root / "probe").string();
    probe.hours = 60.0 / 3600.0;
    RunSimulation(probe, nullptr);
    std::vector<uint8_t> bytes;
    if (!Storage::ReadFile(probe.dataDir + "/PlayerData.game", bytes).empty()) return 1;

    std::printf("%.2f game hours at --dt 0.1: %lld frames, each saving a file of about %zu bytes in %s\n",
                hours, frames, bytes.size(), root.c_str());
    const double before = Floor(root / "floor", bytes, frames);
    std::printf("  floor before the run:  %7.1f s  (%.1f us a save)\n", before, before * 1e6 / frames);
    const auto start = Clock::now();
    RunSimulation(options, nullptr);
    const double run = SecondsSince(start);
    std::printf("  ringfire simulate:     %7.1f s  (%.1f us a frame)\n", run, run * 1e6 / frames);
    const double after = Floor(root / "floor", bytes, frames);
    std::printf("  floor after the run:   %7.1f s  (%.1f us a save)\n", after, after * 1e6 / frames);
    std::printf("  run / mean floor:      %7.2f  (target <= 1.3)\n", run / ((before + after) / 2.0));
    std::filesystem::remove_all(root);
    return 0;
}
