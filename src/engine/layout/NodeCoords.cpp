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

// A box's edge rounds alike before and after a move while the box stays on one side of the origin
// (halves round away from zero). The extent is asked for only when the box reaches above or left of
// it, as few boxes do: its size lies on another cache line than its coordinates.
template <typename TExtent> bool OneSide(double aOld, double aNew, const TExtent& aExtent) {
    if (aOld >= 0 && aNew >= 0)
        return true;
    const double extent = aExtent();
    return aOld + extent < 0 && aNew + extent < 0;
}

// The device pixels of a box's edges follow from the fraction of its position alone, as long as
// the box stays on one side of the origin: a scroll that moved it by whole pixels from aOldTop and
// aOldLeft leaves them as they are, which spares most of its work.
bool KeepsDeviceEdges(const TNodeLayout& aBox, double aOldTop, double aOldLeft, float aPPIRatio) {
    const TFinalCoords& fc = aBox.FinalCoords;
    const auto fraction = [](double aValue) { return aValue - std::floor(aValue); };
    return fraction(fc.top_double) == fraction(aOldTop) && fraction(fc.left_double) == fraction(aOldLeft) &&
           OneSide(aOldTop, fc.top_double, [&] { return double(aBox.height) * aPPIRatio; }) &&
           OneSide(aOldLeft, fc.left_double, [&] { return double(aBox.width) * aPPIRatio; });
}

// Only an image has a position to keep: the style records of the other nodes stay unread.
bool HasFixedImage(const TNodeExt& aNode) {
    const TElement* element = AsElementNode(&aNode);
    return element != nullptr && element->BG_ImageElement != nullptr &&
           TUsedStyleCalculator::HasFixedBackground(aNode);
}

// Below this, whole numbers and their sums stay exact in single precision, and so does a half
// added to them: DeviceRound gives such a value back unchanged.
constexpr float WholeLimitF = 4194304.0f; // 2^22
constexpr int32_t WholeLimit = 1 << 22;

bool Whole(float aValue) {
    return std::abs(aValue) < WholeLimitF && static_cast<float>(static_cast<int32_t>(aValue)) == aValue;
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
    // Most boxes stand at whole device pixels: there the sums are exact, the fractions stay zero
    // and the edges round to themselves, so the general test below would only repeat that.
    if (Whole(fc.top_double) && Whole(fc.left_double) && std::abs(aDown) < WholeLimit &&
        std::abs(aRight) < WholeLimit) {
        const double oldTop = fc.top_double;
        const double oldLeft = fc.left_double;
        const float top = fc.top_double + static_cast<float>(aDown);
        const float left = fc.left_double + static_cast<float>(aRight);
        if (!OneSide(oldTop, top, [&] { return double(aBox.height) * FPPIRatio; }) ||
            !OneSide(oldLeft, left, [&] { return double(aBox.width) * FPPIRatio; }))
            return false;
        AdvanceGeneration();
        fc.top_double = top;
        fc.left_double = left;
        fc.baseline_double += static_cast<float>(aDown);
        fc.top = static_cast<int32_t>(top);
        fc.left = static_cast<int32_t>(left);
        fc.baseline = DeviceRound(fc.baseline_double);
        return true;
    }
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
    return MoveNodeBox(aNode, aNode.Layout(), true, aRight, aDown);
}

bool TNodeCoords::MoveNodeBox(TNodeExt& aNode, TNodeLayout& aBox, bool aMayFixBackground, int32_t aRight,
                              int32_t aDown) const {
    if (!MoveBox(aBox, aRight, aDown))
        return false;
    // Only a fixed background's offset from the box changes then.
    if (aMayFixBackground && HasFixedImage(aNode)) {
        FCalculator.Ac_CopyBackgroundPosition(aNode);
        FFixedBackground = true;
    }
    aNode.SetNodeCoords();
    return true;
}

void TNodeCoords::PlaceMoved(TNodeExt& aNode, int32_t aRight, int32_t aDown) const {
    const TFinalCoords old = aNode.LayoutValues().FinalCoords;
    SetNodeCoords(aNode);
    const TFinalCoords& now = aNode.LayoutValues().FinalCoords;
    if (now.top != old.top + aDown || now.left != old.left + aRight)
        FUneven = true;
    // A box that reaches past the viewport's top is placed anew; a fixed image in it still stays.
    if (HasFixedImage(aNode))
        FFixedBackground = true;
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
