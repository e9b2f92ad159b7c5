// Text runs laid into the lines of a block with a font of fixed metrics (8 px a character, lines
// 18 px high): where each piece of a run lands, by white-space value, and pieces joining again when
// the block widens.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "FakeFont.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/layout/InlineBoxes.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/TextInfoList.h"
#include "engine/layout/TextLayout.h"
#include "engine/layout/TextMeasuring.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

// Line numbers and registers of one origin, without floats.
class TLines final : public TLineHost {
public:
    // Counting starts above Last, so the first line gets 1 and 0 is never handed out.
    int32_t GetNextLineID(TNodeExt& /*aNode*/) override { return ++Last; }
    void AddLineIDNode(TNodeExt& /*aNode*/) override {}
    void AddBaseLineNode(TNodeExt& aNode) override { Baselines.push_back(&aNode); }
    // There is no earlier line to take a baseline from here, so the node is left with NotSet and
    // its baseline has to come from the layout itself.
    void GetBaseLine(TNodeExt& aNode) override { aNode.Layout().baseline = TNodeExt::NotSet; }
    // Null stands for an origin without floats, so the lines get the full width of the block.
    const TInlinePlacement::TMarginNodeSearch* Floats(TNodeExt& /*aNode*/) override { return nullptr; }
    bool StrictMode() const override { return false; }
    TNodeExt* LowestFloat(TNodeExt& /*aNode*/, uint8_t /*aClear*/) override { return nullptr; }
    TNodeExt* LastLineNode(TNodeExt& /*aOrigin*/) override { return nullptr; }
    int32_t Last = 0;
    std::vector<TNodeExt*> Baselines;
};

// The expected box of one text node after layout. It holds no height, because Expect checks every
// piece for the same 18 px.
struct TPiece {
    const char16_t* Text;
    float Left;
    float Top;
    float Width;
};

