/*
 * Decides for one key event whether the host keeps it and which command it starts. Translate
 * splits by direction, then Ctrl, then Alt. KeyDown never names a command; the three key-up
 * functions do, so a held key that repeats its down event starts nothing until it is released. No
 * state is kept between calls.
 */
#include "webtabs/ie/IEAccelerators.h"

#include <Qt>

namespace {

using TAction = TIEAccelerators::TAction;
using TAnswer = TIEAccelerators::TAnswer;

// These keys are the ones the key-up functions mark as Taken. Change both sides together, or the
// page sees one half of a key press.
TAnswer KeyDown(int aKey, bool aCtrl, bool aAlt) {
    bool taken = false;
    if (aCtrl)
        taken = aKey == Qt::Key_E || aKey == Qt::Key_L || aKey == Qt::Key_N || aKey == Qt::Key_O;
    else if (aAlt)
        taken = aKey == Qt::Key_Home || aKey == Qt::Key_D;
    else
        taken = aKey == Qt::Key_F6 || aKey == Qt::Key_F11 || aKey == Qt::Key_HomePage;
    return {.Taken = taken};
}

TAnswer CtrlKeyUp(int aKey) {
    switch (aKey) {
    case Qt::Key_D:
        // Bookmark, new tab and close tab run their command but leave the key to the page as well.
        return {.Taken = false, .Action = TAction::AddBookmark};
    case Qt::Key_E:
        return {.Taken = true, .Action = TAction::SetSearchBarFocus};
    case Qt::Key_L:
        return {.Taken = true, .Action = TAction::SetAddressBarFocus};
    case Qt::Key_N:
    case Qt::Key_O:
        // Kept from the page without any command.
        return {.Taken = true};
    case Qt::Key_T:
        return {.Taken = false, .Action = TAction::OpenNewTab};
    case Qt::Key_W:
        return {.Taken = false, .Action = TAction::CloseCurrentTab};
    default:
        return {};
    }
}

TAnswer AltKeyUp(int aKey) {
    if (aKey == Qt::Key_Home)
        return {.Taken = true, .Action = TAction::HomepageKey};
    if (aKey == Qt::Key_D)
        return {.Taken = true, .Action = TAction::SetAddressBarFocus};
    return {};
}

TAnswer PlainKeyUp(int aKey) {
    switch (aKey) {
    case Qt::Key_F6:
        return {.Taken = true, .Action = TAction::SetAddressBarFocus};
    case Qt::Key_F11:
        return {.Taken = true, .Action = TAction::SwitchToFullScreen};
    case Qt::Key_HomePage:
        return {.Taken = true, .Action = TAction::HomepageKey};
    default:
        return {};
    }
}

} // namespace

TIEAccelerators::TAnswer TIEAccelerators::Translate(const TKey& aKey) {
    if (aKey.Down)
        return KeyDown(aKey.Key, aKey.Ctrl, aKey.Alt);
    // Ctrl+Alt+D therefore adds a bookmark and does not focus the address bar.
    if (aKey.Ctrl)
        return CtrlKeyUp(aKey.Key);
    if (aKey.Alt)
        return AltKeyUp(aKey.Key);
    return PlainKeyUp(aKey.Key);
}
