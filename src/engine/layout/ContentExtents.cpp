#include "engine/layout/ContentExtents.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/layout/LayoutChainWalk.h"
#include "engine/layout/LineMetrics.h"

namespace {

constexpr float Tolerance = TNodeExt::Tolerance;
constexpr float Unset = TNodeExt::NotSet;

bool IsSet(float aValue) {
    return std::fabs(aValue - Unset) > Tolerance;
}

bool Smaller(float a, float b) {
    return b - a > Tolerance;
}

bool Greater(float a, float b) {
    return a - b > Tolerance;
}

TNodeExt* NextExt(TNode* aNode) {
    for (; aNode != nullptr; aNode = aNode->nextSibling())
        if (auto* node = AsNodeExt(aNode))
            return node;
    return nullptr;
}

// Handled, shown and in normal flow or relatively placed.
bool TakesPart(const TNodeExt& aNode) {
    if (!aNode.IsHandledNode() || aNode.IsIgnored())
        return false;
    const uint8_t position = StyleInfoOf(aNode).Computed.position;
    return position != 3 && position != 4;
}

bool HasHandledChildren(const TNodeExt& aNode) {
    return aNode.firstChild() != nullptr && aNode.HandledChildren();
}

void WidthPart(const TNodeExt& aNode, TSingleRect& aRect) {
    const TNodeLayout& box = aNode.LayoutValues();
    float left = box.left;
    const TNodeExt* block = box.FParentBlockNode;
    // The first line's first run stands the indent from the line's start; a negative indent moves
    // it out of the box, which does not widen the box.
    if (block != nullptr && (aNode.IsFirstLine() || aNode.HasStatus(NodeStatus::ADDINDENT))) {
        const float indent = StyleInfoOf(*block).Used.text_indent.Value;
        if (std::fabs(indent) > Tolerance)
            left -= indent;
    }
    if (!IsSet(aRect.Left) || Smaller(left - box.ParentLeftWidth, aRect.Left))
        aRect.Left = left - box.ParentLeftWidth;
    const float right = box.left + box.width - 1 + box.ParentRightWidth;
    if (Greater(right, aRect.Right))
        aRect.Right = right;
}

// The flags a walk turns off for a node's children and gets back after them.
struct TRestore {
    bool UpdateHeight;
    bool UpdateWidth;
};

using TStep = std::variant<TNodeExt*, TRestore>;

// Runs a walk: aMeasure measures one node that takes part and answers whether to descend (having
// set the flags for the children); the flags come back after the children.
template <typename TParams, typename TMeasure>
void Walk(const TNodeExt* aFirst, TParams& aParams, TMeasure aMeasure) {
    std::vector<TStep> steps {const_cast<TNodeExt*>(aFirst)};
    while (!steps.empty()) {
        const TStep step = steps.back();
        steps.pop_back();
        if (const auto* restore = std::get_if<TRestore>(&step)) {
            aParams.UpdateHeight = restore->UpdateHeight;
            aParams.UpdateWidth = restore->UpdateWidth;
            continue;
        }
        TNodeExt* node = std::get<TNodeExt*>(step);
        if (node == nullptr)
            continue;
        steps.emplace_back(NextExt(node->nextSibling()));
        if (!TakesPart(*node))
            continue;
        const TRestore saved {aParams.UpdateHeight, aParams.UpdateWidth};
        if (aMeasure(*node)) {
            steps.emplace_back(saved);
            steps.emplace_back(NextExt(node->firstChild()));
        } else {
            aParams.UpdateHeight = saved.UpdateHeight;
            aParams.UpdateWidth = saved.UpdateWidth;
        }
    }
}

// Children are measured for an extent the node's own size does not fix.
template <typename TParams> bool ChildFlags(const TNodeExt& aNode, TParams& aParams) {
    if (!HasHandledChildren(aNode))
        return false;
    const TUsedStyleRecord& u = StyleInfoOf(aNode).Used;
    if (u.height.ValueType != UnitCode::Percent && u.height.ValueType != UnitCode::Auto)
        aParams.UpdateHeight = false;
    if (u.width.ValueType != UnitCode::Auto && u.width.ValueType != UnitCode::ShrinkToFit)
        aParams.UpdateWidth = false;
    return aParams.UpdateHeight || aParams.UpdateWidth;
}

// The height share of a node with top aTop and bottom aBottom on line aLine, for the floating and
// the block walk. On the line before (or while a float's edge is still open) the rectangle takes
// the outermost edges; on a later line the top only when it has none and the bottom always. The
// floating walk takes a bottom only when it is set (aOnlySetBottom).
void LinePart(int32_t aLine, float aTop, float aBottom, bool aOnlySetBottom,
              TFloatingNodeMetricsParams& aParams) {
    TSingleRect& r = aParams.TempRect;
    if (aParams.PrevLineID == aLine || aParams.PrevLineID == static_cast<int32_t>(Unset) ||
        aParams.FloatTop || aParams.FloatBottom) {
        if (IsSet(aTop) && (!IsSet(r.Top) || Smaller(aTop, r.Top))) {
            r.Top = aTop;
            aParams.FloatTop = false;
        }
        if ((!aOnlySetBottom || IsSet(aBottom)) && Greater(aBottom, r.Bottom)) {
            r.Bottom = aBottom;
            aParams.FloatBottom = false;
        }
    } else {
        if (IsSet(aTop) && !IsSet(r.Top)) {
            r.Top = aTop;
            aParams.FloatTop = false;
        }
        if (IsSet(aBottom)) {
            r.Bottom = aBottom;
            aParams.FloatBottom = false;
        }
    }
    aParams.PrevLineID = aLine;
}

} // namespace

