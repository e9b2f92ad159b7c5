#pragma once

#include <cmath>
#include <cstdint>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeRecords.h"
#include "engine/dom/Style.h"
#include "engine/layout/BoxPaint.h"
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

// A CSS length in device pixels, rounded half away from zero.
[[nodiscard]] inline int32_t Device(float aCss, float aRatio) {
    return static_cast<int32_t>(std::lround(aCss * aRatio));
}

// Whether a visible control paints: its border box (given back in aBorder) reaches into the image
// and, when the control is clipped, meets its clip (given back in aClip and aIsClipped).
[[nodiscard]] inline bool PaintsAt(const TNodeExt& aNode, TBoxPaint& aPaint, TIntRect& aBorder,
                                   TIntRect& aClip, bool& aIsClipped) {
    if (aNode.Style() == nullptr || !aNode.Style()->Co_IsVisible)
        return false;
    aBorder = TNodeBoxes::GetFinalBorderRect(aNode);
    const QImage& image = aPaint.Image();
    if (aBorder.Right < 0 || aBorder.Bottom < 0 || aBorder.Left >= image.width() ||
        aBorder.Top >= image.height())
        return false;
    aPaint.ClippingSettings(aNode, aIsClipped, aClip);
    return !aIsClipped || TNodeBoxes::Overlap(aBorder, aClip);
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
