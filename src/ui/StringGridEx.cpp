#include "ui/StringGridEx.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

TStringGridEx::TStringGridEx(QWidget* aParent) : QTableWidget(aParent) {}

void TStringGridEx::SetEraseBkg(bool aValue) {
    FEraseBkg = aValue;
    update();
}

int TStringGridEx::AvailableWidth() const {
    const int lineWidth = showGrid() ? 1 : 0;
    return viewport()->width() - std::max(0, columnCount() - 1) * lineWidth;
}

QRect TStringGridEx::CornerRect() const {
    const QScrollBar* vertical = verticalScrollBar();
    const QScrollBar* horizontal = horizontalScrollBar();
    if (!vertical->isVisibleTo(this) || !horizontal->isVisibleTo(this))
        return {};
    // The bars' own places, so the square follows the side the vertical bar is on.
    const QRect v = vertical->parentWidget()->geometry();
    const QRect h = horizontal->parentWidget()->geometry();
    return QRect(v.left(), h.top(), v.width(), h.height());
}

bool TStringGridEx::event(QEvent* aEvent) {
    if (aEvent->type() != QEvent::Paint)
        return QTableWidget::event(aEvent);
    // In place of the scroll area's own painting, which fills the corner with the style's panel.
    if (FEraseBkg) {
        const QRect corner = CornerRect();
        if (!corner.isEmpty()) {
            QPainter painter(this);
            painter.fillRect(corner, palette().brush(QPalette::Base));
        }
    }
    QFrame::paintEvent(static_cast<QPaintEvent*>(aEvent));
    return true;
}
