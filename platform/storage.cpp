#include "platform/storage.h"

#include <charconv>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Test-only: which failure the next operations pretend to meet.
Storage::Fault injectedFault = Storage::Fault::None;

std::string Reason(const std::string& newWhat, const std::string& newPath, int newErrno) {
    return "cannot " + newWhat + " " + newPath + ": " + std::strerror(newErrno);
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : ".";
}

bool WriteAll(int newFd, const uint8_t* newData, size_t newSize) {
    while (newSize > 0) {
        ssize_t written = ::write(newFd, newData, newSize);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        newData += written;
        newSize -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::string Storage::DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/ringfire";
    return HomeDirectory() + "/.local/share/ringfire";
}

std::string Storage::CreateDirectories(const std::string& newDirectory) {
    if (newDirectory.empty()) return "cannot use an empty folder name";
    // Walk the path from the top, creating each missing part.
    for (size_t end = newDirectory.find('/', 1);; end = newDirectory.find('/', end + 1)) {
        std::string part = newDirectory.substr(0, end);
        struct stat info {};
        if (::stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return "cannot use " + newDirectory + ": " + part + " is not a folder";
        } else if (errno != ENOENT) {
            return Reason("use folder", part, errno);
        } else if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            return Reason("create folder", part, errno);
        }
        if (end == std::string::npos) return "";
    }
}

Storage::Presence Storage::Probe(const std::string& newPath, std::string& outError) {
    struct stat info {};
    if (::lstat(newPath.c_str(), &info) == 0) return Presence::Present;
    // ENOTDIR: a part of the folder path is a file, so nothing can be stored there.
    if (errno == ENOENT || errno == ENOTDIR) return Presence::Missing;
    outError = Reason("look at", newPath, errno);
    return Presence::Unknown;
}

std::string Storage::ReadFile(const std::string& newPath, std::vector<uint8_t>& outBytes) {
    outBytes.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    int fd = ::open(newPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Reason("open", newPath, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return "cannot read " + newPath + ": it is not a regular file";
    }
    // One block of the file's size: growing by doubling would hold up to three times the file at once.
    outBytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t chunk[65536];
    while (true) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return Reason("read", newPath, error);
        }
        if (got == 0) break;
        outBytes.insert(outBytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return "";
}

namespace {

// Where a write to `newPath` lands: the path itself (`outLinked` left empty), or the file a symlink there
// points at (in `outLinked`). Anything at the target must be a regular file.
std::string WriteTarget(const std::string& newPath, std::string& outLinked) {
    struct stat info {};
    if (::lstat(newPath.c_str(), &info) != 0) {
        if (errno == ENOENT) return "";
        return Reason("look at", newPath, errno);
    }
    if (S_ISLNK(info.st_mode)) {
        char* real = ::realpath(newPath.c_str(), nullptr);
        if (real == nullptr) return Reason("follow the link", newPath, errno);
        outLinked = real;
        std::free(real);
        if (::stat(outLinked.c_str(), &info) != 0) return Reason("look at", outLinked, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return "cannot replace " + (outLinked.empty() ? newPath : outLinked) + ": it is not a regular file";
    }
    return "";
}

// Creates a temporary file next to `newTarget` that no one else has: O_EXCL fails on anything already there,
// a symlink included, and the next number is tried. The name is built in `outName`'s own memory: the game
// saves every frame, and that must not cost allocations.
int CreateOwnTemporary(const std::string& newTarget, std::string& outName) {
    char number[24];
    const auto append = [&](long long newValue) {
        outName.append(number, static_cast<size_t>(
                                   std::to_chars(number, number + sizeof number, newValue).ptr - number));
    };
    for (int n = 0; n < 100; ++n) {
        outName.assign(newTarget).append(Storage::kTemporaryMark);
        append(::getpid());
        outName += '.';
        append(n);
        int fd = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string Storage::WriteAtomically(const std::string& newPath, std::span<const uint8_t> newBytes) {
    std::string linked;
    if (std::string error = WriteTarget(newPath, linked); !error.empty()) return error;
    const std::string& target = linked.empty() ? newPath : linked;
    thread_local std::string tempPath;
    int fd = injectedFault == Fault::OpenFails ? (errno = EACCES, -1) : CreateOwnTemporary(target, tempPath);
    if (fd < 0) return Reason("create a temporary file for", target, errno);
    bool written;
    if (injectedFault == Fault::WriteStopsHalfway) {
        WriteAll(fd, newBytes.data(), newBytes.size() / 2);
        written = false;
        errno = ENOSPC;
    } else {
        written = WriteAll(fd, newBytes.data(), newBytes.size());
    }
    int error = errno;
    // close() reports delayed write errors (full disk on some file systems), so it counts as part of the
    // write.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(tempPath.c_str());
        return Reason("write", tempPath, error);
    }
    std::string renamed = Rename(tempPath, target);
    if (!renamed.empty()) ::unlink(tempPath.c_str());
    return renamed;
}

std::string Storage::RenameWithoutReplacing(const std::string& newFrom, const std::string& newTo,
                                            bool& outTaken) {
    outTaken = false;
    if (injectedFault == Fault::RenameFails) return Reason("rename " + newFrom + " to", newTo, EBUSY);
    // A hard link fails with EEXIST instead of replacing; then the old name goes. Where links are not
    // supported (some file systems, the browser's), a look first is the best that can be done; any other
    // failure shows again in the rename.
    if (::link(newFrom.c_str(), newTo.c_str()) == 0) {
        ::unlink(newFrom.c_str());
        return "";
    }
    if (errno == EEXIST) {
        outTaken = true;
        return "";
    }
    struct stat info {};
    if (::lstat(newTo.c_str(), &info) == 0) {
        outTaken = true;
        return "";
    }
    return Rename(newFrom, newTo);
}

std::string Storage::Rename(const std::string& newFrom, const std::string& newTo) {
    if (injectedFault == Fault::RenameFails) return Reason("rename " + newFrom + " to", newTo, EBUSY);
    if (std::rename(newFrom.c_str(), newTo.c_str()) != 0)
        return Reason("rename " + newFrom + " to", newTo, errno);
    return "";
}

void Storage::InjectFaultForTests(Fault newFault) {
    injectedFault = newFault;
}
