#pragma once

#include <cstdint>
#include <vector>

#include "engine/dom/NodeInfo.h"

class TElement;

// Lengths of table layout compare with this tolerance: a is greater than b when a > b + Eps.
namespace TableLength {
constexpr float Eps = 0.015f;
constexpr float NotSet = -2097152.0f;
[[nodiscard]] inline bool Greater(float a, float b) {
    return a > b + Eps;
}
[[nodiscard]] inline bool Less(float a, float b) {
    return a < b - Eps;
}
[[nodiscard]] inline bool Equal(float a, float b) {
    return a - b <= Eps && b - a <= Eps;
}
[[nodiscard]] inline bool Zero(float a) {
    return Equal(a, 0);
}
} // namespace TableLength

// Column kinds, which only rise while a table gathers its widths, and row kinds.
namespace ColumnKind {
constexpr int32_t Auto = 1;
constexpr int32_t SpannedFixed = 2;
constexpr int32_t Fixed = 3;
constexpr int32_t Percent = 4;
} // namespace ColumnKind
namespace RowKind {
constexpr int32_t Auto = 1;
constexpr int32_t Fixed = 2;
} // namespace RowKind

// The widths, minimums, percentages and kinds of a table's columns and the heights and kinds of
// its rows, in parallel arrays, with the operations that gather and distribute them. Distribution
// visits columns from the last to the first and caps each share so that the total handed out
// never passes the amount asked for; the exact results depend on both.
class TTableArray : public TNodeInfo {
public:
    int32_t ColCount = 0;
    int32_t RowCount = 0;
    std::vector<float> ColWidthLst;
    std::vector<float> ColWidthCopy1Lst;
    std::vector<float> ColWidthCopy2Lst;
    std::vector<float> ColMinWidthLst;
    std::vector<float> ColEstWidthLst;
    std::vector<float> ColPercValueLst;
    std::vector<int32_t> ColumnTypeLst;
    std::vector<bool> ColSameWidthLst;
    std::vector<float> ColHeightLst; // indexed by row
    std::vector<float> ColHeightCopy1Lst;
    std::vector<float> ColHeightCopy2Lst;
    std::vector<int32_t> RowTypeLst;

    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

    void SetLengthAndInitializeAll();
    // Whether SetLengthAndInitializeAll gave the lists one entry per column and row of the grid.
    [[nodiscard]] bool Sized() const;
    void InitializeAll();
    void InitColHeightLst();
    void InitColSameWidthLst();
    void InitColumnTypeLst();
    void InitRowTypeLst();

    void CopyWidthHeightLst();
    void CopyWidthLst2();
    void CopyHeightLst2();
    void RestoreWidthLst1();
    void RestoreHeightLst1();
    void RestoreHeightLst2();
    void SetColSameWidthLst();

    // Counts and sums over all columns (rows), or over From..To inclusive.
    [[nodiscard]] int32_t CountAutoRows() const { return CountRowKind(RowKind::Auto, 0, RowCount - 1); }
    [[nodiscard]] int32_t CountAutoRowsEx(int32_t From, int32_t To) const {
        return CountRowKind(RowKind::Auto, From, To);
    }
    [[nodiscard]] int32_t CountFixedHeightRows() const {
        return CountRowKind(RowKind::Fixed, 0, RowCount - 1);
    }
    [[nodiscard]] int32_t CountAutoColumns() const { return CountAutoColumnsEx(0, ColCount - 1); }
    [[nodiscard]] int32_t CountAutoColumnsEx(int32_t From, int32_t To) const {
        return CountKind(ColumnKind::Auto, From, To);
    }
    [[nodiscard]] int32_t CountAutoSpannedColumns() const {
        return CountAutoColumns() + CountSpannedFixedWidthColumns();
    }
    [[nodiscard]] int32_t CountSpannedFixedWidthColumns() const {
        return CountSpannedFixedWidthColumnsEx(0, ColCount - 1);
    }
    [[nodiscard]] int32_t CountSpannedFixedWidthColumnsEx(int32_t From, int32_t To) const {
        return CountKind(ColumnKind::SpannedFixed, From, To);
    }
    [[nodiscard]] int32_t CountFixedWidthColumns() const { return CountFixedWidthColumnsEx(0, ColCount - 1); }
    [[nodiscard]] int32_t CountFixedWidthColumnsEx(int32_t From, int32_t To) const {
        return CountKind(ColumnKind::Fixed, From, To);
    }
    [[nodiscard]] int32_t CountPercWidthColumns() const { return CountPercWidthColumnsEx(0, ColCount - 1); }
    [[nodiscard]] int32_t CountPercWidthColumnsEx(int32_t From, int32_t To) const {
        return CountKind(ColumnKind::Percent, From, To);
    }
    [[nodiscard]] int32_t CountZeroPercWidthColumns() const {
        return CountZeroPercWidthColumnsEx(0, ColCount - 1);
    }
    [[nodiscard]] int32_t CountZeroPercWidthColumnsEx(int32_t From, int32_t To) const;

