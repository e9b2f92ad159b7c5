#include "engine/layout/LayoutPipeline.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/css/DeviceRounding.h"
#include "engine/css/DocumentStyle.h"
#include "engine/dom/Style.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/InlineChain.h"
#include "engine/layout/InlineMinWidth.h"
#include "engine/layout/LayoutChainWalk.h"
#include "engine/layout/AnonymousTableBoxes.h"
#include "engine/layout/BlockInInline.h"
#include "engine/layout/BlockRelayout.h"
#include "engine/layout/ElementStyles.h"
#include "engine/layout/LayoutWorkers.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeCoords.h"
#include "engine/layout/PositionedLayout.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/RelayoutReset.h"
#include "engine/layout/TableGrid.h"
#include "engine/layout/TableLayout.h"
#include "engine/layout/TableRecords.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

// Scroll bars that appear narrow the content, which may make them go again: after this many runs
// the loop keeps what the last run gave rather than keep the engine thread busy for ever.
constexpr int32_t MaxLayoutRuns = 8;

} // namespace

TLayoutPipeline::TLayoutPipeline(TDocumentProcessor& aDocument, TDocumentStyle& aStyle)
    : FDocument(aDocument), FStyle(aStyle), FUsed(FUsedDocument) {}

TElement* TLayoutPipeline::HTMLNode() const {
    return FDocument.HTMLNode();
}

void TLayoutPipeline::SelectRules() {
    // A tree styled for the first time has none of the boxes the kept states were noted for.
    FFixedWidth.Forget();
    if (StopRequested())
        return;
    FStyle.SelectAndCompute();
    AfterSelection(true);
}

void TLayoutPipeline::SelectRulesReRun(bool aAllSheetsArrived) {
    ForgetLaidOut();
    FFixedWidth.Forget();
    // Each node's own share only: the walk carries the reset through the tree once.
    WalkChain(static_cast<TNode*>(&FDocument), [](TNode* aNode) {
        (void)aNode->ResetConfigSingleNode();
        return TWalkStep::Descend;
    });
    FStackingLists.Clear();
    if (StopRequested())
        return;
    FStyle.SelectAndCompute();
    AfterSelection(aAllSheetsArrived);
}

void TLayoutPipeline::AfterSelection(bool aCreateTableBoxes) {
    TElement* html = HTMLNode();
    if (html == nullptr || StopRequested())
        return;
    TBlockInInline::Split(*html, FStyle.Calculator());
    TInlineChain::Link(*html);
    html->RemoveAllCRLFTAB(1);
    html->SetAllIgnoredSpaces(true);
    if (StopRequested())
        return;
    if (aCreateTableBoxes) {
        TAnonymousTableBoxes boxes(FDocument, FStyle.Calculator());
        boxes.Create(html);
        // The content moved into a box inherits from it now.
        for (TElement* box : boxes.Made()) {
            FStyle.ComputeSubtree(*box);
            TBlockInInline::Split(*box, FStyle.Calculator());
        }
        FAnonymousBoxes += static_cast<int32_t>(boxes.Made().size());
    }
    int32_t id = 2;
    html->SetInternalID(id);
    TTableGrid::CountTableElements(html);
    if (StopRequested())
        return;
    UpdateLayoutContext();
    TLayoutWorkers workers(FLayoutContext);
    workers.CalculateRootEnclosure(*html);
    TElementStyles(FUsed).CalculateAllStyles(html);
    workers.CalculateChildrenEncl(*html);
    workers.SetIgnoredSpacesCollapseThrough(*html);
    if (FLayoutContext.Inline != nullptr)
        FLayoutContext.Inline->PrepareContent(FDocument, FUsed);
}

