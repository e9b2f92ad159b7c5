/*
 * Runs a worker that serves its own queue of resources, driven by thread messages. Other threads
 * append entries, or mark them for removal or stopping, and post a message when the worker needs
 * waking; the message loop then selects the open entry of highest priority and hands it on for
 * processing. The pending and busy marks keep the number of posts down without leaving an idle
 * worker asleep over a filled queue. Where locks nest, the order is the list, the pending mark,
 * the busy mark, with the current index innermost. The list lock is also taken again by a thread
 * that already holds it, so it has to be re-entrant.
 */
#include "broker/dispatch/ChildThread.h"

#include <algorithm>

#include "broker/dispatch/ResourceListItem.h"
#include "core/StatusNames.h"
#include "platform/base/Messages.h"
#include "core/CriticalSectionLock.h"
#include "resources/ResourceElement.h"

TChildThread::TChildThread(TChildThreadServices* aDownloadManager, uint32_t aThreadCount)
    : FThreadCount(aThreadCount), FDownloadManager(aDownloadManager) {}

TChildThread::~TChildThread() {
    // The order matters: the terminate mark is set first, the quit message then wakes a loop
    // blocked in GetMessage, and only after the wait is the list emptied, when the worker can no
    // longer be using an entry.
    if (Started() && !Finished()) {
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }
    const TCriticalSectionLock lock(ResourceListCS);
    for (const auto& item : FResourceList)
        if (item->Status() != TResourceListItem::Finished)
            item->FailUnfinishedFetch();
    FResourceList.clear();
}

// aFlag is a reference so that it is read after the lock is taken; passed by value, it would be
// read by the caller without the lock. A lock that cannot be had reads as false.
bool TChildThread::ReadFlag(TCriticalSectionWrapper& aLock, const bool& aFlag) const {
    const TCriticalSectionLock lock(aLock);
    return lock.Owned() && aFlag;
}

uint32_t TChildThread::Status() const {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : IDLE;
}

void TChildThread::SetStatus(uint32_t aValue) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned())
        FStatus = aValue;
}

bool TChildThread::StopProcessing() const {
    return ReadFlag(StopProcessingCS, FStopProcessing);
}

void TChildThread::SetStopProcessing(bool aValue) {
    const TCriticalSectionLock lock(StopProcessingCS);
    if (lock.Owned())
        FStopProcessing = aValue;
}

// A result of 0 is also what a failed lock gives, so it does not prove that the first entry is
// current.
int32_t TChildThread::CurrentIndex() const {
    const TCriticalSectionLock lock(CurrentIndexCS);
    return lock.Owned() ? FCurrentIndex : 0;
}

void TChildThread::SetCurrentIndex(int32_t aValue) {
    const TCriticalSectionLock lock(CurrentIndexCS);
    if (lock.Owned())
        FCurrentIndex = aValue;
}

bool TChildThread::PendingNextRsc() const {
    return ReadFlag(PendingNextRscCS, FPendingNextRsc);
}

bool TChildThread::IsBusy() const {
    return ReadFlag(IsBusyCS, FIsBusy);
}

int32_t TChildThread::PendingResourceCount() const {
    const TCriticalSectionLock lock(ResourceListCS);
    if (!lock.Owned())
        return 0;
    int32_t count = 0;
    // Counts whatever is not yet finished, including an entry being worked on and those marked for
    // removal.
    for (const auto& item : FResourceList)
        if (item->Status() != TResourceListItem::Finished)
            ++count;
    return count;
}

// The figures are gathered one after another rather than under one lock, so they may stem from
// slightly different moments; good for display, not for decisions.
QString TChildThread::ThreadInfo() const {
    return QStringLiteral("(%1) - Status: '%2', Resource count: %3, Pending resources: %4")
        .arg(ThreadID())
        .arg(ChildThreadStatusToStr(static_cast<int32_t>(Status())))
        .arg(ResourceCount())
        .arg(PendingResourceCount());
}

// Must run on the worker itself: as in the Windows API, peeking makes the calling thread's message
// queue exist, and PM_NOREMOVE leaves any message in it. The flag is set only afterwards, because
// other threads post as soon as they see it.
void TChildThread::OpenMessageQueue() {
    plat::MSG msg {};
    static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
    FCanReceiveMsgs = true;
}

