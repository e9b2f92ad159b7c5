#include <atomic>
#include <mutex>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "core/BaseThread.h"
#include "platform/base/Event.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/ThreadIds.h"
#include "support/SpinUntil.h"

using plat::HWND;
using plat::LPARAM;
using plat::LRESULT;
using plat::MSG;
using plat::UINT;
using plat::WPARAM;

namespace {

constexpr UINT kRequest = plat::WM_APP + 1;
constexpr UINT kAnswer = plat::WM_APP + 2;

// A worker in the system's shape: a message loop that answers each request to a window, which it
// forgets as soon as it is told to stop.
class TAnsweringThread : public TBaseThread {
public:
    explicit TAnsweringThread(HWND aWindow) : FWindow(aWindow) {}
    ~TAnsweringThread() override {
        Terminate();
        (void)plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0);
        (void)WaitFor(plat::INFINITE);
    }

    plat::TEvent Ready {true, false};
    std::mutex ReleaseMutex;
    std::vector<plat::DWORD> ReleaseThreads;

protected:
    void Execute() override {
        MSG msg;
        (void)plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE);
        Ready.SetEvent();
        while (plat::GetMessage(&msg, 0, 0, 0) > 0) {
            const HWND window = FWindow;
            if (msg.message == kRequest && window != 0)
                (void)plat::PostMessage(window, kAnswer, msg.wParam * 2, 0);
        }
    }

    void ReleaseUIReferences() override {
        FWindow = 0;
        const std::lock_guard lock(ReleaseMutex);
        ReleaseThreads.push_back(plat::GetCurrentThreadId());
        TBaseThread::ReleaseUIReferences();
    }

private:
    std::atomic<HWND> FWindow;
};

TEST(BaseThreadTest, ReleasesUIReferencesWhenTerminatedAndAgainBeforeOnTerminate) {
    TAnsweringThread thread(0);
    size_t releasesBeforeOnTerminate = 0;
    thread.SetOnTerminate([&](plat::TThread*) {
        const std::lock_guard lock(thread.ReleaseMutex);
        releasesBeforeOnTerminate = thread.ReleaseThreads.size();
    });
    thread.Start();
    ASSERT_EQ(thread.Ready.WaitFor(30000), plat::WAIT_OBJECT_0);

    thread.Terminate();
    {
        const std::lock_guard lock(thread.ReleaseMutex);
        ASSERT_EQ(thread.ReleaseThreads.size(), 1u);
        EXPECT_EQ(thread.ReleaseThreads[0], plat::GetCurrentThreadId()) << "runs on the terminating thread";
    }
    ASSERT_TRUE(plat::PostThreadMessage(thread.ThreadID(), plat::WM_QUIT, 0, 0));
    ASSERT_TRUE(thread.WaitFor(30000));

    const std::lock_guard lock(thread.ReleaseMutex);
    ASSERT_EQ(thread.ReleaseThreads.size(), 2u);
    EXPECT_EQ(thread.ReleaseThreads[1], thread.ThreadID()) << "runs on the worker as it ends";
    EXPECT_EQ(releasesBeforeOnTerminate, 2u);
}

TEST(BaseThreadTest, AnswersRequestsUntilTerminatedThenPostsNothingMore) {
    std::vector<WPARAM> answers;
    plat::TMessageReceiver window([&](UINT aMsg, WPARAM aWParam, LPARAM) -> LRESULT {
        if (aMsg == kAnswer)
            answers.push_back(aWParam);
        return 0;
    });
    TAnsweringThread thread(window.Handle());
    thread.Start();
    ASSERT_EQ(thread.Ready.WaitFor(30000), plat::WAIT_OBJECT_0);

    ASSERT_TRUE(plat::PostThreadMessage(thread.ThreadID(), kRequest, 21, 0));
    ASSERT_TRUE(SpinUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<WPARAM> {42});

    thread.Terminate();
    ASSERT_TRUE(plat::PostThreadMessage(thread.ThreadID(), kRequest, 5, 0));
    ASSERT_TRUE(plat::PostThreadMessage(thread.ThreadID(), plat::WM_QUIT, 0, 0));
    ASSERT_TRUE(thread.WaitFor(30000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(answers, std::vector<WPARAM> {42});
}

} // namespace
