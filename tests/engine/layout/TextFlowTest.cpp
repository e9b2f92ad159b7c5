// Paragraphs laid out end to end by the layout workers with the text flow: text runs broken into
// lines inside their blocks, the blocks as tall as their lines, with the fake font (8 px a
// character, lines 18 px high).
#include <functional>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "BoxDump.h"
#include "CSSTestSupport.h"
#include "FakeFont.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/TextFlow.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

class TextFlowTest : public ::testing::Test {
protected:
    void Lay(const QString& aBody, float aViewportWidth = 800) {
        Document = std::make_unique<TDocumentProcessor>(ElementClasses());
        ASSERT_TRUE(Document->ParseString(u"<body style='margin:0'>"_s + aBody + u"</body>"_s));
        StyleDocument = std::make_unique<TStyleDocument>(TestDocument(Document->IsDocModeLoose()),
                                                         u"http://example.org/p.html"_s);
        Style = std::make_unique<TDocumentStyle>(*Document, *StyleDocument);
        Style->ReadSheets();
        Flow = std::make_unique<TTextFlow>(Font, Document->IsDocModeStrict());
        Pipeline = std::make_unique<TLayoutPipeline>(*Document, *Style);
        Pipeline->SetInlineFlow(Flow.get());
        Pipeline->UsedDocument().ViewPortWidth_refr = aViewportWidth;
        Pipeline->UsedDocument().ViewPortHeight_refr = 600;
        Pipeline->SelectRules();
        Pipeline->EstimateMinWidths();
        Pipeline->Layout();
    }
    [[nodiscard]] TElement& ById(const QString& aId) const {
        std::function<TElement*(TNode&)> find = [&](TNode& aNode) -> TElement* {
            for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
                if (auto* e = dynamic_cast<TElement*>(child); e != nullptr && e->CssId() == aId)
                    return e;
                if (TElement* found = find(*child))
                    return found;
            }
            return nullptr;
        };
        TElement* element = find(*Document);
        if (element == nullptr)
            throw std::runtime_error("no element " + aId.toStdString());
        return *element;
    }
    // "text left top width" of each shown text piece of the element aId, "; " between them.
    [[nodiscard]] QString Pieces(const QString& aId) const {
        QStringList lines;
        for (TNode* node = ById(aId).firstChild(); node != nullptr; node = node->nextSibling())
            if (const auto* text = dynamic_cast<const TTextNode*>(node);
                text != nullptr && !text->IsIgnored()) {
                const TNodeLayout& box = text->LayoutValues();
                lines << u"%1 %2 %3 %4"_s.arg(text->FTextString).arg(box.left).arg(box.top).arg(box.width);
            }
        return lines.join(u"; "_s);
    }

    TFakeFont Font;
    std::unique_ptr<TDocumentProcessor> Document;
    std::unique_ptr<TStyleDocument> StyleDocument;
    std::unique_ptr<TDocumentStyle> Style;
    std::unique_ptr<TTextFlow> Flow;
    std::unique_ptr<TLayoutPipeline> Pipeline;
};

TEST_F(TextFlowTest, AParagraphLaysOutIntoLines) {
    Lay(u"<div id=d style='width:80px'>aaa bbb ccc ddd</div><div id=e style='height:5px'></div>"_s);
    EXPECT_EQ(Pieces(u"d"_s), u"aaa bbb 0 0 56; ccc ddd 0 18 56"_s);
    const TNodeLayout& d = ById(u"d"_s).LayoutValues();
    EXPECT_FLOAT_EQ(d.height, 36); // two lines
    EXPECT_FLOAT_EQ(ById(u"e"_s).LayoutValues().top, 36);
}

TEST_F(TextFlowTest, RunsAcrossAnInlineElementShareTheirLines) {
    Lay(u"<p id=p style='width:80px;margin:0'>aaa <b id=b>bbb</b> ccc ddd</p>"_s);
    // "aaa " and "bbb" fill the first line; " ccc" does not fit after them: its space stays at the
    // line's end (trimmed, no width) and "ccc ddd" starts the second line. "aaa" got its trimmed
    // space back when "bbb" followed on its line.
    EXPECT_EQ(Pieces(u"b"_s), u"bbb 32 0 24"_s);
    EXPECT_EQ(Pieces(u"p"_s).toStdString(), "aaa  0 0 32;  56 0 0; ccc ddd 0 18 56");
    EXPECT_FLOAT_EQ(ById(u"p"_s).LayoutValues().height, 36);
}

