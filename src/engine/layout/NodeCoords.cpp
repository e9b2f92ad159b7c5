#include "engine/layout/NodeCoords.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/LayoutGeneration.h"

#include "engine/css/DeviceRounding.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/layout/LayoutChainWalk.h"
#include "engine/layout/NodeCasts.h"

namespace {

bool Same(const TNodeExt* aFirst, const TNodeExt* aSecond) {
    return aFirst != nullptr && aSecond != nullptr && aFirst->InternalID == aSecond->InternalID;
}

// The anchor's content edge: its margin, border and padding on one side.
float LeftEdges(const TNodeExt& aNode) {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    return info.Used.margin_left.Value + info.Computed.border_left_width.Value + info.Used.padding_left.Value;
}

float TopEdges(const TNodeExt& aNode) {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    return info.Used.margin_top.Value + info.Computed.border_top_width.Value + info.Used.padding_top.Value;
}

bool Given(const TDoubleTypeStyle& aOffset) {
    return aOffset.ValueType != UnitCode::None && aOffset.ValueType != UnitCode::Auto &&
           aOffset.ValueType != UnitCode::KeywordNone;
}

// The device pixels of a box's edges follow from the fraction of its position alone, as long as
// the box stays on one side of the origin (halves round away from zero): a scroll that moved it by
// whole pixels from aOldTop and aOldLeft leaves them as they are, which spares most of its work.
bool KeepsDeviceEdges(const TNodeLayout& aBox, double aOldTop, double aOldLeft, float aPPIRatio) {
    const TFinalCoords& fc = aBox.FinalCoords;
    const auto fraction = [](double aValue) { return aValue - std::floor(aValue); };
    const auto oneSide = [](double aOld, double aNew, double aExtent) {
        return (aOld >= 0 && aNew >= 0) || (aOld + aExtent < 0 && aNew + aExtent < 0);
    };
    return fraction(fc.top_double) == fraction(aOldTop) && fraction(fc.left_double) == fraction(aOldLeft) &&
           oneSide(aOldTop, fc.top_double, double(aBox.height) * aPPIRatio) &&
           oneSide(aOldLeft, fc.left_double, double(aBox.width) * aPPIRatio);
}

// A relative box is drawn moved by its offsets: left before right, top before bottom.
void RelativeShift(const TNodeExt& aNode, float& aLeft, float& aTop) {
    if (aNode.Style() == nullptr || aNode.Style()->Co_Position != TCSSPosition::Relative)
        return;
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    if (Given(info.Computed.left))
        aLeft += info.Used.left.Value;
    else if (Given(info.Computed.right))
        aLeft -= info.Used.right.Value;
    if (Given(info.Computed.top))
        aTop += info.Used.top.Value;
    else if (Given(info.Computed.bottom))
        aTop -= info.Used.bottom.Value;
}

// A sticky box scrolls with the viewport until its top edge reaches its "top" offset from the
// viewport's top, then stays there while its containing block's content still holds its margin
// box. aTop is its margin box's top in the viewport; the answer is how far it moves down. Boxes
// inside a box with scroll bars of its own keep their place in flow.
float StickyShift(const TNodeExt& aNode, float aTop, float aPPIRatio) {
    if (aNode.Style() == nullptr || aNode.Style()->Co_Position != TCSSPosition::Sticky)
        return 0;
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const TNodeExt* block = aNode.LayoutValues().FParentBlockNode;
    if (!Given(info.Computed.top) || block == nullptr || block->Style() == nullptr)
        return 0;
    for (const TNode* up = aNode.parentNode(); up != nullptr; up = up->parentNode()) {
        const auto* ancestor = AsNodeExt(up);
        if (ancestor == nullptr || ancestor->Style() == nullptr || ancestor->Is_HTML_TAG() ||
            ancestor->Is_BODY_TAG())
            continue;
        const TCSSOverflow overflow = ancestor->Style()->Co_OverflowY;
        if (overflow == TCSSOverflow::Auto || overflow == TCSSOverflow::Scroll)
            return 0;
    }
    const float wanted = info.Used.top.Value - (aTop + info.Used.margin_top.Value);
    if (wanted <= 0)
        return 0;
    const TElementStyleInfo& outer = StyleInfoOf(*block);
    const float contentBottom = block->LayoutValues().FinalCoords.top_double / aPPIRatio +
                                block->LayoutValues().height - outer.Used.margin_bottom.Value -
                                outer.Computed.border_bottom_width.Value - outer.Used.padding_bottom.Value;
    const float room = contentBottom - (aTop + aNode.LayoutValues().height);
    return std::max(0.0f, std::min(wanted, room));
}

} // namespace

void TNodeCoords::AdvanceGeneration() const {
    if (!FGenerationAdvanced) {
        TLayoutGeneration::Advance();
        FGenerationAdvanced = true;
    }
}

