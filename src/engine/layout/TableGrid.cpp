/*
 * Gives table elements their records and turns the rows, cells and column elements of a table into
 * a grid with row numbers, column numbers and final spans. CountTableElements drives this in three
 * walks: records, then a TGridBuilder for a table, then default vertical alignment for cells. The
 * builder counts rows, estimates the width, places cells in slots, drops columns where no cell
 * starts, binds column elements and last stretches spans written as 0. Later steps rely on numbers
 * that earlier ones stored in the records and in FInfo, FRows and FSlots, so their order is fixed.
 */
#include "engine/layout/TableGrid.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/TableRecords.h"
#include "engine/parser/Element.h"

namespace {

using TIndex = std::size_t;

// About 100 MB of placement grid.
constexpr int64_t MaxGridSlots = int64_t {1} << 22;

// A negative value would become a huge index here, so it has to be clamped or checked before the
// call.
TIndex At(int32_t i) {
    return static_cast<TIndex>(i);
}

// A child that takes part in the grid: a handled element whose style is shown.
TElement* Counting(TNode* aNode) {
    if (aNode == nullptr || aNode->nodeType() != NodeType::Element || !aNode->IsHandledNode())
        return nullptr;
    // The ignore flag is read afresh at each walk, so an extra caption hidden by CountTableRows
    // drops out of the walks after it.
    auto* element = AsElementNode(aNode);
    return element != nullptr && element->Style() != nullptr && !element->Style()->FSp_Ignore ? element
                                                                                              : nullptr;
}

// Visits direct children only. The next sibling is read after the visit, so a visitor may change
// the element's style or record but must not unlink it from aParent.
template <class TVisit> void ForEachCounting(TElement& aParent, TVisit&& aVisit) {
    for (TNode* child = aParent.firstChild(); child != nullptr; child = child->nextSibling())
        if (TElement* element = Counting(child))
            aVisit(*element);
}

// The test passed as aIs must be the one that belongs to TInfo, since nothing else justifies the
// static_cast. The result is nullptr both for a missing record and for one of another kind.
template <class TInfo> TInfo* Record(const TElement& aElement, bool (TNodeInfo::*aIs)() const) {
    return aElement.NodeInfo && ((*aElement.NodeInfo).*aIs)() ? static_cast<TInfo*>(aElement.NodeInfo.get())
                                                              : nullptr;
}
TTableCellInfo* CellInfo(const TElement& e) {
    return Record<TTableCellInfo>(e, &TNodeInfo::IsTableCellInfo);
}
TTableRowInfo* RowInfo(const TElement& e) {
    return Record<TTableRowInfo>(e, &TNodeInfo::IsTableRowInfo);
}
TTableSectionInfo* SectionInfo(const TElement& e) {
    return Record<TTableSectionInfo>(e, &TNodeInfo::IsTableSectionInfo);
}
TTableColInfo* ColInfo(const TElement& e) {
    return Record<TTableColInfo>(e, &TNodeInfo::IsTableColInfo);
}

bool IsTablePartRecord(const TNodeInfo& aInfo) {
    return aInfo.IsTableInfo() || aInfo.IsTableRowInfo() || aInfo.IsTableCellInfo() ||
           aInfo.IsTableSectionInfo() || aInfo.IsTableColInfo();
}

// One slot of the placement grid.
struct TSlot {
    TElement* Cell = nullptr; // the cell that starts here
    TElement* Section = nullptr;
    // Used marks only the slot where a cell starts, Spanned the rest of the cell's area. Both keep
    // other cells from starting there, but only Used keeps a column alive in CompactColumns.
    bool Used = false;
    bool Spanned = false;
};

// One slot of the map of used cells that resolving spans written as 0 works on.
struct TUsedCell {
    bool Used = false;
    bool HasSection = false; // a cell starts in this grid row
    TElement* Section = nullptr;
};

struct TRowRef {
    TElement* Row;
    TElement* Section; // nullptr for a row directly in the table
};

// Serves a single Build: FRows is only appended to, so a second call on the same object would
// visit the rows twice. The table and its record are held by reference and must outlive the
// builder.
class TGridBuilder {
public:
    TGridBuilder(TElement& aTable, TTableInfo& aInfo) : FTable(aTable), FInfo(aInfo) {}

