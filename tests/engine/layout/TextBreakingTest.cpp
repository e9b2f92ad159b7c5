// Cutting text runs at break opportunities, by white-space value, with every character 8 px wide:
// runs that fit, overflow, glue to the text before, follow a no-break space, and CJK runs.
#include <gtest/gtest.h>

#include "engine/layout/TextBreaking.h"
#include "engine/parser/TextWhiteSpace.h"

using namespace Qt::StringLiterals;

namespace {

// These go to the layout code as plain numbers, so they must match the values it switches on; a
// mismatch would compile and test another mode.
constexpr uint8_t Normal = 1;
constexpr uint8_t Pre = 2;
constexpr uint8_t Nowrap = 3;
constexpr uint8_t PreWrap = 4;
constexpr uint8_t PreLine = 5;

// What stands on the line before the run. Break turns each state into context flags: Holding sets
// none of them, and Narrowed sets two, since a line narrowed by floats is also empty.
enum class TLine { Empty, Holding, Glued, AfterNbsp, Narrowed, OffersBreak };

struct TCase {
    const char* Name;
    const char16_t* Value;
    uint8_t WhiteSpace;
    float Available;
    TLine Line;
    bool LeadDropped;
    // Expected
    bool Result;
    // The run goes to the next line uncut, so SplitAt stays -1.
    bool MoveWhole;
    bool AddNewLine;
    // An index into Value, or -1 for no cut. It counts characters that Kept lacks: with its
    // leading space dropped, " aa bb cc" is cut at 7 though the kept "aa bb " has 6, and "ab\rcd"
    // is cut at 3, after the line end.
    qsizetype SplitAt;
    const char16_t* Kept;
};

// Stands in for a real font's measuring. It counts UTF-16 units, and each CJK character used here
// is one unit, so widths can be worked out by hand: five characters take 40.
float Width(QStringView aText) {
    return static_cast<float>(aText.size() * 8);
}

// Prepares a run as the breaking code expects it, then calls the method for its white-space value.
// The text handed over has had its spaces dropped, while context.Value keeps the full run that
// split positions refer to.
TBreakOutcome Break(const TCase& c) {
    TBreakContext context;
    context.Value = QString::fromUtf16(c.Value);
    context.WhiteSpace = c.WhiteSpace;
    context.Available = c.Available;
    context.SpaceWidth = 8;
    context.AvgCharWidth = 8;
    context.LeadDropped = c.LeadDropped;
    context.IsSpace = TextWhiteSpace::IsSpaceOnly(context.Value);
    context.LineEmpty = c.Line == TLine::Empty || c.Line == TLine::Narrowed;
    context.Narrowed = c.Line == TLine::Narrowed;
    context.PreviousGlued = c.Line == TLine::Glued;
    context.HasPreviousNBSP = c.Line == TLine::AfterNbsp;
    context.PreviousOffersBreak = c.Line == TLine::OffersBreak;
    const QString laidOut = TextWhiteSpace::LaidOutText(context.Value, c.WhiteSpace);
    QString text = c.LeadDropped ? TextWhiteSpace::TrimmedLeft(laidOut) : laidOut;
    // Where white space collapses, a space at the end of the run is taken off the text and noted
    // in the context, so that the width needed does not include it.
    if (TextWhiteSpace::Collapses(c.WhiteSpace) && text.endsWith(u' ')) {
        text = TextWhiteSpace::TrimmedRight(text);
        context.TrimmedRight = true;
    }
    // Pre and pre-wrap count their spaces in the total. In the other modes the total covers the
    // trimmed text, and the outer spaces are added from SpaceWidth when the needed width is worked
    // out; counting them here as well would add them twice.
    context.TotalWidth = c.WhiteSpace == PreWrap || c.WhiteSpace == Pre
                             ? Width(laidOut)
                             : Width(TextWhiteSpace::Trimmed(laidOut));
    const TTextBreaking breaking(context, Width);
    // Pre and nowrap work from the context alone, while the other modes also need the prepared
    // text to look for cuts in it.
    switch (c.WhiteSpace) {
    case Pre:
        return breaking.BreakPre();
    case Nowrap:
        return breaking.BreakNoWrap();
    case PreWrap:
    case PreLine:
        return breaking.BreakPreWrap(text);
    default:
        return breaking.BreakNormal(text);
    }
}

TEST(TextBreaking, BreakTables) {
    using enum TLine;
    // The widths are chosen to sit on or near a limit. "aa bb cc" in 40 px keeps "aa bb", exactly
    // 40, so the space after it does not count against the room, and "abcde" needs 40 but passes
    // with 39.99. "cd" needs 16 of 8 px and still stays when glued, as there is no break before
    // it. Result can be true with neither a cut nor a move: a nowrap run too wide for its line,
    // with no break before it, simply overflows.
    const TCase cases[] = {
        // normal
        {"fits", u"aa bb", Normal, 40, Holding, false, false, false, false, -1, u"aa bb"},
        {"fits within the tolerance", u"abcde", Normal, 39.99f, Holding, false, false, false, false, -1,
         u"abcde"},
        {"overflows at a space", u"aa bb cc dd", Normal, 60, Holding, false, true, false, false, 6,
         u"aa bb "},
        {"fits exactly up to a space", u"aa bb cc", Normal, 40, Holding, false, true, false, false, 6,
         u"aa bb "},
        {"leading space dropped", u" aa bb cc", Normal, 40, Holding, true, true, false, false, 7, u"aa bb "},
        {"long word on an empty line stays", u"abcdefghij", Normal, 40, Empty, false, false, false, false, -1,
         u"abcdefghij"},
        {"long word after content moves", u"abcdefghij", Normal, 40, Holding, false, true, true, false, -1,
         u""},
        {"long word on a line narrowed by floats moves", u"abcdefghij", Normal, 40, Narrowed, false, true,
         true, false, -1, u""},
        {"first word overflows an empty line", u"abcdef gh", Normal, 24, Empty, false, true, false, false, 7,
         u"abcdef "},
        {"glued word stays and overflows", u"cd ef", Normal, 8, Glued, false, true, false, false, 3, u"cd "},
        {"word after a space is not glued", u" cd ef", Normal, 0, Glued, false, true, true, false, -1, u""},
        {"after a no-break space the run stays", u"abcdef", Normal, 8, AfterNbsp, false, false, false, false,
         -1, u"abcdef"},
        {"CJK wraps between any two", u"\u4E00\u4E01\u4E02\u4E03", Normal, 20, Holding, false, true, false,
         false, 2, u"\u4E00\u4E01"},
        {"CJK after Latin", u"ab\u4E00\u4E01", Normal, 24, Holding, false, true, false, false, 3,
         u"ab\u4E00"},
        // nowrap
        {"nowrap with no break before stays", u"ab cd", Nowrap, 16, Holding, false, true, false, false, -1,
         u"ab cd"},
        {"nowrap moves after a break", u"ab cd", Nowrap, 16, OffersBreak, false, true, true, false, -1,
         u"ab cd"},
        {"nowrap fits", u"ab cd", Nowrap, 40, OffersBreak, false, false, false, false, -1, u"ab cd"},
        // pre
        {"pre splits after the first line end", u"ab\rcd\ref", Pre, 200, Holding, false, true, false, false,
         3, u""},
        {"pre ends its line at a final line end", u"ab\r", Pre, 200, Holding, false, true, false, true, -1,
         u""},
        {"pre never cuts inside a line", u"ab cd ef", Pre, 16, Holding, false, false, false, false, -1, u""},
        {"pre moves whole after a break", u"ab cd ef", Pre, 16, OffersBreak, false, true, true, false, -1,
         u""},
        // pre-wrap and pre-line
        {"pre-wrap splits after a fitting line", u"ab\rcd", PreWrap, 100, Holding, false, true, false, false,
         3, u"ab"},
        {"pre-wrap ends at a final line end", u"ab\r", PreWrap, 100, Holding, false, true, false, true, -1,
         u"ab"},
        {"pre-wrap cuts a long line", u"aaaa bbbb\rcc", PreWrap, 40, Holding, false, true, false, false, 5,
         u"aaaa "},
        {"pre-wrap keeps spaces", u"aa  bb", PreWrap, 32, Holding, false, true, false, false, 4, u"aa  "},
        {"pre-wrap long line still ends at its line end", u"abcdefgh\rx", PreWrap, 16, AfterNbsp, false, true,
         false, false, 9, u"abcdefgh"},
        {"pre-line cuts at a space", u"aa bb cc\rd", PreLine, 48, Holding, false, true, false, false, 6,
         u"aa bb "},
    };
    for (const TCase& c : cases) {
        const TBreakOutcome o = Break(c);
        EXPECT_EQ(o.Result, c.Result) << c.Name;
        EXPECT_EQ(o.MoveWhole, c.MoveWhole) << c.Name;
        EXPECT_EQ(o.AddNewLine, c.AddNewLine) << c.Name;
        EXPECT_EQ(o.SplitAt, c.SplitAt) << c.Name;
        // The kept text is compared where the run is broken by its text and part of it stays. For
        // pre, nowrap and a run that moves whole, the Kept column is not compared.
        if (!o.MoveWhole && c.WhiteSpace != Pre && c.WhiteSpace != Nowrap)
            EXPECT_EQ(o.Text, QString::fromUtf16(c.Kept)) << c.Name;
    }
}

TEST(TextBreaking, NeededWidthCountsSpacesAndWhatFollows) {
    TBreakContext context;
    context.Value = u" ab "_s;
    // The total covers "ab" without its outer spaces, 2 x 8; each space can then add another 8.
    context.TotalWidth = 16;
    context.SpaceWidth = 8;
    context.FollowingRun = 5;
    // Both spaces count; the following run only after a word end.
    EXPECT_FLOAT_EQ(TTextBreaking(context, Width).NeededWidth(u" ab "_s), 32);
    // The text ends in a word, so the run after it must fit as well: 16 + 8 + 8 + 5 = 37. The text
    // above ends in a space, where a break is possible, and leaves the 5 out.
    EXPECT_FLOAT_EQ(TTextBreaking(context, Width).NeededWidth(u"ab"_s), 37);
    context.LeadDropped = true;
    context.TrimmedRight = true;
    // With both spaces dropped just the 16 of the word remain. The following run is left out too,
    // because the trimmed space already separates it from the word.
    EXPECT_FLOAT_EQ(TTextBreaking(context, Width).NeededWidth(u"ab"_s), 16);
    // The second argument is the break position. A space before it stays with the word, but a CJK
    // character does not: both calls pass 3 and get "ab " and "ab". Position 0 returns the whole
    // text.
    EXPECT_EQ(TTextBreaking::FirstWord(u"ab cd"_s, 3), u"ab "_s);
    EXPECT_EQ(TTextBreaking::FirstWord(u"ab\u4E00d"_s, 3), u"ab"_s);
    EXPECT_EQ(TTextBreaking::FirstWord(u"abc"_s, 0), u"abc"_s);
}

} // namespace
