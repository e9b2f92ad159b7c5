/*
 * Keeps Enter and Escape typed in a watched edit box from reaching its dialog's default and cancel
 * buttons.
 */
#include "shell/settings/EnterEscapeFilter.h"

#include <QKeyEvent>
#include <QWidget>

void TEnterEscapeFilter::Watch(QWidget* aEdit) {
    aEdit->installEventFilter(this);
}

bool TEnterEscapeFilter::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::KeyPress || aEvent->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Accepting the shortcut override makes Qt send the key as a press, which is then
            // swallowed.
            aEvent->accept();
            return aEvent->type() == QEvent::KeyPress;
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}
