// The estimated minimum width of in-line content and of tables.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "engine/layout/MinWidthEstimate.h"
#include "engine/layout/TableRecords.h"

namespace {

constexpr float Glyph = 8; // every glyph of the fixed-metric font

using K = TMinWidthChildKind;

// The summary a text node of aText gives: pieces between spaces, 8 px a glyph; under nowrap the
// whole text is one piece.
TMinWidthChild Text(const char* aLatin1, bool aNowrap = false) {
    // Splitting skips empty parts, so runs of spaces yield no zero-width pieces. For "abc defgh"
    // the pieces are 24 and 40, which gives a first width of 24 and a last and maximum width of
    // 40.
    const QString text = QString::fromLatin1(aLatin1);
    TMinWidthChild c;
    c.Nowrap = aNowrap;
    TMinWidthSummary& s = c.Summary;
    std::vector<float> pieces;
    if (aNowrap)
        pieces.push_back(static_cast<float>(text.size()) * Glyph);
    else
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            pieces.push_back(static_cast<float>(word.size()) * Glyph);
    // Under nowrap a space is no place to break, so all three flags stay false and the text joins
    // its neighbours on both sides.
    s.HasBreakChar = !aNowrap && text.contains(u' ');
    s.FirstBreakChar = !aNowrap && text.startsWith(u' ');
    s.LastBreakChar = !aNowrap && text.endsWith(u' ');
    // A space at an edge separates the text from its neighbour there, so that edge offers 0 to
    // join. " efghijk" has first width 0, but last and maximum width 56.
    s.FirstWidth = s.FirstBreakChar || pieces.empty() ? 0 : pieces.front();
    s.LastWidth = s.LastBreakChar || pieces.empty() ? 0 : pieces.back();
    // The strict comparison keeps the earliest of equally wide pieces: "ab cd" has its maximum
    // first, not last. With no pieces the index stays 0 and is never used to read the list.
    std::size_t widest = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] > pieces[widest])
            widest = i;
    s.MaxWidth = pieces.empty() ? 0 : pieces[widest];
    s.MaxIsFirst = widest == 0;
    s.MaxIsLast = widest + 1 == pieces.size();
    return c;
}

// The width goes into the child itself and its summary keeps the defaults, unlike text, which is
// described by its summary alone.
TMinWidthChild Box(K aKind, float aWidth, bool aBlockLevel = false) {
    TMinWidthChild c;
    c.Kind = aKind;
    c.Width = aWidth;
    c.BlockLevel = aBlockLevel;
    return c;
}

// One glyph that is first, widest and last piece at once and has no break flag, so content on
// either side can join through it.
TMinWidthChild NoBreakSpace() {
    TMinWidthChild c;
    c.Kind = K::EntityReference;
    c.Summary.FirstWidth = c.Summary.MaxWidth = c.Summary.LastWidth = Glyph;
    c.Summary.MaxIsFirst = c.Summary.MaxIsLast = true;
    c.Summary.NoBreakSpace = true;
    return c;
}

// An in-line element with horizontal extras around aChildren.
TMinWidthChild Inline(const std::vector<TMinWidthChild>& aChildren, float aLeft = 0, float aRight = 0) {
    // The left extra opens the run and the right one is added when the summary is taken. The outer
    // fold thus sees the element much like a text: with extras of 4 around "ab", followed by "cd",
    // the run is 4 + 16 + 4 + 16 = 40.
    TMinWidthFold fold(aLeft, false, false);
    for (const TMinWidthChild& child : aChildren)
        fold.Add(child);
    TMinWidthChild c;
    c.Kind = K::InlineElement;
    c.Summary = fold.ElementSummary(aRight);
    return c;
}

TEST(MinWidthEstimateTest, WidestUnbreakableRun) {
    struct TCase {
        const char* Name;
        std::vector<TMinWidthChild> Children;
        float Result;
    };
    // Expected widths are written as sums of what shares a run. In the no-break space case "abcd "
    // ends in a break and stays apart with 32, while the box, the space and "ef" make 50 + 8 + 16
    // = 74.
    const TCase cases[] = {
        {"the wider of two words", {Text("abc defgh")}, 5 * Glyph},
        {"a word joins the first word of an in-line element after it",
         {Text("abc"), Inline({Text("de fgh")})},
         5 * Glyph},
        {"nowrap keeps the whole text", {Text("abc defgh", true)}, 9 * Glyph},
        {"an inline-block between spaces joins neither word",
         {Text("abcd "), Box(K::InlineBlock, 50), Text(" efghijk")},
         7 * Glyph},
        {"a no-break space after an inline-block joins the next word to it",
         {Text("abcd "), Box(K::InlineBlock, 50), NoBreakSpace(), Text("ef")},
         50 + 3 * Glyph},
        {"a line break ends the run", {Text("abcd"), Box(K::LineBreak, 0), Text("ef")}, 4 * Glyph},
        {"a block counts with its own minimum", {Text("abc"), Box(K::Block, 100), Text("de")}, 100},
        {"a block ends the run on both sides", {Text("abc"), Box(K::Block, 10), Text("de")}, 3 * Glyph},
        {"a positioned box adds nothing to the run",
         {Text("abc"), Box(K::Positioned, 100), Text("de")},
         5 * Glyph},
        {"a block-level positioned box ends it",
         {Text("abc"), Box(K::Positioned, 100, true), Text("de")},
         3 * Glyph},
        {"an in-line element's extras join its content",
         {Inline({Text("ab")}, 4, 4), Text("cd")},
         4 + 2 * Glyph + 4 + 2 * Glyph},
        {"a break inside an in-line element ends the run there",
         {Text("ab"), Inline({Text("c d")}), Text("ef")},
         3 * Glyph},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh fold for each case, as the run and the maximum build up over the added children.
        TMinWidthFold fold;
        for (const TMinWidthChild& child : c.Children)
            fold.Add(child);
        EXPECT_FLOAT_EQ(fold.Result(), c.Result);
    }
}

TEST(MinWidthEstimateTest, TablesFromTheirColumns) {
    auto a = std::make_unique<TTableArray>();
    a->ColCount = 3;
    a->SetLengthAndInitializeAll();
    // The lists differ on purpose, so a result shows which one was read: the minimums add up to
    // 300, the widths of the two fixed columns to 150.
    a->ColMinWidthLst = {100, 200, 0};
    a->ColWidthLst = {100, 0, 50};
    a->ColumnTypeLst = {ColumnKind::Fixed, ColumnKind::Auto, ColumnKind::Fixed};
    struct TCase {
        const char* Name;
        bool Fixed;
        bool WidthCounts;
        float Used;
        float Result;
    };
    // The 10 passed in the call below is added to either sum, giving 310 from the content and 160
    // under fixed layout, where the auto column's minimum of 200 is left out. The used width
    // replaces the sum only when it counts and is larger.
    const TCase cases[] = {
        {"a narrow table reports what its columns need", false, true, 100, 310},
        {"a wide table reports its width", false, true, 500, 500},
        {"a percentage or auto width reports only the columns", false, false, 500, 310},
        {"fixed layout: the fixed columns, not the content", true, true, 120, 160},
        {"fixed layout: its width when wider", true, true, 400, 400},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FLOAT_EQ(TableEstimatedMinWidth(*a, c.Fixed, c.WidthCounts, c.Used, 10), c.Result);
    }
}

} // namespace