// A test calls Prepare first, then Lay or LayMixed, then Expect. Before a second layout of the
// same document it calls Reset, which brings the runs back to their state before line breaking.
class TextLayoutTest : public CascadeFixture {
protected:
    // Lays the text children of the element d out in a block aWidth wide.
    void Lay(float aWidth) {
        TElement& block = ById(u"d"_s);
        // The room starts at 0, so the lefts and tops in the tests are plain offsets from the
        // block's corner.
        block.ChildrenEncl = {0, 1000, 0, aWidth};
        // One line state is handed to every run, so a run goes on where the one before it ended.
        // It is new for each call, so a second layout starts again at the first line.
        TPrevNodeSet line;
        TLines lines;
        TTextLayout layout(Measuring, lines);
        // The next sibling is read only after HandleNode returns. Laying out a run may split it,
        // and the rest then stands as the next sibling; a pointer taken beforehand would pass it
        // by.
        for (TNode* node = block.firstChild(); node != nullptr; node = node->nextSibling())
            if (auto* text = dynamic_cast<TTextNode*>(node))
                layout.HandleNode(*text, line);
    }
    // Lays the children of d out: text runs, inline-blocks 40 × 30 and BRs.
    void LayMixed(float aWidth) {
        TElement& block = ById(u"d"_s);
        block.ChildrenEncl = {0, 1000, 0, aWidth};
        TPrevNodeSet line;
        TLines lines;
        TTextLayout layout(Measuring, lines);
        // The text layout and the boxes share one line host, so their line numbers come from the
        // same count and can be compared.
        TInlineBoxes boxes(lines);
        // The in-line order as rule selection links it: a BR ends it.
        TNodeExt* previous = nullptr;
        // A BR is still linked to the node before it, but the node after it gets no predecessor.
        // In "aaa [box] bbb[BR]ccc" the chain runs from "aaa " to the BR, and "ccc" starts a chain
        // of its own.
        for (TNode* node = block.firstChild(); node != nullptr; node = node->nextSibling()) {
            auto* box = dynamic_cast<TNodeExt*>(node);
            if (previous != nullptr) {
                previous->Layout().FNextInLinePosSibling = box;
                box->Layout().FPrevInLinePosSibling = previous;
            }
            const auto* element = dynamic_cast<const TElement*>(node);
            previous = element != nullptr && element->TagNumber() == HtmlTag::BR ? nullptr : box;
        }
        // Layout is a second pass, so every link is in place before the first run is broken into
        // lines.
        for (TNode* node = block.firstChild(); node != nullptr; node = node->nextSibling()) {
            if (auto* text = dynamic_cast<TTextNode*>(node)) {
                layout.HandleNode(*text, line);
                continue;
            }
            auto* element = dynamic_cast<TElement*>(node);
            if (element == nullptr)
                continue;
            TNodeLayout& box = element->Layout();
            box.Enclosure = block.ChildrenEncl;
            if (element->TagNumber() == HtmlTag::BR) {
                // HandleBreak reports a cleared bottom through this variable. It is dropped here,
                // as the host reports no floats to clear.
                float clearedBottom = 0;
                boxes.HandleBreak(*element, line, clearedBottom);
                continue;
            }
            // The box joins the line that is open now. Its baseline starts as NotSet and is taken
            // from the line's first node only if the line has one; a box that opens a line has
            // nothing to align to.
            box.lineID = line.LineID;
            box.baseline = TNodeExt::NotSet;
            if (line.FirstSameLineID != nullptr)
                TLineMetrics::GetRealBaseline(*line.FirstSameLineID, *element);
            // The spans in these tests are empty, so a fixed size stands in for laid out content.
            // It has to be set before the two calls below, which place the box by its size.
            box.width = 40;
            box.height = 30;
            boxes.SetBaseLineOffset(*element, line);
            boxes.LayoutInlineBlockLine(*element, line);
            // The box becomes the line's latest node, so what follows starts at its right edge: a
            // box at 32 that is 40 wide puts the next run at 72.
            line.SetPrevFirstSameLineID(element);
        }
    }
    // Prepares the text children as the style steps leave them.
    void Prepare(const QString& aHtml) {
        // Each call styles a new document, so nodes fetched with ById before it must not be used
        // after it.
        Style(aHtml);
        TElement& block = ById(u"d"_s);
        int32_t id = 0;
        Document->SetInternalID(id);
        // White space is rewritten before anything is measured, so the widths belong to the
        // collapsed text.
        block.RemoveAllCRLFTAB(StyleInfoOf(block).Computed.white_space);
        TUsedStyleCalculator(UsedDoc).Us_CopyStyle(block);
        for (TNode* node = block.firstChild(); node != nullptr; node = node->nextSibling()) {
            if (auto* element = dynamic_cast<TElement*>(node)) {
                TUsedStyleCalculator(UsedDoc).Us_CopyStyle(*element);
                // Rule selection does not run in this fixture, so the links to the containing
                // block and the root are set by hand, here and for the text nodes below.
                element->Layout().FParentBlockNode = &block;
                element->Layout().FRootNode = &block;
                TLineMetrics::GetTextNodeMetrics(*element, List, Font, false);
            }
            auto* text = dynamic_cast<TTextNode*>(node);
            if (text == nullptr)
                continue;
            TUsedStyleCalculator(UsedDoc).Us_CopyStyle(*text);
            text->Layout().FParentBlockNode = &block;
            text->Layout().FRootNode = &block;
            // PrepareText has to come first: the width is measured with the run's font record, and
            // a run without one measures 0.
            Measuring.PrepareText(*text, List, false);
            Measuring.SetPreCalcWidth(*text);
        }
    }
    // Makes the runs ready for another layout without building the document again, so the pieces
    // left by the last layout are still there to be joined.
    void Reset() {
        for (TNode* node = ById(u"d"_s).firstChild(); node != nullptr; node = node->nextSibling())
            if (auto* text = dynamic_cast<TTextNode*>(node)) {
                // The order matters: the run's state is reset, then the shown text is made from
                // the data again, and only then is that text measured.
                text->Initialize2ndPass();
                TTextMeasuring::UpdateTextString(*text);
                Measuring.SetPreCalcWidth(*text);
            }
    }
    // Compares the text nodes directly under d, in tree order, with the expected pieces. Ignored
    // runs are skipped, so dropped white space needs no entry.
    void Expect(const std::vector<TPiece>& aPieces, const char* aName) {
        std::vector<const TTextNode*> texts;
        for (TNode* node = ById(u"d"_s).firstChild(); node != nullptr; node = node->nextSibling())
            if (const auto* text = dynamic_cast<const TTextNode*>(node);
                text != nullptr && !text->IsIgnored())
                texts.push_back(text);
        // The counts must agree before the loop indexes aPieces. A failed ASSERT leaves only this
        // function, and the calling test goes on with its next step.
        ASSERT_EQ(texts.size(), aPieces.size()) << aName;
        for (size_t i = 0; i < texts.size(); ++i) {
            const TNodeLayout& box = texts[i]->LayoutValues();
            EXPECT_EQ(texts[i]->FTextString, QString::fromUtf16(aPieces[i].Text)) << aName << " " << i;
            EXPECT_FLOAT_EQ(box.left, aPieces[i].Left) << aName << " " << i;
            EXPECT_FLOAT_EQ(box.top, aPieces[i].Top) << aName << " " << i;
            EXPECT_FLOAT_EQ(box.width, aPieces[i].Width) << aName << " " << i;
            EXPECT_FLOAT_EQ(box.height, 18) << aName << " " << i;
        }
    }

