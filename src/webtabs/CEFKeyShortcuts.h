#pragma once

#include <cstdint>

#include "platform/cef/CefTypes.h"

// Which keys of a Chromium tab's page are the browser's own shortcuts rather than the page's: the
// tab's browser reports them as such, and any other key ends a shown find result. Key presses
// (raw or not) and releases are looked at; typed characters never are shortcuts. Pure, any thread.
class TCEFKeyShortcuts {
public:
    // aKeyCode is a Windows virtual key code; aAutoFillShown: the auto-fill list is under the field,
    // whose selection the up and down arrows move.
    [[nodiscard]] static bool IsShortcut(plat::TCefKeyEventType aKind, uint32_t aModifiers, int32_t aKeyCode,
                                         bool aAutoFillShown);
    // A key press or release that is no shortcut: a shown find result ends.
    [[nodiscard]] static bool EndsFindResult(plat::TCefKeyEventType aKind, uint32_t aModifiers,
                                             int32_t aKeyCode, bool aAutoFillShown);
};
