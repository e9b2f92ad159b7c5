#include "broker/dispatch/DeferredWakes.h"

#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "broker/dispatch/ChildThread.h"
#include "platform/base/Messages.h"
#include "platform/base/ThreadIds.h"

namespace {

// Takes the wake-ups waiting in the calling thread's queue and counts them.
int TakeWakes() {
    int count = 0;
    plat::MSG msg {};
    while (plat::PeekMessage(&msg, 0, TChildThread::NextResourceMsg, TChildThread::NextResourceMsg,
                             plat::PM_REMOVE))
        ++count;
    return count;
}

class DeferredWakes : public ::testing::Test {
protected:
    void SetUp() override {
        // The test thread stands for the task thread: it needs a queue to be posted to.
        plat::MSG msg {};
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
        static_cast<void>(TakeWakes());
    }

    const plat::DWORD FSelf = plat::GetCurrentThreadId();
};

TEST_F(DeferredWakes, EveryWakeArrivesOnceTheOutermostScopeEnds) {
    struct TCase {
        const char* Name;
        int Scopes;         // nested around the wakes
        int Wakes;          // asked inside the innermost scope
        int Inside;         // arrived while the innermost scope is open
        int AfterInnermost; // arrived once the innermost scope ended
        int AfterAll;       // arrived once the outer scopes ended too
    };
    const TCase cases[] = {
        {"WithoutAScopeAtOnce", 0, 2, 2, 0, 0},
        {"HeldUntilTheScopeEnds", 1, 1, 0, 1, 0},
        {"EveryWakeHeldIsPosted", 1, 3, 0, 3, 0},
        {"AnInnerScopeLeavesThemToTheOuter", 2, 2, 0, 0, 2},
        {"ThreeDeep", 3, 1, 0, 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<TDeferredWakes> outer[2];
        for (int i = 0; i + 1 < c.Scopes; ++i)
            outer[i].emplace();
        {
            std::optional<TDeferredWakes> inner;
            if (c.Scopes > 0)
                inner.emplace();
            for (int i = 0; i < c.Wakes; ++i)
                TDeferredWakes::WakeChildThread(FSelf);
            EXPECT_EQ(TakeWakes(), c.Inside);
        }
        EXPECT_EQ(TakeWakes(), c.AfterInnermost);
        outer[1].reset();
        outer[0].reset();
        EXPECT_EQ(TakeWakes(), c.AfterAll);
    }
}

TEST_F(DeferredWakes, AScopeHoldsBackOnlyItsOwnThreadsWakes) {
    const TDeferredWakes scope;
    std::thread other([this] { TDeferredWakes::WakeChildThread(FSelf); });
    other.join();
    EXPECT_EQ(TakeWakes(), 1) << "another thread's wake waited for this thread's scope";
}

} // namespace
