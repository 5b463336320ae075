// Start-up cost of the art made by code: everything RegisterArt builds, and each kind on its own.
#include <benchmark/benchmark.h>

#include "content/art/arenas/layouts.h"
#include "content/art/arenas/skies.h"
#include "content/art/guns/meshes.h"
#include "content/art/interface/sprites.h"
#include "content/art/monsters/looks.h"
#include "content/art/register.h"
#include "content/art/sounds/recipes.h"
#include "platform/world.h"

namespace {

void RegisterAll(benchmark::State& newState) {
    for (auto _ : newState) {
        // A fresh World in each pass means RegisterArt never meets templates left by the pass
        // before. Building and destroying that World fall inside the timed loop, so they count
        // too.
        World world;
        RegisterArt(world);
        benchmark::DoNotOptimize(world.GetResources().HasTemplate("Scenes/1"));
    }
}
BENCHMARK(RegisterAll)->Unit(benchmark::kMillisecond);

void Sounds(benchmark::State& newState) {
    // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping the work that
    // made it.
    for (auto _ : newState) benchmark::DoNotOptimize(MakeSounds());
}
BENCHMARK(Sounds)->Unit(benchmark::kMillisecond);

// One iteration makes all five sets, so the reported time is their sum.
void Sprites(benchmark::State& newState) {
    for (auto _ : newState) {
        benchmark::DoNotOptimize(MakeIconSheet());
        benchmark::DoNotOptimize(MakeBackgroundSheet());
        benchmark::DoNotOptimize(MakeUiSprites());
        benchmark::DoNotOptimize(MakeEffectSprites());
        benchmark::DoNotOptimize(MakeGunIcons());
    }
}
BENCHMARK(Sprites)->Unit(benchmark::kMillisecond);

void GunAndMonsterMeshes(benchmark::State& newState) {
    for (auto _ : newState) {
        // An iteration covers every gun look and then every monster look, without the ToMesh step
        // that OneMonster includes.
        for (int i = 0; i < GunLookCount; ++i) benchmark::DoNotOptimize(MakeGunMesh(i));
        for (int i = 0; i < MonsterLookCount; ++i) benchmark::DoNotOptimize(MakeMonsterMesh(i));
    }
}
BENCHMARK(GunAndMonsterMeshes)->Unit(benchmark::kMillisecond);

void Arenas(benchmark::State& newState) {
    for (auto _ : newState) benchmark::DoNotOptimize(MakeArenaMeshes());
}
BENCHMARK(Arenas)->Unit(benchmark::kMillisecond);

// What a level's first frame pays for the art made on first use: the arena (the shared pieces too, for the
// first arena of a run) and the monster.
void FirstArenaWithItsPieces(benchmark::State& newState) {
    // The pieces are made again in each pass, so none is spared their cost. The temporary holding
    // them lasts until the end of the full expression, past both calls.
    for (auto _ : newState)
        benchmark::DoNotOptimize(ToMesh(MakeArenaMesh(*MakeArenaPieces(), 1), "Scenes/1"));
}
BENCHMARK(FirstArenaWithItsPieces)->Unit(benchmark::kMillisecond);

void LaterArena(benchmark::State& newState) {
    // Made before the loop, where the clock is not yet running, so only the arena itself is timed.
    const auto pieces = MakeArenaPieces();
    int number = 0;
    for (auto _ : newState) {
        // Arena numbers run from 1: 0 becomes 1, and ArenaCount wraps to 0 and then 1.
        number = number % ArenaCount + 1;
        benchmark::DoNotOptimize(ToMesh(MakeArenaMesh(*pieces, number), "Scenes"));
    }
}
BENCHMARK(LaterArena)->Unit(benchmark::kMillisecond);

void OneMonster(benchmark::State& newState) {
    int index = 0;
    for (auto _ : newState) {
        // Looks count from 0, so the last, MonsterLookCount - 1, wraps to 0. Over many passes the
        // time averages the looks.
        index = (index + 1) % MonsterLookCount;
        benchmark::DoNotOptimize(ToMesh(MakeMonsterMesh(index), "Models"));
    }
}
BENCHMARK(OneMonster)->Unit(benchmark::kMillisecond);

void Skies(benchmark::State& newState) {
    for (auto _ : newState) benchmark::DoNotOptimize(MakeSkies());
}
BENCHMARK(Skies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
