#include "broker/jobs/JobList.h"

#include <algorithm>

#include "core/CriticalSectionLock.h"

int32_t TJobList::Find(int32_t aID, uint8_t aItemType) const {
    if (aID <= 0)
        return -1;
    for (size_t i = 0; i < FJobItemList.size(); ++i) {
        if (FJobItemList[i].ID() == aID && FJobItemList[i].ItemType() == aItemType)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool TJobList::Add(int32_t aID, uint32_t aInterval, uint8_t aItemType, uint64_t aNowMs, int32_t* aNewID) {
    const TCriticalSectionLock lock(JobItemListCS);
    if (!lock.Owned())
        return false;
    const int32_t index = Find(aID, aItemType);
    if (index >= 0) {
        if (aInterval == 0)
            FJobItemList.erase(FJobItemList.begin() + index);
        else
            FJobItemList[static_cast<size_t>(index)].SetInterval(aInterval, aNowMs);
        if (aNewID != nullptr)
            *aNewID = aID;
        return true;
    }
    if (aInterval == 0)
        return false;
    int32_t id = aID;
    if (aID == NextFreeID) {
        int32_t largest = 0;
        for (const TJobSchedulerItem& job : FJobItemList) {
            if (job.ItemType() == aItemType)
                largest = std::max(largest, job.ID());
        }
        if (largest == std::numeric_limits<int32_t>::max())
            return false;
        id = largest + 1;
    } else if (aID <= 0) {
        // A job that could never be found again could never be stopped either.
        return false;
    }
    FJobItemList.emplace_back(id, aItemType, aInterval, aNowMs);
    if (aNewID != nullptr)
        *aNewID = id;
    return true;
}

bool TJobList::Remove(int32_t aID, uint8_t aItemType) {
    const TCriticalSectionLock lock(JobItemListCS);
    if (!lock.Owned())
        return false;
    const int32_t index = Find(aID, aItemType);
    if (index < 0)
        return false;
    FJobItemList.erase(FJobItemList.begin() + index);
    return true;
}

bool TJobList::Update(int32_t aID, uint32_t aInterval, uint8_t aItemType, uint64_t aNowMs) {
    const TCriticalSectionLock lock(JobItemListCS);
    if (!lock.Owned())
        return false;
    const int32_t index = Find(aID, aItemType);
    if (index < 0)
        return false;
    FJobItemList[static_cast<size_t>(index)].SetInterval(aInterval, aNowMs);
    return true;
}

bool TJobList::TypeExists(uint8_t aItemType) {
    const TCriticalSectionLock lock(JobItemListCS);
    return lock.Owned() &&
           std::any_of(FJobItemList.begin(), FJobItemList.end(),
                       [&](const TJobSchedulerItem& aJob) { return aJob.ItemType() == aItemType; });
}

bool TJobList::Exists(int32_t aID, uint8_t aItemType) {
    const TCriticalSectionLock lock(JobItemListCS);
    return lock.Owned() && Find(aID, aItemType) >= 0;
}

int32_t TJobList::Count() {
    const TCriticalSectionLock lock(JobItemListCS);
    return lock.Owned() ? static_cast<int32_t>(FJobItemList.size()) : 0;
}

std::vector<TJobList::TDueJob> TJobList::TakeDue(uint64_t aNowMs) {
    std::vector<TDueJob> due;
    const TCriticalSectionLock lock(JobItemListCS);
    if (!lock.Owned())
        return due;
    for (auto it = FJobItemList.begin(); it != FJobItemList.end();) {
        if (!it->Due(aNowMs)) {
            ++it;
            continue;
        }
        due.push_back({it->ID(), it->ItemType()});
        if (it->OneShot()) {
            it = FJobItemList.erase(it);
        } else {
            it->Ran(aNowMs);
            ++it;
        }
    }
    return due;
}

bool TJobList::NextDue(uint64_t& aDueMs) {
    const TCriticalSectionLock lock(JobItemListCS);
    if (!lock.Owned())
        return false;
    bool found = false;
    for (const TJobSchedulerItem& job : FJobItemList) {
        if (!TJobSchedulerItem::TimedType(job.ItemType()))
            continue;
        if (!found || job.NextDueMs() < aDueMs)
            aDueMs = job.NextDueMs();
        found = true;
    }
    return found;
}

void TJobList::Prune(const std::function<bool(const TJobSchedulerItem&)>& aKeep) {
    const TCriticalSectionLock lock(JobItemListCS);
    if (!lock.Owned())
        return;
    for (size_t i = FJobItemList.size(); i-- > 0;) {
        if (!aKeep(FJobItemList[i]))
            FJobItemList.erase(FJobItemList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
