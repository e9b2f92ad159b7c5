// Text runs before line breaking: white-space rewriting, the shown text a style makes of the data,
// measured widths and the minimum-width pieces, with a font of fixed metrics (8 px a character).
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "FakeFont.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/InlineChain.h"
#include "engine/layout/TextInfoList.h"
#include "engine/layout/TextMeasuring.h"
#include "engine/parser/TextNode.h"
#include "engine/parser/TextWhiteSpace.h"

using namespace Qt::StringLiterals;

namespace {

// The numeric white-space codes, as the style stores them in Computed.white_space and the text
// functions take them.
constexpr uint8_t Normal = 1;
constexpr uint8_t Pre = 2;
constexpr uint8_t Nowrap = 3;
constexpr uint8_t PreWrap = 4;
constexpr uint8_t PreLine = 5;

TEST(TextWhiteSpace, RewritingByWhiteSpaceValue) {
    struct TCase {
        const char16_t* Value;
        uint8_t WhiteSpace;
        // What Rewrite leaves in the node's data. Tabs and line ends that the white-space value
        // keeps are still in it.
        const char16_t* Rewritten;
        const char16_t* Shown; // after line feeds became line ends and tabs widened
    };
    // In the pre cases the width of a tab depends on its column: after "a" it is 7 spaces, after
    // "abcdefgh" a full 8, and two tabs after "abcdefg" give 1 + 8. A CR LF or LF CR pair counts
    // as one line end. Pre-line collapses the spaces on each side of a line end to one, but keeps
    // the line end between them.
    const TCase cases[] = {
        {u"a\tb", Normal, u"a b", u"a b"},
        {u"a\tb", Nowrap, u"a b", u"a b"},
        // A tab moves on to the next multiple of eight columns, counted from the line's start.
        {u"a\tb", Pre, u"a\tb", u"a       b"},
        {u"a\tb", PreWrap, u"a\tb", u"a       b"},
        {u"\tb", Pre, u"\tb", u"        b"},
        {u"abcdefgh\tb", Pre, u"abcdefgh\tb", u"abcdefgh        b"},
        {u"abcdefg\t\tb", Pre, u"abcdefg\t\tb", u"abcdefg         b"},
        {u"abc\td\nab\tc", Pre, u"abc\td\nab\tc", u"abc     d\rab      c"},
        {u"a\r\nb", Normal, u"a b", u"a b"},
        {u"a\r\nb", Pre, u"a\rb", u"a\rb"},
        {u"a\n\rb", PreLine, u"a\rb", u"a\rb"},
        {u"a  \n  b", Normal, u"a b", u"a b"},
        {u"a  \n  b", PreLine, u"a \n b", u"a \r b"},
        {u"a  \n  b", PreWrap, u"a  \n  b", u"a  \r  b"},
        {u"a\fb", Normal, u"a b", u"a b"},
        {u"a\fb", Pre, u"a\fb", u"a\rb"},
        {u"a\vb", Normal, u"a\vb", u"a\vb"}, // a vertical tab is not white space here
        {u"  ", Normal, u" ", u" "},
    };
    for (const TCase& c : cases) {
        const QString rewritten = TextWhiteSpace::Rewrite(QString::fromUtf16(c.Value), c.WhiteSpace);
        EXPECT_EQ(rewritten, QString::fromUtf16(c.Rewritten)) << int(c.WhiteSpace);
        // Line ends become CR before the tabs widen, and the column count starts again at a CR. In
        // "abc\td\nab\tc" the first tab gives 5 spaces and the second 6.
        const QString shown =
            TextWhiteSpace::ExpandTabs(TextWhiteSpace::LineBreaksToCR(rewritten, c.WhiteSpace), c.WhiteSpace);
        EXPECT_EQ(shown, QString::fromUtf16(c.Shown)) << int(c.WhiteSpace);
    }
    EXPECT_TRUE(TextWhiteSpace::IsSpaceOnly(u" \t\r\n"_s));
    // A no-break space is text, so a run that holds one is not blank. An empty string is not blank
    // either, as it has no space in it.
    EXPECT_FALSE(TextWhiteSpace::IsSpaceOnly(u" \u00A0"_s));
    EXPECT_FALSE(TextWhiteSpace::IsSpaceOnly(QString()));
}

TEST(TextWhiteSpace, ShownOffsetsMapBackToTheData) {
    const QString value = u"a\tbc"_s; // shown "a" + 7 spaces + "bc"
    struct TCase {
        qsizetype Shown;
        qsizetype Value;
    };
    // The tab covers the shown offsets 1 to 7. Offset 1 is its start and maps to the tab itself;
    // an offset inside it, such as 2, maps to the character after the tab. Offset 10 is the end of
    // the shown text and maps to the end of the data.
    for (const TCase& c : {TCase {0, 0}, {1, 1}, {2, 2}, {8, 2}, {9, 3}, {10, 4}})
        EXPECT_EQ(TextWhiteSpace::ValueOffset(value, Pre, c.Shown), c.Value) << c.Shown;
    // Normal text has no widened tabs, so shown offsets and data offsets are the same.
    EXPECT_EQ(TextWhiteSpace::ValueOffset(value, Normal, 3), 3);
    // A run that starts at column 5 of its line (after an element's text) reaches the stop at 8.
    EXPECT_EQ(TextWhiteSpace::ExpandTabs(value, Pre, 5), u"a  bc"_s);
    // The start column has to be the one used for widening. From column 5 the tab is only 2 spaces
    // wide, so "b" is shown at offset 3 and is character 2 of the data.
    EXPECT_EQ(TextWhiteSpace::ValueOffset(value, Pre, 3, 5), 2);
    // Without a line end the column moves on by the length, 5 + 5. After a CR only the text behind
    // it counts, whatever the start column was.
    EXPECT_EQ(TextWhiteSpace::EndColumn(u"a  bc"_s, 5), 10);
    EXPECT_EQ(TextWhiteSpace::EndColumn(u"a\rbc"_s, 5), 2);
}

class TextMeasuringTest : public CascadeFixture {
protected:
    // Makes a measured run without a document by doing the preparing steps in order: white space,
    // blank flag, line ends, shown text, width. The node has no parent and lives as long as the
    // fixture.
    TTextNode& Run(const QString& aValue, uint8_t aWhiteSpace) {
        // Nodes holds pointers, so the references returned earlier stay valid when the vector
        // grows; a test may hold two runs at once.
        Nodes.push_back(std::make_unique<TTextNode>(nullptr, aValue));
        TTextNode& node = *Nodes.back();
        StyleInfoOf(node).Computed.white_space = aWhiteSpace;
        // Each run asks for the same font key, so all of them get the same record from the list.
        node.Layout().TextInfo = List.Find({0, 16, false, false}, Font);
        node.SetNodeValue(TextWhiteSpace::Rewrite(aValue, aWhiteSpace));
        // The blank flag is taken from the rewritten value, before line feeds turn into CR.
        node.FIsSpace = TextWhiteSpace::IsSpaceOnly(node.nodeValue());
        // The CRs go into the data itself, whereas tabs widen only in the shown text.
        node.SetNodeValue(TextWhiteSpace::LineBreaksToCR(node.nodeValue(), aWhiteSpace));
        TTextMeasuring::UpdateTextString(node);
        // Measuring comes last, as it needs both the font record and the shown text.
        Measuring.SetPreCalcWidth(node);
        return node;
    }

