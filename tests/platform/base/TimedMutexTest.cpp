/*
 * Checks that TTimedMutex admits one holder at a time, refuses others while it is held and lets a
 * waiter in on release; the first and last checks use the helpers of TimedLockTurns.h.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TimedMutex.h"
#include "TimedLockTurns.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

TEST(TimedMutexTest, HoldersTakeTurnsHoweverTheyTakeIt) {
    TTimedMutex mutex;
    constexpr int kRounds = 5000;
    // Three takers of 5000 rounds each must reach 15000.
    EXPECT_EQ(CountInTurns(mutex, kRounds), kTakerCount * kRounds);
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
    // The flag only asks the holder to go; the join proves that its guard has unlocked, so the
    // next try_lock cannot come too early.
    holder.join();
    ASSERT_TRUE(mutex.try_lock());
    mutex.unlock();
}

TEST(TimedMutexTest, AWaiterGetsTheMutexWhenItIsReleased) {
    TTimedMutex mutex;
    mutex.lock();
    EXPECT_TRUE(WaiterGetsItOnRelease(mutex, [&] { mutex.unlock(); }));
}

} // namespace
