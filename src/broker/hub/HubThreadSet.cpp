/*
 * Starts the hub's worker threads in one fixed order and shuts them down in two others, one for
 * telling them to quit and one for freeing them. Start fills three parallel arrays, indexed by
 * HubThreadIndex: the owned objects, their IDs and the pointers handed out while a thread runs.
 * Stop empties the last two before it waits, so other threads stop finding a thread that is about
 * to end. Threads that miss the deadline pass, together with the gate, to a detached helper, and
 * the set is empty when Stop returns.
 */
#include "broker/hub/HubThreadSet.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "broker/hub/BrokerLog.h"
#include "broker/hub/HubServicesGate.h"
#include "broker/hub/HubThreadFactory.h"
#include "core/EventThread.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/base/Thread.h"

namespace {

// How often a thread that missed its WM_QUIT is told again: a post fails while the thread has not
// created its queue yet, and such a thread would otherwise wait for messages for ever.
constexpr plat::DWORD kQuitRetryMs = 50;

struct TQuittingThread {
    plat::TThread* Thread = nullptr;
    plat::DWORD ThreadID = 0;
    bool QuitDelivered = false;
};

// Posts until one post succeeds and then does nothing, so repeated calls put a single WM_QUIT in
// the queue. An ID of 0 counts as not delivered.
void RetryQuit(TQuittingThread& aThread) {
    if (!aThread.QuitDelivered)
        aThread.QuitDelivered =
            aThread.ThreadID != 0 && plat::PostThreadMessage(aThread.ThreadID, plat::WM_QUIT, 0, 0);
}

void KeepUntilEnded(std::unique_ptr<plat::TThread> aThread, TQuittingThread aQuit,
                    std::shared_ptr<THubServicesGate> aGate) {
    std::thread([thread = std::move(aThread), quit = aQuit, gate = std::move(aGate)]() mutable {
        while (!thread->WaitFor(kQuitRetryMs))
            RetryQuit(quit);
        // The thread goes before the gate, because it may still report to the gate while it is
        // being destroyed.
        thread.reset();
        gate.reset();
    }).detach();
}

} // namespace

THubThreadSet::~THubThreadSet() = default;

void THubThreadSet::Start(THubThreadFactory& aFactory, THubServicesGate& aGate, const TStarted& aStarted) {
    for (const THubThreadInfo& info : HubThreadStartOrder) {
        const std::size_t index = HubThreadIndex(info.Thread);
        if (FThreads[index]) {
            // A kept thread gets its ID entry refreshed but is neither started again nor announced
            // through aStarted.
            FThreadIDs[index] = FThreads[index]->ThreadID();
            continue;
        }
        std::unique_ptr<plat::TThread> thread;
        thread = aFactory.CreateThread(info.Thread, aGate);
        if (!thread)
            continue;
        // The timer comes after the download dispatcher in HubThreadStartOrder, so the
        // dispatcher's ID is already stored here; it is 0 if the factory made no dispatcher.
        if (auto* timer = dynamic_cast<TEventThread*>(thread.get()))
            timer->SetDstThreadID(ThreadID(THubThread::htDownloadDispatcher));
        thread->SetPriority(info.Priority);
        FThreadIDs[index] = thread->ThreadID();
        // Known as running before it starts, so that its readiness report finds it.
        FThreads[index] = std::move(thread);
        FRunning[index] = FThreads[index].get();
        FThreads[index]->Start();
        aStarted(info.Thread, *FThreads[index]);
    }
}

void THubThreadSet::Stop(plat::DWORD aWaitMs, const std::shared_ptr<THubServicesGate>& aGate) {
    for (std::atomic<plat::TThread*>& running : FRunning)
        running = nullptr;
    // Every thread is told to quit before any is waited for.
    std::vector<TQuittingThread> quitting;
    for (const THubThread which : HubThreadQuitOrder) {
        const std::size_t index = HubThreadIndex(which);
        plat::TThread* thread = FThreads[index].get();
        FThreadIDs[index] = 0;
        if (thread == nullptr)
            continue;
        thread->Terminate();
        if (auto* timer = dynamic_cast<TEventThread*>(thread))
            static_cast<void>(timer->StopTimer());
        // The ID comes from the thread itself, as the stored one was set to 0 just above.
        TQuittingThread entry {thread, thread->ThreadID(), false};
        RetryQuit(entry);
        quitting.push_back(entry);
    }

    // All of them together, within one bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(aWaitMs);
    for (TQuittingThread& entry : quitting) {
        while (!entry.Thread->Finished()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            // All threads are retried, not just the one waited for, so a late queue further down
            // the list does not use up the shared time.
            for (TQuittingThread& other : quitting)
                RetryQuit(other);
            // With 120 ms left the waits are 50, 50 and 20 ms, so the deadline holds and quits are
            // retried in between.
            const auto slice = std::min<int64_t>(left.count(), kQuitRetryMs);
            static_cast<void>(entry.Thread->WaitFor(static_cast<plat::DWORD>(slice)));
        }
    }

    for (const THubThread which : HubThreadFreeOrder) {
        std::unique_ptr<plat::TThread> thread = std::move(FThreads[HubThreadIndex(which)]);
        if (!thread)
            continue;
        if (thread->Finished()) {
            thread.reset();
            continue;
        }
        TQuittingThread entry {thread.get(), thread->ThreadID(), false};
        // Carries over whether WM_QUIT was delivered, so the helper does not post it a second
        // time.
        for (const TQuittingThread& known : quitting) {
            if (known.Thread == thread.get())
                entry.QuitDelivered = known.QuitDelivered;
        }
        KeepUntilEnded(std::move(thread), entry, aGate);
    }
}

plat::DWORD THubThreadSet::ThreadID(THubThread aThread) const {
    return FThreadIDs[HubThreadIndex(aThread)];
}
