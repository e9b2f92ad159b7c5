#include "engine/layout/BoxSizing.h"

#include <algorithm>

#include "engine/layout/BlockPosition.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/ContentExtents.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/parser/Element.h"

using namespace BoxEdges;

namespace {

// The extent of a box's in-flow children in its coordinates: the top of the first, the bottom of
// the last (a later line lies lower), the left and right edges of all.
struct TChildExtent {
    float Top = NotSet;
    float Bottom = NotSet;
    float Left = NotSet;
    float Right = NotSet;
    bool ClearedTop = false;
    bool TopHasOffset = false;
};

TChildExtent ChildExtent(const TElement& aBox, bool aTopCollapses, bool aBottomCollapses, bool aStrictMode) {
    TChildExtent extent;
    for (TNode* child = aBox.firstChild(); child != nullptr; child = child->nextSibling()) {
        auto* node = dynamic_cast<TNodeExt*>(child);
        if (node == nullptr || !node->IsHandledNode() || node->IsIgnored() || node->Style() == nullptr)
            continue;
        if (child->nodeType() == NodeType::Element && (IsAbsoluteOrFixed(*node) || IsFloating(*node)))
            continue;
        const float top = TBlockPosition::GetNodeTop(*node, aTopCollapses, aStrictMode);
        const float bottom = TBlockPosition::GetNodeBottom(*node, aBottomCollapses, aStrictMode);
        // The first line gives the top; a later line lies lower.
        if (IsSet(top) && !IsSet(extent.Top)) {
            extent.Top = top;
            extent.ClearedTop = node->HasStatus(NodeStatus::CLEARED);
            extent.TopHasOffset = node->HasStatus(NodeStatus::CLEAREDOFFSET);
        }
        if (IsSet(bottom))
            extent.Bottom = bottom;
        const TNodeLayout& box = node->LayoutValues();
        if (!IsSet(extent.Left) || Greater(extent.Left, box.left))
            extent.Left = box.left;
        if (!IsSet(extent.Right) || Greater(box.left + box.width - 1, extent.Right))
            extent.Right = box.left + box.width - 1;
    }
    return extent;
}

float ClampWidth(const TNodeExt& aNode, float aWidth) {
    const TUsedStyleRecord& u = Used(aNode);
    if (u.max_width.ValueType != UnitCode::KeywordNone && Greater(aWidth, u.max_width.Value))
        aWidth = u.max_width.Value;
    if (Greater(u.min_width.Value, 0) && Greater(u.min_width.Value, aWidth))
        aWidth = u.min_width.Value;
    return aWidth;
}

float ClampHeight(const TNodeExt& aNode, float aHeight) {
    const TUsedStyleRecord& u = Used(aNode);
    if (u.max_height.ValueType != UnitCode::KeywordNone && Greater(aHeight, u.max_height.Value))
        aHeight = u.max_height.Value;
    if (Greater(u.min_height.Value, 0) && Greater(u.min_height.Value, aHeight))
        aHeight = u.min_height.Value;
    return aHeight;
}

float HorizontalEdges(const TNodeExt& aNode) {
    return IsExtendedWidth(aNode) ? Used(aNode).margin_left.Value + Used(aNode).margin_right.Value
                                  : HorzEdges(aNode);
}
float VerticalEdges(const TNodeExt& aNode) {
    return IsExtendedWidth(aNode) ? MarginTop(aNode) + MarginBottom(aNode) : VertEdges(aNode);
}

void SizeBlock(TElement& aNode, bool aFirstPass, const TLayoutContext& aContext) {
    const TStyle& style = *aNode.Style();
    const TUsedStyleRecord& u = Used(aNode);
    TNodeLayout& layout = aNode.Layout();
    const float h = HorizontalEdges(aNode);
    const TChildExtent extent =
        ChildExtent(aNode, style.Us_TopCollapses, style.Us_BottomCollapses, aContext.StrictMode);
    float w = 0;
    if (!IsAutoOrShrink(u.width)) {
        w = u.width.Value;
    } else if (aFirstPass) {
        const float edge = layout.left + (IsExtendedWidth(aNode) ? u.margin_left.Value : LeftEdge(aNode));
        const float left = !IsSet(extent.Left) || Greater(extent.Left, edge) ? edge : extent.Left;
        const float right = IsSet(extent.Right) ? extent.Right : left - 1;
        w = right - left + 1;
    } else if (u.width.ValueType == UnitCode::ShrinkToFit) {
        w = layout.width - h;
    } else {
        w = layout.Enclosure.width - h;
    }
    layout.width = ClampWidth(aNode, w) + h;

    if (!style.Us_COLLAPSETHROUGH) {
        const float e = TopEdge(aNode);
        const float k = layout.top + e;
        float top = extent.Top;
        bool clearedTop = extent.ClearedTop;
        if (!IsSet(top)) {
            top = k;
            clearedTop = false;
        }
        if ((style.Us_TopCollapses || !Greater(k, top)) && (!clearedTop || extent.TopHasOffset))
            layout.top = top - e;
        float bottom = extent.Bottom;
        if (IsExtendedWidth(aNode)) {
            top = layout.top + MarginTop(aNode);
            if (!IsSet(bottom))
                bottom = e + layout.top - 1;
            bottom += u.padding_bottom.Value + Computed(aNode).border_bottom_width.Value;
        } else {
            top = layout.top + e;
            if (!IsSet(bottom))
                bottom = top - 1;
        }
        float height = bottom - top + 1;
        if (height < 0 && !style.Us_BottomCollapses)
            height = 0;
        if (u.height.ValueType != UnitCode::Auto)
            height = u.height.Value;
        layout.height = ClampHeight(aNode, height) + VerticalEdges(aNode);
        layout.baseline = TBlockPosition::GetBottom(aNode, aContext.StrictMode) - BottomEdge(aNode);
    }

    if (!aFirstPass && !aNode.HasStatus(NodeStatus::FIRST_PASS) && IsAutoOrShrink(u.width)) {
        float offset = 0;
        if (TBlockPosition::AutoMarginCenter(aNode, offset) && aNode.hasChildNodes() &&
            !style.FCo_IsCoordSystemOrigin && aNode.HasStatus(NodeStatus::RECALCULATE))
            if (auto* first = dynamic_cast<TNodeExt*>(aNode.firstChild()))
                TContentExtents::UpdateTopLeft(first, {offset, 0});
    }
    aNode.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
}

// An origin's content in its own coordinates: width and height of what its children cover.
void SizeOrigin(TElement& aNode, bool aShrinkToContent, const TLayoutContext& aContext) {
    const TUsedStyleRecord& u = Used(aNode);
    TNodeLayout& layout = aNode.Layout();
    const TChildExtent extent = ChildExtent(aNode, false, false, aContext.StrictMode);
    const float top = IsSet(extent.Top) ? extent.Top : 0;
    float bottom = IsSet(extent.Bottom) ? extent.Bottom : top - 1;
    // The floats inside an origin are part of its content.
    TNodeExt* lowest = nullptr;
    float floatBottom = NotSet;
    if (const TCoordOrigInfo* info = CoordOrigInfoOf(&aNode);
        info != nullptr && !aShrinkToContent && info->SearchMaxFloatBottom(lowest, floatBottom) &&
        Greater(floatBottom, bottom))
        bottom = floatBottom;
    const float left = IsSet(extent.Left) ? extent.Left : 0;
    const float right = IsSet(extent.Right) ? extent.Right : left - 1;
    const float contentWidth = right - left + 1;
    float contentHeight = bottom - top + 1;
    if (contentHeight < 0)
        contentHeight = 0;
    float w = contentWidth;
    if (aNode.HasStatus(NodeStatus::DOUBLEPASS))
        w = layout.width - HorizontalEdges(aNode);
    if (!IsAutoOrShrink(u.width))
        w = u.width.Value;
    else if (u.width.ValueType == UnitCode::Auto && !aShrinkToContent)
        w = layout.Enclosure.left + layout.Enclosure.width - layout.left - HorizontalEdges(aNode);
    const float height = u.height.ValueType != UnitCode::Auto ? u.height.Value : contentHeight;
    layout.width = ClampWidth(aNode, w) + HorizontalEdges(aNode);
    layout.height = ClampHeight(aNode, height) + VerticalEdges(aNode);
    aNode.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
}

} // namespace

