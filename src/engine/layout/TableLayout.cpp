/*
 * Lays out one table: sorts its columns into kinds, gathers widths from cells and column elements,
 * settles the table's width, then sizes and stacks the rows. The working state sits in the table's
 * TTableInfo, as lists by column and by row that the gathering fills and the placing reads back.
 * CalculateColumnWidths comes first and leaves the DOUBLEPASS flag, by which LayoutTableBox either
 * finishes the table at once or measures its columns and lays the cells out again at their final
 * widths. Within a pass the order is fixed: used widths are reset, enclosures run from table
 * through section and row to cell, cells of one column or row are taken before spanning ones, and
 * positions come last. TryOmitFirstPass can spare the measuring by reusing saved columns.
 */
#include "engine/layout/TableLayout.h"

#include <algorithm>
#include <utility>

#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/BlockPosition.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/BoxSizing.h"
#include "engine/layout/ContentExtents.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LayoutWorkers.h"
#include "engine/layout/InlineMinWidth.h"
#include "engine/layout/MinWidthEstimate.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"
#include "engine/parser/Element.h"

using namespace BoxEdges;

namespace {

using TIndex = std::size_t;

// The cast checks nothing: a negative number would turn into a huge index, so the index has to be
// bounded before it gets here.
TIndex At(int32_t i) {
    return static_cast<TIndex>(i);
}

// A node that comes back non-null has a style and takes part in layout, so the tree walks below
// use Style() without testing it. Text, ignored elements and elements without a style all become
// null and are stepped over.
TElement* AsShownElement(TNode* aNode) {
    if (aNode == nullptr || aNode->nodeType() != NodeType::Element || !aNode->IsHandledNode())
        return nullptr;
    auto* element = AsElementNode(aNode);
    return element != nullptr && element->Style() != nullptr && !element->IsIgnored() ? element : nullptr;
}

// Tests the kind of record before the cast. ForEachCell passes on only cells for which this is
// non-null, which is what lets the methods it calls dereference the result unchecked.
TTableCellInfo* CellInfo(const TElement& aCell) {
    return aCell.NodeInfo && aCell.NodeInfo->IsTableCellInfo()
               ? static_cast<TTableCellInfo*>(aCell.NodeInfo.get())
               : nullptr;
}

const TTableColInfo* ColInfo(const TElement& aElement) {
    return aElement.NodeInfo && aElement.NodeInfo->IsTableColInfo()
               ? static_cast<const TTableColInfo*>(aElement.NodeInfo.get())
               : nullptr;
}

// Layout writes its results over the used style in place. That is why a later run has to take the
// widths from the computed style again, as ResetUsedWidths and CalculateBox do.
TUsedStyleRecord& MutableUsed(TElement& aNode) {
    return StyleInfoOf(aNode).Used;
}

// The room the parent block offers its children.
TEnclosureRecord ParentChildrenEncl(const TElement& aNode) {
    // The parent block decides first; the DOM parent stands in when no block has been set, and an
    // element with neither gets a default record.
    if (const auto* block = AsElementNode(aNode.LayoutValues().FParentBlockNode))
        return block->ChildrenEncl;
    if (const auto* parent = AsElementNode(aNode.parentNode()))
        return parent->ChildrenEncl;
    return {};
}

// Padding and border of a cell's sides (HB).
float HB(const TElement& aCell) {
    return HorzPaddingBorder(aCell);
}

float V(const TElement& aNode) {
    return VertPaddingBorder(aNode);
}

float VM(const TElement& aNode) {
    return VertEdges(aNode);
}

bool IsPercentage(const TDoubleTypeStyle& aLength) {
    return aLength.ValueType == UnitCode::Percent;
}

// The box of an element resolved against the room it is offered now: percentages are taken afresh
// from the style, not from an earlier room.
void CalculateBox(TElement& aNode, float aAvailWidth, float aAvailHeight) {
    TElementStyleInfo& style = StyleInfoOf(aNode);
    TUsedStyleRecord& u = style.Used;
    const TComputedStyleRecord& c = style.Computed;
    // Only lengths whose computed value is a percentage are put back before resolving. A width of
    // 50% that became 200 px in a room of 400 is 50% again here and gives 150 in a room of 300,
    // while a used width of any other kind goes in as the earlier steps left it.
    for (auto [used, computed] :
         {std::pair {&u.width, &c.width}, std::pair {&u.min_width, &c.min_width},
          std::pair {&u.max_width, &c.max_width}, std::pair {&u.height, &c.height},
          std::pair {&u.padding_left, &c.padding_left}, std::pair {&u.padding_right, &c.padding_right}})
        if (computed->ValueType == UnitCode::Percent)
            *used = *computed;
    TUsedStyleCalculator::Us_CalculateBox(aNode, aAvailWidth, aAvailHeight);
}

// The unit becomes pixels along with the value, so from here on the used width no longer reads as
// automatic. Code that needs the width the style asked for has to look at the computed style.
void SetUsedWidth(TElement& aNode, float aWidth) {
    MutableUsed(aNode).width = {aWidth, UnitCode::Px};
}

// The height a caption below the table adds to the table's box, which holds its captions.
float BottomCaptionHeight(const TTableInfo& aInfo) {
    const TElement* caption = aInfo.FCaptionNode;
    // A caption on any other side adds nothing here: FinishTableLayout counts its height in
    // BorderTop, and adding it again would make the table too tall.
    if (caption == nullptr || caption->IsIgnored() || Used(*caption).caption_side != 2)
        return 0;
    return caption->LayoutValues().height;
}

} // namespace

// The table must already carry a TTableInfo as its record, since the pointer is dereferenced and
// cast without a test. Everything is held by reference, so workers, context and table have to
// outlive this object.
TTableLayout::TTableLayout(TLayoutWorkers& aWorkers, const TLayoutContext& aContext, TElement& aTable)
    : FWorkers(aWorkers), FContext(aContext), FTable(aTable),
      FInfo(static_cast<TTableInfo&>(*aTable.NodeInfo)) {}

// Visits rows in document order: those directly in the table with a null Section, those one level
// down with their section. Header and footer rows are not moved to the ends here;
// PlaceRowsVertically does its own walk for that.
template <class TVisit> void TTableLayout::ForEachRow(TVisit&& aVisit) const {
    for (TNode* child = FTable.firstChild(); child != nullptr; child = child->nextSibling()) {
        TElement* element = AsShownElement(child);
        if (element == nullptr)
            continue;
        const TStyle& s = *element->Style();
        if (s.Co_IsTableRow) {
            aVisit(TRowRef {element, nullptr});
        } else if (s.Co_IsTableSection) {
            for (TNode* row = element->firstChild(); row != nullptr; row = row->nextSibling())
                if (TElement* r = AsShownElement(row); r != nullptr && r->Style()->Co_IsTableRow)
                    aVisit(TRowRef {r, element});
        }
    }
}

template <class TVisit> void TTableLayout::ForEachCell(TElement& aRow, TVisit&& aVisit) {
    for (TNode* child = aRow.firstChild(); child != nullptr; child = child->nextSibling())
        if (TElement* cell = AsShownElement(child); cell != nullptr && cell->Style()->FCo_IsTableCell)
            if (TTableCellInfo* info = CellInfo(*cell))
                aVisit(*cell, *info);
}

// Collapsed borders leave no gaps, so the spacing becomes 0 here and in SpacingV, and the sums of
// widths and heights that use the two need no case of their own.
float TTableLayout::SpacingH() const {
    return Used(FTable).border_collapse == 1 ? 0 : Used(FTable).border_spacing_h.Value;
}

float TTableLayout::SpacingV() const {
    return Used(FTable).border_collapse == 1 ? 0 : Used(FTable).border_spacing_v.Value;
}

float TTableLayout::Margins() const {
    return Used(FTable).margin_left.Value + Used(FTable).margin_right.Value;
}

float TTableLayout::VerticalExtras() const {
    return Used(FTable).margin_top.Value + Used(FTable).margin_bottom.Value;
}

// A snapshot of the table's current used style. It has to be taken again after SetUsedWidth,
// because WidthIsAuto and UsedWidth change with it.
TTableWidthBox TTableLayout::WidthBox() const {
    const TUsedStyleRecord& u = Used(FTable);
    TTableWidthBox box;
    // What the table's width holds besides its columns. There is a gap before each column and one
    // after the last: 3 columns with a spacing of 2 and 10 of padding and border give 10 + 4 * 2 =
    // 18.
    box.H = HorzPaddingBorder(FTable) + static_cast<float>(FInfo.ColCount + 1) * SpacingH();
    box.W = FTable.LayoutValues().Enclosure.width - Margins();
    box.WidthIsAuto = IsAutoOrShrink(u.width);
    box.UsedWidth = u.width.Value;
    // No maximum is passed on as NotSet, so that it can't be mistaken for a limit given as a
    // number.
    box.MaxWidth = u.max_width.ValueType == UnitCode::KeywordNone ? TableLength::NotSet : u.max_width.Value;
    box.MinWidth = u.min_width.Value;
    if (FInfo.FCaptionNode != nullptr) {
        box.HasCaption = true;
        box.CaptionWidth = FInfo.FCaptionNode->LayoutValues().width;
        // The estimate covers the caption's content alone, so its own edges are added. Without an
        // estimate CaptionMinWidth keeps its default.
        if (const TCoordOrigInfo* caption = CoordOrigInfoOf(FInfo.FCaptionNode);
            caption != nullptr && IsSet(caption->EstimatedMinWidth))
            box.CaptionMinWidth = caption->EstimatedMinWidth + HorzEdges(*FInfo.FCaptionNode);
    }
    return box;
}

