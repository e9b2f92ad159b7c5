/*
 * Runs a dispatcher's message loop and owns the life of its child threads. Execute builds the
 * first children under ThreadListCS, reports to the hub, then hands messages to the subclass until
 * a quit message or the terminated flag ends the loop. Children join the list through
 * AppendChildThread and leave through ExtractItem or QuitAllChildThreads, which Execute runs last
 * and the destructor runs again for children that no loop has stopped.
 */
#include "broker/dispatch/ManagerWorkingThread.h"

#include <algorithm>
#include <chrono>

#include "broker/hub/BrokerLog.h"
#include "broker/dispatch/ChildThread.h"
#include "broker/dispatch/DispatcherServices.h"
#include "broker/dispatch/ThreadListItem.h"
#include "core/StatusNames.h"
#include "platform/base/Messages.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"

namespace {

// With 150 children the groups are 64, 64 and 22, so the timed waits add up to at most 9 seconds.
constexpr size_t WaitGroupSize = 64;
constexpr std::chrono::milliseconds GroupWaitLimit {3000};

} // namespace

TManagerWorkingThread::TManagerWorkingThread(TDispatcherServices* aDownloadManager,
                                             TChildThreadFactory* aFactory)
    : FDownloadManager(aDownloadManager), FFactory(aFactory) {}

TManagerWorkingThread::~TManagerWorkingThread() {
    StopLoop();
    QuitAllChildThreads();
}

// The flag is set before the quit message, so the loop ends on whichever it meets first. A thread
// that never started or has finished is left alone, which lets the base destructor repeat the call
// after a subclass made it.
void TManagerWorkingThread::StopLoop() {
    if (Started() && !Finished()) {
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }
}

TManagerWorkingThread::TStatus TManagerWorkingThread::Status() const {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : IDLE;
}

void TManagerWorkingThread::SetStatus(TStatus aValue) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned())
        FStatus = aValue;
}

int32_t TManagerWorkingThread::ChildCount() const {
    const TCriticalSectionLock lock(ThreadListCS);
    return lock.Owned() ? static_cast<int32_t>(FThreadList.size()) : 0;
}

QString TManagerWorkingThread::DispatcherInfo() const {
    return QStringLiteral(", Status:") + ManagerThreadStatusToStr(static_cast<int32_t>(Status())) +
           QStringLiteral(", Thread counter:") + QString::number(FThreadCounter);
}

QString TManagerWorkingThread::ThreadsInfo() const {
    const TCriticalSectionLock lock(ThreadListCS);
    // StatusCS is taken here while ThreadListCS is held, so nothing may ask for ThreadListCS while
    // holding StatusCS.
    QString info = DispatcherInfo();
    if (!lock.Owned())
        return info;
    for (auto it = FThreadList.rbegin(); it != FThreadList.rend(); ++it)
        if ((*it)->Thread() != nullptr)
            info += (*it)->Thread()->ThreadInfo() + QStringLiteral("\r\n");
    return info;
}

void TManagerWorkingThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking makes the system create this thread's message queue, without which posts to the
        // thread fail. It has to happen before the hub hears that the dispatcher is ready.
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
        SetStatus(IDLE);
        bool ok = false;
        {
            const TCriticalSectionLock lock(ThreadListCS);
            ok = lock.Owned();
            if (ok)
                CreateInitialChildThreads();
        }
        if (FDownloadManager != nullptr)
            FDownloadManager->NextStatus(ReadinessBit(), ok);
        // This return skips the stop at the end, but without the lock no child was created.
        if (!ok)
            return;
        // GetMessage gives 0 for a quit message and -1 for an error, and both end the loop. The
        // second check drops a message that arrives after termination was asked for.
        while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated())
            HandleMessage(msg);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
    // The children stop here, while the hub waits for this thread within its shutdown limit; left
    // to the destructor they would be told only after that wait, and waited for again.
    try {
        QuitAllChildThreads();
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

bool TManagerWorkingThread::AppendChildThread(std::unique_ptr<TChildThread> aThread, int32_t aRecordStatus) {
    TChildThread* thread = aThread.get();
    FThreadList.push_back(
        std::make_unique<TThreadListItem>(std::move(aThread), FThreadCounter, aRecordStatus));
    ++FThreadCounter;
    if (Terminated())
        return false;
    thread->Start();
    return true;
}

std::unique_ptr<TThreadListItem> TManagerWorkingThread::ExtractItem(size_t aIndex) {
    std::unique_ptr<TThreadListItem> item = std::move(FThreadList[aIndex]);
    FThreadList.erase(FThreadList.begin() + static_cast<std::ptrdiff_t>(aIndex));
    return item;
}

bool TManagerWorkingThread::SignalStop(TChildThread& aThread) {
    // The flag precedes the disconnect, so a child whose transfer breaks off finds it already set.
    aThread.SetStopProcessing(true);
    aThread.Disconnect();
    return plat::PostThreadMessage(aThread.ThreadID(), plat::WM_QUIT, 0, 0);
}

void TManagerWorkingThread::QuitAllChildThreads() {
    std::vector<std::unique_ptr<TThreadListItem>> items;
    {
        const TCriticalSectionLock lock(ThreadListCS);
        if (!lock.Owned())
            return;
        FChildrenStopped = true;
        // Swapping empties the shared list under the lock, so a second call finds nothing to stop.
        items.swap(FThreadList);
        for (const auto& item : items)
            if (item->Thread() != nullptr)
                static_cast<void>(SignalStop(*item->Thread()));
    }
    for (size_t first = 0; first < items.size(); first += WaitGroupSize) {
        // One deadline serves the whole group: if the first child takes 1200 ms to end, the others
        // share the remaining 1800 ms.
        const auto deadline = std::chrono::steady_clock::now() + GroupWaitLimit;
        const size_t last = std::min(items.size(), first + WaitGroupSize);
        for (size_t i = first; i < last; ++i) {
            TChildThread* thread = items[i]->Thread();
            if (thread == nullptr || !thread->Started())
                continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Past the deadline the remainder is negative and would turn into a huge unsigned
            // wait; with 0 the child is only polled.
            static_cast<void>(thread->WaitFor(static_cast<plat::DWORD>(std::max<int64_t>(0, left.count()))));
        }
    }
    // A child still running after its group's wait is freed all the same; its destructor waits
    // for the loop it was told to leave.
    for (auto& item : items) {
        std::unique_ptr<TChildThread> thread = item->TakeThread();
        if (thread)
            ChildThreadLeaving(*thread);
        thread.reset();
        item.reset();
    }
}
