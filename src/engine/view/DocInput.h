#pragma once

#include <cstdint>

#include <Qt>

// The browser commands the host window keeps for itself instead of handing the key to the page.
enum class TDocShortcut : uint8_t {
    None, // the key goes to the page
    BrowserHome,
    AddressBarFocused,
    AddBookmark,
    SearchBarFocused,
    SearchNew,  // the search box, then the search
    SearchNext, // the last search again
    Print,
    Refresh,
    RefreshIgnoreCache,
    OpenNewTab,
    CloseTab,
    FullScreen,
    Back,
    Forward,
    Stop,
    Favorites,
};

// The shortcut of a key pressed with aModifiers. A key that is a shortcut only with a modifier goes
// to the page without it, so Home still scrolls and letters still reach a field.
[[nodiscard]] TDocShortcut ShortcutOfKey(int aKey, Qt::KeyboardModifiers aModifiers);

// The payloads of the thread messages that carry input to a document's engine thread.
namespace DocInput {
// Modifier bits of pointer messages: 1 Shift, 2 Ctrl.
[[nodiscard]] uint32_t PointerModifiers(Qt::KeyboardModifiers aModifiers);
// x as a signed 16-bit value in the low word, y in the high word.
[[nodiscard]] int64_t PackPoint(int32_t aX, int32_t aY);
[[nodiscard]] int32_t PointX(int64_t aPacked);
[[nodiscard]] int32_t PointY(int64_t aPacked);
// A key's data: the repeat count in bits 0-15, Shift in bit 27, Ctrl in 28, Alt in 29.
[[nodiscard]] int64_t PackKeyData(uint32_t aRepeatCount, Qt::KeyboardModifiers aModifiers);
// The virtual key code the engine reads for a Qt key, whatever the window system's own code is
// (letters and digits as their upper-case character); 0 for a key it has no code for.
[[nodiscard]] uint16_t VirtualKeyOf(int aKey);

} // namespace DocInput

// The thread messages of input for a document's engine thread.
namespace DocInputMsg {
constexpr uint32_t RightButtonDown = 0x800E;
constexpr uint32_t LeftButtonDown = 0x800F;
constexpr uint32_t LeftButtonUp = 0x8010;
constexpr uint32_t MouseMove = 0x8011;
constexpr uint32_t MouseEnter = 0x8012;
constexpr uint32_t MouseLeave = 0x8013;
constexpr uint32_t DoubleClick = 0x8014;
constexpr uint32_t WheelVertical = 0x8015;
constexpr uint32_t WheelHorizontal = 0x8016;
constexpr uint32_t FocusLost = 0x8017;
constexpr uint32_t KeyDown = 0x8018;
constexpr uint32_t KeyUp = 0x8019;
constexpr uint32_t Character = 0x801A;
} // namespace DocInputMsg
