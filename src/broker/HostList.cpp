/*
 * Each operation holds the one lock for a whole-list copy, so a caller works on its own snapshot
 * and later changes on either side stay apart.
 */
#include "broker/HostList.h"

#include "core/CriticalSectionLock.h"

bool THostList::TakeNewHosts(QStringList& aDst) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    aDst.append(FNewHosts);
    FNewHosts.clear();
    return true;
}

bool THostList::CopyTo(QStringList& aDst) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    aDst = FHosts;
    return true;
}

bool THostList::CopyFrom(const QStringList& aSrc) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    FHosts = aSrc;
    return true;
}
