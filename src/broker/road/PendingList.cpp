#include "broker/road/PendingList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <utility>

#include "core/CriticalSectionLock.h"
#include "resources/ResourceElement.h"

TPendingList::TPendingList(std::function<void()> aSignal) : FSignal(std::move(aSignal)) {}

void TPendingList::Add(TResourceElement* aElement) {
    if (aElement == nullptr)
        return;
    {
        const std::lock_guard lock(FQueueLock);
        // An aborted element queued again may still be waiting; it is taken once.
        if (!aElement->Pending()) {
            aElement->SetPending(true);
            FElements.push_back(aElement);
        }
    }
    // The dispatcher posts itself one drain however many elements arrive before it. Signalled after
    // the push: a drain that took the list before it has cleared its mark, so this posts the next.
    if (FSignal)
        FSignal();
}

void TPendingList::Requeue(TResourceElement* aElement) {
    if (aElement == nullptr)
        return;
    {
        const std::lock_guard lock(FQueueLock);
        FHandedBack.push_back(aElement);
    }
    if (FSignal)
        FSignal();
}

void TPendingList::TakeIdle(std::vector<TResourceElement*>& aResourcesList) {
    std::vector<TResourceElement*> handedBack;
    std::vector<TResourceElement*> queued;
    {
        const std::lock_guard lock(FQueueLock);
        handedBack.swap(FHandedBack);
        queued.swap(FElements);
        // Cleared with the take: an element queued from now on goes on the list again, for the
        // next drain, whose claim of idle elements places it once.
        for (TResourceElement* element : queued)
            element->SetPending(false);
    }
    std::array<std::vector<TResourceElement*>, 5> buckets;
    const auto take = [&buckets](TResourceElement* aElement) {
        // The claim makes sure that an element queued both ways is placed once.
        if (!aElement->CheckIdleStatus())
            return;
        const uint8_t priority = aElement->DownloadPriority();
        buckets[priority >= 1 && priority <= 4 ? 4 - priority : 4].push_back(aElement);
    };
    for (TResourceElement* element : handedBack)
        take(element);
    for (TResourceElement* element : queued)
        take(element);
    for (const auto& bucket : buckets)
        aResourcesList.insert(aResourcesList.end(), bucket.begin(), bucket.end());
}

void TPendingList::Remove(uint32_t aID) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return;
    const std::lock_guard queueLock(FQueueLock);
    const auto newest =
        std::find_if(FElements.rbegin(), FElements.rend(),
                     [aID](const TResourceElement* aElement) { return aElement->ID() == aID; });
    if (newest != FElements.rend()) {
        (*newest)->SetPending(false);
        FElements.erase(std::next(newest).base());
    }
    // Nor may a hand-back keep an element that its caller is about to free.
    std::erase_if(FHandedBack, [aID](const TResourceElement* aElement) { return aElement->ID() == aID; });
}

bool TPendingList::RunLocked(const std::function<void()>& aCall) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    aCall();
    return true;
}

std::vector<TResourceElement*> TPendingList::Elements() {
    const std::lock_guard lock(FQueueLock);
    return FElements;
}