    // Declared before Measuring, which is constructed with it; members are initialised in the
    // order of their declaration.
    TFakeFont Font;
    TTextInfoList List;
    TTextMeasuring Measuring {Font};
    TUsedStyleDocument UsedDoc;
};

TEST_F(TextLayoutTest, PiecesOfARunByWhiteSpace) {
    struct TCase {
        const char* Name;
        const char16_t* Html;
        float Width;
        std::vector<TPiece> Pieces;
    };
    // A width of 80 holds ten characters. "aaa bbb ccc" needs eleven, so "ccc" moves down and the
    // space at the break loses its width: 7 × 8 = 56. The twelve-letter word has no break inside
    // and overflows with 96. Twelve ideographs split into ten and two. In the pre case the blank
    // line is a piece of its own, with width 0 but a full line height, so "ef" lands at 54.
    const TCase cases[] = {
        {"fits", u"<div id=d>aaa bbb</div>", 80, {{u"aaa bbb", 0, 0, 56}}},
        {"wraps at a space",
         u"<div id=d>aaa bbb ccc ddd</div>",
         80,
         {{u"aaa bbb", 0, 0, 56}, {u"ccc ddd", 0, 18, 56}}},
        {"a long word overflows its own line",
         u"<div id=d>aaaaaaaaaaaa bb cc</div>",
         80,
         {{u"aaaaaaaaaaaa", 0, 0, 96}, {u"bb cc", 0, 18, 40}}},
        {"collapsed spaces", u"<div id=d>  aaa \n\t bbb  </div>", 80, {{u"aaa bbb", 0, 0, 56}}},
        {"nowrap never wraps",
         u"<div id=d style='white-space:nowrap'>aaa bbb ccc ddd</div>",
         80,
         {{u"aaa bbb ccc ddd", 0, 0, 120}}},
        {"pre keeps every line",
         u"<div id=d style='white-space:pre'>ab\ncd\n\nef</div>",
         20,
         {{u"ab", 0, 0, 16}, {u"cd", 0, 18, 16}, {u"", 0, 36, 0}, {u"ef", 0, 54, 16}}},
        {"pre-line ends lines and collapses spaces",
         u"<div id=d style='white-space:pre-line'>ab   cd\nef</div>",
         200,
         {{u"ab cd", 0, 0, 40}, {u"ef", 0, 18, 16}}},
        {"CJK wraps between ideographs",
         u"<div id=d>\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08\u4E09\u4E0A\u4E0B</div>",
         80,
         {{u"\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08\u4E09", 0, 0, 80},
          {u"\u4E0A\u4E0B", 0, 18, 16}}},
        {"text-indent moves the first line",
         u"<div id=d style='text-indent:16px'>aaa bbb ccc</div>",
         80,
         {{u"aaa bbb", 16, 0, 56}, {u"ccc", 0, 18, 24}}},
    };
    // Prepare builds a new document for each case, so no Reset is needed between them.
    for (const TCase& c : cases) {
        Prepare(QString::fromUtf16(c.Html));
        Lay(c.Width);
        Expect(c.Pieces, c.Name);
    }
}

