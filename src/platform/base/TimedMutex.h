#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

// A mutex whose lock can give up after a while: a painter skips a frame rather than wait for ever
// on a buffer someone else holds. Made of a plain mutex and a condition variable instead of
// std::timed_mutex, whose timed lock (pthread_mutex_clocklock) the thread sanitizer does not see:
// it would then report every unlock as one of a mutex nobody locked, and miss the ordering the
// lock gives. Named like the standard's lockables so that std::unique_lock and friends take it.
class TTimedMutex {
public:
    TTimedMutex() = default;
    TTimedMutex(const TTimedMutex&) = delete;
    TTimedMutex& operator=(const TTimedMutex&) = delete;

    void lock();
    [[nodiscard]] bool try_lock();
    // False when the mutex was still held by another thread after aWait.
    template <class Rep, class Period>
    [[nodiscard]] bool try_lock_for(const std::chrono::duration<Rep, Period>& aWait) {
        std::unique_lock guard(FMutex);
        if (!FReleased.wait_for(guard, aWait, [this] { return !FLocked; }))
            return false;
        FLocked = true;
        return true;
    }
    void unlock();

private:
    std::mutex FMutex;
    std::condition_variable FReleased;
    bool FLocked = false;
};

} // namespace plat
