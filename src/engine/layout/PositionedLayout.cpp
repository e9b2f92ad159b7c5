/*
 * Places absolute and fixed boxes once the normal flow is done, then turns layout positions into
 * device coordinates and clip rectangles. HandlePositionedNode sizes and places the boxes, the
 * SetFinalCoords methods compute device coordinates, and SetAllClippingRect derives the clips from
 * those, so they must run in that order. RECALCULATEFINALCOORDS and the old box values kept in a
 * node's origin record decide which origins are computed again. For a viewport scroll,
 * MoveFinalCoords shifts the tree and lists what it moved, and MoveListed repeats the shift from
 * that list without walking the tree.
 */
#include "engine/layout/PositionedLayout.h"

#include <cmath>
#include <exception>

#include "engine/css/DeviceRounding.h"
#include "engine/css/NodeStyleCalculator.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/BoxSizing.h"
#include "engine/layout/LayoutChainWalk.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/NodeCoords.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/OverflowScrollBars.h"
#include "engine/layout/RelayoutReset.h"
#include "engine/layout/ViewportMoves.h"

using namespace BoxEdges;

namespace {

// How a viewport scroll moves the node through its list entry.
TViewportMoves::TKind MoveKind(const TNodeExt& aNode, bool aOrigin) {
    using TKind = TViewportMoves::TKind;
    // Tested first because an origin needs more than a shift: MoveListed sends just this kind
    // through MoveNode, which also renews the node's flag and its clips.
    if (aOrigin)
        return TKind::Origin;
    if (aNode.nodeType() == NodeType::Text)
        return TKind::Box;
    const bool fixed = AsElementNode(&aNode) != nullptr && aNode.Style() != nullptr &&
                       TUsedStyleCalculator::HasFixedBackground(aNode);
    return fixed ? TKind::FixedBackground : TKind::Element;
}

TNodeExt* FirstChildExt(const TNode& aNode) {
    for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling())
        if (auto* node = AsNodeExt(child))
            return node;
    return nullptr;
}

// Answers nullptr both for a node without children and for one whose children are not laid out, so
// callers need a single test before they go down.
TNodeExt* FirstHandledChild(const TNodeExt& aNode) {
    return aNode.HandledChildren() ? FirstChildExt(aNode) : nullptr;
}

// An offset counts when it is a length or a percentage: auto and none leave the side to the rest.
bool Given(const TDoubleTypeStyle& aOffset) {
    // The unit alone decides, so a left of 0 px counts as given.
    return aOffset.ValueType != UnitCode::None && aOffset.ValueType != UnitCode::Auto &&
           aOffset.ValueType != UnitCode::KeywordNone;
}

// The used offset from the computed one: a percentage of aBase, anything else as it is.
void ResolvePercent(TDoubleTypeStyle& aUsed, const TDoubleTypeStyle& aComputed, float aBase) {
    // 25% of a base of 400 gives 25 * 0.01 * 400 = 100 px. With any other unit aUsed keeps the
    // value it came in with.
    if (aComputed.ValueType == UnitCode::Percent)
        aUsed = {aComputed.Value * 0.01f * aBase, UnitCode::Px};
}

bool IsOrigin(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->FCo_IsCoordSystemOrigin;
}

// A node whose content is cut to its padding box: one clipping its overflow, and a button, whose
// caption never spills over its face.
bool ClipsItsContent(const TNodeExt& aNode) {
    return aNode.Style()->Co_IsClippingNode || aNode.Is_BUTTON_TAG();
}

// Margins and borders: what lies outside a padding box.
TBoxEdges OuterEdges(const TNodeExt& aNode) {
    // Layout sizes are margin-box sizes, so taking these edges off gives the padding box: a width
    // of 500 with margins of 10 and borders of 2 on both sides leaves 500 - 24 = 476.
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    return {info.Used.margin_left.Value + info.Computed.border_left_width.Value,
            info.Used.margin_right.Value + info.Computed.border_right_width.Value,
            info.Used.margin_top.Value + info.Computed.border_top_width.Value,
            info.Used.margin_bottom.Value + info.Computed.border_bottom_width.Value};
}

bool HasPercent(const TDoubleTypeStyle& aValue) {
    return aValue.ValueType == UnitCode::Percent;
}

