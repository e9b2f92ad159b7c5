/*
 * Checks TSharedTimedMutex across threads: which attempts succeed against each kind of hold,
 * whether readers can see a writer's unfinished work, and whether waiting writers get in. The
 * first test holds the mutex on the test thread and makes the attempts from a second one, since a
 * thread must not try a mutex it already holds. The last two tests pass the mutex to the helpers
 * in TimedLockTurns.h and judge the answer.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/SharedTimedMutex.h"
#include "TimedLockTurns.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

enum class THeld { Nothing, Shared, Exclusive };

struct TAttempts {
    bool Exclusive;
    bool ExclusiveTimed;
    bool Shared;
    bool SharedTimed;
};

// What another thread gets while the mutex is held as aHeld.
TAttempts AttemptsWhile(TSharedTimedMutex& aMutex, THeld aHeld) {
    // Both start without the mutex and at most one takes it. Its destructor lets go when the
    // function returns, so the caller finds the mutex free.
    std::unique_lock exclusive(aMutex, std::defer_lock);
    std::shared_lock shared(aMutex, std::defer_lock);
    if (aHeld == THeld::Exclusive)
        exclusive.lock();
    if (aHeld == THeld::Shared)
        shared.lock();
    TAttempts attempts {};
    std::thread other([&] {
        // Undoes a successful attempt at once. With nothing held, a try_lock that kept the mutex
        // would spoil the three attempts after it.
        const auto release = [](bool aTaken, auto aUnlock) {
            if (aTaken)
                aUnlock();
            return aTaken;
        };
        attempts.Exclusive = release(aMutex.try_lock(), [&] { aMutex.unlock(); });
        attempts.ExclusiveTimed = release(aMutex.try_lock_for(20ms), [&] { aMutex.unlock(); });
        attempts.Shared = release(aMutex.try_lock_shared(), [&] { aMutex.unlock_shared(); });
        attempts.SharedTimed = release(aMutex.try_lock_shared_for(20ms), [&] { aMutex.unlock_shared(); });
    });
    // attempts is plain data, so it may be read only after the join.
    other.join();
    return attempts;
}

TEST(SharedTimedMutexTest, WhatAnotherThreadGetsWhileTheMutexIsHeld) {
    const struct {
        THeld Held;
        TAttempts Expected;
    } cases[] = {
        {THeld::Nothing, {true, true, true, true}},
        {THeld::Shared, {false, false, true, true}},
        {THeld::Exclusive, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        TSharedTimedMutex mutex;
        const TAttempts got = AttemptsWhile(mutex, c.Held);
        // An enum class does not print by itself, so the messages show its number: 0 for nothing,
        // 1 for shared, 2 for exclusive.
        const int held = static_cast<int>(c.Held);
        EXPECT_EQ(got.Exclusive, c.Expected.Exclusive) << "held as " << held;
        EXPECT_EQ(got.ExclusiveTimed, c.Expected.ExclusiveTimed) << "held as " << held;
        EXPECT_EQ(got.Shared, c.Expected.Shared) << "held as " << held;
        EXPECT_EQ(got.SharedTimed, c.Expected.SharedTimed) << "held as " << held;
        // Whatever was held is let go again: the mutex is free for a writer afterwards.
        EXPECT_TRUE(mutex.try_lock()) << "held as " << held;
        mutex.unlock();
    }
}

TEST(SharedTimedMutexTest, ReadersNeverSeeAWriterHalfWay) {
    TSharedTimedMutex mutex;
    // Plain on purpose: only the mutex orders these (the thread sanitizer run checks that too).
    int64_t first = 0;
    int64_t second = 0;
    constexpr int kRounds = 2000;
    std::atomic<int> torn = 0;
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            while (!mutex.try_lock_for(1ms)) {
            }
            ++first;
            // Yielding between the two increments widens the moment in which the counters differ,
            // so a reader let in too early is likely to notice.
            std::this_thread::yield();
            ++second;
            mutex.unlock();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            const std::lock_guard guard(mutex);
            ++first;
            std::this_thread::yield();
            ++second;
        }
    });
    for (int reader = 0; reader < 2; ++reader) {
        threads.emplace_back([&, reader] {
            for (int i = 0; i < kRounds; ++i) {
                if (reader == 0) {
                    while (!mutex.try_lock_shared_for(1ms)) {
                    }
                } else {
                    mutex.lock_shared();
                }
                if (first != second)
                    ++torn;
                mutex.unlock_shared();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(torn, 0);
    // Two writers of 2000 rounds give 4000. Less would mean that both were in at once and an
    // increment was lost.
    EXPECT_EQ(first, 2 * kRounds);
    EXPECT_EQ(second, 2 * kRounds);
}

TEST(SharedTimedMutexTest, AWaitingWriterGetsTheMutexWhenTheLastReaderLeaves) {
    TSharedTimedMutex mutex;
    mutex.lock_shared();
    mutex.lock_shared();
    // The waiter needs the mutex alone, so the first unlock must not let it in; the second one
    // does.
    EXPECT_TRUE(WaiterGetsItOnRelease(mutex, [&] {
        mutex.unlock_shared();
        mutex.unlock_shared();
    }));
}

TEST(SharedTimedMutexTest, WritersTakeTurnsHoweverTheyTakeIt) {
    TSharedTimedMutex mutex;
    constexpr int kRounds = 3000;
    // Three takers of 3000 rounds each must reach 9000.
    EXPECT_EQ(CountInTurns(mutex, kRounds), kTakerCount * kRounds);
}

} // namespace
