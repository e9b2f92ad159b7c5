// The topmost node under a point, searched in the reverse of the paint order: contexts above zero,
// positioned boxes, in-line content, floats, blocks, the context itself, contexts below zero; a
// clipped node is hit only inside its clip. Laid out with the fake font (8 px a character, lines
// 18 px high) in an 800 x 600 viewport.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "FakeFont.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/StyleDocument.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/HTMLScrollBar.h"
#include "engine/layout/HitTest.h"
#include "engine/layout/LayoutGeneration.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/NodeRunIndex.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/layout/TextFlow.h"
#include "engine/parser/DocumentProcessor.h"

using namespace Qt::StringLiterals;

namespace {

// Lays out small pages and compares the node found at a point with the one expected, or with the
// one a search without an index finds. Lay runs a body through parsing, style sheets, rule
// selection and layout, and leaves the results in the members; Hit then searches the stacking
// lists of that pipeline. A test must therefore call Lay before Hit. The later tests keep a run
// index over a new layout or a scroll, or compare scrolled boxes with freshly laid out ones.
class HitTestTest : public ::testing::Test {
protected:
    void Lay(const QString& aBody) {
        Document = std::make_unique<TDocumentProcessor>(ElementClasses());
        // ASSERT_TRUE returns from the function it stands in, so it needs Lay to return void. The
        // margin of 0 puts the first box at the viewport's corner, which the coordinates in the
        // tests count on.
        ASSERT_TRUE(Document->ParseString(u"<html id=html><body id=body style='margin:0'>"_s + aBody +
                                          u"</body></html>"_s));
        StyleDocument = std::make_unique<TStyleDocument>(TestDocument(Document->IsDocModeLoose()),
                                                         u"http://example.org/p.html"_s);
        // The stages build on one another: the style takes the document and the style document,
        // the pipeline takes the document and the style. The sheets are read before rules are
        // selected, and the text flow and viewport size are set before Layout uses them.
        Style = std::make_unique<TDocumentStyle>(*Document, *StyleDocument);
        Style->ReadSheets();
        Flow = std::make_unique<TTextFlow>(Font, Document->IsDocModeStrict());
        Pipeline = std::make_unique<TLayoutPipeline>(*Document, *Style);
        Pipeline->SetInlineFlow(Flow.get());
        Pipeline->UsedDocument().ViewPortWidth_refr = 800;
        Pipeline->UsedDocument().ViewPortHeight_refr = 600;
        Pipeline->SelectRules();
        Pipeline->EstimateMinWidths();
        Pipeline->Layout();
    }
    // The id of the element hit, "text of <id>" for a text node, "-" for nothing; with aIndex, the
    // search passes over runs of nodes away from the point.
    [[nodiscard]] QString Hit(int32_t aX, int32_t aY, TNodeRunIndex* aIndex = nullptr) const {
        TNodeExt* node = THitTest(Pipeline->StackingLists(), {0, 0}, aIndex)
                             .SearchNodeInViewPort(*Document->HTMLNode(), {aX, aY});
        if (node == nullptr)
            return u"-"_s;
        // A node that is not an element is reported through its parent, so a point on the letters
        // of a paragraph reads differently from one beside them.
        if (const auto* element = dynamic_cast<const TElement*>(node))
            return element->CssId();
        const auto* parent = dynamic_cast<const TElement*>(node->parentNode());
        return u"text of "_s + (parent != nullptr ? parent->CssId() : u"?"_s);
    }

