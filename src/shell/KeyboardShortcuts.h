#pragma once

#include <map>

#include <QObject>
#include <QPointer>

#include "shell/ShortcutTable.h"

class QWidget;
class TBrowserCommandTarget;

// The main window's keyboard shortcuts: it sees every key of the main window before the focused
// control does. A shortcut's key is taken on key-down (so the control never sees it) when the tab
// in front claims it, and its command runs when the key is released; the release counts as handled
// only when the command reached its target. Keys of other windows are left alone. While it exists
// it is installed on the application. GUI thread.
class TKeyboardShortcuts : public QObject {
public:
    // Both observed; the main window may go first.
    TKeyboardShortcuts(TBrowserCommandTarget& aTarget, QWidget* aMainWindow, QObject* aParent = nullptr);
    ~TKeyboardShortcuts() override;
    TKeyboardShortcuts(const TKeyboardShortcuts&) = delete;
    TKeyboardShortcuts& operator=(const TKeyboardShortcuts&) = delete;

    // True: the key is taken from the focused control.
    [[nodiscard]] bool HandleKeyDown(int aKey, Qt::KeyboardModifiers aModifiers, bool aAutoRepeat);
    [[nodiscard]] bool HandleKeyUp(int aKey, bool aAutoRepeat);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TBrowserCommandTarget& FTarget;
    QPointer<QWidget> FMainWindow;
    // The shortcuts whose key is down, by key, as they were claimed.
    std::map<int, TShortcutRow> FClaimed;
};