void TLayoutPipeline::UpdateLayoutContext() {
    FLayoutContext.Document = &FDocument;
    FLayoutContext.Used = &FUsed;
    FLayoutContext.LaidOutElements = &FLaidOutElements;
    FLayoutContext.Entries = &FEntries;
    FLayoutContext.FixedWidth = &FFixedWidth;
    FLayoutContext.StrictMode = FDocument.IsDocModeStrict();
    FLayoutContext.LooseMode = FDocument.IsDocModeLoose();
    FDocument.ChildrenEncl = {0, FUsedDocument.ViewPortHeight_refr, 0, FUsedDocument.ViewPortWidth_refr};
    TNodeLayout& box = FDocument.Layout();
    box.left = box.top = box.baseline = 0;
    box.width = FUsedDocument.ViewPortWidth_refr;
    box.height = FUsedDocument.ViewPortHeight_refr;
}

void TLayoutPipeline::EstimateMinWidths() {
    TElement* html = HTMLNode();
    if (html == nullptr || StopRequested())
        return;
    html->ReadExtraAttributes();
    TListNumbering::Number(*html,
                           FLayoutContext.Inline != nullptr ? FLayoutContext.Inline->Measurer() : nullptr,
                           FUsedDocument.PPIRatio);
    html->SetEstimatedMinWidths();
    // Tables inside out, so that a nested table's estimate is there for its cell.
    std::vector<TElement*> tables;
    WalkChain(static_cast<TNode*>(html), [&tables](TNode* aNode) {
        auto* element = aNode->nodeType() == NodeType::Element ? AsElementNode(aNode) : nullptr;
        if (element == nullptr || element->IsIgnored() || element->Style() == nullptr)
            return TWalkStep::Skip;
        if (element->Style()->FCo_IsTable && element->NodeInfo && element->NodeInfo->IsTableInfo())
            tables.push_back(element);
        return TWalkStep::Descend;
    });
    UpdateLayoutContext();
    TLayoutWorkers workers(FLayoutContext);
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        (void)TTableLayout(workers, FLayoutContext, **it).GetTableEstimatedMinWidth();
    // Boxes that shrink to fit outside tables never shrink below the narrowest width of their
    // content; the estimate of the outermost one keeps those of the origins inside it too.
    TInlineMinWidth estimate(FLayoutContext.Inline);
    WalkChain(static_cast<TNode*>(html), [&estimate](TNode* aNode) {
        auto* element = aNode->nodeType() == NodeType::Element ? AsElementNode(aNode) : nullptr;
        if (element == nullptr || element->IsIgnored() || element->Style() == nullptr ||
            element->Style()->FCo_IsTable)
            return TWalkStep::Skip;
        // A fieldset is estimated whatever its width: the page's width is raised to its content's.
        if (!element->Style()->FCo_IsCoordSystemOrigin ||
            (StyleInfoOf(*element).Used.width.ValueType != UnitCode::ShrinkToFit &&
             !element->Is_FIELDSET_TAG()))
            return TWalkStep::Descend;
        (void)estimate.ElementMinWidth(*element);
        return TWalkStep::Skip;
    });
}

void TLayoutPipeline::Layout() {
    // After ResetForResize the text runs are cut anew everywhere, also in origins that keep their
    // box, whose content's final coordinates a plain layout would keep.
    LayoutLoop(std::exchange(FReset, false));
    BuildStackingLists();
}

void TLayoutPipeline::Resize() {
    if (HTMLNode() == nullptr || StopRequested() || ResizeHeightOnly())
        return;
    ResetForResize();
    FReset = false;
    UpdateLayoutContext();
    LayoutLoop(true);
    // The layout cut new text runs, and contexts of the same z-index paint in the order of their
    // new lines.
    BuildStackingLists();
}

void TLayoutPipeline::BuildStackingLists() {
    if (TElement* html = HTMLNode(); html != nullptr && !StopRequested())
        FStackingLists.Build(*html);
}