TBlockNodeMetricsParams::TBlockNodeMetricsParams()
    : TempRect {Unset, Unset, Unset, Unset}, PrevLineID(static_cast<int32_t>(Unset)) {}

TFloatingNodeMetricsParams::TFloatingNodeMetricsParams()
    : TempRect {Unset, Unset, Unset, Unset}, PrevLineID(static_cast<int32_t>(Unset)) {}

void TContentExtents::GetBlockNodeMetrics(const TNodeExt* aFirst, TBlockNodeMetricsParams& aParams) {
    Walk(aFirst, aParams, [&aParams](const TNodeExt& aNode) {
        if (aParams.UpdateWidth)
            WidthPart(aNode, aParams.TempRect);
        if (aParams.UpdateHeight) {
            TSingleRect& r = aParams.TempRect;
            const int32_t line = aNode.LayoutValues().lineID;
            float t = 0;
            float b = 0;
            TLineMetrics::GetNodeTop(aNode, t);
            TLineMetrics::GetBottom(aNode, b);
            const auto takeTop = [&] {
                r.Top = t;
                aParams.ClearedTop = aNode.HasStatus(NodeStatus::CLEARED);
                aParams.TopHasOffset = aNode.HasStatus(NodeStatus::CLEAREDOFFSET);
                aParams.CollapseTop = false;
            };
            if (aParams.PrevLineID == line || aParams.PrevLineID == static_cast<int32_t>(Unset)) {
                if (IsSet(t) && (!IsSet(r.Top) || Smaller(t, r.Top)))
                    takeTop();
                if (IsSet(b) && Greater(b, r.Bottom))
                    r.Bottom = b;
            } else {
                if (IsSet(b))
                    r.Bottom = b; // a later line lies lower
                if (IsSet(t) && (!IsSet(r.Top) || (aParams.CollapseTop && Smaller(t, r.Top))))
                    takeTop();
            }
            aParams.PrevLineID = line;
        }
        return ChildFlags(aNode, aParams);
    });
}

void TContentExtents::GetFloatingNodeMetrics(const TNodeExt* aFirst, TFloatingNodeMetricsParams& aParams) {
    Walk(aFirst, aParams, [&aParams](const TNodeExt& aNode) {
        if (aParams.UpdateWidth)
            WidthPart(aNode, aParams.TempRect);
        if (aParams.UpdateHeight) {
            float t = 0;
            float b = 0;
            TLineMetrics::GetNodeTopFloat(aNode, t);
            TLineMetrics::GetBottom(aNode, b);
            LinePart(aNode.LayoutValues().lineID, t, b, true, aParams);
        }
        // A box whose size is already known keeps its content's extent to itself.
        if (aNode.HasStatus(NodeStatus::CALCULATEDSIZE))
            return false;
        return ChildFlags(aNode, aParams);
    });
}

