#pragma once

#include <cstdint>

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "engine/dom/NodeRecords.h"
#include "engine/layout/NodeBoxes.h"

class TNodeExt;

// What was last selected into a drawing surface, so that a run of text in the same style selects
// its font once.
struct TCanvasStatus {
    bool Valid = false;
    int32_t color = 0;
    float LetterSpacing = 0;
    int32_t FontNameIdx = 0;
    int32_t FontSize = 0;
    bool FontWeight = false;
    bool FontStyle = false;
};

// A surface a document draws or measures on: an image with the font, colour and letter spacing
// selected into it.
struct TDrawSurface {
    explicit TDrawSurface(QImage& aImage) : Image(aImage) {}
    QImage& Image;
    TCanvasStatus CanvasStatus;
    QFont Font;
    uint32_t TextColor = 0xFF000000; // ARGB
    int32_t FontSelections = 0;      // how often a font was selected, for the cost of a run
};

// The node's drawing steps that every painter shares: select its font, measure and draw text with
// an optional inclusive clip, its CSS outline, and the DOM inspector's highlight (a dotted red frame
// and the border box inverted). Device pixels; runs where the document draws (its memory image) or
// measures (its measuring image).
class TNodePainter {
public:
    // aFontNames: the document's font list (a text-info's index), aDefaultFont for any other.
    TNodePainter(TDrawSurface& aCanvas, TDrawSurface& aMeasuring, QStringList aFontNames,
                 QString aDefaultFont, TDrawingClip aPass = {})
        : FCanvas(aCanvas), FMeasuring(aMeasuring), FFontNames(std::move(aFontNames)),
          FDefaultFont(std::move(aDefaultFont)), FPass(aPass) {}

    // Selects the node's font, colour and letter spacing; false, changing nothing, without a font.
    bool ChangeCanvasFont(const TNodeExt& aNode, TDrawSurface& aSurface) const;
    void MeasureText(const TNodeExt& aNode, const QString& aText, QSize& aSize) const;
    // aWordSpacing widens each space by that many device pixels (a justified line).
    bool TextOutClipped(const TNodeExt& aNode, const QString& aText, const TIntRect& aRect,
                        const TIntRect& aClipRect, bool aIsClipped, qreal aWordSpacing = 0) const;
    // The width of the first aCount characters in the font selected on the canvas; 0 when aCount is
    // outside the text.
    [[nodiscard]] int32_t GetTextPrefixWidth(int32_t aCount, const QString& aText) const;
    void DrawOutline(const TNodeExt& aNode, const TIntRect& aRect, const TIntRect& aClipRect,
                     bool aIsClipped) const;
    void DrawHighlightFrame(const TIntRect& aRect, const TIntRect& aClipRect, bool aIsClipped) const;
    void DrawHighlight(const TNodeExt& aNode) const;
    // The surface drawn on, for the steps that paint past the text (selection, decoration lines).
    [[nodiscard]] TDrawSurface& Canvas() const { return FCanvas; }

private:
    // Selects when the node's font differs from the surface's last one.
    void SelectWhenChanged(const TNodeExt& aNode, TDrawSurface& aSurface) const;
    // Paints the four sides of aOuter, aWidth thick, solid or dotted, within the clip.
    void PaintSides(const TIntRect& aOuter, int32_t aWidth, uint32_t aColor, bool aDotted,
                    const TIntRect& aClipRect, bool aIsClipped) const;

    TDrawSurface& FCanvas;
    TDrawSurface& FMeasuring;
    QStringList FFontNames;
    QString FDefaultFont;
    TDrawingClip FPass;
};
