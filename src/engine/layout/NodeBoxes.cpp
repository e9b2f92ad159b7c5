/*
 * Derives a node's boxes from its final coordinates and actual style values, and from them answers
 * which clip applies and whether a point hits the node. Nothing is stored here, so the answers are
 * only as current as the layout and style records they read; final coordinates must have been set
 * first. The four box methods step inward from the margin corner, and both clipping methods end in
 * CombineClip, which merges a node's own clip with that of the drawing pass. Edges are inclusive
 * throughout, and the comparisons rely on it.
 */
#include "engine/layout/NodeBoxes.h"

#include <algorithm>
#include <optional>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/layout/OriginLines.h"
#include "engine/parser/Element.h"

namespace {

// The rectangle from aLeft, aTop spanning the sums of the actual parts given.
TIntRect Span(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    // Edges are inclusive, hence the 1 taken off: left 10 and width 100 end at 109. A width of 0
    // puts the right edge one before the left, a rectangle that contains no point.
    return {aLeft, aTop, aLeft + aWidth - 1, aTop + aHeight - 1};
}

// Gives nullptr both when the node has no root and when its root is not an element, so callers
// test the result before asking for a clip.
const TElement* RootElement(const TNodeExt& aNode) {
    return dynamic_cast<const TElement*>(aNode.LayoutValues().FRootNode);
}

// The clips an origin gives its content, as the layout recorded them; an element's own answer
// when it has no record.
TIntRect ChildrenClipOf(const TElement& aRoot) {
    const TCoordOrigInfo* info = CoordOrigInfoOf(&aRoot);
    return info != nullptr ? info->ChildrenClip : aRoot.GetChildrenClipRect();
}
TIntRect ChildClipOf(const TElement& aOrigin) {
    const TCoordOrigInfo* info = CoordOrigInfoOf(&aOrigin);
    return info != nullptr ? info->ChildClip : aOrigin.ChildClipRect();
}

// The clip of a node with its own clip rectangle aOwn (none when it clips nothing) drawn in aPass:
// its own within the pass's, else the pass's alone, else none.
void CombineClip(const std::optional<TIntRect>& aOwn, const TDrawingClip& aPass, bool& aIsClipped,
                 TIntRect& aClipRect) {
    // aClipRect means something only when aIsClipped is true; with neither clip it is just a
    // default rectangle.
    aIsClipped = aOwn.has_value() || aPass.UseClipRect;
    if (aOwn.has_value())
        aClipRect = aPass.UseClipRect ? TNodeBoxes::Intersect(*aOwn, aPass.ClipRect) : *aOwn;
    else
        aClipRect = aPass.UseClipRect ? aPass.ClipRect : TIntRect {};
}

} // namespace

// The final coordinates are the corner of the margin box, so no edge is added to the start. For
// example, left 50 with margins of 10, borders of 2, paddings of 5 and a width of 100 spans 134
// pixels, 50 to 183.
TIntRect TNodeBoxes::GetFinalMarginRect(const TNodeExt& aNode) {
    const TActualStyleInfoRecord& a = StyleInfoOf(aNode).Actual;
    const TFinalCoords& fc = aNode.LayoutValues().FinalCoords;
    return Span(fc.left, fc.top,
                a.margin_left + a.border_left_width + a.padding_left + a.width + a.padding_right +
                    a.border_right_width + a.margin_right,
                a.margin_top + a.border_top_width + a.padding_top + a.height + a.padding_bottom +
                    a.border_bottom_width + a.margin_bottom);
}

// Starts past the left and top margins, while the right and bottom ones simply drop out of the
// sum: the example above gives 60 to 173. A negative margin moves the start outside the margin
// box.
TIntRect TNodeBoxes::GetFinalBorderRect(const TNodeExt& aNode) {
    const TActualStyleInfoRecord& a = StyleInfoOf(aNode).Actual;
    const TFinalCoords& fc = aNode.LayoutValues().FinalCoords;
    return Span(fc.left + a.margin_left, fc.top + a.margin_top,
                a.border_left_width + a.padding_left + a.width + a.padding_right + a.border_right_width,
                a.border_top_width + a.padding_top + a.height + a.padding_bottom + a.border_bottom_width);
}

// Both borders are left out as well, 62 to 171 in the same example.
TIntRect TNodeBoxes::GetFinalPaddingRect(const TNodeExt& aNode) {
    const TActualStyleInfoRecord& a = StyleInfoOf(aNode).Actual;
    const TFinalCoords& fc = aNode.LayoutValues().FinalCoords;
    return Span(fc.left + a.margin_left + a.border_left_width, fc.top + a.margin_top + a.border_top_width,
                a.padding_left + a.width + a.padding_right, a.padding_top + a.height + a.padding_bottom);
}

// Only the actual width and height remain, 67 to 166 in the same example.
TIntRect TNodeBoxes::GetFinalContentsRect(const TNodeExt& aNode) {
    const TActualStyleInfoRecord& a = StyleInfoOf(aNode).Actual;
    const TFinalCoords& fc = aNode.LayoutValues().FinalCoords;
    return Span(fc.left + a.margin_left + a.border_left_width + a.padding_left,
                fc.top + a.margin_top + a.border_top_width + a.padding_top, a.width, a.height);
}

