/*
 * Paints a bordered box with a drop shadow, using colours cached from the palette. ComputeColors
 * fills the cache at construction and again when the palette or style changes; the inside colour
 * is kept apart and outlasts such a change. The contents margins and the offsets in paintEvent
 * describe the same geometry, so they must change together.
 */
#include "ui/ShadowPanel.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QPainter>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TShadowPanel::TShadowPanel(QWidget* aParent) : QWidget(aParent) {
    // One pixel of border at the left and top; at the right and bottom one of border and three of
    // shadow.
    setContentsMargins(1, 1, 4, 4);
    ComputeColors();
}

void TShadowPanel::SetColor(const QColor& aValue) {
    FColor = aValue;
    update();
}

QRect TShadowPanel::ClientRect() const {
    return contentsRect();
}

// With factor 0.25 a channel of 160 loses 40 and becomes 120. A factor above 1 would go below
// zero, hence the clamp. Alpha is not carried over, so the result is opaque.
QColor TShadowPanel::Darken(const QColor& aColor, double aFactor) {
    const auto darken = [aFactor](int aChannel) {
        return std::max(0, aChannel - static_cast<int>(std::round(aChannel * aFactor)));
    };
    return QColor(darken(aColor.red()), darken(aColor.green()), darken(aColor.blue()));
}

void TShadowPanel::ComputeColors() {
    FParentColor = palette().color(QPalette::Button);
    FBorderColor = palette().color(QPalette::Mid);
    FDarkColor = Darken(FBorderColor, 0.25);
    FDarkerColor = Darken(FBorderColor, 0.5);
}

void TShadowPanel::changeEvent(QEvent* aEvent) {
    QWidget::changeEvent(aEvent);
    if (aEvent->type() == QEvent::PaletteChange || aEvent->type() == QEvent::StyleChange) {
        ComputeColors();
        update();
    }
}

void TShadowPanel::paintEvent(QPaintEvent*) {
    // Qt does not support exceptions leaving an event handler, so a failure is logged and ends
    // here.
    try {
        QPainter painter(this);
        const int w = width();
        const int h = height();
        painter.fillRect(rect(), FParentColor);
        // The shadow: a rounded box moved down and right by two pixels, under the bordered box.
        painter.setPen(FDarkColor);
        painter.setBrush(FDarkerColor);
        painter.drawRoundedRect(QRect(2, 2, w - 3, h - 3), 1, 1);
        painter.fillRect(QRect(1, 1, w - 5, h - 5), FColor);
        painter.setPen(FBorderColor);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the size given. At width 100 the right
        // border falls on x = 96, the fill ends at 95 and the shadow shows from 97 to 99.
        painter.drawRect(QRect(0, 0, w - 4, h - 4));
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}
