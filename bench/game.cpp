// The whole game at full load, in two states: ten guns at the fire-rate cap on a monster that lives about ten
// seconds ("steady fire"), and ten guns killing monsters every few frames while nobody collects, so pickups
// pile up ("kills": level 1 at the cap, and a completed boss level where every kill drops ten). For each:
// the game logic per frame, the per-frame save, heap allocations per frame, and the pickups lying; beside
// them, in the same run, the floor of the per-frame save (a bare create + write + rename of the same bytes).
// Then the cost of amounts that have grown huge (level 100000, a money amount of a million digits), and a
// soak of two hours of game time (live objects and resident memory after the first minute and at the end).
//
//   bench_game                 # everything, two hours of soak
//   bench_game --soak-hours=0.5
//   bench_game --no-soak
//   bench_game --profile-frames=600   # one minute of play, then 600 frames in MeasuredFrames, for
//                                     # valgrind --tool=callgrind --toggle-collect='*MeasuredFrames*'
//   bench_game --profile-frames=600 --kills   # the same in the kills state (a completed boss level)
//   bench_game --profile-frames=600 --deep    # the same at level 100001 (a 17,601-digit health)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_count.h"
#include "bench/support/median.h"
#include "bench/support/save_floor.h"
#include "combat/money.h"
#include "content/register.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "progress/save_file.h"
#include "progress/save_system.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
// Frames over which heap allocations are counted: a minute, so that a pool growing to a new peak of pickups
// shows as the rare event it is.
constexpr int kAllocationFrames = 3600;
// Pairs of the states with 340 pickups and with none, measured in turn for their ratio.
constexpr int kComparedPairs = 5;

PlayerData TenGuns(int newPower, int newSpeed) {
    PlayerData record;
    record.money = *BigInteger::FromDecimal("1000000000000000000000000");
    for (int i = 0; i < 10; ++i) {
        record.powerLevels->Add(newPower);
        record.speedLevels->Add(newSpeed);
        record.incomeLevels->Add(1);
    }
    return record;
}

// Ten guns at speed level 200: every gun's speed is past the cap of 20 shots a second. The monsters are
// tough enough to live about ten seconds each, so the guns fire all the time and pickups keep dropping.
PlayerData SteadyFire() {
    PlayerData record = TenGuns(1, 200);
    record.level = 7;
    record.basicHealth = *BigInteger::FromDecimal("10000000000000000000");
    return record;
}

// Level 1 with the same guns: a monster dies every few frames and drops one pickup.
PlayerData KillsAtLevelOne() {
    PlayerData record = TenGuns(1, 200);
    record.basicHealth = 10;
    return record;
}

// A boss level already won: monsters keep coming, each drops ten pickups, and nobody collects them.
PlayerData CompletedBossLevel() {
    PlayerData record = TenGuns(1, 200);
    record.level = 10;
    record.basicHealth = 10;
    record.basicBossHealth = 1;
    record.spawnQuantity = 2;
    record.levelComplete = true;
    return record;
}

// Ten level-1 guns on level 1, and the same on level 100001, whose monster health has 17,601 digits.
PlayerData LevelOne() {
    PlayerData record = TenGuns(1, 1);
    record.basicHealth = 10;
    return record;
}

PlayerData DeepLevel() {
    PlayerData record = LevelOne();
    record.level = 100001;
    record.basicHealth = *BigInteger::FromDecimal("7" + std::string(17600, '3'));
    return record;
}