    TFakeFont Font;
    TTextInfoList List;
    TTextMeasuring Measuring {Font};
    std::vector<std::unique_ptr<TTextNode>> Nodes;
};

TEST_F(TextMeasuringTest, PreCalculatedWidthsByWhiteSpace) {
    struct TCase {
        const char16_t* Value;
        uint8_t WhiteSpace;
        // The width up to the first place where the run can break: 0 if it starts with a breaking
        // space, and the whole run if it has no break.
        float Partial;
        // The width of the whole run, without collapsible spaces at its edges. " ab " gives 16 in
        // normal text but 32 in pre-wrap, which keeps its spaces. Line ends have no width, so
        // "ab\ncd" in pre is 32, and a tab counts as widened: "a\tb" is 9 characters, 72.
        float Total;
    };
    const TCase cases[] = {
        {u"ab cde", Normal, 16, 48},       {u" ab ", Normal, 0, 16},        {u"abc", Normal, 24, 24},
        {u"\u4E00\u4E01x", Normal, 8, 24}, {u"ab\u4E00c", Normal, 16, 32},  {u"ab cd", Nowrap, 40, 40},
        {u" ab ", Nowrap, 32, 16},         {u"ab\ncd", Pre, 16, 32},        {u"a\tb", Pre, 72, 72},
        {u" ab ", PreWrap, 0, 32},         {u"ab\ncd ef", PreLine, 16, 56},
    };
    for (const TCase& c : cases) {
        const TTextNode& node = Run(QString::fromUtf16(c.Value), c.WhiteSpace);
        EXPECT_FLOAT_EQ(node.FPreCalcPartialWidth, c.Partial) << QString::fromUtf16(c.Value).toStdString();
        EXPECT_FLOAT_EQ(node.FPreCalcTotalWidth, c.Total) << QString::fromUtf16(c.Value).toStdString();
    }
}

TEST_F(TextMeasuringTest, MinimumWidthPieces) {
    struct TCase {
        const char16_t* Value;
        uint8_t WhiteSpace;
        // "ab cde" has the pieces 16 and 24, so the widest is the last and not the first. On a tie
        // the first piece wins: "ab", two ideographs and "cd" give 16 at both ends, yet only
        // MaxIsFirst is set. A space at an edge makes that edge's width 0 and sets its break flag.
        // A nowrap run has one piece, reported in MaxWidth alone: both edge widths are 0, although
        // both flags are set.
        TTextMinWidth Expected;
    };
    // First, max, last; max is first, max is last; has break, first break, last break.
    const TCase cases[] = {
        {u"ab cde", Normal, {16, 24, 24, false, true, true, false, false}},
        {u"abc de", Normal, {24, 24, 16, true, false, true, false, false}},
        {u"abc", Normal, {24, 24, 24, true, true, false, false, false}},
        {u"ab cd ", Normal, {16, 16, 0, true, false, true, false, true}},
        {u" ab", Normal, {0, 16, 16, false, true, true, true, false}},
        {u"ab\u4E00\u4E01cd", Normal, {16, 16, 16, true, false, true, false, false}},
        {u"ab cd", Nowrap, {0, 40, 0, true, true, false, false, false}},
        {u" ab ", Nowrap, {0, 32, 0, true, true, false, false, false}},
        {u"ab cd\nefgh", Pre, {40, 40, 32, true, false, true, false, false}},
        {u"ab cd\nefg", PreWrap, {16, 24, 24, false, true, true, false, false}},
    };
    for (const TCase& c : cases) {
        const TTextMinWidth m = Measuring.GetMinWidth(Run(QString::fromUtf16(c.Value), c.WhiteSpace));
        const std::string name =
            QString::fromUtf16(c.Value).toStdString() + " ws " + std::to_string(c.WhiteSpace);
        EXPECT_FLOAT_EQ(m.FirstWidth, c.Expected.FirstWidth) << name;
        EXPECT_FLOAT_EQ(m.MaxWidth, c.Expected.MaxWidth) << name;
        EXPECT_FLOAT_EQ(m.LastWidth, c.Expected.LastWidth) << name;
        EXPECT_EQ(m.MaxIsFirst, c.Expected.MaxIsFirst) << name;
        EXPECT_EQ(m.MaxIsLast, c.Expected.MaxIsLast) << name;
        EXPECT_EQ(m.HasBreakChar, c.Expected.HasBreakChar) << name;
        EXPECT_EQ(m.FirstBreakChar, c.Expected.FirstBreakChar) << name;
        EXPECT_EQ(m.LastBreakChar, c.Expected.LastBreakChar) << name;
    }
}

TEST_F(TextMeasuringTest, TransformsChangeOnlyTheShownText) {
    TTextNode& node = Run(u"hello wide world"_s, Normal);
    // A style change does not reach the shown text by itself; UpdateTextString has to run again.
    // It starts from the untouched data, so dropping the transform later brings the small letters
    // back.
    node.Style()->Sp_TextTransform = TCSSTextTransform::Uppercase;
    TTextMeasuring::UpdateTextString(node);
    EXPECT_EQ(node.FShownValue, u"HELLO WIDE WORLD"_s);
    EXPECT_EQ(node.FTextString, u"HELLO WIDE WORLD"_s);
    EXPECT_EQ(node.nodeValue(), u"hello wide world"_s);
    // The style drops the transform: the text is as written again.
    node.Style()->Sp_TextTransform = TCSSTextTransform::None;
    TTextMeasuring::UpdateTextString(node);
    EXPECT_EQ(node.FTextString, u"hello wide world"_s);
    // Small capitals show as capitals; tabs widen only in the shown text.
    TTextNode& pre = Run(u"a\tb"_s, Pre);
    // The capitals and the widened tab both appear in FShownValue: "A", 7 spaces, "B". The data
    // keeps its small letters and its tab.
    StyleInfoOf(pre).Computed.font_variant = 2;
    TTextMeasuring::UpdateTextString(pre);
    EXPECT_EQ(pre.FShownValue, u"A       B"_s);
    EXPECT_EQ(pre.nodeValue(), u"a\tb"_s);
}

TEST_F(TextMeasuringTest, OneFontRecordPerFontAndWidthsWithLetterSpacing) {
    TTextNode& a = Run(u"abc"_s, Normal);
    TTextNode& b = Run(u"de"_s, Normal);
    EXPECT_EQ(a.LayoutValues().TextInfo, b.LayoutValues().TextInfo);
    // The second run found the record made for the first, so the font was measured only once.
    EXPECT_EQ(Font.Measured, 1);
    // Letter spacing belongs to the node's style and not to the shared font record, so run a is
    // not affected. It is added after each character, the last one included: 2 × 8 + 2 × 2 = 20.
    StyleInfoOf(b).Actual.letter_spacing = 2;
    EXPECT_FLOAT_EQ(Measuring.Width(b, u"de"_s), 20);
    EXPECT_FLOAT_EQ(Measuring.Width(b, QString()), 0);
    b.Layout().TextInfo = nullptr;
    EXPECT_FLOAT_EQ(Measuring.Width(b, u"de"_s), 0); // no font, no width
}

TEST_F(TextMeasuringTest, BlankRunsAtTheEdgesOfABlockAreDropped) {
    Style(u"<div id=d>  <p>x</p>\n<span>y</span> </div>"_s);
    TElement& div = ById(u"d"_s);
    // The children of d are a blank run, P, a line feed, SPAN and a blank run. Dropping a run only
    // marks it as ignored: it stays in the tree, so firstChild and lastChild still find it.
    div.RemoveAllCRLFTAB(1);
    auto* first = dynamic_cast<TTextNode*>(div.firstChild());
    auto* last = dynamic_cast<TTextNode*>(div.lastChild());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(first->IsIgnored());
    EXPECT_TRUE(last->IsIgnored());
    EXPECT_TRUE(first->FIsSpace);
    // The blank run between the two children stays (later steps decide about it), collapsed.
    auto* middle = dynamic_cast<TTextNode*>(div.firstChild()->nextSibling()->nextSibling());
    ASSERT_NE(middle, nullptr);
    EXPECT_FALSE(middle->IsIgnored());
    // The line feed was rewritten to a single space even though the run has not been decided on
    // yet.
    EXPECT_EQ(middle->nodeValue(), u" "_s);
}

TEST_F(TextMeasuringTest, SplittingKeepsTheRestAsTheNextSibling) {
    Style(u"<p id=p>one two three</p>"_s);
    TElement& p = ById(u"p"_s);
    auto* text = dynamic_cast<TTextNode*>(p.firstChild());
    ASSERT_NE(text, nullptr);
    // The offset is the index of the first character of the rest, so the space after "one" stays
    // in the first part.
    TTextNode* rest = text->splitText(4);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(text->nodeValue(), u"one "_s);
    EXPECT_EQ(rest->nodeValue(), u"two three"_s);
    EXPECT_EQ(text->nextSibling(), rest);
    EXPECT_EQ(p.lastChild(), rest);
    // Without a parent there is no place to put the rest, so the split returns null and leaves the
    // data whole.
    TTextNode orphan(nullptr, u"x"_s);
    EXPECT_EQ(orphan.splitText(0), nullptr);
    EXPECT_EQ(orphan.nodeValue(), u"x"_s);
}

} // namespace