// Character references lay their characters out in the line like the text around them, and a
// line breaks before one as before a word.
TEST_F(TextFlowTest, CharacterReferencesAreLaidOutInTheirLines) {
    Lay(u"<p id=p style='margin:0'>a &amp; b &lt;c&gt; &#187;</p>"
        u"<p id=q style='margin:0;width:40px'>aa &amp; bb</p>"_s);
    const auto runs = [this](const QString& aId) {
        QStringList lines;
        std::function<void(TNode&)> walk = [&](TNode& aNode) {
            for (TNode* node = aNode.firstChild(); node != nullptr; node = node->nextSibling()) {
                if (const auto* text = dynamic_cast<const TTextNode*>(node)) {
                    const TNodeLayout& box = text->LayoutValues();
                    lines
                        << u"%1 %2 %3 %4"_s.arg(text->FTextString).arg(box.left).arg(box.top).arg(box.width);
                } else if (node->nodeType() == NodeType::EntityReference) {
                    walk(*node);
                }
            }
        };
        walk(ById(aId));
        return lines.join(u"; "_s).toStdString();
    };
    EXPECT_EQ(runs(u"p"_s),
              "a  0 0 16; & 16 0 8;  b  24 0 24; < 48 0 8; c 56 0 8; > 64 0 8;   72 0 8; » 80 0 8");
    // The space before "bb" stays at the end of the first line.
    EXPECT_EQ(runs(u"q"_s), "aa  0 18 24; & 24 18 8;  32 18 0; bb 0 36 16");
    EXPECT_FLOAT_EQ(ById(u"q"_s).LayoutValues().height, 36);
}

// An in-line element that begins or ends with a character reference takes its edges and baseline
// from the reference's character, also when a block follows it.
TEST_F(TextFlowTest, AnInlineElementAroundAReferenceStandsOnItsLine) {
    Lay(u"<div id=d><span id=a>&amp;</span> <span id=b>&lt;b</span> <span id=c>c&gt;</span>"
        u"<div id=e>x</div></div>"_s);
    const auto box = [this](const QString& aId) {
        const TNodeLayout& b = ById(aId).LayoutValues();
        return u"%1 %2 %3 %4"_s.arg(b.left).arg(b.top).arg(b.width).arg(b.height).toStdString();
    };
    EXPECT_EQ(box(u"a"_s), "0 0 8 18");
    EXPECT_EQ(box(u"b"_s), "16 0 16 18");
    EXPECT_EQ(box(u"c"_s), "40 0 16 18");
    EXPECT_EQ(box(u"d"_s), "0 0 800 36");
    EXPECT_EQ(box(u"e"_s), "0 18 800 18");
}

TEST_F(TextFlowTest, LineBreaksAndPreformattedLines) {
    Lay(u"<div id=d>aa<br>bb cc<br><br>dd</div><pre id=p style='margin:0'>x\ny</pre>"_s);
    EXPECT_EQ(Pieces(u"d"_s), u"aa 0 0 16; bb cc 0 18 40; dd 0 54 16"_s);
    // A BR ends its line; two in a row leave an empty line.
    EXPECT_EQ(Pieces(u"d"_s), u"aa 0 0 16; bb cc 0 18 40; dd 0 54 16"_s);
    // PRE keeps its line end.
    EXPECT_EQ(Pieces(u"p"_s), u"x 0 72 8; y 0 90 8"_s);
    EXPECT_FLOAT_EQ(ById(u"p"_s).LayoutValues().height, 36);
}

// An inline-block sits on the line by the baseline of its last line: the text beside it shares
// that baseline, so it lies as low as the block's second line.
TEST_F(TextFlowTest, AnInlineBlockSitsOnItsLastLinesBaseline) {
    Lay(u"<div id=d>aa<span id=i style='display:inline-block'>b<br>c</span></div>"_s);
    const TElement& block = ById(u"i"_s);
    EXPECT_FLOAT_EQ(block.LayoutValues().height, 36);
    EXPECT_EQ(Pieces(u"d"_s), u"aa 0 18 16"_s);
    EXPECT_EQ(Pieces(u"i"_s), u"b 0 0 8; c 0 18 8"_s);
    EXPECT_FLOAT_EQ(block.LayoutValues().top, 0);
}

