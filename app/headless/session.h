#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/input_script.h"

class World;

/// How a headless game runs (the `ringfire headless` flags).
struct HeadlessOptions {
    std::string dataDir;
    int frames = 60;
    float dt = 1.0f / 60.0f;
    uint32_t seed = 1;
    std::string inputPath;
    std::string statePath;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

/// One game without a window: the scene built on a seeded World, the save file in the data folder, frames of
/// a fixed length, input fed through the same touch path a real screen uses. Nothing reads a clock, so the
/// same options and events give the same game. One session lives at a time (the controller and the record are
/// process-wide).
class HeadlessSession {
public:
    /// Builds the content and the scene and runs the controller's start-up (before frame 1).
    explicit HeadlessSession(const HeadlessOptions& newOptions);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    /// Feeds one event into the next frame. Tap: a touch begins at the point in the next frame and lifts in
    /// the one after. Press: the same at the centre of that widget (a note on `newLog` if it is not shown).
    /// Hide / Show: the social SDK hides or shows the game. State events are the caller's.
    void Apply(const InputEvent& newEvent, std::ostream& newLog);
    /// Runs one frame of the session's frame time.
    void Frame();
    /// Frames run so far (0 right after start-up).
    long long FrameNumber() const { return frame; }
    /// The state JSON now.
    nlohmann::ordered_json State() const;

    World& GetWorld() { return *world; }

private:
    HeadlessOptions options;
    std::unique_ptr<World> world;
    long long frame = 0;
    int nextFinger = 1;
};

/// What a run does around each frame of a session: `before` feeds the next frame's input, `after` looks at
/// the frame just run. Either returns false to end the run there. Empty hooks do nothing.
struct FrameHooks {
    std::function<bool(HeadlessSession&)> before;
    std::function<bool(HeadlessSession&)> after;
};

/// The frame loop that `ringfire headless` and `ringfire simulate` share: up to newFrames frames, each
/// between its hooks. Returns the frames run.
long long RunFrames(HeadlessSession& newSession, long long newFrames, const FrameHooks& newHooks);

/// `ringfire headless`: runs options.frames frames with the script's events and writes the state files.
/// Returns 0, 1 when a state file cannot be written, 2 for a bad script; messages go to `newErr`.
int RunHeadless(const HeadlessOptions& newOptions, std::ostream& newErr);

/// Writes a state as JSON text (two-space indent, final newline); returns an empty string or the error.
std::string WriteStateFile(const nlohmann::ordered_json& newState, const std::string& newPath);