namespace {

class InlineChainTest : public CascadeFixture {};

TEST_F(InlineChainTest, BlankRunsThatOnlyRepeatASpaceAreDropped) {
    Style(u"<div id=d><p>x</p> <p>y</p>a <b> b</b> <i>c</i><span> </span><br></div>"_s);
    TElement& div = ById(u"d"_s);
    // The links are made first, since whether a blank run repeats a space depends on its
    // neighbours in the line, which may sit inside other elements. The white space is rewritten
    // before that decision is taken.
    TInlineChain::Link(div);
    div.RemoveAllCRLFTAB(1);
    div.SetAllIgnoredSpaces(true);
    // The texts in tree order with whether they stay.
    std::vector<std::pair<QString, bool>> texts;
    // A std::function, because the lambda calls itself to go down into elements. It lists ignored
    // runs too, with false, so the test sees what was dropped as well as what was kept.
    std::function<void(TNode&)> collect = [&](TNode& aNode) {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            if (const auto* text = dynamic_cast<const TTextNode*>(child))
                texts.emplace_back(text->nodeValue(), !text->IsIgnored());
            collect(*child);
        }
    };
    collect(div);
    // Only runs that are blank as a whole can be dropped here: "a " and " b" both keep their
    // space, although the two meet on the line.
    const std::vector<std::pair<QString, bool>> expected = {
        {u"x"_s, true}, {u" "_s, false},                                  // between two blocks
        {u"y"_s, true}, {u"a "_s, true}, {u" b"_s, true}, {u" "_s, true}, // between two words
        {u"c"_s, true}, {u" "_s, true}, // kept after a word, as the last space of its line
    };
    EXPECT_EQ(texts, expected);
    // The last child is the BR, the element before it the SPAN, and its only child the blank run
    // that ends the line.
    const auto* last = dynamic_cast<const TTextNode*>(div.lastChild()->previousSibling()->firstChild());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->FLastInlineSpace);
    // The order runs through in-line elements and stops at blocks.
    const auto* a = dynamic_cast<const TTextNode*>(
        ById(u"d"_s).firstChild()->nextSibling()->nextSibling()->nextSibling());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->nodeValue(), u"a "_s);
    // The paragraph before "a " is a block, so the chain starts here, though the run has siblings
    // before it in the tree.
    EXPECT_EQ(a->PrevInLineSibling(), nullptr);
    ASSERT_NE(a->NextInLineSibling(), nullptr);
    // The neighbour is the text inside B and not the element B itself.
    EXPECT_EQ(a->NextInLineSibling()->nodeValue(), u" b"_s);
}

} // namespace
