#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/css/UsedStyleCalculator.h"
#include "engine/layout/BlockEntries.h"
#include "engine/layout/FixedWidthBlocks.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/StackingLists.h"
#include "engine/layout/ViewportMoves.h"

class TDocumentProcessor;
class TDocumentStyle;
class TElement;
struct TPositionedDocument;
class TNodeCoords;
class TPositionedLayout;
class TLayoutWorkers;

// What images that arrived ask of the page: a repaint where they show, nothing more when their
// block was laid out again alone (what moved is painted whole), or a layout of the whole page.
enum class TImageRelayout : uint8_t { Repaint, LaidOut, Layout };

// The steps through which a document lays its page out, each a walk of the tree from the HTML
// element, run in this order on a first layout: rule selection, estimated minimum widths, layout,
// background positions. The document runs one step per message of its engine thread; a stop
// request ends a step between its walks and ends the layout loop. Everything else belongs to the
// walks' shares, which the element classes and the layout workers fill in.
class TLayoutPipeline {
public:
    TLayoutPipeline(TDocumentProcessor& aDocument, TDocumentStyle& aStyle);

    // Selects every element's rules and computes the styles, then the white-space, anonymous
    // table box, numbering, table-counting, layout style and collapse steps that the styles decide.
    void SelectRules();
    // The same after style sheets arrived: every node's layout state starts over first. Anonymous
    // table boxes are made only once every sheet is there, so that a late sheet cannot leave boxes
    // its display values no longer ask for.
    void SelectRulesReRun(bool aAllSheetsArrived);
    // Each list item's marker, then the minimum widths of tables and blocks.
    void EstimateMinWidths();
    // The layout loop: lays the tree out from the HTML element, positions what is positioned and
    // gives final coordinates, and runs again while the viewport's scroll bars change.
    void Layout();
    // Resets the boxes of every node whose size depends on the viewport, then lays out again. At
    // another width, the blocks whose width stays keep their content's layout, which only moves.
    void Resize();
    // The reset of Resize alone, for a caller that lays out by itself (with Layout, next).
    void ResetForResize();
    // The viewport changed its height only and no box depends on that height (a percentage height,
    // a positioned box, quirks mode's stretched boxes): the boxes stay, their final coordinates
    // and the viewport's bars are set again, and true. False, with nothing laid out, when the page
    // must be laid out again (after ResetForResize).
    [[nodiscard]] bool ResizeHeightOnly();
    // Images arrived since the last layout. When the size of some element follows from its image,
    // the one block that holds them is laid out again alone where it can be (LaidOut); else every
    // box is reset and the minimum widths estimated again, and Layout asks the caller to lay out:
    // once for all the images of the batch. Repaint when a repaint shows them.
    [[nodiscard]] TImageRelayout PrepareImageRelayout();
    // The arrived images are part of the layout now.
    void ImagesProcessed();
    // The used background position of every element whose background image has arrived.
    void CalculateBackgroundPositions();
    // aOwner scrolled (a box, or the document for the viewport): the final coordinates and clip
    // rectangles of what it holds are derived again from its new scroll position. Answers how far
    // every box moved down in device pixels when the viewport scrolled and no box stays fixed, so
    // that an index of rows can move with them; nullopt when boxes moved by different distances.
    std::optional<int32_t> ScrollChildren(TElement& aOwner);
    // The last ScrollChildren moved the viewport's content, every box and background by the same
    // whole device pixels, up or down: the pixels painted before can move with them.
    [[nodiscard]] bool ScrollShiftsPixels() const { return FScrollShiftsPixels; }

    // Asks the running step to end at its next walk; safe from any thread.
    void RequestStop() { FStop.store(true, std::memory_order_relaxed); }
    void ClearStop() { FStop.store(false, std::memory_order_relaxed); }
    [[nodiscard]] bool StopRequested() const { return FStop.load(std::memory_order_relaxed); }

