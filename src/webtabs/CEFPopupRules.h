#pragma once

#include <cstdint>

#include <QRect>
#include <QSize>

#include "platform/cef/ChromiumEvents.h"

// Where a page's request for a new window goes, and the place a pop-up window takes on the
// desktop. Pure functions, any thread.
class TCEFPopupRules {
public:
    // The pop-up blocker's modes; any other value blocks as well.
    static constexpr int32_t BlockAll = 0;
    static constexpr int32_t AllowAll = 1;
    static constexpr int32_t AllowUserStarted = 2;
    // The least client width and height a pop-up window gets.
    static constexpr int32_t MinClientSize = 100;

    enum class TPlace { Refused, ThisTab, NewTab, PopupWindow };

    // The blocker lets a request through in mode 1, or in mode 2 when the user started it.
    [[nodiscard]] static bool Allowed(int32_t aBlockerMode, bool aUserGesture);
    // Refused by the blocker or for a disposition that opens nothing; the current tab for 1 and 2,
    // a tab for 3 and 4, and for 5 and 6 a pop-up window, or a tab when pop-ups open as tabs.
    [[nodiscard]] static TPlace Place(int32_t aBlockerMode, bool aUserGesture, int32_t aDisposition,
                                      bool aPopUpsAsTabs);

    // The frame of a pop-up window whose page asked for aFeatures: the page's area gets the asked
    // width and height (at least 100 each, at most what the desktop leaves beside the address
    // panel of aPanelHeight), and the window stays whole on aDesktop. What the page did not ask for
    // keeps aCurrent.
    [[nodiscard]] static QRect WindowGeometry(const plat::TCefPopupFeatures& aFeatures, const QRect& aCurrent,
                                              const QRect& aDesktop, int32_t aPanelHeight);
};
