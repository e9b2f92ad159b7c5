/*
 * Runs the processing steps of queued elements on a thread driven by its message queue. Execute
 * works through what is already queued before it enters the loop, and each ProcessCurrentResource
 * ends by requesting the next entry.
 */
#include "broker/dispatch/TaskManagerChildThread.h"

#include "broker/hub/BrokerLog.h"
#include "broker/dispatch/ResourceListItem.h"
#include "platform/base/Messages.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"

TTaskManagerChildThread::TTaskManagerChildThread(TChildThreadServices* aDownloadManager,
                                                 uint32_t aThreadCount)
    : TChildThread(aDownloadManager, aThreadCount) {}

// Stops the loop while this class's handlers still exist.
TTaskManagerChildThread::~TTaskManagerChildThread() {
    if (Started() && !Finished()) {
        // Terminate comes first, then WM_QUIT ends a loop that is blocked waiting for a message,
        // so that WaitFor can return.
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }
}

QString TTaskManagerChildThread::ThreadInfo() const {
    return QStringLiteral("Task ") + TChildThread::ThreadInfo();
}

void TTaskManagerChildThread::Execute() {
    try {
        OpenMessageQueue();
        // Picks up what was queued before the thread started.
        ProcessNextResource();
        RunMessageLoop();
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        // The thread ends; its queue is failed or freed by its owner.
    }
    CloseMessageQueue();
}

void TTaskManagerChildThread::ProcessCurrentResource() {
    QString baseURI;
    uint8_t priority = 0;
    if (TakeCurrentResource(baseURI, priority)) {
        SetPriorityFromResource(priority);
        const TCriticalSectionLock lock(ResourceListCS);
        // The entry is looked up afresh under the lock, and is null once the thread is
        // terminating.
        TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
        if (item != nullptr)
            item->ProcessResource();
    }
    // Reached without an entry too, so one element's priority never carries over to the next.
    SetPriority(plat::TThreadPriority::tpNormal);
    RequestNextResource();
}
