#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "core/CriticalSectionWrapper.h"

class TResourceElement;

// The elements waiting for a fetch worker, in queue order. It observes them: each is owned by the
// memory list of its kind, where it stays findable while it is fetched. A drain takes the whole
// list, so each element is looked at once per queueing however many were ever queued, and an
// element's own pending flag, kept under the queue lock, tells that it is queued already. Any
// thread. The drain lock (Lock) is held for a whole drain and by a removal, so that an element
// cannot be freed while a drain places it; it is taken before any dispatcher's list lock. The
// queue lock is taken alone and briefly: queueing never waits for a drain to place what it took.
class TPendingList {
public:
    // aSignal asks the download dispatcher for a drain; it is called with no lock held.
    explicit TPendingList(std::function<void()> aSignal);
    TPendingList(const TPendingList&) = delete;
    TPendingList& operator=(const TPendingList&) = delete;

    // An element queued again while it is still pending is kept once. Takes the queue lock only.
    // Null is ignored.
    void Add(TResourceElement* aElement);
    // An element a fetch worker handed back idle (a redirect), for the next drain. Like Add it takes
    // only the queue lock, because a worker calls it under its own queue lock, which a drain takes
    // under the drain lock. Null is ignored.
    void Requeue(TResourceElement* aElement);
    // The drain's take, with the drain lock held by the caller: every element leaves the list. The idle
    // ones (handed back ones first), now marked loading, are appended to aResourcesList by priority
    // (highest first), in queue order within a priority; the others (aborted, or being fetched
    // already) are dropped until they are queued again.
    void TakeIdle(std::vector<TResourceElement*>& aResourcesList);
    // Takes the newest entry with that resource number off the list, and any hand-back of it, under
    // both locks: once it returns no drain holds the element. The element is not freed.
    void Remove(uint32_t aID);
    // Runs aCall with the drain lock held; false, without running it, when it cannot be taken.
    [[nodiscard]] bool RunLocked(const std::function<void()>& aCall);
    [[nodiscard]] TCriticalSectionWrapper& Lock() { return FLock; }
    // A copy, in queue order.
    [[nodiscard]] std::vector<TResourceElement*> Elements();

private:
    std::function<void()> FSignal;
    // The drain lock.
    TCriticalSectionWrapper FLock;
    // The queue lock, over both lists and the elements' pending flags.
    std::mutex FQueueLock;
    std::vector<TResourceElement*> FElements;
    std::vector<TResourceElement*> FHandedBack;
};
