#include "broker/HubSpeedDial.h"

#include <QString>

#include "broker/BrokerLog.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"
#include "storage/SpeedDialItem.h"

THubSpeedDial::THubSpeedDial() = default;

THubSpeedDial::~THubSpeedDial() = default;

bool THubSpeedDial::CopySpeedDialFromStore(TBookmarksDBThread* aStore) {
    try {
        const TCriticalSectionLock lock(SpeedDialCS);
        return lock.Owned() && aStore != nullptr && aStore->CopyToSpeedDial(FSpeedDialList);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool THubSpeedDial::GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle) {
    try {
        const TCriticalSectionLock lock(SpeedDialCS);
        if (!lock.Owned() || aPosition < 0)
            return false;
        for (const auto& item : FSpeedDialList) {
            if (item && item->FPosition == aPosition) {
                aURI = item->FURI;
                aTitle = item->FTitle;
                return true;
            }
        }
        return false;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}
