#include "app/common/data_folder.h"

#include "platform/storage.h"

bool LockDataFolder(const std::string& newFolder, const char* newCommand, FolderLock& outLock,
                    std::ostream& newErr) {
    // A folder that cannot be made is reported by the first save; the game goes on without it.
    if (!Storage::CreateDirectories(newFolder).empty()) return true;
    switch (outLock.Acquire(newFolder)) {
        case FolderLock::Outcome::Held:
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
