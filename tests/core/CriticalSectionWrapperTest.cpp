#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/CriticalSectionLock.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/Event.h"
#include "platform/base/Thread.h"

namespace {

class TLambdaThread : public plat::TThread {
public:
    explicit TLambdaThread(std::function<void()> aBody) : FBody(std::move(aBody)) {}
    ~TLambdaThread() override { (void)WaitFor(plat::INFINITE); }

protected:
    void Execute() override { FBody(); }

private:
    std::function<void()> FBody;
};

struct TStateCase {
    const char* Name;
    bool Destroyed;
};

const TStateCase kStateCases[] = {
    {"Usable", false},
    {"Destroyed", true},
};

class CriticalSectionStateTest : public ::testing::TestWithParam<TStateCase> {};

TEST_P(CriticalSectionStateTest, EnterAnswersWhetherTheLockIsUsable) {
    TCriticalSectionWrapper lock;
    if (GetParam().Destroyed)
        lock.Destroy();
    const bool usable = !GetParam().Destroyed;
    EXPECT_EQ(lock.Initialized(), usable);
    EXPECT_EQ(lock.Enter(), usable);
    lock.Leave();
    lock.Leave(); // one more than entered: must do nothing
    // Another thread can take a lock that was left as often as entered.
    bool otherEntered = false;
    TLambdaThread other([&] {
        otherEntered = lock.Enter();
        if (otherEntered)
            lock.Leave();
    });
    other.Start();
    ASSERT_TRUE(other.WaitFor(30000));
    EXPECT_EQ(otherEntered, usable);
}

INSTANTIATE_TEST_SUITE_P(States, CriticalSectionStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(CriticalSectionWrapperTest, IsReentrantAndHeldUntilTheOuterLeave) {
    TCriticalSectionWrapper lock;
    long long counter = 0;
    const int rounds = 20000;
    // The plain increment sits between the inner and the outer Leave: a lock that opened at the
    // inner Leave would lose counts, one that was not re-entrant would hang.
    const auto body = [&] {
        for (int i = 0; i < rounds; ++i) {
            if (!lock.Enter())
                return;
            if (!lock.Enter())
                return;
            lock.Leave();
            counter = counter + 1;
            lock.Leave();
        }
    };
    TLambdaThread first(body);
    TLambdaThread second(body);
    first.Start();
    second.Start();
    ASSERT_TRUE(first.WaitFor(60000));
    ASSERT_TRUE(second.WaitFor(60000));
    EXPECT_EQ(counter, 2LL * rounds);
}

TEST(CriticalSectionWrapperTest, AThreadWaitingToEnterGetsFalseWhenTheLockIsDestroyed) {
    TCriticalSectionWrapper lock;
    ASSERT_TRUE(lock.Enter());
    plat::TEvent trying(true, false);
    bool entered = true;
    TLambdaThread waiter([&] {
        trying.SetEvent();
        entered = lock.Enter();
    });
    waiter.Start();
    ASSERT_EQ(trying.WaitFor(30000), plat::WAIT_OBJECT_0);
    lock.Destroy();
    ASSERT_TRUE(waiter.WaitFor(30000));
    EXPECT_FALSE(entered);
    lock.Leave();
}

// Starts aThreads threads together on a fresh lock, each adding aRounds to a plain counter under it,
// and answers the sum. The first threads to find the lock held make what waiting needs at the same
// moment: all of them must end up waiting on, and being woken through, the same one.
long long CountOnAFreshLock(int aThreads, int aRounds) {
    auto lock = std::make_unique<TCriticalSectionWrapper>();
    long long counter = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < aThreads; ++t)
        threads.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < aRounds; ++i) {
                if (!lock->Enter())
                    return;
                // Read, give the others a chance to run, write back: two threads inside at once
                // lose a count.
                const long long seen = counter;
                std::this_thread::yield();
                counter = seen + 1;
                lock->Leave();
            }
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    return counter;
}

struct TContentionCase {
    const char* Name;
    int Threads;
};

const TContentionCase kContentionCases[] = {
    {.Name = "TwoThreads", .Threads = 2},
    {.Name = "EightThreads", .Threads = 8},
};

class CriticalSectionContentionTest : public ::testing::TestWithParam<TContentionCase> {};

