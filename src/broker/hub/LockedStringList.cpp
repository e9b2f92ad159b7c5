/*
 * Guards a string list by taking its lock for the length of each call and handing out copies, so
 * no caller holds a reference into the list while another thread replaces it.
 */
#include "broker/hub/LockedStringList.h"

#include "broker/hub/BrokerLog.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"

bool TLockedStringList::Assign(const QStringList& aSrcList) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    FList = aSrcList;
    return true;
}

bool TLockedStringList::CopyTo(QStringList& aDstList) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    aDstList = FList;
    return true;
}

QString TLockedStringList::At(int32_t aIndex) {
    const TCriticalSectionLock lock(FLock);
    // The lock is tested first, so the size is read only while the list cannot change.
    if (!lock.Owned() || aIndex < 0 || aIndex >= FList.size())
        return {};
    return FList.at(aIndex);
}
