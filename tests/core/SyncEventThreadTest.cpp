#include <memory>
#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "core/SyncEventThread.h"
#include "support/SpinUntil.h"

namespace {

// Counts the ticks and checks where they run; the test thread is the GUI thread.
struct TTickLog {
    int Ticks = 0;
    bool AllOnGuiThread = true;
    bool AllFromThread = true;

    void Record(plat::TThread* aSender, const TSyncEventThread* aThread) {
        ++Ticks;
        AllOnGuiThread = AllOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        AllFromThread = AllFromThread && aSender == aThread;
    }
};

class SyncEventThreadTest : public ::testing::Test {
protected:
    std::unique_ptr<TSyncEventThread> Thread = std::make_unique<TSyncEventThread>();
    TTickLog Log;

    void OnTick(std::function<void(plat::TThread*)> aExtra = nullptr) {
        Thread->SetOnTick([this, aExtra](plat::TThread* aSender) {
            Log.Record(aSender, Thread.get());
            if (aExtra)
                aExtra(aSender);
        });
    }
};

TEST_F(SyncEventThreadTest, StartsSuspendedWithTheDefaults) {
    EXPECT_EQ(Thread->Interval(), 100);
    EXPECT_FALSE(Thread->Ticking());
    EXPECT_FALSE(Thread->Started());
}

TEST_F(SyncEventThreadTest, TicksOnTheGuiThreadUntilTerminated) {
    OnTick();
    Thread->SetInterval(1);
    Thread->Start();
    ASSERT_TRUE(SpinUntil([&] { return Log.Ticks >= 3; }));
    EXPECT_TRUE(Thread->Ticking());
    Thread->Terminate();
    ASSERT_TRUE(Thread->WaitFor(30000));
    EXPECT_FALSE(Thread->Ticking());
    EXPECT_TRUE(Log.AllOnGuiThread);
    EXPECT_TRUE(Log.AllFromThread);
}

TEST_F(SyncEventThreadTest, TerminateDuringTheWaitDeliversNoTick) {
    OnTick();
    Thread->SetInterval(200);
    Thread->Start();
    Thread->Terminate();
    ASSERT_TRUE(Thread->WaitFor(30000));
    EXPECT_EQ(Log.Ticks, 0);
    EXPECT_FALSE(Thread->Ticking());
}

TEST_F(SyncEventThreadTest, TerminateWhileTheHandlerRunsEndsTheTicks) {
    OnTick([](plat::TThread* aSender) { aSender->Terminate(); });
    Thread->SetInterval(1);
    Thread->Start();
    ASSERT_TRUE(Thread->WaitFor(30000));
    EXPECT_EQ(Log.Ticks, 1);
}

TEST_F(SyncEventThreadTest, AHandlerThatRaisesEndsTheThread) {
    OnTick([](plat::TThread*) { throw std::runtime_error("tick failed"); });
    Thread->SetInterval(1);
    Thread->Start();
    ASSERT_TRUE(Thread->WaitFor(30000));
    EXPECT_EQ(Log.Ticks, 1);
    EXPECT_FALSE(Thread->Terminated());
    EXPECT_FALSE(Thread->Ticking());
}

TEST_F(SyncEventThreadTest, DestroyingARunningThreadStopsItFirst) {
    OnTick();
    Thread->SetInterval(1);
    Thread->Start();
    ASSERT_TRUE(SpinUntil([&] { return Log.Ticks >= 1; }));
    Thread.reset();
    const int ticks = Log.Ticks;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Log.Ticks, ticks);
}

struct TIntervalCase {
    const char* Name;
    int32_t Interval;
};

const TIntervalCase kStopIntervals[] = {
    {"Zero", 0},
    {"Negative", -1},
    {"VeryNegative", INT32_MIN},
};

class SyncEventThreadIntervalTest : public SyncEventThreadTest,
                                    public ::testing::WithParamInterface<TIntervalCase> {};

TEST_P(SyncEventThreadIntervalTest, SetBeforeStartEndsWithoutATick) {
    OnTick();
    Thread->SetInterval(GetParam().Interval);
    Thread->Start();
    ASSERT_TRUE(Thread->WaitFor(30000));
    EXPECT_EQ(Log.Ticks, 0);
    EXPECT_FALSE(Thread->Ticking());
    EXPECT_FALSE(Thread->Terminated());
}

TEST_P(SyncEventThreadIntervalTest, SetFromATickEndsTheThreadAfterThatTick) {
    OnTick([this](plat::TThread*) { Thread->SetInterval(GetParam().Interval); });
    Thread->SetInterval(1);
    Thread->Start();
    ASSERT_TRUE(Thread->WaitFor(30000));
    EXPECT_EQ(Log.Ticks, 1);
    EXPECT_FALSE(Thread->Ticking());
}

INSTANTIATE_TEST_SUITE_P(Intervals, SyncEventThreadIntervalTest, ::testing::ValuesIn(kStopIntervals),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
