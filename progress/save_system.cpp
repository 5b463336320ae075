#include "progress/save_system.h"

#include "platform/storage.h"
#include "progress/save_file.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

::PlayerData SaveSystem::PlayerData;

namespace {

// Everything the save service remembers between calls besides the live record.
struct SaveState {
    std::string directory;
    std::string path;
    std::vector<std::string> notices;
    std::vector<uint8_t> buffer;  // reused by every save
    bool folderReady = false;
    // A file we could neither read nor move aside: saving would overwrite it, so saving stays off.
    bool savingUnsafe = false;
    // The notice of a failing save, shown until a save succeeds.
    std::string failureNotice;
};

SaveState& State() {
    static SaveState state;
    return state;
}

void Tell(const std::string& newNotice, const std::string& newDetail) {
    std::fprintf(stderr, "ringfire: %s\n", newDetail.c_str());
    State().notices.push_back(newNotice);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves an unreadable file aside under a name no other file has; returns the new name or empty with
// `outError`. The rename itself refuses a taken name, so a kept file is never replaced.
std::string KeepAside(const std::string& newPath, std::string& outError) {
    const std::string base = newPath + ".unreadable-" + UtcStamp();
    for (int n = 1; n <= 100000; ++n) {
        std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        outError = Storage::RenameWithoutReplacing(newPath, target, taken);
        if (!outError.empty()) return "";
        if (!taken) return target;
    }
    outError = "every name from " + base + " to " + base + "-100000 is taken";
    return "";
}

std::string FileName(const std::string& newPath) {
    return newPath.substr(newPath.find_last_of('/') + 1);
}

}  // namespace

void SaveSystem::SetDirectory(const std::string& newDirectory) {
    SaveState& state = State();
    state = SaveState();
    state.directory = newDirectory;
    while (state.directory.size() > 1 && state.directory.back() == '/') state.directory.pop_back();
    state.path = state.directory + "/" + kFileName;
}

std::string SaveSystem::FilePath() {
    if (State().directory.empty()) SetDirectory(Storage::DefaultDataDirectory());
    return State().path;
}

void SaveSystem::Load() {
    const std::string path = FilePath();
    SaveState& state = State();
    state.savingUnsafe = false;
    std::string probeError;
    Storage::Presence presence = Storage::Probe(path, probeError);
    if (presence == Storage::Presence::Missing) {
        PlayerData = ::PlayerData();
        return;
    }
    if (presence == Storage::Presence::Unknown) {
        // The folder cannot be searched (no permission, too long a path): nothing is known of the file, so
        // nothing is moved and nothing is written.
        PlayerData = ::PlayerData();
        state.savingUnsafe = true;
        Tell("Your save folder cannot be used, so this game will not be saved (nothing there was changed).",
             probeError + "; saving is off for this run");
        return;
    }
    SaveReadResult read = ReadSaveFile(path);
    if (read.record) {
        PlayerData = std::move(*read.record);
        ValidPlayerData(PlayerData);
        return;
    }
    PlayerData = ::PlayerData();
    std::string moveError;
    std::string kept = KeepAside(path, moveError);
    if (!kept.empty()) {
        Tell("Your saved progress could not be read. It was kept as " + FileName(kept) +
                 " and a new game started.",
             "save file " + path + " is unreadable (" + read.error + "); kept as " + kept +
                 ", starting a new record");
        return;
    }
    state.savingUnsafe = true;
    Tell(
        "Your saved progress could not be read and could not be moved aside, so this game will not be saved "
        "(the file is left as it was).",
        "save file " + path + " is unreadable (" + read.error + ") and could not be kept aside (" +
            moveError + "); saving is off for this run so the file is not overwritten");
}

void SaveSystem::Save() {
    SaveState& state = State();
    if (state.path.empty()) FilePath();
    if (state.savingUnsafe) return;
    std::string error = state.folderReady ? "" : Storage::CreateDirectories(state.directory);
    if (error.empty()) {
        state.folderReady = true;
        SerializePlayerData(PlayerData, state.buffer);
        error = Storage::WriteAtomically(state.path, state.buffer);
    }
    if (error.empty()) {
        if (!state.failureNotice.empty()) {
            std::erase(state.notices, state.failureNotice);
            state.failureNotice.clear();
            std::fprintf(stderr, "ringfire: saving works again (%s)\n", state.path.c_str());
        }
        return;
    }
    // The folder may have been removed or replaced since it was made: look again on the next save.
    state.folderReady = false;
    if (!state.failureNotice.empty()) return;
    state.failureNotice = "Your progress could not be saved; the game goes on and keeps trying.";
    Tell(state.failureNotice, "saving failed: " + error + " (the previous save file, if any, is unchanged)");
}

const std::vector<std::string>& SaveSystem::Notices() {
    return State().notices;
}
