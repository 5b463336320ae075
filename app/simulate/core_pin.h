#pragma once

#include <memory>
#include <optional>

/// What CorePin asks of the system about the calling thread; tests give their own.
class ThreadCores {
public:
    virtual ~ThreadCores() = default;
    /// How many cores the thread was allowed when this was made (0: unknown).
    virtual int AllowedCount() = 0;
    /// Allows the thread only the core it runs on now.
    virtual bool PinToCurrent() = 0;
    /// Allows the thread the cores it was allowed when this was made.
    virtual bool Release() = 0;
    /// A steady clock, in seconds.
    virtual double Seconds() = 0;
    /// Seconds the thread has waited, runnable, for a core since it started; nothing where unknown.
    virtual std::optional<double> WaitedSeconds() = 0;
};

/// The calling thread's cores (Linux; elsewhere nothing is known and nothing changes).
std::unique_ptr<ThreadCores> CurrentThreadCores();

/// Keeps a thread that sleeps in the file system every frame (a save on disk) on one core while that core
/// is free: the scheduler wakes it on whichever core is idle, where none of its data is in the caches.
/// Looks every quarter of a second at how long the thread waited to run: a core that other work keeps busy
/// is let go, and the thread is pinned again to the core it runs on once it no longer waits. Does nothing
/// where that wait cannot be read or one core only is allowed. Restores the allowed cores when it ends.
class CorePin {
public:
    /// A share of a look's time spent waiting for the core above which the core is let go.
    static constexpr double kBusyShare = 0.1;
    /// Seconds between looks, and frames between readings of the clock.
    static constexpr double kLookSeconds = 0.25;
    static constexpr int kFramesPerClock = 64;

    explicit CorePin(std::unique_ptr<ThreadCores> newCores = CurrentThreadCores());
    ~CorePin();
    CorePin(const CorePin&) = delete;
    CorePin& operator=(const CorePin&) = delete;

    /// Called once a frame.
    void Frame();
    bool Pinned() const { return pinned; }

private:
    void Look(double newNow);
    void Stop();

    std::unique_ptr<ThreadCores> cores;
    bool active = false;
    bool pinned = false;
    int frames = 0;
    double lookedAt = 0.0;
    double waitedAt = 0.0;
};
