#pragma once

#include <ostream>
#include <string>

#include "platform/folder_lock.h"

/// Exit status of a game started on a data folder another game is using.
inline constexpr int kFolderInUseStatus = 3;

/// Makes the data folder and takes its lock for the whole run, so no second game writes the same save.
/// Returns false, after telling `newErr` which process holds the folder, when another game has it; the save
/// file is not touched. A lock that cannot be made at all (read-only folder) is reported and the run goes on.
bool LockDataFolder(const std::string& newFolder, const char* newCommand, FolderLock& outLock,
                    std::ostream& newErr);
