#include "ui/WinControlEx.h"

#include <QEvent>
#include <QScrollBar>

#include "platform/gui/GuiHelpers.h"

TWinControlEx::TWinControlEx(QWidget* aParent) : QWidget(aParent), FUseThemes(UseThemedStyle()) {
    ApplyEraseRule();
}

void TWinControlEx::AfterConstruction() {
    UpdateScrollBarSize();
}

void TWinControlEx::SetEraseBkg(bool aValue) {
    FEraseBkg = aValue;
    ApplyEraseRule();
}

void TWinControlEx::SetParentBackground(bool aValue) {
    FParentBackground = aValue;
    ApplyEraseRule();
}

bool TWinControlEx::VisibleScrollBars() const {
    for (const QScrollBar* bar : findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() == Qt::Vertical && bar->isVisibleTo(this))
            return true;
    }
    return false;
}

void TWinControlEx::UpdateScrollBarSize() {
    FScrollBarSize = GetScrollBarSize();
}

void TWinControlEx::changeEvent(QEvent* aEvent) {
    if (aEvent->type() == QEvent::StyleChange) {
        FUseThemes = UseThemedStyle();
        UpdateScrollBarSize();
        ApplyEraseRule();
    }
    QWidget::changeEvent(aEvent);
}

// Without EraseBkg nothing is drawn under the control's own painting. With it, a themed control
// that asks for its parent's background lets the parent show through; any other fills its client
// area with its own background brush.
void TWinControlEx::ApplyEraseRule() {
    const bool showParent = FEraseBkg && FUseThemes && FParentBackground && parentWidget() != nullptr;
    setAttribute(Qt::WA_OpaquePaintEvent, !FEraseBkg);
    setAttribute(Qt::WA_NoSystemBackground, !FEraseBkg);
    setAutoFillBackground(FEraseBkg && !showParent);
}