void TChildThread::RunMessageLoop() {
    plat::MSG msg {};
    // GetMessage blocks, and returns 0 for WM_QUIT. The mark is tested again after it wakes, so
    // that a message arriving together with the termination is not acted on.
    while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
        if (msg.message == NextResourceMsg)
            ProcessNextResource();
        else if (msg.message == RemoveResourceMsg)
            RemoveResourceByID(static_cast<uint32_t>(msg.wParam));
    }
}

void TChildThread::AddResource(TResourceElement* aResourceObject) {
    if (QueueResource(aResourceObject))
        static_cast<void>(plat::PostThreadMessage(ThreadID(), NextResourceMsg, 0, 0));
}

// Appends an entry and tells the caller whether the worker has to be woken; AddResource does the
// posting. False therefore does not mean that the entry was refused.
bool TChildThread::QueueResource(TResourceElement* aResourceObject) {
    {
        const TCriticalSectionLock lock(ResourceListCS);
        if (!lock.Owned() || Terminated() || aResourceObject == nullptr)
            return false;
        FResourceList.push_back(
            std::make_unique<TResourceListItem>(aResourceObject, ++FIDGenerator, &FScore));
        FResourceCount = static_cast<int32_t>(FResourceList.size());
        // Raised here and recomputed only by UpdateQueueFigures, so it may be higher than what is
        // still queued. That costs SelectNextResource a longer search, never a wrong choice.
        FTopPriority = std::max(FTopPriority, FResourceList.back()->DownloadPriority());
    }
    // Asked only once the entry is in the list: a worker that clears the mark after this will find
    // the entry in the search that follows.
    return NeedsNextResourceSignal();
}

// The index holds only as long as the list does not change, so callers that use it keep the list
// lock around both the call and the use.
int32_t TChildThread::IndexOfResourceID(uint32_t aResourceID) const {
    const TCriticalSectionLock lock(ResourceListCS);
    if (!lock.Owned())
        return -1;
    for (auto i = static_cast<int32_t>(FResourceList.size()) - 1; i >= 0; --i)
        if (static_cast<uint32_t>(FResourceList[static_cast<size_t>(i)]->ResourceID()) == aResourceID)
            return i;
    return -1;
}

void TChildThread::RemoveResource(uint32_t aResourceID) {
    const TCriticalSectionLock lock(ResourceListCS);
    if (!lock.Owned())
        return;
    const int32_t index = IndexOfResourceID(aResourceID);
    if (index < 0)
        return;
    // The mark works at once, since SelectNextResource skips marked entries. The entry itself is
    // erased by the worker when the message arrives, so no other thread frees an entry under it.
    FResourceList[static_cast<size_t>(index)]->SetRemovalMark(true);
    if (FCanReceiveMsgs)
        static_cast<void>(plat::PostThreadMessage(ThreadID(), RemoveResourceMsg, aResourceID, 0));
}

void TChildThread::StopResourceListItem(uint32_t aResourceID) {
    const TCriticalSectionLock lock(ResourceListCS);
    const int32_t index = IndexOfResourceID(aResourceID);
    // Only a mark: SelectNextResource passes over the entry if it is still waiting, and
    // CheckStopProcessing reports it if it is the current one.
    if (lock.Owned() && index >= 0)
        FResourceList[static_cast<size_t>(index)]->SetStopping(true);
}

void TChildThread::RemoveResourceByID(uint32_t aResourceID) {
    const TCriticalSectionLock lock(ResourceListCS);
    const int32_t index = IndexOfResourceID(aResourceID);
    if (!lock.Owned() || index < 0)
        return;
    FResourceList.erase(FResourceList.begin() + index);
    // Erasing shifts the entries behind it, so the boundary of the closed head no longer fits; the
    // next search starts from the front again.
    FOpenFrom = 0;
    FClosedKept = 0;
    UpdateQueueFigures();
}

void TChildThread::PurgeFinishedResources() {
    const TCriticalSectionLock lock(ResourceListCS);
    if (!lock.Owned())
        return;
    std::erase_if(FResourceList,
                  [](const auto& aItem) { return aItem->Status() == TResourceListItem::Finished; });
    FOpenFrom = 0;
    FClosedKept = 0;
    UpdateQueueFigures();
}

