/*
 * Carries announcements from worker threads to the user-interface thread and places pop-ups. Add
 * and CopyAnnouncements share FAnnouncerList under AnnouncerCS, while ShowPopup uses FDisplay and
 * FPlacement without a lock and so must stay on one thread.
 */
#include "broker/announcer/HubAnnouncer.h"

#include <chrono>
#include <utility>

#include "broker/announcer/AnnouncerDisplay.h"
#include "broker/announcer/AnnouncerFade.h"
#include "broker/hub/BrokerLog.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"

bool THubAnnouncer::Add(TAnnouncerItem aItem) {
    const TCriticalSectionLock lock(AnnouncerCS);
    if (!lock.Owned())
        return false;
    FAnnouncerList.push_back(std::move(aItem));
    return true;
}

bool THubAnnouncer::CopyAnnouncements(std::vector<TAnnouncerItem>& aList) {
    const TCriticalSectionLock lock(AnnouncerCS);
    if (!lock.Owned() || FAnnouncerList.empty())
        return false;
    // Room first, so that a list that cannot grow is left untouched and the queue kept whole.
    aList.reserve(aList.size() + FAnnouncerList.size());
    aList.insert(aList.end(), FAnnouncerList.begin(), FAnnouncerList.end());
    FAnnouncerList.clear();
    return true;
}

bool THubAnnouncer::ShowPopup(const TAnnouncerItem& aItem, uint32_t aNowTick) {
    // Tested first, so that a pop-up nobody shows uses up neither a slot nor a number.
    if (FDisplay == nullptr)
        return false;
    const int32_t slot = FPlacement.NextPosition(aNowTick, TAnnouncerFade::LifeExpectancyMs);
    FDisplay->ShowPopup(aItem, slot, FPlacement.NextID());
    return true;
}

bool THubAnnouncer::ShowPopup(const TAnnouncerItem& aItem) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Cut to 32 bits, the count wraps after about 49.7 days; NextPosition subtracts unsigned
    // ticks, which stays right across one wrap.
    return ShowPopup(
        aItem, static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}