    void Build() {
        // Rows are counted first because CountCellColumns cuts rowspans by RowCount and the row
        // group sizes, and reads the row numbers stored on the way.
        FInfo.RowCount = CountTableRows();
        FInfo.ColCount = CountCellColumns();
        // The computed record has the style attribute's values too.
        const TComputedStyleRecord& c = StyleInfoOf(FTable).Computed;
        // Column elements can widen the grid only in this case. Otherwise the cells alone decide
        // ColCount, and Bind drops whatever part of a column element lies beyond it.
        if (c.table_layout == 2) {
            const uint8_t widthType = c.width.ValueType;
            if (widthType != 0 && widthType != 10 && widthType != 11) {
                FInfo.ColElementsCnt = CountColumnElementColumns();
                FInfo.ColCount = std::max(FInfo.ColCount, FInfo.ColElementsCnt);
            }
        }
        // Spans that overlap row after row can still ask for more slots than a page may take: the
        // grid is cut there, and the cells beyond it are not placed.
        FWidth = static_cast<int32_t>(
            std::min<int64_t>(std::max(FInfo.ColCount, 0), MaxGridSlots / std::max(FInfo.RowCount, 1)));
        // With 1000 rows the limit leaves 4194304 / 1000 = 4194 columns. Both counts are cut to
        // FWidth so that no column number taken from them passes the end of a grid row.
        FInfo.ColCount = std::min(FInfo.ColCount, FWidth);
        FInfo.ColElementsCnt = std::min(FInfo.ColElementsCnt, FWidth);
        FSlots.assign(At(std::max(FInfo.RowCount, 0)) * At(FWidth), TSlot {});
        PlaceAllCells();
        // Zero spans come last because they need the compacted column numbers and the bound column
        // elements.
        if (CompactColumns())
            ResolveZeroSpans();
        // Without a grid and without a caption the table is hidden, and the last walk of
        // CountTableElements then skips it with its content.
        if ((FInfo.RowCount <= 0 || FInfo.ColCount <= 0) && FInfo.FCaptionNode == nullptr)
            FTable.Style()->FSp_Ignore = true;
    }

private:
    // The stride is FWidth, which stays the same once the slots exist, and not ColCount, which
    // CompactColumns may lower.
    TSlot& Slot(int32_t aRow, int32_t aCol) { return FSlots[At(aRow) * At(FWidth) + At(aCol)]; }

    // aRowNumber runs through the whole table, aIndex only through one row group or through the
    // direct rows. Both advance even when the row has no record, so a row's number is also its
    // place in FRows.
    void IndexRowCells(TElement& aRow, int32_t& aRowNumber, int32_t& aIndex, TElement* aSection) {
        if (TTableRowInfo* row = RowInfo(aRow))
            row->RowIndex = aRowNumber;
        ForEachCounting(aRow, [&](TElement& cell) {
            if (TTableCellInfo* info = cell.Style()->Sp_IsTableCell ? CellInfo(cell) : nullptr) {
                info->RowIndex = aRowNumber;
                info->RowSectionIndex = aIndex;
            }
        });
        FRows.push_back({&aRow, aSection});
        ++aRowNumber;
        ++aIndex;
    }