// Column kinds and the double-pass decision.

void TTableLayout::CalculateColumnWidths(TElement& aTable) {
    // No width is computed in this method: it settles the kind of each column and whether the
    // table needs a second pass. An element without a table record is left untouched, its
    // DOUBLEPASS flag included.
    if (!aTable.NodeInfo || !aTable.NodeInfo->IsTableInfo())
        return;
    auto& info = static_cast<TTableInfo&>(*aTable.NodeInfo);
    info.SetLengthAndInitializeAll();
    // Follows the same rule as GetColumnWidthElement, which can't be called here because there is
    // no layout object yet, only the table element.
    const auto columnElement = [&info](int32_t aColumn) -> const TElement* {
        if (aColumn < 0 || aColumn >= static_cast<int32_t>(info.TableColumnInfo.size()))
            return nullptr;
        const TElement* e = info.TableColumnInfo[At(aColumn)];
        if (e == nullptr)
            return nullptr;
        if (IsAutoOrShrink(Computed(*e).width))
            if (const auto* group = AsElementNode(e->parentNode());
                group != nullptr && group->Style() != nullptr && group->Style()->Co_IsTableColumnGroup)
                e = group;
        return IsAutoOrShrink(Computed(*e).width) || Computed(*e).width.ValueType == 0 ? nullptr : e;
    };
    const auto classify = [&](TElement& aRow) {
        ForEachCell(aRow, [&](TElement& cell, TTableCellInfo& c) {
            // A width on the column element outweighs the cell's, except that a percentage on
            // either side makes the column a percentage one: a 100 px column holding a 20% cell
            // counts as Percent. With no column width, the cell's own width picks the kind.
            const TDoubleTypeStyle& w = Computed(cell).width;
            int32_t kind = ColumnKind::Fixed;
            if (const TElement* e = columnElement(c.ColIndex))
                kind = IsPercentage(Computed(*e).width) || IsPercentage(w) ? ColumnKind::Percent
                                                                           : ColumnKind::Fixed;
            else if (IsPercentage(w))
                kind = ColumnKind::Percent;
            else if (IsAutoOrShrink(w) || w.ValueType == 0)
                kind = ColumnKind::Auto;
            // The kind goes to every column the cell covers. A fixed width on a spanning cell says
            // nothing about a single column, so a 200 px cell over two columns marks both
            // SpannedFixed rather than Fixed, and DistributeSpannedCellWidths can treat them
            // apart.
            for (int32_t i = c.ColIndex; i < c.ColIndex + c.colspan; ++i)
                info.RaiseColumnKind(i, c.colspan > 1 && kind == ColumnKind::Fixed ? ColumnKind::SpannedFixed
                                                                                   : kind);
        });
    };
    for (TNode* child = aTable.firstChild(); child != nullptr; child = child->nextSibling()) {
        TElement* element = AsShownElement(child);
        if (element == nullptr)
            continue;
        if (element->Style()->Co_IsTableRow)
            classify(*element);
        else if (element->Style()->Co_IsTableSection)
            for (TNode* row = element->firstChild(); row != nullptr; row = row->nextSibling())
                if (TElement* r = AsShownElement(row); r != nullptr && r->Style()->Co_IsTableRow)
                    classify(*r);
    }
    // Has to stand between the walk that settles the kinds and the decision below, which reads
    // HasPercWidths.
    info.SetHasPercWidths();
    bool single = true;
    if (!aTable.Style()->Co_IsTableFixedLayout) {
        const TUsedStyleRecord& u = Used(aTable);
        const bool autoWidth = IsAutoOrShrink(u.width);
        const bool doubleParent = aTable.HasStatus(NodeStatus::HASDOUBLEPASSPARENT);
        const TElement* caption = info.FCaptionNode;
        // One pass is enough only if all four conditions hold. An automatic table may have neither
        // percentage columns nor a double-pass parent; a percentage table may have no such parent;
        // a table without columns may not have a caption of automatic width; and the count of
        // automatic spanned columns must be 0 for an automatic table, at most 1 otherwise. A
        // fixed-layout table skips the test and stays single.
        single = (!autoWidth || (!info.HasPercWidths && !doubleParent)) &&
                 (!IsPercentage(Computed(aTable).width) || !doubleParent) &&
                 (info.ColCount != 0 || caption == nullptr || !IsAutoOrShrink(Used(*caption).width)) &&
                 info.CountAutoSpannedColumns() < (autoWidth ? 1 : 2);
    }
    // The flag is written either way, so a table that needed two passes before loses it when its
    // columns no longer ask for them. LayoutTableBox branches on it.
    aTable.SetStatusFlags(NodeStatus::DOUBLEPASS, !single);
}

// Width gathering.

TElement* TTableLayout::GetColumnWidthElement(int32_t aColumn) const {
    // Finds the element that gives a column its width, or null if none does. The bounds test also
    // covers a table without column elements, whose list is empty.
    if (aColumn < 0 || aColumn >= static_cast<int32_t>(FInfo.TableColumnInfo.size()))
        return nullptr;
    TElement* e = FInfo.TableColumnInfo[At(aColumn)];
    if (e == nullptr)
        return nullptr;
    // A column without a width of its own takes its group's: a plain column in a group 80 px wide
    // yields the group. If the group has no width either, the test below turns the result into
    // null.
    if (IsAutoOrShrink(Computed(*e).width))
        if (auto* group = AsElementNode(e->parentNode()); group != nullptr && group != &FTable &&
                                                          group->Style() != nullptr &&
                                                          group->Style()->Co_IsTableColumnGroup)
            e = group;
    return IsAutoOrShrink(Computed(*e).width) || Computed(*e).width.ValueType == 0 ? nullptr : e;
}

void TTableLayout::CalculateColumnElementBoxes() {
    TEnclosureRecord e = FTable.ChildrenEncl;
    // Percentages on columns count the room left after the gaps: a table offering 400 with 3
    // columns and a spacing of 2 leaves 400 - 8 = 392, so a 25% column gets 98.
    e.width = std::max(0.0f, e.width - static_cast<float>(FInfo.ColCount + 1) * SpacingH());
    const TElement* before = nullptr;
    const TElement* lastGroup = nullptr;
    for (int32_t i = FInfo.ColCount - 1; i >= 0; --i) {
        TElement* column = FInfo.TableColumnInfo.empty() ? nullptr : FInfo.TableColumnInfo[At(i)];
        // A column element that covers several grid columns appears in neighbouring entries, so
        // comparing with the entry before is enough to compute its box once. lastGroup does the
        // same for groups.
        if (column == nullptr || column == before)
            continue;
        before = column;
        column->Layout().Enclosure = e;
        CalculateBox(*column, e.width, e.height);
        auto* group = AsElementNode(column->parentNode());
        if (group != nullptr && group != &FTable && group != lastGroup && group->Style() != nullptr &&
            group->Style()->Co_IsTableColumnGroup) {
            lastGroup = group;
            group->Layout().Enclosure = e;
            CalculateBox(*group, e.width, e.height);
        }
    }
}

