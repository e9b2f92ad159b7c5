#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace plat {

// std::shared_timed_mutex's behaviour (one writer or many readers; either may give up after a
// while) built like TTimedMutex of a plain mutex and a condition variable, so that the thread
// sanitizer sees the order it gives, which it cannot through pthread_rwlock_clockrdlock and
// pthread_rwlock_clockwrlock. Readers are not held back by a waiting writer, as with the
// standard's type on this system.
class TSharedTimedMutex {
public:
    TSharedTimedMutex() = default;
    TSharedTimedMutex(const TSharedTimedMutex&) = delete;
    TSharedTimedMutex& operator=(const TSharedTimedMutex&) = delete;

    void lock();
    [[nodiscard]] bool try_lock();
    // False when readers or a writer still held the mutex after aWait.
    template <class Rep, class Period>
    [[nodiscard]] bool try_lock_for(const std::chrono::duration<Rep, Period>& aWait) {
        std::unique_lock guard(FMutex);
        if (!FReleased.wait_for(guard, aWait, [this] { return !FWriting && FReaders == 0; }))
            return false;
        FWriting = true;
        return true;
    }
    void unlock();

    void lock_shared();
    [[nodiscard]] bool try_lock_shared();
    // False when a writer still held the mutex after aWait.
    template <class Rep, class Period>
    [[nodiscard]] bool try_lock_shared_for(const std::chrono::duration<Rep, Period>& aWait) {
        std::unique_lock guard(FMutex);
        if (!FReleased.wait_for(guard, aWait, [this] { return !FWriting; }))
            return false;
        ++FReaders;
        return true;
    }
    void unlock_shared();

private:
    std::mutex FMutex;
    std::condition_variable FReleased;
    bool FWriting = false;
    uint32_t FReaders = 0;
};

} // namespace plat
