// One frame of a World holding 1,000 live tweens and fades: cost per behaviour step and heap allocations per
// frame in the steady state.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "behaviours/fading.h"
#include "behaviours/local_resize.h"
#include "behaviours/move.h"
#include "behaviours/rotate.h"
#include "bench/support/allocation_count.h"
#include "platform/engine.h"

namespace {

constexpr int kBehaviours = 1000;
constexpr float kFrame = 1.0f / 60.0f;

template <class T>
void Loop(T& tween, std::vector<Vec3> targets, float velocity) {
    tween.targets.assign(targets.begin(), targets.end());
    tween.velocity = velocity;
    tween.delayTime = 0.25f;
    tween.loop = true;
    tween.autoBegin = true;
}

void Populate(World& world) {
    GameObject& ui = world.CreateObject("WorldInterface");
    ui.AddComponent<Canvas>();
    for (int i = 0; i < kBehaviours; ++i) {
        const float offset = static_cast<float>(i % 17) * 0.1f;
        switch (i % 4) {
            case 0:
                Loop(world.CreateObject("Mover").AddComponent<Move>(), {{offset, 0, 0}, {offset, 2, 1}},
                     1.5f);
                break;
            case 1:
                Loop(world.CreateObject("Pulse").AddComponent<LocalResize>(), {{1.2f, 1.2f, 1}, {1, 1, 1}},
                     0.8f);
                break;
            case 2:
                Loop(world.CreateObject("Turner").AddComponent<Rotate>(), {{0, 90, 0}, {0, 270, 30}}, 120.0f);
                break;
            default: {
                // A label that fades for longer than the benchmark runs, so the population stays the same.
                GameObject& label = world.CreateObject("Label", &ui);
                label.AddComponent<Text>().text = "+12.3K";
                label.AddComponent<Fading>().time = 1e9f;
                break;
            }
        }
    }
}

// Pickups on the ground and a collector sweeping through them: trigger contacts begin and end every second.
void AddPickups(World& world) {
    world.CreateObject("Ground").AddComponent<GroundCollider>();
    for (int i = 0; i < 30; ++i) {
        GameObject& pickup = world.CreateObject("Money");
        pickup.SetPosition(
            {static_cast<float>(i % 6) * 0.4f - 1.0f, 0.1f, static_cast<float>(i / 6) * 0.4f - 1.0f});
        auto& sphere = pickup.AddComponent<SphereCollider>();
        sphere.radius = 0.1f;
        sphere.isTrigger = true;
    }
    GameObject& collector = world.CreateObject("Collector");
    collector.AddComponent<SphereCollider>().radius = 0.3f;
    Loop(collector.AddComponent<Move>(), {{-1, 0.1f, -1}, {1, 0.1f, 1}}, 2.0f);
}

void BM_WorldFrame(benchmark::State& state) {
    const long long setupStart = AllocationCount();
    World world(1);
    Populate(world);
    AddPickups(world);
    // Shows the counter works: building the world allocates.
    state.counters["allocs_setup"] = static_cast<double>(AllocationCount() - setupStart);
    for (int i = 0; i < 600; ++i) world.Frame(kFrame);  // warm up: every list has grown to its size
    const long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        world.Frame(kFrame);
        ++frames;
    }
    const long long made = AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    // Seconds of frame per behaviour step (shown with an SI prefix: "25n" is 25 ns).
    state.counters["time_per_behaviour_step"] = benchmark::Counter(
        kBehaviours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["live_objects"] = world.ObjectCount();
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