// Resolves the cell's box in its row's room, then lets the column element's width replace the
// cell's where it wins. The result tells whether the width is to be treated as a percentage;
// aColumn stays non-null only if the cell took its width from that element.
bool TTableLayout::ApplyColumnElementWidthToCell(TElement& aRow, TElement& aCell, TElement*& aColumn) {
    aCell.Layout().Enclosure = aRow.ChildrenEncl;
    FWorkers.CalculateChildrenEncl(aCell);
    // The row is the block that offers a cell its room.
    CalculateBox(aCell, aRow.ChildrenEncl.width, aRow.ChildrenEncl.height);
    TUsedStyleRecord& u = MutableUsed(aCell);
    const bool p = IsPercentage(Computed(aCell).width);
    // A percentage covers the cell's padding and border as well, so they come off to leave the
    // content width: 200 resolved with 10 of edges becomes 190. SetSingleColumnCellWidths adds the
    // 10 back.
    if (p)
        u.width.Value -= HB(aCell);
    const TTableCellInfo& info = *CellInfo(aCell);
    aColumn = GetColumnWidthElement(info.ColIndex);
    if (aColumn == nullptr)
        return p;
    const bool q = IsPercentage(Computed(*aColumn).width);
    bool takes = false;
    bool result = p || q;
    // When just one of the two widths is a percentage, that one wins whatever the numbers are.
    if (p != q) {
        if (q)
            takes = true;
        else
            aColumn = nullptr;
        result = true;
    } else if ((p && Computed(*aColumn).width.Value < Computed(aCell).width.Value) ||
               (!p && Used(*aColumn).width.Value - HB(aCell) < u.width.Value)) {
        // With both of the same sort the larger wins, and a tie goes to the column. Percentages
        // are compared as written, other widths as content widths: a 100 px column against an 80
        // px cell with 10 of edges is 90 against 80, so the cell takes 90.
        aColumn = nullptr;
    } else {
        takes = true;
    }
    if (takes) {
        u.width = {Used(*aColumn).width.Value - HB(aCell), UnitCode::Px};
        // The cell's limits are applied again because the width now comes from the column. The
        // minimum is applied second, so it prevails over a smaller maximum.
        if (u.max_width.ValueType != UnitCode::KeywordNone && u.width.Value > u.max_width.Value)
            u.width.Value = u.max_width.Value;
        if (Greater(u.min_width.Value, 0) && u.min_width.Value > u.width.Value)
            u.width.Value = u.min_width.Value;
    }
    return result;
}

// Enters a cell of one column into that column's lists. The minimum and the content estimate are
// raised whatever the kind; the width depends on the cell's own kind and on the one the column has
// reached so far.
void TTableLayout::SetSingleColumnCellWidths(TElement& aCell, const TElement* aColumn, bool aSecondPass,
                                             bool aIsPercent) {
    const TTableCellInfo& c = *CellInfo(aCell);
    const int32_t i = c.ColIndex;
    if (i < 0 || i >= FInfo.ColCount)
        return;
    const TUsedStyleRecord& u = Used(aCell);
    const float hb = HB(aCell);
    float& width = FInfo.ColWidthLst[At(i)];
    FInfo.ColMinWidthLst[At(i)] = std::max(FInfo.ColMinWidthLst[At(i)], u.min_width.Value + hb);
    if (const TCoordOrigInfo* origin = CoordOrigInfoOf(&aCell);
        origin != nullptr && IsSet(origin->EstimatedMinWidth))
        FInfo.ColEstWidthLst[At(i)] = std::max(FInfo.ColEstWidthLst[At(i)], hb + origin->EstimatedMinWidth);
    const float laidOut = aCell.LayoutValues().width;
    const int32_t kind = FInfo.ColumnTypeLst[At(i)];
    if (aIsPercent) {
        // After the cells have been laid out once, a double-pass table takes the width the cell
        // measured instead of the one resolved from the style.
        const float m =
            aSecondPass && FTable.HasStatus(NodeStatus::DOUBLEPASS) ? laidOut : hb + u.width.Value;
        // In a column that is not yet a percentage one, this cell's width replaces whatever other
        // cells gave; between percentage cells the wider one stays, so 80 followed by 120 gives
        // 120.
        width = kind == ColumnKind::Percent ? std::max(width, m) : m;
        const float percentage =
            aColumn != nullptr ? Computed(*aColumn).width.Value : Computed(aCell).width.Value;
        if (TableLength::Zero(percentage))
            return;
        FInfo.RaiseColumnKind(i, ColumnKind::Percent);
        FInfo.ColPercValueLst[At(i)] = std::max(FInfo.ColPercValueLst[At(i)], percentage);
        return;
    }
    // An automatic cell widens its column by what it measured, but only where no fixed or
    // percentage width has claimed the column. Otherwise long content would override the author's
    // width here; its minimum still counts through the lists above.
    if (IsAutoOrShrink(u.width)) {
        if (kind != ColumnKind::Fixed && kind != ColumnKind::Percent)
            width = std::max(width, laidOut);
        return;
    }
    if (kind == ColumnKind::Percent)
        return;
    const float w = FTable.HasStatus(NodeStatus::DOUBLEPASS) && FTable.HasStatus(NodeStatus::SECOND_PASS)
                        ? laidOut
                        : hb + u.width.Value;
    // The first fixed width replaces what automatic cells measured, later ones keep the maximum.
    // In a column not yet Fixed, a measured 150 gives way to a fixed 100, and a further fixed 120
    // then raises it to 120.
    width = kind == ColumnKind::Fixed ? std::max(width, w) : w;
    FInfo.RaiseColumnKind(i, ColumnKind::Fixed);
}

// Makes the columns under a spanning cell wide enough for it, adding just what they lack. It
// relies on the cells of one column having been entered already; run earlier, it would find too
// little width and spread too much.
void TTableLayout::DistributeSpannedCellWidths(TElement& aCell) {
    const TTableCellInfo& c = *CellInfo(aCell);
    const int32_t from = std::max(c.ColIndex, 0);
    const int32_t to = std::min(c.ColIndex + c.colspan - 1, FInfo.ColCount - 1);
    if (from > to)
        return;
    // The counts by kind are taken once, before anything is spread, and choose which columns have
    // to give way below.
    const int32_t na = FInfo.CountAutoColumnsEx(from, to);
    const int32_t ns = FInfo.CountSpannedFixedWidthColumnsEx(from, to);
    const int32_t nf = FInfo.CountFixedWidthColumnsEx(from, to);
    // The gaps inside the span belong to the cell too. With a colspan of 3 and a spacing of 2, a
    // need of 304 asks 300 of the columns; if they sum to 240, 60 is spread.
    const float sp = static_cast<float>(c.colspan - 1) * SpacingH();
    float minSum = FInfo.SumAllMinWidthEx(from, to);
    float wSum = FInfo.SumAllWidthEx(from, to);
    const TUsedStyleRecord& u = Used(aCell);
    const TCoordOrigInfo* origin = CoordOrigInfoOf(&aCell);
    const float estimate =
        origin != nullptr && IsSet(origin->EstimatedMinWidth) ? origin->EstimatedMinWidth : 0;
    const float hb = HB(aCell);
    // Padding and border are added to the larger of the content estimate and the used width,
    // because the column lists hold whole cell widths, edges included.
    float need = hb + std::max(estimate, u.width.Value);
    // The widest the measured content wants (its max-content width) is spread over the columns,
    // as a single column's cell gives its own.
    if (FTable.HasStatus(NodeStatus::SECOND_PASS) || IsAutoOrShrink(u.width))
        need = std::max(need, aCell.LayoutValues().width);
    const float needMin = hb + std::max(estimate, u.min_width.Value);
    const float newWidth = need - sp;
    const float newMin = needMin - sp;
    const bool percent = IsPercentage(Computed(aCell).width);
    if (wSum < newWidth) {
        // A percentage cell widens the columns that are not percentages, or all of them if there
        // are no others. For other cells automatic columns go first, then SpannedFixed ones; Fixed
        // columns are widened only when neither of those is in the span, and percentage columns
        // only when they are alone.
        if (percent) {
            if (na + ns + nf == 0)
                FInfo.SC_IncAllWidths(from, to, wSum, newWidth);
            else
                FInfo.SC_IncNonPercWidths(na + ns + nf, from, to, wSum, newWidth);
        } else if (na > 0) {
            FInfo.SC_IncAutoWidths(na, from, to, wSum, newWidth);
        } else if (ns > 0) {
            FInfo.SC_IncSpannedFixedWidths(ns, from, to, wSum, newWidth);
        } else if (nf == 0) {
            FInfo.SC_IncAllWidths(from, to, wSum, newWidth);
        } else {
            FInfo.SC_IncFixedWidths(nf, from, to, wSum, newWidth);
        }
        // The minimum step below takes the current total, which the spreading has just changed.
        wSum = FInfo.SumAllWidthEx(from, to);
    }
    // Minimum widths are raised kind by kind in the same order of preference. The sum is taken
    // afresh before each further step, so the less flexible columns are touched only if the
    // earlier ones did not cover the need.
    if (minSum < newMin) {
        if (na > 0)
            FInfo.SC_IncAutoMinWidths(na, from, to, newWidth, wSum, minSum, newMin);
        if (ns > 0 && (minSum = FInfo.SumAllMinWidthEx(from, to)) < newMin)
            FInfo.SC_IncSpannedFixedMinWidths(ns, from, to, newWidth, wSum, minSum, newMin);
        if (nf > 0 && (minSum = FInfo.SumAllMinWidthEx(from, to)) < newMin)
            FInfo.SC_IncFixedMinWidths(nf, from, to, newWidth, wSum, minSum, newMin);
        if ((minSum = FInfo.SumAllMinWidthEx(from, to)) < newMin)
            FInfo.SC_IncAllMinWidths(from, to, newWidth, wSum, minSum, newMin);
    }
    // Recorded last, so that the spreading above went by the kinds the columns had before this
    // cell left its own mark on them.
    if (percent && !TableLength::Zero(Computed(aCell).width.Value))
        FInfo.SetPercWidthEx(from, to, Computed(aCell).width.Value);
    else if (!percent && !IsAutoOrShrink(u.width))
        FInfo.SetSpannedFixedWidthEx(from, to);
}

