#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TimedMutex.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

// Ways of taking the mutex; each must keep out every other holder.
const std::function<void(TTimedMutex&)> kTakers[] = {
    [](TTimedMutex& aMutex) { aMutex.lock(); },
    [](TTimedMutex& aMutex) {
        while (!aMutex.try_lock())
            std::this_thread::yield();
    },
    [](TTimedMutex& aMutex) {
        while (!aMutex.try_lock_for(1ms)) {
        }
    },
};

TEST(TimedMutexTest, HoldersTakeTurnsHoweverTheyTakeIt) {
    TTimedMutex mutex;
    // Plain on purpose: only the mutex orders the writes (the thread sanitizer run checks that too).
    int64_t total = 0;
    constexpr int kRounds = 5000;
    std::vector<std::thread> threads;
    for (const auto& take : kTakers) {
        threads.emplace_back([&mutex, &total, &take] {
            for (int i = 0; i < kRounds; ++i) {
                take(mutex);
                const int64_t seen = total;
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

TEST(TimedMutexTest, AHeldMutexRefusesUntilItsHolderLetsGo) {
    TTimedMutex mutex;
    std::atomic<bool> held = false;
    std::atomic<bool> release = false;
    std::thread holder([&] {
        const std::lock_guard guard(mutex);
        held = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!held)
        std::this_thread::yield();
    EXPECT_FALSE(mutex.try_lock());
    EXPECT_FALSE(mutex.try_lock_for(0ms));
    EXPECT_FALSE(mutex.try_lock_for(20ms)) << "gives up while the holder keeps it";
    release = true;
    holder.join();
    ASSERT_TRUE(mutex.try_lock());
    mutex.unlock();
}

TEST(TimedMutexTest, AWaiterGetsTheMutexWhenItIsReleased) {
    TTimedMutex mutex;
    std::unique_lock held(mutex);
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
    held.unlock();
    waiter.join();
    EXPECT_TRUE(taken);
}

} // namespace