// A BR whose clear takes it below a float reaches down to the float's bottom, so the block
// holding both holds the float, and the next block starts below it.
TEST_F(TextFlowTest, ABreakThatClearsAFloatReachesItsBottom) {
    struct TCase {
        const char* Name;
        const char16_t* Break; // the BR and what follows it
        float Height;          // of the block holding the float, the text and the BR
    };
    const TCase cases[] = {
        {"clear all, the block's last box", u"<br clear=all>", 50},
        {"clear left, the float's side", u"<br clear=left>", 50},
        {"clear all, a line after it", u"<br clear=all>bb", 68},
        {"clear right passes a left float by", u"<br clear=right>bb", 36},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(u"<div id=d><div style='float:left;width:10px;height:50px'></div>aa%1</div>"
            u"<div id=e style='height:5px'></div>"_s.arg(QString::fromUtf16(c.Break)));
        EXPECT_FLOAT_EQ(ById(u"d"_s).LayoutValues().height, c.Height);
        EXPECT_FLOAT_EQ(ById(u"e"_s).LayoutValues().top, c.Height);
    }
}

// A table without a width of its own measures its cells in the room it is offered, so its
// columns take their text's widths (8 px a character), not their narrowest.
TEST_F(TextFlowTest, AnAutoTableTakesItsTextsWidths) {
    Lay(u"<style>td {padding:0}</style><table id=t style='border-spacing:0'><tr><td id=a>aaaa bbbb<td "
        u"id=b>cc</table>"_s);
    EXPECT_FLOAT_EQ(ById(u"t"_s).LayoutValues().width, 88);
    EXPECT_FLOAT_EQ(ById(u"a"_s).LayoutValues().width, 72);
    EXPECT_FLOAT_EQ(ById(u"b"_s).LayoutValues().width, 16);
}

