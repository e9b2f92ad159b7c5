// The main window's keyboard shortcuts: which keys with which modifiers are shortcuts, when the tab
// in front takes their key from the focused control, and that a key typed with AltGr never is one.

#include <optional>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "FakeCommandTarget.h"
#include "shell/ShortcutTable.h"

namespace {

// Short names that keep the table below readable; they combine with | into the modifier state that
// Qt reports with a key.
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;

// One key press and the row it must find. A case without a Command expects no row, and its Param
// and Claim are then not looked at.
struct TCommandCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    // Nothing: the key is no shortcut.
    std::optional<TBrowserCommand> Command;
    // What it means depends on the command: for NewTab it is the kind of page, for Reload 1 skips
    // the cache, and for Find 1 goes to the next match.
    int32_t Param = 0;
    // Always is the default, so cases that leave it out also check that the shortcut does not
    // depend on the tab in front.
    TShortcutClaim Claim = TShortcutClaim::Always;
};

// Shows which modifiers matter. An extra Shift is ignored where no row asks for it, as with
// Ctrl+Shift+T and Shift+F5, but Ctrl+N without Shift finds nothing. The keypad flag is ignored as
// well. An extra Ctrl is not: Ctrl+F5 has its own Param and Ctrl+F3 is no shortcut. Ctrl with Alt,
// or the group switch, rules out every key tried here, even F5, which types no character.
TEST(ShortcutTableTest, KeysWithTheirModifiersFindTheirCommand) {
    const TCommandCase cases[] = {
        {.Name = "CtrlT",
         .Key = Qt::Key_T,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::NewTab,
         .Param = 0},
        {.Name = "CtrlShiftTLooksPastShift",
         .Key = Qt::Key_T,
         .Modifiers = Ctrl | Shift,
         .Command = TBrowserCommand::NewTab},
        {.Name = "CtrlW", .Key = Qt::Key_W, .Modifiers = Ctrl, .Command = TBrowserCommand::CloseTab},
        {.Name = "CtrlShiftNIsAPrivateChromiumTab",
         .Key = Qt::Key_N,
         .Modifiers = Ctrl | Shift,
         .Command = TBrowserCommand::NewTab,
         .Param = 25},
        {.Name = "CtrlNWithoutShiftIsNone", .Key = Qt::Key_N, .Modifiers = Ctrl},
        {.Name = "CtrlZero",
         .Key = Qt::Key_0,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::ZoomReset,
         .Claim = TShortcutClaim::PageCanZoom},
        {.Name = "CtrlKeypadZero",
         .Key = Qt::Key_0,
         .Modifiers = Ctrl | Qt::KeypadModifier,
         .Command = TBrowserCommand::ZoomReset,
         .Claim = TShortcutClaim::PageCanZoom},
        {.Name = "CtrlKeypadPlus",
         .Key = Qt::Key_Plus,
         .Modifiers = Ctrl | Qt::KeypadModifier,
         .Command = TBrowserCommand::ZoomIn,
         .Claim = TShortcutClaim::PageCanZoom},
        {.Name = "CtrlEqualsIsThePlusKey",
         .Key = Qt::Key_Equal,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::ZoomIn,
         .Claim = TShortcutClaim::PageCanZoom},
        {.Name = "CtrlMinus",
         .Key = Qt::Key_Minus,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::ZoomOut,
         .Claim = TShortcutClaim::PageCanZoom},
        {.Name = "CtrlJIsChromiumOnly",
         .Key = Qt::Key_J,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::Downloads,
         .Claim = TShortcutClaim::PageIsCEFBrowser},
        {.Name = "CtrlF5IgnoresTheCache",
         .Key = Qt::Key_F5,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::Reload,
         .Param = 1,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "F5",
         .Key = Qt::Key_F5,
         .Modifiers = Qt::NoModifier,
         .Command = TBrowserCommand::Reload,
         .Param = 0,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "ShiftF5IsStillF5",
         .Key = Qt::Key_F5,
         .Modifiers = Shift,
         .Command = TBrowserCommand::Reload,
         .Param = 0,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "F3FindsNext",
         .Key = Qt::Key_F3,
         .Modifiers = Qt::NoModifier,
         .Command = TBrowserCommand::Find,
         .Param = 1,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "CtrlF3IsNone", .Key = Qt::Key_F3, .Modifiers = Ctrl},
        {.Name = "CtrlFFinds",
         .Key = Qt::Key_F,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::Find,
         .Param = 0,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "F11",
         .Key = Qt::Key_F11,
         .Modifiers = Qt::NoModifier,
         .Command = TBrowserCommand::FullScreen},
        {.Name = "F12",
         .Key = Qt::Key_F12,
         .Modifiers = Qt::NoModifier,
         .Command = TBrowserCommand::DevTools,
         .Claim = TShortcutClaim::PageCanShowDevTools},
        {.Name = "EscLeavesMediaFullScreen",
         .Key = Qt::Key_Escape,
         .Modifiers = Qt::NoModifier,
         .Command = TBrowserCommand::FullScreen,
         .Param = 2,
         .Claim = TShortcutClaim::PageIsMediaPlayer},
        {.Name = "LaunchMailKey",
         .Key = Qt::Key_LaunchMail,
         .Modifiers = Qt::NoModifier,
         .Command = TBrowserCommand::NewTab,
         .Param = 2},
        {.Name = "BrowserHomeKey",
         .Key = Qt::Key_HomePage,
         .Modifiers = Qt::NoModifier,
         .Command = TBrowserCommand::Home,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "AltHome",
         .Key = Qt::Key_Home,
         .Modifiers = Alt,
         .Command = TBrowserCommand::Home,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "HomeAloneIsNone", .Key = Qt::Key_Home, .Modifiers = Qt::NoModifier},
        {.Name = "AltD",
         .Key = Qt::Key_D,
         .Modifiers = Alt,
         .Command = TBrowserCommand::FocusAddressBar,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "CtrlD",
         .Key = Qt::Key_D,
         .Modifiers = Ctrl,
         .Command = TBrowserCommand::AddBookmark,
         .Claim = TShortcutClaim::PageIsBrowser},
        {.Name = "DAloneIsAKey", .Key = Qt::Key_D, .Modifiers = Qt::NoModifier},
        {.Name = "AltTIsNone", .Key = Qt::Key_T, .Modifiers = Alt},
        // AltGr is Ctrl+Alt: its characters belong to the page.
        {.Name = "AltGrEIsTheEuroSign", .Key = Qt::Key_E, .Modifiers = Ctrl | Alt},
        {.Name = "AltGrDIsNone", .Key = Qt::Key_D, .Modifiers = Ctrl | Alt},
        {.Name = "CtrlAltTIsNone", .Key = Qt::Key_T, .Modifiers = Ctrl | Alt},
        {.Name = "CtrlAltShiftNIsNone", .Key = Qt::Key_N, .Modifiers = Ctrl | Alt | Shift},
        {.Name = "GroupSwitchCtrlEIsNone", .Key = Qt::Key_E, .Modifiers = Ctrl | Qt::GroupSwitchModifier},
        {.Name = "GroupSwitchF5IsNone", .Key = Qt::Key_F5, .Modifiers = Qt::GroupSwitchModifier},
    };
    for (const TCommandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The lookup knows nothing of the tab in front. It returns the claim as part of the row,
        // and whether that claim holds is a separate question, put to Claimed in the last test.
        const std::optional<TShortcutRow> row = TShortcutTable::Find(c.Key, c.Modifiers);
        // An assertion, because the lines below dereference both sides; past this point either
        // both hold a value or neither does.
        ASSERT_EQ(row.has_value(), c.Command.has_value());
        // No row was found and none was expected, so this case has passed.
        if (!row)
            continue;
        EXPECT_EQ(row->Command, *c.Command);
        EXPECT_EQ(row->Param, c.Param);
        EXPECT_EQ(row->Claim, c.Claim);
    }
}