// Gathers the column widths, and the row heights if aHeights is set, in two walks: cells of one
// column or row first, then the spanning ones, which add only what is still lacking. aSecondPass
// makes percentage cells count as measured. Cell heights are read from the layout, so aHeights
// makes sense only after the cells have been laid out.
void TTableLayout::CollectColumnWidths(bool aHeights, bool aSecondPass) {
    if (!FInfo.TableColumnInfo.empty())
        CalculateColumnElementBoxes();
    ForEachRow([&](const TRowRef& r) {
        if (r.Section != nullptr) {
            r.Section->Layout().Enclosure = FTable.ChildrenEncl;
            FWorkers.CalculateChildrenEncl(*r.Section);
        }
        // The enclosures go from the outside in: a cell's percentages are resolved against its
        // row's children's room, which must be current before ForEachCell runs.
        r.Row->Layout().Enclosure = r.Section != nullptr ? r.Section->ChildrenEncl : FTable.ChildrenEncl;
        FWorkers.CalculateChildrenEncl(*r.Row);
        if (aHeights && Used(*r.Row).height.ValueType != UnitCode::Auto)
            SetRowSpecifiedHeight(*r.Row);
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo& c) {
            TElement* column = nullptr;
            const bool percent = ApplyColumnElementWidthToCell(*r.Row, cell, column);
            if (c.colspan == 1)
                SetSingleColumnCellWidths(cell, nullptr, aSecondPass, percent);
            if (aHeights && c.rowspan == 1)
                SetSingleRowCellHeight(cell);
        });
    });
    // Once here, so that spanning cells are weighed against columns that already respect their
    // minimums, and again at the end, because the spreading changes both widths and minimums.
    FInfo.KeepMinimumWidths();
    ForEachRow([&](const TRowRef& r) {
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo& c) {
            if (c.colspan > 1)
                DistributeSpannedCellWidths(cell);
            if (aHeights && c.rowspan > 1)
                DistributeSpannedCellHeight(cell);
        });
    });
    FInfo.KeepMinimumWidths();
}

// The node-box step.

// The table's used widths as its style gives them, before its layout fixed them in pixels.
void TTableLayout::ResetUsedWidths(float aAvailWidth, float aAvailHeight) {
    // SetUsedWidth has left pixels in the used style. Without this copy an automatic table that
    // came out 300 wide would look like one with a fixed width of 300 and could not adapt to new
    // room.
    TElementStyleInfo& style = StyleInfoOf(FTable);
    style.Used.width = style.Computed.width;
    style.Used.min_width = style.Computed.min_width;
    style.Used.max_width = style.Computed.max_width;
    TUsedStyleCalculator::Us_CalculateBox(FTable, aAvailWidth, aAvailHeight);
}

// Mind the parameter order: height first here, width first in ResetUsedWidths. The step has to
// come before any gathering, since it starts the lists over and sets the room the rows are given.
void TTableLayout::CalculateBoxAndEnclosure(float aAvailHeight, float aAvailWidth) {
    FInfo.InitializeAll();
    ResetUsedWidths(aAvailWidth, aAvailHeight);
    // A known width enters the layout before the children's room is computed. An automatic one
    // leaves the layout width as it was found, to be replaced once the columns are settled.
    if (!IsAutoOrShrink(Used(FTable).width))
        FTable.Layout().width = Used(FTable).width.Value + Margins();
    FWorkers.CalculateChildrenEncl(FTable);
}

void TTableLayout::CalculateTableBoxAuto(float aAvailHeight, float aAvailWidth) {
    CalculateBoxAndEnclosure(aAvailHeight, aAvailWidth);
    CollectColumnWidths(false, false);
    // Percentages are clipped against the room the columns really have: the table's layout width
    // without margins, gaps, padding and border.
    if (FInfo.HasPercWidths)
        TTableWidths::ClipColumnPercentages(FInfo, FTable.LayoutValues().width - WidthBox().H - Margins());
    const float t = TTableWidths::CalculateTableWidthAndColumns(FInfo, WidthBox());
    SetUsedWidth(FTable, t);
    FInfo.SetColSameWidthLst();
    // The layout width is that of the margin box, the used width leaves the margins out. The
    // children's room is computed once more because it was based on the width before the columns
    // were settled.
    FTable.Layout().width = t + Margins();
    FWorkers.CalculateChildrenEncl(FTable);
    SetCellsSpecifiedBoxes();
    FInfo.CopyWidthLst2();
}

void TTableLayout::CalculateTableBoxFixed(float aAvailHeight, float aAvailWidth) {
    CalculateBoxAndEnclosure(aAvailHeight, aAvailWidth);
    // In fixed layout the cells' content plays no part: the widths come from column elements and
    // the first row, and DistributeFixedColumnWidths settles the rest.
    CollectFixedColumnWidths();
    const float used =
        TTableWidths::DistributeFixedColumnWidths(FInfo, Used(FTable).width.Value, WidthBox().H);
    SetUsedWidth(FTable, used);
    FInfo.SetColSameWidthLst();
    FTable.Layout().width = used + Margins();
    FWorkers.CalculateChildrenEncl(FTable);
    SetCellsSpecifiedBoxes();
    FInfo.CopyWidthLst2();
}

void TTableLayout::CollectFixedColumnWidths() {
    if (!FInfo.TableColumnInfo.empty())
        CalculateColumnElementBoxes();
    bool found = false;
    ForEachRow([&](const TRowRef& r) {
        // ForEachRow can't be stopped, so the flag passes over every row after the first shown
        // one.
        if (found)
            return;
        found = true;
        if (r.Section != nullptr) {
            r.Section->Layout().Enclosure = FTable.ChildrenEncl;
            FWorkers.CalculateChildrenEncl(*r.Section);
        }
        r.Row->Layout().Enclosure = r.Section != nullptr ? r.Section->ChildrenEncl : FTable.ChildrenEncl;
        FWorkers.CalculateChildrenEncl(*r.Row);
        SetFixedColumnWidthsFromRow(*r.Row);
    });
}

void TTableLayout::SetFixedColumnWidthsFromRow(TElement& aRow) {
    ForEachCell(aRow, [&](TElement& cell, TTableCellInfo& c) {
        const bool hasWidth = !IsAutoOrShrink(Computed(cell).width) && Computed(cell).width.ValueType != 0;
        // Only a cell with a width of its own needs its box resolved here; for the others the used
        // width is not entered in the lists.
        if (hasWidth) {
            cell.Layout().Enclosure = aRow.ChildrenEncl;
            FWorkers.CalculateChildrenEncl(cell);
            const TEnclosureRecord block = ParentChildrenEncl(cell);
            CalculateBox(cell, block.width, block.height);
        }
        const auto fromColumn = [&](int32_t i, const TElement& e) {
            FInfo.ColWidthLst[At(i)] = Used(e).width.Value;
            FInfo.RaiseColumnKind(i,
                                  IsPercentage(Computed(e).width) ? ColumnKind::Percent : ColumnKind::Fixed);
        };
        const int32_t kind = IsPercentage(Computed(cell).width) ? ColumnKind::Percent : ColumnKind::Fixed;
        if (c.colspan == 1) {
            if (c.ColIndex < 0 || c.ColIndex >= FInfo.ColCount)
                return;
            // A column element's width is taken without comparing it with the cell's, unlike in
            // ApplyColumnElementWidthToCell.
            if (const TElement* e = GetColumnWidthElement(c.ColIndex)) {
                fromColumn(c.ColIndex, *e);
            } else if (hasWidth) {
                FInfo.ColWidthLst[At(c.ColIndex)] = Used(cell).width.Value + HB(cell);
                FInfo.RaiseColumnKind(c.ColIndex, kind);
            }
            return;
        }
        // A spanning cell's width, edges included, is divided evenly over its columns: 200 plus 10
        // over a colspan of 3 makes 70 each. A column element inside the span still sets its own
        // column instead.
        const float share = (Used(cell).width.Value + HB(cell)) / static_cast<float>(c.colspan);
        for (int32_t i = std::min(c.ColIndex + c.colspan, FInfo.ColCount) - 1; i >= c.ColIndex; --i) {
            if (const TElement* e = GetColumnWidthElement(i)) {
                fromColumn(i, *e);
            } else if (hasWidth) {
                FInfo.ColWidthLst[At(i)] = share;
                FInfo.RaiseColumnKind(i, kind);
            }
        }
    });
}

// Minimum-width estimation.

