#include "broker/jobs/JobSchedulerItem.h"

TJobSchedulerItem::TJobSchedulerItem(int32_t aID, uint8_t aItemType, uint32_t aInterval, uint64_t aNowMs)
    : FID(aID), FItemType(aItemType), FInterval(aInterval),
      FNextDueMs(OneShotType(aItemType) ? aNowMs + aInterval : aNowMs) {}

bool TJobSchedulerItem::OneShotType(uint8_t aItemType) {
    return aItemType == JobPublicSuffixList || aItemType == JobVersion || aItemType == JobTime ||
           (aItemType >= JobThreatLookup && aItemType <= JobSetUpNewsgroups);
}

bool TJobSchedulerItem::TimedType(uint8_t aItemType) {
    return aItemType != JobDictionary;
}

void TJobSchedulerItem::SetInterval(uint32_t aInterval, uint64_t aNowMs) {
    if (aInterval == FInterval)
        return;
    FInterval = aInterval;
    FNextDueMs = aNowMs;
}

bool TJobSchedulerItem::Due(uint64_t aNowMs) const {
    return TimedType(FItemType) && aNowMs >= FNextDueMs;
}

void TJobSchedulerItem::Ran(uint64_t aNowMs) {
    FNextDueMs = aNowMs + FInterval;
}
