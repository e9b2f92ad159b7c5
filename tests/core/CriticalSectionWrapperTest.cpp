#include <functional>
#include <string>

#include <gtest/gtest.h>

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

} // namespace