// A game on its own World with its save file in newFolder, started from newRecord.
struct Game {
    Game(const std::filesystem::path& newFolder, const PlayerData& newRecord) : folder(newFolder) {
        std::filesystem::remove_all(newFolder);
        std::filesystem::create_directories(newFolder);
        if (!WriteSaveFile(newRecord, (newFolder / "PlayerData.game").string()).empty()) std::abort();
        SaveSystem::SetDirectory(newFolder.string());
        world = std::make_unique<World>(1);
        world->MakeCurrent();
        RegisterContent(*world);
        CreateScene(*world);
        world->RunPendingStarts();
    }
    ~Game() {
        world.reset();
        std::filesystem::remove_all(folder);
    }
    void Frames(long long newCount) {
        for (long long i = 0; i < newCount; ++i) world->Frame(kFrame);
    }
    int Pickups() const {
        int count = 0;
        for (const GameObject* root : world->Roots()) {
            if (root->IsAlive() && root->GetComponent<Money>() != nullptr) ++count;
        }
        return count;
    }
    // Removes every pickup past the oldest newKeep.
    void RemovePickups(int newKeep) {
        int kept = 0;
        for (GameObject* root : world->Roots()) {
            if (!root->IsAlive() || root->GetComponent<Money>() == nullptr) continue;
            if (kept < newKeep) {
                ++kept;
            } else {
                world->Destroy(*root);
            }
        }
    }
    std::filesystem::path folder;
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
        double spent = 0.0;
        for (int i = 0; i < newCalls; ++i) {
            const auto start = Clock::now();
            newBody();
            spent += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        }
        perCall.push_back(spent / newCalls);
    }
    return Median(perCall);
}

// A folder in memory when the machine has one (the soak saves 432,000 times), else the temporary folder.
std::filesystem::path MemoryFolder(const char* newName) {
    if (::access("/dev/shm", W_OK) == 0) return std::filesystem::path("/dev/shm") / newName;
    return std::filesystem::temp_directory_path() / newName;
}

std::filesystem::path DiskFolder(const char* newName) {
    return std::filesystem::temp_directory_path() / newName;
}

// The floor every per-frame save pays: create, write and rename a file of newBytes in newFolder.
double SaveFloor(const std::filesystem::path& newFolder, const std::vector<uint8_t>& newBytes) {
    std::filesystem::create_directories(newFolder);
    const std::string path = (newFolder / "Floor.game").string();
    const std::string temp = path + ".tmp";
    const double cost = Measure(9, 600, [&] { WriteAndRename(path, temp, newBytes); });
    std::filesystem::remove(path);
    return cost;
}

struct Figures {
    double frame = 0.0;  // ns, save in memory
    double save = 0.0;   // ns, save alone in memory
    double logic = 0.0;  // ns, frame - save within each round
    double allocationsPerFrame = 0.0;
    int pickupsBefore = 0;
    int pickupsAfter = 0;
    int objects = 0;
    double Logic() const { return std::max(0.0, logic); }
};

// Medians over newRounds rounds of newCalls frames, each followed by a save alone: the two are timed in turn,
// so a machine whose speed changes meanwhile slows both alike and their difference (the logic) holds.
// newBetween runs untimed after each frame.
template <class Between>
void MeasureFrameAndSave(Game& newGame, int newRounds, int newCalls, Between&& newBetween,
                         Figures& outFigures) {
    std::vector<double> frames, saves, logic;
    for (int r = 0; r < newRounds; ++r) {
        double frame = 0.0, save = 0.0;
        for (int i = 0; i < newCalls; ++i) {
            const auto start = Clock::now();
            newGame.world->Frame(kFrame);
            const auto framed = Clock::now();
            newBetween();
            const auto saving = Clock::now();
            SaveSystem::Save();
            const auto saved = Clock::now();
            frame += std::chrono::duration<double, std::nano>(framed - start).count();
            save += std::chrono::duration<double, std::nano>(saved - saving).count();
        }
        frames.push_back(frame / newCalls);
        saves.push_back(save / newCalls);
        logic.push_back((frame - save) / newCalls);
    }
    outFigures.frame = Median(frames);
    outFigures.save = Median(saves);
    outFigures.logic = Median(logic);
}

// One minute of play (newWarmUp frames), then the frame and the save alone, medians of 9 rounds of 600 frames
// each followed by a save, and the heap allocations of a minute more. With newMostPickups >= 0 the pickups
// past the oldest newMostPickups are removed between frames (untimed), so the frame costs what it would with
// at most that many lying.
Figures MeasureState(const PlayerData& newRecord, long long newWarmUp, int newMostPickups = -1) {
    Game game(MemoryFolder("ringfire-bench-state"), newRecord);
    const auto between = [&] {
        if (newMostPickups >= 0) game.RemovePickups(newMostPickups);
    };
    for (long long i = 0; i < newWarmUp; ++i) {
        game.world->Frame(kFrame);
        between();
    }
    Figures figures;
    figures.pickupsBefore = game.Pickups();
    MeasureFrameAndSave(game, 9, 600, between, figures);
    const long long before = AllocationCount();
    for (int i = 0; i < kAllocationFrames; ++i) {
        game.world->Frame(kFrame);
        between();
    }
    figures.allocationsPerFrame = static_cast<double>(AllocationCount() - before) / kAllocationFrames;
    figures.pickupsAfter = game.Pickups();
    figures.objects = game.world->ObjectCount();
    return figures;
}