// The offsets of step 7: from the given side of the containing block.
void ApplyOffsets(TElement& aBox, bool aNarrow) {
    const TElementStyleInfo& info = StyleInfoOf(aBox);
    TNodeLayout& box = aBox.Layout();
    TEnclosureRecord& room = box.Enclosure;
    // When both sides are given, left wins over right and top over bottom. With a room of 400 from
    // 0, a right offset of 20 and a box 100 wide, left becomes 400 - 20 - 100 = 280, so the result
    // depends on box.width being up to date.
    const bool left = Given(info.Computed.left);
    const bool right = Given(info.Computed.right);
    if (left)
        box.left = room.left + info.Used.left.Value;
    else if (right)
        box.left = room.left + room.width - info.Used.right.Value - box.width;
    if (Given(info.Computed.top)) {
        box.top = room.top + info.Used.top.Value;
        // The baseline moves with the top, or the box's content would stay aligned to where the
        // flow had put it.
        box.baseline = box.top;
    } else if (Given(info.Computed.bottom)) {
        box.top = room.top + room.height - info.Used.bottom.Value - box.height;
        box.baseline = box.top;
    }
    // Narrowing changes the stored enclosure, so the children get the room beside the offset: 400
    // with a left of 50 leaves 350. The enclosure has to be computed again before anything needs
    // the full width.
    if (aNarrow && left)
        room.width -= info.Used.left.Value;
    else if (aNarrow && right)
        room.width -= info.Used.right.Value;
}

// Auto margins of a box held between two given offsets take the room its size leaves: both
// share it, one alone takes it all. The margin box grows by what they take.
void ApplyAutoMargins(TElement& aBox, bool aWidthGiven, bool aHeightGiven) {
    TElementStyleInfo& info = StyleInfoOf(aBox);
    const TComputedStyleRecord& c = info.Computed;
    TUsedStyleRecord& u = info.Used;
    TNodeLayout& box = aBox.Layout();
    const TEnclosureRecord& room = box.Enclosure;
    const auto share = [](bool aFirstAuto, bool aSecondAuto, float aFree, TDoubleTypeStyle& aFirst,
                          TDoubleTypeStyle& aSecond, float& aSize) {
        // Without an auto margin, or with no room left over, the margins stay as they are; a box
        // larger than its room is never given negative margins here.
        if ((!aFirstAuto && !aSecondAuto) || aFree <= TNodeExt::Tolerance)
            return;
        // With 100 free, two auto margins get 50 each; a lone first one gets 100, and a lone
        // second one gets 100 because the first share is then 0.
        const float first = aSecondAuto ? (aFirstAuto ? aFree * 0.5f : 0) : aFree;
        aFirst = {aFirst.Value + first, UnitCode::Px};
        aSecond = {aSecond.Value + aFree - first, UnitCode::Px};
        aSize += aFree;
    };
    // In a room of 400 with left and right at 20 and a box 200 wide, 160 is free: each auto margin
    // takes 80 and the margin box grows to 360, which is the room between the offsets.
    if (aWidthGiven && Given(c.left) && Given(c.right))
        share(c.margin_left.ValueType == UnitCode::Auto, c.margin_right.ValueType == UnitCode::Auto,
              room.width - u.left.Value - u.right.Value - box.width, u.margin_left, u.margin_right,
              box.width);
    if (aHeightGiven && Given(c.top) && Given(c.bottom))
        share(c.margin_top.ValueType == UnitCode::Auto, c.margin_bottom.ValueType == UnitCode::Auto,
              room.height - u.top.Value - u.bottom.Value - box.height, u.margin_top, u.margin_bottom,
              box.height);
}

} // namespace

// Layout positions count from the nearest coordinate origin. This adds up the origins that lie
// between the box and its root, so a place in the root's terms can be turned into the box's own.
// The root is left out, since the enclosure methods account for it.
void TPositionedLayout::OriginOffsets(const TNodeExt& aBox, const TNodeExt& aRoot, float& aDx, float& aDy) {
    aDx = 0;
    aDy = 0;
    for (TNode* up = aBox.parentNode(); up != nullptr; up = up->parentNode()) {
        const auto* node = AsNodeExt(up);
        // The root is recognised by its InternalID; a parent that is no TNodeExt also ends the
        // climb.
        if (node == nullptr || node->InternalID == aRoot.InternalID)
            break;
        if (!IsOrigin(*node))
            continue;
        // An origin at left 30 whose left edges add up to 5 contributes 35 to aDx.
        const TBoxEdges edges = TBoxEdges::Of(*node, false);
        aDx += node->LayoutValues().left + edges.Left;
        aDy += node->LayoutValues().top + edges.Top;
    }
}

// The containing block is the root's padding box, expressed in the box's own coordinate system.
// aDy comes before aDx here, the reverse of OriginOffsets, and as both are floats a swap would
// compile without a warning.
void TPositionedLayout::CalculateEnclosure_Absolute(TElement& aBox, const TNodeExt& aRoot, float aDy,
                                                    float aDx) const {
    const TBoxEdges outer = OuterEdges(aRoot);
    const TElementStyleInfo& root = StyleInfoOf(aRoot);
    const TNodeLayout& p = aRoot.LayoutValues();
    // For the html element the viewport stands in for the laid-out size, so a bottom offset counts
    // from the window's edge however long the document is.
    const bool html = aRoot.Is_HTML_TAG();
    TEnclosureRecord& e = aBox.Layout().Enclosure;
    e.height = (html ? FDocument.Viewport.height : p.height) - outer.Vertical();
    e.width = (html ? FDocument.Viewport.width : p.width) - outer.Horizontal();
    // Inside an origin, positions count from its content corner, so the padding box begins at
    // minus the padding: a padding of 8 and an aDx of 35 give -43. A root that is no origin shares
    // its coordinates with its siblings, so its own position and outer edges are added instead.
    if (IsOrigin(aRoot)) {
        e.left = -aDx - root.Used.padding_left.Value;
        e.top = -aDy - root.Used.padding_top.Value;
    } else {
        e.left = p.left + outer.Left - aDx;
        e.top = p.top + outer.Top - aDy;
    }
}