bool TLayoutPipeline::ResizeHeightOnly() {
    TElement* html = HTMLNode();
    if (html == nullptr || StopRequested() || FUsedDocument.ViewPortWidth_refr != FLaidOutWidth ||
        FDocument.IsDocModeLoose() ||
        html->HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS | NodeStatus::HASFIXEDDESCENDANTS |
                        NodeStatus::HASRELATIVEDESCENDANTS))
        return false;
    // A percentage of a height resolves, through boxes of auto height, against the viewport's.
    const bool dependsOnHeight = !WalkChain(static_cast<TNode*>(html), [](TNode* aNode) {
        const TElement* element = AsElementNode(aNode);
        if (element == nullptr || element->IsIgnored() || element->Style() == nullptr)
            return TWalkStep::Skip;
        const TComputedStyleRecord& c = StyleInfoOf(*element).Computed;
        const auto percent = [](const TDoubleTypeStyle& aLength) {
            return aLength.ValueType == UnitCode::Percent;
        };
        return percent(c.height) || percent(c.min_height) || percent(c.max_height) ? TWalkStep::Finish
                                                                                   : TWalkStep::Descend;
    });
    if (dependsOnHeight)
        return false;
    UpdateLayoutContext();
    FLayoutRuns = 1;
    FLaidOutElements = 0;
    TLayoutWorkers workers(FLayoutContext);
    // Bars that come or go with the height change the width: that is a layout of the page. Without
    // fixed or positioned boxes every box keeps its final coordinates; the clips follow the new
    // viewport.
    return !PlaceLaidOut(*html, workers, true, true, [](const TPositionedLayout&) { return true; }) &&
           !StopRequested();
}

void TLayoutPipeline::ForgetLaidOut() {
    FLaidOutWidth = -1;
    // A reset joins the text pieces the entries may point at and frees the rest.
    FEntries.Clear();
}

void TLayoutPipeline::ResetForResize() {
    const bool otherWidth = FLaidOutWidth >= 0 && FUsedDocument.ViewPortWidth_refr != FLaidOutWidth;
    ForgetLaidOut();
    // The lists hold the runs the reset frees; until the next layout files the tree again there
    // are none rather than stale ones.
    FStackingLists.Clear();
    TElement* html = HTMLNode();
    // Quirks mode stretches boxes to the viewport's height.
    if (html != nullptr && otherWidth && !FDocument.IsDocModeLoose())
        FFixedWidth.Choose(*html);
    else
        FFixedWidth.Clear();
    ResetForRelayout(html, &FFixedWidth);
    FReset = true;
}

namespace {

// A table keeps its columns' widths for a later layout in the same room; an image that sizes its
// element inside it changes what its cells measure.
void ForgetKeptTableWidths(const TNode& aNode) {
    for (TNode* parent = aNode.parentNode(); parent != nullptr; parent = parent->parentNode())
        if (auto* element = AsElementNode(parent);
            element != nullptr && element->NodeInfo && element->NodeInfo->IsTableInfo())
            static_cast<TTableInfo&>(*element->NodeInfo).ForgetKeptWidths();
}

} // namespace