void PrintState(const char* newName, const Figures& newFigures, double newFloor) {
    std::printf(
        "  %-34s %9.1f us logic %8.1f us save %7.3f x floor %7.2f allocs/frame  %3d-%3d pickups %4d "
        "objects\n",
        newName, newFigures.Logic() / 1000.0, newFigures.save / 1000.0, newFigures.Logic() / newFloor,
        newFigures.allocationsPerFrame, newFigures.pickupsBefore, newFigures.pickupsAfter,
        newFigures.objects);
}

void FullLoad() {
    // The floor, on disk and in memory, for a file of the size these records save.
    std::vector<uint8_t> bytes;
    {
        Game game(MemoryFolder("ringfire-bench-bytes"), SteadyFire());
        if (!Storage::ReadFile((game.folder / "PlayerData.game").string(), bytes).empty()) std::abort();
    }
    const double floorDisk = SaveFloor(DiskFolder("ringfire-bench-floor"), bytes);
    const double floorMemory = SaveFloor(MemoryFolder("ringfire-bench-floor"), bytes);
    std::filesystem::remove_all(DiskFolder("ringfire-bench-floor"));
    std::filesystem::remove_all(MemoryFolder("ringfire-bench-floor"));
    std::printf(
        "save floor (create + write + rename of %zu bytes): %.1f us on disk (%s), %.1f us in memory\n",
        bytes.size(), floorDisk / 1000.0, std::filesystem::temp_directory_path().c_str(),
        floorMemory / 1000.0);
    std::printf(
        "full load after one minute of play (median of 9 rounds of 600 frames, each followed by a save "
        "alone; "
        "logic = frame - save, "
        "save in memory; x floor = logic / disk floor, target <= 0.1; allocations over 3600 frames, "
        "target 0):\n");
    PrintState("steady fire (level 7, 10 s a kill)", MeasureState(SteadyFire(), 3600), floorDisk);
    PrintState("kills, level 1", MeasureState(KillsAtLevelOne(), 3600), floorDisk);
    const Figures piled = MeasureState(CompletedBossLevel(), 3600);
    PrintState("kills, completed boss level", piled, floorDisk);
    // The two states compared are measured in turn, pair after pair: a machine whose speed drifts over the
    // seconds of a run would otherwise tilt one ratio measured a state after the other. The pair with the
    // median ratio is printed.
    struct ComparedPair {
        Figures none;
        Figures capped;
        double Ratio() const { return capped.frame / none.frame; }
    };
    std::vector<ComparedPair> pairs;
    for (int i = 0; i < kComparedPairs; ++i) {
        ComparedPair pair;
        pair.none = MeasureState(CompletedBossLevel(), 3600, 0);
        pair.capped = MeasureState(CompletedBossLevel(), 3600, 340);
        pairs.push_back(pair);
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const ComparedPair& a, const ComparedPair& b) { return a.Ratio() < b.Ratio(); });
    const ComparedPair& middle = pairs[pairs.size() / 2];
    PrintState("  the same, pickups removed", middle.none, floorDisk);
    PrintState("  the same, at most 340 pickups", middle.capped, floorDisk);
    std::printf(
        "  frame with the pickups lying / with none: %.2f; with 340 / with none: %.2f, median of %d pairs "
        "measured in turn (%.2f to %.2f) (target <= 1.5)\n",
        piled.frame / middle.none.frame, middle.Ratio(), kComparedPairs, pairs.front().Ratio(),
        pairs.back().Ratio());
}