namespace {

// What the block walk keeps of a box while it measures the box's children.
struct TAfterChildren {
    TSingleRect Before;
    float EdgeTop, EdgeLeft, EdgeRight, EdgeBottom;
    bool UpdateHeight, UpdateWidth, FloatTop, FloatBottom;
};

float SmallerSet(float aBefore, float aNew) {
    if (!IsSet(aBefore))
        return aNew;
    if (!IsSet(aNew))
        return aBefore;
    return std::min(aBefore, aNew);
}

void MergeChildren(const TAfterChildren& aAfter, TBlockMetricsParams& aParams) {
    const TSingleRect& r0 = aAfter.Before;
    TSingleRect& r = aParams.TempRect;
    r.Top = SmallerSet(r0.Top, r.Top);
    r.Left = SmallerSet(r0.Left, r.Left);
    r.Right = std::max(r0.Right, r.Right);
    r.Bottom = std::max(r0.Bottom, r.Bottom);
    // Negative edges move the merged extent back inside the box.
    if (aAfter.EdgeLeft < -Tolerance && (!IsSet(r0.Left) || Greater(r0.Left, r.Left))) {
        r.Left -= aAfter.EdgeLeft;
        if (IsSet(r0.Left) && r0.Left < r.Left)
            r.Left = r0.Left;
    }
    if (aAfter.EdgeTop < -Tolerance && (!IsSet(r0.Top) || Greater(r0.Top, r.Top))) {
        r.Top -= aAfter.EdgeTop;
        if (IsSet(r0.Top) && r0.Top < r.Top)
            r.Top = r0.Top;
    }
    if (aAfter.EdgeRight < -Tolerance && (!IsSet(r0.Right) || Smaller(r0.Right, r.Right))) {
        r.Right += aAfter.EdgeRight;
        if (r0.Right > r.Right)
            r.Right = r0.Right;
    }
    if (aAfter.EdgeBottom < -Tolerance && (!IsSet(r0.Bottom) || Smaller(r0.Bottom, r.Bottom))) {
        r.Bottom += aAfter.EdgeBottom;
        if (r0.Bottom > r.Bottom)
            r.Bottom = r0.Bottom;
    }
    aParams.UpdateHeight = aAfter.UpdateHeight;
    aParams.UpdateWidth = aAfter.UpdateWidth;
    aParams.FloatTop = aAfter.FloatTop;
    aParams.FloatBottom = aAfter.FloatBottom;
}

void BlockNodeExtent(const TNodeExt& aNode, TBlockMetricsParams& aParams) {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const bool percentHeight = info.Computed.height.ValueType == UnitCode::Percent;
    const bool percentWidth = info.Computed.width.ValueType == UnitCode::Percent;
    if (aParams.UpdateHeight && (!aParams.IsFirstPass || !percentHeight)) {
        float t = 0;
        float b = 0;
        TLineMetrics::GetNodeTop(aNode, t);
        TLineMetrics::GetBottom(aNode, b);
        LinePart(aNode.LayoutValues().lineID, t, b, false, aParams);
    }
    if (aParams.UpdateWidth &&
        (!aParams.IsFirstPass || !percentWidth || aNode.HasStatus(NodeStatus::DOUBLEPASS)))
        WidthPart(aNode, aParams.TempRect);
}

} // namespace