    // Numbers the rows in document order. With two direct rows, a group of three and one more
    // direct row, the table numbers are 0 to 5. The group gets RowIndex 2 and RowCount 3, and the
    // last row has table number 5 but index 2 among the direct rows. The first caption is kept and
    // further ones are hidden.
    int32_t CountTableRows() {
        int32_t rowNumber = 0;
        int32_t directIndex = 0;
        ForEachCounting(FTable, [&](TElement& child) {
            const TStyle& s = *child.Style();
            if (s.Sp_IsTableCaption) {
                if (FInfo.FCaptionNode == nullptr)
                    FInfo.FCaptionNode = &child;
                else
                    child.Style()->FSp_Ignore = true;
            } else if (s.Sp_IsTableRow) {
                IndexRowCells(child, rowNumber, directIndex, nullptr);
            } else if (s.Sp_IsTableSection) {
                const int32_t first = rowNumber;
                int32_t index = 0;
                ForEachCounting(child, [&](TElement& row) {
                    if (row.Style()->Sp_IsTableRow)
                        IndexRowCells(row, rowNumber, index, &child);
                });
                if (TTableSectionInfo* section = SectionInfo(child)) {
                    section->RowIndex = first;
                    section->RowCount = index;
                }
            }
        });
        return rowNumber;
    }

    template <class TVisit> void ForEachCell(const TRowRef& aRow, TVisit&& aVisit) {
        ForEachCounting(*aRow.Row, [&](TElement& cell) {
            if (cell.Style()->Sp_IsTableCell)
                if (TTableCellInfo* info = CellInfo(cell))
                    aVisit(cell, *info);
        });
    }

    // Cuts the rowspans, then adds each cell's colspan to every row it covers; the widest row
    // gives the estimate. Overlaps count twice: if row 0 holds A and B with rowspan 2, and row 1
    // holds C with colspan 2, row 1 adds up to 3 although C covers columns 0 and 1. CompactColumns
    // later removes the surplus column.
    int32_t CountCellColumns() {
        std::vector<int32_t> counters(At(std::max(FInfo.RowCount, 0)), 0);
        for (const TRowRef& row : FRows) {
            const TTableSectionInfo* section = row.Section != nullptr ? SectionInfo(*row.Section) : nullptr;
            const int32_t limit = section != nullptr ? section->RowCount : FInfo.RowCount;
            ForEachCell(row, [&](TElement&, TTableCellInfo& cell) {
                // A rowspan may not leave its row group. In the second row of a three-row group, a
                // rowspan of 5 gives 1 + 5 > 3 and becomes 3 - 1 = 2.
                if (cell.RowSectionIndex + cell.rowspan > limit)
                    cell.rowspan = limit - cell.RowSectionIndex;
                // Direct rows after row groups count their place among the direct rows only: the
                // span must still end at the grid's last row.
                cell.rowspan = std::max(1, std::min(cell.rowspan, FInfo.RowCount - cell.RowIndex));
                for (int32_t r = cell.RowIndex; r < cell.RowIndex + cell.rowspan; ++r)
                    counters[At(r)] += cell.colspan;
            });
        }
        return counters.empty() ? 0 : *std::max_element(counters.begin(), counters.end());
    }

    // Only column elements before the first row or row group count. The walk itself cannot be
    // stopped, so the done flag makes the remaining children pass without effect.
    int32_t CountColumnElementColumns() {
        int32_t count = 0;
        bool done = false;
        ForEachCounting(FTable, [&](TElement& child) {
            const TStyle& s = *child.Style();
            done = done || s.Sp_IsTableRow || s.Sp_IsTableSection;
            if (done)
                return;
            if (s.Sp_IsTableColumnGroup) {
                int32_t sum = 0;
                ForEachCounting(child, [&](TElement& col) {
                    if (const TTableColInfo* info = col.Style()->Sp_IsTableColumn ? ColInfo(col) : nullptr)
                        sum += info->span;
                });
                const TTableColInfo* group = ColInfo(child);
                // The columns inside a group outweigh the group's own span, which counts only when
                // they add up to nothing.
                count += sum > 0 ? sum : (group != nullptr ? group->span : 1);
            } else if (s.Sp_IsTableColumn) {
                if (const TTableColInfo* info = ColInfo(child))
                    count += info->span;
            }
        });
        return count;
    }

