// The page's "Import progress" (web/ringfire_page.js): a saved game from another device or the native game
// replaces the current one only when the game's own reader accepts it.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "platform/storage.h"
#include "progress/save_file.h"
#include "progress/save_system.h"

namespace {

// A copy of `newText` in memory the page frees (Module._free).
char* PageString(const std::string& newText) {
    char* copy = static_cast<char*>(std::malloc(newText.size() + 1));
    if (copy) std::memcpy(copy, newText.c_str(), newText.size() + 1);
    return copy;
}

}  // namespace

/// Checks `newSize` bytes at `newBytes` as a save file; when they read, stops the game (whose per-frame save
/// would write the old record over them) and puts them in place of the save file, for the page to start
/// again from. Returns null then, or else why the file was refused (the game goes on, its file untouched).
extern "C" EMSCRIPTEN_KEEPALIVE char* ringfire_import_save(const std::uint8_t* newBytes, int newSize) {
    const std::span<const std::uint8_t> bytes(newBytes, newSize > 0 ? std::size_t(newSize) : 0);
    const SaveReadResult read = DeserializePlayerData(bytes);
    if (!read.record) return PageString(read.error.empty() ? "not a saved game" : read.error);
    emscripten_pause_main_loop();
    const std::string path = SaveSystem::FilePath();
    if (std::string error = Storage::WriteAtomically(path, bytes); !error.empty()) {
        emscripten_resume_main_loop();
        return PageString(error);
    }
    return nullptr;
}