void TPositionedLayout::CalculateEnclosure_Fixed(TElement& aBox, const TNodeExt& aRoot, float aDy,
                                                 float aDx) const {
    const TBoxEdges outer = OuterEdges(aRoot);
    const TElementStyleInfo& root = StyleInfoOf(aRoot);
    TEnclosureRecord& e = aBox.Layout().Enclosure;
    // The size comes from the viewport whichever node the root is, and the corner is worked out as
    // for a root that is an origin.
    e.height = FDocument.Viewport.height - outer.Vertical();
    e.width = FDocument.Viewport.width - outer.Horizontal();
    e.left = -root.Used.padding_left.Value - aDx;
    e.top = -root.Used.padding_top.Value - aDy;
}

void TPositionedLayout::HandlePositionedNode(TNodeExt* aFirst) const {
    // One try surrounds the whole walk: the first box that throws ends it, and the boxes placed
    // before keep their new places.
    try {
        WalkLayoutChain(aFirst, [this](TNodeExt* aNode) {
            if (aNode->IsIgnored())
                return TWalkStep::Skip;
            if (auto* element = AsElementNode(aNode)) {
                if (IsAbsoluteOrFixed(*element))
                    PlaceAbsolute(*element);
                else if (element->Style()->Co_Position == TCSSPosition::Relative ||
                         element->Style()->Co_Position == TCSSPosition::Sticky)
                    ResolveRelative(*element);
            }
            // The walk goes down after the node itself was placed, so a positioned box nested in
            // another measures against a root whose size is already settled. The two status flags
            // spare subtrees that hold no positioned box.
            const bool descend =
                aNode->HandledChildren() &&
                aNode->HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS | NodeStatus::HASRELATIVEDESCENDANTS);
            return descend ? TWalkStep::Descend : TWalkStep::Skip;
        });
    } catch (const std::exception&) {
        // A box that cannot be placed leaves the rest where the normal flow put it.
    }
}

namespace {

// The box's display is block-level while it is placed and laid out, and the cascade's after.
class TBlockWhilePlaced {
public:
    explicit TBlockWhilePlaced(TElement& aBox) : FBox(aBox) {}
    TBlockWhilePlaced(const TBlockWhilePlaced&) = delete;
    TBlockWhilePlaced& operator=(const TBlockWhilePlaced&) = delete;
    // Runs on each way out of PlaceAbsolute, the early return and an exception included, and also
    // when Begin was never called.
    ~TBlockWhilePlaced() { TNodeStyleCalculator::Co_RestoreAbsoluteDisplay(FBox); }
    // Kept apart from the constructor so that PlaceAbsolute can read the style's flags under the
    // cascade's display before it is replaced.
    void Begin() { TNodeStyleCalculator::Co_SetAbsoluteDefaultDisplay(FBox); }

private:
    TElement& FBox;
};

} // namespace