// Needs the list lock. FOpenFrom counts the leading closed entries, FClosedKept those of them that
// an earlier pass had to keep because they were closed but not finished.
void TChildThread::DropFinishedHead() {
    // Waits for a long closed head, so that the shift of the rest is paid once per many entries.
    if (FOpenFrom < FClosedKept + FinishedHeadLimit)
        return;
    const auto head = FResourceList.begin() + static_cast<std::ptrdiff_t>(FOpenFrom);
    // The kept entries move to the front in their old order. With 10 closed entries of which 3 are
    // unfinished, 7 are erased and both counters become 3, so the next pass waits until the limit
    // is reached beyond those 3.
    const auto kept = std::remove_if(FResourceList.begin(), head, [](const auto& aItem) {
        return aItem->Status() == TResourceListItem::Finished;
    });
    FOpenFrom = static_cast<size_t>(kept - FResourceList.begin());
    FClosedKept = FOpenFrom;
    FResourceList.erase(kept, head);
    FResourceCount = static_cast<int32_t>(FResourceList.size());
}

// Called with the list lock held, after entries have been removed from anywhere in the list. This
// is where the top priority can fall again.
void TChildThread::UpdateQueueFigures() {
    FResourceCount = static_cast<int32_t>(FResourceList.size());
    uint8_t top = 0;
    for (const auto& item : FResourceList)
        top = std::max(top, item->DownloadPriority());
    FTopPriority = top;
}

void TChildThread::SignalNextResource() {
    if (NeedsNextResourceSignal())
        static_cast<void>(plat::PostThreadMessage(ThreadID(), NextResourceMsg, 0, 0));
}

bool TChildThread::NeedsNextResourceSignal() {
    // Before the message queue is open nothing is marked either: a mark without a post behind it
    // would hold back later signals. Such entries wait for the first search of the list.
    if (!FCanReceiveMsgs)
        return false;
    const TCriticalSectionLock pendingLock(PendingNextRscCS);
    const TCriticalSectionLock busyLock(IsBusyCS);
    if (!pendingLock.Owned() || !busyLock.Owned())
        return false;
    // Busy, the worker looks at its queue again once it is done; idle, one signal is on its way
    // already when the mark is set. Either way one look finds every entry queued until then, so the
    // mark saves a post, and a wake-up, for each later entry. The look clears the mark (see
    // SelectNextResource and RequestNextResource).
    if (FPendingNextRsc)
        return false;
    FPendingNextRsc = true;
    // A post that comes late is harmless: the thread looks at its queue and finds it done.
    return !FIsBusy;
}

// Posts whether or not the worker is busy, since its next look depends on this message. The mark
// is cleared before the post, so an entry queued in between may cause one message more but is not
// missed.
void TChildThread::RequestNextResource() {
    if (!FCanReceiveMsgs)
        return;
    const TCriticalSectionLock lock(PendingNextRscCS);
    if (!lock.Owned())
        return;
    FPendingNextRsc = false;
    static_cast<void>(plat::PostThreadMessage(ThreadID(), NextResourceMsg, 0, 0));
}

bool TChildThread::SelectNextResource() {
    FLastErrorMessage.clear();
    // Undoes what SetPriorityFromResource set for the previous entry.
    SetPriority(plat::TThreadPriority::tpNormal);
    int32_t found = -1;
    {
        // All three locks are held through the search and the update of the marks; otherwise an
        // entry could arrive after the search and still see a busy worker, and nobody would
        // signal.
        const TCriticalSectionLock lock(ResourceListCS);
        const TCriticalSectionLock pendingLock(PendingNextRscCS);
        const TCriticalSectionLock busyLock(IsBusyCS);
        if (!lock.Owned() || !pendingLock.Owned() || !busyLock.Owned())
            return false;
        const auto closed = [](const TResourceListItem& aItem) {
            return aItem.Status() >= TResourceListItem::Taken || aItem.RemovalMark() || aItem.Stopping();
        };
        // A closed entry never opens again, but for this thread's own last entry, whose retry is
        // set before it asks for the next one: the leading closed entries need no second look.
        while (FOpenFrom < FResourceList.size() && closed(*FResourceList[FOpenFrom]))
            ++FOpenFrom;
        // Has to come before the search, because it shifts entries and would make the index found
        // wrong.
        DropFinishedHead();
        uint8_t best = 0;
        for (size_t i = FOpenFrom; i < FResourceList.size(); ++i) {
            const TResourceListItem& item = *FResourceList[i];
            if (closed(item))
                continue;
            // The first of the highest priority: later entries must be strictly higher, which none
            // can be once the highest in the queue is found.
            if (found < 0 || item.DownloadPriority() > best) {
                found = static_cast<int32_t>(i);
                best = item.DownloadPriority();
                if (best >= FTopPriority)
                    break;
            }
        }
        FIsBusy = found >= 0;
        // A signal that came while the worker was busy marked a request as pending, and the last
        // request may already have taken its entry. An idle worker that kept the mark would swallow
        // every later signal and leave its queue waiting for ever; the list was just searched
        // under its lock, so whatever arrives from now on signals an idle worker again.
        if (found < 0)
            FPendingNextRsc = false;
        // Set under the list lock: the index is only good for the list as it is now.
        SetCurrentIndex(found >= 0 ? found : 0);
    }
    return found >= 0;
}