    // Puts each cell in the first free slot of its row, going from left to right. Rows are taken
    // from top to bottom, so the rowspans of earlier rows have already marked their slots when a
    // row is filled.
    void PlaceAllCells() {
        for (const TRowRef& row : FRows) {
            int32_t cursor = 0;
            ForEachCell(row, [&](TElement& element, TTableCellInfo& cell) {
                const int32_t r = cell.RowIndex;
                while (cursor < FWidth && (Slot(r, cursor).Used || Slot(r, cursor).Spanned))
                    ++cursor;
                // This leaves out just the one cell, but the cursor never moves back, so the rest
                // of the row is left out too. Such cells have no slot and take no part in the
                // later steps.
                if (cursor >= FWidth)
                    return;
                for (int32_t y = r; y < std::min(r + cell.rowspan, FInfo.RowCount); ++y)
                    for (int32_t x = cursor; x < std::min(cursor + cell.colspan, FWidth); ++x)
                        Slot(y, x).Spanned = true;
                TSlot& slot = Slot(r, cursor);
                slot.Cell = &element;
                slot.Section = row.Section;
                slot.Used = true;
                // The loops above marked the whole area, including the starting slot, which must
                // count as Used alone.
                slot.Spanned = false;
                cell.ColIndex = cursor;
                cursor += cell.colspan;
            });
        }
    }

    // Removes the grid columns in which no cell starts and binds the column elements; answers
    // whether some cell has a span written as 0.
    bool CompactColumns() {
        // Entry x holds how many columns before x have a cell starting in them, which is also the
        // new number of column x. If cells start in columns 0, 1 and 3 of four, the entries are 0,
        // 1, 2, 2, 3.
        std::vector<int32_t> liveBefore(At(FWidth) + 1, 0);
        for (int32_t x = 0; x < FWidth; ++x) {
            bool live = false;
            for (int32_t y = 0; y < FInfo.RowCount && !live; ++y)
                live = Slot(y, x).Used;
            liveBefore[At(x) + 1] = liveBefore[At(x)] + (live ? 1 : 0);
        }
        const int32_t live = liveBefore[At(FWidth)];
        bool zeroSpans = false;
        for (int32_t y = 0; y < FInfo.RowCount; ++y)
            for (int32_t x = 0; x < FWidth; ++x) {
                if (!Slot(y, x).Used)
                    continue;
                // The record cannot be missing here, because ForEachCell hands only cells with one
                // to the placement.
                TTableCellInfo& cell = *CellInfo(*Slot(y, x).Cell);
                const int32_t end = std::min(x + cell.colspan, FWidth);
                // With the entries 0, 1, 2, 2, 3, a cell in column 1 with colspan 2 ends at 3 and
                // shrinks to 2 - 1 = 1, while the cell in column 3 moves to column 2. FSlots keeps
                // the old numbers; only the records change.
                cell.colspan = std::max(1, liveBefore[At(end)] - liveBefore[At(x)]);
                cell.ColIndex = liveBefore[At(x)];
                zeroSpans = zeroSpans || cell.ColSpanZero || cell.RowSpanZero;
            }
        // When the column elements reach at least as far as the live columns, ColCount keeps its
        // value, so that columns declared by column elements alone stay in the grid.
        if (FInfo.ColElementsCnt < live)
            FInfo.ColCount = live;
        if (FInfo.ColCount <= 0 || FInfo.RowCount <= 0)
            return zeroSpans;
        BindColumnElements();
        return zeroSpans;
    }

    // The range check is needed because column elements may declare more columns than the grid
    // has.
    void Bind(TElement& aElement, const TTableColInfo& aInfo) {
        for (int32_t n = 0; n < aInfo.span; ++n) {
            const int32_t i = aInfo.StartColIdx + n;
            if (i >= 0 && i < FInfo.ColCount)
                FInfo.TableColumnInfo[At(i)] = &aElement;
        }
    }