void TBoxSizing::SetSize_Block(TElement& aNode, const TLayoutContext& aContext) {
    SizeBlock(aNode, false, aContext);
}

void TBoxSizing::SetSize_BlockFirstPass(TElement& aNode, const TLayoutContext& aContext) {
    SizeBlock(aNode, true, aContext);
}

void TBoxSizing::SetSize_Float(TElement& aNode, const TLayoutContext& aContext) {
    SizeOrigin(aNode, false, aContext);
}

void TBoxSizing::SetSize_InLineBlock(TElement& aNode, const TLayoutContext& aContext) {
    SizeOrigin(aNode, true, aContext);
}

void TBoxSizing::SetSize_TablePart(TElement& aNode, const TLayoutContext& aContext) {
    SizeOrigin(aNode, false, aContext);
}

void TBoxSizing::ShrinkToFitPostProcessing(TElement& /*aNode*/, float /*aAvailableWidth*/,
                                           const TLayoutContext& /*aContext*/) {}

void TBoxSizing::LayoutTableBox(TElement& /*aNode*/, TPrevNodeSet& /*aLine*/,
                                const TLayoutContext& /*aContext*/) {}

void TFloatPlacement::SetFloatPosition(TElement& aNode, TPrevNodeSet& aLine, const TLayoutContext& aContext,
                                       float& aLeftBottom, float& aRightBottom) {
    TBlockPosition::SetBlockTop(aNode, false, aLine, aContext, aLeftBottom, aRightBottom);
    const TUsedStyleRecord& u = Used(aNode);
    TNodeLayout& layout = aNode.Layout();
    if (!IsAutoOrShrink(u.width))
        layout.width = u.width.Value + HorizontalEdges(aNode);
    ApplyFloatOffsets(aNode, aLine, aLeftBottom, aRightBottom);
}

void TFloatPlacement::SetFloatPosition_NoRecalc(TElement& aNode, TPrevNodeSet& aLine,
                                                const TLayoutContext& aContext, float& aLeftBottom,
                                                float& aRightBottom) {
    TBlockPosition::SetBlockTop(aNode, false, aLine, aContext, aLeftBottom, aRightBottom);
    ApplyFloatOffsets(aNode, aLine, aLeftBottom, aRightBottom);
}

void TFloatPlacement::ApplyFloatOffsets(TElement& aNode, TPrevNodeSet& /*aLine*/, float /*aLeftBottom*/,
                                        float /*aRightBottom*/) {
    TNodeLayout& layout = aNode.Layout();
    const TEnclosureRecord& e = layout.Enclosure;
    layout.left = Computed(aNode).float_ == AlignCode::Right ? e.left + e.width - layout.width : e.left;
}
