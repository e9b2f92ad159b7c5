#include "engine/view/DocInput.h"

TDocShortcut ShortcutOfKey(int aKey, Qt::KeyboardModifiers aModifiers) {
    const bool alt = aModifiers.testFlag(Qt::AltModifier);
    const bool ctrl = aModifiers.testFlag(Qt::ControlModifier);
    switch (aKey) {
    case Qt::Key_Home:
        return alt ? TDocShortcut::BrowserHome : TDocShortcut::None;
    case Qt::Key_D:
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
    return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(aY)) << 16) |
                                static_cast<uint16_t>(aX));
}

int32_t PointX(int64_t aPacked) {
    return static_cast<int16_t>(static_cast<uint16_t>(aPacked & 0xFFFF));
}

int32_t PointY(int64_t aPacked) {
    return static_cast<int16_t>(static_cast<uint16_t>((aPacked >> 16) & 0xFFFF));
}

int64_t PackKeyData(uint32_t aRepeatCount, Qt::KeyboardModifiers aModifiers) {
    uint32_t data = aRepeatCount & 0xFFFF;
    if (aModifiers.testFlag(Qt::ShiftModifier))
        data |= 1U << 27;
    if (aModifiers.testFlag(Qt::ControlModifier))
        data |= 1U << 28;
    if (aModifiers.testFlag(Qt::AltModifier))
        data |= 1U << 29;
    return data;
}

} // namespace DocInput