    // Gives column elements their starting column and enters them in TableColumnInfo. A column
    // inside a group is entered itself and the group is reached through its parent; a group
    // without columns is entered in its own name. The StartColIdx and span left on a group are
    // what IsColumnGroupLimit compares with.
    void BindColumnElements() {
        FInfo.TableColumnInfo.assign(At(FInfo.ColCount), nullptr);
        int32_t start = 0;
        bool done = false;
        ForEachCounting(FTable, [&](TElement& child) {
            const TStyle& s = *child.Style();
            done = done || s.Sp_IsTableRow || s.Sp_IsTableSection;
            if (done)
                return;
            if (s.Sp_IsTableColumnGroup) {
                TTableColInfo* group = ColInfo(child);
                if (group == nullptr)
                    return;
                group->StartColIdx = start;
                int32_t sum = 0;
                bool hasColumns = false;
                ForEachCounting(child, [&](TElement& col) {
                    TTableColInfo* info = col.Style()->Sp_IsTableColumn ? ColInfo(col) : nullptr;
                    if (info == nullptr)
                        return;
                    hasColumns = true;
                    info->StartColIdx = start + sum;
                    Bind(col, *info);
                    sum += info->span;
                });
                // The group's own span is read before it is overwritten with the sum, because the
                // next start depends on both.
                const int32_t own = group->span;
                if (hasColumns)
                    group->span = sum;
                else
                    Bind(child, *group);
                start += std::max(own, sum);
            } else if (s.Sp_IsTableColumn) {
                if (TTableColInfo* info = ColInfo(child)) {
                    info->StartColIdx = start;
                    Bind(child, *info);
                    start += info->span;
                }
            }
        });
    }

    // The column after the last one a cell of colspan 0 may reach: its column element's end, else
    // the grid's.
    int32_t ZeroSpanEnd(const TTableCellInfo& aCell) const {
        if (aCell.ColIndex < 0 || aCell.ColIndex >= static_cast<int32_t>(FInfo.TableColumnInfo.size()))
            return FInfo.ColCount;
        const TElement* column = FInfo.TableColumnInfo[At(aCell.ColIndex)];
        if (column == nullptr)
            return FInfo.ColCount;
        // For a column inside a group the span may reach the end of the group. In a grid of 5
        // columns, a group with StartColIdx 1 and span 3 gives min(1 + 3, 5) = 4.
        if (const auto* parent = AsElementNode(column->parentNode());
            parent != nullptr && parent != &FTable && parent->Style() != nullptr &&
            parent->Style()->Sp_IsTableColumnGroup && ColInfo(*parent) != nullptr)
            column = parent;
        // Bind enters only elements that have a column record, and a parent was checked for one
        // above, so the record exists.
        const TTableColInfo& info = *ColInfo(*column);
        return std::min(info.StartColIdx + info.span, FInfo.ColCount);
    }

