#pragma once

// Checks shared by the tests of the timed mutexes: holders taking turns, and a waiter let in.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// Threads, one per way of taking aMutex (lock, try_lock, try_lock_for), each aRounds times adding
// one to a plain counter while they hold it: the count they reach. Each takes it aHolds times and
// lets go of all holds but one before its write. Plain on purpose: only the mutex orders the
// writes, so a mutex that lets two in at once loses some (and the thread sanitizer run says so).
template <class TMutex> int64_t CountInTurns(TMutex& aMutex, int aRounds, int aHolds = 1) {
    using namespace std::chrono_literals;
    const std::function<void(TMutex&)> takers[] = {
        [](TMutex& aTaken) { aTaken.lock(); },
        [](TMutex& aTaken) {
            while (!aTaken.try_lock())
                std::this_thread::yield();
        },
        [](TMutex& aTaken) {
            while (!aTaken.try_lock_for(1ms)) {
            }
        },
    };
    int64_t total = 0;
    std::vector<std::thread> threads;
    for (const auto& take : takers) {
        threads.emplace_back([&, take] {
            for (int i = 0; i < aRounds; ++i) {
                for (int hold = 0; hold < aHolds; ++hold)
                    take(aMutex);
                const int64_t seen = total;
                for (int hold = 1; hold < aHolds; ++hold)
                    aMutex.unlock();
                std::this_thread::yield();
                total = seen + 1;
                aMutex.unlock();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    return total;
}

// The ways CountInTurns takes a mutex.
inline constexpr int64_t kTakerCount = 3;

// Whether another thread, waiting on aMutex (which aRelease lets go) far longer than a test lasts,
// gets it once aRelease ran: only the release can end that wait with the mutex.
template <class TMutex> bool WaiterGetsItOnRelease(TMutex& aMutex, const std::function<void()>& aRelease) {
    using namespace std::chrono_literals;
    std::atomic<bool> waiting = false;
    bool taken = false;
    std::thread waiter([&] {
        waiting = true;
        taken = aMutex.try_lock_for(10min);
        if (taken)
            aMutex.unlock();
    });
    while (!waiting)
        std::this_thread::yield();
    aRelease();
    waiter.join();
    return taken;
}