TEST_P(CriticalSectionContentionTest, ThreadsStartingTogetherOnAFreshLockEnterOneAtATime) {
    const int threads = GetParam().Threads;
    constexpr int rounds = 50;
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::packaged_task<long long()> probe([threads] { return CountOnAFreshLock(threads, rounds); });
        auto counted = probe.get_future();
        std::thread prober(std::move(probe));
        // The limit only keeps a hang (a wake-up lost) from blocking the test run; it measures nothing.
        if (counted.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            prober.detach();
            FAIL() << "a thread stayed blocked on a lock that was left";
        }
        prober.join();
        ASSERT_EQ(counted.get(), static_cast<long long>(threads) * rounds);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, CriticalSectionContentionTest, ::testing::ValuesIn(kContentionCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Whether the thread aThreadId of this process sleeps in the kernel (state "S" in /proc).
bool IsSleeping(pid_t aThreadId) {
    std::ifstream file("/proc/self/task/" + std::to_string(aThreadId) + "/stat");
    std::stringstream text;
    text << file.rdbuf();
    const std::string stat = text.str();
    // The command name in parentheses may hold spaces; the state follows its closing one.
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

// Holds a lock, lets aWaiters threads block in Enter, then destroys the lock under them. Answers
// how many of them were refused, as they must be.
int DestroyUnderWaiters(int aWaiters) {
    auto lock = std::make_unique<TCriticalSectionWrapper>();
    if (!lock->Enter())
        return -1;
    std::atomic<int> refused = 0;
    std::vector<std::atomic<pid_t>> ids(static_cast<size_t>(aWaiters));
    std::vector<std::thread> waiters;
    // One waiter at a time: two waiters entering together may sleep on the lock's inner mutex,
    // which looks the same from outside as waiting for the lock itself.
    for (auto& id : ids) {
        waiters.emplace_back([&] {
            // Nothing between this store and the wait inside Enter can put the thread to sleep.
            id = gettid();
            if (!lock->Enter())
                ++refused;
        });
        while (id == 0 || !IsSleeping(id))
            std::this_thread::yield();
    }
    lock.reset();
    for (auto& waiter : waiters)
        waiter.join();
    return refused;
}

struct TDestroyCase {
    const char* Name;
    int Waiters;
};

const TDestroyCase kDestroyCases[] = {
    {.Name = "OneWaiter", .Waiters = 1},
    {.Name = "ThreeWaiters", .Waiters = 3},
};

class CriticalSectionDestroyTest : public ::testing::TestWithParam<TDestroyCase> {};

TEST_P(CriticalSectionDestroyTest, DestroyingTheLockRefusesEveryWaiterWithoutHanging) {
    const int waiters = GetParam().Waiters;
    for (int run = 0; run < 1000; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::packaged_task<int()> probe([waiters] { return DestroyUnderWaiters(waiters); });
        auto refused = probe.get_future();
        std::thread prober(std::move(probe));
        // The limit only keeps a hang from blocking the test run; it measures nothing.
        if (refused.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // The blocked threads cannot be freed; the process ends with them.
            prober.detach();
            FAIL() << "a waiter stayed blocked after the lock was destroyed";
        }
        prober.join();
        ASSERT_EQ(refused.get(), waiters);
    }
}

INSTANTIATE_TEST_SUITE_P(Waiters, CriticalSectionDestroyTest, ::testing::ValuesIn(kDestroyCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TConditionalCase {
    const char* Name;
    bool Enter;
};

const TConditionalCase kConditionalCases[] = {
    {.Name = "OuterLockHeld", .Enter = true},
    {.Name = "OuterLockMissing", .Enter = false},
};

class CriticalSectionLockTest : public ::testing::TestWithParam<TConditionalCase> {};

TEST_P(CriticalSectionLockTest, EntersOnlyWhenAskedAndLeavesAtTheEndOfTheScope) {
    TCriticalSectionWrapper section;
    const auto otherThreadEnters = [&] {
        bool entered = false;
        TLambdaThread other([&] {
            entered = section.Enter();
            if (entered)
                section.Leave();
        });
        other.Start();
        return other.WaitFor(30000) && entered;
    };
    {
        const TCriticalSectionLock lock(section, GetParam().Enter);
        EXPECT_EQ(lock.Owned(), GetParam().Enter);
        if (!GetParam().Enter)
            EXPECT_TRUE(otherThreadEnters()) << "a lock not asked for was taken";
    }
    EXPECT_TRUE(otherThreadEnters()) << "the lock stayed held after its scope";
}

INSTANTIATE_TEST_SUITE_P(Conditions, CriticalSectionLockTest, ::testing::ValuesIn(kConditionalCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