float TTableLayout::GetTableEstimatedMinWidth() {
    // A table nested below the box cap is never prepared by the layout passes, nor laid out: it
    // has no column lists to gather an estimate in.
    if (!FInfo.Sized())
        return 0;
    // The estimate works in the same lists, enclosure and used widths as the layout itself and
    // leaves them changed. A later layout must therefore begin with CalculateBoxAndEnclosure,
    // which starts them over.
    FInfo.InitializeAll();
    const TEnclosureRecord block = ParentChildrenEncl(FTable);
    FTable.Layout().Enclosure = block;
    ResetUsedWidths(block.width, block.height);
    if (!IsAutoOrShrink(Used(FTable).width))
        FTable.Layout().width = Used(FTable).width.Value + Margins();
    FWorkers.CalculateChildrenEncl(FTable);
    const bool fixed = FTable.Style()->Co_IsTableFixedLayout;
    if (fixed) {
        CollectFixedColumnWidths();
    } else {
        for (TNode* child = FTable.firstChild(); child != nullptr; child = child->nextSibling()) {
            TElement* e = AsShownElement(child);
            if (e == nullptr || !e->Style()->Co_IsTableSection)
                continue;
            // The first header group and the first footer group are kept as the special sections.
            // PlaceRowsVertically places any further one like an ordinary section, in document
            // order.
            if (e->Style()->Co_IsTableHeaderGroup && FInfo.FTableHeadSection == nullptr)
                FInfo.FTableHeadSection = e;
            else if (e->Style()->Co_IsTableFooterGroup && FInfo.FTableFootSection == nullptr)
                FInfo.FTableFootSection = e;
        }
        // Must run before the gathering, which reads EstimatedMinWidth from each cell to fill
        // ColEstWidthLst and to size spanning cells.
        EstimateContentMinWidths();
        CollectColumnWidths(false, false);
    }
    const TTableWidthBox box = WidthBox();
    // A percentage width depends on the room that is still being worked out, so it can't serve as
    // a lower bound; a plain length can.
    const bool widthCounts = !box.WidthIsAuto && !IsPercentage(Computed(FTable).width);
    const float result = TableEstimatedMinWidth(FInfo, fixed, widthCounts,
                                                Used(FTable).width.Value + Margins(), box.H + Margins());
    CoordOrigInfoOf(&FTable, true)->EstimatedMinWidth = result;
    return result;
}

// Each cell's content estimate, which the gathering raises its column's minimum to, and the
// caption's, which does not enter the table's.
void TTableLayout::EstimateContentMinWidths() {
    TInlineMinWidth estimate(FContext.Inline);
    ForEachRow([&](const TRowRef& r) {
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo& /*c*/) {
            CoordOrigInfoOf(&cell, true)->EstimatedMinWidth = estimate.ChildrenMinWidth(cell);
        });
    });
    // The caption's estimate is picked up by WidthBox as CaptionMinWidth.
    for (TNode* child = FTable.firstChild(); child != nullptr; child = child->nextSibling())
        if (TElement* caption = AsShownElement(child);
            caption != nullptr && caption->Style()->Co_IsTableCaption)
            CoordOrigInfoOf(caption, true)->EstimatedMinWidth = estimate.ChildrenMinWidth(*caption);
}

// Horizontal placement.

void TTableLayout::SetCellHorizontalBox(TElement& aCell) {
    // Column widths and gaps give the cell's place. With columns of 50, 60 and 70 and a spacing of
    // 2, a cell at column 1 with a colspan of 2 gets left = 50 + 2 * 2 = 54 and width = 60 + 70 +
    // 2 = 132. The used width is what remains of that without the cell's edges.
    const TTableCellInfo& c = *CellInfo(aCell);
    const float sh = SpacingH();
    TNodeLayout& layout = aCell.Layout();
    const int32_t from = std::max(c.ColIndex, 0);
    layout.left = FInfo.SumAllWidthEx(0, from - 1) + static_cast<float>(from + 1) * sh;
    layout.width = FInfo.SumAllWidthEx(from, from + c.colspan - 1) + static_cast<float>(c.colspan - 1) * sh;
    SetUsedWidth(aCell, layout.width - HorzEdges(aCell));
}

// Gives column and group elements their horizontal boxes by running x along the table. place
// returns the width it set, so that the caller can step past it and the following gap.
void TTableLayout::PlaceColumnElements() {
    const float sh = SpacingH();
    const auto place = [&](TElement& aElement, float aX) -> float {
        const TTableColInfo* info = ColInfo(aElement);
        TNodeLayout& layout = aElement.Layout();
        layout.left = aX;
        layout.width = 0;
        // An element that starts beyond the grid keeps width 0, and one that reaches beyond is
        // cut: start 1 with a span of 5 in a grid of 3 columns ends at column 2.
        if (info != nullptr && info->StartColIdx < FInfo.ColCount) {
            const int32_t last = std::min(info->StartColIdx + info->span, FInfo.ColCount) - 1;
            layout.width = FInfo.SumAllWidthEx(info->StartColIdx, last) +
                           sh * static_cast<float>(last - info->StartColIdx);
        }
        return layout.width;
    };
    float x = sh;
    for (TNode* child = FTable.firstChild(); child != nullptr; child = child->nextSibling()) {
        TElement* element = AsShownElement(child);
        if (element == nullptr)
            continue;
        const TStyle& s = *element->Style();
        // The walk ends at the first row or section, so a column element that follows one gets no
        // horizontal box here.
        if (s.Sp_IsTableRow || s.Sp_IsTableSection)
            break;
        if (s.Sp_IsTableColumnGroup) {
            const float width = place(*element, x);
            // Columns inside a group run on their own x from the group's left edge, while the
            // outer x moves on by the group's whole width, inner gaps included.
            float inner = x;
            for (TNode* col = element->firstChild(); col != nullptr; col = col->nextSibling())
                if (TElement* c = AsShownElement(col); c != nullptr && c->Style()->Sp_IsTableColumn)
                    inner += place(*c, inner) + sh;
            x += width + sh;
        } else if (s.Sp_IsTableColumn) {
            x += place(*element, x) + sh;
        }
    }
}

void TTableLayout::SetCellsSpecifiedBoxes() {
    ForEachRow([&](const TRowRef& r) {
        const TUsedStyleRecord& ru = Used(*r.Row);
        if (ru.height.ValueType != UnitCode::Auto)
            r.Row->Layout().height = ru.height.Value + VM(*r.Row);
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo&) {
            SetCellHorizontalBox(cell);
            const TUsedStyleRecord& u = Used(cell);
            // In loose mode a cell's specified height already includes its vertical edges, so
            // adding them would count them twice. DistributeSpannedCellHeight makes the same
            // distinction.
            if (u.height.ValueType != UnitCode::Auto)
                cell.Layout().height = u.height.Value + (FContext.LooseMode ? 0 : VM(cell));
        });
    });
    PlaceColumnElements();
}

// Stacks the rows in document order and returns the position below the last gap. With BorderTop
// 20, a spacing of 2 and rows of 30 and 40, the rows start at 22 and 54 and the result is 96.
// PlaceRowsVertically replaces these positions when the table is finished.
float TTableLayout::PlaceRows() {
    const float sv = SpacingV();
    float y = FInfo.BorderTop + sv;
    ForEachRow([&](const TRowRef& r) {
        const TTableRowInfo* row = r.Row->NodeInfo && r.Row->NodeInfo->IsTableRowInfo()
                                       ? static_cast<const TTableRowInfo*>(r.Row->NodeInfo.get())
                                       : nullptr;
        // A row without a valid number in the grid gets height 0, though the gap after it is still
        // added.
        const float height = row != nullptr && row->RowIndex >= 0 && row->RowIndex < FInfo.RowCount
                                 ? FInfo.ColHeightLst[At(row->RowIndex)]
                                 : 0;
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo&) {
            SetCellHorizontalBox(cell);
            cell.Layout().top = y;
        });
        r.Row->Layout().top = y;
        r.Row->Layout().height = height;
        y += height + sv;
    });
    PlaceColumnElements();
    return y;
}

// Row heights.

void TTableLayout::SetRowSpecifiedHeight(TElement& aRow) {
    const TEnclosureRecord block = ParentChildrenEncl(aRow);
    CalculateBox(aRow, block.width, block.height);
    const auto* info = static_cast<const TTableRowInfo*>(aRow.NodeInfo.get());
    // The cast pointer is read only once the record has proved to be a row's and its number lies
    // within the height list.
    if (info == nullptr || !aRow.NodeInfo->IsTableRowInfo() || info->RowIndex < 0 ||
        info->RowIndex >= FInfo.RowCount)
        return;
    float& entry = FInfo.ColHeightLst[At(info->RowIndex)];
    entry = std::max(entry, Used(aRow).height.Value);
    // A row marked Fixed is spared by GrowRows as long as an automatic row in the same range can
    // take the extra height. The type is looked at again because CalculateBox has run since the
    // caller's test.
    if (Used(aRow).height.ValueType != UnitCode::Auto)
        FInfo.RaiseRowKind(info->RowIndex, RowKind::Fixed);
}