TImageRelayout TLayoutPipeline::PrepareImageRelayout() {
    TElement* html = HTMLNode();
    if (html == nullptr || StopRequested())
        return TImageRelayout::Repaint;
    // The blocks of the images that size their elements: one alone may be laid out again by itself.
    bool reprocess = false;
    bool refresh = false;
    const TElement* block = nullptr;
    bool oneBlock = true;
    WalkChain(static_cast<TNode*>(html), [&](TNode* aNode) {
        // A marker is measured with the list's numbers, which only a layout of the page renews.
        if (const TElement* item = aNode->nodeType() == NodeType::Element ? AsElementNode(aNode) : nullptr;
            item != nullptr && item->Style() != nullptr && TListNumbering::MarkerImageMovesText(*item)) {
            reprocess = true;
            oneBlock = false;
        }
        bool sizes = false;
        const TWalkStep step = aNode->SetReprocessChildrenSingleNode(sizes, refresh);
        if (sizes) {
            ForgetKeptTableWidths(*aNode);
            const auto* ext = AsNodeExt(aNode);
            const TElement* of =
                ext != nullptr ? AsElementNode(ext->LayoutValues().FParentBlockNode) : nullptr;
            oneBlock = oneBlock && of != nullptr && (!reprocess || of == block);
            block = of;
            reprocess = true;
        }
        return step;
    });
    if (!reprocess)
        return TImageRelayout::Repaint;
    if (oneBlock && RelayoutImageBlock(*html, *block))
        return TImageRelayout::LaidOut;
    ForgetLaidOut();
    // The reset reaches every box, the content of kept blocks too.
    FFixedWidth.Clear();
    html->ResetConfig_EstimatedMinWidthReRun();
    EstimateMinWidths();
    return StopRequested() ? TImageRelayout::Repaint : TImageRelayout::Layout;
}

bool TLayoutPipeline::RelayoutImageBlock(TElement& aHTML, const TElement& aBlock) {
    const TBlockEntries::TEntry* kept = FEntries.Find(&aBlock);
    if (kept == nullptr)
        return false;
    // The block's own layout keeps its entry again.
    const TBlockEntries::TEntry entry = *kept;
    UpdateLayoutContext();
    TLayoutWorkers workers(FLayoutContext);
    TBlockRelayout relayout(workers, FEntries, FLayoutContext.LooseMode);
    auto& block = const_cast<TElement&>(aBlock);
    if (!relayout.Qualifies(aHTML, block, entry))
        return false;
    FLayoutRuns = 1;
    FLaidOutElements = 0;
    // Bars that change with the page's new height change its width: that is a layout of it all.
    const std::optional<float> down = relayout.Run(aHTML, block, entry);
    const auto moveAfter = [&](const TPositionedLayout& aLayout) {
        return MoveAfterBlock(aLayout, aHTML, block, *down);
    };
    if (!down || PlaceLaidOut(aHTML, workers, false, true, moveAfter) || StopRequested())
        return false;
    BuildStackingLists();
    return true;
}

void TLayoutPipeline::ImagesProcessed() {
    if (TElement* html = HTMLNode())
        html->SetImgResourcesProcessed();
}

TPositionedDocument TLayoutPipeline::PositionedDocument(bool aResizing) const {
    const float ppi = FUsedDocument.PPIRatio;
    TPositionedDocument positioned;
    positioned.Viewport = FDocument.ChildrenEncl;
    positioned.FullRecalculation = FLayoutContext.RecalculateRun;
    positioned.Resizing = aResizing;
    positioned.PPIRatio = ppi;
    positioned.DeviceScrollBarSize = {DeviceRound(FLayoutContext.VertScrollBarWidth * ppi),
                                      DeviceRound(FLayoutContext.HorzScrollBarHeight * ppi)};
    positioned.ViewportClip = {0, 0, DeviceRound(FDocument.ChildrenEncl.width * ppi) - 1,
                               DeviceRound(FDocument.ChildrenEncl.height * ppi) - 1};
    return positioned;
}

void TLayoutPipeline::LayoutLoop(bool aResizing) {
    FLayoutRuns = 0;
    FLaidOutElements = 0;
    ForgetLaidOut();
    TElement* html = HTMLNode();
    if (html == nullptr)
        return;
    while (!StopRequested()) {
        // The viewport's bars of the run before narrow the room of this one.
        UpdateLayoutContext();
        // Only the entries of the run that stays are of use.
        FEntries.Clear();
        FFixedWidth.BeginRun();
        TPrevNodeSet prevNodeSet;
        ++FLayoutRuns;
        TLayoutWorkers workers(FLayoutContext);
        workers.HandleNode(html, prevNodeSet);
        if (FFixedWidth.Failed()) {
            // A block could not keep its layout: the page is laid out whole.
            FFixedWidth.Clear();
            ResetForRelayout(html);
            continue;
        }
        if (!PlaceLaidOut(*html, workers, aResizing, FLayoutRuns < MaxLayoutRuns)) {
            if (!StopRequested())
                FLaidOutWidth = FUsedDocument.ViewPortWidth_refr;
            break;
        }
        FFixedWidth.Refresh();
        ResetForRelayout(html, &FFixedWidth);
    }
    // The kept blocks were those of this layout's width.
    FFixedWidth.Clear();
}

