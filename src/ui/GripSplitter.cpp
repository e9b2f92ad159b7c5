#include "ui/GripSplitter.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

namespace {

bool IsHorizontalAlign(TAlign aAlign) {
    return aAlign == TAlign::alLeft || aAlign == TAlign::alRight;
}

bool IsVerticalAlign(TAlign aAlign) {
    return aAlign == TAlign::alTop || aAlign == TAlign::alBottom;
}

QList<QWidget*> Siblings(const QWidget* aWidget) {
    const QWidget* parent = aWidget->parentWidget();
    return parent != nullptr ? parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>();
}

} // namespace

TGripSplitter::TGripSplitter(QWidget* aParent) : QWidget(aParent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(3, 100);
    SetDirection(TSplitterDirection::sdVertical);
}

void TGripSplitter::SetDirection(TSplitterDirection aValue) {
    FDirection = aValue;
    const TAlign align = Align();
    if (aValue == TSplitterDirection::sdVertical && !IsHorizontalAlign(align))
        SetAlign(TAlign::alLeft);
    else if (aValue == TSplitterDirection::sdHorizontal && !IsVerticalAlign(align))
        SetAlign(TAlign::alTop);
    update();
}

void TGripSplitter::SetAlign(TAlign aValue) {
    SetWidgetAlign(this, aValue);
    setCursor(IsVerticalAlign(aValue) ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void TGripSplitter::SetDots(uint8_t aValue) {
    FDots = aValue;
    update();
}

void TGripSplitter::SetBkgColor(const QColor& aValue) {
    FBkgColor = aValue;
    update();
}

int32_t TGripSplitter::DotSize(TSplitterDirection aDirection, const QSize& aSize) {
    const int32_t thickness = aDirection == TSplitterDirection::sdVertical ? aSize.width() : aSize.height();
    return std::clamp(thickness - 2, 3, 5);
}

QList<QRect> TGripSplitter::DotRects(TSplitterDirection aDirection, const QSize& aSize, uint8_t aDots) {
    QList<QRect> rects;
    if (aDots == 0)
        return rects;
    const int32_t d = DotSize(aDirection, aSize);
    const int32_t rowLength = d * (2 * aDots - 1);
    const bool vertical = aDirection == TSplitterDirection::sdVertical;
    const int32_t across = vertical ? (aSize.width() - d) / 2 : (aSize.height() - d) / 2;
    int32_t along = vertical ? (aSize.height() - rowLength) / 2 : (aSize.width() - rowLength) / 2;
    for (int i = 0; i < aDots; ++i, along += 2 * d)
        rects.append(vertical ? QRect(across, along, d, d) : QRect(along, across, d, d));
    return rects;
}

bool TGripSplitter::CanResize(int32_t&) {
    return true;
}

void TGripSplitter::paintEvent(QPaintEvent*) {
    try {
        QPainter painter(this);
        painter.fillRect(rect(), FBkgColor);
        const QPen light(palette().color(QPalette::Light), 1);
        const QPen shadow(palette().color(QPalette::Dark), 1);
        // Each dot is lit on its upper-left half and shaded on its lower-right half, in both
        // directions alike.
        for (const QRect& dot : DotRects(FDirection, size(), FDots)) {
            const QRect ellipse = dot.adjusted(0, 0, -1, -1);
            painter.setPen(light);
            painter.drawArc(ellipse, 45 * 16, 180 * 16);
            painter.setPen(shadow);
            painter.drawArc(ellipse, 225 * 16, 180 * 16);
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

QWidget* TGripSplitter::FindControl() const {
    QPoint probe;
    const TAlign align = Align();
    switch (align) {
    case TAlign::alTop:
        probe = QPoint(x(), y() - 1);
        break;
    case TAlign::alBottom:
        probe = QPoint(x(), y() + height());
        break;
    case TAlign::alLeft:
        probe = QPoint(x() - 1, y());
        break;
    case TAlign::alRight:
        probe = QPoint(x() + width(), y());
        break;
    default:
        return nullptr;
    }
    const bool towardsOrigin = align == TAlign::alTop || align == TAlign::alLeft;
    for (QWidget* child : Siblings(this)) {
        if (child == this || !child->isVisible() || !child->isEnabled())
            continue;
        QRect bounds = child->geometry();
        // A collapsed neighbour still has to be found to be dragged open again.
        if (bounds.width() == 0)
            bounds.adjust(towardsOrigin ? -1 : 0, 0, towardsOrigin ? 0 : 1, 0);
        if (bounds.height() == 0)
            bounds.adjust(0, towardsOrigin ? -1 : 0, 0, towardsOrigin ? 0 : 1);
        if (bounds.contains(probe))
            return child;
    }
    return nullptr;
}

int32_t TGripSplitter::ComputeMaxSize() const {
    const QWidget* parent = parentWidget();
    if (parent == nullptr || FControl == nullptr)
        return 0;
    const auto minSize = static_cast<int32_t>(FMinSize);
    int32_t result = 0;
    if (IsHorizontalAlign(Align())) {
        result = parent->contentsRect().width() - minSize;
        for (const QWidget* child : Siblings(this))
            if (child->isVisible() && IsHorizontalAlign(WidgetAlign(child)))
                result -= child->width();
        result += FControl->width();
    } else {
        result = parent->contentsRect().height() - minSize;
        for (const QWidget* child : Siblings(this))
            if (IsVerticalAlign(WidgetAlign(child)))
                result -= child->height();
        result += FControl->height();
    }
    return result;
}

int32_t TGripSplitter::ComputeSplit(const QPoint& aPos, int32_t& aSplit) const {
    const TAlign align = Align();
    aSplit = IsHorizontalAlign(align) ? aPos.x() - FDownPos.x() : aPos.y() - FDownPos.y();
    int32_t size = 0;
    switch (align) {
    case TAlign::alLeft:
        size = FControl->width() + aSplit;
        break;
    case TAlign::alRight:
        size = FControl->width() - aSplit;
        break;
    case TAlign::alTop:
        size = FControl->height() + aSplit;
        break;
    case TAlign::alBottom:
        size = FControl->height() - aSplit;
        break;
    default:
        break;
    }
    int32_t clamped = size;
    if (clamped < static_cast<int32_t>(FMinSize))
        clamped = static_cast<int32_t>(FMinSize);
    else if (clamped > FMaxSize)
        clamped = FMaxSize;
    if (clamped != size)
        aSplit += (align == TAlign::alRight || align == TAlign::alBottom) ? size - clamped : clamped - size;
    return clamped;
}

void TGripSplitter::UpdateSize() {
    if (FNewSize == FOldSize || FControl == nullptr)
        return;
    if (FOnUpdateSize) {
        FOnUpdateSize(this, FNewSize);
    } else {
        QRect bounds = FControl->geometry();
        switch (Align()) {
        case TAlign::alTop:
            bounds.setHeight(FNewSize);
            break;
        case TAlign::alBottom:
            bounds.setTop(bounds.top() + bounds.height() - FNewSize);
            break;
        case TAlign::alLeft:
            bounds.setWidth(FNewSize);
            break;
        case TAlign::alRight:
            bounds.setLeft(bounds.left() + bounds.width() - FNewSize);
            break;
        default:
            break;
        }
        FControl->setGeometry(bounds);
    }
    repaint();
    FOldSize = FNewSize;
}

void TGripSplitter::mousePressEvent(QMouseEvent* aEvent) {
    QWidget::mousePressEvent(aEvent);
    if (aEvent->button() != Qt::LeftButton)
        return;
    try {
        if (!FCustomControl)
            FControl = FindControl();
        FDownPos = aEvent->position().toPoint();
        if (FControl != nullptr) {
            FMaxSize = ComputeMaxSize();
            FNewSize = ComputeSplit(FDownPos, FSplit);
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TGripSplitter::mouseMoveEvent(QMouseEvent* aEvent) {
    QWidget::mouseMoveEvent(aEvent);
    if (!aEvent->buttons().testFlag(Qt::LeftButton) || FControl == nullptr)
        return;
    try {
        int32_t split = 0;
        int32_t newSize = ComputeSplit(aEvent->position().toPoint(), split);
        if (CanResize(newSize)) {
            FNewSize = newSize;
            FSplit = split;
            UpdateSize();
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TGripSplitter::mouseReleaseEvent(QMouseEvent* aEvent) {
    QWidget::mouseReleaseEvent(aEvent);
    try {
        if (FControl != nullptr) {
            UpdateSize();
            if (!FCustomControl)
                FControl = nullptr;
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}
