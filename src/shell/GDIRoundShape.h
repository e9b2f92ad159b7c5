#pragma once

#include <cstdint>

#include <QRectF>

#include "ui/Colors.h"

class QColor;
class QPainter;
class QPainterPath;
class QPoint;
namespace plat {
class TCanvas;
}

// A translucent rectangle with rounded corners that its owner places in its own pixel coordinates
// and asks to draw into its back buffer: the base of the speed dial's tiles. Not a control: it keeps
// its rectangle and colours, draws when asked, anti-aliased, and answers whether a point lies inside.
// The rectangles derived from position, size and corner size are recomputed only when one of those
// changes. GUI thread.
class TGDIRoundShape {
public:
    // aDC is where the shape draws; not owned, may be nullptr (the shape then draws nothing).
    explicit TGDIRoundShape(plat::TCanvas* aDC);
    virtual ~TGDIRoundShape();
    TGDIRoundShape(const TGDIRoundShape&) = delete;
    TGDIRoundShape& operator=(const TGDIRoundShape&) = delete;

    [[nodiscard]] plat::TCanvas* MemDC() const { return FMemDC; }
    // The owner hands in its new canvas whenever it rebuilds its buffer.
    void SetMemDC(plat::TCanvas* aValue) { FMemDC = aValue; }

    [[nodiscard]] int32_t Left() const { return FLeft; }
    void SetLeft(int32_t aValue);
    [[nodiscard]] int32_t Top() const { return FTop; }
    void SetTop(int32_t aValue);
    [[nodiscard]] int32_t Width() const { return FWidth; }
    void SetWidth(int32_t aValue);
    [[nodiscard]] int32_t Height() const { return FHeight; }
    void SetHeight(int32_t aValue);
    // Width and height of each corner arc; the padding is half of it.
    [[nodiscard]] int32_t Radius() const { return FRadius; }
    void SetRadius(int32_t aValue);
    // Opacity of the background; only the low byte counts.
    [[nodiscard]] int32_t AlphaValue() const { return FAlphaValue; }
    void SetAlphaValue(int32_t aValue) { FAlphaValue = aValue; }
    [[nodiscard]] TColor BkgColor() const { return FBkgColor; }
    // Also derives the highlight colour.
    virtual void SetBkgColor(TColor aValue);
    [[nodiscard]] TColor HLBkgColor() const { return FHLBkgColor; }
    [[nodiscard]] bool Visible() const { return FVisible; }
    void SetVisible(bool aValue) { FVisible = aValue; }
    [[nodiscard]] int32_t Padding() const { return FPadding; }
    // The shape's rectangle less the padding on every side.
    [[nodiscard]] const QRectF& InnerRect() const { return FInnerRect; }
    // Free for the owner.
    [[nodiscard]] int32_t Tag() const { return FTag; }
    void SetTag(int32_t aValue) { FTag = aValue; }

    // Draws into MemDC, with the highlight colour when aHighlight holds; nothing when invisible,
    // without a canvas or without an area. A failure draws nothing.
    void Paint(bool aHighlight);
    // Left <= x < Left + Width and Top <= y < Top + Height.
    [[nodiscard]] bool PointInControl(const QPoint& aPoint) const;

    // Each component c becomes c + 178 - 7 x (c div 10), at most 255; system colours are resolved.
    [[nodiscard]] static TColor HighlightColor(TColor aColor);
    // Black when the integer average of the components is above 126, else white.
    [[nodiscard]] static TColor ContrastColor(TColor aColor);

protected:
    // Padding and inner rectangle; subclasses add theirs. A constructor that overrides it runs it.
    virtual void UpdateRects();
    // Draws the object in the owner's coordinates on a transparent layer that Paint then blends
    // into the buffer. Every subclass draws the background first.
    virtual void PaintShape(QPainter& aPainter, bool aHighlight);
    void PaintBackground(QPainter& aPainter, bool aHighlight) const;
    // aColor (system colours resolved) with the background's opacity.
    [[nodiscard]] QColor TranslucentColor(TColor aColor) const;
    // Fills aFigure and draws its outline with a 1-pixel pen of the same colour. Figures are given
    // with pixel centres on whole coordinates, so a figure from x to x + n covers n + 1 pixels.
    static void FillAndOutline(QPainter& aPainter, const QPainterPath& aFigure, const QColor& aColor);

private:
    plat::TCanvas* FMemDC = nullptr;
    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FWidth = 200;
    int32_t FHeight = 150;
    int32_t FRadius = 15;
    int32_t FAlphaValue = 120;
    TColor FBkgColor = 0xC0C0C0;
    TColor FHLBkgColor = HighlightColor(0xC0C0C0);
    bool FVisible = true;
    int32_t FPadding = 0;
    QRectF FInnerRect;
    int32_t FTag = 0;
};
