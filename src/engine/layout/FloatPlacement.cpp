/*
 * Positions a float in two steps, before and after its content is laid out. Place starts at the
 * last float's top, has the block-top callback set the box's top and narrow its enclosure, tests
 * the width against that room and, on a misfit, tries again lower down. ApplyFloatOffsets then
 * corrects the left edge from the final width and deals with auto widths, which Place accepts
 * untested. Both steps work on the enclosure kept in the node's layout, and the float bottoms that
 * Place answers are the ones the second step takes. The searches for the lowest float share one
 * helper.
 */
#include "engine/layout/FloatPlacement.h"

#include "engine/dom/Style.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/LayoutWorkers.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/PrevNodeSet.h"

using namespace BoxEdges;

namespace {

// Floats are few per origin; a move that makes no progress ends the search rather than spin.
constexpr int MaxMoves = 100000;

bool FloatsLeft(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed.float_ == AlignCode::Left;
}

const TEnclosureRecord* ParentChildrenEncl(const TNodeExt& aNode) {
    const auto* parent = AsElementNode(aNode.LayoutValues().FParentBlockNode);
    return parent != nullptr ? &parent->ChildrenEncl : nullptr;
}

// Undoes the narrowing by copying the parent's whole room back. Without a parent element the
// enclosure stays as it is.
void ResetEnclosure(TNodeExt& aNode) {
    if (const TEnclosureRecord* room = ParentChildrenEncl(aNode))
        aNode.Layout().Enclosure = *room;
}

// The enclosure is narrower than the parent's room: floats stand beside the box.
bool Narrowed(const TNodeExt& aNode) {
    // Compares widths alone; a node without a parent element counts as not narrowed.
    const TEnclosureRecord* room = ParentChildrenEncl(aNode);
    return room != nullptr && !Same(aNode.LayoutValues().Enclosure.width, room->width);
}

// Above a float bottom that is set: the float still stands beside aTop.
bool Above(float aTop, float aBottom) {
    return IsSet(aBottom) && Greater(aBottom, aTop);
}

// The three public searches differ just in the member function passed as aSearch. Both outputs are
// cleared first, so a node without origin info answers false with no float and an unset bottom.
bool MaxBottom(TNodeExt& aNode, TNodeExt*& aFloat, float& aBottom,
               bool (TCoordOrigInfo::*aSearch)(TNodeExt*&, float&, int32_t, int32_t) const) {
    aFloat = nullptr;
    aBottom = TNodeExt::NotSet;
    if (aNode.Style() != nullptr && aNode.Style()->FCo_IsCoordSystemOrigin) {
        const TCoordOrigInfo* own = CoordOrigInfoOf(&aNode);
        return own != nullptr && (own->*aSearch)(aFloat, aBottom, -1, INT32_MAX);
    }
    // The node's own InternalID is the upper bound here, which keeps floats that come later in the
    // origin out of the result.
    const TCoordOrigInfo* origin = RootOrigInfoOf(aNode);
    return origin != nullptr && (origin->*aSearch)(aFloat, aBottom, -1, aNode.InternalID);
}

} // namespace

void TFloatPlacement::SetFloatPosition(TElement& aNode, TPrevNodeSet& aPrevNodeSet, float& aLeftBottom,
                                       float& aRightBottom) const {
    Place(aNode, aPrevNodeSet, true, aLeftBottom, aRightBottom);
}

void TFloatPlacement::SetFloatPosition_NoRecalc(TElement& aNode, TPrevNodeSet& aPrevNodeSet,
                                                float& aLeftBottom, float& aRightBottom) const {
    Place(aNode, aPrevNodeSet, false, aLeftBottom, aRightBottom);
}

