/*
 * Runs the game frame by frame without a window and writes its state as JSON. RunHeadless checks
 * the script, locks the data folder, builds a session and hands RunFrames two hooks. The hook
 * before a frame applies that frame's events, and the one after it writes the state files they ask
 * for; both work on the same range of script indexes. A last state file may follow the loop.
 */
#include "app/headless/session.h"

#include <fstream>

#include "app/common/data_folder.h"
#include "app/common/press_targets.h"
#include "app/common/state_json.h"
#include "app/common/text_file.h"
#include "content/register.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

// The save directory, the seeded current world and the screen size are all in place before the
// content and scene are built, and start-up runs only once the scene exists.
HeadlessSession::HeadlessSession(const HeadlessOptions& newOptions) : options(newOptions) {
    SaveSystem::SetDirectory(options.dataDir);
    world = std::make_unique<World>(options.seed);
    world->MakeCurrent();
    world->SetScreenSize(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight));
    RegisterContent(*world);
    CreateScene(*world);
    // Start-up runs now, so frame 1 is the first frame after it, as the input script counts.
    world->RunPendingStarts();
    // Events for frame 1 look up widget rectangles before Frame has ever run, so the canvases are
    // laid out here.
    world->LayoutCanvases();
}

// Defined here, where World is a complete type, because unique_ptr needs that to delete it.
HeadlessSession::~HeadlessSession() = default;

// Hide and Show act at once and use no finger. A press on an unknown name is logged and dropped,
// while one on a hidden widget is logged and still tapped.
void HeadlessSession::Apply(const InputEvent& newEvent, std::ostream& newLog) {
    Input& input = world->GetInput();
    Vec2 point{newEvent.x, newEvent.y};
    switch (newEvent.kind) {
        case InputEvent::Kind::Hide:
            world->Social().Hide();
            return;
        case InputEvent::Kind::Show:
            world->Social().Show();
            return;
        case InputEvent::Kind::State:
            return;
        case InputEvent::Kind::Press: {
            const auto rect = PressRect(newEvent.name);
            if (!rect) {
                newLog << "frame " << newEvent.frame << ": " << newEvent.name << " is not in the scene\n";
                return;
            }
            const Button* button = PressTarget(newEvent.name);
            if (!button->Object().ActiveInHierarchy()) {
                newLog << "frame " << newEvent.frame << ": " << newEvent.name
                       << " is not shown; tapping where it would be\n";
            }
            // The centre of the rectangle: x 100 with width 40 gives 120.
            point = {rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
            break;
        }
        case InputEvent::Kind::Tap:
            break;
    }
    // Each tap is its own finger: it begins in the next frame and lifts in the one after.
    const int finger = nextFinger++;
    input.BeginTouch(finger, point);
    input.EndTouch(finger);
}

// The count rises after the frame has run, so State called then carries that frame's number, and
// the next frame is FrameNumber() + 1.
void HeadlessSession::Frame() {
    world->Frame(options.dt);
    ++frame;
}

nlohmann::ordered_json HeadlessSession::State() const {
    return StateJson(*world, frame);
}

std::string WriteStateFile(const nlohmann::ordered_json& newState, const std::string& newPath) {
    if (WriteTextFile(newPath, newState.dump(2) + "\n").empty()) return {};
    return "cannot write state file " + newPath;
}

// A frame refused by the before hook is not counted; one that the after hook stops on is, since it
// has already run.
long long RunFrames(HeadlessSession& newSession, long long newFrames, const FrameHooks& newHooks) {
    long long run = 0;
    while (run < newFrames) {
        if (newHooks.before && !newHooks.before(newSession)) break;
        newSession.Frame();
        ++run;
        if (newHooks.after && !newHooks.after(newSession)) break;
    }
    return run;
}

int RunHeadless(const HeadlessOptions& newOptions, std::ostream& newErr) {
    InputScript script;
    if (!newOptions.inputPath.empty()) {
        script = ReadInputScript(newOptions.inputPath);
        if (!script.Ok()) {
            newErr << "headless: " << newOptions.inputPath << ": " << script.error << '\n';
            return 2;
        }
    }
    // Such an event would otherwise be passed over in silence: with 60 frames, an event at frame
    // 61 is never reached.
    for (const InputEvent& event : script.events) {
        if (event.frame > newOptions.frames) {
            newErr << "headless: " << newOptions.inputPath << ": line " << event.line << ": frame "
                   << event.frame << " is after the last frame (" << newOptions.frames
                   << "); raise --frames\n";
            return 2;
        }
    }

    // Declared before the session, so the lock is destroyed after it.
    FolderLock lock;
    if (!LockDataFolder(newOptions.dataDir, "headless", lock, newErr)) return kFolderInUseStatus;
    HeadlessSession session(newOptions);
    size_t next = 0;
    size_t first = 0;
    int status = 0;
    FrameHooks hooks;
    hooks.before = [&](HeadlessSession& newSession) {
        first = next;
        const long long frame = newSession.FrameNumber() + 1;
        // Relies on events being in frame order: one whose frame has already passed would hold
        // next in place and block those behind it.
        for (; next < script.events.size() && script.events[next].frame == frame; ++next) {
            newSession.Apply(script.events[next], newErr);
        }
        return true;
    };
    hooks.after = [&](HeadlessSession& newSession) {
        // If events 2 and 3 belong to this frame, first is 2 and next is 4. State events are
        // handled here so that the file shows the result of the frame.
        for (size_t i = first; i < next; ++i) {
            if (script.events[i].kind != InputEvent::Kind::State) continue;
            if (std::string error = WriteStateFile(newSession.State(), script.events[i].name);
                !error.empty()) {
                newErr << "headless: line " << script.events[i].line << ": " << error << '\n';
                status = 1;
                return false;
            }
        }
        return true;
    };
    RunFrames(session, newOptions.frames, hooks);
    if (status != 0) return status;
    if (!newOptions.statePath.empty()) {
        // With zero frames the loop does nothing, and this writes the state right after start-up.
        if (std::string error = WriteStateFile(session.State(), newOptions.statePath); !error.empty()) {
            newErr << "headless: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
