#pragma once

#include <cmath>
#include <cstdint>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeCasts.h"
#include "engine/parser/Element.h"

// The small measures every layout worker takes of a box: its edges (margin, border and padding of a
// side), the kinds of its used lengths, and length comparisons with the layout's tolerance. CSS
// pixels as 32-bit floats; a value within the tolerance of NotSet counts as unset.
namespace BoxEdges {

inline constexpr float Tolerance = TNodeExt::Tolerance;
inline constexpr float NotSet = TNodeExt::NotSet;

[[nodiscard]] inline bool IsSet(float aValue) {
    return std::fabs(aValue - NotSet) > Tolerance;
}
[[nodiscard]] inline bool Greater(float a, float b) {
    return a - b > Tolerance;
}
[[nodiscard]] inline bool Same(float a, float b) {
    return std::fabs(a - b) <= Tolerance;
}
[[nodiscard]] inline bool IsZero(float a) {
    return std::fabs(a) <= Tolerance;
}

[[nodiscard]] inline const TUsedStyleRecord& Used(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Used;
}
[[nodiscard]] inline const TComputedStyleRecord& Computed(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed;
}
[[nodiscard]] inline bool IsAutoOrShrink(const TDoubleTypeStyle& aLength) {
    return aLength.ValueType == UnitCode::Auto || aLength.ValueType == UnitCode::ShrinkToFit;
}
[[nodiscard]] inline bool IsPercent(const TDoubleTypeStyle& aLength) {
    return aLength.ValueType == UnitCode::Percent;
}
[[nodiscard]] inline bool IsAbsoluteOrFixed(const TNodeExt& aNode) {
    return aNode.Style()->IsPositionAbsoluteOrFixed();
}
[[nodiscard]] inline bool IsFloating(const TNodeExt& aNode) {
    const uint8_t f = Computed(aNode).float_;
    return !IsAbsoluteOrFixed(aNode) && (f == AlignCode::Left || f == AlignCode::Right);
}
// Tables, captions and the elements that say so (form controls): their used width and height
// already hold padding and border.
[[nodiscard]] inline bool IsExtendedWidth(const TNodeExt& aNode) {
    if (aNode.Style()->FCo_IsTable || aNode.Style()->Co_IsTableCaption)
        return true;
    const TElement* element = AsElementNode(&aNode);
    return element != nullptr && element->IsExtendedWidth();
}

[[nodiscard]] inline float MarginTop(const TNodeExt& aNode) {
    return Used(aNode).margin_top.Value;
}
[[nodiscard]] inline float MarginBottom(const TNodeExt& aNode) {
    return Used(aNode).margin_bottom.Value;
}
// Margin, border and padding of a side.
[[nodiscard]] inline float LeftEdge(const TNodeExt& aNode) {
    const TUsedStyleRecord& u = Used(aNode);
    return u.margin_left.Value + Computed(aNode).border_left_width.Value + u.padding_left.Value;
}
[[nodiscard]] inline float RightEdge(const TNodeExt& aNode) {
    const TUsedStyleRecord& u = Used(aNode);
    return u.margin_right.Value + Computed(aNode).border_right_width.Value + u.padding_right.Value;
}
[[nodiscard]] inline float TopEdge(const TNodeExt& aNode) {
    const TUsedStyleRecord& u = Used(aNode);
    return u.margin_top.Value + Computed(aNode).border_top_width.Value + u.padding_top.Value;
}
[[nodiscard]] inline float BottomEdge(const TNodeExt& aNode) {
    const TUsedStyleRecord& u = Used(aNode);
    return u.margin_bottom.Value + Computed(aNode).border_bottom_width.Value + u.padding_bottom.Value;
}
[[nodiscard]] inline float HorzEdges(const TNodeExt& aNode) {
    return LeftEdge(aNode) + RightEdge(aNode);
}
[[nodiscard]] inline float VertEdges(const TNodeExt& aNode) {
    return TopEdge(aNode) + BottomEdge(aNode);
}
// Border and padding of both sides (what an extended width holds besides the content).
[[nodiscard]] inline float HorzPaddingBorder(const TNodeExt& aNode) {
    return HorzEdges(aNode) - Used(aNode).margin_left.Value - Used(aNode).margin_right.Value;
}
[[nodiscard]] inline float VertPaddingBorder(const TNodeExt& aNode) {
    return VertEdges(aNode) - Used(aNode).margin_top.Value - Used(aNode).margin_bottom.Value;
}

// The layout steps recurse once per nesting level of boxes, on the document's engine thread with
// its small stack. Below this many levels a page's content is not laid out (it keeps no box), as
// other readers of outside input stop at their caps; the levels above are laid out as usual.
inline constexpr int32_t MaxBoxNesting = 256;

// Counts the nesting levels the layout steps of this thread are in while it lives.
class TNestingGuard {
public:
    TNestingGuard() { ++Depth(); }
    ~TNestingGuard() { --Depth(); }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
    [[nodiscard]] bool TooDeep() const { return Depth() > MaxBoxNesting; }

private:
    static int32_t& Depth() {
        thread_local int32_t depth = 0;
        return depth;
    }
};

} // namespace BoxEdges

// The margins, borders and paddings around a box's content, side by side, as the box-sizing steps
// add them: for an extended-width box (a table or caption, whose used size already holds padding
// and border) only the margins count.
struct TBoxEdges {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    [[nodiscard]] float Horizontal() const { return Left + Right; }
    [[nodiscard]] float Vertical() const { return Top + Bottom; }

    [[nodiscard]] static TBoxEdges Of(const TElement& aNode) { return Of(aNode, aNode.IsExtendedWidth()); }
    [[nodiscard]] static TBoxEdges Of(const TNodeExt& aNode, bool aMarginsOnly) {
        const TElementStyleInfo& info = StyleInfoOf(aNode);
        TBoxEdges e {info.Used.margin_left.Value, info.Used.margin_right.Value, info.Used.margin_top.Value,
                     info.Used.margin_bottom.Value};
        if (!aMarginsOnly) {
            e.Left += info.Computed.border_left_width.Value + info.Used.padding_left.Value;
            e.Right += info.Computed.border_right_width.Value + info.Used.padding_right.Value;
            e.Top += info.Computed.border_top_width.Value + info.Used.padding_top.Value;
            e.Bottom += info.Computed.border_bottom_width.Value + info.Used.padding_bottom.Value;
        }
        return e;
    }
    // Borders and paddings only.
    [[nodiscard]] static TBoxEdges Inner(const TNodeExt& aNode) {
        const TElementStyleInfo& info = StyleInfoOf(aNode);
        return {info.Computed.border_left_width.Value + info.Used.padding_left.Value,
                info.Computed.border_right_width.Value + info.Used.padding_right.Value,
                info.Computed.border_top_width.Value + info.Used.padding_top.Value,
                info.Computed.border_bottom_width.Value + info.Used.padding_bottom.Value};
    }
};
