// How a table decides its width and makes its columns fill it, in automatic and fixed layout.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layout/TableWidths.h"

namespace {

// One column as a case writes it. Min and Perc default to 0, so a row that is not about minimums
// or percentages gives just the kind and the width.
struct TCol {
    int32_t Kind;
    float Width;
    float Min = 0;
    float Perc = 0;
};

// Builds a fresh table array from the case's rows. The calculations under test rewrite the column
// widths in place, so each case needs an array of its own.
std::unique_ptr<TTableArray> Columns(const std::vector<TCol>& aCols) {
    auto a = std::make_unique<TTableArray>();
    a->ColCount = static_cast<int32_t>(aCols.size());
    // The count comes before the call that gives the lists their length; the loop below writes by
    // index and adds nothing.
    a->SetLengthAndInitializeAll();
    for (std::size_t i = 0; i < aCols.size(); ++i) {
        a->ColumnTypeLst[i] = aCols[i].Kind;
        a->ColWidthLst[i] = aCols[i].Width;
        a->ColMinWidthLst[i] = aCols[i].Min;
        a->ColPercValueLst[i] = aCols[i].Perc;
    }
    return a;
}

// The table width, then the column widths: "T: w1 w2 ...".
std::string Result(float aWidth, const TTableArray& a) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros, so a third of a pixel or a small
    // float error still compares as text: 120.5555... prints as 120.556 and 310.0 as 310.
    std::snprintf(buf, sizeof buf, "%g:", static_cast<double>(aWidth));
    std::string s = buf;
    for (const float w : a.ColWidthLst) {
        std::snprintf(buf, sizeof buf, " %g", static_cast<double>(w));
        s += buf;
    }
    return s;
}

constexpr int32_t A = ColumnKind::Auto;
constexpr int32_t SF = ColumnKind::SpannedFixed;
constexpr int32_t F = ColumnKind::Fixed;
constexpr int32_t P = ColumnKind::Percent;

// A box whose width is left automatic. aH is the part of the table width that is not columns, and
// aW is the room offered: columns of 100 and 200 with aH 10 give a table of 310.
TTableWidthBox Auto(float aH, float aW) {
    TTableWidthBox box;
    box.H = aH;
    box.W = aW;
    return box;
}

// A box with a width of its own. The columns are then fitted to aUsed less aH, and the room aW
// does not decide the result: 600 is expected although 1000 is offered.
TTableWidthBox Sized(float aH, float aW, float aUsed) {
    TTableWidthBox box = Auto(aH, aW);
    box.WidthIsAuto = false;
    box.UsedWidth = aUsed;
    return box;
}