    // Works in two passes over the cells in grid order. The first marks the area of every placed
    // cell, so that in the second a stretched span stops before cells that come later. The map
    // uses the compacted column numbers, while FSlots is still read with its old width.
    void ResolveZeroSpans() {
        const int32_t rows = FInfo.RowCount;
        const int32_t cols = FInfo.ColCount;
        std::vector<TUsedCell> map(At(rows) * At(cols));
        const auto used = [&](int32_t y, int32_t x) -> TUsedCell& { return map[At(y) * At(cols) + At(x)]; };
        const auto markArea = [&](const TTableCellInfo& c) {
            for (int32_t y = c.RowIndex; y < std::min(c.RowIndex + c.rowspan, rows); ++y)
                for (int32_t x = c.ColIndex; x < std::min(c.ColIndex + c.colspan, cols); ++x)
                    used(y, x).Used = true;
        };
        std::vector<std::pair<TElement*, TElement*>> starts; // cell and its row group, in grid order
        for (int32_t y = 0; y < rows; ++y)
            for (int32_t x = 0; x < FWidth; ++x)
                if (Slot(y, x).Used)
                    starts.emplace_back(Slot(y, x).Cell, Slot(y, x).Section);
        for (const auto& [cell, section] : starts) {
            const TTableCellInfo& c = *CellInfo(*cell);
            markArea(c);
            // The first cell starting in a row notes the row group for the whole row. A row in
            // which no cell starts keeps HasSection false and later stops a growing rowspan.
            if (!used(c.RowIndex, 0).HasSection)
                for (int32_t x = 0; x < cols; ++x) {
                    used(c.RowIndex, x).HasSection = true;
                    used(c.RowIndex, x).Section = section;
                }
        }
        for (const auto& [cell, section] : starts) {
            TTableCellInfo& c = *CellInfo(*cell);
            if (c.ColSpanZero) {
                const int32_t end = ZeroSpanEnd(c);
                int32_t span = 1;
                // Grows to the right while the slots in the cell's own row are free. From column 1
                // with end 5, and column 4 taken by a rowspan from above, the span becomes 3.
                while (c.ColIndex + span < end && !used(c.RowIndex, c.ColIndex + span).Used)
                    ++span;
                c.colspan = span;
            }
            // The colspan is settled before this point, so marking the area below covers the
            // widened cell as well.
            if (c.RowSpanZero && c.ColIndex < cols) {
                const TTableSectionInfo* group = section != nullptr ? SectionInfo(*section) : nullptr;
                // A group with RowIndex 2 and RowCount 3 ends at row 4. A cell in a direct row may
                // try to reach the last row of the table.
                const int32_t last = group != nullptr ? group->RowIndex + group->RowCount - 1 : rows - 1;
                int32_t span = 1;
                for (int32_t y = c.RowIndex + 1; y <= std::min(last, rows - 1); ++y) {
                    const TUsedCell& entry = used(y, c.ColIndex);
                    // Growth ends at a taken slot, at a row without a starting cell and at a row
                    // of another group. For direct rows both sections are nullptr, so the first
                    // row of any group stops them.
                    if (entry.Used || !entry.HasSection || entry.Section != section)
                        break;
                    ++span;
                }
                c.rowspan = span;
                // The new area is marked at once so that spans stretched afterwards do not run
                // into it.
                if (span > 1)
                    markArea(c);
            }
        }
    }

    TElement& FTable;
    TTableInfo& FInfo;
    std::vector<TRowRef> FRows;
    int32_t FWidth = 0;
    std::vector<TSlot> FSlots;
};

} // namespace

// Chooses the record by the specified display flags. An existing record is replaced and not
// reused, because building a grid overwrites the spans in the records and a new build must not
// start from those results. List items return early and keep the record they have.
void TTableGrid::MatchSpecifiedNodeInfo(TElement& aElement) {
    const TStyle& s = *aElement.Style();
    std::unique_ptr<TNodeInfo> info;
    if (s.Sp_IsTable)
        info = std::make_unique<TTableInfo>();
    else if (s.Sp_IsTableRow)
        info = std::make_unique<TTableRowInfo>();
    else if (s.Sp_IsTableCell)
        info = std::make_unique<TTableCellInfo>();
    else if (s.Sp_IsTableSection)
        info = std::make_unique<TTableSectionInfo>();
    else if (s.Sp_IsTableColumn || s.Sp_IsTableColumnGroup)
        info = std::make_unique<TTableColInfo>();
    else if (s.Sp_IsListItem)
        return;
    else
        info = aElement.DefaultNodeInfo();
    // An element that no longer is a table part must lose its old table record, or the record
    // tests would still take it for a row, cell or column. Records of other kinds stay.
    if (!info) {
        if (aElement.NodeInfo && IsTablePartRecord(*aElement.NodeInfo))
            aElement.NodeInfo.reset();
        return;
    }
    aElement.NodeInfo = std::move(info);
    aElement.ReadNodeInfoAttributes();
}