// The full pass that purges finished entries is put off until no open entry was found, so it does
// not delay waiting work.
void TChildThread::ProcessNextResource() {
    SetStatus(PROCESSING);
    if (SelectNextResource()) {
        ProcessCurrentResource();
        return;
    }
    PurgeFinishedResources();
    SetStatus(IDLE);
}

// Callers hold the list lock, as the lock taken here covers only the index, and they use the
// pointer no longer than they hold it. An empty list gives null, for index 0 is then out of range.
TResourceListItem* TChildThread::GetCurrentResourceItem() const {
    const TCriticalSectionLock lock(CurrentIndexCS);
    if (!lock.Owned() || FCurrentIndex < 0 || FCurrentIndex >= static_cast<int32_t>(FResourceList.size()))
        return nullptr;
    return FResourceList[static_cast<size_t>(FCurrentIndex)].get();
}

// One body for both address types. The address and priority are copied out under the list lock, so
// the caller needs no pointer to the entry afterwards; on failure the priority is 0.
template <typename TAddress>
bool TChildThread::TakeCurrentResourceAs(TAddress& aBaseURI, uint8_t& aPriority) {
    aPriority = 0;
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() ? GetCurrentResourceItem() : nullptr;
    if (item == nullptr || !item->CheckStatus() || !item->GetResourceBaseURI(aBaseURI))
        return false;
    aPriority = item->DownloadPriority();
    return true;
}

bool TChildThread::TakeCurrentResource(QString& aBaseURI, uint8_t& aPriority) {
    return TakeCurrentResourceAs(aBaseURI, aPriority);
}

bool TChildThread::TakeCurrentResource(TURI& aBaseURI, uint8_t& aPriority) {
    return TakeCurrentResourceAs(aBaseURI, aPriority);
}

void TChildThread::SetCurrentItemStatus(uint8_t aStatus) {
    const TCriticalSectionLock lock(ResourceListCS);
    // Once the thread is told to terminate, the entry keeps the status it has.
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        item->SetStatus(aStatus);
}

bool TChildThread::SetCurrentResourceAuthRequired() {
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() ? GetCurrentResourceItem() : nullptr;
    if (item == nullptr)
        return false;
    item->SetResourceAuthRequired(true);
    return true;
}

bool TChildThread::GetCurrentResourceURI(QString& aURI) {
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    return item != nullptr && item->GetResourceBaseURI(aURI);
}

bool TChildThread::GetCurrentResourceScheme(int32_t& aScheme) {
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    return item != nullptr && item->GetResourceScheme(aScheme);
}

bool TChildThread::GetCurrentResourceHost(QString& aHost) {
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    return item != nullptr && item->GetResourceHost(aHost);
}

// Unlike StopProcessing, this uses the request up: the first call after it returns true and clears
// it, and the next returns true only for a termination or a stopping entry. A caller must
// therefore act on the result at once.
bool TChildThread::CheckStopProcessing() {
    {
        const TCriticalSectionLock lock(StopProcessingCS);
        if (lock.Owned() && FStopProcessing) {
            FStopProcessing = false;
            return true;
        }
    }
    if (Terminated())
        return true;
    const TCriticalSectionLock lock(ResourceListCS);
    const TResourceListItem* item = lock.Owned() ? GetCurrentResourceItem() : nullptr;
    return item != nullptr && item->Stopping();
}

// 0 and 1 run lower, 3 and 4 higher, and 2 as well as anything above 4 at normal priority.
void TChildThread::SetPriorityFromResource(uint8_t aPriority) {
    if (aPriority <= 1)
        SetPriority(plat::TThreadPriority::tpLower);
    else if (aPriority == 3 || aPriority == 4)
        SetPriority(plat::TThreadPriority::tpHigher);
    else
        SetPriority(plat::TThreadPriority::tpNormal);
}