// Works in two rounds: the first finds the room, resolves the offsets and lays the children out in
// the narrowed room; the second puts the sized box at its offsets in the full room. A box without
// RECALCULATE skips the sizing and is just placed again.
void TPositionedLayout::PlaceAbsolute(TElement& aBox) const {
    TElementStyleInfo& info = StyleInfoOf(aBox);
    const TStyle& style = *aBox.Style();
    TNodeLayout& box = aBox.Layout();
    TBlockWhilePlaced block(aBox);
    aBox.SetStatusFlags(NodeStatus::PROCESSED, false);
    // Both flags are read once up front, because the pass flags are rewritten below and
    // RECALCULATE may be cleared at the end while later steps still need the first answer.
    const bool recalc = aBox.HasStatus(NodeStatus::RECALCULATE);
    const bool doublePass = aBox.HasStatus(NodeStatus::DOUBLEPASS);
    TNodeExt* first = FirstHandledChild(aBox);
    // In a partial layout the children still carry results of the layout before, which have to be
    // reset before they are laid out again.
    if (recalc && !FDocument.FullRecalculation && !style.FCo_IsTable && first != nullptr)
        ResetForRelayout(first);

    // The place the normal flow gave the box. It stands on an axis where neither offset is given,
    // and is saved because the layout below works on the same record.
    const float staticLeft = box.left;
    const float staticTop = box.top;
    const bool keepLeft =
        style.Co_IsInlineNode || (!Given(info.Computed.left) && !Given(info.Computed.right));
    const bool keepTop = style.Co_IsInlineNode || (!Given(info.Computed.top) && !Given(info.Computed.bottom));
    // Must come after keepLeft and keepTop, which are decided from the cascade's display.
    block.Begin();

    // Without a root there is nothing to measure against: the box keeps its flow position, and its
    // display is restored on return.
    const TNodeExt* root = aBox.PositionedRootNode();
    if (root == nullptr)
        return;
    float dx = 0;
    float dy = 0;
    OriginOffsets(aBox, *root, dx, dy);
    const bool fixed = style.Co_Position == TCSSPosition::Fixed;
    // Called twice: ApplyOffsets narrows the room in the first round, and the second call brings
    // back the full width that the auto margins and a right offset are taken from.
    const auto enclosure = [&] {
        if (fixed)
            CalculateEnclosure_Fixed(aBox, *root, dy, dx);
        else
            CalculateEnclosure_Absolute(aBox, *root, dy, dx);
    };
    enclosure();

    const TEnclosureRecord& room = box.Enclosure;
    // Percentages are resolved before the room is narrowed, and before the sizes between two
    // offsets are computed from the used values. Horizontal offsets and the indent take the width
    // as base, vertical ones the height.
    ResolvePercent(info.Used.left, info.Computed.left, room.width);
    ResolvePercent(info.Used.right, info.Computed.right, room.width);
    ResolvePercent(info.Used.text_indent, info.Computed.text_indent, room.width);
    ResolvePercent(info.Used.top, info.Computed.top, room.height);
    ResolvePercent(info.Used.bottom, info.Computed.bottom, room.height);
    if (recalc)
        TUsedStyleCalculator::Us_CalculateBox(aBox, room.width, room.height);

    // Both sides given: the size between them.
    bool widthFromOffsets = false;
    bool heightFromOffsets = false;
    // A replaced box keeps its own size when both sides are given; any room left can then go to
    // its auto margins.
    if (!aBox.IsReplacedNode()) {
        const TBoxEdges outer = OuterEdges(*root);
        const TBoxEdges edges = TBoxEdges::Of(aBox, false);
        if (info.Computed.width.ValueType == UnitCode::Auto && Given(info.Computed.left) &&
            Given(info.Computed.right)) {
            // A root 500 wide with outer edges of 20, offsets of 10 and 30 and own edges of 12
            // leaves 500 - 20 - 40 - 12 = 428 for the content.
            info.Used.width = {root->LayoutValues().width - outer.Horizontal() -
                                   (info.Used.left.Value + info.Used.right.Value) - edges.Horizontal(),
                               UnitCode::Px};
            widthFromOffsets = true;
        }
        if (info.Computed.height.ValueType == UnitCode::Auto && Given(info.Computed.top) &&
            Given(info.Computed.bottom)) {
            info.Used.height = {root->LayoutValues().height - outer.Vertical() -
                                    (info.Used.top.Value + info.Used.bottom.Value) - edges.Vertical(),
                                UnitCode::Px};
            heightFromOffsets = true;
        }
    }
    // The position set here is provisional, as box.width and box.height are not final yet; what
    // counts is the narrowed room for the children.
    ApplyOffsets(aBox, true);

    // Exactly one of the three pass flags is left set, so a flag from an earlier layout cannot mix
    // with this one.
    aBox.SetStatusFlags(NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS, false);
    aBox.SetStatusFlags(doublePass ? NodeStatus::FIRST_PASS : NodeStatus::SINGLE_PASS, true);
    // An inline-block takes its used width plus its edges at once. Another double-pass box starts
    // from 0, so the width of an earlier layout does not carry over.
    if (recalc && style.FCo_IsInLineBlock)
        box.width = info.Used.width.Value + TBoxEdges::Of(aBox).Horizontal();
    else if (recalc && doublePass)
        box.width = 0;
    // Comes after the width and the pass flags are set and before any child is laid out, since it
    // works out the room the children get.
    FServices.CalculateChildrenEncl(aBox);

    // The order matters: the children are laid out, a double-pass box is then shrunk to what they
    // need, and the final size is set last. An empty box goes through the sizing too.
    if (recalc) {
        if (first != nullptr)
            FServices.LayoutChildrenFresh(aBox);
        // room refers to the stored enclosure, so the limit is the narrowed width: 350 for a room
        // of 400 with a left offset of 50.
        if (doublePass)
            FSizing.ShrinkToFitPostProcessing(aBox, room.width);
        FSizing.SetSize_Float(aBox);
    }

    if (keepLeft)
        box.left = staticLeft;
    if (keepTop)
        box.top = staticTop;
    // The box's size may have changed: its bottom or right side moves with it.
    enclosure();
    // An axis sized from its offsets fills its room already and is left out. This comes after the
    // sizing, since the free room depends on the box's final size.
    if (!style.Co_IsInlineNode)
        ApplyAutoMargins(aBox, !widthFromOffsets, !heightFromOffsets);
    ApplyOffsets(aBox, false);

    if (FDocument.FullRecalculation && recalc && !style.FCo_IsTable) {
        const bool percentHeight = HasPercent(info.Computed.min_height) ||
                                   HasPercent(info.Computed.max_height) || HasPercent(info.Computed.height);
        const bool fixedParent = aBox.HasStatus(NodeStatus::HASFIXEDWIDTHPARENT);
        const bool widthKnown = (widthFromOffsets && fixedParent) || !IsAutoOrShrink(info.Used.width);
        // RECALCULATE is dropped when neither width nor height hangs on something outside the box.
        // While it stays clear, later runs place the box again without laying out its children.
        // Percentage heights, a height between two offsets and double-pass boxes keep the flag,
        // because a change of the containing block changes their size.
        if (!doublePass && !heightFromOffsets && aBox.HasStatus(NodeStatus::HASCHILDREN) && widthKnown &&
            !percentHeight && (!HasPercent(info.Computed.width) || fixedParent))
            aBox.SetStatusFlags(NodeStatus::RECALCULATE, false);
    }
    if (TCoordOrigInfo* own = CoordOrigInfoOf(&aBox))
        own->FreeLineAndFloatLists();
}

