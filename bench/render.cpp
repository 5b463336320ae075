// The renderer's cost per frame in the busiest state the game reaches: ten guns at the fire-rate cap (200
// shots a second, each with its labels, projectiles and effects). Times Renderer::Draw alone, the CPU work
// of building and submitting a frame (the GPU is waited for outside the timing), and counts draw calls and
// heap allocations per frame. Needs a display: run it under `xvfb-run -s "-screen 0 1080x1920x24"`.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/common/frame_loop.h"
#include "app/play/window_glfw.h"
#include "bench/support/allocation_count.h"
#include "bench/support/median.h"
#include "content/register.h"
#include "platform/world.h"
#include "progress/save_file.h"
#include "progress/save_system.h"
#include "render/gles.h"
#include "render/renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread: what building and submitting costs this thread, without the time it
// spends waiting for a software rasteriser's worker threads (on a real GPU the submit does not wait).
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Ten guns, every speed level high enough for the cap (the slowest table speed needs level 157).
PlayerData BusyRecord() {
    PlayerData record;
    record.money = *BigInteger::FromDecimal("1000000000000000000000000000000");
    for (int i = 0; i < 10; ++i) {
        record.powerLevels->Add(1);
        record.speedLevels->Add(200);
        record.incomeLevels->Add(1);
    }
    // A tough monster, so the guns keep firing at one target instead of waiting for the next.
    record.basicHealth = *BigInteger::FromDecimal("100000000000000000000000000000000000000");
    return record;
}

}  // namespace

int main() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ringfire_bench_render";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (std::string error = WriteSaveFile(BusyRecord(), (folder / "PlayerData.game").string());
        !error.empty()) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }

    GameWindow window;
    std::string error;
    if (!window.Create(540, 960, "Ringfire bench", error)) {
        std::fprintf(stderr, "bench_render: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    Renderer renderer;
    if (!renderer.Create(error)) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }
    World world(1);
    SaveSystem::SetDirectory(folder.string());
    RegisterContent(world);
    CreateScene(world);
    const int width = window.FramebufferWidth(), height = window.FramebufferHeight();

    // Five seconds of play first: the guns reach their steady stream of labels and effects, every mesh and
    // texture is uploaded and every list has grown to its working size.
    for (int frame = 0; frame < 300; ++frame) {
        RunFrame(world, &renderer, 1.0f / 60.0f, width, height);
        window.SwapBuffers();
    }

    constexpr int Frames = 600;
    std::vector<double> drawMicroseconds, cpuMicroseconds;
    drawMicroseconds.reserve(Frames);
    cpuMicroseconds.reserve(Frames);
    long long drawCalls = 0, quads = 0, objects = 0, drawAllocations = 0, triangles = 0, meshes = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        RunFrame(world, nullptr, 1.0f / 60.0f, width, height);
        const long long allocationsBefore = AllocationCount();
        const double cpuStart = ThreadMicroseconds();
        const auto start = Clock::now();
        renderer.Draw(world, width, height);
        const auto end = Clock::now();
        cpuMicroseconds.push_back(ThreadMicroseconds() - cpuStart);
        drawAllocations += AllocationCount() - allocationsBefore;
        drawMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        drawCalls += renderer.Stats().drawCalls;
        quads += renderer.Stats().quads;
        triangles += renderer.Stats().triangles;
        meshes += renderer.Stats().meshes;
        objects += world.ObjectCount();
        glFinish();  // the GPU's share is not the renderer's CPU cost
        window.SwapBuffers();
    }
    std::printf("bench_render: ten guns at the fire-rate cap, %d frames after 5 s of play, %dx%d\n", Frames,
                width, height);
    std::printf("  Renderer::Draw, CPU time of the drawing thread: median %.3f ms (target <= 2 ms)\n",
                Median(cpuMicroseconds) / 1000.0);
    std::printf("  Renderer::Draw, wall time (includes waits for the software rasteriser): median %.3f ms\n",
                Median(drawMicroseconds) / 1000.0);
    std::printf(
        "  per frame: %.1f draw calls, %.0f mesh instances, %.0f quads, %.0f triangles, %.0f live objects, "
        "%.2f heap allocations in Draw\n",
        double(drawCalls) / Frames, double(meshes) / Frames, double(quads) / Frames,
        double(triangles) / Frames, double(objects) / Frames, double(drawAllocations) / Frames);
    std::filesystem::remove_all(folder);
    return 0;
}
