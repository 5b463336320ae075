#include "platform/storage.h"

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
    int fd = ::open(newPath.c_str(), O_RDONLY | O_CLOEXEC);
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

std::string Storage::WriteAtomically(const std::string& newPath, const std::string& newTempPath,
                                     std::span<const uint8_t> newBytes) {
    int fd = injectedFault == Fault::OpenFails
                 ? (errno = EACCES, -1)
                 : ::open(newTempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("create", newTempPath, errno);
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
        ::unlink(newTempPath.c_str());
        return Reason("write", newTempPath, error);
    }
    std::string renamed = Rename(newTempPath, newPath);
    if (!renamed.empty()) ::unlink(newTempPath.c_str());
    return renamed;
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