bool TLayoutPipeline::PlaceLaidOut(TElement& aHTML, TLayoutWorkers& aWorkers, bool aResizing,
                                   bool aMayRunAgain,
                                   const std::function<bool(const TPositionedLayout&)>& aFinalCoords) {
    const TPositionedDocument positioned = PositionedDocument(aResizing);
    const TCoordsDocument coordsDocument {&FDocument, &aHTML, FDocument.ScrollHorzPos(),
                                          FDocument.ScrollVertPos()};
    const TNodeCoords coords(coordsDocument, FUsed, FUsedDocument.PPIRatio);
    const TPositionedLayout layout(aWorkers, aWorkers.Sizing(), coords, positioned);
    if (aHTML.HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS | NodeStatus::HASRELATIVEDESCENDANTS))
        layout.HandlePositionedNode(&aHTML);
    coords.SetNodeCoords(FDocument);
    if (!aFinalCoords || !aFinalCoords(layout))
        layout.SetFinalCoords(&aHTML);
    if (aHTML.HasStatus(NodeStatus::HASFIXEDDESCENDANTS))
        layout.SetFinalCoords_Fixed(&aHTML);
    if (ViewportScrollBarsChanged && aMayRunAgain && ViewportScrollBarsChanged())
        return true;
    if (!StopRequested()) {
        // The bars' decision may have moved the viewport's scroll position.
        if (FDocument.ScrollHorzPos() != coordsDocument.ScrollHorzPos ||
            FDocument.ScrollVertPos() != coordsDocument.ScrollVertPos)
            ScrollChildren(FDocument);
        else
            layout.SetAllClippingRect(&aHTML);
    }
    return false;
}

bool TLayoutPipeline::MoveAfterBlock(const TPositionedLayout& aLayout, TElement& aHTML, TElement& aBlock,
                                     float aDown) const {
    const double down = double(aDown) * FUsedDocument.PPIRatio;
    constexpr double Farthest = 1 << 24;
    if (down != std::floor(down) || std::abs(down) > Farthest)
        return false;
    aLayout.SetFinalCoordsOf(aBlock);
    if (down == 0)
        return true;
    // A list of this move alone: the viewport's, which wheel steps reuse, stays as it is.
    TViewportMoves moves;
    for (TNode* node = &aBlock; node != &aHTML; node = node->parentNode()) {
        TNode* next = node->nextSibling();
        while (next != nullptr && AsNodeExt(next) == nullptr)
            next = next->nextSibling();
        if (next != nullptr)
            aLayout.MoveFinalCoords(AsNodeExt(next), 0, static_cast<int32_t>(down), moves);
    }
    return true;
}

