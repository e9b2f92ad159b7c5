#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/CriticalSectionWrapper.h"

class TResourceElement;

// The elements waiting for the download dispatcher, in queue order, under one lock. It observes
// them: each is owned by the memory list of its kind. Any thread. Its lock is taken before any
// dispatcher's list lock.
class TPendingList {
public:
    // aSignal asks the download dispatcher for a drain; it is called with the lock held.
    explicit TPendingList(std::function<void()> aSignal);
    TPendingList(const TPendingList&) = delete;
    TPendingList& operator=(const TPendingList&) = delete;

    // An element queued again while it is still pending is kept once. Null is ignored.
    void Add(TResourceElement* aElement);
    // The drain's take, with the lock held by the caller: every idle element, now marked loading,
    // appended to aResourcesList by priority (highest first), in queue order within a priority.
    // The others stay untouched.
    void TakeIdle(std::vector<TResourceElement*>& aResourcesList);
    // Takes the newest entry with that resource number off the list; the element is not freed.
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
};
