/*
 * Tests TRecursiveTimedMutex for mutual exclusion under load, for counting repeated holds by one
 * thread, and for waking a waiter on release. Attempts to get in from outside run on a separate
 * thread, because the holder itself would simply be let in again.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/RecursiveTimedMutex.h"
#include "TimedLockTurns.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

TEST(RecursiveTimedMutexTest, HoldersTakeTurnsAndReenterHoweverTheyTakeIt) {
    TRecursiveTimedMutex mutex;
    constexpr int kRounds = 3000;
    // Letting go of the inner hold must still keep the others out.
    EXPECT_EQ(CountInTurns(mutex, kRounds, 2), kTakerCount * kRounds);
}

TEST(RecursiveTimedMutexTest, OthersAreRefusedUntilTheLastHoldEnds) {
    TRecursiveTimedMutex mutex;
    mutex.lock();
    ASSERT_TRUE(mutex.try_lock());
    // The third hold, each taken through a different call; all must count alike.
    ASSERT_TRUE(mutex.try_lock_for(0ms));
    const auto othersGetIt = [&mutex] {
        bool plain = true;
        bool timed = true;
        std::thread other([&] {
            plain = mutex.try_lock();
            // Gives the mutex straight back, so a successful attempt does not spoil the timed one
            // that follows.
            if (plain)
                mutex.unlock();
            timed = mutex.try_lock_for(20ms);
            if (timed)
                mutex.unlock();
        });
        other.join();
        return plain || timed;
    };
    // Checks before each unlock: others are refused at 3, 2 and 1 holds and get in at 0.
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
    EXPECT_TRUE(WaiterGetsItOnRelease(mutex, [&] {
        mutex.unlock();
        mutex.unlock();
    }));
}

} // namespace
