#include "ui/MaskEditEx.h"

#include <QFocusEvent>
#include <QPointer>
#include <QStringView>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TMaskEditEx::TMaskEditEx(QWidget* aParent) : QLineEdit(aParent) {}

bool TMaskEditEx::ValidateEdit() {
    if (!CanFocus() || inputMask().isEmpty() || !isModified() || hasAcceptableInput())
        return true;
    const int32_t position = FirstUnfilled();
    setFocus(Qt::OtherFocusReason);
    setCursorPosition(position);
    return false;
}

void TMaskEditEx::focusOutEvent(QFocusEvent* aEvent) {
    QLineEdit::focusOutEvent(aEvent);
    // Another window or a pop-up menu (the edit's own context menu among them) taking the focus is
    // no leaving of the edit.
    if (aEvent->reason() == Qt::ActiveWindowFocusReason || aEvent->reason() == Qt::PopupFocusReason)
        return;
    // Queued: taking the focus back inside the focus change would fight it. The check runs once the
    // change is over, so an edit hidden or disabled by then is left alone.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<TMaskEditEx>(this)] {
            if (self != nullptr)
                static_cast<void>(self->ValidateEdit());
        },
        Qt::QueuedConnection);
}

bool TMaskEditEx::CanFocus() const {
    return isVisible() && isEnabled();
}

int32_t TMaskEditEx::FirstUnfilled() const {
    // inputMask() answers "mask;blank".
    const QString mask = inputMask();
    const qsizetype delimiter = mask.indexOf(QLatin1Char(';'));
    const QStringView body = QStringView(mask).left(delimiter < 0 ? mask.size() : delimiter);
    const QChar blank =
        delimiter >= 0 && delimiter + 1 < mask.size() ? mask.at(delimiter + 1) : QLatin1Char(' ');
    const QString shown = displayText();
    const QStringView required = u"ANX9DHB";
    const QStringView caseMarks = u"<>!";
    int32_t position = 0;
    bool escaped = false;
    for (const QChar c : body) {
        if (escaped) {
            escaped = false;
            ++position;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            escaped = true;
            continue;
        }
        if (caseMarks.contains(c))
            continue;
        if (required.contains(c) && (position >= shown.size() || shown.at(position) == blank))
            return position;
        ++position;
    }
    return cursorPosition();
}
