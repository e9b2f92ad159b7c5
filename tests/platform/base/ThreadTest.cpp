/*
 * Checks a TThread from creation to its end, and how a worker gets work done on the GUI thread.
 * The tests themselves run on that thread, so TThread's WaitFor has to serve such work while it
 * blocks; otherwise Synchronize could not return and the OnTerminate handler would not run.
 * TLambdaThread runs a body supplied by the test, and Terminate reaches Stopped through
 * TerminatedSet to release a body that waits for it. Plain locals written by a worker are read
 * only once WaitFor has succeeded.
 */
#include <atomic>
#include <functional>
#include <stdexcept>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "platform/base/Event.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/Thread.h"

using namespace plat;

namespace {

// Needs a live QCoreApplication, since instance() is null without one. The thread that the
// application object belongs to counts as the GUI thread.
bool OnGuiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

class TLambdaThread : public TThread {
public:
    explicit TLambdaThread(std::function<void(TLambdaThread&)> aBody) : FBody(std::move(aBody)) {}
    ~TLambdaThread() override {
        // Terminate comes first, or a body waiting for Stopped would never end. Both calls belong
        // in this destructor: in the base destructor the TerminatedSet override is no longer
        // reached, and Stopped and FBody are already destroyed.
        Terminate();
        (void)WaitFor(INFINITE);
    }

    // Stops a body that waits for Stopped.
    TEvent Stopped {true, false};

protected:
    void Execute() override { FBody(*this); }
    void TerminatedSet() override { Stopped.SetEvent(); }

private:
    std::function<void(TLambdaThread&)> FBody;
};

TEST(ThreadTest, WaitForWithATimeOutReturnsForAThreadThatDoesNotStop) {
    TLambdaThread thread([](TLambdaThread& aSelf) { (void)aSelf.Stopped.WaitFor(INFINITE); });
    thread.Start();
    EXPECT_FALSE(thread.WaitFor(20));
    EXPECT_FALSE(thread.Finished());
    thread.Terminate();
    EXPECT_TRUE(thread.Terminated());
    EXPECT_TRUE(thread.WaitFor(30000));
    EXPECT_TRUE(thread.Finished());
}

TEST(ThreadTest, AThreadIsCreatedSuspendedAndStartsOnce) {
    std::atomic<int> runs {0};
    TLambdaThread thread([&](TLambdaThread&) { ++runs; });
    EXPECT_FALSE(thread.Started());
    EXPECT_FALSE(thread.WaitFor(0)) << "never started";
    thread.SetPriority(TThreadPriority::tpLower);
    EXPECT_EQ(thread.Priority(), TThreadPriority::tpLower);
    thread.Start();
    // The second Start must do nothing, which the count of 1 below shows.
    thread.Start();
    ASSERT_TRUE(thread.WaitFor(30000));
    EXPECT_EQ(runs, 1);
}

TEST(ThreadTest, OnTerminateRunsOnTheGuiThreadAfterExecuteWhileTheGuiWaits) {
    std::atomic<bool> executed {false};
    // Plain, unlike executed: the handler that writes these should run on this very thread, inside
    // WaitFor.
    bool executedFirst = false;
    bool onGui = false;
    TThread* sender = nullptr;
    TLambdaThread thread([&](TLambdaThread&) { executed = true; });
    thread.SetOnTerminate([&](TThread* aSender) {
        executedFirst = executed;
        onGui = OnGuiThread();
        sender = aSender;
    });
    thread.Start();
    ASSERT_TRUE(thread.WaitFor(30000));
    EXPECT_TRUE(executedFirst);
    EXPECT_TRUE(onGui);
    EXPECT_EQ(sender, &thread);
}

TEST(ThreadTest, SynchronizeRunsOnTheGuiThreadWhileTheWorkerWaits) {
    int value = 0;
    bool onGui = false;
    bool result = false;
    TLambdaThread thread([&](TLambdaThread& aSelf) {
        result = aSelf.Synchronize([&] {
            onGui = OnGuiThread();
            value = 42;
        });
        // The worker sees the GUI thread's work as soon as Synchronize returns.
        value += 1;
    });
    thread.Start();
    ASSERT_TRUE(thread.WaitFor(30000));
    EXPECT_TRUE(result);
    EXPECT_TRUE(onGui);
    // 42 from the GUI thread plus 1 from the worker. Had Synchronize returned early, the worker
    // could add to 0 and then be overwritten, leaving 42.
    EXPECT_EQ(value, 43);
}

TEST(ThreadTest, SynchronizeAnswersFalseWhenTheMethodRaises) {
    // Starts true, so the false below must come from Synchronize.
    bool result = true;
    TLambdaThread thread([&](TLambdaThread& aSelf) {
        result = aSelf.Synchronize([] { throw std::runtime_error("handler failed"); });
    });
    thread.Start();
    ASSERT_TRUE(thread.WaitFor(30000));
    EXPECT_FALSE(result);
}

// A worker that waits for the GUI thread while the GUI thread does not serve it must stop waiting
// when it is terminated, whichever way it asked.
enum class TGuiRequest { Synchronize, SendMessage };

struct TGuiWaitCase {
    const char* Name;
    TGuiRequest Request;
};

const TGuiWaitCase kGuiWaitCases[] = {
    {"Synchronize", TGuiRequest::Synchronize},
    {"SendMessage", TGuiRequest::SendMessage},
};

class WorkerWaitForGuiTest : public ::testing::TestWithParam<TGuiWaitCase> {};

TEST_P(WorkerWaitForGuiTest, EndsWhenTheWorkerIsTerminated) {
    std::atomic<int> guiRuns {0};
    TMessageReceiver receiver([&](UINT, WPARAM, LPARAM) -> LRESULT {
        ++guiRuns;
        return 1;
    });
    const HWND handle = receiver.Handle();
    TEvent asking {true, false};
    TEvent answered {true, false};
    // -1 means no answer yet. A request that was served gives 1 either way, so 0 can only mean
    // that it was dropped.
    std::atomic<long long> answer {-1};
    // Declared after the receiver, the events and the counters, so its destructor ends the worker
    // before anything the body uses is destroyed.
    TLambdaThread thread([&](TLambdaThread& aSelf) {
        asking.SetEvent();
        if (GetParam().Request == TGuiRequest::Synchronize)
            answer = aSelf.Synchronize([&] { ++guiRuns; }) ? 1 : 0;
        else
            answer = SendMessage(handle, WM_APP, 0, 0);
        answered.SetEvent();
    });
    thread.Start();
    // The event is set just before the request, so Terminate may come before the worker waits or
    // during its wait. Both orders must end with 0.
    ASSERT_EQ(asking.WaitFor(30000), WAIT_OBJECT_0);
    thread.Terminate();
    // A plain wait: this thread runs no event loop and serves nothing meanwhile.
    ASSERT_EQ(answered.WaitFor(30000), WAIT_OBJECT_0);
    EXPECT_EQ(answer, 0);
    ASSERT_TRUE(thread.WaitFor(30000));
    // Delivers whatever is still queued for this thread now, so that a request left behind would
    // run and show up in guiRuns.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(guiRuns, 0) << "a dropped request must not run later";
}

INSTANTIATE_TEST_SUITE_P(Requests, WorkerWaitForGuiTest, ::testing::ValuesIn(kGuiWaitCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
