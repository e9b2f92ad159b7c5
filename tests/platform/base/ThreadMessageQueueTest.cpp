/*
 * Checks the thread message queues behind PostThreadMessage, PeekMessage and GetMessage: when a
 * thread accepts posts, in what order they arrive, how filters choose and how WM_QUIT ends a loop.
 * TLoopThread is a worker with its own queue; a test waits for Ready before it relies on a post,
 * since posts fail until the queue exists. The worker fills Received and LastResult without a
 * lock, so they are read only after WaitFor has seen it end. The peek cases post to the test
 * thread's own queue instead.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Event.h"
#include "platform/base/Messages.h"
#include "platform/base/Thread.h"
#include "platform/base/ThreadIds.h"

namespace plat {

// Stands in plat so that std::vector's comparison finds it by argument-dependent lookup. It
// compares the fields that the tests set and no others.
bool operator==(const MSG& aLeft, const MSG& aRight) {
    return aLeft.hwnd == aRight.hwnd && aLeft.message == aRight.message && aLeft.wParam == aRight.wParam &&
           aLeft.lParam == aRight.lParam;
}

} // namespace plat

using namespace plat;

namespace {

// A worker in the system's shape: creates its queue, reports that it is ready, then takes
// messages until WM_QUIT.
class TLoopThread : public TThread {
public:
    // The wait has to be here: by the time the base destructor runs, Ready and Received are gone
    // while Execute might still use them.
    ~TLoopThread() override { (void)WaitFor(INFINITE); }

    TEvent Ready {true, false};
    std::vector<MSG> Received;
    // Starts at 1, so a 0 seen after the loop must have come from GetMessage.
    BOOL LastResult = 1;

protected:
    void Execute() override {
        MSG msg;
        (void)PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
        Ready.SetEvent();
        // The comparison with 0 matters: GetMessage answers 0 for WM_QUIT but -1 for a failure,
        // and a plain truth test would keep looping on -1.
        while ((LastResult = GetMessage(&msg, 0, 0, 0)) > 0)
            Received.push_back(msg);
    }
};

TEST(ThreadMessageQueueTest, PostsFailUntilTheThreadHasCreatedItsQueueAndAfterItEnded) {
    TLoopThread thread;
    ASSERT_NE(thread.ThreadID(), 0u);
    EXPECT_FALSE(PostThreadMessage(thread.ThreadID(), WM_APP, 0, 0)) << "suspended thread";
    thread.Start();
    ASSERT_EQ(thread.Ready.WaitFor(30000), WAIT_OBJECT_0);
    EXPECT_TRUE(PostThreadMessage(thread.ThreadID(), WM_APP, 0, 0));
    ASSERT_TRUE(PostThreadMessage(thread.ThreadID(), WM_QUIT, 0, 0));
    ASSERT_TRUE(thread.WaitFor(30000));
    EXPECT_FALSE(PostThreadMessage(thread.ThreadID(), WM_APP, 0, 0)) << "ended thread";
    EXPECT_FALSE(PostThreadMessage(0, WM_APP, 0, 0));
}

TEST(ThreadMessageQueueTest, MessagesArriveInOrderAndQuitEndsTheLoop) {
    TLoopThread thread;
    thread.Start();
    ASSERT_EQ(thread.Ready.WaitFor(30000), WAIT_OBJECT_0);
    std::vector<MSG> expected;
    for (UINT i = 0; i < 50; ++i) {
        // Counting down from the largest WPARAM and below zero fills the high bits, so a queue
        // that narrowed either value would be noticed. For i = 8 the message is WM_APP + 1 and
        // lParam is -8.
        const MSG msg {0, WM_APP + (i % 7), ~WPARAM(0) - i, -static_cast<LPARAM>(i)};
        ASSERT_TRUE(PostThreadMessage(thread.ThreadID(), msg.message, msg.wParam, msg.lParam));
        expected.push_back(msg);
    }
    ASSERT_TRUE(PostThreadMessage(thread.ThreadID(), WM_QUIT, 0, 0));
    ASSERT_TRUE(thread.WaitFor(30000));
    EXPECT_EQ(thread.LastResult, 0);
    EXPECT_EQ(thread.Received, expected);
}

struct TPeekCase {
    const char* Name;
    std::vector<UINT> Posted;
    // A range of 0 to 0 means no filter. Otherwise both ends count: WM_APP to WM_APP + 10 finds
    // WM_APP + 3 and passes over WM_USER.
    UINT FilterMin;
    UINT FilterMax;
    UINT Remove;
    bool ExpectFound;
    UINT ExpectMessage;
    std::vector<UINT> ExpectLeft;
};

const TPeekCase kPeekCases[] = {
    {"EmptyQueue", {}, 0, 0, PM_REMOVE, false, 0, {}},
    {"RemoveTakesTheFirst", {WM_APP + 1, WM_APP + 2}, 0, 0, PM_REMOVE, true, WM_APP + 1, {WM_APP + 2}},
    {"NoRemoveLeavesIt",
     {WM_APP + 1, WM_APP + 2},
     0,
     0,
     PM_NOREMOVE,
     true,
     WM_APP + 1,
     {WM_APP + 1, WM_APP + 2}},
    {"FilterSkipsOthers",
     {WM_USER, WM_APP + 3, WM_APP + 4},
     WM_APP,
     WM_APP + 10,
     PM_REMOVE,
     true,
     WM_APP + 3,
     {WM_USER, WM_APP + 4}},
    {"FilterMatchesNothing",
     {WM_USER, WM_USER + 1},
     WM_APP,
     WM_APP + 10,
     PM_REMOVE,
     false,
     0,
     {WM_USER, WM_USER + 1}},
    {"QuitPassesAnyFilter", {WM_USER, WM_QUIT}, WM_APP, WM_APP, PM_REMOVE, true, WM_QUIT, {WM_USER}},
};

class PeekMessageTest : public ::testing::TestWithParam<TPeekCase> {};

TEST_P(PeekMessageTest, FindsAndRemovesAsAsked) {
    const TPeekCase& c = GetParam();
    MSG msg;
    // The test thread's queue outlives each case: start from an empty one.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    for (const UINT posted : c.Posted)
        ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), posted, 0, 0));

    // Cleared so that a message left over from the emptying loop cannot pass for the one found.
    msg = MSG {};
    EXPECT_EQ(PeekMessage(&msg, 0, c.FilterMin, c.FilterMax, c.Remove), c.ExpectFound);
    if (c.ExpectFound) {
        EXPECT_EQ(msg.message, c.ExpectMessage);
    }
    std::vector<UINT> left;
    // Taking the rest out shows both what the call left and in which order.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        left.push_back(msg.message);
    EXPECT_EQ(left, c.ExpectLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeekMessageTest, ::testing::ValuesIn(kPeekCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(ThreadMessageQueueTest, GetMessageWithoutARecordFails) {
    EXPECT_EQ(GetMessage(nullptr, 0, 0, 0), -1);
}

TEST(ThreadMessageQueueTest, ThreadIdsAreDistinctAndTakenOverByTheRunningThread) {
    DWORD seen = 0;
    class TIdThread : public TThread {
    public:
        explicit TIdThread(DWORD& aSeen) : FSeen(aSeen) {}
        ~TIdThread() override { (void)WaitFor(INFINITE); }

    protected:
        void Execute() override { FSeen = GetCurrentThreadId(); }

    private:
        DWORD& FSeen;
    };
    TIdThread first(seen);
    TIdThread second(seen);
    // Neither thread has started yet, so the ids must already be given at creation.
    EXPECT_NE(first.ThreadID(), second.ThreadID());
    EXPECT_NE(first.ThreadID(), GetCurrentThreadId());
    first.Start();
    ASSERT_TRUE(first.WaitFor(30000));
    EXPECT_EQ(seen, first.ThreadID());
}

} // namespace
