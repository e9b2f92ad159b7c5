#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/RecursiveTimedMutex.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

// Ways of taking the mutex; each must keep out every other thread, and let its holder in again.
const std::function<void(TRecursiveTimedMutex&)> kTakers[] = {
    [](TRecursiveTimedMutex& aMutex) { aMutex.lock(); },
    [](TRecursiveTimedMutex& aMutex) {
        while (!aMutex.try_lock())
            std::this_thread::yield();
    },
    [](TRecursiveTimedMutex& aMutex) {
        while (!aMutex.try_lock_for(1ms)) {
        }
    },
};

TEST(RecursiveTimedMutexTest, HoldersTakeTurnsAndReenterHoweverTheyTakeIt) {
    TRecursiveTimedMutex mutex;
    // Plain on purpose: only the mutex orders the writes (the thread sanitizer run checks that too).
    int64_t total = 0;
    constexpr int kRounds = 3000;
    std::vector<std::thread> threads;
    for (const auto& take : kTakers) {
        threads.emplace_back([&mutex, &total, &take] {
            for (int i = 0; i < kRounds; ++i) {
                take(mutex);
                take(mutex);
                const int64_t seen = total;
                // Letting go of the inner hold must still keep the others out.
                mutex.unlock();
                std::this_thread::yield();
                total = seen + 1;
                mutex.unlock();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(total, static_cast<int64_t>(std::size(kTakers)) * kRounds);
}

TEST(RecursiveTimedMutexTest, OthersAreRefusedUntilTheLastHoldEnds) {
    TRecursiveTimedMutex mutex;
    mutex.lock();
    ASSERT_TRUE(mutex.try_lock());
    ASSERT_TRUE(mutex.try_lock_for(0ms));
    const auto othersGetIt = [&mutex] {
        bool plain = true;
        bool timed = true;
        std::thread other([&] {
            plain = mutex.try_lock();
            if (plain)
                mutex.unlock();
            timed = mutex.try_lock_for(20ms);
            if (timed)
                mutex.unlock();
        });
        other.join();
        return plain || timed;
    };
    for (int holds = 3; holds > 0; --holds) {
        EXPECT_FALSE(othersGetIt()) << "while the holder keeps " << holds << " holds";
        mutex.unlock();
    }
    EXPECT_TRUE(othersGetIt());
}

TEST(RecursiveTimedMutexTest, AWaiterGetsTheMutexWhenItIsReleased) {
    TRecursiveTimedMutex mutex;
    mutex.lock();
    mutex.lock();
    std::atomic<bool> waiting = false;
    bool taken = false;
    std::thread waiter([&] {
        waiting = true;
        // Far longer than the test lasts: only the release can end this wait with the mutex.
        taken = mutex.try_lock_for(10min);
        if (taken)
            mutex.unlock();
    });
    while (!waiting)
        std::this_thread::yield();
    mutex.unlock();
    mutex.unlock();
    waiter.join();
    EXPECT_TRUE(taken);
}

} // namespace
