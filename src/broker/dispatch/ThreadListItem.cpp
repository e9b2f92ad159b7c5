/*
 * Keeps a child thread with a status under its own lock, and copies the thread's number at
 * construction so that ThreadID still answers after TakeThread has emptied the record.
 */
#include "broker/dispatch/ThreadListItem.h"

#include "core/CriticalSectionLock.h"

TThreadListItem::TThreadListItem(std::unique_ptr<TChildThread> aThread, uint32_t aThreadCount,
                                 int32_t aStatus)
    : FStatus(aStatus), FThread(std::move(aThread)), FThreadCount(aThreadCount) {
    // An empty pointer leaves the number 0.
    if (FThread)
        FThreadID = FThread->ThreadID();
}

TThreadListItem::~TThreadListItem() = default;

int32_t TThreadListItem::Status() const {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : 0;
}

void TThreadListItem::SetStatus(int32_t aValue) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned())
        FStatus = aValue;
}
