#pragma once

#include <cstdint>

#include "engine/layout/TableWidths.h"

class TElement;
class TLayoutWorkers;
class TPrevNodeSet;
struct TLayoutContext;

// The steps the layout walk runs for a table: the column kinds and the double-pass decision, the
// gathering of what the cells need, the widths before or after the children are laid out, the row
// heights, the placement of rows, cells, row groups, column elements and caption, the vertical
// alignment of cell content and the table's place in its container. Positions are relative to the
// table's content origin. Engine thread.
class TTableLayout {
public:
    TTableLayout(TLayoutWorkers& aWorkers, const TLayoutContext& aContext, TElement& aTable);

    // Classifies the columns by the widths their cells and column elements declare and decides
    // whether the table is laid out twice (measured, then at its final widths).
    static void CalculateColumnWidths(TElement& aTable);

    // The narrowest margin-box width the table can take, stored in its coordinate-origin record;
    // it also finds the table's header and footer row groups.
    float GetTableEstimatedMinWidth();

    // The node-box step of a table laid out once: its columns and width before its children.
    void CalculateTableBoxAuto(float aAvailHeight, float aAvailWidth);
    void CalculateTableBoxFixed(float aAvailHeight, float aAvailWidth);
    // The table step after the children were laid out (the table branch of box sizing).
    void LayoutTableBox();

    // Row heights, vertical placement, caption and alignment.
    void FinishTableLayout();
    // The table's preferred size inside an ancestor's measuring pass.
    void FinishTableFirstPass();
    // The column widths from the measured cells.
    void CalculateTableColumnsAfterFirstPass();
    // Takes the widths the cells were measured at last time when the table comes out as wide as
    // then, so that they need not be measured again; false when it does not.
    [[nodiscard]] bool TryOmitFirstPass();

private:
    struct TRowRef {
        TElement* Row;
        TElement* Section; // nullptr for a row directly in the table
    };
    template <class TVisit> void ForEachRow(TVisit&& aVisit) const;
    template <class TVisit> static void ForEachCell(TElement& aRow, TVisit&& aVisit);

    [[nodiscard]] TTableWidthBox WidthBox() const;
    [[nodiscard]] float SpacingH() const;
    [[nodiscard]] float SpacingV() const;
    [[nodiscard]] float Margins() const;
    [[nodiscard]] float VerticalExtras() const;

    void ResetUsedWidths(float aAvailWidth, float aAvailHeight);
    void CalculateBoxAndEnclosure(float aAvailHeight, float aAvailWidth);
    [[nodiscard]] TElement* GetColumnWidthElement(int32_t aColumn) const;
    void CalculateColumnElementBoxes();
    [[nodiscard]] bool ApplyColumnElementWidthToCell(TElement& aRow, TElement& aCell, TElement*& aColumn);
    void SetSingleColumnCellWidths(TElement& aCell, const TElement* aColumn, bool aSecondPass,
                                   bool aIsPercent);
    void DistributeSpannedCellWidths(TElement& aCell);
    void CollectColumnWidths(bool aHeights, bool aSecondPass);
    void EstimateContentMinWidths();
    void CollectFixedColumnWidths();
    void SetFixedColumnWidthsFromRow(TElement& aRow);

    void SetCellHorizontalBox(TElement& aCell);
    void PlaceColumnElements();
    void SetCellsSpecifiedBoxes();
    [[nodiscard]] float PlaceRows();

    void SetRowSpecifiedHeight(TElement& aRow);
    void SetSingleRowCellHeight(TElement& aCell);
    void DistributeSpannedCellHeight(TElement& aCell);
    void SetSectionSpecifiedHeight(TElement& aSection);
    void GrowRows(int32_t aFrom, int32_t aTo, float aNeed);
    void DistributeTableHeight();
    void CollectAllRowHeights();
    void SetCellHeightFromRows(TElement& aCell);
    [[nodiscard]] float PlaceRowsVertically();
    void PlaceCaption();
    void AlignAllCellContents();
    void AlignTableHorizontally();
    void SetCellHeightsFromRows();

    TLayoutWorkers& FWorkers;
    const TLayoutContext& FContext;
    TElement& FTable;
    TTableInfo& FInfo;
};