void TTableLayout::SetSingleRowCellHeight(TElement& aCell) {
    const TTableCellInfo& c = *CellInfo(aCell);
    if (c.RowIndex < 0 || c.RowIndex >= FInfo.RowCount)
        return;
    float& entry = FInfo.ColHeightLst[At(c.RowIndex)];
    // A row is as tall as the tallest of its cells with a rowspan of 1, by their laid-out heights,
    // so the cells must have been laid out in this pass.
    entry = std::max(entry, aCell.LayoutValues().height);
    if (Used(aCell).height.ValueType != UnitCode::Auto)
        FInfo.RaiseRowKind(c.RowIndex, RowKind::Fixed);
}

// Raises the rows of a range to at least aNeed in total and never shrinks them. Automatic rows
// take the whole difference if there are any: with an automatic row of 20, a fixed one of 30 and a
// need of 80, the missing 30 goes to the first. Only a range without automatic rows grows as a
// whole.
void TTableLayout::GrowRows(int32_t aFrom, int32_t aTo, float aNeed) {
    aFrom = std::max(aFrom, 0);
    aTo = std::min(aTo, FInfo.RowCount - 1);
    if (aFrom > aTo)
        return;
    const float sum = FInfo.SumAllHeightEx(aFrom, aTo);
    if (!(sum < aNeed))
        return;
    const int32_t autoRows = FInfo.CountAutoRowsEx(aFrom, aTo);
    if (autoRows == 0)
        FInfo.IncAllHeights(aFrom, aTo, sum, aNeed);
    else
        FInfo.IncAutoHeights(autoRows, aFrom, aTo, sum, aNeed);
}

void TTableLayout::DistributeSpannedCellHeight(TElement& aCell) {
    const TTableCellInfo& c = *CellInfo(aCell);
    const float height = aCell.LayoutValues().height;
    const float used = Used(aCell).height.Value;
    const float need = FContext.LooseMode ? std::max(used, height) : std::max(used + V(aCell), height);
    // The gaps between the spanned rows already give the cell part of its height: a need of 82
    // over 2 rows with a spacing of 2 asks 80 of the rows.
    GrowRows(c.RowIndex, c.RowIndex + c.rowspan - 1, need - static_cast<float>(c.rowspan - 1) * SpacingV());
}

void TTableLayout::SetSectionSpecifiedHeight(TElement& aSection) {
    const TEnclosureRecord block = ParentChildrenEncl(aSection);
    CalculateBox(aSection, block.width, block.height);
    if (!aSection.NodeInfo || !aSection.NodeInfo->IsTableSectionInfo())
        return;
    const auto& info = static_cast<const TTableSectionInfo&>(*aSection.NodeInfo);
    // The section's gaps lie between its rows, one fewer than there are rows; the outer ones
    // belong to the table.
    const float need =
        Used(aSection).height.Value + V(aSection) - static_cast<float>(info.RowCount - 1) * SpacingV();
    GrowRows(info.RowIndex, info.RowIndex + info.RowCount - 1, need);
    // Marking the rows Fixed keeps DistributeTableHeight from stretching them while the table has
    // automatic rows elsewhere.
    FInfo.SetFixedHeightEx(info.RowIndex, info.RowIndex + info.RowCount - 1);
}

void TTableLayout::DistributeTableHeight() {
    const TUsedStyleRecord& u = Used(FTable);
    if (u.height.ValueType == UnitCode::Auto)
        return;
    // The table's used height includes padding and border, and there is a gap above each row and
    // below the last. A height of 200 with 10 of edges, 3 rows and a spacing of 2 leaves 200 - 10
    // - 8 = 182 for the rows. If they are taller already, nothing changes.
    GrowRows(0, FInfo.RowCount - 1,
             u.height.Value - V(FTable) - static_cast<float>(FInfo.RowCount + 1) * SpacingV());
}

// Rows' own heights and cells of one row go first, so that spanning cells and sections in the
// second walk add only what is still missing.
void TTableLayout::CollectAllRowHeights() {
    ForEachRow([&](const TRowRef& r) {
        if (Used(*r.Row).height.ValueType != UnitCode::Auto)
            SetRowSpecifiedHeight(*r.Row);
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo& c) {
            if (c.rowspan == 1)
                SetSingleRowCellHeight(cell);
        });
    });
    const TElement* lastSection = nullptr;
    ForEachRow([&](const TRowRef& r) {
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo& c) {
            if (c.rowspan > 1)
                DistributeSpannedCellHeight(cell);
        });
        // ForEachRow names the section again with each of its rows; lastSection makes its height
        // count once, at its first row.
        if (r.Section != nullptr && r.Section != lastSection) {
            lastSection = r.Section;
            if (Used(*r.Section).height.ValueType != UnitCode::Auto)
                SetSectionSpecifiedHeight(*r.Section);
        }
    });
}

// Vertical placement.

void TTableLayout::SetCellHeightFromRows(TElement& aCell) {
    const TTableCellInfo& c = *CellInfo(aCell);
    const int32_t from = std::max(c.RowIndex, 0);
    const int32_t to = std::min(c.RowIndex + c.rowspan - 1, FInfo.RowCount - 1);
    // The cell covers its rows and the gaps between them: rows of 30 and 40 with a spacing of 2
    // make 72. This overwrites the height the cell measured, so CollectAllRowHeights must have
    // read that before.
    float height = FInfo.SumAllHeightEx(from, to) + static_cast<float>(to - from) * SpacingV();
    TNodeLayout& layout = aCell.Layout();
    layout.height = height;
    MutableUsed(aCell).height = {height - VM(aCell), UnitCode::Px};
}

void TTableLayout::SetCellHeightsFromRows() {
    ForEachRow([&](const TRowRef& r) {
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo& c) {
            SetCellHeightFromRows(cell);
            c.SameWidth = false;
        });
    });
}

// Sets the final vertical positions. Unlike PlaceRows it puts the header section first and the
// footer section last wherever they stand in the document; heights are still found by RowIndex, so
// the order of placing does not disturb them. It returns the position below the last gap.
float TTableLayout::PlaceRowsVertically() {
    const float sv = SpacingV();
    const float sh = SpacingH();
    const float a = FInfo.BorderTop + sv;
    float y = a;
    const auto placeRow = [&](TElement& aRow, float aWidth) {
        const auto* info = aRow.NodeInfo && aRow.NodeInfo->IsTableRowInfo()
                               ? static_cast<const TTableRowInfo*>(aRow.NodeInfo.get())
                               : nullptr;
        const float height = info != nullptr && info->RowIndex >= 0 && info->RowIndex < FInfo.RowCount
                                 ? FInfo.ColHeightLst[At(info->RowIndex)]
                                 : 0;
        ForEachCell(aRow, [&](TElement& cell, TTableCellInfo&) {
            // A second pass lays the cells out afresh: their columns place them again.
            SetCellHorizontalBox(cell);
            SetCellHeightFromRows(cell);
            cell.Layout().top = y;
        });
        TNodeLayout& layout = aRow.Layout();
        layout.top = y;
        layout.left = sh;
        layout.width = aWidth - 2 * sh;
        layout.height = height;
        y += height + sv;
    };
    const auto placeSection = [&](TElement& aSection) {
        TNodeLayout& layout = aSection.Layout();
        layout.top = y;
        layout.left = sh;
        layout.width = FTable.ChildrenEncl.width - 2 * sh;
        const float start = y;
        for (TNode* row = aSection.firstChild(); row != nullptr; row = row->nextSibling())
            if (TElement* r = AsShownElement(row); r != nullptr && r->Style()->Co_IsTableRow)
                placeRow(*r, aSection.ChildrenEncl.width);
        // y has already moved past the gap after the last row, which is not part of the section. A
        // section without rows would come out negative by that gap, hence the lower limit of 0.
        layout.height = std::max(0.0f, y - start - sv);
    };
    for (TNode* child = FTable.firstChild(); child != nullptr; child = child->nextSibling())
        if (TElement* e = AsShownElement(child);
            e != nullptr && (e->Style()->Sp_IsTableColumn || e->Style()->Sp_IsTableColumnGroup))
            e->Layout().top = a;
    if (FInfo.FTableHeadSection != nullptr)
        placeSection(*FInfo.FTableHeadSection);
    for (TNode* child = FTable.firstChild(); child != nullptr; child = child->nextSibling()) {
        TElement* e = AsShownElement(child);
        if (e == nullptr || e == FInfo.FTableHeadSection || e == FInfo.FTableFootSection)
            continue;
        if (e->Style()->Co_IsTableRow)
            placeRow(*e, FTable.ChildrenEncl.width);
        else if (e->Style()->Co_IsTableSection)
            placeSection(*e);
    }
    if (FInfo.FTableFootSection != nullptr)
        placeSection(*FInfo.FTableFootSection);
    // Column elements span all the rows, so their height has to wait until y is known. From 22 to
    // 96 with a spacing of 2 that is 72.
    for (TNode* child = FTable.firstChild(); child != nullptr; child = child->nextSibling())
        if (TElement* e = AsShownElement(child);
            e != nullptr && (e->Style()->Sp_IsTableColumn || e->Style()->Sp_IsTableColumnGroup))
            e->Layout().height = std::max(0.0f, y - a - sv);
    return y;
}

