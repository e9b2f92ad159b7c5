// The column and row arrays of a table and the primitives that gather and distribute widths and
// heights.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FastStringList.h"
#include "engine/layout/TableRecords.h"

namespace {

// Checks the arithmetic on a table's column and row arrays by building small arrays by hand,
// running one primitive on them and comparing the resulting list as text. No document or layout is
// involved, so the sums and counts that a primitive takes as arguments are written out by the test
// and need not match the arrays. The same pattern serves for widths, minimums, heights and
// percentages. The last test covers a table without columns, the width snapshots and the text dump
// of a record.
struct TCol {
    int32_t Kind;
    float Width;
    float Min = 0;
    float Perc = 0;
};

// ColCount has to be set before SetLengthAndInitializeAll, because the loop then writes by index
// into lists that must already have that length. Callers hold the returned owner for as long as
// they use a reference to the array.
std::unique_ptr<TTableArray> Columns(const std::vector<TCol>& aCols) {
    auto owner = std::make_unique<TTableArray>();
    TTableArray& a = *owner;
    a.ColCount = static_cast<int32_t>(aCols.size());
    a.SetLengthAndInitializeAll();
    for (std::size_t i = 0; i < aCols.size(); ++i) {
        a.ColumnTypeLst[i] = aCols[i].Kind;
        a.ColWidthLst[i] = aCols[i].Width;
        a.ColMinWidthLst[i] = aCols[i].Min;
        a.ColPercValueLst[i] = aCols[i].Perc;
    }
    return owner;
}

// The %g format prints six significant digits and drops trailing zeros, so 30.0f becomes "30" and
// tiny rounding errors don't fail a comparison. An empty list gives an empty string.
std::string Join(const std::vector<float>& aValues) {
    std::string s;
    for (const float v : aValues) {
        if (!s.empty())
            s += ' ';
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        s += buf;
    }
    return s;
}

constexpr int32_t A = ColumnKind::Auto;
constexpr int32_t SF = ColumnKind::SpannedFixed;
constexpr int32_t F = ColumnKind::Fixed;
constexpr int32_t P = ColumnKind::Percent;

TEST(TableArrayTest, WidthDistributionPrimitives) {
    struct TCase {
        const char* Name;
        std::vector<TCol> Cols;
        std::function<void(TTableArray&)> Op;
        const char* Widths;
    };
    // Growing adds (T - S) x width / sum: from 400 to 600, the column of 100 gains 200 x 100 / 400
    // = 50 and the one of 300 gains 150. Shrinking goes by slack, which is width less minimum:
    // from 300 to 200, slacks of 50 and 150 give up 25 and 75, leaving 75 and 125. In the counted
    // case the number passed is 1 though two columns are fixed; the second has no slack but uses
    // up the count, so the first stays at 100 despite its slack of 60.
    const TCase cases[] = {
        {"a zero sum splits equally",
         {{A, 0}, {A, 0}, {A, 0}},
         [](TTableArray& a) { a.IncAllWidths(0, 90); },
         "30 30 30"},
        {"two auto columns of 100 and 300 grow in proportion to 600",
         {{A, 100}, {A, 300}},
         [](TTableArray& a) { a.IncAutoSpannedWidths(2, 400, 600); },
         "150 450"},
        {"the auto column of width 0 takes what a fixed column leaves",
         {{F, 100}, {A, 0}},
         [](TTableArray& a) { a.IncAutoSpannedWidths(1, 100, 600); },
         "100 500"},
        {"without auto columns the fixed column grows",
         {{F, 100}},
         [](TTableArray& a) { a.IncFixedWidths(1, 100, 600); },
         "600"},
        {"a spanned-fixed column grows with the auto ones",
         {{SF, 100}, {P, 50}, {A, 300}},
         [](TTableArray& a) { a.IncAutoSpannedWidths(2, 450, 850); },
         "200 50 600"},
        // The factor comes from S = 10 while the columns sum to 20: the last column takes the
        // whole amount and the first gets nothing more.
        {"proportional never hands out more than T - S",
         {{A, 10}, {A, 10}},
         [](TTableArray& a) { a.IncAllWidths(10, 20); },
         "10 20"},
        {"fixed layout splits equally over the auto columns",
         {{F, 100}, {A, 0}, {A, 0}},
         [](TTableArray& a) { a.FL_IncAutoWidths(2, 400); },
         "100 150 150"},
        {"range growth leaves columns outside it",
         {{A, 10}, {A, 10}, {A, 10}},
         [](TTableArray& a) { a.SC_IncAllWidths(1, 2, 20, 40); },
         "10 20 20"},
        {"range growth of auto columns skips fixed ones",
         {{A, 0}, {F, 50}, {A, 0}},
         [](TTableArray& a) { a.SC_IncAutoWidths(2, 0, 2, 50, 150); },
         "50 50 50"},
        {"a percentage cell grows the non-percentage columns",
         {{P, 100, 0, 20}, {A, 50}, {F, 50}},
         [](TTableArray& a) { a.SC_IncNonPercWidths(2, 0, 2, 200, 300); },
         "100 100 100"},
        {"shrinking all columns stops at their minimums",
         {{A, 100, 80}, {A, 100, 90}},
         [](TTableArray& a) { a.DecAllWidths(170, 200, 150); },
         "80 90"},
        {"shrinking all columns in proportion to their slack",
         {{A, 100, 50}, {A, 200, 50}},
         [](TTableArray& a) { a.DecAllWidths(100, 300, 200); },
         "75 125"},
        {"shrinking auto columns keeps fixed ones",
         {{A, 200, 50}, {F, 100, 100}},
         [](TTableArray& a) { a.DecAutoWidths(1, 150, 300, 200); },
         "100 100"},
        {"a column without slack is skipped but counted",
         {{F, 100, 40}, {F, 100, 100}},
         [](TTableArray& a) { a.DecFixedWidths(1, 140, 200, 150); },
         "100 100"},
        {"fixed layout shrinks the non-fixed columns",
         {{F, 100}, {A, 100}, {A, 300}},
         [](TTableArray& a) { a.FL_DecNonFixedWidths(2, 500, 300); },
         "100 50 150"},
        {"fixed layout empties the non-fixed columns",
         {{F, 100}, {A, 100}, {P, 30}},
         [](TTableArray& a) { a.FL_SetNonFixedColsToZero(); },
         "100 0 0"},
        {"percent widths from the available width",
         {{P, 0, 0, 25}, {A, 7}, {P, 0, 0, 50}},
         [](TTableArray& a) { a.CalculateFixedPercWidths(400); },
         "100 7 200"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto aOwner = Columns(c.Cols);
        TTableArray& a = *aOwner;
        c.Op(a);
        EXPECT_EQ(Join(a.ColWidthLst), c.Widths);
    }
}

// The minimums add up to 150 and the widths to 300, while the target is 100, so the 200 to remove
// exceeds the slack of 150.
TEST(TableArrayTest, ShrinkingNeverGoesBelowTheMinimums) {
    // Target below the sum of the minimums: every shrinking primitive stops at the minimums.
    const std::vector<std::function<void(TTableArray&)>> ops = {
        [](TTableArray& a) { a.DecAllWidths(150, 300, 100); },
        [](TTableArray& a) { a.DecAutoWidths(3, 150, 300, 100); },
    };
    for (const auto& op : ops) {
        // Each primitive changes the widths in place, so it needs a fresh table.
        auto aOwner = Columns({{A, 100, 50}, {A, 100, 60}, {A, 100, 40}});
        TTableArray& a = *aOwner;
        op(a);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_GE(a.ColWidthLst[i], a.ColMinWidthLst[i]);
        // The sum gets a tolerance because it adds up rounded floats; the check per column above
        // has none.
        EXPECT_GE(a.SumAllWidth(), 150.0f - TableLength::Eps);
    }
}

TEST(TableArrayTest, MinimumRaisesForSpanningCells) {
    struct TCase {
        const char* Name;
        std::vector<TCol> Cols;
        std::function<void(TTableArray&)> Op;
        const char* Mins;
    };
    // The first case works out as 100 - 100 x (200 - 100) / 200 = 50 for each column. With
    // minimums of 0 there is no proportion to follow, so the second case splits the raise of 100
    // into 50 and 50; the first column can take only its slack of 30, and the 20 left over is not
    // passed on. In the third the minimums go from a sum of 40 to 80, which doubles each 20. In
    // the last the whole raise of 60 - 20 = 40 lands on the fixed column.
    const TCase cases[] = {
        // W = 200, SW = 200, OM = 0, NM = 100: each minimum rises to width - slack x (W - NM) / SW.
        {"all columns by their slack",
         {{A, 100, 0}, {A, 100, 0}},
         [](TTableArray& a) { a.SC_IncAllMinWidths(0, 1, 200, 200, 0, 100); },
         "50 50"},
        {"a raise never passes the slack",
         {{A, 30, 0}, {A, 100, 0}},
         [](TTableArray& a) { a.SC_IncAutoMinWidths(2, 0, 1, 130, 130, 0, 100); },
         "30 50"},
        {"auto columns in proportion to their minimums",
         {{A, 100, 20}, {A, 100, 20}},
         [](TTableArray& a) { a.SC_IncAutoMinWidths(2, 0, 1, 80, 200, 40, 80); },
         "40 40"},
        {"fixed columns only",
         {{F, 100, 10}, {A, 100, 10}},
         [](TTableArray& a) { a.SC_IncFixedMinWidths(1, 0, 1, 200, 200, 20, 60); },
         "50 10"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto aOwner = Columns(c.Cols);
        TTableArray& a = *aOwner;
        c.Op(a);
        EXPECT_EQ(Join(a.ColMinWidthLst), c.Mins);
    }
}

TEST(TableArrayTest, HeightDistribution) {
    struct TCase {
        const char* Name;
        std::vector<float> Heights;
        std::vector<int32_t> Kinds;
        std::function<void(TTableArray&)> Op;
        const char* Result;
    };
    // Kind 1 marks the rows that IncAutoHeights may grow; rows of kind 2 keep their height. In the
    // last case the missing 60 is divided by all three rows, but only the two empty ones receive
    // their 20, so the heights end at a sum of 80 and not at the target of 100.
    const TCase cases[] = {
        {"empty rows are set to equal parts",
         {0, 0},
         {1, 1},
         [](TTableArray& a) { a.IncAllHeights(0, 1, 0, 100); },
         "50 50"},
        {"rows grow in proportion",
         {10, 30},
         {1, 1},
         [](TTableArray& a) { a.IncAllHeights(0, 1, 40, 80); },
         "20 60"},
        {"only auto rows grow",
         {20, 40},
         {2, 1},
         [](TTableArray& a) { a.IncAutoHeights(1, 0, 1, 60, 100); },
         "20 80"},
        {"empty auto rows beside a fixed one share the rest over all rows",
         {40, 0, 0},
         {2, 1, 1},
         [](TTableArray& a) { a.IncAutoHeights(2, 0, 2, 40, 100); },
         "40 20 20"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTableArray a;
        a.RowCount = static_cast<int32_t>(c.Heights.size());
        a.SetLengthAndInitializeAll();
        // These assignments replace the whole lists, so Heights and Kinds must both have RowCount
        // entries.
        a.ColHeightLst = c.Heights;
        a.RowTypeLst = c.Kinds;
        c.Op(a);
        EXPECT_EQ(Join(a.ColHeightLst), c.Result);
    }
}

TEST(TableArrayTest, PercentagesAndKinds) {
    auto fixOwner = Columns({{P, 0, 0, 60}, {P, 0, 0, 50}, {P, 0, 0, 30}});
    TTableArray& fix = *fixOwner;
    // Percentages are kept from left to right until 100 is used up: 60 stays, 50 is cut to the
    // remaining 40, and 30 gets 0.
    fix.FixPercValues();
    EXPECT_EQ(Join(fix.ColPercValueLst), "60 40 0");

    auto noneOwner = Columns({{P, 100, 0, 0}, {A, 50}});
    TTableArray& none = *noneOwner;
    // A percentage column whose value is 0 implies no table width, so the result is NotSet rather
    // than a division by zero.
    EXPECT_EQ(none.GetMaxCalculatedWidth(), TableLength::NotSet);
    auto impliedOwner = Columns({{P, 100, 0, 50}, {P, 30, 0, 10}});
    TTableArray& implied = *impliedOwner;
    // A column of 100 at 50% implies a table of 200, and one of 30 at 10% implies 300; the larger
    // wins.
    EXPECT_FLOAT_EQ(implied.GetMaxCalculatedWidth(), 300);

    struct TCase {
        const char* Name;
        std::vector<TCol> Cols;
        float Spanned;
        const char* Percs;
    };
    // In the second case the cell's 60 less the 20 already present leaves 40, which widths of 10
    // and 30 divide into 10 and 30. In the third the 40 present already exceeds 30, so nothing is
    // added and nothing is lowered.
    const TCase spans[] = {
        {"zero-percentage columns share the difference",
         {{P, 10, 0, 0}, {P, 10, 0, 20}, {A, 10}},
         50,
         "30 20 30"},
        {"other columns share it by width", {{P, 10, 0, 20}, {A, 10}, {F, 30}}, 60, "20 10 30"},
        {"a covered percentage adds nothing", {{P, 10, 0, 40}, {A, 10}}, 30, "40 0"},
    };
    for (const TCase& c : spans) {
        SCOPED_TRACE(c.Name);
        auto aOwner = Columns(c.Cols);
        TTableArray& a = *aOwner;
        a.SetPercWidthEx(0, a.ColCount - 1, c.Spanned);
        EXPECT_EQ(Join(a.ColPercValueLst), c.Percs);
        // Every column of the range ends up as a percentage column, even one that received
        // nothing, as the second column of "40 0" shows.
        EXPECT_EQ(a.CountPercWidthColumns(), a.ColCount);
    }

    auto kindsOwner = Columns({{A, 0}, {A, 0}});
    TTableArray& kinds = *kindsOwner;
    kinds.RaiseColumnKind(0, P);
    // A kind is only ever raised here: the later F leaves column 0 at P, and the spanned-fixed
    // call also passes over it, changing just the auto column 1.
    kinds.RaiseColumnKind(0, F);
    kinds.SetSpannedFixedWidthEx(0, 1);
    EXPECT_EQ(kinds.ColumnTypeLst, (std::vector<int32_t> {P, SF}));

    auto minsOwner = Columns({{A, 10, 20}, {A, 50, 5}});
    TTableArray& mins = *minsOwner;
    // Each minimum becomes the larger of itself and the estimate, max(20, 15) and max(5, 30). The
    // widths are then lifted to those minimums, so 10 becomes 20 while 50 stays.
    mins.ColEstWidthLst = {15, 30};
    mins.KeepMinimumWidths();
    EXPECT_EQ(Join(mins.ColMinWidthLst), "20 30");
    EXPECT_EQ(Join(mins.ColWidthLst), "20 50");
}

TEST(TableArrayTest, EmptyTableAndSnapshots) {
    TTableInfo empty;
    empty.SetLengthAndInitializeAll();
    EXPECT_EQ(empty.CountAutoColumns(), 0);
    EXPECT_EQ(empty.SumAllWidth(), 0);
    EXPECT_EQ(empty.SumPercValue(), 0);
    EXPECT_EQ(empty.GetMaxCalculatedWidth(), TableLength::NotSet);
    // Without columns there is nothing to share among, and these two calls pass by merely
    // returning.
    empty.IncAllWidths(0, 100);
    empty.DecAllWidths(0, 100, 0);

    auto aOwner = Columns({{A, 100}, {A, 200}});
    TTableArray& a = *aOwner;
    a.CopyWidthLst2();
    // A difference of 0.01 from the copied 200 still counts as the same width, whereas 90 against
    // 100 does not.
    a.ColWidthLst[1] = 200.01f;
    a.ColWidthLst[0] = 90;
    a.SetColSameWidthLst();
    EXPECT_EQ(a.ColSameWidthLst, (std::vector<bool> {false, true}));
    // The copy and the same-width flags must outlive this reset, since they carry results from one
    // run over to the next.
    a.InitializeAll();
    EXPECT_EQ(Join(a.ColWidthCopy2Lst), "100 200");
    EXPECT_EQ(a.ColSameWidthLst, (std::vector<bool> {false, true}));

    TFastStringList names;
    TFastStringList values;
    TTableInfo info;
    info.ColCount = 2;
    info.SetLengthAndInitializeAll();
    // The value 7 matches no column kind and has to come out as "unknown" instead of failing.
    info.ColumnTypeLst = {P, 7};
    info.ColWidthLst = {12.5f, 3};
    info.GetAllPropertiesAsText(names, values);
    std::vector<std::string> lines;
    for (int32_t i = 0; i < names.Count(); ++i)
        lines.push_back(
            (names.Items[static_cast<std::size_t>(i)] + u'=' + values.Items[static_cast<std::size_t>(i)])
                .toStdString());
    // Searching for single lines keeps the test independent of the order and number of the other
    // properties.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ColumnTypeLst=percent, unknown"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ColWidthLst=12.5, 3"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ColSameWidthLst=false, false"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OmitFirstPass=false"), lines.end());
}

} // namespace