// Turns percentages into used offsets and nothing more: the box's own left and top stay where the
// flow put them.
void TPositionedLayout::ResolveRelative(TElement& aBox) const {
    const TNodeExt* root = aBox.PositionedRootNode();
    if (root == nullptr)
        return;
    const TBoxEdges outer = OuterEdges(*root);
    const bool html = root->Is_HTML_TAG();
    const float h = (html ? FDocument.Viewport.height : root->LayoutValues().height) - outer.Vertical();
    const float w = (html ? FDocument.Viewport.width : root->LayoutValues().width) - outer.Horizontal();
    // Left and right are shares of the containing block's width: the content box of the block the
    // box flows in, not the box it is positioned against.
    const auto* block = AsElementNode(aBox.LayoutValues().FParentBlockNode);
    // With a left of 50%, a block content width of 300 and a root width of 800, the offset is 150,
    // not 400. The root's width serves when the box has no block parent.
    const float across = block != nullptr ? block->ChildrenEncl.width : w;
    TElementStyleInfo& info = StyleInfoOf(aBox);
    ResolvePercent(info.Used.left, info.Computed.left, across);
    ResolvePercent(info.Used.right, info.Computed.right, across);
    ResolvePercent(info.Used.top, info.Computed.top, h);
    ResolvePercent(info.Used.bottom, info.Computed.bottom, h);
}

// Tells whether an origin's device coordinates have to be computed again. In doubt it answers
// true, which costs work but leaves no stale coordinates.
bool TPositionedLayout::BoxChanged(const TNodeExt& aNode, bool aWithScrolling) const {
    if (FDocument.FullRecalculation || (aWithScrolling && FDocument.Scrolling))
        return true;
    // The root comes earlier in the walk, so its flag already tells whether it moved in this pass;
    // a box inside a moved root moves too, even if its own values are equal.
    const TNodeExt* root = aNode.LayoutValues().FRootNode;
    if (root != nullptr && root->HasStatus(NodeStatus::RECALCULATEFINALCOORDS))
        return true;
    const TCoordOrigInfo* own = CoordOrigInfoOf(&aNode);
    // Without a record there are no old values to compare with; Recompute makes one.
    if (own == nullptr)
        return true;
    const TNodeLayout& box = aNode.LayoutValues();
    // Compared exactly: any move, however small, changes device coordinates somewhere.
    return box.left != own->OldLeft || box.top != own->OldTop || box.width != own->OldWidth ||
           box.height != own->OldHeight;
}

void TPositionedLayout::Recompute(TNodeExt& aNode) const {
    FCoords.SetNodeCoords(aNode);
    if (TCoordOrigInfo* own = CoordOrigInfoOf(&aNode, true)) {
        const TNodeLayout& box = aNode.LayoutValues();
        own->OldLeft = box.left;
        own->OldTop = box.top;
        own->OldWidth = box.width;
        own->OldHeight = box.height;
    }
    // Origins inside this node read the flag through BoxChanged and follow it.
    aNode.SetStatusFlags(NodeStatus::RECALCULATEFINALCOORDS, true);
}

