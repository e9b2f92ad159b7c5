#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "core/CriticalSectionWrapper.h"

class TResourceElement;

// The elements waiting for a fetch worker, in queue order, under one lock. It observes them: each is
// owned by the memory list of its kind, where it stays findable while it is fetched. A drain takes
// the whole list, so each element is looked at once per queueing however many were ever queued, and
// an element's own pending flag, kept under this lock, tells that it is queued already. Any thread.
// Its lock is taken before any dispatcher's list lock.
class TPendingList {
public:
    // aSignal asks the download dispatcher for a drain; it is called with the lock held.
    explicit TPendingList(std::function<void()> aSignal);
    TPendingList(const TPendingList&) = delete;
    TPendingList& operator=(const TPendingList&) = delete;

    // An element queued again while it is still pending is kept once. Null is ignored.
    void Add(TResourceElement* aElement);
    // An element a fetch worker handed back idle (a redirect), for the next drain. It takes only a
    // lock of its own, held while nothing else is taken, because a worker calls it under its queue
    // lock, which a drain takes under the pending lock. Null is ignored.
    void Requeue(TResourceElement* aElement);
    // The drain's take, with the lock held by the caller: every element leaves the list. The idle
    // ones (handed back ones first), now marked loading, are appended to aResourcesList by priority
    // (highest first), in queue order within a priority; the others (aborted, or being fetched
    // already) are dropped until they are queued again.
    void TakeIdle(std::vector<TResourceElement*>& aResourcesList);
    // Takes the newest entry with that resource number off the list, and any hand-back of it; the
    // element is not freed.
    void Remove(uint32_t aID);
    // Runs aCall with the lock held; false, without running it, when the lock cannot be taken.
    [[nodiscard]] bool RunLocked(const std::function<void()>& aCall);
    [[nodiscard]] TCriticalSectionWrapper& Lock() { return FLock; }
    // A copy, in queue order; empty when the lock cannot be taken.
    [[nodiscard]] std::vector<TResourceElement*> Elements();

private:
    std::function<void()> FSignal;
    TCriticalSectionWrapper FLock;
    std::vector<TResourceElement*> FElements;
    std::mutex FHandedBackLock;
    std::vector<TResourceElement*> FHandedBack;
};
