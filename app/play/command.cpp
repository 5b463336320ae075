#include "app/play/command.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/common/data_folder.h"
#include "app/common/frame_loop.h"
#include "app/common/input_script.h"
#include "app/common/state_json.h"
#include "app/headless/session.h"
#include "app/play/window_glfw.h"
#include "platform/audio_openal.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace {

constexpr float ScriptedFrameTime = 1.0f / 60.0f;
// A stall (a dragged window, a debugger) must not fire a second of shots in one frame.
constexpr float LongestFrameTime = 0.1f;

// The mouse stands in for the first finger: a press begins a touch, holding moves it, a release ends it.
void FeedPointer(Input& newInput, const PointerState& newPointer, bool& newTouching) {
    const Vec2 point{newPointer.x, newPointer.y};
    if (newPointer.pressed && !newTouching) {
        newInput.BeginTouch(0, point);
        newTouching = true;
    } else if (newTouching) {
        newInput.MoveTouch(0, point);
    }
    if (newPointer.released && newTouching) {
        newInput.EndTouch(0);
        newTouching = false;
    }
}

// Iconifying the window is the app going to the background (decision D5).
void FollowIconified(World& newWorld, bool newIconified, bool& newWasIconified) {
    if (newIconified == newWasIconified) return;
    newWasIconified = newIconified;
    if (newIconified)
        newWorld.Social().Hide();
    else
        newWorld.Social().Show();
}

