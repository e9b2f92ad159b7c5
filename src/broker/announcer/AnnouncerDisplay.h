#pragma once

#include <cstdint>

#include "broker/announcer/AnnouncerItem.h"

// Shows an announcement as a pop-up window: the window library implements it, the hub calls it on
// the user-interface thread with the pop-up's slot (0 at the top) and number.
class TAnnouncerDisplay {
public:
    virtual void ShowPopup(const TAnnouncerItem& aItem, int32_t aSlot, uint32_t aID) = 0;

protected:
    ~TAnnouncerDisplay() = default;
};
