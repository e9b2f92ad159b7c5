#pragma once

#include "broker/announcer/AnnouncerDisplay.h"

// Shows the hub's pop-up announcements as announcer forms, each of which frees itself once closed.
class TAnnouncerPopups final : public TAnnouncerDisplay {
public:
    void ShowPopup(const TAnnouncerItem& aItem, int32_t aSlot, uint32_t aID) override;
};
