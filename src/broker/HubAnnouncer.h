#pragma once

#include <vector>

#include "broker/AnnouncerItem.h"
#include "core/CriticalSectionWrapper.h"

// The hub's queue of announcements: worker threads add, the user-interface thread takes them all at
// once. Every call answers false and changes nothing when the queue's lock cannot be taken.
class THubAnnouncer {
public:
    THubAnnouncer() = default;
    THubAnnouncer(const THubAnnouncer&) = delete;
    THubAnnouncer& operator=(const THubAnnouncer&) = delete;

    [[nodiscard]] bool Add(TAnnouncerItem aItem);
    // Appends a copy of every queued announcement to aList and empties the queue. False, with the
    // queue and aList as they were, when nothing is queued or aList cannot take them all.
    [[nodiscard]] bool CopyAnnouncements(std::vector<TAnnouncerItem>& aList);

private:
    TCriticalSectionWrapper AnnouncerCS;
    std::vector<TAnnouncerItem> FAnnouncerList;
};
