/*
 * Makes one save with bare system calls and no fsync, leaving the timing to the caller.
 */
#include "bench/support/save_floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void WriteAndRename(const std::string& newPath, const std::string& newTemp,
                    const std::vector<uint8_t>& newBytes) {
    const int fd = ::open(newTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write aborts too, so a partial file never reaches newPath.
    if (fd < 0 || ::write(fd, newBytes.data(), newBytes.size()) != static_cast<ssize_t>(newBytes.size()))
        std::abort();
    ::close(fd);
    if (std::rename(newTemp.c_str(), newPath.c_str()) != 0) std::abort();
}