// A huge amount: frames at level 100000 (monster health of about 17,600 digits) against level 1, and a money
// amount of a million digits.
void HugeAmounts() {
    struct Costs {
        double logic = 0.0;  // ns, frame - save
        double frame = 0.0;  // ns, save in memory included
    };
    const auto frameOf = [](const PlayerData& newRecord) {
        Game game(MemoryFolder("ringfire-bench-huge"), newRecord);
        game.Frames(600);
        Figures figures;
        MeasureFrameAndSave(
            game, 5, 120, [] {}, figures);
        return Costs{figures.Logic(), figures.frame};
    };
    const PlayerData levelOne = LevelOne();
    const PlayerData deep = DeepLevel();
    PlayerData rich = levelOne;
    // 103,811 words of 32 bits: a number of 1,000,007 decimal digits.
    rich.money = BigInteger::FromWords(1, std::vector<uint32_t>(103'811, 0x9999'9999u));
    const Costs one = frameOf(levelOne);
    const Costs far = frameOf(deep);
    const Costs million = frameOf(rich);
    std::printf(
        "huge amounts (ten level-1 guns; logic = frame - save, and the whole frame with its save in memory; "
        "median of 5 rounds of 120 frames, each followed by a save alone):\n");
    std::printf("  level 1:                             %8.1f us logic %8.1f us frame\n", one.logic / 1000.0,
                one.frame / 1000.0);
    std::printf(
        "  level 100001 (17,601-digit health):  %8.1f us logic %8.1f us frame  (frame %.2f x level 1, "
        "target <= 2; logic alone %.2f x)\n",
        far.logic / 1000.0, far.frame / 1000.0, far.frame / one.frame, far.logic / one.logic);
    std::printf("  money of 1,000,007 digits:           %8.1f us logic %8.1f us frame  (target < 1000 us)\n",
                million.logic / 1000.0, million.frame / 1000.0);
}

void Soak(double newHours) {
    Game game(MemoryFolder("ringfire-bench-soak"), SteadyFire());
    const long long frames = static_cast<long long>(newHours * 3600.0 * 60.0);
    std::printf("soak: %.2f h of game time, %lld frames of 1/60 s, ten guns at the cap, save in %s\n",
                newHours, frames, game.folder.c_str());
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
}

// Kept out of line so a profiler can count exactly these frames (see the usage at the top).
[[gnu::noinline]] void MeasuredFrames(Game& newGame, long long newCount) {
    newGame.Frames(newCount);
}

// One minute of play in memory, then newCount frames for a profiler; prints the live objects, the pickups and
// the heap allocations of each further minute of those frames.
void ProfileFrames(long long newCount, const PlayerData& newRecord) {
    Game game(MemoryFolder("ringfire-bench-profile"), newRecord);
    game.Frames(60 * 60);
    const long long before = AllocationCount();
    MeasuredFrames(game, newCount);
    std::printf(
        "profiled %lld frames after one minute of play, %d live objects, %d pickups, %lld heap "
        "allocations in them\n",
        newCount, game.world->ObjectCount(), game.Pickups(), AllocationCount() - before);
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 2.0;
    bool soak = true;
    PlayerData profiled = SteadyFire();
    long long profileFrames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--soak-hours=", 13) == 0) {
            hours = std::atof(argv[i] + 13);
        } else if (std::strncmp(argv[i], "--profile-frames=", 17) == 0) {
            profileFrames = std::atoll(argv[i] + 17);
        } else if (std::strcmp(argv[i], "--no-soak") == 0) {
            soak = false;
        } else if (std::strcmp(argv[i], "--kills") == 0) {
            profiled = CompletedBossLevel();
        } else if (std::strcmp(argv[i], "--deep") == 0) {
            profiled = DeepLevel();
        } else {
            std::fprintf(stderr,
                         "usage: bench_game [--soak-hours=H] [--no-soak] [--profile-frames=N [--kills | "
                         "--deep]]\n");
            return 2;
        }
    }
    if (profileFrames > 0) {
        ProfileFrames(profileFrames, profiled);
        return 0;
    }
    FullLoad();
    HugeAmounts();
    if (soak && hours > 0.0) Soak(hours);
    return 0;
}
