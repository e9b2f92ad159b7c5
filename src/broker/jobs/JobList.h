#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "broker/jobs/JobSchedulerItem.h"
#include "core/CriticalSectionWrapper.h"

// The scheduler's jobs under one lock. Threads that add and remove jobs and the scheduler's own
// thread, which takes the due ones, share it. A job is found by number and type; a number of 0 or
// below is never found. Every call answers false (or nothing) when the lock cannot be taken.
class TJobList {
public:
    // The number that asks for the next free one of a type.
    static constexpr int32_t NextFreeID = std::numeric_limits<int32_t>::min();

    struct TDueJob {
        int32_t ID;
        uint8_t ItemType;
    };

    TJobList() = default;
    TJobList(const TJobList&) = delete;
    TJobList& operator=(const TJobList&) = delete;

    // An existing job takes a non-zero interval, or goes with a zero one (true either way). A new
    // job needs a non-zero interval and a number above 0, or NextFreeID: the largest number of the
    // type plus 1 (1 for none). aNewID, when given, receives the job's number.
    [[nodiscard]] bool Add(int32_t aID, uint32_t aInterval, uint8_t aItemType, uint64_t aNowMs,
                           int32_t* aNewID = nullptr);
    [[nodiscard]] bool Remove(int32_t aID, uint8_t aItemType);
    [[nodiscard]] bool Update(int32_t aID, uint32_t aInterval, uint8_t aItemType, uint64_t aNowMs);
    [[nodiscard]] bool TypeExists(uint8_t aItemType);
    [[nodiscard]] bool Exists(int32_t aID, uint8_t aItemType);
    [[nodiscard]] int32_t Count();

    // The jobs due at aNowMs, in list order: a recurring one is due again one interval later, a
    // one-shot one leaves the list.
    [[nodiscard]] std::vector<TDueJob> TakeDue(uint64_t aNowMs);
    // The earliest due time of a timed job; nothing when there is none.
    [[nodiscard]] bool NextDue(uint64_t& aDueMs);
    // From the last job to the first: removes every job for which aKeep answers false.
    void Prune(const std::function<bool(const TJobSchedulerItem&)>& aKeep);

private:
    // Index of the job, or -1; with the lock held.
    [[nodiscard]] int32_t Find(int32_t aID, uint8_t aItemType) const;

    TCriticalSectionWrapper JobItemListCS;
    std::vector<TJobSchedulerItem> FJobItemList;
};
