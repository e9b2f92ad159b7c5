/*
 * Spreads elements over task threads that each have their own queue. AddResource runs under
 * ThreadListCS: below the limit it makes a new thread that starts with the element, otherwise it
 * picks the listed thread with the lowest score and queues the element there. The wake message is
 * the last step, after the lock is released.
 */
#include "broker/dispatch/TaskManagerWorkingThread.h"

#include "broker/dispatch/ChildThreadFactory.h"
#include "broker/dispatch/DeferredWakes.h"
#include "broker/dispatch/DispatcherServices.h"
#include "broker/hub/HubThreads.h"
#include "broker/dispatch/TaskManagerChildThread.h"
#include "broker/dispatch/ThreadListItem.h"
#include "core/CriticalSectionLock.h"
#include "resources/ResourceElement.h"

TTaskManagerWorkingThread::TTaskManagerWorkingThread(TDispatcherServices* aDownloadManager,
                                                     TChildThreadFactory* aFactory)
    : TManagerWorkingThread(aDownloadManager, aFactory) {}

TTaskManagerWorkingThread::~TTaskManagerWorkingThread() {
    // The dispatcher's own loop stops before its children are quit, and both happen while this
    // class's overrides still exist.
    StopLoop();
    QuitAllChildThreads();
}

uint32_t TTaskManagerWorkingThread::ReadinessBit() const {
    return RB_TASK_DISPATCHER;
}

QString TTaskManagerWorkingThread::DispatcherInfo() const {
    return QStringLiteral("TaskManagerWorkingThread (") + QString::number(ThreadID()) + QStringLiteral(")") +
           TManagerWorkingThread::DispatcherInfo() + QStringLiteral("\r\n");
}

void TTaskManagerWorkingThread::CreateInitialChildThreads() {
    // Without the services the count is 0 and no thread is made. The first failed creation ends
    // the loop.
    const int32_t count = DownloadManager() != nullptr ? DownloadManager()->MaxResourceTasks() : 0;
    for (int32_t i = 0; i < count && !Terminated(); ++i)
        if (!CreateChildThread(nullptr))
            break;
}

bool TTaskManagerWorkingThread::CreateChildThread(TResourceElement* aResourceObject) {
    if (Factory() == nullptr || DownloadManager() == nullptr || ChildrenStopped())
        return false;
    std::unique_ptr<TTaskManagerChildThread> thread =
        Factory()->CreateTaskThread(DownloadManager()->ChildServices(), ThreadCounter());
    if (!thread)
        return false;
    if (aResourceObject != nullptr) {
        // The element is queued before the list takes the thread over. The child's Execute handles
        // waiting entries before its message loop, so this path posts no wake.
        aResourceObject->SetTaskThread(thread.get());
        thread->AddResource(aResourceObject);
    }
    return AppendChildThread(std::move(thread), 0);
}

bool TTaskManagerWorkingThread::AddResource(TResourceElement* aResourceObject) {
    plat::DWORD wake = 0;
    {
        const TCriticalSectionLock lock(ThreadListCS);
        if (!lock.Owned() || Terminated() || ChildrenStopped() || aResourceObject == nullptr ||
            DownloadManager() == nullptr)
            return false;
        // An idle thread does not prevent a new one: with a limit of 4 and 3 records, the element
        // gets a fourth thread.
        if (static_cast<int64_t>(FThreadList.size()) < DownloadManager()->MaxResourceTasks())
            return CreateChildThread(aResourceObject);
        TChildThread* chosen = nullptr;
        for (auto it = FThreadList.rbegin(); it != FThreadList.rend(); ++it) {
            TChildThread* thread = (*it)->Thread();
            if (thread == nullptr)
                continue;
            if (chosen == nullptr) {
                chosen = thread;
                continue;
            }
            const uint32_t score = thread->Score();
            const uint32_t chosenScore = chosen->Score();
            // A lower score wins. On equal scores the candidate replaces the choice if it is idle
            // while the choice is busy, or if it holds fewer entries; a full tie keeps the one
            // nearer the end of the list. With scores 3, 2, 2 read from the end, the second
            // replaces the first, and the third must win by the tie rule.
            if (score < chosenScore ||
                (score == chosenScore && ((chosen->IsBusy() && !thread->IsBusy()) ||
                                          thread->ResourceCount() < chosen->ResourceCount())))
                chosen = thread;
        }
        // Nothing is chosen when the list is empty, as with a limit of 0, or when no record holds
        // a thread any more.
        if (chosen == nullptr || chosen->Terminated())
            return false;
        // Every child of this dispatcher is a task thread.
        auto* task = static_cast<TTaskManagerChildThread*>(chosen);
        aResourceObject->SetTaskThread(task);
        // The thread number is copied under the lock, so the thread object is not touched after
        // the lock is left.
        if (task->QueueResource(aResourceObject))
            wake = task->ThreadID();
    }
    // Posted by number once the list lock is left: every fetch worker hands its pages over through
    // that lock, and a thread woken under it would keep them all waiting. A worker handing a page
    // over under its own queue lock holds the post back until it leaves that lock too.
    if (wake != 0)
        TDeferredWakes::WakeChildThread(wake);
    return true;
}
