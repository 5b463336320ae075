// The whole game with ten guns at the fire-rate cap: a soak of two hours of game time (live objects and
// resident memory after the first minute and at the end), and the cost of one frame: the game logic alone,
// the per-frame save alone, and the whole frame.
//
//   bench_game                 # both parts, two hours of soak
//   bench_game --soak-hours=0.5
//   bench_game --no-soak
//   bench_game --profile-frames=600   # one minute of play, then 600 frames in MeasuredFrames, for
//                                     # valgrind --tool=callgrind --toggle-collect='*MeasuredFrames*'
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/register.h"
#include "platform/world.h"
#include "progress/save_file.h"
#include "progress/save_system.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

// Ten guns at speed level 200: every gun's speed is past the cap of 20 shots a second. The monsters are
// tough enough to live about ten seconds each, so the guns fire all the time and pickups keep dropping.
PlayerData TenGunsAtTheCap() {
    PlayerData record;
    record.money = *BigInteger::FromDecimal("1000000000000000000000000");
    for (int i = 0; i < 10; ++i) {
        record.powerLevels->Add(1);
        record.speedLevels->Add(200);
        record.incomeLevels->Add(1);
    }
    record.level = 7;
    record.basicHealth = *BigInteger::FromDecimal("10000000000000000000");
    return record;
}

// A game on its own World with its save file in newFolder, started from the record above.
struct Game {
    explicit Game(const std::filesystem::path& newFolder) {
        std::filesystem::remove_all(newFolder);
        std::filesystem::create_directories(newFolder);
        if (!WriteSaveFile(TenGunsAtTheCap(), (newFolder / "PlayerData.game").string()).empty()) std::abort();
        SaveSystem::SetDirectory(newFolder.string());
        world = std::make_unique<World>(1);
        world->MakeCurrent();
        RegisterContent(*world);
        CreateScene(*world);
        world->RunPendingStarts();
    }
    void Frames(long long newCount) {
        for (long long i = 0; i < newCount; ++i) world->Frame(kFrame);
    }
    std::unique_ptr<World> world;
};

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Nanoseconds per call, the median of newRounds rounds of newCalls calls.
template <class Body>
double Measure(int newRounds, int newCalls, Body&& newBody) {
    std::vector<double> perCall;
    for (int r = 0; r < newRounds; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < newCalls; ++i) newBody();
        perCall.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / newCalls);
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

// A folder in memory when the machine has one (the soak saves 432,000 times), else the temporary folder.
std::filesystem::path MemoryFolder(const char* newName) {
    if (::access("/dev/shm", W_OK) == 0) return std::filesystem::path("/dev/shm") / newName;
    return std::filesystem::temp_directory_path() / newName;
}

void Soak(double newHours) {
    const std::filesystem::path folder = MemoryFolder("ringfire-bench-soak");
    Game game(folder);
    const long long frames = static_cast<long long>(newHours * 3600.0 * 60.0);
    std::printf("soak: %.2f h of game time, %lld frames of 1/60 s, ten guns at the cap, save in %s\n",
                newHours, frames, folder.c_str());
    game.Frames(60 * 60);
    const int startObjects = game.world->ObjectCount();
    const long startResident = ResidentKilobytes();
    int peakObjects = startObjects;
    const auto start = Clock::now();
    for (long long frame = 60 * 60; frame < frames; ++frame) {
        game.world->Frame(kFrame);
        peakObjects = std::max(peakObjects, game.world->ObjectCount());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  after 1 min:  %6d live objects, %8ld KB resident\n", startObjects, startResident);
    std::printf("  at the end:   %6d live objects, %8ld KB resident (peak %d objects)\n",
                game.world->ObjectCount(), ResidentKilobytes(), peakObjects);
    std::printf("  level %d, monster %d of the level, money has %zu digits; ran in %.1f s\n",
                SaveSystem::PlayerData.level, SaveSystem::PlayerData.spawnQuantity,
                SaveSystem::PlayerData.money.ToString().size(), seconds);
    std::filesystem::remove_all(folder);
}

void FrameCost() {
    const std::filesystem::path disk = std::filesystem::temp_directory_path() / "ringfire-bench-frame";
    const std::filesystem::path memory = MemoryFolder("ringfire-bench-frame");
    std::printf(
        "frame cost, ten guns at the cap, after one minute of play (median of 9 rounds of 600 frames):\n");
    double frameDisk = 0.0, saveDisk = 0.0, frameMemory = 0.0, saveMemory = 0.0;
    {
        Game game(disk);
        game.Frames(60 * 60);
        frameDisk = Measure(9, 600, [&] { game.world->Frame(kFrame); });
        saveDisk = Measure(9, 600, [] { SaveSystem::Save(); });
    }
    {
        Game game(memory);
        game.Frames(60 * 60);
        frameMemory = Measure(9, 600, [&] { game.world->Frame(kFrame); });
        saveMemory = Measure(9, 600, [] { SaveSystem::Save(); });
    }
    const double logic = std::max(0.0, frameMemory - saveMemory);
    std::printf("  whole frame, save on disk (%s):   %10.1f us\n", disk.c_str(), frameDisk / 1000.0);
    std::printf("  save alone, on disk:                         %10.1f us\n", saveDisk / 1000.0);
    std::printf("  whole frame, save in memory (%s):  %10.1f us\n", memory.c_str(), frameMemory / 1000.0);
    std::printf("  save alone, in memory:                       %10.1f us\n", saveMemory / 1000.0);
    std::printf("  game logic alone (frame - save, in memory):  %10.1f us\n", logic / 1000.0);
    std::printf("  logic / save on disk:                        %10.3f   (target <= 0.1)\n",
                logic / saveDisk);
    std::filesystem::remove_all(disk);
    std::filesystem::remove_all(memory);
}

// Kept out of line so a profiler can count exactly these frames (see the usage at the top).
[[gnu::noinline]] void MeasuredFrames(Game& newGame, long long newCount) {
    newGame.Frames(newCount);
}

// One minute of play in memory, then newCount frames for a profiler; prints the frame and save counts.
void ProfileFrames(long long newCount) {
    const std::filesystem::path memory = MemoryFolder("ringfire-bench-profile");
    {
        Game game(memory);
        game.Frames(60 * 60);
        MeasuredFrames(game, newCount);
        std::printf("profiled %lld frames after one minute of play, %d live objects\n", newCount,
                    game.world->ObjectCount());
    }
    std::filesystem::remove_all(memory);
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 2.0;
    bool soak = true;
    long long profileFrames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--soak-hours=", 13) == 0) {
            hours = std::atof(argv[i] + 13);
        } else if (std::strncmp(argv[i], "--profile-frames=", 17) == 0) {
            profileFrames = std::atoll(argv[i] + 17);
        } else if (std::strcmp(argv[i], "--no-soak") == 0) {
            soak = false;
        } else {
            std::fprintf(stderr, "usage: bench_game [--soak-hours=H] [--no-soak] [--profile-frames=N]\n");
            return 2;
        }
    }
    if (profileFrames > 0) {
        ProfileFrames(profileFrames);
        return 0;
    }
    FrameCost();
    if (soak && hours > 0.0) Soak(hours);
    return 0;
}
