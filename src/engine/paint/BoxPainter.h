#pragma once

#include <cstdint>
#include <vector>

#include "engine/layout/BoxPaint.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/layout/NodeRunIndex.h"
#include "engine/layout/StackingContextNodeList.h"

class TElement;
class TImageResource;
class TNodePainter;
class TStackingContextNodeList;
class TStackingLists;
class TTextDrawing;

// What one paint of a document reads of it: the scale, the viewport in device pixels, the clip
// of the area being painted (the dirty rectangle), whether it prints and, then, whether
// backgrounds are printed, and the moment of the paint.
struct TPaintView {
    float PPIRatio = 1;
    int32_t ViewPortWidth = 0;
    int32_t ViewPortHeight = 0;
    TDrawingClip Pass;
    bool IsPrinting = false;
    bool PrintBackground = false;
    int64_t NowMs = 0;
};

// A paint's index keeps the rows of runs of nodes it paints.
using TPaintIndex = TNodeRunIndex;

// Paints laid-out element boxes in stacking order into the document's image: backgrounds (colour,
// then the image tiled from its position), borders through the toolkit's side painters, outlines,
// list markers, the decorations of text, and the text runs through the text drawing. Every box is
// culled against the viewport and the paint's clip before anything is drawn, so that the cost of
// a paint follows what is visible, not the length of the page.
class TBoxPainter final : public TBoxPaint {
public:
    // With aIndex, runs of nodes outside the painted rows are passed over as a whole.
    TBoxPainter(TNodePainter& aPainter, const TTextDrawing& aText, const TPaintView& aView,
                TPaintIndex* aIndex = nullptr)
        : FPainter(aPainter), FText(aText), FView(aView), FIndex(aIndex) {}

    // The HTML element's context: its own box, then its lists and child contexts in paint order.
    void PaintDocument(TElement& aHTML, const TStackingLists& aLists);
    // One context: child contexts below zero, aContext's own box, its block, float, in-line and
    // positioned lists, child contexts above zero; each child context in the same order.
    void PaintStackingContext(TNodeExt& aContext, const TStackingLists& aLists);
    // One node: a text run, or an element by its class's drawing or the common box.
    void Draw(TNodeExt& aNode);

    // TBoxPaint.
    [[nodiscard]] QImage& Image() override;
    [[nodiscard]] float PPIRatio() const override { return FView.PPIRatio; }
    [[nodiscard]] bool IsPrinting() const override { return FView.IsPrinting; }
    [[nodiscard]] int64_t NowMs() const override { return FView.NowMs; }
    void ClippingSettings(const TNodeExt& aNode, bool& aIsClipped, TIntRect& aClipRect) const override;
    void ChildrenClippingSettings(const TNodeExt& aNode, bool& aIsClipped,
                                  TIntRect& aClipRect) const override;
    void DrawElementBox(TElement& aElement) override;
    void DrawBoxBackground(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                           bool aIsClipped) override {
        DrawBoxBackground(aElement, aRect, aClipRect, aIsClipped, true);
    }
    void DrawOutline(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                     bool aIsClipped) override;
    void DrawBorders(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                     bool aIsClipped) override;
    void DrawFocusFrame(const TElement& aElement, const TIntRect& aRect) override;
    void DrawTextDecorations(const TElement& aElement) override;
    bool TextOutClipped(const TNodeExt& aNode, const QString& aText, const TIntRect& aRect,
                        const TIntRect& aClipRect, bool aIsClipped) override;
    [[nodiscard]] TIntPoint MeasureText(const TNodeExt& aNode, const QString& aText) override;

    void DrawBlockBox(const TElement& aElement);
    void DrawInlineBox(const TElement& aElement);
    // A table cell's box (margin box), with the borders its table's rules allow.
    void DrawBackground(const TElement& aElement);
    // A table's box without its caption.
    void DrawCanvasBackground(const TElement& aElement);
    void DrawBackgroundImage(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                             bool aIsClipped) {
        DrawBackgroundImage(aElement, aRect, aRect, aClipRect, aIsClipped);
    }
    // aSource's image placed from the padding edge of aOrigin and painted within aArea.
    void DrawBackgroundImage(const TElement& aSource, const TIntRect& aOrigin, const TIntRect& aArea,
                             const TIntRect& aClipRect, bool aIsClipped);
    void DrawListMarker(const TElement& aItem);
    void DrawListMarkerImage(const TElement& aItem, const TImageResource& aImage);
    // The HTML element's box: its background over the whole canvas.
    void DrawRootBox(const TElement& aRoot);
    // BODY's block box, its background over the whole canvas when the root paints none.
    void DrawBodyBox(const TElement& aBody);

    // The step where a box's scroll bars are painted once boxes keep scroll-bar state; a box has
    // none yet, so it paints nothing.
    void DrawScrollBars(const TElement& aElement, const TIntRect& aClipRect, bool aIsClipped);

    // Edge bits of an in-line fragment.
    enum : uint8_t { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8, EdgeImage = 16 };
    void DrawInlineBoxFragment(const TElement& aElement, const TIntRect& aRect, uint8_t aEdges);

private:
    // Background colour and image over aRect, when the document may draw backgrounds.
    void DrawBoxBackground(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                           bool aIsClipped, bool aWithImage);
    void DrawCellBorders(const TElement& aCell, const TIntRect& aRect);
    void DrawSides(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                   bool aIsClipped, uint8_t aSides, const int32_t (&aWidths)[4],
                   const int32_t (&aExtensions)[4][2]);
    // The line a list item's marker stands on: its left edge, baseline and clip.
    struct TMarkerAnchor {
        int32_t Left = 0;
        int32_t Baseline = 0;
        int32_t Indent = 0;
        bool Clipped = false;
        TIntRect Clip;
    };
    [[nodiscard]] TMarkerAnchor MarkerAnchor(const TElement& aItem) const;
    [[nodiscard]] bool InViewport(const TIntRect& aRect) const;
    // A list item's marker image when it arrived, else its marker unless its type is none.
    void DrawMarkerOf(const TElement& aItem);
    // Tells the paint's record, when it keeps one, that aItem's marker of aKind took aRect.
    void NoteMarker(const TElement& aItem, const QString& aKind, const TIntRect& aRect) const;
    void DrawList(const TStackingContextNodeList::TNodeList* aList);
    // The rows a node's painting may touch: its box with its outline, marker and highlight.
    [[nodiscard]] TPaintIndex::TRun SpanOf(const TNodeExt& aNode) const;
    [[nodiscard]] bool MayDrawBackgrounds() const { return !FView.IsPrinting || FView.PrintBackground; }

    TNodePainter& FPainter;
    const TTextDrawing& FText;
    TPaintView FView;
    TPaintIndex* FIndex;
};