    [[nodiscard]] float SumAllWidth() const { return SumAllWidthEx(0, ColCount - 1); }
    [[nodiscard]] float SumAllWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumAllMinWidth() const { return SumAllMinWidthEx(0, ColCount - 1); }
    [[nodiscard]] float SumAllMinWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumAllHeight() const { return SumAllHeightEx(0, RowCount - 1); }
    [[nodiscard]] float SumAllHeightEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonAutoWidth() const { return SumNonAutoWidthEx(0, ColCount - 1); }
    [[nodiscard]] float SumNonAutoWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonAutoMinWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonAutoSpannedWidth() const;
    [[nodiscard]] float SumFixedWidth() const;
    [[nodiscard]] float SumNonFixedWidth() const { return SumNonFixedWidthEx(0, ColCount - 1); }
    [[nodiscard]] float SumNonFixedWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonFixedMinWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonSpannedFixedWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonSpannedFixedMinWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonPercWidth() const { return SumNonPercWidthEx(0, ColCount - 1); }
    [[nodiscard]] float SumNonPercWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumPercValue() const { return SumPercValueEx(0, ColCount - 1); }
    [[nodiscard]] float SumPercValueEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumPercWidthEx(int32_t From, int32_t To) const;
    [[nodiscard]] float SumNonAutoHeightEx(int32_t From, int32_t To) const;

    // Kinds only rise.
    void RaiseColumnKind(int32_t aColumn, int32_t aKind);
    void RaiseRowKind(int32_t aRow, int32_t aKind);
    void SetSpannedFixedWidthEx(int32_t From, int32_t To);
    void SetFixedHeightEx(int32_t From, int32_t To);
    void KeepMinimumWidths();
    void SetToMinimum();
    void FixPercValues();
    void SetPercWidthEx(int32_t From, int32_t To, float SpannedPercValue);
    void CalculateFixedPercWidths(float AvlblWidth);
    // The widest table width a percentage column implies; NotSet when none does.
    [[nodiscard]] float GetMaxCalculatedWidth() const;

    // Growing the columns (rows) from a current sum S (H) to a target T.
    void IncAllWidths(float S, float T);
    void FL_IncAllWidths(float S, float T) { IncAllWidths(S, T); }
    void IncAutoSpannedWidths(int32_t N, float S, float T);
    void IncFixedWidths(int32_t N, float S, float T);
    void FL_IncAutoWidths(int32_t N, float T);
    void SC_IncAllWidths(int32_t From, int32_t To, float S, float T);
    void SC_IncAutoWidths(int32_t N, int32_t From, int32_t To, float S, float T);
    void SC_IncSpannedFixedWidths(int32_t N, int32_t From, int32_t To, float S, float T);
    void SC_IncFixedWidths(int32_t N, int32_t From, int32_t To, float S, float T);
    void SC_IncNonPercWidths(int32_t N, int32_t From, int32_t To, float S, float T);
    void IncAllHeights(int32_t From, int32_t To, float H, float T);
    void IncAutoHeights(int32_t N, int32_t From, int32_t To, float H, float T);

    // Shrinking towards a target T, never below a column's minimum; M is the sum of the minimums.
    void DecAllWidths(float M, float S, float T);
    void DecAutoWidths(int32_t N, float M, float S, float T) { DecKindWidths(ColumnKind::Auto, N, M, S, T); }
    void DecSpannedFixedWidths(int32_t N, float M, float S, float T) {
        DecKindWidths(ColumnKind::SpannedFixed, N, M, S, T);
    }
    void DecFixedWidths(int32_t N, float M, float S, float T) {
        DecKindWidths(ColumnKind::Fixed, N, M, S, T);
    }
    // Fixed layout has no minimums.
    void FL_DecNonFixedWidths(int32_t N, float S, float T);
    void FL_SetNonFixedColsToZero();

