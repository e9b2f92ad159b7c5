/*
 * Paints a hint over the line edit's own drawing while ShowsBkgText holds, and asks for a repaint
 * whenever the text, focus, hint or colour changes. Losing the focus also queues the owner's
 * handler.
 */
#include "ui/BkgTextEdt.h"

#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TBkgTextEdt::TBkgTextEdt(QWidget* aParent) : QLineEdit(aParent) {
    // Text set by code while the edit has no focus must show or hide the hint as well.
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
}

void TBkgTextEdt::SetBkgText(const QString& aValue) {
    FBkgText = aValue;
    update();
}

void TBkgTextEdt::SetBkgTextColor(const QColor& aValue) {
    FBkgTextColor = aValue;
    update();
}

bool TBkgTextEdt::ShowsBkgText() const {
    return !hasFocus() && text().isEmpty() && !FBkgText.isEmpty();
}

void TBkgTextEdt::paintEvent(QPaintEvent* aEvent) {
    // The base goes first, since its background would otherwise cover the hint.
    QLineEdit::paintEvent(aEvent);
    if (!ShowsBkgText())
        return;
    // Qt does not support exceptions passing out of an event handler, so a failure costs only the
    // hint.
    try {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        QPainter painter(this);
        painter.setPen(FBkgTextColor);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FBkgText);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TBkgTextEdt::focusInEvent(QFocusEvent* aEvent) {
    QLineEdit::focusInEvent(aEvent);
    update();
}

void TBkgTextEdt::focusOutEvent(QFocusEvent* aEvent) {
    QLineEdit::focusOutEvent(aEvent);
    update();
    // Queued: the owner hears of it once the focus change is over, as after a posted message.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<TBkgTextEdt>(this)] {
            // Checked when the call runs, not when it is queued: the edit may be gone or the
            // handler replaced by then.
            if (self != nullptr && self->FOnCustomExit)
                self->FOnCustomExit(self);
        },
        Qt::QueuedConnection);
}