// The 3 is in device pixels and does not grow with the pixel ratio: a border box from 60 to 173
// becomes 57 to 176.
TIntRect TNodeBoxes::GetClippingRect(const TNodeExt& aNode) {
    const TIntRect b = GetFinalBorderRect(aNode);
    return {b.Left - 3, b.Top - 3, b.Right + 3, b.Bottom + 3};
}

// Built from the layout position, not the final coordinates, so neither scrolling nor the shift of
// a relative box is in it. Do not compare it with the device-pixel boxes above.
TSingleRect TNodeBoxes::GetUsedInnerRect(const TNodeExt& aNode) {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const TNodeLayout& box = aNode.LayoutValues();
    const float left = box.left + info.Used.margin_left.Value + info.Computed.border_left_width.Value +
                       info.Used.padding_left.Value;
    const float top = box.top + info.Used.margin_top.Value + info.Computed.border_top_width.Value +
                      info.Used.padding_top.Value;
    // The inclusive edge is kept for fractions too: left 7.5 and width 100 end at 106.5.
    return {left, top, left + info.Used.width.Value - 1, top + info.Used.height.Value - 1};
}

// Rectangles that do not meet give crossed edges instead of a special value: 0 to 9 with 20 to 29
// becomes left 20, right 9. Contains then fails for every point, so callers need no separate test
// for emptiness.
TIntRect TNodeBoxes::Intersect(const TIntRect& aFirst, const TIntRect& aSecond) {
    return {std::max(aFirst.Left, aSecond.Left), std::max(aFirst.Top, aSecond.Top),
            std::min(aFirst.Right, aSecond.Right), std::min(aFirst.Bottom, aSecond.Bottom)};
}

bool TNodeBoxes::Contains(const TIntRect& aRect, TIntPoint aPt) {
    return aPt.X >= aRect.Left && aPt.X <= aRect.Right && aPt.Y >= aRect.Top && aPt.Y <= aRect.Bottom;
}

// Sharing a single row or column of pixels is enough: 0 to 9 overlaps 9 to 20 but not 10 to 20.
bool TNodeBoxes::Overlap(const TIntRect& aFirst, const TIntRect& aSecond) {
    return !(aFirst.Right < aSecond.Left || aSecond.Right < aFirst.Left || aFirst.Bottom < aSecond.Top ||
             aSecond.Bottom < aFirst.Top);
}

// The node's own clip is its root's children clip, used only when the node is marked ISCLIPPED and
// has a root element. Otherwise the pass's clip alone decides.
void TNodeBoxes::GetClippingSettings(const TNodeExt& aNode, const TDrawingClip& aPass, bool& aIsClipped,
                                     TIntRect& aClipRect) {
    const TElement* root = RootElement(aNode);
    std::optional<TIntRect> own;
    if (root != nullptr && aNode.HasStatus(NodeStatus::ISCLIPPED))
        own = ChildrenClipOf(*root);
    CombineClip(own, aPass, aIsClipped, aClipRect);
}

void TNodeBoxes::GetChildrenClippingSettings(const TNodeExt& aNode, const TDrawingClip& aPass,
                                             bool& aIsClipped, TIntRect& aClipRect) {
    // An unclipped node adds nothing for its children, but the clip of the pass still holds for
    // them.
    if (!aNode.HasStatus(NodeStatus::ISCLIPPED)) {
        CombineClip(std::nullopt, aPass, aIsClipped, aClipRect);
        return;
    }
    const auto* element = dynamic_cast<const TElement*>(&aNode);
    const TElement* root = RootElement(aNode);
    // An element that is a coordinate origin clips its children by its own child clip; children of
    // other nodes share the clip of the node's root. This is where the result can differ from
    // GetClippingSettings.
    const bool origin = aNode.Style() != nullptr && aNode.Style()->FCo_IsCoordSystemOrigin;
    TIntRect own {};
    if (origin && element != nullptr)
        own = ChildClipOf(*element);
    else if (root != nullptr)
        own = ChildrenClipOf(*root);
    CombineClip(own, aPass, aIsClipped, aClipRect);
}

// Margins do not count as a hit. The border box is tested first, so most of the work is spared for
// points outside it, and the clip of a drawing pass plays no part.
bool TNodeBoxes::PointInsideNode(const TNodeExt& aNode, TIntPoint aViewportPt) {
    const TIntRect border = GetFinalBorderRect(aNode);
    if (!Contains(border, aViewportPt))
        return false;
    if (!aNode.HasStatus(NodeStatus::ISCLIPPED))
        return true;
    const TElement* root = RootElement(aNode);
    // A clipped node without a root has nothing to clip it by: its border box decides.
    if (root == nullptr)
        return true;
    // The point is already known to be in the border box, so the clip decides here: with a border
    // box from 0 to 99 and a clip ending at 49, a point at 60 misses.
    return Contains(Intersect(border, ChildrenClipOf(*root)), aViewportPt);
}

// Looks at the content box alone: unlike PointInsideNode, it also accepts a point that the root's
// clip hides.
bool TNodeBoxes::InsideContentRect(const TNodeExt& aNode, TIntPoint aViewportPt) {
    return Contains(GetFinalContentsRect(aNode), aViewportPt);
}
