#include "webtabs/CEFKeyShortcuts.h"

#include <algorithm>
#include <array>

namespace {

constexpr bool Listed(const auto& aKeys, int32_t aKeyCode) {
    return std::find(aKeys.begin(), aKeys.end(), aKeyCode) != aKeys.end();
}

// Control alone: 0, D, E, F, J, L, P, T, W, numeric pad 0, plus and minus, F5, plus and minus.
constexpr std::array<int32_t, 15> ControlKeys {0x30, 0x44, 0x45, 0x46, 0x4A, 0x4C, 0x50, 0x54,
                                               0x57, 0x60, 0x6B, 0x6D, 0x74, 0xBB, 0xBD};
// Alt without Control: Home and D.
constexpr std::array<int32_t, 2> AltKeys {0x24, 0x44};
// Neither: F3, F5, F6, F11, F12, the browser keys back, forward, refresh, stop, favourites and home.
constexpr std::array<int32_t, 11> PlainKeys {0x72, 0x74, 0x75, 0x7A, 0x7B, 0xA6,
                                             0xA7, 0xA8, 0xA9, 0xAB, 0xAC};
constexpr int32_t KeyN = 0x4E;
constexpr int32_t KeyUp = 0x26;
constexpr int32_t KeyDown = 0x28;

bool IsKeyPressOrRelease(plat::TCefKeyEventType aKind) {
    return aKind == plat::TCefKeyEventType::KEYEVENT_RAWKEYDOWN ||
           aKind == plat::TCefKeyEventType::KEYEVENT_KEYDOWN ||
           aKind == plat::TCefKeyEventType::KEYEVENT_KEYUP;
}

} // namespace

bool TCEFKeyShortcuts::IsShortcut(plat::TCefKeyEventType aKind, uint32_t aModifiers, int32_t aKeyCode,
                                  bool aAutoFillShown) {
    if (!IsKeyPressOrRelease(aKind))
        return false;
    const bool control = (aModifiers & plat::EVENTFLAG_CONTROL_DOWN) != 0;
    const bool shift = (aModifiers & plat::EVENTFLAG_SHIFT_DOWN) != 0;
    const bool alt = (aModifiers & plat::EVENTFLAG_ALT_DOWN) != 0;
    if (control)
        return shift ? aKeyCode == KeyN : Listed(ControlKeys, aKeyCode);
    if (alt)
        return Listed(AltKeys, aKeyCode);
    return Listed(PlainKeys, aKeyCode) || (aAutoFillShown && (aKeyCode == KeyUp || aKeyCode == KeyDown));
}

bool TCEFKeyShortcuts::EndsFindResult(plat::TCefKeyEventType aKind, uint32_t aModifiers, int32_t aKeyCode,
                                      bool aAutoFillShown) {
    // Only keys without Control and Alt end it, as the find bar's own keys do not.
    const bool plain = (aModifiers & (plat::EVENTFLAG_CONTROL_DOWN | plat::EVENTFLAG_ALT_DOWN)) == 0;
    return IsKeyPressOrRelease(aKind) && plain && !IsShortcut(aKind, aModifiers, aKeyCode, aAutoFillShown);
}
