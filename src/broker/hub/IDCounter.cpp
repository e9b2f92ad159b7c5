/*
 * Increments under the lock, so concurrent callers get different numbers.
 */
#include "broker/hub/IDCounter.h"

#include "core/CriticalSectionLock.h"

uint32_t TIDCounter::Next() {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() ? ++FLast : 0;
}
