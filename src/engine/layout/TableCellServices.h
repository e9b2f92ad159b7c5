#pragma once

#include <cstdint>
#include <vector>

#include "engine/dom/NodeInfo.h"

class TElement;

// The records of a table's parts, with their places in its grid as the grid construction
// records them: the column a cell starts in and how many it spans, the first column of a column
// or column group and its span, and the column element of each column of a table.
class TTableCellInfo final : public TNodeInfo {
public:
    [[nodiscard]] bool IsTableCellInfo() const override { return true; }
    int32_t ColIndex = 0;
    int32_t colspan = 1;
};

class TTableRowInfo final : public TNodeInfo {
public:
    [[nodiscard]] bool IsTableRowInfo() const override { return true; }
};

class TTableSectionInfo final : public TNodeInfo {
public:
    [[nodiscard]] bool IsTableSectionInfo() const override { return true; }
};

class TTableColInfo final : public TNodeInfo {
public:
    [[nodiscard]] bool IsTableColInfo() const override { return true; }
    int32_t StartColIdx = 0;
    int32_t span = 1;
};

class TTableInfo final : public TNodeInfo {
public:
    [[nodiscard]] bool IsTableInfo() const override { return true; }
    // The COL element of each column, by column index; nullptr where none stands.
    std::vector<TElement*> TableColumnInfo;
};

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