    // Raising the minimums of a spanning cell's range: W the width it needs, SW the range's width
    // sum, OM its minimum sum, NM the minimum the cell needs.
    void SC_IncAllMinWidths(int32_t From, int32_t To, float W, float SW, float OM, float NM);
    void SC_IncFixedMinWidths(int32_t N, int32_t From, int32_t To, float W, float SW, float OM, float NM);
    // The auto and spanned-fixed forms do not need SW.
    void SC_IncAutoMinWidths(int32_t N, int32_t From, int32_t To, float W, float /*SW*/, float OM, float NM) {
        IncKindMinWidths(ColumnKind::Auto, N, From, To, W, OM, NM);
    }
    void SC_IncSpannedFixedMinWidths(int32_t N, int32_t From, int32_t To, float W, float /*SW*/, float OM,
                                     float NM) {
        IncKindMinWidths(ColumnKind::SpannedFixed, N, From, To, W, OM, NM);
    }

private:
    [[nodiscard]] int32_t CountKind(int32_t aKind, int32_t From, int32_t To) const;
    [[nodiscard]] int32_t CountRowKind(int32_t aKind, int32_t From, int32_t To) const;
    template <class TPred>
    [[nodiscard]] float SumWhere(const std::vector<float>& aValues, int32_t From, int32_t To,
                                 TPred aPred) const;
    void IncKindWidths(int32_t N, int32_t From, int32_t To, float S, float T, float R,
                       bool (*aEligible)(int32_t));
    void DecKindWidths(int32_t aKind, int32_t N, float M, float S, float T);
    void IncKindMinWidths(int32_t aKind, int32_t N, int32_t From, int32_t To, float W, float OM, float NM);
};

// The record of a table: its arrays and what its layout keeps between steps.
class TTableInfo final : public TTableArray {
public:
    [[nodiscard]] bool IsTableInfo() const override { return true; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    void Initialize2ndPass() {
        BorderTop = 0;
        BorderHeight = 0;
        OmitFirstPass = false;
    }
    void SetHasPercWidths();
    // Content of the table changed: its kept column widths no longer measure it.
    void ForgetKeptWidths() { ColWidthCopy1Lst.clear(); }

    TElement* FCaptionNode = nullptr;
    TElement* FTableHeadSection = nullptr;
    TElement* FTableFootSection = nullptr;
    // The column element of each column, by column index; nullptr where none stands.
    std::vector<TElement*> TableColumnInfo;
    int32_t ColElementsCnt = 0;
    float BorderTop = 0;
    float BorderHeight = 0;
    // The room the kept column widths were measured in.
    float MeasuredInWidth = -1;
    bool HasPercWidths = false;
    bool OmitFirstPass = false;
    // Whether the last run kept the columns measured before (the second pass clears OmitFirstPass).
    bool KeptColumns = false;
};

class TTableRowInfo final : public TNodeInfo {
public:
    [[nodiscard]] bool IsTableRowInfo() const override { return true; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    int32_t RowIndex = -1;
};

// A cell's spans and its place in the grid; the zero flags keep a span written as 0 until the grid
// resolves it.
class TTableCellInfo final : public TNodeInfo {
public:
    // One attribute cannot ask for a grid larger than these.
    static constexpr int32_t MaxColSpan = 1000;
    static constexpr int32_t MaxRowSpan = 65534;

    [[nodiscard]] bool IsTableCellInfo() const override { return true; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    int32_t colspan = 1;
    int32_t rowspan = 1;
    int32_t RowIndex = -1;
    int32_t RowSectionIndex = -1;
    int32_t ColIndex = -1;
    bool ColSpanZero = false;
    bool RowSpanZero = false;
    bool HideBorder = false;
    bool SameWidth = false;
};

class TTableSectionInfo final : public TNodeInfo {
public:
    [[nodiscard]] bool IsTableSectionInfo() const override { return true; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    int32_t RowIndex = 0;
    int32_t RowCount = 0;
};

class TTableColInfo final : public TNodeInfo {
public:
    static constexpr int32_t MaxSpan = 1000;

    [[nodiscard]] bool IsTableColInfo() const override { return true; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    int32_t span = 1;
    int32_t StartColIdx = 0;
};
