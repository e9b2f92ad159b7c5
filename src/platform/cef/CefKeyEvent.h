#pragma once

#include <cstdint>

#include "platform/cef/CefTypes.h"

class QKeyEvent;

namespace plat {

// A key event in the runtime's terms: the kind, the EVENTFLAG_* modifiers, the Windows virtual key
// code the program's shortcuts are written in, the X11 key code and the characters typed.
struct TCefKeyEvent {
    TCefKeyEventType kind {TCefKeyEventType::KEYEVENT_RAWKEYDOWN};
    uint32_t modifiers {EVENTFLAG_NONE};
    int32_t windows_key_code {0};
    int32_t native_key_code {0};
    bool is_system_key {false};
    char16_t character {0};
    char16_t unmodified_character {0};
    bool focus_on_editable_field {false};

    // A key press is a raw key-down, a release a key-up.
    [[nodiscard]] static TCefKeyEvent FromQt(const QKeyEvent& aEvent);
    // The virtual key code of a Qt key; 0 for a key the program's shortcuts cannot name.
    [[nodiscard]] static int32_t WindowsKeyCode(int aQtKey);
};

} // namespace plat