// A table too narrow for its text: each column keeps the widest piece of its cells' text that
// cannot be broken, 8 px a character.
TEST_F(TextFlowTest, TableColumnsKeepTheirTextsMinimumWidth) {
    struct TCase {
        const char* Name;
        const char16_t* Cells;
        float A, B; // the cells' widths
    };
    const TCase cases[] = {
        {"the widest word", u"<td id=a>abc defgh<td id=b>ij", 40, 16},
        {"nowrap keeps the whole text", u"<td id=a style='white-space:nowrap'>abc defgh<td id=b>ij", 72, 16},
        {"a run joins across an in-line element", u"<td id=a>ab<b>cd ef</b><td id=b>i j k", 32, 8},
        {"a line break ends the run", u"<td id=a>abcd<br>efghij<td id=b>x", 48, 8},
        {"an inline-block counts with its width",
         u"<td id=a>ab <span style='display:inline-block;width:60px'>"
         u"</span><td id=b>x",
         60, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(u"<table style='width:10px;border-spacing:0'><tr>"_s + QString::fromUtf16(c.Cells) +
            u"</table><style>td {padding:0}</style>"_s);
        EXPECT_FLOAT_EQ(ById(u"a"_s).LayoutValues().width, c.A);
        EXPECT_FLOAT_EQ(ById(u"b"_s).LayoutValues().width, c.B);
    }
}

TEST_F(TextFlowTest, ACaptionKeepsItsTextsEstimateApart) {
    Lay(u"<table id=t style='border-spacing:0'><caption id=c>abcdef gh</caption><tr><td id=a "
        u"style='padding:0'>ab</table>"_s);
    const TCoordOrigInfo* caption = CoordOrigInfoOf(&ById(u"c"_s));
    ASSERT_NE(caption, nullptr);
    EXPECT_FLOAT_EQ(caption->EstimatedMinWidth, 48);
    EXPECT_FLOAT_EQ(CoordOrigInfoOf(&ById(u"t"_s))->EstimatedMinWidth, 16);
}

// A relayout (here a window resize that leaves the blocks' widths alone) joins the parts of a run
// split at a line end again and breaks the run anew: the lines come out as in the first layout.
TEST(TextFlowRelayoutTest, ASplitRunBreaksTheSameWayAgain) {
    struct TCase {
        const char* Name;
        const char16_t* Body;
        const char* Boxes; // of the elements with an id
    };
    const TCase cases[] = {
        {"the joined run is measured whole", u"<div id=d style='width:40px'>abc defgh</div>",
         "div#d 0 0 40 36"},
        {"the word before the run moves down with the run's first word",
         u"<div id=d style='width:40px'>x abc<b id=b>de fg</b></div>", "div#d 0 0 40 54; b#b 24 18 0 18"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump(u"<!DOCTYPE html><body style='margin:0'>"_s + QString::fromUtf16(c.Body), 800, 600, 0,
                      true);
        EXPECT_EQ(dump.IdLines().join(u"; "_s).toStdString(), c.Boxes);
        dump.Resize(700, 600);
        EXPECT_EQ(dump.IdLines().join(u"; "_s).toStdString(), c.Boxes) << "laid out again";
    }
}

// A viewport narrower than the page's margins leaves less than no room on every line. The layout
// still ends, and every piece of text is laid out once: a run that keeps nothing on a line is not
// cut again and again. A message's plain text shows this way in a narrow preview.
TEST(TextFlowNarrowTest, ALineWithLessThanNoRoomStillTakesEveryPieceOnce) {
    const char16_t* const bodies[] = {
        u"<pre style='white-space:pre-wrap'>Body of hello 1\n</pre>",
        u"<pre style='white-space:pre-wrap'>two  spaces\n\n  and a blank line\n\n</pre>",
        u"<div style='white-space:pre-line'>pre line\ntext</div>",
        u"<pre>kept as it stands\nto its end</pre>",
        u"<p>plain words and&nbsp;a glued pair</p>",
    };
    for (const char16_t* body : bodies) {
        for (const float width : {-40.0F, 0.0F, 5.0F}) {
            SCOPED_TRACE(QString::fromUtf16(body).toStdString() + " at " + std::to_string(width));
            TBoxDump dump(u"<!DOCTYPE html><body>"_s + QString::fromUtf16(body), width, 200, 0, true);
            QStringList pieces;
            for (const QString& line : dump.TextLines())
                pieces << line.section(u']', 0, -2).mid(1);
            QString expected = QString::fromUtf16(body).remove(QRegularExpression(u"<[^>]*>"_s));
            expected.replace(u"&nbsp;"_s, u"\u00A0"_s);
            const auto words = [](const QString& aText) {
                return aText.split(QRegularExpression(u"[\\s\u00A0]+"_s), Qt::SkipEmptyParts)
                    .join(u' ')
                    .toStdString();
            };
            EXPECT_EQ(words(pieces.join(u' ')), words(expected));
        }
    }
}

// Preformatted text keeps its line ends beside the in-line elements it holds (vim's help pages are
// made so), and a tab moves the text on to the next multiple of eight columns of its line, counted
// over the elements before it on that line: tabbed columns line up.
TEST(TextFlowPreformattedTest, LineEndsBesideElementsAndTabStops) {
    struct TCase {
        const char* Name;
        const char16_t* Body;
        const char16_t* Runs; // "[text] left top width" of each run, " | " between them
    };
    const TCase cases[] = {
        {"a line end after an element", u"a <b>x</b>\n<b>y</b> z",
         u"[a ] 0 0 16 | [x] 16 0 8 | [] 24 0 0 | [y] 0 18 8 | [ z] 8 18 16"},
        {"line ends alone between elements", u"<b>a</b>\n\n<b>b</b>\nc",
         u"[a] 0 0 8 | [] 8 0 0 | [] 0 18 0 | [b] 0 36 8 | [] 8 36 0 | [c] 0 54 8"},
        {"tabs in one run and after an element", u"ab\tc\n<b>abc</b>\td\n\te",
         u"[ab      c] 0 0 72 | [abc] 0 18 24 | [     d] 24 18 48 | [        e] 0 36 72"},
        {"a tag of vim's help", u"*<a name=x></a><b>x</b>*\tFor\n\t\tVIM",
         u"[*] 0 0 8 | [x] 8 0 8 | [*     For] 16 0 72 | [                VIM] 0 18 152"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump dump(u"<!DOCTYPE html><body style='margin:0'><pre style='margin:0'>"_s +
                          QString::fromUtf16(c.Body) + u"</pre>"_s,
                      800, 200, 0, true);
        EXPECT_EQ(dump.TextLines().join(u" | "_s).toStdString(), QString::fromUtf16(c.Runs).toStdString());
    }
}

} // namespace
