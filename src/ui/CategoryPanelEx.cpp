/*
 * Draws a header with a caption and an arrow, and folds the client widget below it by changing the
 * panel's own fixed height. Changes of height or folding go through ApplyHeight, which sets the
 * panel's height and the client's visibility and geometry together. Header clicks and keys both
 * toggle through SetCollapsed.
 */
#include "ui/CategoryPanelEx.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

namespace {

constexpr int ChevronSize = 16;
constexpr int CaptionGap = 8;

} // namespace

TCategoryPanelEx::TCategoryPanelEx(QWidget* aParent) : QWidget(aParent) {
    // Strong focus accepts both Tab and clicks; without focus the toggle keys would not arrive
    // here.
    setFocusPolicy(Qt::StrongFocus);
    // Must exist before ApplyHeight, which uses it unchecked, as does resizeEvent.
    FClient = new QWidget(this);
    ApplyHeight();
}

void TCategoryPanelEx::SetCaption(const QString& aValue) {
    FCaption = aValue;
    update();
}

void TCategoryPanelEx::SetHeaderHeight(int aValue) {
    FHeaderHeight = std::max(0, aValue);
    ApplyHeight();
}

void TCategoryPanelEx::SetExpandedHeight(int aValue) {
    // Never less than the header: with a header of 30, a value of 10 is stored as 30 and leaves
    // the client no height.
    FExpandedHeight = std::max(FHeaderHeight, aValue);
    ApplyHeight();
}

void TCategoryPanelEx::SetCollapsed(bool aValue) {
    if (FCollapsed == aValue)
        return;
    FCollapsed = aValue;
    ApplyHeight();
}

void TCategoryPanelEx::SetEnabledComp(bool aValue) {
    FEnabledComp = aValue;
    // Reaches the direct children present now; Qt disables their descendants along with them. The
    // header stays usable, and a child added later is not touched until the next call.
    for (QWidget* child : FClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(aValue);
}

void TCategoryPanelEx::SetSkipPaint(bool aValue) {
    FSkipPaint = aValue;
    update();
}

void TCategoryPanelEx::ApplyHeight() {
    const int height = FCollapsed ? FHeaderHeight : FExpandedHeight;
    setFixedHeight(height);
    FClient->setVisible(!FCollapsed);
    FClient->setGeometry(0, FHeaderHeight, width(), std::max(0, height - FHeaderHeight));
    update();
}

void TCategoryPanelEx::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    // The panel's width is set from outside and does not pass through ApplyHeight, so the client
    // has to follow it here.
    FClient->setGeometry(0, FHeaderHeight, width(), std::max(0, height() - FHeaderHeight));
}

QRect TCategoryPanelEx::CaptionRect() const {
    const int left = ChevronSize + CaptionGap;
    const int right = width() - ChevronSize - CaptionGap;
    // This QRect constructor includes both corners, hence the 1 taken off: a header of 30 covers
    // rows 0 to 29.
    return QRect(QPoint(left, 0), QPoint(right, FHeaderHeight - 1));
}

void TCategoryPanelEx::paintEvent(QPaintEvent*) {
    if (FSkipPaint)
        return;
    try {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const QRect header(0, 0, width(), FHeaderHeight);
        painter.fillRect(header, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(CaptionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(FCaption, Qt::ElideRight, CaptionRect().width()));
        QStyleOption arrow;
        arrow.initFrom(this);
        // In a panel 200 wide with a header of 30, the arrow's square starts at 180, 7, which
        // leaves 4 pixels free at the right edge.
        arrow.rect = QRect(width() - ChevronSize - CaptionGap / 2, (FHeaderHeight - ChevronSize) / 2,
                           ChevronSize, ChevronSize);
        // The arrow points the way the panel's lower edge will move on the next toggle.
        style()->drawPrimitive(FCollapsed ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp,
                               &arrow, &painter, this);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = QRect(QPoint(2, 2), QPoint(width() - 4, FHeaderHeight - 3));
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    } catch (...) {
        // An exception must not pass out of a Qt event handler, so it is logged and the rest of
        // this paint is given up.
        plat::LogSwallowedError(lcUi());
    }
}

void TCategoryPanelEx::mousePressEvent(QMouseEvent* aEvent) {
    QWidget::mousePressEvent(aEvent);
    // A press that a client child ignores travels up to this panel too; the height check keeps it
    // from folding the panel.
    if (aEvent->button() == Qt::LeftButton && aEvent->position().y() < FHeaderHeight)
        SetCollapsed(!FCollapsed);
}

void TCategoryPanelEx::keyPressEvent(QKeyEvent* aEvent) {
    switch (aEvent->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The base handler is not called for these keys, so the event stays accepted and does not
        // go on to the parent.
        SetCollapsed(!FCollapsed);
        break;
    default:
        QWidget::keyPressEvent(aEvent);
    }
}