// The same key may stand in several rows as long as the modifiers differ: D is there with Ctrl and
// with Alt, F5 with and without Ctrl. A repeated pair would leave it to the search order which
// command runs.
TEST(ShortcutTableTest, NoKeyAndModifierStateIsListedTwice) {
    std::set<std::tuple<int, TShortcutModifiers>> seen;
    for (const TShortcutRow& row : TShortcutTable::Rows()) {
        SCOPED_TRACE(row.Key);
        // The second member of emplace's result is false when the pair was already in the set.
        EXPECT_TRUE(seen.emplace(row.Key, row.Modifiers).second);
    }
    // Pins the size of the table, so a shortcut added or dropped by mistake is noticed. Whoever
    // changes the table on purpose must change this number too.
    EXPECT_EQ(seen.size(), 29U);
}

// A claim, the page in front and whether the key must be taken from the focused control.
struct TClaimCase {
    const char* Name;
    TShortcutClaim Claim;
    TFakeCommandTarget::TPage Page;
    // Only the case about a panel that takes no commands turns this off; there even a Chromium
    // page must not claim the key.
    bool PanelTakesCommands = true;
    bool Claimed;
};

// The claims narrow step by step. Always holds without any tab; PageIsBrowser accepts Chromium and
// the own engine; PageIsCEFBrowser and PageCanZoom accept Chromium but not the own engine. The
// media claim holds only in full screen, so Esc in a windowed player stays with the focused
// control.
TEST(ShortcutTableTest, TheTabInFrontDecidesWhetherAKeyIsTaken) {
    using TPage = TFakeCommandTarget::TPage;
    const TClaimCase cases[] = {
        {.Name = "AlwaysWithoutATab", .Claim = TShortcutClaim::Always, .Page = TPage::None, .Claimed = true},
        {.Name = "BrowserOnChromium",
         .Claim = TShortcutClaim::PageIsBrowser,
         .Page = TPage::Chromium,
         .Claimed = true},
        {.Name = "BrowserOnOwnEngine",
         .Claim = TShortcutClaim::PageIsBrowser,
         .Page = TPage::OwnEngine,
         .Claimed = true},
        {.Name = "BrowserWhosePanelTakesNoCommands",
         .Claim = TShortcutClaim::PageIsBrowser,
         .Page = TPage::Chromium,
         .PanelTakesCommands = false,
         .Claimed = false},
        {.Name = "BrowserOnMail",
         .Claim = TShortcutClaim::PageIsBrowser,
         .Page = TPage::Mail,
         .Claimed = false},
        {.Name = "ChromiumOnOwnEngine",
         .Claim = TShortcutClaim::PageIsCEFBrowser,
         .Page = TPage::OwnEngine,
         .Claimed = false},
        {.Name = "ChromiumOnChromium",
         .Claim = TShortcutClaim::PageIsCEFBrowser,
         .Page = TPage::Chromium,
         .Claimed = true},
        {.Name = "ZoomOnOwnEngine",
         .Claim = TShortcutClaim::PageCanZoom,
         .Page = TPage::OwnEngine,
         .Claimed = false},
        {.Name = "ZoomOnChromium",
         .Claim = TShortcutClaim::PageCanZoom,
         .Page = TPage::Chromium,
         .Claimed = true},
        {.Name = "DevToolsOnChromium",
         .Claim = TShortcutClaim::PageCanShowDevTools,
         .Page = TPage::Chromium,
         .Claimed = true},
        {.Name = "MediaWindowed",
         .Claim = TShortcutClaim::PageIsMediaPlayer,
         .Page = TPage::MediaWindowed,
         .Claimed = false},
        {.Name = "MediaFullScreen",
         .Claim = TShortcutClaim::PageIsMediaPlayer,
         .Page = TPage::MediaFullScreen,
         .Claimed = true},
    };
    for (const TClaimCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new target for each case, so no page or panel state carries over from the one before.
        TFakeCommandTarget target;
        target.Page = c.Page;
        target.PanelTakesCommands = c.PanelTakesCommands;
        // Only the claim is filled in; key, modifiers and command keep their defaults. The answer
        // therefore has to come from the claim and the target alone.
        EXPECT_EQ(TShortcutTable::Claimed(TShortcutRow {.Claim = c.Claim}, target), c.Claimed);
    }
}

} // namespace