int Screenshot(const GameWindow& newWindow, const PlayOptions& newOptions, std::ostream& newErr) {
    const int width = newWindow.FramebufferWidth(), height = newWindow.FramebufferHeight();
    std::string error;
    if (!WritePng(newOptions.screenshotPath, width, height, ReadFramebuffer(width, height), error)) {
        newErr << "ringfire play: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

bool ParseWindowSize(const std::string& newText, int& newWidth, int& newHeight) {
    const std::size_t x = newText.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= newText.size()) return false;
    const auto number = [](const std::string& newDigits, int& newValue) {
        if (newDigits.empty() || newDigits.size() > 5) return false;
        int value = 0;
        for (char c : newDigits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        newValue = value;
        return value > 0 && value <= 16384;
    };
    return number(newText.substr(0, x), newWidth) && number(newText.substr(x + 1), newHeight);
}

int RunPlay(const PlayOptions& newOptions, std::ostream& newErr) {
    InputScript script;
    if (!newOptions.inputPath.empty()) {
        script = ReadInputScript(newOptions.inputPath);
        if (!script.Ok()) {
            newErr << "ringfire play: " << newOptions.inputPath << ": " << script.error << "\n";
            return 1;
        }
    }
    if (!newOptions.screenshotPath.empty()) {
        // Found out now rather than after the whole session.
        const std::filesystem::path folder = std::filesystem::path(newOptions.screenshotPath).parent_path();
        std::error_code error;
        if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
            newErr << "ringfire play: cannot write the screenshot " << newOptions.screenshotPath
                   << ": no folder " << folder.string() << "\n";
            return 1;
        }
    }
    const std::string dataDir =
        newOptions.dataDir.empty() ? Storage::DefaultDataDirectory() : newOptions.dataDir;
    if (std::string error = Storage::CreateDirectories(dataDir); !error.empty())
        newErr << "ringfire play: " << error << " (the game goes on, but cannot save)\n";
    FolderLock lock;
    if (!LockDataFolder(dataDir, "play", lock, newErr)) return kFolderInUseStatus;

    GameWindow window;
    std::string error;
    if (!window.Create(newOptions.width, newOptions.height, "Ringfire", error)) {
        newErr << "ringfire play: " << error << ".\n"
               << "No display to open the game window on: play in the browser instead with ./play --web\n";
        return 1;
    }
    Renderer renderer;
    if (!renderer.Create(error)) {
        newErr << "ringfire play: cannot draw: " << error << "\n";
        return 1;
    }

    // The headless runner's session builds the same game (content, scene, save folder, start-up) and feeds
    // script events through the same touch path; here the frames are drawn and timed by the window.
    HeadlessOptions sessionOptions;
    sessionOptions.dataDir = dataDir;
    sessionOptions.seed = newOptions.seed;
    sessionOptions.screenWidth = window.FramebufferWidth();
    sessionOptions.screenHeight = window.FramebufferHeight();
    // Declared before the session, so it outlives the World that plays through it.
    OpenAlAudioDevice audio;
    HeadlessSession session(sessionOptions);
    World& world = session.GetWorld();
    world.GetAudio().SetDevice(&audio);

    const bool scripted = newOptions.frames > 0 || !newOptions.inputPath.empty();
    std::size_t nextEvent = 0;
    bool touching = false, iconified = false;
    auto last = std::chrono::steady_clock::now();
    for (long long frame = 1; !window.ShouldClose(); ++frame) {
        window.PollEvents();
        FeedPointer(world.GetInput(), window.TakePointer(), touching);
        FollowIconified(world, window.IsIconified(), iconified);
        const std::size_t firstEvent = nextEvent;
        for (; nextEvent < script.events.size() && script.events[nextEvent].frame <= frame; ++nextEvent)
            session.Apply(script.events[nextEvent], newErr);

        const auto now = std::chrono::steady_clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        // Scripted runs use the headless runner's fixed frame time, so a script means the same in both.
        const float dt = scripted ? ScriptedFrameTime : std::min(elapsed, LongestFrameTime);
        RunFrame(world, &renderer, dt, window.FramebufferWidth(), window.FramebufferHeight());
        for (std::size_t i = firstEvent; i < nextEvent; ++i) {
            const InputEvent& event = script.events[i];
            if (event.kind != InputEvent::Kind::State) continue;
            if (std::string failure = WriteStateFile(StateJson(world, frame), event.name); !failure.empty()) {
                newErr << "ringfire play: line " << event.line << ": " << failure << "\n";
                return 1;
            }
        }

        const bool lastFrame = newOptions.frames > 0 && frame >= newOptions.frames;
        // Read before the swap: afterwards the back buffer's content is undefined.
        if (lastFrame && !newOptions.screenshotPath.empty()) return Screenshot(window, newOptions, newErr);
        window.SwapBuffers();
        if (lastFrame) break;
    }
    if (newOptions.screenshotPath.empty()) return 0;
    // Closed by the player: picture the last state once more.
    renderer.Draw(world, window.FramebufferWidth(), window.FramebufferHeight());
    return Screenshot(window, newOptions, newErr);
}

void AddPlayCommand(CLI::App& newApp) {
    // `play` is also what runs when no command is given, so the same options sit on the top level.
    auto options = std::make_shared<PlayOptions>();
    auto window = std::make_shared<std::string>();
    const auto addOptions = [&](CLI::App& newTarget) {
        newTarget.add_option("--data-dir", options->dataDir, "Folder of the save file")->check(NotEmpty());
        newTarget.add_option("--window", *window, "Window size WxH (default 540x960)")
            ->check(NotEmpty())
            ->check([](const std::string& newText) {
                int width = 0, height = 0;
                return ParseWindowSize(newText, width, height)
                           ? std::string()
                           : "must be WxH with sizes 1 to 16384, e.g. 540x960";
            });
        newTarget.add_option("--input", options->inputPath, "Input script to play")->check(NotEmpty());
        newTarget.add_option("--frames", options->frames, "Stop after N frames")
            ->check(NotEmpty())
            ->check(CLI::Range(1LL, 1000000000LL));
        newTarget.add_option("--screenshot", options->screenshotPath, "Write a PNG after the last frame")
            ->check(NotEmpty());
        newTarget.add_option("--seed", options->seed, "Seed of the random numbers")->check(NotEmpty());
    };
    CLI::App* play = newApp.add_subcommand("play", "Play in a window (the default)");
    addOptions(*play);
    addOptions(newApp);
    const auto run = [options, window] {
        if (!window->empty()) ParseWindowSize(*window, options->width, options->height);
        if (int code = RunPlay(*options, std::cerr); code != 0) throw CLI::RuntimeError(code);
    };
    play->callback(run);
    newApp.callback([&newApp, run] {
        if (newApp.get_subcommands().empty()) run();
    });
}
