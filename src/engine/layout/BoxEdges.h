#pragma once

#include <cmath>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/NodeExt.h"
#include "engine/parser/Element.h"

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

// Length comparisons of the layout: equal within the tolerance, greater beyond it.
namespace LayoutCompare {
inline constexpr float Tolerance = TNodeExt::Tolerance;
[[nodiscard]] inline bool Greater(float a, float b) {
    return a - b > Tolerance;
}
[[nodiscard]] inline bool Same(float a, float b) {
    return std::fabs(a - b) <= Tolerance;
}
[[nodiscard]] inline bool IsSet(float a) {
    return !Same(a, TNodeExt::NotSet);
}
// A used length that leaves the size to the content: auto or shrink-to-fit.
[[nodiscard]] inline bool IsOpen(const TDoubleTypeStyle& aValue) {
    return aValue.ValueType == UnitCode::Auto || aValue.ValueType == UnitCode::ShrinkToFit;
}
} // namespace LayoutCompare