// Handles one node and tells the walk whether to go on into its children. Nodes that are no
// origins are computed each time; an origin whose box did not change lets the walk skip its
// subtree.
TWalkStep TPositionedLayout::FinalCoordsStep(TNodeExt& aNode) const {
    if (aNode.IsIgnored())
        return TWalkStep::Skip;
    if (!IsOrigin(aNode)) {
        FCoords.SetNodeCoords(aNode);
        return aNode.HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    }
    if (aNode.Is_HTML_TAG()) {
        // The root always moves its own coordinates; its content follows only when the whole
        // document changed.
        FCoords.SetNodeCoords(aNode);
        aNode.SetStatusFlags(NodeStatus::RECALCULATEFINALCOORDS,
                             FDocument.FullRecalculation || FDocument.Scrolling || FDocument.Resizing);
        return TWalkStep::Descend;
    }
    if (BoxChanged(aNode, true)) {
        Recompute(aNode);
        return aNode.HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    }
    // Cleared so that the boxes checked below do not take a flag from an earlier pass as a sign
    // that this origin moved.
    aNode.SetStatusFlags(NodeStatus::RECALCULATEFINALCOORDS, false);
    // Absolutely positioned boxes inside an unchanged origin are still checked.
    if (aNode.HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS))
        if (TNodeExt* first = FirstHandledChild(aNode))
            SetFinalCoords_Absolute(first);
    return TWalkStep::Skip;
}

void TPositionedLayout::SetFinalCoords(TNodeExt* aFirst) const {
    WalkLayoutChain(aFirst, [this](TNodeExt* aNode) { return FinalCoordsStep(*aNode); });
}

// Covers one node and its subtree, while SetFinalCoords also goes on to the siblings that follow.
// The node comes first, and its children are walked just when its step asks for it.
void TPositionedLayout::SetFinalCoordsOf(TNodeExt& aNode) const {
    if (FinalCoordsStep(aNode) != TWalkStep::Descend || aNode.firstChild() == nullptr)
        return;
    (void)WalkChain(aNode.firstChild(), [this](TNode* aChild) {
        TNodeExt* child = AsNodeExt(aChild);
        return child != nullptr ? FinalCoordsStep(*child) : TWalkStep::Skip;
    });
}

// Visits nodes that are not absolutely positioned without touching their coordinates, following
// the flag down to the boxes that are. Once such a box has moved, its whole content is left to
// SetFinalCoords.
void TPositionedLayout::SetFinalCoords_Absolute(TNodeExt* aFirst) const {
    WalkLayoutChain(aFirst, [this](TNodeExt* aNode) {
        if (!IsAbsoluteOrFixed(*aNode))
            return aNode->HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS) && aNode->HandledChildren()
                       ? TWalkStep::Descend
                       : TWalkStep::Skip;
        // Scrolling alone does not count as a change in this walk, hence the false; the box has to
        // differ from its old values or sit in a root that moved.
        if (aNode->PositionedRootNode() == nullptr || !BoxChanged(*aNode, false)) {
            aNode->SetStatusFlags(NodeStatus::RECALCULATEFINALCOORDS, false);
            return TWalkStep::Skip;
        }
        Recompute(*aNode);
        if (TNodeExt* first = FirstHandledChild(*aNode))
            SetFinalCoords(first);
        return TWalkStep::Skip;
    });
}

void TPositionedLayout::SetFinalCoords_Fixed(TNodeExt* aFirst) const {
    WalkLayoutChain(aFirst, [this](TNodeExt* aNode) {
        auto* element = AsElementNode(aNode);
        const bool fixed = element != nullptr && element->Style()->Co_Position == TCSSPosition::Fixed;
        const TElementStyleInfo& info = StyleInfoOf(*aNode);
        const bool offset = Given(info.Computed.left) || Given(info.Computed.right) ||
                            Given(info.Computed.top) || Given(info.Computed.bottom);
        if (fixed && aNode->PositionedRootNode() == nullptr) {
            aNode->SetStatusFlags(NodeStatus::RECALCULATEFINALCOORDS, false);
            return TWalkStep::Skip;
        }
        // A fixed box without any offset stays where the flow put it and is treated like any other
        // node on the way down.
        if (!fixed || !offset)
            return aNode->HasStatus(NodeStatus::HASFIXEDDESCENDANTS) && aNode->HandledChildren()
                       ? TWalkStep::Descend
                       : TWalkStep::Skip;
        const TNodeExt& root = *aNode->PositionedRootNode();
        float dx = 0;
        float dy = 0;
        // The enclosure is computed afresh, as the origins between box and root may have moved
        // since PlaceAbsolute ran. ApplyOffsets then sets the position without narrowing the room.
        OriginOffsets(*element, root, dx, dy);
        CalculateEnclosure_Fixed(*element, root, dy, dx);
        ApplyOffsets(*element, false);
        Recompute(*element);
        // Back by the scroll position, which SetNodeCoords took off.
        TFinalCoords& fc = element->Layout().FinalCoords;
        // The whole-pixel and the exact coordinates are shifted together so that they keep
        // agreeing: a scroll of 100 at a ratio of 1.25 adds 125 to both.
        fc.left += DeviceRound(FDocument.ScrollHorzPos * FDocument.PPIRatio);
        fc.left_double += FDocument.ScrollHorzPos * FDocument.PPIRatio;
        fc.top += DeviceRound(FDocument.ScrollVertPos * FDocument.PPIRatio);
        fc.top_double += FDocument.ScrollVertPos * FDocument.PPIRatio;
        // The content is placed after the shift, so that it follows the box's corrected
        // coordinates.
        if (TNodeExt* first = FirstHandledChild(*element))
            SetFinalCoords(first);
        return TWalkStep::Skip;
    });
}

