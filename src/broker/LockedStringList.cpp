#include "broker/LockedStringList.h"

#include "broker/BrokerLog.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"

bool TLockedStringList::Assign(const QStringList& aSrcList) {
    try {
        const TCriticalSectionLock lock(FLock);
        if (!lock.Owned())
            return false;
        FList = aSrcList;
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool TLockedStringList::CopyTo(QStringList& aDstList) {
    try {
        const TCriticalSectionLock lock(FLock);
        if (!lock.Owned())
            return false;
        aDstList = FList;
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

QString TLockedStringList::At(int32_t aIndex) {
    try {
        const TCriticalSectionLock lock(FLock);
        if (!lock.Owned() || aIndex < 0 || aIndex >= FList.size())
            return {};
        return FList.at(aIndex);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return {};
    }
}
