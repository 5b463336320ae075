#pragma once

#include <string>

/// One game per data folder: an advisory write lock (fcntl) on `ringfire.lock` in the folder, held from
/// Acquire until the lock is destroyed (or the process ends, however it ends). The file holds the owner's
/// process id, for people; the lock itself is what counts.
class FolderLock {
public:
    enum class Outcome { Held, Busy, Failed };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// Takes the lock of `newFolder` (which must exist). Busy: another process holds it (HolderPid says
    /// which); Failed: the lock file cannot be used (Error says why).
    Outcome Acquire(const std::string& newFolder);
    void Release();

    long HolderPid() const { return holderPid; }
    const std::string& Error() const { return error; }

    static constexpr const char* kFileName = "ringfire.lock";

private:
    int fd = -1;
    long holderPid = 0;
    std::string error;
};
