/*
 * Passes announcements between threads: Add queues them under the lock, and CopyAnnouncements
 * drains the queue in the order they came. ShowPopup leaves the queue alone; it picks a slot and a
 * number and hands the item to FDisplay. Exceptions are logged and answered with false, so none
 * reaches the caller.
 */
#include "broker/HubAnnouncer.h"

#include <chrono>
#include <utility>

#include "broker/AnnouncerDisplay.h"
#include "broker/AnnouncerFade.h"
#include "broker/BrokerLog.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"

bool THubAnnouncer::Add(TAnnouncerItem aItem) {
    try {
        const TCriticalSectionLock lock(AnnouncerCS);
        if (!lock.Owned())
            return false;
        FAnnouncerList.push_back(std::move(aItem));
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool THubAnnouncer::CopyAnnouncements(std::vector<TAnnouncerItem>& aList) {
    try {
        const TCriticalSectionLock lock(AnnouncerCS);
        if (!lock.Owned() || FAnnouncerList.empty())
            return false;
        // Room first, so that a list that cannot grow is left untouched and the queue kept whole.
        aList.reserve(aList.size() + FAnnouncerList.size());
        aList.insert(aList.end(), FAnnouncerList.begin(), FAnnouncerList.end());
        FAnnouncerList.clear();
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool THubAnnouncer::ShowPopup(const TAnnouncerItem& aItem, uint32_t aNowTick) {
    try {
        if (FDisplay == nullptr)
            return false;
        // Asked only once a display is known to exist, so a popup that cannot be drawn uses up no
        // slot.
        const int32_t slot = FPlacement.NextPosition(aNowTick, TAnnouncerFade::LifeExpectancyMs);
        FDisplay->ShowPopup(aItem, slot, FPlacement.NextID());
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool THubAnnouncer::ShowPopup(const TAnnouncerItem& aItem) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the tick starts again from 0 about every 49.7 days.
    return ShowPopup(
        aItem, static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}
