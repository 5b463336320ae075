#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct flock WholeFile(short newType) {
    struct flock range {};
    range.l_type = newType;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

}  // namespace

FolderLock::~FolderLock() {
    Release();
}

void FolderLock::Release() {
    // Closing the descriptor drops the process's lock on the file.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

FolderLock::Outcome FolderLock::Acquire(const std::string& newFolder) {
    Release();
    holderPid = 0;
    error.clear();
    const std::string path = newFolder + "/" + kFileName;
    // Never through a link, never blocking on a FIFO; the type is checked on what was opened.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot use the lock file " + path + ": " +
                (fd < 0 ? std::strerror(errno) : "not a regular file");
        Release();
        return Outcome::Failed;
    }
    // Another process may let go between the two calls: then try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct flock range = WholeFile(F_WRLCK);
        if (::fcntl(fd, F_SETLK, &range) == 0) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
                // The text is only a courtesy; the lock is held either way.
            }
            return Outcome::Held;
        }
        if (errno != EACCES && errno != EAGAIN) {
            error = "cannot lock " + path + ": " + std::strerror(errno);
            Release();
            return Outcome::Failed;
        }
        struct flock holder = WholeFile(F_WRLCK);
        if (::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) {
            holderPid = holder.l_pid;
            Release();
            return Outcome::Busy;
        }
    }
    error = "cannot lock " + path + ": it is taken and released again and again";
    Release();
    return Outcome::Failed;
}
