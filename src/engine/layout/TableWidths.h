#pragma once

#include "engine/layout/TableRecords.h"

// What a table's width decisions need of its box, in CSS pixels. The used width is the width of
// the border box; H is the part of it that is not column width (borders, paddings and the spacing
// between columns), W the border-box width its container offers.
struct TTableWidthBox {
    float H = 0;
    float W = 0;
    // The used width type is auto or shrink-to-fit; otherwise UsedWidth holds the width.
    bool WidthIsAuto = true;
    float UsedWidth = 0;
    float MaxWidth = TableLength::NotSet; // NotSet: none
    float MinWidth = 0;
    // A caption's margin-box width, for a table that has one.
    bool HasCaption = false;
    float CaptionWidth = 0;
    // The narrowest margin-box width the caption's content allows: the table is no narrower.
    float CaptionMinWidth = 0;
};

// The width decisions of automatic and fixed table layout over a table's columns.
class TTableWidths {
public:
    // Fixes the table's border-box width T and makes the columns fill T - H exactly; answers T.
    [[nodiscard]] static float CalculateTableWidthAndColumns(TTableArray& aColumns,
                                                             const TTableWidthBox& aBox);

    // The width of a table whose columns carry percentages: the columns get their share of it.
    struct TPercentWidth {
        bool Applied = false;   // some column has a percentage
        bool SetsWidth = false; // the table takes Width as its used width
        float Width = 0;
    };
    [[nodiscard]] static TPercentWidth CalculatePercentTableWidth(TTableArray& aColumns,
                                                                  const TTableWidthBox& aBox);
    // Percentages over 100 cut, and the columns' widths from aContentWidth.
    static void ClipColumnPercentages(TTableArray& aColumns, float aContentWidth);
    // The table's preferred border-box width after a measuring pass: its widest, within its
    // limits, never below its narrowest.
    [[nodiscard]] static float SetTableWidthFromColumns(const TTableArray& aColumns,
                                                        const TTableWidthBox& aBox, bool aWidthIsPercentage);
    // Fixed layout: makes the columns fill the used width - H. A table too narrow for its fixed
    // columns grows; answers the used width.
    [[nodiscard]] static float DistributeFixedColumnWidths(TTableArray& aColumns, float aUsedWidth, float aH);

private:
    [[nodiscard]] static float Limited(float aWidth, const TTableWidthBox& aBox);
};
