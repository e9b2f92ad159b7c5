#pragma once

class TElement;
class TNode;

// Turns each table's tree into a grid: counts and numbers its rows, places every cell in the
// first free slot of its row, removes grid columns in which no cell starts, binds the column
// elements to the columns they cover and resolves spans written as 0. Table parts are recognised
// by the specified display of their styles only.
class TTableGrid {
public:
    // Gives every shown element below aFirst (and its following siblings) the layout record its
    // specified display asks for, with its spans, then builds the grid of every table.
    static void CountTableElements(TNode* aFirst);
    // A fresh record by the specified display (a table, row, cell, row group or column), else
    // the element class's own; a list item keeps its record.
    static void MatchSpecifiedNodeInfo(TElement& aElement);
    static void BuildTableGrid(TElement& aTable);
    // The element's own vertical-align is one of the table keywords (bottom, middle, top,
    // baseline), from its rules or its style attribute.
    [[nodiscard]] static bool HasVerticalAlignInfo(const TElement& aElement);
};
