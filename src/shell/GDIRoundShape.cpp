#include "shell/GDIRoundShape.h"

#include <algorithm>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPoint>

#include "platform/base/SwallowedError.h"
#include "platform/gui/Canvas.h"
#include "shell/ShellLog.h"

TGDIRoundShape::TGDIRoundShape(plat::TCanvas* aDC) : FMemDC(aDC) {
    TGDIRoundShape::UpdateRects();
}

TGDIRoundShape::~TGDIRoundShape() = default;

void TGDIRoundShape::SetLeft(int32_t aValue) {
    if (aValue == FLeft)
        return;
    FLeft = aValue;
    UpdateRects();
}

void TGDIRoundShape::SetTop(int32_t aValue) {
    if (aValue == FTop)
        return;
    FTop = aValue;
    UpdateRects();
}

void TGDIRoundShape::SetWidth(int32_t aValue) {
    if (aValue == FWidth)
        return;
    FWidth = aValue;
    UpdateRects();
}

void TGDIRoundShape::SetHeight(int32_t aValue) {
    if (aValue == FHeight)
        return;
    FHeight = aValue;
    UpdateRects();
}

void TGDIRoundShape::SetRadius(int32_t aValue) {
    if (aValue == FRadius)
        return;
    FRadius = aValue;
    UpdateRects();
}

void TGDIRoundShape::SetBkgColor(TColor aValue) {
    FBkgColor = aValue;
    FHLBkgColor = HighlightColor(aValue);
}

TColor TGDIRoundShape::HighlightColor(TColor aColor) {
    const plat::COLORREF rgb = plat::COLORREF(ColorToRGB(aColor));
    auto lighter = [](int32_t c) { return uint8_t(std::min(c + 178 - 7 * (c / 10), 255)); };
    return TColor(plat::RGB(lighter(plat::GetRValue(rgb)), lighter(plat::GetGValue(rgb)),
                            lighter(plat::GetBValue(rgb))));
}

TColor TGDIRoundShape::ContrastColor(TColor aColor) {
    const plat::COLORREF rgb = plat::COLORREF(ColorToRGB(aColor));
    const int32_t average = (plat::GetRValue(rgb) + plat::GetGValue(rgb) + plat::GetBValue(rgb)) / 3;
    return average > 126 ? clBlack : clWhite;
}

void TGDIRoundShape::UpdateRects() {
    FPadding = FRadius / 2;
    FInnerRect = QRectF(FLeft + FPadding, FTop + FPadding, FWidth - 2 * FPadding, FHeight - 2 * FPadding);
}

bool TGDIRoundShape::PointInControl(const QPoint& aPoint) const {
    return FLeft <= aPoint.x() && aPoint.x() < FLeft + FWidth && FTop <= aPoint.y() &&
           aPoint.y() < FTop + FHeight;
}

void TGDIRoundShape::Paint(bool aHighlight) {
    if (!FVisible || FMemDC == nullptr || FWidth <= 0 || FHeight <= 0)
        return;
    const qreal ratio = FMemDC->Image().devicePixelRatio();
    QImage layer(QSize(FWidth, FHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.translate(-FLeft, -FTop);
        PaintShape(painter, aHighlight);
    }
    static_cast<void>(FMemDC->AlphaBlend(
        plat::RECT {FLeft, FTop, FLeft + FWidth, FTop + FHeight}, layer, plat::RECT {0, 0, FWidth, FHeight},
        {.BlendOp = plat::AC_SRC_OVER, .SourceConstantAlpha = 255, .AlphaFormat = plat::AC_SRC_ALPHA}));
}

void TGDIRoundShape::PaintShape(QPainter& aPainter, bool aHighlight) {
    PaintBackground(aPainter, aHighlight);
}

void TGDIRoundShape::PaintBackground(QPainter& aPainter, bool aHighlight) const {
    // Four quarter arcs, each Radius wide and high, joined into one closed figure.
    const qreal left = FLeft;
    const qreal top = FTop;
    const qreal right = FLeft + FWidth - FRadius - 1;
    const qreal bottom = FTop + FHeight - FRadius - 1;
    const qreal size = FRadius;
    QPainterPath figure;
    if (FRadius <= 0) {
        // Arcs of no size would leave no figure at all: the corners are plain.
        figure.addRect(QRectF(left, top, FWidth - 1, FHeight - 1));
        FillAndOutline(aPainter, figure, TranslucentColor(aHighlight ? FHLBkgColor : FBkgColor));
        return;
    }
    // Qt's angles run counter-clockwise from three o'clock, GDI+'s clockwise: a sweep of 90 degrees
    // from GDI+'s 180 is one of -90 from Qt's 180.
    figure.arcMoveTo(left, top, size, size, 180);
    figure.arcTo(left, top, size, size, 180, -90);
    figure.arcTo(right, top, size, size, 90, -90);
    figure.arcTo(right, bottom, size, size, 0, -90);
    figure.arcTo(left, bottom, size, size, 270, -90);
    figure.closeSubpath();
    FillAndOutline(aPainter, figure, TranslucentColor(aHighlight ? FHLBkgColor : FBkgColor));
}

QColor TGDIRoundShape::TranslucentColor(TColor aColor) const {
    const plat::COLORREF rgb = plat::COLORREF(ColorToRGB(aColor));
    return QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb), FAlphaValue & 0xFF);
}

void TGDIRoundShape::FillAndOutline(QPainter& aPainter, const QPainterPath& aFigure, const QColor& aColor) {
    aPainter.save();
    // A pixel's centre lies half a pixel in from its corner in Qt, on the whole coordinate in GDI+.
    aPainter.translate(0.5, 0.5);
    aPainter.fillPath(aFigure, aColor);
    // The outline is filled as an area: Qt strokes pens of one pixel without joins, which would
    // leave the corners of a square figure pale. GDI+ joins them with mitres.
    QPainterPathStroker outline;
    outline.setWidth(1);
    outline.setJoinStyle(Qt::MiterJoin);
    aPainter.fillPath(outline.createStroke(aFigure), aColor);
    aPainter.restore();
}