TEST_F(TextLayoutTest, PiecesJoinAgainWhenTheBlockWidens) {
    Prepare(u"<div id=d>aaa bbb ccc ddd eee</div>"_s);
    // 40 px hold five characters, and "aaa bbb" needs seven, so each word gets a line of its own,
    // 18 px below the one before.
    Lay(40);
    Expect({{u"aaa", 0, 0, 24},
            {u"bbb", 0, 18, 24},
            {u"ccc", 0, 36, 24},
            {u"ddd", 0, 54, 24},
            {u"eee", 0, 72, 24}},
           "narrow");
    Reset();
    Lay(200);
    // The spaces trimmed at the four line ends count again: 19 characters × 8 = 152.
    Expect({{u"aaa bbb ccc ddd eee", 0, 0, 152}}, "wide");
    // The data is whole again, in one node.
    EXPECT_EQ(ById(u"d"_s).firstChild()->nodeValue(), u"aaa bbb ccc ddd eee"_s);
    // The nodes made by the splits are gone from the tree, not merely emptied or ignored.
    EXPECT_EQ(ById(u"d"_s).firstChild()->nextSibling(), nullptr);
}

// Line breaking and widths use the transformed text, while nodeValue keeps what the document says.
TEST_F(TextLayoutTest, UppercaseLaysOutTheShownTextAndKeepsTheData) {
    Prepare(u"<div id=d style='text-transform:uppercase'>abc def</div>"_s);
    Lay(200);
    Expect({{u"ABC DEF", 0, 0, 56}}, "uppercase");
    EXPECT_EQ(ById(u"d"_s).firstChild()->nodeValue(), u"abc def"_s);
}

TEST_F(TextLayoutTest, AtomicBoxesAndLineBreaksOnTheLine) {
    Prepare(u"<div id=d>aaa <span id=ib style='display:inline-block'></span> bbb<br id=br>ccc</div>"_s);
    LayMixed(400);
    struct TBox {
        const TNodeExt* Node;
        float Left;
        float Top;
        float Width;
        float Baseline;
    };
    TElement& block = ById(u"d"_s);
    // The nodes are fetched after the layout, so they are the ones that hold the final boxes.
    const TNodeExt* first = dynamic_cast<const TNodeExt*>(block.firstChild());
    const TNodeExt* second = dynamic_cast<const TNodeExt*>(ById(u"ib"_s).nextSibling());
    const TNodeExt* last = dynamic_cast<const TNodeExt*>(block.lastChild());
    // The inline-block is taller than the text: its top is the line's top, its bottom the line's
    // baseline, and the text before it moved down to that baseline. The trimmed space before it came
    // back. The BR ends the line; the next line starts below the text's descent (29 + 5).
    const TBox boxes[] = {
        {first, 0, 17, 32, 29},           {&ById(u"ib"_s), 32, 0, 40, 29}, {second, 72, 17, 32, 29},
        {&ById(u"br"_s), 104, 29, 0, 29}, {last, 0, 35, 24, 47},
    };
    for (const TBox& b : boxes) {
        ASSERT_NE(b.Node, nullptr);
        const TNodeLayout& box = b.Node->LayoutValues();
        EXPECT_FLOAT_EQ(box.left, b.Left) << b.Node->nodeName().toStdString();
        EXPECT_FLOAT_EQ(box.top, b.Top) << b.Node->nodeName().toStdString();
        EXPECT_FLOAT_EQ(box.width, b.Width) << b.Node->nodeName().toStdString();
        EXPECT_FLOAT_EQ(box.baseline, b.Baseline) << b.Node->nodeName().toStdString();
    }
    // A BR belongs to the line it ends; only the text after it gets a new number.
    EXPECT_EQ(first->LayoutValues().lineID, ById(u"br"_s).LayoutValues().lineID);
    EXPECT_NE(last->LayoutValues().lineID, first->LayoutValues().lineID);
}

TEST_F(TextLayoutTest, AnAtomicBoxThatDoesNotFitStartsANewLine) {
    Prepare(u"<div id=d>aaaaaaa <span id=ib style='display:inline-block'></span></div>"_s);
    LayMixed(80);
    // 56 of text, a space, then 40 more do not fit in 80: the box goes to the next line's start.
    const TNodeLayout& box = ById(u"ib"_s).LayoutValues();
    EXPECT_FLOAT_EQ(box.left, 0);
    // The line above holds only text, so it is 18 high; the box's own 30 px count for the line it
    // moved to.
    EXPECT_FLOAT_EQ(box.top, 18);
    EXPECT_NE(box.lineID, dynamic_cast<const TNodeExt*>(ById(u"d"_s).firstChild())->LayoutValues().lineID);
}

} // namespace
