/*
 * Sizes and places the items of a flex container whose boxes have already been laid out once.
 * Arrange collects the items in their order, measures them, breaks them into lines, flexes each
 * line along the main axis and then aligns lines and items across it. An item whose width changes
 * is laid out again through FServices, so its height is read only after that. The results go
 * straight into the layout boxes and used margins, and ContentHeight reads the container's height
 * back from those boxes.
 */
#include "engine/layout/FlexLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/layout/BoxEdges.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"

using namespace BoxEdges;

namespace {

// Stands for "no maximum". Being an ordinary finite number, it passes through std::max and
// std::clamp without a special case.
constexpr float Unbounded = std::numeric_limits<float>::max();

// One item along the main axis (its width in a row, its height in a column) and across it. Sizes
// are content sizes; "outer" adds the edges (margins, borders and paddings) of the axis.
struct TItem {
    TElement* Node = nullptr;
    float MainEdges = 0;
    // The size flexing starts from, before the limits are applied; Hypo is the same size held
    // between Min and Max.
    float Base = 0;
    float Hypo = 0;
    float Min = 0;
    float Max = Unbounded;
    float Target = 0;
    float Grow = 0;
    float Shrink = 1;
    // Once set, Target is final and the item only takes up room in later rounds.
    bool Frozen = false;
    float CrossOuter = 0;
    float MainPos = 0;  // margin box, from the line's start
    float CrossPos = 0; // margin box, from the line's top
    int32_t AutoMainMargins = 0;
    float LaidOut = 0; // the main size of its first layout

