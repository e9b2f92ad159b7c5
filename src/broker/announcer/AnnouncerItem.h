#pragma once

#include <cstdint>

#include <QString>

// One announcement waiting for the user-interface thread: a pop-up or a tray balloon.
struct TAnnouncerItem {
    // The values of FAnnType; an announcement of any other type is taken and not shown.
    static constexpr uint8_t ANNTYPE_POPUP = 0;
    static constexpr uint8_t ANNTYPE_BALLOON = 1;

    QString FTitle;
    QString FMsgText;
    // 0x00BBGGRR.
    uint32_t FBkgColor = 0;
    uint8_t FAnnType = ANNTYPE_POPUP;
};
