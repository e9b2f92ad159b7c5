#include "shell/KeyboardShortcuts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/base/SwallowedError.h"
#include "shell/BrowserCommandTarget.h"
#include "shell/ShellLog.h"

TKeyboardShortcuts::TKeyboardShortcuts(TBrowserCommandTarget& aTarget, QWidget* aMainWindow, QObject* aParent)
    : QObject(aParent), FTarget(aTarget), FMainWindow(aMainWindow) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TKeyboardShortcuts::~TKeyboardShortcuts() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TKeyboardShortcuts::HandleKeyDown(int aKey, Qt::KeyboardModifiers aModifiers, bool aAutoRepeat) {
    // A held key repeats its key-down; it stays taken as it was claimed.
    if (aAutoRepeat && FClaimed.contains(aKey))
        return true;
    const std::optional<TShortcutRow> row = TShortcutTable::Find(aKey, aModifiers);
    if (!row || !TShortcutTable::Claimed(*row, FTarget)) {
        FClaimed.erase(aKey);
        return false;
    }
    FClaimed.insert_or_assign(aKey, *row);
    return true;
}

bool TKeyboardShortcuts::HandleKeyUp(int aKey, bool aAutoRepeat) {
    const auto claimed = FClaimed.find(aKey);
    if (claimed == FClaimed.end())
        return false;
    // X11 reports a held key as releases and presses; the command runs once, at the real release.
    if (aAutoRepeat)
        return true;
    const TShortcutRow row = claimed->second;
    FClaimed.erase(claimed);
    return FTarget.RunCommand(row.Command, row.Param);
}

bool TKeyboardShortcuts::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        const QEvent::Type type = aEvent->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        // A key reaches its top-level window first, then the focused control: only the main
        // window's own delivery counts.
        if (FMainWindow == nullptr || aWatched != FMainWindow->window()->windowHandle())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(aEvent);
        if (type == QEvent::KeyPress)
            return HandleKeyDown(key->key(), key->modifiers(), key->isAutoRepeat());
        return HandleKeyUp(key->key(), key->isAutoRepeat());
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return false;
    }
}
