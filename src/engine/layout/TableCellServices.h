#pragma once

#include <cstdint>

#include "engine/layout/TableRecords.h"

class TElement;

// What table painting asks of a cell.
class TTableCellServices {
public:
    // Where column groups end: 0 when the cell starts a group of several columns, 1 when it is in
    // its last column, 2 when it fills a one-column group alone, 3 otherwise.
    enum : int32_t { GroupStart = 0, GroupEnd = 1, OwnGroup = 2, Inside = 3 };

    // The style gives the element a background colour or image.
    [[nodiscard]] static bool HasBackgroundInfo(const TElement& aElement);
    // The element whose background aCell shows. A cell with its own background answers false and
    // itself; one without answers true and the nearest row or row group with one, else the column
    // of its first column or that column's group; false and nullptr when none has one.
    [[nodiscard]] static bool GetBackgroundNode(const TElement& aCell, const TElement*& aNode);
    [[nodiscard]] static int32_t IsColumnGroupLimit(const TElement& aCell, const TElement& aTable);
};
