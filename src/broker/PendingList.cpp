#include "broker/PendingList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

#include "core/CriticalSectionLock.h"
#include "resources/ResourceElement.h"

TPendingList::TPendingList(std::function<void()> aSignal) : FSignal(std::move(aSignal)) {}

void TPendingList::Add(TResourceElement* aElement) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned() || aElement == nullptr)
        return;
    // An aborted element queued again may still be pending; it is taken once.
    if (std::find(FElements.begin(), FElements.end(), aElement) == FElements.end())
        FElements.push_back(aElement);
    // The dispatcher posts itself one drain however many elements arrive before it.
    if (FSignal)
        FSignal();
}

void TPendingList::TakeIdle(std::vector<TResourceElement*>& aResourcesList) {
    std::array<std::vector<TResourceElement*>, 5> buckets;
    for (TResourceElement* element : FElements) {
        if (!element->CheckIdleStatus())
            continue;
        const uint8_t priority = element->DownloadPriority();
        buckets[priority >= 1 && priority <= 4 ? 4 - priority : 4].push_back(element);
    }
    for (const auto& bucket : buckets)
        aResourcesList.insert(aResourcesList.end(), bucket.begin(), bucket.end());
}

void TPendingList::Remove(uint32_t aID) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return;
    const auto newest =
        std::find_if(FElements.rbegin(), FElements.rend(),
                     [aID](const TResourceElement* aElement) { return aElement->ID() == aID; });
    if (newest != FElements.rend())
        FElements.erase(std::next(newest).base());
}

bool TPendingList::RunLocked(const std::function<void()>& aCall) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    aCall();
    return true;
}

std::vector<TResourceElement*> TPendingList::Elements() {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() ? FElements : std::vector<TResourceElement*>();
}