    // Destruction runs from the last member to the first: the pipeline goes before the flow it
    // points to and the styles and document it was built from, and the flow goes before its font.
    TFakeFont Font;
    std::unique_ptr<TDocumentProcessor> Document;
    std::unique_ptr<TStyleDocument> StyleDocument;
    std::unique_ptr<TDocumentStyle> Style;
    std::unique_ptr<TTextFlow> Flow;
    std::unique_ptr<TLayoutPipeline> Pipeline;
};

TEST_F(HitTestTest, TheTopmostNodeUnderAPointWins) {
    const QString box = u"left:0;top:0;width:50px;height:50px"_s;
    struct TCase {
        const char* Name;
        QString Body;
        int32_t X;
        int32_t Y;
        const char16_t* Expected;
    };
    // Points follow from the fake font and the box sizes. "hello world" is 11 x 8 = 88 px wide, so
    // x 10 is on the text and x 400 past it. In "aaa bbb" the bold text starts at 4 x 8 = 32, and
    // 36 is inside it. The second table cell runs from 50 to 100. At x 100 the wide child is cut
    // off by its 50 px clip, so the body behind it is hit. The last page is 100 px high, and y 300
    // finds nothing although the viewport is 600 high.
    const TCase cases[] = {
        {"a positioned box over a later block",
         u"<div id=abs style='position:absolute;"_s + box +
             u"'></div><div id=blk style='height:100px'></div>"_s,
         10, 10, u"abs"},
        {"a positioned box over an earlier block",
         u"<div id=blk style='height:100px'></div><div id=abs style='position:absolute;"_s + box +
             u"'></div>"_s,
         10, 10, u"abs"},
        {"beside the positioned box the block",
         u"<div id=blk style='height:100px'></div><div id=abs style='position:absolute;"_s + box +
             u"'></div>"_s,
         60, 10, u"blk"},
        {"the higher z-index though earlier in the document",
         u"<div id=hi style='position:absolute;z-index:2;"_s + box +
             u"'></div><div id=lo style='position:absolute;z-index:1;"_s + box + u"'></div>"_s,
         10, 10, u"hi"},
        {"a child of a higher context above a lower context's",
         u"<div id=a style='position:absolute;z-index:1;"_s + box +
             u"'><div id=ac style='height:50px'></div></div><div id=b style='position:absolute;z-index:3;"_s +
             box + u"'><div id=bc style='height:50px'></div></div>"_s,
         10, 10, u"bc"},
        {"a negative z-index under the blocks",
         u"<div id=neg style='position:absolute;z-index:-1;"_s + box +
             u"'></div><div id=blk style='height:100px'></div>"_s,
         10, 10, u"blk"},
        {"a negative z-index when nothing else is there",
         u"<div id=neg style='position:absolute;z-index:-1;"_s + box + u"'></div>"_s, 10, 10, u"neg"},
        {"a negative z-index child over its context's own box",
         u"<div id=ctx style='position:absolute;z-index:1;left:0;top:0;width:100px;height:100px'>"
         u"<div id=neg style='position:absolute;z-index:-1;"_s +
             box + u"'></div></div>"_s,
         10, 10, u"neg"},
        {"beside the negative child its context",
         u"<div id=ctx style='position:absolute;z-index:1;left:0;top:0;width:100px;height:100px'>"
         u"<div id=neg style='position:absolute;z-index:-1;"_s +
             box + u"'></div></div>"_s,
         70, 10, u"ctx"},
        {"a float over the block it overlaps",
         u"<div id=fl style='float:left;width:50px;height:50px'></div><div id=blk style='height:100px'></div>"_s,
         10, 10, u"fl"},
        {"the block beside the float",
         u"<div id=fl style='float:left;width:50px;height:50px'></div><div id=blk style='height:100px'></div>"_s,
         100, 10, u"blk"},
        {"the text of a paragraph", u"<p id=p style='margin:0'>hello world</p>"_s, 10, 5, u"text of p"},
        {"past the text its paragraph", u"<p id=p style='margin:0'>hello world</p>"_s, 400, 5, u"p"},
        {"an inline element's text", u"<p id=p style='margin:0'>aaa <b id=b>bbb</b> ccc</p>"_s, 36, 5,
         u"text of b"},
        {"a table cell",
         u"<table id=t style='border-spacing:0'><tr><td id=c1 style='width:50px;height:20px;padding:0'></td>"
         u"<td id=c2 style='width:50px;height:20px;padding:0'></td></tr></table>"_s,
         60, 10, u"c2"},
        {"a clipped child inside its clip",
         u"<div id=clip style='overflow:hidden;width:50px;height:50px'>"
         u"<div id=wide style='width:200px;height:20px'></div></div>"_s,
         10, 10, u"wide"},
        {"a clipped child outside its clip",
         u"<div id=clip style='overflow:hidden;width:50px;height:50px'>"
         u"<div id=wide style='width:200px;height:20px'></div></div><div id=after style='height:10px'></div>"_s,
         100, 10, u"body"},
        {"below everything nothing", u"<div id=blk style='height:100px'></div>"_s, 10, 300, u"-"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(c.Body);
        EXPECT_EQ(Hit(c.X, c.Y), QString::fromUtf16(c.Expected));
        // Each case is searched three times: without an index, with an empty one, and with the
        // same one again, so that both making the runs and reusing them are compared with the
        // expected node.
        TNodeRunIndex index;
        EXPECT_EQ(Hit(c.X, c.Y, &index), QString::fromUtf16(c.Expected)) << "with the index";
        EXPECT_EQ(Hit(c.X, c.Y, &index), QString::fromUtf16(c.Expected)) << "with the index kept";
    }
}

// Long pages give many runs to each list: the index finds what the full search finds, the body
// behind lines whose runs it passes over, a box that reaches far below the runs of its list, and,
// kept across a new layout at the same places, the new page's boxes rather than the old runs'.
TEST_F(HitTestTest, TheIndexFindsWhatTheFullSearchFinds) {
    const auto page = [](int32_t aLineHeight) {
        QString body = u"<div id=tall style='position:absolute;left:600px;top:0;width:50px;height:2000px'>"
                       u"</div>"_s;
        // The first arg fills both %1 places with the number, the second fills %2 with the height.
        // Swapping them would mix up ids and heights.
        for (int32_t i = 0; i < 150; ++i)
            body +=
                u"<div id=d%1 style='position:relative;width:300px;height:%2px'>line %1</div>"_s.arg(i).arg(
                    aLineHeight);
        return body;
    };
    // Declared outside the loop on purpose: the second layout meets an index filled from the
    // first, whose runs are out of date.
    TNodeRunIndex index;
    for (const int32_t lineHeight : {20, 12}) {
        SCOPED_TRACE(lineHeight);
        Lay(page(lineHeight));
        int32_t hits = 0;
        for (int32_t y = 1; y < 2400; y += 37)
            for (const int32_t x : {2, 250, 400, 620, 700}) {
                const QString full = Hit(x, y);
                EXPECT_EQ(Hit(x, y, &index), full) << x << "," << y;
                hits += full != u"-"_s && full != u"body"_s && full != u"html"_s ? 1 : 0;
            }
        // Guards against a comparison of mere misses. With 12 px lines the column ends at 1800, so
        // 49 heights hit it at both x 2 and x 250, and 55 hit the tall box: 153 hits. With 20 px
        // lines there are 185.
        EXPECT_GT(hits, 100);
        // Block 40 starts at 40 times the line height. At x 400 the point is right of the 300 px
        // blocks and left of the tall box, at x 250 it is past the block's text, and at y 1990 the
        // tall box still has 10 px to go.
        EXPECT_EQ(Hit(400, 40 * lineHeight + 3, &index), u"body"_s);
        EXPECT_EQ(Hit(250, 40 * lineHeight + 3, &index), u"d40"_s);
        EXPECT_EQ(Hit(620, 1990, &index), u"tall"_s);
    }
}

// A scroll of the viewport moves the index's runs with the page: it finds what the full search
// finds at every position without making its runs again.
TEST_F(HitTestTest, TheIndexMovesWithTheViewportsScroll) {
    QString body =
        u"<div id=tall style='position:absolute;left:600px;top:0;width:50px;height:2000px'></div>"_s;
    for (int32_t i = 0; i < 150; ++i)
        body += u"<div id=d%1 style='width:300px;height:20px'>line %1</div>"_s.arg(i);
    Lay(body);
    auto bars = std::make_unique<TScrollBarInfo>(*Document);
    // Taken before the pointer is moved into the document, which leaves bars empty; the object
    // itself stays where it is.
    TScrollBarInfo& viewport = *bars;
    Document->ScrollBarInfo = std::move(bars);
    // The content height is 150 x 20 = 3000 against a view of 600, so there is a vertical bar with
    // 2400 px to scroll, enough for the furthest position of 1200.
    viewport.UpdateScrollBars(600, 800, 3000, 800, {16, 16}, {0, 0});
    ASSERT_NE(viewport.Vert(), nullptr);
    TNodeRunIndex index;
    EXPECT_EQ(Hit(250, 5, &index), u"d0"_s);
    // The search just before has made the runs, so this count is the one that must still hold
    // after all the scrolls.
    const int32_t made = index.Builds();
    for (const float position : {100.0f, 533.5f, 1200.0f, 0.0f}) {
        SCOPED_TRACE(position);
        viewport.Vert()->SetPosition(position);
        // Read before ScrollChildren, because Moved is given the generation the page had before
        // its boxes moved, together with the distance in whole pixels.
        const uint64_t before = TLayoutGeneration::Current();
        const std::optional<int32_t> down = Pipeline->ScrollChildren(*Document);
        ASSERT_TRUE(down.has_value());
        // Has to come before the searches below, which use the index at the new position. The last
        // position, 0, moves the page back up.
        index.Moved(before, *down);
        for (int32_t y = 1; y < 600; y += 7)
            for (const int32_t x : {2, 250, 400, 620})
                EXPECT_EQ(Hit(x, y, &index), Hit(x, y)) << x << "," << y;
    }
    // Equal hits alone would not show that the runs were moved, since an index made anew at each
    // position would find the same nodes.
    EXPECT_EQ(index.Builds(), made);
}

// A viewport scroll moves the boxes without laying them out again: each box's final position and
// device-pixel edges are those a whole layout at the same scroll position gives, for whole-pixel
// scrolls (which keep the edges) and for fractional ones (which round them anew) alike.
TEST_F(HitTestTest, AViewportScrollGivesTheBoxesAWholeLayoutGives) {
    QString body;
    // Margins, borders, padding and heights of 10, 10.25, 10.5 and 10.75 px in turn put the box
    // edges at varying fractions of a pixel, where a change of scroll position can change the
    // rounding.
    for (int32_t i = 0; i < 60; ++i)
        body += u"<div id=d%1 style='margin:0.3px 0;border:1.5px solid;padding:0.7px;height:%2px'>l</div>"_s
                    .arg(i)
                    .arg(10 + (i % 4) * 0.25);
    Lay(body);
    auto bars = std::make_unique<TScrollBarInfo>(*Document);
    TScrollBarInfo& viewport = *bars;
    Document->ScrollBarInfo = std::move(bars);
    viewport.UpdateScrollBars(600, 800, 1200, 800, {16, 16}, {0, 0});
    ASSERT_NE(viewport.Vert(), nullptr);
    // Copies the final top and the seven vertical edge sizes of each box as plain numbers, so that
    // the layout run later cannot alter what was read after the scroll. If a box is missing the
    // result is empty.
    const auto boxes = [this] {
        std::vector<std::array<int32_t, 8>> result;
        for (int32_t i = 0; i < 60; ++i) {
            TElement* element = nullptr;
            for (TNode* node = Document->BODYNode()->firstChild(); node != nullptr;
                 node = node->nextSibling())
                if (auto* e = dynamic_cast<TElement*>(node); e != nullptr && e->CssId() == u"d%1"_s.arg(i))
                    element = e;
            if (element == nullptr)
                return decltype(result) {};
            const TActualStyleInfoRecord& a = StyleInfoOf(*element).Actual;
            result.push_back({element->LayoutValues().FinalCoords.top, a.margin_top, a.border_top_width,
                              a.padding_top, a.height, a.padding_bottom, a.border_bottom_width,
                              a.margin_bottom});
        }
        return result;
    };
    // The steps from 0 to 40 and on to 41 are whole pixels; those to 133.5, 7.25 and back to 0 are
    // fractional, the last two upwards.
    for (const float position : {40.0f, 41.0f, 133.5f, 7.25f, 0.0f}) {
        SCOPED_TRACE(position);
        viewport.Vert()->SetPosition(position);
        ASSERT_TRUE(Pipeline->ScrollChildren(*Document).has_value());
        const auto scrolled = boxes();
        // Needed because two empty results would compare equal and the test would pass without a
        // box being looked at.
        ASSERT_EQ(scrolled.size(), 60u);
        // The scroll position is unchanged, so this gives the reference for the boxes just read.
        // It also means that each later scroll starts from a whole layout and errors do not add
        // up.
        Pipeline->Layout();
        EXPECT_EQ(scrolled, boxes());
    }
}

} // namespace
