#include "ui/EditFramePainter.h"

#include <QImage>
#include <QPainter>

#include "platform/gui/Canvas.h"
#include "ui/CustomUxTheme.h"
#include "ui/DrawingRoutines.h"

using plat::RECT;

namespace {

// Shadow over dark shadow at the top and left, highlight over light at the bottom and right.
void DrawSunkenEdge(plat::TCanvas& aCanvas, const RECT& aRect) {
    const auto frame = [&aCanvas](const RECT& aFrame, TColor aTopLeft, TColor aBottomRight) {
        DrawLine({aFrame.left, aFrame.bottom}, {aFrame.left, aFrame.top}, aTopLeft, aCanvas);
        DrawLine({aFrame.left, aFrame.top}, {aFrame.right, aFrame.top}, aTopLeft, aCanvas);
        DrawLine({aFrame.right, aFrame.top}, {aFrame.right, aFrame.bottom}, aBottomRight, aCanvas);
        DrawLine({aFrame.right, aFrame.bottom}, {aFrame.left - 1, aFrame.bottom}, aBottomRight, aCanvas);
    };
    frame(aRect, clBtnShadow, clSystemColor | plat::COLOR_BTNHIGHLIGHT);
    frame({aRect.left + 1, aRect.top + 1, aRect.right - 1, aRect.bottom - 1},
          clSystemColor | plat::COLOR_3DDKSHADOW, clSystemColor | plat::COLOR_3DLIGHT);
}

} // namespace

void PaintEditFrame(plat::TCanvas& aCanvas, const RECT& aRect, TColor aBkgColor,
                    const TEditFrameState& aState) {
    FillSolidRect(aCanvas, aRect, aBkgColor);
    if (aState.Themed)
        TCustomUxTheme::DrawEditBkg(aRect, aRect, aCanvas, false, aState.Focused, aState.Hot, aState.Disabled,
                                    0);
    else
        DrawSunkenEdge(aCanvas, aRect);
}

void PaintHotHighlight(plat::TCanvas& aCanvas, const RECT& aArea, bool aThemed, TColor aPlainColor) {
    const RECT hot {aArea.left - 1, aArea.top - 1, aArea.right + 2, aArea.bottom + 2};
    if (aThemed) {
        TCustomUxTheme::DrawButtonBkg(hot, hot, aCanvas, false, false, false, false, true, nullptr);
        return;
    }
    const int32_t saved = aCanvas.SaveDC();
    aCanvas.SelectPen({.Style = plat::PS_DOT, .Width = 1, .Color = plat::COLORREF(ColorToRGB(aPlainColor))});
    aCanvas.SelectBrush({.Null = false, .Color = plat::COLORREF(ColorToRGB(aPlainColor))});
    aCanvas.Rectangle({hot.left, hot.top, hot.right + 1, hot.bottom + 1});
    (void)aCanvas.RestoreDC(saved);
}