    // The size and state of an element's background image, for positions given in percentages;
    // the document's images answer it. Without it only the positions in lengths are known.
    std::function<TBackgroundImageInfo(const TElement&)> BackgroundImageOf;
    // Decides the viewport's scroll bars from the laid-out content and answers whether they
    // changed, which makes the layout loop run again; the document's view sets it. Without it one
    // run decides.
    std::function<bool()> ViewportScrollBarsChanged;
    // The device resolution and viewport the used values are computed for; the document's view
    // keeps them current.
    [[nodiscard]] TUsedStyleDocument& UsedDocument() { return FUsedDocument; }
    // What the layout workers read of the document; the in-line layout is set here.
    [[nodiscard]] TLayoutContext& LayoutContext() { return FLayoutContext; }
    // The paint lists the last layout built.
    [[nodiscard]] const TStackingLists& StackingLists() const { return FStackingLists; }
    // How many anonymous table boxes the selections made.
    [[nodiscard]] int32_t AnonymousBoxCount() const { return FAnonymousBoxes; }
    // The in-line layout the workers use (not owned); nullptr for their base behaviour.
    void SetInlineFlow(TInlineFlow* aFlow) { FLayoutContext.Inline = aFlow; }
    // How many runs the last layout loop made.
    [[nodiscard]] int32_t LayoutRuns() const { return FLayoutRuns; }
    // How many elements the last layout loop laid out, over all its runs: what a relayout cost.
    [[nodiscard]] int64_t LaidOutElements() const { return FLaidOutElements; }

private:
    [[nodiscard]] TElement* HTMLNode() const;
    // The boxes are no longer those of the last layout: neither its width nor its entry states
    // stand.
    void ForgetLaidOut();
    void AfterSelection(bool aCreateTableBoxes);
    // A resize run gives every coordinate system new device coordinates.
    void LayoutLoop(bool aResizing = false);
    // After the layout walk of a run: positions, final coordinates and the viewport's bars. True
    // when the bars changed and aMayRunAgain lets the run be repeated. aFinalCoords, when given,
    // sets the final coordinates of what changed instead of a walk of the whole tree, and answers
    // false where it cannot.
    [[nodiscard]] bool PlaceLaidOut(TElement& aHTML, TLayoutWorkers& aWorkers, bool aResizing,
                                    bool aMayRunAgain,
                                    const std::function<bool(const TPositionedLayout&)>& aFinalCoords = {});
    // The final coordinates of aBlock's subtree anew and those of what follows it moved by whole
    // device pixels; false, with nothing changed, when the distance is a fraction of one.
    [[nodiscard]] bool MoveAfterBlock(const TPositionedLayout& aLayout, TElement& aHTML, TElement& aBlock,
                                      float aDown) const;
    // The block aBlock that holds the arrived images laid out again alone; false when the page
    // must be laid out whole.
    [[nodiscard]] bool RelayoutImageBlock(TElement& aHTML, const TElement& aBlock);
    // The viewport as the document's children enclosure, and the document's mode, for the workers.
    void UpdateLayoutContext();
    // The paint lists of the laid-out tree, unless a stop ended the layout.
    void BuildStackingLists();
    // What positioning and final coordinates read of the viewport.
    [[nodiscard]] TPositionedDocument PositionedDocument(bool aResizing) const;
    // A viewport scroll that moved the root by whole device pixels moves every box as far
    // (ScrollChildren has made sure that none stays fixed); false, with nothing changed, for a
    // fraction of a pixel, which changes the rounding of the boxes' edges. With aListed the boxes
    // move through the list the last such move made.
    [[nodiscard]] bool MoveViewportContent(TElement& aHTML, const TNodeCoords& aCoords,
                                           const TPositionedLayout& aLayout, bool aListed);

    TDocumentProcessor& FDocument;
    TDocumentStyle& FStyle;
    std::atomic<bool> FStop {false};
    TUsedStyleDocument FUsedDocument;
    TUsedStyleCalculator FUsed;
    TStackingLists FStackingLists;
    TViewportMoves FViewportMoves;
    TLayoutContext FLayoutContext;
    TBlockEntries FEntries;
    TFixedWidthBlocks FFixedWidth;
    // ResetForResize ran and no layout since.
    bool FReset = false;
    // The viewport width the boxes were laid out at; unset while they are not laid out.
    float FLaidOutWidth = -1;
    int32_t FLayoutRuns = 0;
    int64_t FLaidOutElements = 0;
    int32_t FAnonymousBoxes = 0;
    bool FScrollShiftsPixels = false;
};