TEST(TableWidthsTest, AutomaticTableWidthAndColumns) {
    // The limits apply to the whole table, so the column gets the limit less 10. A 300 px column
    // would make a table of 310; the maximum of 250 leaves it 240, and the minimum of 500 widens
    // it to 490.
    TTableWidthBox limited = Auto(10, 1000);
    limited.MaxWidth = 250;
    TTableWidthBox raised = Auto(10, 1000);
    raised.MinWidth = 500;
    // With no columns at all, the width comes from the caption plus the 6 px that are not columns:
    // 120 + 6 = 126.
    TTableWidthBox caption = Auto(6, 1000);
    caption.HasCaption = true;
    caption.CaptionWidth = 120;
    struct TCase {
        const char* Name;
        std::vector<TCol> Cols;
        TTableWidthBox Box;
        const char* Result;
    };
    // When columns shrink, each keeps its minimum and the remaining room is shared by what each
    // has above it. In the second case 200 - 10 leaves 190, the minimums take 120, and the other
    // 70 is split 50 to 130: 50 + 70 x 50 / 180 = 69.4444. Growth goes by current width instead:
    // beside a fixed 50, the remaining 300 is split 50 to 100, giving 100 and 200.
    const TCase cases[] = {
        {"wide enough: the columns' widths", {{A, 100, 50}, {A, 200, 70}}, Auto(10, 800), "310: 100 200"},
        {"narrower: the room, columns shrink towards their minimums",
         {{A, 100, 50}, {A, 200, 70}},
         Auto(10, 200),
         "200: 69.4444 120.556"},
        {"narrower than the minimums: the minimums, overflowing",
         {{A, 100, 100}, {A, 200, 150}},
         Auto(10, 200),
         "260: 100 150"},
        {"a sized table spreads its extra in proportion",
         {{A, 100}, {A, 300}},
         Sized(0, 1000, 600),
         "600: 150 450"},
        {"the auto column takes what the fixed one leaves",
         {{F, 100}, {A, 0}},
         Sized(0, 1000, 600),
         "600: 100 500"},
        {"without auto columns the fixed one grows", {{F, 100}}, Sized(0, 1000, 600), "600: 600"},
        {"percentage columns grow when every column has one",
         {{P, 100, 0, 50}, {P, 100, 0, 50}},
         Sized(0, 1000, 400),
         "400: 200 200"},
        {"spanned-fixed columns grow with auto ones, fixed ones stay",
         {{SF, 50}, {F, 50}, {A, 100}},
         Sized(0, 1000, 350),
         "350: 100 50 200"},
        {"a fixed column shrinks after the auto ones reached their minimums",
         {{A, 100, 100}, {F, 200, 50}},
         Sized(0, 1000, 200),
         "200: 100 100"},
        {"max-width limits an auto table", {{A, 300, 10}}, limited, "250: 240"},
        {"min-width widens it", {{A, 300, 10}}, raised, "500: 490"},
        {"a caption-only table is as wide as its caption", {}, caption, "126:"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto a = Columns(c.Cols);
        const float t = TTableWidths::CalculateTableWidthAndColumns(*a, c.Box);
        EXPECT_EQ(Result(t, *a), c.Result);
        // The caption-only table is 126 wide with no column to add up, so the sum is compared just
        // for tables that have columns.
        if (!c.Cols.empty()) {
            // The columns must fill the table exactly, even when it overflows its room: 260 - 10 =
            // 100 + 150. The tolerance absorbs float rounding in the shared-out parts.
            EXPECT_NEAR(a->SumAllWidth(), t - c.Box.H, 0.02f);
        }
    }
}

TEST(TableWidthsTest, PercentageTables) {
    struct TCase {
        const char* Name;
        std::vector<TCol> Cols;
        TTableWidthBox Box;
        // Expected to be false for the table made of percentages alone, and true where an auto
        // column stands beside them.
        bool SetsWidth;
        const char* Result;
    };
    // A percentage column with a width implies a table width too: 300 at 50 per cent gives 600,
    // which beats the 200 implied by the auto column, so the 30 per cent column becomes 180 while
    // the auto column keeps its 40. In the last case 70 + 60 exceeds 100, so the second share is
    // cut to 30 and gets 120 of 400.
    const TCase cases[] = {
        // 40 x 100 / (100 - 80) = 200.
        {"the auto column's share implies the width",
         {{P, 0, 0, 50}, {P, 0, 0, 30}, {A, 40}},
         Auto(10, 1000),
         true,
         "210: 100 60 40"},
        {"a wider implied width wins",
         {{P, 300, 0, 50}, {P, 0, 0, 30}, {A, 40}},
         Auto(10, 1000),
         true,
         "610: 300 180 40"},
        {"all percentages, scaled to fill",
         {{P, 80, 0, 40}, {P, 40, 0, 40}},
         Auto(10, 1000),
         false,
         "210: 100 100"},
        {"limited by the room", {{P, 0, 0, 50}, {A, 100}}, Auto(10, 110), true, "110: 50 100"},
        {"100 per cent and an auto column take the room",
         {{P, 0, 0, 100}, {A, 30, 30}},
         Auto(0, 500),
         true,
         "500: 500 30"},
        {"over 100 per cent is cut first",
         {{P, 0, 0, 70}, {P, 0, 0, 60}, {A, 0}},
         Auto(0, 400),
         true,
         "400: 280 120 0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto a = Columns(c.Cols);
        const TTableWidths::TPercentWidth r = TTableWidths::CalculatePercentTableWidth(*a, c.Box);
        EXPECT_TRUE(r.Applied);
        EXPECT_EQ(r.SetsWidth, c.SetsWidth);
        EXPECT_EQ(Result(r.Width, *a), c.Result);
    }
    // Without a percentage column the calculation does not apply, and the caller can tell this
    // from Applied.
    auto none = Columns({{A, 40}});
    EXPECT_FALSE(TTableWidths::CalculatePercentTableWidth(*none, Auto(0, 100)).Applied);

    // The shares add up to 120, so the second is cut from 40 to 20 per cent. That is 40 of the 200
    // px, below its minimum of 50, so the minimum wins.
    auto clip = Columns({{P, 0, 0, 80}, {P, 0, 50, 40}});
    TTableWidths::ClipColumnPercentages(*clip, 200);
    EXPECT_EQ(Result(0, *clip), "0: 160 50");
}

TEST(TableWidthsTest, PreferredWidthAfterMeasuring) {
    auto a = Columns({{A, 100, 40}, {A, 200, 60}});
    // The room of 50 does not limit this width: it is the columns' widths plus 10, 100 + 200 + 10.
    EXPECT_EQ(TTableWidths::SetTableWidthFromColumns(*a, Auto(10, 50), false), 310);
    TTableWidthBox limited = Auto(10, 50);
    limited.MaxWidth = 200;
    EXPECT_EQ(TTableWidths::SetTableWidthFromColumns(*a, limited, false), 200);
    // A maximum below the minimums gives way to them: 40 + 60 + 10 = 110.
    limited.MaxWidth = 50;
    EXPECT_EQ(TTableWidths::SetTableWidthFromColumns(*a, limited, false), 110);
    EXPECT_EQ(TTableWidths::SetTableWidthFromColumns(*a, Sized(10, 50, 150), false), 150);
    // With the last argument true, the set width of 150 is passed over and the columns decide
    // again.
    EXPECT_EQ(TTableWidths::SetTableWidthFromColumns(*a, Sized(10, 50, 150), true), 310);
}

TEST(TableWidthsTest, FixedLayoutDistribution) {
    struct TCase {
        const char* Name;
        std::vector<TCol> Cols;
        float Used;
        const char* Result;
    };
    const TCase cases[] = {
        {"the auto column takes the rest", {{F, 100}, {A, 0}}, 410, "410: 100 300"},
        {"auto columns share the rest equally", {{A, 0}, {F, 100}, {A, 0}}, 410, "410: 150 100 150"},
        {"fixed columns wider than the table widen it", {{F, 300}, {F, 300}, {A, 0}}, 410, "610: 300 300 0"},
        {"one fixed column and the auto rest", {{F, 300}, {A, 0}}, 410, "410: 300 100"},
        {"without auto columns all grow in proportion", {{F, 100}, {F, 200}}, 610, "610: 200 400"},
        {"percentage columns shrink before fixed ones", {{F, 100}, {P, 300}}, 310, "310: 100 200"},
        {"a table too narrow for its fixed columns empties the others",
         {{F, 200}, {P, 100}},
         110,
         "210: 200 0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto a = Columns(c.Cols);
        // The last argument is the part that is not columns, so a used width of 410 leaves 400 to
        // share. The returned width can exceed the one passed in: fixed columns of 300 + 300 widen
        // 410 to 610, and the auto column is left with 0.
        const float used = TTableWidths::DistributeFixedColumnWidths(*a, c.Used, 10);
        EXPECT_EQ(Result(used, *a), c.Result);
    }
}

} // namespace
