#pragma once

#include <cstdint>

#include <QString>

#include "engine/dom/NodeRecords.h"
#include "engine/layout/NodeBoxes.h"

class TDrawnText;
class TNodePainter;
class TTextNode;

// Paints text runs into the document's image: the laid-out text, its selected characters inverted,
// and the underline, overline and line-through an element asks for. Device pixels of the view;
// runs where the document draws. With aDrawn, each run and decoration line drawn is noted there.
class TTextDrawing {
public:
    // The offset that leaves a decoration line out.
    static constexpr int32_t NoLine = -2097152;

    TTextDrawing(const TNodePainter& aPainter, float aPPIRatio, int32_t aViewportWidth,
                 int32_t aViewportHeight, TDrawingClip aPass = {}, TDrawnText* aDrawn = nullptr)
        : FPainter(aPainter), FPPIRatio(aPPIRatio), FViewportWidth(aViewportWidth),
          FViewportHeight(aViewportHeight), FPass(aPass), FDrawn(aDrawn) {}

    // Paints a visible run in the viewport and its clip; answers whether text was drawn.
    bool Draw(const TTextNode& aNode) const;
    // Draws aText at aRect and inverts the run's selected part.
    bool TextOutClipped(const TTextNode& aNode, const QString& aText, const TIntRect& aRect,
                        const TIntRect& aClipRect, bool aIsClipped) const;
    // aThickness rows of each line whose offset above the baseline is set, in aColor (0x00BBGGRR).
    void DrawTextDecoration(const TTextNode& aNode, int32_t aThickness, int32_t aOverlineOffset,
                            int32_t aColor, int32_t aUnderlineOffset, int32_t aLinethroughOffset) const;
    // The rectangle the run's glyphs take: its box moved down by the leading above them.
    [[nodiscard]] TIntRect TextRect(const TTextNode& aNode) const { return GlyphRect(aNode, FPPIRatio); }
    [[nodiscard]] static TIntRect GlyphRect(const TTextNode& aNode, float aPPIRatio);
    // Where the paint notes what it draws besides text (list markers); null when it notes nothing.
    [[nodiscard]] TDrawnText* Drawn() const { return FDrawn; }

private:
    const TNodePainter& FPainter;
    float FPPIRatio;
    int32_t FViewportWidth;
    int32_t FViewportHeight;
    TDrawingClip FPass;
    TDrawnText* FDrawn;
};
