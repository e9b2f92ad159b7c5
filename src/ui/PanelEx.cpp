#include "ui/PanelEx.h"

#include <QPainter>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TPanelEx::TPanelEx(QWidget* aParent) : QWidget(aParent) {
    ApplyBackgroundAttributes();
}

void TPanelEx::SetEraseBkg(bool aValue) {
    FEraseBkg = aValue;
    ApplyBackgroundAttributes();
}

void TPanelEx::SetSkipPaint(bool aValue) {
    FSkipPaint = aValue;
    update();
}

void TPanelEx::SetTransparent(bool aValue) {
    if (FTransparent == aValue)
        return;
    FTransparent = aValue;
    ApplyBackgroundAttributes();
    update();
}

QColor TPanelEx::Color() const {
    return FColor.isValid() ? FColor : palette().color(QPalette::Window);
}

void TPanelEx::SetColor(const QColor& aValue) {
    FColor = aValue;
    update();
}

void TPanelEx::ApplyBackgroundAttributes() {
    // Qt paints a child over its parent's picture; "no erasing" means promising to cover every
    // pixel, so Qt neither clears nor repaints what lies below.
    const bool opaque = !FEraseBkg && !FTransparent;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    setAttribute(Qt::WA_NoSystemBackground, opaque);
    setAutoFillBackground(false);
}

void TPanelEx::paintEvent(QPaintEvent*) {
    if (FTransparent || FSkipPaint)
        return;
    try {
        QPainter painter(this);
        bool defaultDraw = true;
        if (FOnCustomDraw)
            FOnCustomDraw(this, painter, defaultDraw);
        if (defaultDraw)
            painter.fillRect(rect(), Color());
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}