    [[nodiscard]] float HypoOuter() const { return Hypo + MainEdges; }
    [[nodiscard]] float TargetOuter() const { return Target + MainEdges; }
};

// A half-open range of the sorted item list, never empty. It holds indexes, so the list must not
// be reordered or filled further once the lines exist.
struct TLine {
    size_t First = 0;
    size_t End = 0;
    float Cross = 0;
    float Pos = 0;
};

struct TAxes {
    bool Row = true;
    bool Reverse = false;
    bool WrapReverse = false;
    bool Wraps = false;
};

TAxes AxesOf(const TComputedStyleRecord& c) {
    TAxes a;
    // Any code other than the two column ones gives a row.
    a.Row = c.flex_direction != FlexCode::Column && c.flex_direction != FlexCode::ColumnReverse;
    a.Reverse = c.flex_direction == FlexCode::RowReverse || c.flex_direction == FlexCode::ColumnReverse;
    a.Wraps = c.flex_wrap == FlexCode::Wrap || c.flex_wrap == FlexCode::WrapReverse;
    a.WrapReverse = c.flex_wrap == FlexCode::WrapReverse;
    return a;
}

bool IsAutoMargin(const TDoubleTypeStyle& aMargin) {
    return aMargin.ValueType == UnitCode::Auto;
}

// A size that is not in pixels comes back as -1, which callers test with >= 0 to tell "unknown"
// from a real 0.
float Definite(const TDoubleTypeStyle& aSize) {
    return aSize.ValueType == UnitCode::Px ? aSize.Value : -1;
}

float MaxOf(const TDoubleTypeStyle& aSize) {
    return aSize.ValueType == UnitCode::KeywordNone ? Unbounded : aSize.Value;
}

// A percentage of a length that may be unknown (negative): 0 then.
float Resolve(const TDoubleTypeStyle& aLength, float aBase) {
    // 10 percent of 300 is 30; of an unknown base it is 0.
    if (aLength.ValueType == UnitCode::Percent)
        return aBase >= 0 ? aLength.Value * aBase / 100 : 0;
    return aLength.Value;
}

// Auto margins count 0 until the free space is shared out.
void ClearAutoMargins(TElement& aItem) {
    // Only the used value is cleared. The computed one still says auto, which is how later steps
    // recognise the margins that may take free space.
    TUsedStyleRecord& u = StyleInfoOf(aItem).Used;
    const TComputedStyleRecord& c = Computed(aItem);
    for (auto [computed, used] : {std::pair {&c.margin_left, &u.margin_left},
                                  {&c.margin_right, &u.margin_right},
                                  {&c.margin_top, &u.margin_top},
                                  {&c.margin_bottom, &u.margin_bottom}})
        if (IsAutoMargin(*computed))
            used->Value = 0;
}

// The minimum, maximum and flex base sizes of an item laid out once at its content's width.
void Measure(TItem& aItem, const TAxes& aAxes, float aMainRoom) {
    TElement& node = *aItem.Node;
    const TUsedStyleRecord& u = Used(node);
    const TComputedStyleRecord& c = Computed(node);
    const TNodeLayout& box = node.LayoutValues();
    const TBoxEdges edges = TBoxEdges::Of(node, node.IsExtendedWidth());
    aItem.MainEdges = aAxes.Row ? edges.Horizontal() : edges.Vertical();
    // The box holds the outer size, so the edges come off to compare it with content sizes.
    const float laidOut = (aAxes.Row ? box.width : box.height) - aItem.MainEdges;
    aItem.LaidOut = laidOut;
    const float specified = Definite(aAxes.Row ? u.width : u.height);
    aItem.Min = aAxes.Row ? u.min_width.Value : u.min_height.Value;
    // The minimum wins over a smaller maximum: 200 and 100 give 200 for both. This also keeps Min
    // <= Max, which std::clamp requires.
    aItem.Max = std::max(aItem.Min, MaxOf(aAxes.Row ? u.max_width : u.max_height));
    // The automatic minimum: no narrower than the content can be, nor than a width it is given.
    const TStyle& s = *node.Style();
    const bool visible = (aAxes.Row ? c.overflow_x : c.overflow_y) == 1;
    if ((aAxes.Row ? s.Co_FlexMinWidthAuto : s.Co_FlexMinHeightAuto) && visible) {
        // In a column the laid-out height is the content's minimum. In a row the laid-out width
        // may be wider than needed, so the origin's estimated minimum width is taken, or 0 if
        // there is none.
        float content = laidOut;
        if (aAxes.Row) {
            const TCoordOrigInfo* origin = CoordOrigInfoOf(&node);
            content = origin != nullptr && IsSet(origin->EstimatedMinWidth) ? origin->EstimatedMinWidth : 0;
        }
        if (specified >= 0)
            content = std::min(content, specified);
        // Capped by Max so that the limits stay in order: a content minimum of 180 under a maximum
        // of 150 gives 150.
        aItem.Min = std::min(std::max(aItem.Min, content), aItem.Max);
    }
    // The basis comes first, then the specified size, then the size of the first layout. A
    // percentage basis counts only when the room is known: 25 percent of 800 is 200, while in a
    // column of unknown height the item falls through to the next choice.
    const TDoubleTypeStyle& basis = c.flex_basis;
    if (basis.ValueType == UnitCode::Px || (basis.ValueType == UnitCode::Percent && aMainRoom >= 0))
        aItem.Base = Resolve(basis, aMainRoom);
    else if (specified >= 0)
        aItem.Base = specified;
    else
        aItem.Base = laidOut;
    aItem.Base = std::max(aItem.Base, 0.0f);
    aItem.Hypo = std::clamp(aItem.Base, aItem.Min, aItem.Max);
    aItem.Grow = c.flex_grow.Value;
    aItem.Shrink = c.flex_shrink.Value;
    // This stands as the final size when the line is not flexed, as in a measuring pass.
    aItem.Target = aItem.Hypo;
    const bool autoStart = IsAutoMargin(aAxes.Row ? c.margin_left : c.margin_top);
    const bool autoEnd = IsAutoMargin(aAxes.Row ? c.margin_right : c.margin_bottom);
    aItem.AutoMainMargins = int32_t(autoStart) + int32_t(autoEnd);
}

// Grows or shrinks the items of a line to fill aRoom, freezing those that reach a limit.
void ResolveFlexibleLengths(std::vector<TItem>& aItems, const TLine& aLine, float aRoom, float aGaps) {
    // Limited sizes, edges and gaps together decide the direction once for the whole line. Outer
    // sizes of 100 and 200 with a gap of 10 make 310, so a room of 500 lets the items grow and one
    // of 300 makes them shrink.
    float hypoSum = aGaps;
    for (size_t i = aLine.First; i < aLine.End; ++i)
        hypoSum += aItems[i].HypoOuter();
    const bool growing = hypoSum < aRoom;
    for (size_t i = aLine.First; i < aLine.End; ++i) {
        TItem& item = aItems[i];
        // An item is settled at once if its factor is 0 or its limits already moved it against the
        // direction. With a base of 300 and a maximum of 200 in a growing line, it stays at 200
        // and leaves the rest to the others.
        item.Frozen = (growing ? item.Grow : item.Shrink) <= 0 || (growing && item.Base > item.Hypo) ||
                      (!growing && item.Base < item.Hypo);
        item.Target = item.Frozen ? item.Hypo : item.Base;
    }
    // Counts frozen items at their target and open ones at their base, so every round shares out
    // the whole space again instead of adding to the round before.
    const auto freeSpace = [&] {
        float used = aGaps;
        for (size_t i = aLine.First; i < aLine.End; ++i)
            used += aItems[i].Frozen ? aItems[i].TargetOuter() : aItems[i].Base + aItems[i].MainEdges;
        return aRoom - used;
    };
    const float initial = freeSpace();
    // Allows one round more than the line has items, which bounds the loop even when rounding
    // leaves a round without a newly frozen item.
    for (size_t round = aLine.First; round <= aLine.End; ++round) {
        float factors = 0;
        float scaled = 0;
        bool open = false;
        for (size_t i = aLine.First; i < aLine.End; ++i)
            if (!aItems[i].Frozen) {
                open = true;
                factors += growing ? aItems[i].Grow : aItems[i].Shrink;
                scaled += aItems[i].Shrink * aItems[i].Base;
            }
        if (!open)
            break;
        // A single item with a grow factor of 0.5 and 100 free takes 50 and leaves the other 50
        // empty.
        float remaining = freeSpace();
        // Factors summing below 1 take only their share of the space.
        if (factors < 1 && std::fabs(initial * factors) < std::fabs(remaining))
            remaining = initial * factors;
        float violation = 0;
        for (size_t i = aLine.First; i < aLine.End; ++i) {
            TItem& item = aItems[i];
            if (item.Frozen)
                continue;
            // Growth follows the factor alone: 90 free for factors 1 and 2 gives 30 and 60.
            // Shrinking is weighted by the base too, so small items do not vanish first: -60 for
            // bases 100 and 200 with equal factors takes 20 and 40.
            if (growing)
                item.Target = item.Base + (factors > 0 ? remaining * item.Grow / factors : 0);
            else
                item.Target = item.Base + (scaled > 0 ? remaining * item.Shrink * item.Base / scaled : 0);
            const float clamped = std::clamp(item.Target, item.Min, item.Max);
            // Positive when minimums added more than maximums took away, negative the other way
            // round.
            violation += clamped - item.Target;
            item.Target = clamped;
        }
        for (size_t i = aLine.First; i < aLine.End; ++i) {
            TItem& item = aItems[i];
            if (item.Frozen)
                continue;
            const bool atMin = Same(item.Target, item.Min) && item.Min > 0;
            const bool atMax = item.Max < Unbounded && Same(item.Target, item.Max);
            // Only the items on the side that caused the larger error freeze; the others get
            // another round. Bases 100 and 200 in a room of 240 first aim at 80 and 160. A minimum
            // of 190 on the second gives a violation of 30 and freezes it, and the first then
            // shrinks to 50.
            if (IsZero(violation) || (violation > 0 && atMin) || (violation < 0 && atMax))
                item.Frozen = true;
        }
    }
}

// The offset of the first box and the space between boxes for a distribution code.
void Distribute(uint8_t aCode, float aFree, size_t aCount, float& aStart, float& aBetween) {
    // These values also serve the codes without a case below, which pack the boxes at the start.
    aStart = 0;
    aBetween = 0;
    const float n = static_cast<float>(aCount);
    switch (aCode) {
    case FlexCode::End:
        aStart = aFree;
        break;
    case FlexCode::Center:
        // Negative space is halved too, so boxes that are 40 too long start at -20 and stick out
        // on both sides.
        aStart = aFree / 2;
        break;
    case FlexCode::SpaceBetween:
        // Three boxes with 60 free get 30 between them. A single box, or a line without free
        // space, stays at the start.
        if (aFree > 0 && aCount > 1)
            aBetween = aFree / (n - 1);
        break;
    case FlexCode::SpaceAround:
        if (aFree > 0) {
            // Half a space goes at either end: 60 free around three boxes gives 20 between them
            // and 10 before the first.
            aBetween = aFree / n;
            aStart = aBetween / 2;
        } else {
            aStart = aFree / 2;
        }
        break;
    case FlexCode::SpaceEvenly:
        if (aFree > 0) {
            // The ends count as full spaces: 60 free with three boxes makes four spaces of 15.
            aBetween = aFree / (n + 1);
            aStart = aBetween;
        } else {
            aStart = aFree / 2;
        }
        break;
    default:
        break;
    }
}

uint8_t AlignOf(const TElement& aItem, const TComputedStyleRecord& aContainer) {
    const uint8_t self = Computed(aItem).align_self;
    return self == FlexCode::Auto || self == 0 ? aContainer.align_items : self;
}

} // namespace

