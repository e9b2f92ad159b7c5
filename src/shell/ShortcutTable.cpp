#include "shell/ShortcutTable.h"

#include "shell/BrowserCommandTarget.h"
#include "shell/PageKinds.h"

namespace {

using enum TShortcutClaim;
using C = TBrowserCommand;
using M = TShortcutModifiers;

constexpr TShortcutRow ShortcutRows[] = {
    {.Key = Qt::Key_0, .Modifiers = M::Ctrl, .Claim = PageCanZoom, .Command = C::ZoomReset},
    {.Key = Qt::Key_D, .Modifiers = M::Ctrl, .Claim = PageIsBrowser, .Command = C::AddBookmark},
    {.Key = Qt::Key_E, .Modifiers = M::Ctrl, .Claim = PageIsBrowser, .Command = C::FocusSearchBar},
    {.Key = Qt::Key_F, .Modifiers = M::Ctrl, .Claim = PageIsBrowser, .Command = C::Find},
    {.Key = Qt::Key_J, .Modifiers = M::Ctrl, .Claim = PageIsCEFBrowser, .Command = C::Downloads},
    {.Key = Qt::Key_L, .Modifiers = M::Ctrl, .Claim = PageIsBrowser, .Command = C::FocusAddressBar},
    {.Key = Qt::Key_N,
     .Modifiers = M::Ctrl,
     .NeedsShift = true,
     .Command = C::NewTab,
     .Param = PageType::HTTPCEFPrivate},
    {.Key = Qt::Key_P, .Modifiers = M::Ctrl, .Claim = PageIsBrowser, .Command = C::Print},
    {.Key = Qt::Key_T, .Modifiers = M::Ctrl, .Command = C::NewTab},
    {.Key = Qt::Key_W, .Modifiers = M::Ctrl, .Command = C::CloseTab},
    // The plus key of the main keyboard is "=" on layouts that need Shift for "+".
    {.Key = Qt::Key_Plus, .Modifiers = M::Ctrl, .Claim = PageCanZoom, .Command = C::ZoomIn},
    {.Key = Qt::Key_Equal, .Modifiers = M::Ctrl, .Claim = PageCanZoom, .Command = C::ZoomIn},
    {.Key = Qt::Key_Minus, .Modifiers = M::Ctrl, .Claim = PageCanZoom, .Command = C::ZoomOut},
    {.Key = Qt::Key_F5, .Modifiers = M::Ctrl, .Claim = PageIsBrowser, .Command = C::Reload, .Param = 1},
    {.Key = Qt::Key_Escape, .Claim = PageIsMediaPlayer, .Command = C::FullScreen, .Param = 2},
    {.Key = Qt::Key_F3, .Claim = PageIsBrowser, .Command = C::Find, .Param = 1},
    {.Key = Qt::Key_F5, .Claim = PageIsBrowser, .Command = C::Reload},
    {.Key = Qt::Key_Refresh, .Claim = PageIsBrowser, .Command = C::Reload},
    {.Key = Qt::Key_F6, .Claim = PageIsBrowser, .Command = C::FocusAddressBar},
    {.Key = Qt::Key_F11, .Command = C::FullScreen},
    {.Key = Qt::Key_F12, .Claim = PageCanShowDevTools, .Command = C::DevTools},
    {.Key = Qt::Key_Back, .Claim = PageIsBrowser, .Command = C::Back},
    {.Key = Qt::Key_Forward, .Claim = PageIsBrowser, .Command = C::Forward},
    {.Key = Qt::Key_Stop, .Claim = PageIsBrowser, .Command = C::Stop},
    {.Key = Qt::Key_Favorites, .Claim = PageIsBrowser, .Command = C::Favourites},
    {.Key = Qt::Key_HomePage, .Claim = PageIsBrowser, .Command = C::Home},
    {.Key = Qt::Key_LaunchMail, .Command = C::NewTab, .Param = PageType::Email},
    {.Key = Qt::Key_Home, .Modifiers = M::Alt, .Claim = PageIsBrowser, .Command = C::Home},
    {.Key = Qt::Key_D, .Modifiers = M::Alt, .Claim = PageIsBrowser, .Command = C::FocusAddressBar},
};

std::optional<TShortcutModifiers> ModifiersOf(Qt::KeyboardModifiers aModifiers) {
    const bool ctrl = aModifiers.testFlag(Qt::ControlModifier);
    const bool alt = aModifiers.testFlag(Qt::AltModifier);
    if ((ctrl && alt) || aModifiers.testFlag(Qt::GroupSwitchModifier))
        return std::nullopt;
    if (ctrl)
        return TShortcutModifiers::Ctrl;
    return alt ? TShortcutModifiers::Alt : TShortcutModifiers::None;
}

} // namespace

std::span<const TShortcutRow> TShortcutTable::Rows() {
    return ShortcutRows;
}

std::optional<TShortcutRow> TShortcutTable::Find(int aKey, Qt::KeyboardModifiers aModifiers) {
    const std::optional<TShortcutModifiers> modifiers = ModifiersOf(aModifiers);
    if (!modifiers)
        return std::nullopt;
    const bool shift = aModifiers.testFlag(Qt::ShiftModifier);
    for (const TShortcutRow& row : ShortcutRows) {
        if (row.Key == aKey && row.Modifiers == *modifiers && (!row.NeedsShift || shift))
            return row;
    }
    return std::nullopt;
}

bool TShortcutTable::Claimed(const TShortcutRow& aRow, const TBrowserCommandTarget& aTarget) {
    return ClaimHolds(aRow, aTarget) && aTarget.CanRunCommand(aRow.Command);
}

bool TShortcutTable::ClaimHolds(const TShortcutRow& aRow, const TBrowserCommandTarget& aTarget) {
    switch (aRow.Claim) {
    case Always:
        return true;
    case PageIsBrowser:
        return aTarget.SelectedPageIsBrowser();
    case PageIsCEFBrowser:
        return aTarget.SelectedPageIsCEFBrowser();
    case PageCanZoom:
        return aTarget.SelectedPageCanZoom();
    case PageCanShowDevTools:
        return aTarget.SelectedPageCanShowDevTools();
    case PageIsMediaPlayer:
        return aTarget.SelectedPageIsMediaPlayer();
    }
    return false;
}