void TPositionedLayout::SetOriginClips(TNodeExt& aNode) const {
    if (aNode.Is_HTML_TAG()) {
        if (TCoordOrigInfo* own = CoordOrigInfoOf(&aNode, true))
            own->ClipRect = FDocument.ViewportClip;
    } else {
        // An absolute or fixed box takes its clip from the node it is positioned against, so a
        // clipping box that merely lies between the two does not cut it.
        TNodeExt* parent =
            IsAbsoluteOrFixed(aNode) ? aNode.PositionedRootNode() : aNode.LayoutValues().FRootNode;
        if (parent != nullptr)
            SetClippingRect(*parent, aNode);
    }
    // Painting and hit testing read the clips of the content from here.
    if (TCoordOrigInfo* own = CoordOrigInfoOf(&aNode, true)) {
        // ClipRect has to be set by now, since both calls may read it from this same record.
        own->ChildClip = ChildClipRect(aNode);
        own->ChildrenClip = GetChildrenClipRect(aNode);
    }
}

// Parents come before their content because an origin's clip is built from the one above it. Final
// coordinates must be settled first, as the rectangles are made from them.
void TPositionedLayout::SetAllClippingRect(TNodeExt* aFirst) const {
    WalkLayoutChain(aFirst, [this](TNodeExt* aNode) {
        if (aNode->IsIgnored())
            return TWalkStep::Skip;
        if (IsOrigin(*aNode))
            SetOriginClips(*aNode);
        return aNode->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
}

void TPositionedLayout::MoveFinalCoords(TNodeExt* aFirst, int32_t aRight, int32_t aDown,
                                        TViewportMoves& aMoves) const {
    aMoves.Start();
    WalkLayoutChain(aFirst, [&](TNodeExt* aNode) {
        if (aNode->IsIgnored())
            return TWalkStep::Skip;
        const TStyle* style = aNode->Style();
        const bool origin = style != nullptr && style->FCo_IsCoordSystemOrigin;
        if (style != nullptr && style->Co_Position == TCSSPosition::Sticky) {
            // A sticky box depends on the scroll position, so it gets no entry in the list. It is
            // placed anew with its whole content, coordinates before clips, and the walk passes
            // over its subtree.
            aMoves.Refuse();
            FCoords.PlaceMoved(*aNode, aRight, aDown);
            if (origin) {
                aNode->SetStatusFlags(NodeStatus::RECALCULATEFINALCOORDS, true);
                SetOriginClips(*aNode);
            }
            if (TNodeExt* first = FirstHandledChild(*aNode)) {
                FCoords.SetFinalCoords(first);
                SetAllClippingRect(first);
            }
            return TWalkStep::Skip;
        }
        // Entries are added in tree order, parents first, and MoveListed relies on that when it
        // builds an origin's clips from those above it.
        aMoves.Add(*aNode, MoveKind(*aNode, origin));
        MoveNode(*aNode, origin, aRight, aDown);
        return aNode->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
    aMoves.Finish();
}

// Repeats the move for another scroll step from the list MoveFinalCoords made. The entries hold
// plain pointers to nodes and boxes, so they are usable only while those nodes live.
void TPositionedLayout::MoveListed(TViewportMoves& aMoves, int32_t aRight, int32_t aDown) const {
    using TKind = TViewportMoves::TKind;
    const std::vector<TViewportMoves::TEntry>& entries = aMoves.Entries();
    // The boxes lie all over the heap: fetching a few entries ahead keeps the loop off the
    // memory's latency.
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The check keeps the look-ahead inside the list: with 20 entries just the first 4 rounds
        // fetch ahead.
        if (i + Ahead < entries.size()) {
            // A box's size and its final coordinates lie on different lines.
            __builtin_prefetch(&entries[i + Ahead].Box->height);
            // The 1 announces a write, as the move changes these coordinates.
            __builtin_prefetch(&entries[i + Ahead].Box->FinalCoords, 1);
            // A Box entry needs its node only when the quick move fails, so the node is not
            // fetched for it.
            if (entries[i + Ahead].Kind != TKind::Box)
                __builtin_prefetch(entries[i + Ahead].Node);
        }
        const TViewportMoves::TEntry& entry = entries[i];
        switch (entry.Kind) {
        case TKind::Box:
            // The quick move answers false when it could not do the job, and the node is then
            // placed the slower way; the other kinds follow the same pattern.
            if (!FCoords.MoveBox(*entry.Box, aRight, aDown))
                FCoords.PlaceMoved(*entry.Node, aRight, aDown);
            break;
        case TKind::Element:
        case TKind::FixedBackground:
            if (!FCoords.MoveNodeBox(*entry.Node, *entry.Box, entry.Kind == TKind::FixedBackground, aRight,
                                     aDown))
                FCoords.PlaceMoved(*entry.Node, aRight, aDown);
            break;
        case TKind::Origin:
            MoveNode(*entry.Node, true, aRight, aDown);
            break;
        }
    }
    aMoves.Moved();
}

void TPositionedLayout::MoveNode(TNodeExt& aNode, bool aOrigin, int32_t aRight, int32_t aDown) const {
    if (!FCoords.MoveNodeCoords(aNode, aRight, aDown))
        FCoords.PlaceMoved(aNode, aRight, aDown);
    if (aOrigin) {
        // As a scroll's SetFinalCoords leaves every origin: its content was placed again.
        aNode.SetStatusFlags(NodeStatus::RECALCULATEFINALCOORDS, true);
        // Comes after the move, since the clips are made from the new final coordinates.
        SetOriginClips(aNode);
    }
}

// Sets the clip an origin inherits from aParent. A parent that cuts its content gives its visible
// padding box, one that is merely clipped itself hands on the clip it lives under, and any other
// leaves ClipRect untouched.
void TPositionedLayout::SetClippingRect(TNodeExt& aParent, TNodeExt& aOrigin) const {
    TCoordOrigInfo* own = CoordOrigInfoOf(&aOrigin, true);
    if (own == nullptr)
        return;
    if (ClipsItsContent(aParent)) {
        own->ClipRect = ChildClipRect(aParent);
    } else if (aParent.HasStatus(NodeStatus::ISCLIPPED)) {
        if (IsOrigin(aParent)) {
            const TCoordOrigInfo* parent = CoordOrigInfoOf(&aParent);
            own->ClipRect = parent != nullptr ? parent->ClipRect : TIntRect {};
        } else if (TNodeExt* root = aParent.LayoutValues().FRootNode) {
            // A parent that is no origin has its clip kept by its root, so it is asked for there.
            own->ClipRect = GetChildrenClipRect(*root);
        }
    }
}

TIntRect TPositionedLayout::ChildClipRect(const TNodeExt& aNode) const {
    const TActualStyleInfoRecord& a = StyleInfoOf(aNode).Actual;
    const TFinalCoords& fc = aNode.LayoutValues().FinalCoords;
    TIntRect r;
    // Right and Bottom are the last pixels inside. With left 10, margin 5 and border 1, Left is
    // 16; a width of 100 with paddings of 4 on both sides gives Right = 16 + 108 - 1 = 123.
    r.Left = fc.left + a.margin_left + a.border_left_width;
    r.Top = fc.top + a.margin_top + a.border_top_width;
    r.Right = r.Left + a.width + a.padding_left + a.padding_right - 1;
    r.Bottom = r.Top + a.height + a.padding_top + a.padding_bottom - 1;
    // The bars lie inside the padding box, so content must end before them: a bar 17 wide moves a
    // Right of 123 to 106.
    if (TOverflowScrollBars::ShowsVerticalBar(aNode))
        r.Right -= FDocument.DeviceScrollBarSize.X;
    if (TOverflowScrollBars::ShowsHorizontalBar(aNode))
        r.Bottom -= FDocument.DeviceScrollBarSize.Y;
    // A clipping box inside another clipped one shows no more than the outer clip lets through, so
    // the two rectangles are intersected.
    if (aNode.HasStatus(NodeStatus::ISCLIPPED))
        if (const TCoordOrigInfo* own = CoordOrigInfoOf(&aNode))
            r = TNodeBoxes::Intersect(r, own->ClipRect);
    return r;
}

// A node that does not cut its content passes on the clip it has itself, or an empty rectangle
// when it has no origin record.
TIntRect TPositionedLayout::GetChildrenClipRect(const TNodeExt& aNode) const {
    if (ClipsItsContent(aNode))
        return ChildClipRect(aNode);
    const TCoordOrigInfo* own = CoordOrigInfoOf(&aNode);
    return own != nullptr ? own->ClipRect : TIntRect {};
}

// Changes nothing despite its name: it answers whether the node's children are clipped, by the
// node itself or by something above it.
bool TPositionedLayout::SetClippedChildren(const TNodeExt& aNode) {
    return aNode.Style()->Co_IsClippingNode || aNode.HasStatus(NodeStatus::ISCLIPPED);
}
