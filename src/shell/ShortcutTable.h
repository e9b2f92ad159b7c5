#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <Qt>

#include "shell/PanelCommands.h"

class TBrowserCommandTarget;

// When a shortcut's key is taken from the focused control.
enum class TShortcutClaim : uint8_t {
    Always,
    PageIsBrowser,
    PageIsCEFBrowser,
    PageCanZoom,
    PageCanShowDevTools,
    PageIsMediaPlayer
};

// The modifier state a shortcut is typed with. Shift is not looked at, except where a row asks for it.
enum class TShortcutModifiers : uint8_t { None, Ctrl, Alt };

struct TShortcutRow {
    Qt::Key Key = Qt::Key_unknown;
    TShortcutModifiers Modifiers = TShortcutModifiers::None;
    bool NeedsShift = false;
    TShortcutClaim Claim = TShortcutClaim::Always;
    TBrowserCommand Command = TBrowserCommand::CloseTab;
    int32_t Param = 0;
};

// The main window's keyboard shortcuts as data: which key with which modifiers, when the key is
// taken from the focused control, and the command it runs. A key typed with Ctrl and Alt together
// (AltGr on many layouts, or X11's group switch) is never a shortcut, so characters such as the
// euro sign reach the page.
class TShortcutTable {
public:
    [[nodiscard]] static std::span<const TShortcutRow> Rows();
    // The row of a key as Qt reports it; nothing when the key is no shortcut.
    [[nodiscard]] static std::optional<TShortcutRow> Find(int aKey, Qt::KeyboardModifiers aModifiers);
    // Whether the row's key is taken while aTarget is in front: the row's condition holds and
    // something takes its command.
    [[nodiscard]] static bool Claimed(const TShortcutRow& aRow, const TBrowserCommandTarget& aTarget);

private:
    [[nodiscard]] static bool ClaimHolds(const TShortcutRow& aRow, const TBrowserCommandTarget& aTarget);
};