// Needs the records of the table and its parts in place. The builder is a temporary, so what
// remains of its work is in those records, the element pointers of the table record and the ignore
// flags.
void TTableGrid::BuildTableGrid(TElement& aTable) {
    if (!aTable.NodeInfo || !aTable.NodeInfo->IsTableInfo())
        return;
    TGridBuilder(aTable, static_cast<TTableInfo&>(*aTable.NodeInfo)).Build();
}

// Looks at the specified style first and then at the inline declaration. Only the four keywords
// tested here count; any other value type answers false.
bool TTableGrid::HasVerticalAlignInfo(const TElement& aElement) {
    constexpr uint8_t VerticalAlignProperty = 109;
    const auto keyword = [](uint8_t aType) {
        return aType == AlignCode::Bottom || aType == AlignCode::Middle || aType == AlignCode::Top ||
               aType == AlignCode::Baseline;
    };
    const TElementStyleInfo& info = StyleInfoOf(aElement);
    if (info.Specified() != nullptr && keyword(info.Specified()->vertical_align.ValueType))
        return true;
    const auto* inlineAlign =
        info.InlineStyle
            ? info.InlineStyle->Properties.Declared<TCSSStyleDoubleTypeProperty>(VerticalAlignProperty)
            : nullptr;
    return inlineAlign != nullptr && keyword(inlineAlign->ValueType());
}

// The three walks cannot be merged: a grid needs the records of all its rows and cells, and the
// default alignment needs the finished grid.
void TTableGrid::CountTableElements(TNode* aFirst) {
    // Answers nullptr for other nodes and for hidden elements alike. The walks tell them apart by
    // nodeType: a hidden element is skipped with its subtree, while other nodes are simply passed.
    const auto shown = [](TNode* aNode) -> TElement* {
        if (aNode->nodeType() != NodeType::Element)
            return nullptr;
        auto* element = AsElementNode(aNode);
        return element != nullptr && element->Style() != nullptr && !element->Style()->FSp_Ignore ? element
                                                                                                  : nullptr;
    };
    WalkChain(aFirst, [&](TNode* aNode) {
        TElement* element = shown(aNode);
        if (element == nullptr)
            return aNode->nodeType() == NodeType::Element ? TWalkStep::Skip : TWalkStep::Descend;
        MatchSpecifiedNodeInfo(*element);
        return TWalkStep::Descend;
    });
    // Rows and cells have their records now; nested tables build their own grids.
    WalkChain(aFirst, [&](TNode* aNode) {
        TElement* element = shown(aNode);
        if (element == nullptr)
            return aNode->nodeType() == NodeType::Element ? TWalkStep::Skip : TWalkStep::Descend;
        // The grid is built before the walk goes down into the table, so a second caption that the
        // build hides is skipped together with any table inside it.
        if (element->Style()->Sp_IsTable)
            BuildTableGrid(*element);
        return TWalkStep::Descend;
    });
    // A cell's default vertical alignment may come from its column, which only the grid knows.
    WalkChain(aFirst, [&](TNode* aNode) {
        TElement* element = shown(aNode);
        if (element == nullptr)
            return aNode->nodeType() == NodeType::Element ? TWalkStep::Skip : TWalkStep::Descend;
        // Only cells without a vertical alignment keyword of their own get the default, so a
        // declared one is never overwritten.
        if (element->Style()->FCo_IsTableCell && !HasVerticalAlignInfo(*element))
            StyleInfoOf(*element).Computed.vertical_align = {
                0, static_cast<uint8_t>(element->DefaultVerticalAlign())};
        return TWalkStep::Descend;
    });
}
