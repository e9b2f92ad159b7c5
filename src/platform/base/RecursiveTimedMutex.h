#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace plat {

// std::recursive_timed_mutex's behaviour (the holder may take it again; others may give up after a
// while) built like TTimedMutex of a plain mutex and a condition variable, so that the thread
// sanitizer sees the order it gives, which it cannot through pthread_mutex_clocklock.
class TRecursiveTimedMutex {
public:
    TRecursiveTimedMutex() = default;
    TRecursiveTimedMutex(const TRecursiveTimedMutex&) = delete;
    TRecursiveTimedMutex& operator=(const TRecursiveTimedMutex&) = delete;

    void lock();
    [[nodiscard]] bool try_lock();
    // False when another thread still held the mutex after aWait.
    template <class Rep, class Period>
    [[nodiscard]] bool try_lock_for(const std::chrono::duration<Rep, Period>& aWait) {
        std::unique_lock guard(FMutex);
        const std::thread::id self = std::this_thread::get_id();
        if (!FReleased.wait_for(guard, aWait, [&] { return FDepth == 0 || FOwner == self; }))
            return false;
        Take(self);
        return true;
    }
    void unlock();

private:
    // With FMutex held and the mutex free or already the caller's.
    void Take(std::thread::id aSelf);

    std::mutex FMutex;
    std::condition_variable FReleased;
    std::thread::id FOwner;
    uint32_t FDepth = 0;
};

} // namespace plat