void TNodeCoords::SetNodeCoords(TNodeExt& aNode) const {
    AdvanceGeneration();
    const TNodeExt* document = FDocument.Document;
    const TNodeExt* root =
        aNode.LayoutValues().FRootNode != nullptr ? aNode.LayoutValues().FRootNode : document;
    const TNodeExt* positionedRoot = FDocument.HTMLNode;
    const TNodeExt* html = FDocument.HTMLNode;
    if (html != nullptr &&
        html->HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS | NodeStatus::HASRELATIVEDESCENDANTS |
                        NodeStatus::HASFIXEDDESCENDANTS)) {
        positionedRoot = aNode.PositionedRootNode();
        if (positionedRoot == nullptr)
            positionedRoot = document;
    }

    TNodeLayout& box = aNode.Layout();
    float left = box.left;
    float top = box.top;
    RelativeShift(aNode, left, top);
    for (TNode* up = aNode.parentNode(); up != nullptr; up = up->parentNode()) {
        const auto* anchor = AsNodeExt(up);
        if (anchor == nullptr)
            continue;
        const TFinalCoords& fc = anchor->LayoutValues().FinalCoords;
        if (Same(anchor, document)) {
            left = fc.left_double / FPPIRatio + left + LeftEdges(*anchor);
            top = fc.top_double / FPPIRatio + top + TopEdges(*anchor);
            if (FDocument.Printing) {
                top += FDocument.CurrentPageBreak;
            } else {
                left -= FDocument.ScrollHorzPos;
                top -= FDocument.ScrollVertPos;
            }
            break;
        }
        if (Same(anchor, root)) {
            left = fc.left_double / FPPIRatio + left + LeftEdges(*anchor) - anchor->ScrollHorzPos();
            top = fc.top_double / FPPIRatio + top + TopEdges(*anchor) - anchor->ScrollVertPos();
            break;
        }
        if (Same(anchor, positionedRoot)) {
            left = fc.left_double / FPPIRatio + left - anchor->LayoutValues().left - anchor->ScrollHorzPos();
            top = fc.top_double / FPPIRatio + top - anchor->LayoutValues().top - anchor->ScrollVertPos();
            break;
        }
    }

    if (!FDocument.Printing)
        top += StickyShift(aNode, top, FPPIRatio);

    TFinalCoords& fc = box.FinalCoords;
    const double oldTop = fc.top_double;
    const double oldLeft = fc.left_double;
    fc.top_double = top * FPPIRatio;
    fc.left_double = left * FPPIRatio;
    fc.baseline_double = (top + box.baseline - box.top) * FPPIRatio;
    fc.top = DeviceRound(fc.top_double);
    fc.left = DeviceRound(fc.left_double);
    fc.baseline = DeviceRound(fc.baseline_double);
    if (FDocument.Scrolling && KeepsDeviceEdges(box, oldTop, oldLeft, FPPIRatio))
        FCalculator.Ac_CopyBackgroundPosition(aNode);
    else
        FCalculator.Ac_CopyStyle(aNode);
    // What the node derives from its final box (a control's rows and scroll range).
    aNode.SetNodeCoords();
}

bool TNodeCoords::MoveBox(TNodeLayout& aBox, int32_t aRight, int32_t aDown) const {
    TFinalCoords& fc = aBox.FinalCoords;
    const TFinalCoords old = fc;
    fc.top_double = old.top_double + static_cast<float>(aDown);
    fc.left_double = old.left_double + static_cast<float>(aRight);
    if (!KeepsDeviceEdges(aBox, old.top_double, old.left_double, FPPIRatio)) {
        fc = old;
        return false;
    }
    AdvanceGeneration();
    fc.baseline_double = old.baseline_double + static_cast<float>(aDown);
    fc.top = DeviceRound(fc.top_double);
    fc.left = DeviceRound(fc.left_double);
    fc.baseline = DeviceRound(fc.baseline_double);
    return true;
}

bool TNodeCoords::MoveNodeCoords(TNodeExt& aNode, int32_t aRight, int32_t aDown) const {
    if (!MoveBox(aNode.Layout(), aRight, aDown))
        return false;
    // Only an image has a position to keep: the style records of the other nodes stay unread.
    if (const TElement* element = AsElementNode(&aNode); element != nullptr &&
                                                         element->BG_ImageElement != nullptr &&
                                                         FCalculator.Ac_MoveBackgroundPosition(aNode))
        FFixedBackground = true;
    aNode.SetNodeCoords();
    return true;
}

void TNodeCoords::PlaceMoved(TNodeExt& aNode, int32_t aRight, int32_t aDown) const {
    const TFinalCoords old = aNode.LayoutValues().FinalCoords;
    SetNodeCoords(aNode);
    const TFinalCoords& now = aNode.LayoutValues().FinalCoords;
    if (now.top != old.top + aDown || now.left != old.left + aRight)
        FUneven = true;
}

void TNodeCoords::SetFinalCoords(TNodeExt* aFirst) const {
    // Parents before children, as the anchors' coordinates must be final first.
    WalkLayoutChain(aFirst, [this](TNodeExt* aNode) {
        if (aNode->IsIgnored())
            return TWalkStep::Skip;
        SetNodeCoords(*aNode);
        return aNode->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
}
