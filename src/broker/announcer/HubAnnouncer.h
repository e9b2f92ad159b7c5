#pragma once

#include <vector>

#include "broker/announcer/AnnouncerItem.h"
#include "broker/announcer/AnnouncerPlacement.h"
#include "core/CriticalSectionWrapper.h"

// The hub's queue of announcements: worker threads add, the user-interface thread takes them all at
// once. Every call answers false and changes nothing when the queue's lock cannot be taken.
class TAnnouncerDisplay;

class THubAnnouncer {
public:
    THubAnnouncer() = default;
    THubAnnouncer(const THubAnnouncer&) = delete;
    THubAnnouncer& operator=(const THubAnnouncer&) = delete;

    [[nodiscard]] bool Add(TAnnouncerItem aItem);
    // Appends a copy of every queued announcement to aList and empties the queue. False, with the
    // queue and aList as they were, when nothing is queued or aList cannot take them all.
    [[nodiscard]] bool CopyAnnouncements(std::vector<TAnnouncerItem>& aList);

    // Pop-ups, on the user-interface thread. aDisplay is observed, null for none.
    void SetDisplay(TAnnouncerDisplay* aDisplay) { FDisplay = aDisplay; }
    // Shows aItem in the next slot with the next number; false without a display. aNowTick is a
    // millisecond count that may wrap; ShowPopup(aItem) takes the steady clock's.
    [[nodiscard]] bool ShowPopup(const TAnnouncerItem& aItem, uint32_t aNowTick);
    [[nodiscard]] bool ShowPopup(const TAnnouncerItem& aItem);

private:
    TCriticalSectionWrapper AnnouncerCS;
    std::vector<TAnnouncerItem> FAnnouncerList;
    TAnnouncerDisplay* FDisplay = nullptr;
    TAnnouncerPlacement FPlacement;
};
