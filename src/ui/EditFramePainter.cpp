/*
 * Paints an edit's frame into an off-screen image and copies it out in one step. The constructor
 * fills the background and draws the border, HotHighlight and PictureFitted add to the same image
 * through FCanvas, and DrawTo releases the canvas and copies the image. DrawTo therefore comes
 * last: nothing may be drawn after it.
 */
#include "ui/EditFramePainter.h"

#include <QLineEdit>
#include <QPainter>
#include <QPalette>

#include "platform/gui/Canvas.h"
#include "ui/CustomUxTheme.h"
#include "ui/DrawingRoutines.h"

using plat::RECT;

namespace {

// Shadow over dark shadow at the top and left, highlight over light at the bottom and right.
void DrawSunkenEdge(plat::TCanvas& aCanvas, const RECT& aRect) {
    // DrawLine leaves out its end point, so each line starts at the corner the one before left
    // unpainted. The last runs to left - 1 and so repaints the bottom-left pixel in the
    // bottom-right colour.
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

// The canvas paints on FImage, so FImage has to stay declared before FCanvas: it is then built
// first and destroyed last.
TEditFramePainter::TEditFramePainter(const QSize& aSize, TColor aBkgColor, const TState& aState,
                                     TColor aHotColor)
    : FImage(aSize, QImage::Format_ARGB32_Premultiplied), FCanvas(std::make_unique<plat::TCanvas>(FImage)),
      FThemed(aState.Themed), FHotColor(aHotColor) {
    const RECT rect {0, 0, FImage.width() - 1, FImage.height() - 1};
    FillSolidRect(*FCanvas, rect, aBkgColor);
    if (aState.Themed)
        TCustomUxTheme::DrawEditBkg(rect, rect, *FCanvas, false, aState.Focused, aState.Hot, aState.Disabled,
                                    0);
    else
        DrawSunkenEdge(*FCanvas, rect);
}

TEditFramePainter::~TEditFramePainter() = default;

void TEditFramePainter::HotHighlight(const RECT& aArea) {
    // An area from 10 to 25 gives a highlight from 9 to 27.
    const RECT hot {aArea.left - 1, aArea.top - 1, aArea.right + 2, aArea.bottom + 2};
    if (FThemed) {
        TCustomUxTheme::DrawButtonBkg(hot, hot, *FCanvas, false, false, false, false, true, nullptr);
        return;
    }
    // Saving and restoring keeps this pen and brush from affecting later drawing.
    const int32_t saved = FCanvas->SaveDC();
    FCanvas->SelectPen({.Style = plat::PS_DOT, .Width = 1, .Color = plat::COLORREF(ColorToRGB(FHotColor))});
    FCanvas->SelectBrush({.Null = false, .Color = plat::COLORREF(ColorToRGB(FHotColor))});
    FCanvas->Rectangle({hot.left, hot.top, hot.right + 1, hot.bottom + 1});
    static_cast<void>(FCanvas->RestoreDC(saved));
}

void TEditFramePainter::PictureFitted(const QImage& aPicture, const RECT& aArea, bool aHot) {
    if (!Usable(aPicture) || !HasArea(aArea))
        return;
    // The highlight is filled, so it has to go down before the picture.
    if (aHot)
        HotHighlight(aArea);
    DrawBitmapFitted(aPicture, *FCanvas, aArea, true);
}

void TEditFramePainter::DrawTo(QPainter& aPainter) {
    // The canvas paints on the image until it goes.
    FCanvas.reset();
    aPainter.drawImage(0, 0, FImage);
}

bool TEditFramePainter::Usable(const QImage& aPicture) {
    return !aPicture.isNull() && aPicture.width() > 0 && aPicture.height() > 0;
}

bool TEditFramePainter::HasArea(const RECT& aArea) {
    // Edges are included, so left equal to right is still one pixel wide; only an inverted
    // rectangle is empty.
    return aArea.right >= aArea.left && aArea.bottom >= aArea.top;
}

QColor TEditFramePainter::ToQColor(TColor aColor) {
    const auto rgb = plat::COLORREF(ColorToRGB(aColor));
    return QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb));
}

void TEditFramePainter::SetEditColor(QLineEdit& aEdit, TColor aColor) {
    QPalette palette = aEdit.palette();
    palette.setColor(QPalette::Base, ToQColor(aColor));
    aEdit.setPalette(palette);
}