void TContentExtents::GetBlockMetrics(const TNodeExt* aFirst, TBlockMetricsParams& aParams) {
    using TBlockStep = std::variant<TNodeExt*, TAfterChildren>;
    std::vector<TBlockStep> steps {const_cast<TNodeExt*>(aFirst)};
    while (!steps.empty()) {
        const TBlockStep step = steps.back();
        steps.pop_back();
        if (const auto* after = std::get_if<TAfterChildren>(&step)) {
            MergeChildren(*after, aParams);
            continue;
        }
        TNodeExt* node = std::get<TNodeExt*>(step);
        if (node == nullptr)
            continue;
        steps.emplace_back(NextExt(node->nextSibling()));
        if (!TakesPart(*node))
            continue;
        BlockNodeExtent(*node, aParams);
        if (node->Style()->FCo_IsTable || !HasHandledChildren(*node))
            continue;
        const TElementStyleInfo& info = StyleInfoOf(*node);
        TAfterChildren after {aParams.TempRect,
                              info.Used.margin_top.Value + info.Computed.border_top_width.Value +
                                  info.Used.padding_top.Value,
                              info.Used.margin_left.Value + info.Computed.border_left_width.Value +
                                  info.Used.padding_left.Value,
                              info.Used.margin_right.Value + info.Computed.border_right_width.Value +
                                  info.Used.padding_right.Value,
                              info.Used.margin_bottom.Value + info.Computed.border_bottom_width.Value +
                                  info.Used.padding_bottom.Value,
                              aParams.UpdateHeight,
                              aParams.UpdateWidth,
                              aParams.FloatTop,
                              aParams.FloatBottom};
        aParams.FloatTop = false;
        aParams.FloatBottom = false;
        const uint8_t widthKind = info.Used.width.ValueType;
        aParams.UpdateHeight = aParams.UpdateHeight && info.Used.height.ValueType == UnitCode::Auto;
        aParams.UpdateWidth = aParams.UpdateWidth &&
                              (widthKind == UnitCode::Auto || widthKind == UnitCode::ShrinkToFit ||
                               (aParams.IsFirstPass && info.Computed.width.ValueType == UnitCode::Percent &&
                                !node->HasStatus(NodeStatus::DOUBLEPASS)));
        if (!aParams.UpdateHeight && !aParams.UpdateWidth) {
            MergeChildren(after, aParams); // nothing measured: the flags come back as they were
            continue;
        }
        // The children are measured on their own, then merged with what was found before.
        aParams.TempRect = {Unset, Unset, Unset, Unset};
        steps.emplace_back(after);
        steps.emplace_back(NextExt(node->firstChild()));
    }
}

void TContentExtents::GetBitmapMetrics(const TNodeExt* aFirst, float aPPIRatio, TSingleRect& aSize) {
    WalkLayoutChain(aFirst, [aPPIRatio, &aSize](const TNodeExt* aNode) {
        // A line of text counts with its own box: it may reach out of its block.
        const bool text = aNode->nodeType() == NodeType::Text;
        if ((!text && aNode->nodeType() != NodeType::Element) || aNode->IsIgnored() ||
            aNode->Style() == nullptr)
            return TWalkStep::Skip;
        const TStyle& style = *aNode->Style();
        // An inline element's content is taken by its own boxes; only a void one is a box.
        if (text || !style.FCo_IsInLineModifier || style.Us_VOIDINLINE) {
            const TNodeLayout& box = aNode->LayoutValues();
            // Boxes at negative coordinates never enlarge the document.
            const float top = box.FinalCoords.top_double;
            if (top >= 0 && (top < aSize.Top || aSize.Top == Unset))
                aSize.Top = top;
            const float bottom = top + aPPIRatio * box.height - 1;
            if (bottom >= 0 && bottom > aSize.Bottom)
                aSize.Bottom = bottom;
            if (box.FinalCoords.left_double >= 0) {
                const float left = box.FinalCoords.left_double - aPPIRatio * box.ParentLeftWidth;
                if (left < aSize.Left || aSize.Left == Unset)
                    aSize.Left = left;
            }
            const float right =
                aPPIRatio * box.width + box.FinalCoords.left_double - 1 + aPPIRatio * box.ParentRightWidth;
            if (right >= 0 && right > aSize.Right)
                aSize.Right = right;
        }
        if (!HasHandledChildren(*aNode) || style.Co_IsClippingNode)
            return TWalkStep::Skip;
        // A table's cells lie inside its box; only what leaves it in flow (floats, positioned boxes)
        // reaches further.
        if (style.FCo_IsTable && !aNode->HasStatus(NodeStatus::HASABSOLUTEDESCENDANTS) &&
            !aNode->HasStatus(NodeStatus::HASFLOATINGDESCENDANTS))
            return TWalkStep::Skip;
        return TWalkStep::Descend;
    });
}

void TContentExtents::UpdateTopLeft(TNodeExt* aFirst, TSinglePoint aPoint) {
    WalkLayoutChain(aFirst, [aPoint](TNodeExt* aNode) {
        if (!aNode->IsHandledNode() || aNode->IsIgnored())
            return TWalkStep::Skip;
        TNodeLayout& box = aNode->Layout();
        box.top += aPoint.Y;
        if (IsSet(box.baseline)) // an unset baseline stays unset
            box.baseline += aPoint.Y;
        box.left += aPoint.X;
        // An origin's descendants are relative to it.
        return aNode->Style()->FCo_IsCoordSystemOrigin ? TWalkStep::Skip : TWalkStep::Descend;
    });
}