std::optional<int32_t> TLayoutPipeline::ScrollChildren(TElement& aOwner) {
    TElement* html = HTMLNode();
    if (html == nullptr)
        return std::nullopt;
    const bool viewport = &aOwner == &FDocument;
    // Taken before anything is placed: placing the root below makes the list look stale.
    const bool listed = FViewportMoves.Current();
    FScrollShiftsPixels = false;
    TNodeExt* first = viewport ? html : AsNodeExt(aOwner.firstChild());
    if (first == nullptr)
        return std::nullopt;
    const int32_t htmlTop = html->LayoutValues().FinalCoords.top;
    const int32_t htmlLeft = html->LayoutValues().FinalCoords.left;
    TPositionedDocument positioned = PositionedDocument(false);
    // Every origin below the owner moves, floats and boxes with bars of their own too, though
    // their boxes did not change.
    positioned.Scrolling = true;
    TCoordsDocument coordsDocument {&FDocument, html, FDocument.ScrollHorzPos(), FDocument.ScrollVertPos()};
    coordsDocument.Scrolling = true;
    const TNodeCoords coords(coordsDocument, FUsed, FUsedDocument.PPIRatio);
    TLayoutWorkers workers(FLayoutContext);
    const TPositionedLayout layout(workers, workers.Sizing(), coords, positioned);
    if (viewport)
        coords.SetNodeCoords(FDocument);
    const bool fixedBoxes = (viewport ? html : &aOwner)->HasStatus(NodeStatus::HASFIXEDDESCENDANTS);
    if (viewport && !fixedBoxes && !html->HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS) &&
        MoveViewportContent(*html, coords, layout, listed)) {
        // A sticky box kept its place: the rows of the rest moved, not its own.
        if (FViewportMoves.Refused())
            return std::nullopt;
        // Rows move; a sideways move, a fixed background or a box that rounds apart from the rest
        // paints everything.
        FScrollShiftsPixels = !coords.MovedUnevenly() && !coords.KeptFixedBackground() &&
                              html->LayoutValues().FinalCoords.left == htmlLeft;
        return html->LayoutValues().FinalCoords.top - htmlTop;
    }
    layout.SetFinalCoords(first);
    if (fixedBoxes)
        layout.SetFinalCoords_Fixed(first);
    layout.SetAllClippingRect(first);
    // The viewport's scroll moves every box but the fixed ones by the root's distance.
    if (!viewport || fixedBoxes)
        return std::nullopt;
    return html->LayoutValues().FinalCoords.top - htmlTop;
}

bool TLayoutPipeline::MoveViewportContent(TElement& aHTML, const TNodeCoords& aCoords,
                                          const TPositionedLayout& aLayout, bool aListed) {
    // Every box scrolls as far as the root; only whole device pixels keep their rounding.
    const TFinalCoords before = aHTML.LayoutValues().FinalCoords;
    aCoords.SetNodeCoords(aHTML);
    const TFinalCoords after = aHTML.LayoutValues().FinalCoords;
    aHTML.Layout().FinalCoords = before;
    const double right = double(after.left_double) - double(before.left_double);
    const double down = double(after.top_double) - double(before.top_double);
    constexpr double Farthest = 1 << 24;
    if (right != std::floor(right) || down != std::floor(down) || std::abs(down) > Farthest ||
        std::abs(right) > Farthest)
        return false;
    if (aListed)
        aLayout.MoveListed(FViewportMoves, static_cast<int32_t>(right), static_cast<int32_t>(down));
    else
        aLayout.MoveFinalCoords(&aHTML, static_cast<int32_t>(right), static_cast<int32_t>(down),
                                FViewportMoves);
    return true;
}

void TLayoutPipeline::CalculateBackgroundPositions() {
    TElement* html = HTMLNode();
    if (html == nullptr || StopRequested())
        return;
    html->CalculateBackgroundPosition();
    if (!BackgroundImageOf)
        return;
    // A percentage places the image by its size, known only once it arrived.
    WalkLayoutChain(static_cast<TNodeExt*>(html), [this](TNodeExt* aNode) {
        if (aNode->IsIgnored())
            return TWalkStep::Skip;
        if (const auto* element = dynamic_cast<const TElement*>(aNode)) {
            const TBackgroundImageInfo image = BackgroundImageOf(*element);
            if (image.HasContents &&
                FUsed.Us_CalculateBackgroundPosition(StyleInfoOf(*aNode).Computed, *aNode, &image))
                FUsed.Ac_CopyBackgroundPosition(*aNode);
        }
        return aNode->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
}