// With aRecalc the box width is built from the used content width plus the edges; without it
// box.width is taken as the finished whole width and the edges are subtracted where needed.
void TFloatPlacement::Place(TElement& aNode, TPrevNodeSet& aPrevNodeSet, bool aRecalc, float& aLeftBottom,
                            float& aRightBottom) const {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const TBoxEdges edges = TBoxEdges::Of(aNode);
    TNodeLayout& box = aNode.Layout();
    // W: the whole box; Wl: the box without its right edges, which may stick out of the room.
    const float w = aRecalc ? info.Used.width.Value + edges.Horizontal() : box.width;
    const float wl = aRecalc ? info.Used.width.Value + edges.Left : box.width - edges.Right;
    const bool left = FloatsLeft(aNode);

    // A float never goes above an earlier float of its origin.
    float top = box.Enclosure.top;
    if (const TCoordOrigInfo* origin = RootOrigInfoOf(aNode); origin != nullptr) {
        float lastTop = 0;
        if (origin->GetLastFloatTop(lastTop))
            top = lastTop;
    }
    aLeftBottom = TNodeExt::NotSet;
    aRightBottom = TNodeExt::NotSet;

    for (int move = 0; move < MaxMoves; ++move) {
        // After a move, top is the bottom of a float. The flag keeps the callback from pulling the
        // box back up to its higher block top, where the same misfit would repeat.
        FBlockTop(aNode, aPrevNodeSet, top > Tolerance, top, aLeftBottom, aRightBottom);
        if (aRecalc && !aNode.HasStatus(NodeStatus::HASCHILDREN)) {
            if (!IsAutoOrShrink(info.Used.width))
                box.width = w;
            if (info.Used.height.ValueType != UnitCode::Auto)
                box.height = info.Used.height.Value + edges.Vertical();
        }

        bool fits = true;
        // An auto width is not known before the content is laid out, and a first pass only
        // measures, so both take the first top found.
        if (info.Computed.width.ValueType != UnitCode::Auto && !aNode.ParentIsFirstPass()) {
            const TEnclosureRecord& room = box.Enclosure;
            if (left) {
                box.left = room.left;
                // Only the right margin, border or padding sticking out still fits.
                fits = !(Narrowed(aNode) && Greater(box.left + wl - 1, box.left + room.width - 1));
            } else {
                // The right side tests the whole box. In a narrowed room at 100, 200 wide, a float
                // of content 180, left edges 10 and right edges 30 gets left = 100 + 200 - 220 =
                // 80 and must move down, while as a left float it ends at 100 + 190 = 290 and
                // fits. In a room that is not narrowed even a too wide float stays, as no float
                // beside it could be passed.
                box.left = room.left + room.width - w;
                fits = !(Narrowed(aNode) && Greater(room.left, box.left));
            }
        }
        if (fits)
            break;

        // Moves to the nearest float bottom below top, since room may open there first: with top
        // 50, left bottom 120 and right bottom 80, the next try is at 80. When neither bottom lies
        // below top, the search ends and the float keeps its place although it does not fit.
        const bool aboveLeft = Above(top, aLeftBottom);
        const bool aboveRight = Above(top, aRightBottom);
        float next = top;
        if (aboveLeft && aboveRight)
            next = std::min(aLeftBottom, aRightBottom);
        else if (aboveLeft)
            next = aLeftBottom;
        else if (aboveRight)
            next = aRightBottom;
        else
            break;
        // The callback narrows the enclosure for one top. The next try has to start from the
        // parent's full room, or the limits of floats already passed would remain.
        ResetEnclosure(aNode);
        top = next;
    }
    if (aNode.HasStatus(NodeStatus::CLEARED))
        if (TNodeExt* parent = box.FParentBlockNode)
            parent->SetStatusFlags(NodeStatus::HASCLEAREDCHILDREN, true);
}

void TFloatPlacement::ApplyFloatOffsets(TElement& aNode, float aLeftBottom, float aRightBottom) {
    TNodeLayout& box = aNode.Layout();
    // A right float moves by the gap left at its right: with an enclosure at 0, 300 wide, and a
    // box at 0, 80 wide, the offset is 220.
    const bool firstPass = aNode.ParentIsFirstPass();
    // A float being measured always stands at the left edge.
    const float offset = FloatsLeft(aNode) || firstPass
                             ? box.Enclosure.left - box.left
                             : box.Enclosure.left + box.Enclosure.width - box.left - box.width;
    if (!Same(offset, 0))
        box.left += offset;

    // Place did not test an auto width against the floats, so it is done here with the final size.
    // This must follow the edge alignment above, as dx and dy are added to the aligned position. A
    // box of zero width is left where it is.
    if (StyleInfoOf(aNode).Computed.width.ValueType == UnitCode::Auto && !Same(box.width, 0) && !firstPass) {
        float dx = 0;
        float dy = 0;
        TLayoutWorkers::SetFloatingNodeOffsets(aNode, dx, dy, aRightBottom, aLeftBottom, box.height,
                                               box.width);
        if (!Same(dx, 0))
            box.left += dx;
        if (!Same(dy, 0))
            box.top += dy;
    }
}

bool TFloatPlacement::GetMaxFloatLeftBottom(TNodeExt& aNode, TNodeExt*& aFloat, float& aBottom) {
    return MaxBottom(aNode, aFloat, aBottom, &TCoordOrigInfo::SearchMaxFloatLeftBottom);
}

bool TFloatPlacement::GetMaxFloatRightBottom(TNodeExt& aNode, TNodeExt*& aFloat, float& aBottom) {
    return MaxBottom(aNode, aFloat, aBottom, &TCoordOrigInfo::SearchMaxFloatRightBottom);
}

bool TFloatPlacement::GetMaxFloatBottom(TNodeExt& aNode, TNodeExt*& aFloat, float& aBottom) {
    return MaxBottom(aNode, aFloat, aBottom, &TCoordOrigInfo::SearchMaxFloatBottom);
}
