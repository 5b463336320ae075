// The per-frame save, measured: serialising one record (10 guns, 40-digit money) into memory, a full
// SaveSystem::Save() to a file, and a bare create + write + rename of the same bytes (the floor every save
// pays); and, for comparison, .NET's BinaryFormatter on the same record under mono. Prints the two ratios.
#include "bench/support/save_floor.h"
#include "progress/save_file.h"
#include "progress/save_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

PlayerData BenchRecord() {
    PlayerData record;
    record.money = *BigInteger::FromDecimal("1234567890123456789012345678901234567890");
    record.basicHealth = *BigInteger::FromDecimal("98765432109876543210");
    record.basicBossHealth = *BigInteger::FromDecimal("148148148164814814815");
    for (int i = 0; i < 10; ++i) {
        record.powerLevels->Add(10 + i);
        record.speedLevels->Add(5 + i);
        record.incomeLevels->Add(7 + i);
    }
    record.level = 137;
    record.spawnQuantity = 4;
    return record;
}

// Nanoseconds per call of `body`, the median of `rounds` rounds of `iterations` calls.
template <typename Body>
double Measure(int rounds, int iterations, Body&& body) {
    std::vector<double> perCall;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int i = 0; i < iterations; ++i) body();
        std::chrono::duration<double, std::nano> spent = Clock::now() - start;
        perCall.push_back(spent.count() / iterations);
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

// Runs the C# benchmark built next to this program; returns its nanoseconds per serialisation, or 0.
double MonoNanoseconds(int newIterations) {
    std::filesystem::path exe =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mono" / "bench_formatter.exe";
    if (!std::filesystem::exists(exe)) {
        std::printf("mono benchmark not built (%s missing; is mono-devel installed?)\n", exe.c_str());
        return 0;
    }
    std::string command = "mono '" + exe.string() + "' " + std::to_string(newIterations);
    FILE* pipe = ::popen(command.c_str(), "r");
    double ns = 0;
    long bytes = 0;
    if (pipe == nullptr || std::fscanf(pipe, "%lf %ld", &ns, &bytes) != 2) ns = 0;
    if (pipe != nullptr) ::pclose(pipe);
    if (ns > 0) std::printf("BinaryFormatter (mono), to memory: %10.1f ns   (%ld bytes)\n", ns, bytes);
    return ns;
}

}  // namespace

int main() {
    const PlayerData record = BenchRecord();
    std::vector<uint8_t> buffer;
    SerializePlayerData(record, buffer);
    const size_t size = buffer.size();
    double serialise = Measure(7, 200000, [&] { SerializePlayerData(record, buffer); });
    std::printf("our writer, to memory:            %10.1f ns   (%zu bytes)\n", serialise, size);

    char pattern[] = "/tmp/ringfire-bench-XXXXXX";
    std::filesystem::path folder = mkdtemp(pattern);
    SaveSystem::SetDirectory(folder.string());
    SaveSystem::Load();
    SaveSystem::PlayerData = record;
    const std::string floorPath = (folder / "Floor.game").string();
    const std::string floorTemp = floorPath + ".tmp";
    // Alternate the two file measurements so that both see the same state of the file system.
    std::vector<double> saves, floors;
    for (int round = 0; round < 9; ++round) {
        saves.push_back(Measure(1, 3000, [] { SaveSystem::Save(); }));
        floors.push_back(Measure(1, 3000, [&] { WriteAndRename(floorPath, floorTemp, buffer); }));
    }
    std::sort(saves.begin(), saves.end());
    std::sort(floors.begin(), floors.end());
    double save = saves[saves.size() / 2], floor = floors[floors.size() / 2];
    std::filesystem::remove_all(folder);
    std::printf("SaveSystem::Save() to a file:     %10.1f ns\n", save);
    std::printf("floor: create + write + rename:   %10.1f ns\n", floor);

    double mono = MonoNanoseconds(20000);
    if (mono > 0)
        std::printf("serialisation, mono / ours:       %10.1fx  (target >= 20x)\n", mono / serialise);
    std::printf("Save() / floor:                   %10.2f   (target <= 1.2)\n", save / floor);
    return 0;
}