void TTableLayout::PlaceCaption() {
    TElement* caption = FInfo.FCaptionNode;
    if (caption == nullptr || caption->IsIgnored())
        return;
    TNodeLayout& layout = caption->Layout();
    // Children are placed from the table's content corner, so a caption above goes back by padding
    // and border to the outer edge: 4 of padding and 1 of border give -5. BorderHeight must be
    // final by now, since a caption below is placed by it.
    layout.top = Used(*caption).caption_side == 2
                     ? FInfo.BorderHeight
                     : -(Used(FTable).padding_top.Value + Computed(FTable).border_top_width.Value);
    layout.left = -(Used(FTable).padding_left.Value + Computed(FTable).border_left_width.Value);
}

// Moves the content of cells whose vertical alignment is top, middle or bottom, measured as the
// cell's height was (line boxes included). The children of a cell are in its coordinates, and so are
// the descendants of those that are not origins themselves: they all move.
void TTableLayout::AlignAllCellContents() {
    ForEachRow([&](const TRowRef& r) {
        ForEachCell(*r.Row, [&](TElement& cell, TTableCellInfo&) {
            // Any other alignment, baseline included, leaves the content where the cell's layout
            // put it.
            const uint8_t align = Used(cell).vertical_align.ValueType;
            if (align != AlignCode::Bottom && align != AlignCode::Middle && align != AlignCode::Top)
                return;
            TNodeExt* first = nullptr;
            for (TNode* child = cell.firstChild(); child != nullptr && first == nullptr;
                 child = child->nextSibling())
                first = AsNodeExt(child);
            if (first == nullptr)
                return;
            const TSingleRect content = TBoxSizing::TablePartContent(cell, false, FContext.StrictMode);
            const float top = IsSet(content.Top) ? content.Top : 0;
            // Bottom is the last row of pixels inside the content, hence the + 1 for the height.
            // Content without a valid bottom gets top - 1, which makes its height 0 rather than 1.
            const float bottom = IsSet(content.Bottom) && content.Bottom >= top ? content.Bottom : top - 1;
            const float contentH = bottom - top + 1;
            const float boxH = cell.LayoutValues().height - V(cell);
            if (Same(contentH, boxH) && IsZero(top))
                return;
            // Top alignment takes away the content's own offset. For content from 0 to 19 in a box
            // of 50, bottom alignment moves it by 50 - 19 - 1 = 30 and middle by 25 - 10 = 15.
            float offset = -top;
            if (align == AlignCode::Bottom)
                offset = boxH - bottom - 1;
            else if (align == AlignCode::Middle)
                offset = boxH / 2 - contentH / 2 - top;
            if (!IsZero(offset))
                TContentExtents::UpdateTopLeft(first, {0, offset});
        });
    });
}

void TTableLayout::AlignTableHorizontally() {
    TNodeLayout& layout = FTable.Layout();
    const TEnclosureRecord& e = layout.Enclosure;
    // While the parent is still measuring, its room is not final, so the table just goes to the
    // left edge and is aligned in a later pass.
    if (FTable.ParentIsFirstPass()) {
        layout.left = e.left;
        return;
    }
    // The parent's block alignment places the table's margin box: in a room of 400 starting at 10,
    // a table 300 wide goes to 110 when right-aligned and to 60 when centred.
    if (const auto* parent = AsNodeExt(FTable.parentNode()); parent != nullptr && parent->Style()) {
        const TStyle& p = *parent->Style();
        if (p.Us_IsLeftAlignedBlk)
            layout.left = e.left;
        else if (p.Us_IsRightAlignedBlk)
            layout.left = e.left + e.width - layout.width;
        else if (p.Us_IsCenterAlignedBlk)
            layout.left = e.left + (e.width - layout.width) / 2;
    }
    if (!IsFloating(FTable) && !IsAbsoluteOrFixed(FTable)) {
        // Automatic margins take the room beside the table; the margin box then spans it.
        float offset = 0;
        (void)TBlockPosition::AutoMarginCenter(FTable, offset);
    }
    // A table wider than its room may stick out on one side only. Normally that is the right: 400
    // centred in 300 would start 50 too far left and is pulled back to the room's edge. With
    // direction 2 the right edge is held instead.
    const auto* block = AsNodeExt(FTable.LayoutValues().FParentBlockNode);
    if (block == nullptr || Computed(*block).direction != 2) {
        layout.left = std::max(layout.left, e.left);
    } else {
        const float edges = Margins();
        layout.left = std::min(layout.left, e.left + e.width - Used(FTable).width.Value - edges);
    }
}

// The steps.

void TTableLayout::FinishTableLayout() {
    // The order matters throughout: row heights come from the laid-out cells, then the table's own
    // height is distributed, then the rows are placed, and only after that are the cells tall
    // enough for their content to be aligned.
    FInfo.InitColHeightLst();
    FInfo.InitRowTypeLst();
    CollectAllRowHeights();
    FInfo.CopyHeightLst2();
    DistributeTableHeight();
    // Must be set before the rows are placed, because they start below BorderTop.
    if (FInfo.FCaptionNode != nullptr && Used(*FInfo.FCaptionNode).caption_side != 2)
        FInfo.BorderTop = FInfo.FCaptionNode->LayoutValues().height;
    const float y = PlaceRowsVertically();
    FInfo.BorderHeight = y - FInfo.BorderTop + V(FTable);
    TNodeLayout& layout = FTable.Layout();
    layout.height = FInfo.BorderTop + FInfo.BorderHeight + VerticalExtras();
    // The used height is taken before the height of a caption below is added, so that caption
    // counts in the layout box but not in the used height.
    MutableUsed(FTable).height = {layout.height - VerticalExtras(), UnitCode::Px};
    layout.height += BottomCaptionHeight(FInfo);
    PlaceCaption();
    if (FTable.Style()->FCo_IsBlockNode)
        layout.baseline = layout.top + layout.height - 1;
    // Moving content is left out in the first pass, since the cells are laid out again before
    // their content takes its final place.
    if (!FTable.HasStatus(NodeStatus::FIRST_PASS))
        AlignAllCellContents();
    if (FTable.Style()->FCo_IsBlockNode)
        AlignTableHorizontally();
    // PROCESSED makes a further LayoutTableBox call settle for aligning the table instead of
    // building it again.
    FTable.SetStatusFlags(NodeStatus::CALCULATEDSIZE | NodeStatus::PROCESSED, true);
}

// Used while the parent is in its own first pass, which needs the table's size and no positions:
// nothing is placed. PROCESSED stays unset, so the full layout still follows.
void TTableLayout::FinishTableFirstPass() {
    const TEnclosureRecord block = ParentChildrenEncl(FTable);
    CalculateBoxAndEnclosure(block.height, block.width);
    CollectColumnWidths(true, true);
    FInfo.CopyWidthHeightLst();
    const float used =
        TTableWidths::SetTableWidthFromColumns(FInfo, WidthBox(), IsPercentage(Computed(FTable).width));
    SetUsedWidth(FTable, used);
    FTable.Layout().width = used + Margins();
    DistributeTableHeight();
    // The total PlaceRows would arrive at, without placing anything: rows of 30 and 40 with a
    // spacing of 2 give 70 + 3 * 2 = 76, plus padding and border.
    FInfo.BorderHeight =
        FInfo.SumAllHeight() + static_cast<float>(FInfo.RowCount + 1) * SpacingV() + V(FTable);
    TNodeLayout& layout = FTable.Layout();
    layout.height = FInfo.BorderTop + FInfo.BorderHeight + VerticalExtras();
    if (FTable.Style()->FCo_IsBlockNode)
        layout.baseline = layout.top + layout.height - 1;
    FTable.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
}

