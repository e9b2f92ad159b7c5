#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeRecords.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeBoxes.h"

// Small steps the list and text controls share while painting, device pixels with inclusive edges.
namespace ControlPaint {

[[nodiscard]] inline QRect ToQRect(const TIntRect& aRect) {
    return QRect(QPoint(aRect.Left, aRect.Top), QPoint(aRect.Right, aRect.Bottom));
}

[[nodiscard]] inline bool Empty(const TIntRect& aRect) {
    return aRect.Right < aRect.Left || aRect.Bottom < aRect.Top;
}

// aBox, cut to the clip when one applies.
[[nodiscard]] inline TIntRect Clipped(const TIntRect& aBox, const TIntRect& aClip, bool aIsClipped) {
    return aIsClipped ? TNodeBoxes::Intersect(aBox, aClip) : aBox;
}

// All four sides keep the border style the control's user-agent rule gave them.
[[nodiscard]] inline bool KeepsOwnBorders(const TNodeExt& aNode, uint8_t aStyle) {
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    return c.border_style_top == aStyle && c.border_style_right == aStyle &&
           c.border_style_bottom == aStyle && c.border_style_left == aStyle;
}

// Inverts aRect within aBand, as a selection and the caret are shown.
inline void Invert(QImage& aImage, const TIntRect& aRect, const TIntRect& aBand) {
    const TIntRect area = TNodeBoxes::Intersect(aRect, aBand);
    if (Empty(area))
        return;
    QPainter painter(&aImage);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(ToQRect(area), Qt::white);
}

} // namespace ControlPaint
