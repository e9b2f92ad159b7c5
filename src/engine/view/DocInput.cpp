/*
 * Turns Qt's keys, modifiers and positions into the numbers that input messages to a document's
 * engine thread carry, and picks out the key presses the window keeps as browser commands. No
 * function here holds state, so each can be called from anywhere. The panel asks ShortcutOfKey
 * first and packs a key for the page when the answer is None.
 */
#include "engine/view/DocInput.h"

TDocShortcut ShortcutOfKey(int aKey, Qt::KeyboardModifiers aModifiers) {
    const bool alt = aModifiers.testFlag(Qt::AltModifier);
    const bool ctrl = aModifiers.testFlag(Qt::ControlModifier);
    switch (aKey) {
    case Qt::Key_Home:
        return alt ? TDocShortcut::BrowserHome : TDocShortcut::None;
    case Qt::Key_D:
        // Alt is tested first, so Ctrl+Alt+D goes to the address bar and adds no bookmark. Shift
        // is not looked at in this switch: Ctrl+Shift+T still opens a tab.
        return alt ? TDocShortcut::AddressBarFocused : ctrl ? TDocShortcut::AddBookmark : TDocShortcut::None;
    case Qt::Key_E:
        return ctrl ? TDocShortcut::SearchBarFocused : TDocShortcut::None;
    case Qt::Key_F:
        return ctrl ? TDocShortcut::SearchNew : TDocShortcut::None;
    case Qt::Key_L:
        return ctrl ? TDocShortcut::AddressBarFocused : TDocShortcut::None;
    case Qt::Key_P:
        return ctrl ? TDocShortcut::Print : TDocShortcut::None;
    case Qt::Key_R:
        return ctrl ? TDocShortcut::Refresh : TDocShortcut::None;
    case Qt::Key_T:
        return ctrl ? TDocShortcut::OpenNewTab : TDocShortcut::None;
    case Qt::Key_W:
        return ctrl ? TDocShortcut::CloseTab : TDocShortcut::None;
    case Qt::Key_F3:
    case Qt::Key_Search:
        return TDocShortcut::SearchNext;
    case Qt::Key_F5:
    case Qt::Key_Refresh:
        return TDocShortcut::RefreshIgnoreCache;
    case Qt::Key_F6:
        return TDocShortcut::AddressBarFocused;
    case Qt::Key_F11:
        return TDocShortcut::FullScreen;
    case Qt::Key_Back:
        return TDocShortcut::Back;
    case Qt::Key_Forward:
        return TDocShortcut::Forward;
    case Qt::Key_Stop:
        return TDocShortcut::Stop;
    case Qt::Key_Favorites:
        return TDocShortcut::Favorites;
    case Qt::Key_HomePage:
        return TDocShortcut::BrowserHome;
    default:
        return TDocShortcut::None;
    }
}

namespace DocInput {

uint32_t PointerModifiers(Qt::KeyboardModifiers aModifiers) {
    return (aModifiers.testFlag(Qt::ShiftModifier) ? 1U : 0U) |
           (aModifiers.testFlag(Qt::ControlModifier) ? 2U : 0U);
}

int64_t PackPoint(int32_t aX, int32_t aY) {
    // The step through uint16_t stops a negative x from spreading its sign bits over y: (-1, 2)
    // packs to 0x0002FFFF. Coordinates outside the signed 16-bit range wrap.
    return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(aY)) << 16) |
                                static_cast<uint16_t>(aX));
}

int32_t PointX(int64_t aPacked) {
    // The cast to int16_t brings the sign back: a low word of 0xFFFF reads as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(aPacked & 0xFFFF));
}

int32_t PointY(int64_t aPacked) {
    return static_cast<int16_t>(static_cast<uint16_t>((aPacked >> 16) & 0xFFFF));
}

int64_t PackKeyData(uint32_t aRepeatCount, Qt::KeyboardModifiers aModifiers) {
    // The mask keeps a large count out of the modifier bits; 65537 becomes 1.
    uint32_t data = aRepeatCount & 0xFFFF;
    if (aModifiers.testFlag(Qt::ShiftModifier))
        data |= 1U << 27;
    if (aModifiers.testFlag(Qt::ControlModifier))
        data |= 1U << 28;
    if (aModifiers.testFlag(Qt::AltModifier))
        data |= 1U << 29;
    return data;
}

uint16_t VirtualKeyOf(int aKey) {
    // Qt numbers these keys by their upper-case ASCII character, which is the virtual key code
    // too: Key_A is 0x41.
    if ((aKey >= Qt::Key_A && aKey <= Qt::Key_Z) || (aKey >= Qt::Key_0 && aKey <= Qt::Key_9))
        return static_cast<uint16_t>(aKey);
    // The function keys run on without gaps in both numberings, so F5 gives 0x70 + 4 = 0x74.
    if (aKey >= Qt::Key_F1 && aKey <= Qt::Key_F24)
        return static_cast<uint16_t>(0x70 + (aKey - Qt::Key_F1));
    switch (aKey) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab: the key data carries the Shift
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_Search:
        return 0xAA;
    default:
        return 0;
    }
}

} // namespace DocInput
