#include "app/common/data_folder.h"

#include <unistd.h>

#include <filesystem>

#include "platform/storage.h"
#include "progress/save_system.h"

namespace {

// Temporary save files of games that were killed between writing and renaming. Only the lock holder may
// remove them: no other game writes into the folder while it holds it.
void RemoveStaleTemporaries(const std::string& newFolder) {
    const std::string prefix = std::string(SaveSystem::kFileName) + Storage::kTemporaryMark;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(newFolder, error)) {
        if (entry.path().filename().string().starts_with(prefix) &&
            entry.symlink_status(error).type() == std::filesystem::file_type::regular) {
            ::unlink(entry.path().c_str());
        }
    }
}

}  // namespace

bool LockDataFolder(const std::string& newFolder, const char* newCommand, FolderLock& outLock,
                    std::ostream& newErr) {
    // A folder that cannot be made is reported by the first save; the game goes on without it.
    if (!Storage::CreateDirectories(newFolder).empty()) return true;
    switch (outLock.Acquire(newFolder)) {
        case FolderLock::Outcome::Held:
            RemoveStaleTemporaries(newFolder);
            return true;
        case FolderLock::Outcome::Busy:
            newErr << "ringfire " << newCommand << ": another game (process " << outLock.HolderPid()
                   << ") is using the data folder " << newFolder
                   << "; close it first or choose another data folder. The save file was not touched.\n";
            return false;
        case FolderLock::Outcome::Failed:
            newErr << "ringfire " << newCommand << ": " << outLock.Error()
                   << " (the game goes on, but a second game on this folder would not be stopped)\n";
            return true;
    }
    return true;
}
