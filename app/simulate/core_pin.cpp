/*
 * Keeps a thread on one core while it seldom has to wait there, judging by the system's count of
 * its waiting time. The CorePin constructor takes a first reading and pins; Frame now and then
 * reads the clock and calls Look, which compares readings and releases or pins again. On Linux the
 * calls act on the calling thread, so a CorePin must be made, used and destroyed on the same one.
 * Elsewhere the core count is 0, which leaves it inactive.
 */
#include "app/simulate/core_pin.h"

#include <chrono>
#include <cstdlib>

#if defined(__linux__)
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#endif

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

#if defined(__linux__)

class LinuxThreadCores : public ThreadCores {
public:
    LinuxThreadCores() {
        // This mask is what Release restores. If the call fails, the count stays 0 and CorePin
        // never pins.
        if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0) count = CPU_COUNT(&allowed);
        // Kept open: the file stays the opening thread's, and one read a look costs one call.
        stats = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    }
    ~LinuxThreadCores() override {
        if (stats >= 0) ::close(stats);
    }
    int AllowedCount() override { return count; }
    bool PinToCurrent() override {
        const int core = ::sched_getcpu();
        if (core < 0 || core >= CPU_SETSIZE || !CPU_ISSET(core, &allowed)) return false;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        return ::sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    bool Release() override { return ::sched_setaffinity(0, sizeof(allowed), &allowed) == 0; }
    double Seconds() override { return SteadySeconds(); }
    std::optional<double> WaitedSeconds() override {
        // "<ns on a core> <ns waiting for one> <time slices>"
        if (stats < 0) return std::nullopt;
        char text[96];
        // Reading at offset 0 gives fresh figures without reopening or seeking; one byte is left
        // for the terminator.
        const ssize_t got = ::pread(stats, text, sizeof(text) - 1, 0);
        if (got <= 0) return std::nullopt;
        text[got] = '\0';
        char* end = nullptr;
        std::strtoull(text, &end, 10);
        char* waitEnd = nullptr;
        const unsigned long long waited = std::strtoull(end, &waitEnd, 10);
        // No second number was found. Otherwise "5000 2000000000 7" yields 2.0 seconds.
        if (waitEnd == end) return std::nullopt;
        return static_cast<double>(waited) * 1e-9;
    }

private:
    cpu_set_t allowed{};
    int count = 0;
    int stats = -1;
};

#else

class UnknownThreadCores : public ThreadCores {
public:
    int AllowedCount() override { return 0; }
    bool PinToCurrent() override { return false; }
    bool Release() override { return false; }
    double Seconds() override { return SteadySeconds(); }
    std::optional<double> WaitedSeconds() override { return std::nullopt; }
};

#endif

}  // namespace

std::unique_ptr<ThreadCores> CurrentThreadCores() {
#if defined(__linux__)
    return std::make_unique<LinuxThreadCores>();
#else
    return std::make_unique<UnknownThreadCores>();
#endif
}

CorePin::CorePin(std::unique_ptr<ThreadCores> newCores) : cores(std::move(newCores)) {
    if (!cores || cores->AllowedCount() < 2) return;
    // Without the wait there is no telling a busy core, so the thread is never pinned.
    const std::optional<double> waited = cores->WaitedSeconds();
    if (!waited) return;
    waitedAt = *waited;
    lookedAt = cores->Seconds();
    pinned = cores->PinToCurrent();
    active = pinned;
}

CorePin::~CorePin() {
    if (pinned) cores->Release();
}

void CorePin::Frame() {
    // At 1000 frames a second the clock is read every 64 ms, so a look comes at about every fourth
    // reading, after 256 ms.
    if (!active || ++frames < kFramesPerClock) return;
    frames = 0;
    const double now = cores->Seconds();
    if (now - lookedAt >= kLookSeconds) Look(now);
}

void CorePin::Look(double newNow) {
    const std::optional<double> waited = cores->WaitedSeconds();
    if (!waited) {
        Stop();
        return;
    }
    // Over a look of 0.25 s, more than 0.025 s of waiting counts as busy.
    const bool busy = (*waited - waitedAt) > kBusyShare * (newNow - lookedAt);
    waitedAt = *waited;
    lookedAt = newNow;
    if (pinned && busy) {
        // On failure `pinned` stays true, so the destructor tries the release once more.
        if (!cores->Release()) {
            active = false;
            return;
        }
        pinned = false;
    } else if (!pinned && !busy) {
        // The core it runs on now is one the scheduler found free.
        pinned = cores->PinToCurrent();
        if (!pinned) active = false;
    }
}

void CorePin::Stop() {
    if (pinned) pinned = !cores->Release();
    active = false;
}