// Needs the positions Arrange wrote, which count from the container's content box. The result is
// the lowest bottom edge of an item, margins included, and 0 when there is no item.
float TFlexLayout::ContentHeight(const TElement& aContainer) {
    float bottom = 0;
    for (const TNode* child = aContainer.firstChild(); child != nullptr; child = child->nextSibling()) {
        const TElement* node = AsElementNode(child);
        if (node != nullptr && !node->IsIgnored() && node->Style() != nullptr && node->Style()->Co_IsFlexItem)
            bottom = std::max(bottom, node->LayoutValues().top + node->LayoutValues().height);
    }
    return bottom;
}

void TFlexLayout::Arrange(TElement& aContainer, bool aMeasuring) const {
    const TComputedStyleRecord& c = Computed(aContainer);
    const TUsedStyleRecord& cu = Used(aContainer);
    const TAxes axes = AxesOf(c);
    std::vector<TItem> items;
    // Children that are no flex items are passed over and keep the boxes they have.
    for (TNode* child = aContainer.firstChild(); child != nullptr; child = child->nextSibling()) {
        TElement* node = AsElementNode(child);
        if (node != nullptr && !node->IsIgnored() && node->Style() != nullptr && node->Style()->Co_IsFlexItem)
            items.push_back(TItem {node});
    }
    if (items.empty())
        return;
    // The sort must be stable so that items of equal order stay in document order: orders 1, 0, 0
    // put the second child first, then the third, then the first.
    std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
        return Computed(*a.Node).order.Value < Computed(*b.Node).order.Value;
    });

    const float width = aContainer.ChildrenEncl.width;
    const float height = Definite(cu.height);
    const float mainRoom = axes.Row ? width : height;
    const float crossRoom = axes.Row ? height : width;
    const float mainGap = std::max(0.0f, Resolve(axes.Row ? c.column_gap : c.row_gap, mainRoom));
    const float crossGap = std::max(0.0f, Resolve(axes.Row ? c.row_gap : c.column_gap, crossRoom));

    for (TItem& item : items) {
        // Must come before the measuring, so that a share written by an earlier arrangement is
        // gone from the used margins.
        ClearAutoMargins(*item.Node);
        Measure(item, axes, mainRoom);
    }

    // Lines: as many items as fit, at least one.
    const bool measuring = aMeasuring || mainRoom < 0;
    std::vector<TLine> lines;
    float lineMain = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const float outer = items[i].HypoOuter();
        // In a room of 300 with a gap of 10, outer sizes 140 and 140 make 290 and share a line; a
        // third of 100 would reach 400 and opens the next. An item wider than the room still gets
        // a line to itself.
        if (lines.empty() || (axes.Wraps && !measuring && i > lines.back().First &&
                              Greater(lineMain + mainGap + outer, mainRoom))) {
            lines.push_back({i, i + 1});
            lineMain = outer;
        } else {
            lines.back().End = i + 1;
            lineMain += mainGap + outer;
        }
    }

    for (TLine& line : lines) {
        const float gaps = mainGap * static_cast<float>(line.End - line.First - 1);
        float used = gaps;
        if (!measuring)
            ResolveFlexibleLengths(items, line, mainRoom, gaps);
        else if (axes.Row)
            // Measured, an item takes at least its content's width, which it is laid out at already.
            for (size_t i = line.First; i < line.End; ++i)
                items[i].Target = std::max(items[i].Target, items[i].LaidOut);
        for (size_t i = line.First; i < line.End; ++i) {
            TItem& item = items[i];
            TNodeLayout& box = item.Node->Layout();
            if (axes.Row) {
                // The content is laid out again only when its width really changes. A table is
                // not, and only has its box set to the new width.
                const float current = box.width - item.MainEdges;
                if (!Same(current, item.Target) && !item.Node->Style()->FCo_IsTable)
                    FServices.RelayoutFlexItem(*item.Node, item.Target);
                box.width = item.TargetOuter();
            } else {
                box.height = item.TargetOuter();
            }
            used += item.TargetOuter();
        }
        // Main axis: auto margins take the free space, else the container distributes it.
        const float free = measuring ? 0 : mainRoom - used;
        int32_t autoMargins = 0;
        for (size_t i = line.First; i < line.End; ++i)
            autoMargins += items[i].AutoMainMargins;
        float start = 0;
        float between = 0;
        float perMargin = 0;
        // Auto margins take precedence over justify_content: 90 free and three auto margins give
        // each 30. On an overflowing line they stay 0 and the distribution code applies.
        if (autoMargins > 0 && free > 0)
            perMargin = free / static_cast<float>(autoMargins);
        else
            Distribute(c.justify_content, free, line.End - line.First, start, between);
        float pos = start;
        for (size_t i = line.First; i < line.End; ++i) {
            TItem& item = items[i];
            item.MainPos = pos;
            if (perMargin > 0) {
                const TComputedStyleRecord& ic = Computed(*item.Node);
                TUsedStyleRecord& iu = StyleInfoOf(*item.Node).Used;
                TNodeLayout& box = item.Node->Layout();
                for (auto [computed, usedMargin] : {std::pair {axes.Row ? &ic.margin_left : &ic.margin_top,
                                                               axes.Row ? &iu.margin_left : &iu.margin_top},
                                                    {axes.Row ? &ic.margin_right : &ic.margin_bottom,
                                                     axes.Row ? &iu.margin_right : &iu.margin_bottom}})
                    if (IsAutoMargin(*computed)) {
                        // The box includes its margins, so it must grow by the same amount for the
                        // next item to start after the margin.
                        usedMargin->Value = perMargin;
                        (axes.Row ? box.width : box.height) += perMargin;
                    }
            }
            pos += (axes.Row ? item.Node->LayoutValues().width : item.Node->LayoutValues().height) + mainGap +
                   between;
            // Read after the new layout above, which may have changed the height of a row's item.
            item.CrossOuter = axes.Row ? item.Node->LayoutValues().height : item.Node->LayoutValues().width;
            line.Cross = std::max(line.Cross, item.CrossOuter);
        }
        if (axes.Reverse) {
            // Mirrors the positions within the extent: in 300, an item of 100 at 0 moves to 200.
            // Without a room the extent is the end of the last item, so the gap added after it
            // comes off again.
            const float extent = measuring ? pos - mainGap - between : mainRoom;
            for (size_t i = line.First; i < line.End; ++i) {
                const TNodeLayout& box = items[i].Node->LayoutValues();
                items[i].MainPos = extent - items[i].MainPos - (axes.Row ? box.width : box.height);
            }
        }
    }

    // Cross axis: a single line fills a container of known size; several share its free space.
    float crossFree = 0;
    if (crossRoom >= 0 && !measuring) {
        // This holds even when the items are taller than the container, which then overflows. A
        // wrapping container with one line goes the other way and leaves the line's size to
        // align_content.
        if (lines.size() == 1 && !axes.Wraps) {
            lines[0].Cross = crossRoom;
        } else {
            crossFree = crossRoom - crossGap * static_cast<float>(lines.size() - 1);
            for (const TLine& line : lines)
                crossFree -= line.Cross;
        }
    }
    float crossStart = 0;
    float crossBetween = 0;
    // Two lines with 40 free grow by 20 each; when the lines overflow they keep their sizes.
    if (c.align_content == FlexCode::Stretch) {
        if (crossFree > 0)
            for (TLine& line : lines)
                line.Cross += crossFree / static_cast<float>(lines.size());
    } else {
        Distribute(c.align_content, crossFree, lines.size(), crossStart, crossBetween);
    }
    float linePos = crossStart;
    for (TLine& line : lines) {
        line.Pos = linePos;
        linePos += line.Cross + crossGap + crossBetween;
    }
    // Without a known room the extent ends at the last line, less the spaces added after it. It is
    // the length that wrap-reverse mirrors in.
    const float crossExtent = crossRoom >= 0 && !measuring ? crossRoom : linePos - crossGap - crossBetween;

    for (const TLine& line : lines) {
        for (size_t i = line.First; i < line.End; ++i) {
            TItem& item = items[i];
            TElement& node = *item.Node;
            const TComputedStyleRecord& ic = Computed(node);
            TUsedStyleRecord& iu = StyleInfoOf(node).Used;
            TNodeLayout& box = node.Layout();
            const bool autoStart = IsAutoMargin(axes.Row ? ic.margin_top : ic.margin_left);
            const bool autoEnd = IsAutoMargin(axes.Row ? ic.margin_bottom : ic.margin_right);
            const uint8_t align = AlignOf(node, c);
            const bool autoSize =
                axes.Row ? iu.height.ValueType == UnitCode::Auto : iu.width.ValueType == UnitCode::Auto;
            // A size of its own or an auto margin across the line keeps an item from being
            // stretched.
            if (align == FlexCode::Stretch && autoSize && !autoStart && !autoEnd) {
                const TBoxEdges edges = TBoxEdges::Of(node, node.IsExtendedWidth());
                if (axes.Row) {
                    // The limits apply to the content height, so the edges come off first and go
                    // back on after: a line of 100 with edges of 20 gives 80, and a maximum of 50
                    // makes the box 70. The content is not laid out again.
                    const float inner = line.Cross - edges.Vertical();
                    box.height = std::clamp(inner, iu.min_height.Value,
                                            std::max(iu.min_height.Value, MaxOf(iu.max_height))) +
                                 edges.Vertical();
                } else if (!Same(box.width, line.Cross)) {
                    // Here the stretched size is the width, on which the content's line breaks
                    // depend, so it is laid out again.
                    const float inner = std::clamp(line.Cross - edges.Horizontal(), iu.min_width.Value,
                                                   std::max(iu.min_width.Value, MaxOf(iu.max_width)));
                    if (!node.Style()->FCo_IsTable)
                        FServices.RelayoutFlexItem(node, inner);
                    box.width = inner + edges.Horizontal();
                    box.height = item.TargetOuter();
                }
                item.CrossOuter = axes.Row ? box.height : box.width;
            }
            const float free = line.Cross - item.CrossOuter;
            float offset = 0;
            if ((autoStart || autoEnd) && free > 0) {
                // With 60 free, two auto margins get 30 each and a single one gets all 60. The box
                // then fills the line, so it needs no offset.
                const float share = free / static_cast<float>(int32_t(autoStart) + int32_t(autoEnd));
                if (autoStart) {
                    (axes.Row ? iu.margin_top : iu.margin_left).Value = share;
                    offset = 0;
                }
                if (autoEnd)
                    (axes.Row ? iu.margin_bottom : iu.margin_right).Value = share;
                (axes.Row ? box.height : box.width) += free;
            } else if (align == FlexCode::End) {
                // Also reached with auto margins when no space is free. An item larger than its
                // line gets a negative offset and sticks out before the line's start.
                offset = free;
            } else if (align == FlexCode::Center) {
                offset = free / 2;
            }
            float cross = line.Pos + offset;
            const float outer = axes.Row ? box.height : box.width;
            // Turns both the order of the lines and the offset within the line around. In an
            // extent of 200, a first line of 80 with an item of 50 at offset 0 gives 150, so the
            // item ends at the bottom edge.
            if (axes.WrapReverse)
                cross = crossExtent - line.Pos - line.Cross + (line.Cross - offset - outer);
            // The container's children lie in its own coordinates, from its content box.
            box.left = axes.Row ? item.MainPos : cross;
            box.top = axes.Row ? cross : item.MainPos;
        }
    }
}