// Settles the columns from the cells' first layout. It reads their measured widths and heights, so
// it has to run before the children are reset for the second layout.
void TTableLayout::CalculateTableColumnsAfterFirstPass() {
    const TEnclosureRecord block = ParentChildrenEncl(FTable);
    CalculateBoxAndEnclosure(block.height, block.width);
    const bool autoWidth = IsAutoOrShrink(Used(FTable).width);
    FInfo.InitColHeightLst();
    FInfo.InitRowTypeLst();
    // Only an automatic table with percentage columns needs its width worked out from those
    // percentages. If that gives one, it becomes the used width in pixels, and the WidthBox taken
    // below then treats the table as one of fixed width.
    if (!FInfo.HasPercWidths || !autoWidth) {
        CollectColumnWidths(true, false);
    } else {
        CollectColumnWidths(true, true);
        const TTableWidths::TPercentWidth p = TTableWidths::CalculatePercentTableWidth(FInfo, WidthBox());
        if (p.SetsWidth)
            SetUsedWidth(FTable, p.Width);
    }
    // The measured widths, for a later run that finds the table as wide to take instead of
    // measuring again. Kept after every measurement: the program's runs after the first are not
    // recalculation runs, so a copy made only in those would never be there.
    FInfo.CopyWidthHeightLst();
    // TryOmitFirstPass compares this with the new room to judge whether the saved widths still
    // hold.
    FInfo.MeasuredInWidth = block.width;
    const float t = TTableWidths::CalculateTableWidthAndColumns(FInfo, WidthBox());
    SetUsedWidth(FTable, t);
    FTable.Layout().width = t + Margins();
    FWorkers.CalculateChildrenEncl(FTable);
    DistributeTableHeight();
    const float y = PlaceRows();
    FInfo.CopyWidthLst2();
    FInfo.BorderHeight = y - FInfo.BorderTop + V(FTable);
    TNodeLayout& layout = FTable.Layout();
    layout.height = FInfo.BorderTop + FInfo.BorderHeight;
    TCoordOrigInfo& origin = *CoordOrigInfoOf(&FTable, true);
    // The width TryOmitFirstPass must arrive at again before it may keep the columns. It is noted
    // after the final distribution, while the lists saved above hold the widths from before it.
    origin.OldUsedWidth = Used(FTable).width.Value;
    origin.OldUsedHeight = layout.height;
    layout.height += VerticalExtras();
    FTable.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
}

namespace {

// What a table's content asks of a relayout that would keep its columns.
enum class TCellContent : uint8_t {
    Plain,         // measures the same in any room its columns fit in
    RoomDependent, // a percentage length: it measures the same only in the same room
    // A shrink-to-fit box (a float, an inline-block, a nested automatic table) takes its width from
    // its own measuring pass, which runs only in the table's: the reset before a run has cleared it.
    Measured,
};

// Covers horizontal lengths alone, those that can change how wide content measures when the room
// changes.
bool HasPercentage(const TComputedStyleRecord& c) {
    return IsPercent(c.width) || IsPercent(c.min_width) || IsPercent(c.max_width) ||
           IsPercent(c.margin_left) || IsPercent(c.margin_right) || IsPercent(c.padding_left) ||
           IsPercent(c.padding_right) || IsPercent(c.text_indent);
}

TCellContent CellContentOf(TElement& aTable) {
    TCellContent content = TCellContent::Plain;
    (void)WalkChain(aTable.firstChild(), [&content](TNode* aNode) {
        const auto* element = AsElementNode(aNode);
        // Skip passes over the whole subtree, as nothing below an ignored or unstyled element is
        // measured.
        if (element == nullptr || element->IsIgnored() || element->Style() == nullptr)
            return TWalkStep::Skip;
        if (element->HasStatus(NodeStatus::DOUBLEPASS) && !element->Style()->Co_IsTableElement) {
            // The walk can end here because nothing outranks Measured. A percentage does not end
            // it, since a box further on may still turn out to be Measured.
            content = TCellContent::Measured;
            return TWalkStep::Finish;
        }
        if (HasPercentage(Computed(*element)))
            content = TCellContent::RoomDependent;
        return TWalkStep::Descend;
    });
    return content;
}

} // namespace

// Tries to rebuild the table from the columns saved by the last measurement, and returns true if
// they lead to the same width. A false result may leave used widths and lists changed; the
// measuring that follows resets them in CalculateBoxAndEnclosure.
bool TTableLayout::TryOmitFirstPass() {
    const TCoordOrigInfo* origin = CoordOrigInfoOf(&FTable);
    // Without an earlier run there is nothing to reuse, and a saved list of another length belongs
    // to a grid with another number of columns.
    if (origin == nullptr || !IsSet(origin->OldUsedWidth) ||
        FInfo.ColWidthCopy1Lst.size() != FInfo.ColWidthLst.size())
        return false;
    const TCellContent content = CellContentOf(FTable);
    if (content == TCellContent::Measured)
        return false;
    const TEnclosureRecord block = ParentChildrenEncl(FTable);
    // Cells are measured in the room the table finds. In other room they measure the same only when
    // nothing in them depends on it, the room is narrower (in wider room text that wrapped might
    // not) and the automatic table's columns fit in it (checked below, once the width is known).
    const bool sameRoom = Same(block.width, FInfo.MeasuredInWidth);
    // Columns measured in a room of 500 may be tried in 400 but not in 600, and then only for an
    // automatic width without percentages in the content.
    if (!sameRoom && (content == TCellContent::RoomDependent || !IsAutoOrShrink(Computed(FTable).width) ||
                      !Greater(FInfo.MeasuredInWidth, block.width)))
        return false;
    ResetUsedWidths(block.width, block.height);
    FInfo.RestoreWidthLst1();
    const TTableWidthBox box = WidthBox();
    if (FInfo.HasPercWidths && box.WidthIsAuto)
        (void)TTableWidths::CalculatePercentTableWidth(FInfo, box);
    const float t = TTableWidths::CalculateTableWidthAndColumns(FInfo, WidthBox());
    FInfo.SetColSameWidthLst();
    if (!Same(t, origin->OldUsedWidth))
        return false;
    // In narrower room the table must fit with space to spare: a width of 300 without margins
    // passes in 400 and fails in exactly 300.
    if (!sameRoom && !Greater(block.width, t + Margins()))
        return false;
    if (FInfo.FCaptionNode != nullptr && Used(*FInfo.FCaptionNode).caption_side == 1)
        FInfo.BorderTop = FInfo.FCaptionNode->LayoutValues().height;
    FInfo.OmitFirstPass = true;
    // The saved heights date from before the table's own height was distributed, so that step is
    // repeated on them.
    FInfo.RestoreHeightLst1();
    DistributeTableHeight();
    const float y = PlaceRows();
    FInfo.BorderHeight = y - FInfo.BorderTop + V(FTable);
    TNodeLayout& layout = FTable.Layout();
    layout.height = FInfo.BorderTop + FInfo.BorderHeight + VerticalExtras() + BottomCaptionHeight(FInfo);
    SetUsedWidth(FTable, t);
    layout.width = t + Margins();
    FTable.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
    return true;
}

// Picks the way through the layout from the status flags. A single-pass table is finished on the
// first call and merely aligned on later ones; a double-pass table is sized while its parent
// measures, and otherwise has its columns settled and its cells laid out a second time.
void TTableLayout::LayoutTableBox() {
    if (!FTable.HasStatus(NodeStatus::DOUBLEPASS)) {
        if (!FTable.HasStatus(NodeStatus::PROCESSED))
            FinishTableLayout();
        else if (FTable.Style()->FCo_IsBlockNode)
            AlignTableHorizontally();
        return;
    }
    if (FTable.ParentIsFirstPass()) {
        FinishTableFirstPass();
        return;
    }
    const auto enterSecondPass = [this] {
        FTable.Status =
            (FTable.Status & ~(NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS)) | NodeStatus::SECOND_PASS;
    };
    // A finished table keeps its size and is only aligned. With a double-pass parent this shortcut
    // is not taken, because the parent's second pass may offer other room.
    if (FTable.HasStatus(NodeStatus::PROCESSED) && !FTable.HasStatus(NodeStatus::HASDOUBLEPASSPARENT)) {
        TNodeLayout& layout = FTable.Layout();
        if (FTable.Style()->FCo_IsBlockNode) {
            layout.baseline = layout.top + layout.height - 1;
            AlignTableHorizontally();
        }
        enterSecondPass();
        FTable.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
        return;
    }
    // Columns measured now, or kept from a measurement in the same room; either way the cells are
    // laid out again at their final widths, since the reset before the run unplaced their content.
    if (!FInfo.OmitFirstPass)
        CalculateTableColumnsAfterFirstPass();
    // The flags change before the children are laid out, so that they and FinishTableLayout work
    // as in the final pass; with FIRST_PASS still set, the cells' contents would not be aligned.
    enterSecondPass();
    if (TNode* first = FTable.firstChild())
        TLayoutWorkers::SetDefaultValues2ndPass(first, true);
    FInfo.Initialize2ndPass();
    // Not a relayout from scratch: that would zero the cells' widths just set, and their text
    // would break at every word.
    if (TCoordOrigInfo* origin = CoordOrigInfoOf(&FTable))
        origin->FreeLists();
    FWorkers.LayoutChildrenFresh(FTable);
    // Runs after the cells have their final widths, because text that wraps differently now
    // changes the row heights gathered here.
    FinishTableLayout();
}
