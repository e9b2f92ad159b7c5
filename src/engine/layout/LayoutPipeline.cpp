#include "engine/layout/LayoutPipeline.h"

#include "engine/css/DocumentStyle.h"
#include "engine/layout/InlineChain.h"
#include "engine/layout/AnonymousTableBoxes.h"
#include "engine/layout/ElementStyles.h"
#include "engine/layout/LayoutWorkers.h"
#include "engine/layout/NodeCoords.h"
#include "engine/layout/PrevNodeSet.h"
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
    if (StopRequested())
        return;
    FStyle.SelectAndCompute();
    AfterSelection(true);
}

void TLayoutPipeline::SelectRulesReRun(bool aAllSheetsArrived) {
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
    TInlineChain::Link(*html);
    html->RemoveAllCRLFTAB(1);
    html->SetAllIgnoredSpaces(true);
    if (StopRequested())
        return;
    if (aCreateTableBoxes) {
        TAnonymousTableBoxes boxes(FDocument, FStyle.Calculator());
        boxes.Create(html);
        // The content moved into a box inherits from it now.
        for (TElement* box : boxes.Made())
            FStyle.ComputeSubtree(*box);
        FAnonymousBoxes += static_cast<int32_t>(boxes.Made().size());
    }
    int32_t id = 2;
    html->SetInternalID(id);
    html->CountTableElements();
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
    html->SetEstimatedMinWidths();
}

void TLayoutPipeline::Layout() {
    LayoutLoop();
    if (TElement* html = HTMLNode(); html != nullptr && !StopRequested())
        FStackingLists.Build(*html);
}

void TLayoutPipeline::Resize() {
    TElement* html = HTMLNode();
    if (html == nullptr || StopRequested())
        return;
    html->SetDefaultValuesFormResize(true);
    UpdateLayoutContext();
    LayoutLoop();
}

void TLayoutPipeline::LayoutLoop() {
    FLayoutRuns = 0;
    TElement* html = HTMLNode();
    if (html == nullptr)
        return;
    UpdateLayoutContext();
    while (!StopRequested()) {
        TPrevNodeSet prevNodeSet;
        ++FLayoutRuns;
        TLayoutWorkers(FLayoutContext).HandleNode(html, prevNodeSet);
        if (html->HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS | NodeStatus::HASRELATIVEDESCENDANTS))
            html->HandlePositionedNode();
        const TCoordsDocument coordsDocument {&FDocument, html};
        TNodeCoords coords(coordsDocument, FUsed, FUsedDocument.PPIRatio);
        coords.SetNodeCoords(FDocument);
        coords.SetFinalCoords(html);
        if (html->HasStatus(NodeStatus::HASFIXEDDESCENDANTS))
            html->SetFinalCoords_Fixed();
        if (!ViewportScrollBarsChanged || FLayoutRuns >= MaxLayoutRuns || !ViewportScrollBarsChanged())
            break;
        html->SetDefaultValuesFormResize(true);
    }
    if (!StopRequested())
        html->SetAllClippingRect();
}

void TLayoutPipeline::CalculateBackgroundPositions() {
    TElement* html = HTMLNode();
    if (html == nullptr || StopRequested())
        return;
    html->CalculateBackgroundPosition();
}
