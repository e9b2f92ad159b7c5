#include "ui/GripSplitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QMouseEvent>
#include <QResizeEvent>

#include "platform/base/SwallowedError.h"
#include "platform/gui/Canvas.h"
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

// Points along the circle inside aDot from aFromDegrees, counter-clockwise, half way round; the
// last point is given twice because a polyline leaves out its end point.
std::vector<plat::POINT> HalfCircle(const QRect& aDot, int aFromDegrees) {
    const double radius = (aDot.width() - 1) / 2.0;
    const double centreX = aDot.x() + radius;
    const double centreY = aDot.y() + radius;
    std::vector<plat::POINT> points;
    for (int step = 0; step <= 12; ++step) {
        const double angle = (aFromDegrees + step * 15) * std::numbers::pi / 180.0;
        points.push_back({static_cast<int32_t>(std::lround(centreX + radius * std::cos(angle))),
                          static_cast<int32_t>(std::lround(centreY - radius * std::sin(angle)))});
    }
    points.push_back(points.back());
    return points;
}

plat::COLORREF ColorRef(const QColor& aColor) {
    return plat::RGB(uint8_t(aColor.red()), uint8_t(aColor.green()), uint8_t(aColor.blue()));
}

} // namespace

TGripSplitter::TGripSplitter(QWidget* aParent) : TBackBufferPanel(aParent) {
    resize(3, 100);
    SetDirection(TSplitterDirection::sdVertical);
}

void TGripSplitter::SetDirection(TSplitterDirection aValue) {
    FDirection = aValue;
    FDirChanged = true;
    const TAlign align = Align();
    if (aValue == TSplitterDirection::sdVertical && !IsHorizontalAlign(align))
        SetAlign(TAlign::alLeft);
    else if (aValue == TSplitterDirection::sdHorizontal && !IsVerticalAlign(align))
        SetAlign(TAlign::alTop);
}

void TGripSplitter::SetAlign(TAlign aValue) {
    SetWidgetAlign(this, aValue);
    setCursor(IsVerticalAlign(aValue) ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void TGripSplitter::SetDots(uint8_t aValue) {
    FDots = aValue;
    ForceRefresh();
}

void TGripSplitter::SetBkgColor(const QColor& aValue) {
    FBkgColor = aValue;
    ForceRefresh();
}

void TGripSplitter::ClearBackBuffer() {
    plat::TCanvas* dc = MemDC();
    if (dc == nullptr)
        return;
    // The first buffer is as large as the screen: filling it whole, twice before the first resize
    // shrinks it, held up each new tab's page by tens of milliseconds.
    const int32_t width = std::min(DCWidth(), this->width());
    const int32_t height = std::min(DCHeight(), this->height());
    if (FBkgColor == QColor(Qt::white)) {
        static_cast<void>(dc->PatBlt(0, 0, width, height, plat::WHITENESS));
    } else if (FBkgColor == QColor(Qt::black)) {
        static_cast<void>(dc->PatBlt(0, 0, width, height, plat::BLACKNESS));
    } else {
        const plat::TCanvas::TBrushSpec previous =
            dc->SelectBrush({.Null = false, .Color = ColorRef(FBkgColor)});
        static_cast<void>(dc->PatBlt(0, 0, width, height, plat::PATCOPY));
        static_cast<void>(dc->SelectBrush(previous));
    }
}

void TGripSplitter::ForceRefresh() {
    ClearBackBuffer();
    DrawGrip();
    update();
}

void TGripSplitter::resizeEvent(QResizeEvent* aEvent) {
    TBackBufferPanel::resizeEvent(aEvent);
    try {
        if (FDirChanged) {
            FDirChanged = false;
            static_cast<void>(RebuildBackBuffer(width() + 100, height() + 100));
        }
        ClearBackBuffer();
        DrawGrip();
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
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

void TGripSplitter::DrawGrip() {
    plat::TCanvas* dc = MemDC();
    if (dc == nullptr)
        return;
    const plat::COLORREF light = ColorRef(palette().color(QPalette::Light));
    const plat::COLORREF shadow = ColorRef(palette().color(QPalette::Dark));
    const plat::TCanvas::TPenSpec previous =
        dc->SelectPen({.Style = plat::PS_SOLID, .Width = 1, .Color = light});
    // Each dot is lit on its upper-left half and shaded on its lower-right half, in both
    // directions alike.
    for (const QRect& dot : DotRects(FDirection, size(), FDots)) {
        static_cast<void>(dc->SelectPen({.Style = plat::PS_SOLID, .Width = 1, .Color = light}));
        dc->Polyline(HalfCircle(dot, 45));
        static_cast<void>(dc->SelectPen({.Style = plat::PS_SOLID, .Width = 1, .Color = shadow}));
        dc->Polyline(HalfCircle(dot, 225));
    }
    static_cast<void>(dc->SelectPen(previous));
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
    TBackBufferPanel::mousePressEvent(aEvent);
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
    TBackBufferPanel::mouseMoveEvent(aEvent);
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
    TBackBufferPanel::mouseReleaseEvent(aEvent);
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
