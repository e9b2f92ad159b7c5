#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <QFont>
#include <QPainter>
#include <QRegion>

#include "platform/gui/CanvasTypes.h"

class QImage;
class QString;

namespace plat {

// A device context over a QImage: the pen, brush and font selected into it, text and background
// colours, the current position, the clip region, and GDI's drawing, text and block-copy calls with
// GDI's rules (a line leaves out its end point, rectangles leave out right and bottom). Coordinates
// are the image's logical pixels (Qt scales for a device pixel ratio set on the image).
//
// The canvas paints on the caller's image, which must outlive it; while it lives no other painter
// may work on that image. A canvas belongs to one thread at a time; canvases on different images
// may paint on any threads at once. Calls on an image that cannot be painted do nothing and report
// false where they report at all.
class TCanvas {
public:
    explicit TCanvas(QImage& aImage);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    [[nodiscard]] QImage& Image() const { return FImage; }
    [[nodiscard]] bool IsActive() const { return FPainter.isActive(); }

    // The image's row aRow counted from the bottom, as a bottom-up DIB addresses its rows; nullptr
    // outside the image. The image itself stays top-down.
    [[nodiscard]] uint8_t* BottomUpScanLine(int32_t aRow);

    // Objects selected into the context; each answers what was selected before.
    struct TPenSpec {
        int32_t Style = PS_SOLID;
        int32_t Width = 1;
        COLORREF Color = RGB(0, 0, 0);
        friend bool operator==(const TPenSpec&, const TPenSpec&) = default;
    };
    // A brush is a solid colour or, without one, the null brush.
    struct TBrushSpec {
        bool Null = false;
        COLORREF Color = RGB(255, 255, 255);
        friend bool operator==(const TBrushSpec&, const TBrushSpec&) = default;
    };
    TPenSpec SelectPen(const TPenSpec& aPen);
    TBrushSpec SelectBrush(const TBrushSpec& aBrush);
    TFontSpec SelectFont(const TFontSpec& aFont);
    [[nodiscard]] const TFontSpec& CurrentFont() const { return FState.FontSpec; }
    COLORREF SetTextColor(COLORREF aColor);
    COLORREF SetBkColor(COLORREF aColor);
    int32_t SetBkMode(int32_t aMode);
    int32_t SetROP2(int32_t aMode);
    int32_t SetStretchBltMode(int32_t aMode);
    int32_t SetTextCharacterExtra(int32_t aExtra);

    // SaveDC answers the new depth; RestoreDC takes a depth or -1 for the last save.
    int32_t SaveDC();
    [[nodiscard]] bool RestoreDC(int32_t aSaved);

    // Clipping. Without a clip region the whole image is drawable.
    void SelectClipRect(const RECT* aRect);
    void SelectClipRegion(const QRegion* aRegion);
    void IntersectClipRect(const RECT& aRect);
    void ExcludeClipRect(const RECT& aRect);
    [[nodiscard]] RECT GetClipBox() const;

    // Lines and shapes with the selected pen and brush.
    void MoveTo(int32_t aX, int32_t aY);
    void LineTo(int32_t aX, int32_t aY);
    [[nodiscard]] POINT CurrentPosition() const { return FState.Position; }
    void Polyline(std::span<const POINT> aPoints);
    void Polygon(std::span<const POINT> aPoints);
    void Rectangle(const RECT& aRect);
    void SetPixel(int32_t aX, int32_t aY, COLORREF aColor);
    [[nodiscard]] COLORREF GetPixel(int32_t aX, int32_t aY) const;

    // Fills.
    void FillRect(const RECT& aRect, COLORREF aColor);
    // PATCOPY and PATINVERT use the selected brush; DSTINVERT, BLACKNESS and WHITENESS need none.
    [[nodiscard]] bool PatBlt(int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight, uint32_t aRop);
    void InvertRect(const RECT& aRect);
    // Inverts every other pixel of the outline, so a second call takes the rectangle away again.
    void DrawFocusRect(const RECT& aRect);
    // From aFrom at the left (or top, when vertical) to aTo at the right (or bottom).
    void GradientFill(const RECT& aRect, COLORREF aFrom, COLORREF aTo, bool aVertical);

    // Text with the selected font and colours; positions are the top-left corner of the text cell.
    [[nodiscard]] bool TextOut(int32_t aX, int32_t aY, const QString& aText);
    // Answers the height of the text drawn (0 on failure); DT_CALCRECT measures into aRect instead.
    int32_t DrawText(const QString& aText, RECT& aRect, uint32_t aFormat);
    [[nodiscard]] SIZE GetTextExtent(const QString& aText) const;
    [[nodiscard]] TEXTMETRIC GetTextMetrics() const;

    // Block copies from an image (the canvas's own image may be the source). False when nothing can
    // be copied: an empty or null source, or an unknown raster operation.
    [[nodiscard]] bool BitBlt(int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight, const QImage& aSource,
                              int32_t aSourceX, int32_t aSourceY, uint32_t aRop);
    [[nodiscard]] bool StretchBlt(const RECT& aTarget, const QImage& aSource, const RECT& aSourceRect,
                                  uint32_t aRop);
    // Copies leaving out the source pixels of aTransparent.
    [[nodiscard]] bool TransparentBlt(const RECT& aTarget, const QImage& aSource, const RECT& aSourceRect,
                                      COLORREF aTransparent);
    // With AC_SRC_ALPHA the source holds premultiplied alpha; SourceConstantAlpha scales it.
    [[nodiscard]] bool AlphaBlend(const RECT& aTarget, const QImage& aSource, const RECT& aSourceRect,
                                  const BLENDFUNCTION& aBlend);

    // The classic look of buttons, check boxes, radio buttons and scroll-bar parts.
    [[nodiscard]] bool DrawFrameControl(const RECT& aRect, uint32_t aType, uint32_t aState);

private:
    struct TState {
        TPenSpec Pen;
        TBrushSpec Brush;
        TFontSpec FontSpec;
        COLORREF TextColor = RGB(0, 0, 0);
        COLORREF BkColor = RGB(255, 255, 255);
        int32_t BkMode = OPAQUE;
        int32_t Rop2 = R2_COPYPEN;
        int32_t StretchMode = COLORONCOLOR;
        int32_t CharacterExtra = 0;
        POINT Position;
        bool Clipped = false;
        QRegion Clip;
    };

    void ApplyClip();
    void ApplyFont();
    void SetMode(QPainter::CompositionMode aMode);
    [[nodiscard]] bool ModeOfRop(uint32_t aRop, QPainter::CompositionMode& aMode) const;
    void FillWithPen(const QRect& aRect);
    void DrawPenLine(POINT aFrom, POINT aTo);
    [[nodiscard]] QColor PenColor() const;
    [[nodiscard]] bool CopyImage(const QRect& aTarget, const QImage& aSource, const QRect& aSourceRect,
                                 QPainter::CompositionMode aMode);
    void DrawEdges(const QRect& aRect, COLORREF aTopLeft, COLORREF aBottomRight);
    void DrawArrow(const QRect& aRect, uint32_t aDirection, COLORREF aColor);
    void DrawCheckBox(const QRect& aRect, uint32_t aState);
    void DrawRadioButton(const QRect& aRect, uint32_t aState);
    void DrawSizeGrip(const QRect& aRect);

    QImage& FImage;
    QPainter FPainter;
    TState FState;
    std::vector<TState> FSaved;
    QFont FFont;
};

} // namespace plat
