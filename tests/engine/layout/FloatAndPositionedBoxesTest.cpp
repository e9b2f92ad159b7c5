// Floats, shrink-to-fit, overflow scroll bars, positioned boxes and clip rectangles end to end:
// small pages laid out with the fake font, their boxes compared with tables of expected lines.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoxDump.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/HTMLScrollBar.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/OverflowScrollBars.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

// One row of a table test. Name is printed when the row fails, Html goes inside a body element
// that ExpectBoxes adds, and Expected holds the whole result.
struct TPageCase {
    const char* Name;
    QString Html;
    // A line reads tag#id, x, y, width, height, with the padding and border counted in the size: a
    // 120 wide content with 2px of padding is listed as 124. Order matters, since the lists are
    // compared joined, and an element with an id that is missing from the list makes the row fail.
    QStringList Expected; // the lines of the elements with an id
};

// Lays out the row's page in an 800 by 600 viewport, the size all expected numbers of these tables
// are worked out for. The body's margin is zeroed so that coordinates start at 0 0. With the
// default bar size of 0 a scroll bar takes no room, so rows about bars must pass one.
void ExpectBoxes(const TPageCase& aCase, float aScrollBarSize = 0) {
    const TBoxDump dump(u"<body style='margin:0'>"_s + aCase.Html + u"</body>"_s, 800, 600, aScrollBarSize);
    // Both lists are joined into one string so that a failure shows the whole page at once, not
    // just the first differing line. A failed EXPECT lets the remaining rows of the table run.
    EXPECT_EQ(dump.IdLines().join(u" | "_s), aCase.Expected.join(u" | "_s)) << aCase.Name;
}

TEST(FloatBoxes, LeftAndRightFloatsMoveDownUntilTheyFit) {
    // In the first row the room beside l and r is 800 - 100 - 150 = 550, too little for the 600 of
    // w, so w drops to y 30 where r ends. There the room is 700 and w still starts at x 100,
    // because l reaches down to 50. In the second row c finds 200 left beside a and b and drops to
    // 20, under b but still to the right of a.
    const TPageCase cases[] = {
        {"a float too wide for the room between two moves below the nearer bottom",
         u"<div id=l style='float:left;width:100px;height:50px'></div>"
         u"<div id=r style='float:right;width:150px;height:30px'></div>"
         u"<div id=w style='float:left;width:600px;height:20px'></div>"
         u"<div id=c style='clear:both;height:10px'></div><div id=n style='height:10px'></div>"_s,
         {u"div#l 0 0 100 50"_s, u"div#r 650 0 150 30"_s, u"div#w 100 30 600 20"_s, u"div#c 0 50 800 10"_s,
          u"div#n 0 60 800 10"_s}},
        {"two left floats side by side, a third below the lower",
         u"<div id=a style='float:left;width:300px;height:40px'></div>"
         u"<div id=b style='float:left;width:300px;height:20px'></div>"
         u"<div id=c style='float:left;width:300px;height:10px'></div>"_s,
         {u"div#a 0 0 300 40"_s, u"div#b 300 0 300 20"_s, u"div#c 300 20 300 10"_s}},
        // Intended: the margin box of b (320) is wider than the room (300), but only its right margin
        // sticks out, which keeps it beside a; c's border box itself does not fit.
        {"only a right margin may stick out of the room",
         u"<div id=a style='float:left;width:500px;height:10px'></div>"
         u"<div id=b style='float:left;width:300px;margin-right:20px;height:10px'></div>"
         u"<div id=c style='float:left;width:301px;height:10px'></div>"_s,
         {u"div#a 0 0 500 10"_s, u"div#b 500 0 300 10"_s, u"div#c 0 10 301 10"_s}},
        {"a block formatting context beside a float; a plain block under it",
         u"<div id=f style='float:right;width:200px;height:30px'></div>"
         u"<div id=o style='overflow:hidden;height:10px'></div><div id=p style='height:10px'></div>"_s,
         {u"div#f 600 0 200 30"_s, u"div#o 0 0 600 10"_s, u"div#p 0 10 800 10"_s}},
    };
    for (const TPageCase& c : cases)
        ExpectBoxes(c);
}

TEST(FloatBoxes, ShrinkToFitFloatsTakeTheirContentsWidth) {
    // The edges are added to the shrunken content: 300 + 2 * 1 gives 302 in a room of 100, which
    // the float overflows instead of narrowing its child. Percentages are taken of 800: q is 400
    // of content plus 40 of padding on either side, 480 in all, and so starts at 320.
    const TPageCase cases[] = {
        {"a float around a fixed-width block",
         u"<div id=f style='float:left;padding:2px'><div id=in style='width:120px;height:10px'></div></div>"
         u"<div id=b style='overflow:hidden;height:20px'></div>"_s,
         {u"div#f 0 0 124 14"_s, u"div#in 2 2 120 10"_s, u"div#b 124 0 676 20"_s}},
        {"percentage widths are of the room the float is offered",
         u"<div id=p style='float:left;width:25%;height:10px'></div>"
         u"<div id=q style='float:right;width:50%;height:10px;padding:0 5%'></div>"_s,
         {u"div#p 0 0 200 10"_s, u"div#q 320 0 480 10"_s}},
        {"a float in a narrow room never shrinks below its content's narrowest width",
         u"<div style='width:100px'><div id=f style='float:left;padding:1px'>"
         u"<div id=in style='width:300px;height:5px'></div></div></div>"_s,
         {u"div#f 0 0 302 7"_s, u"div#in 1 1 300 5"_s}},
        {"an empty float: its edges only",
         u"<div id=e style='float:left;border:3px solid'></div><div id=x "
         u"style='float:left;width:5px;height:5px'>"
         u"</div>"_s,
         {u"div#e 0 0 6 6"_s, u"div#x 6 0 5 5"_s}},
    };
    for (const TPageCase& c : cases)
        ExpectBoxes(c);
}

TEST(OverflowBoxes, ScrollBarsTakeRoomFromTheContent) {
    // All rows run with bars 16 thick. The bar lies inside the box, so o keeps its 200 while its
    // child gets 200 - 16 = 184. In the last row the height is automatic, so the box grows
    // instead: 10 of content plus 16 for the bar is 26, and n starts there.
    const TPageCase cases[] = {
        {"taller content: a vertical bar, the children laid out again narrower",
         u"<div id=o style='overflow:auto;width:200px;height:50px'><div id=t style='height:100px'></div></div>"_s,
         {u"div#o 0 0 200 50"_s, u"div#t 0 0 184 100"_s}},
        {"a percentage-wide box beside a float",
         u"<div id=l style='float:left;width:100px;height:50px'></div>"
         u"<div id=o style='overflow:auto;width:50%;height:50px'><div id=t style='height:100px'></div></div>"_s,
         {u"div#l 0 0 100 50"_s, u"div#o 100 0 400 50"_s, u"div#t 100 0 384 100"_s}},
        {"content that fits: no bar",
         u"<div id=o style='overflow:auto;width:200px;height:50px'><div id=t style='height:10px'></div></div>"_s,
         {u"div#o 0 0 200 50"_s, u"div#t 0 0 200 10"_s}},
        {"overflow-y scroll: the bar is there from the start",
         u"<div id=o style='overflow-y:scroll;width:200px;height:50px'><div id=t style='height:10px'></div>"
         u"</div>"_s,
         {u"div#o 0 0 200 50"_s, u"div#t 0 0 184 10"_s}},
        {"overflow-x scroll with an automatic height grows by the bar",
         u"<div id=o style='overflow-x:scroll;width:200px'><div id=t style='width:300px;height:10px'></div>"
         u"</div><div id=n style='height:5px'></div>"_s,
         {u"div#o 0 0 200 26"_s, u"div#t 0 0 300 10"_s, u"div#n 0 26 800 5"_s}},
    };
    for (const TPageCase& c : cases)
        ExpectBoxes(c, 16);

    // The first page of the table again, now asking for the bars themselves. The narrower room
    // must not bring up a horizontal bar as well: the child has an automatic width and shrinks to
    // 184, so nothing sticks out sideways.
    const TBoxDump dump(u"<div id=o style='overflow:auto;width:200px;height:50px'>"
                        u"<div style='height:100px'></div></div>"_s,
                        800, 600, 16);
    EXPECT_TRUE(TOverflowScrollBars::ShowsVerticalBar(dump.ById(u"o"_s)));
    EXPECT_FALSE(TOverflowScrollBars::ShowsHorizontalBar(dump.ById(u"o"_s)));
}

TEST(OverflowBoxes, AResizeDecidesTheBarsAndPlacesTheBoxesAgain) {
    // The page mixes what depends on the viewport's width: a percentage-wide scroll box beside a
    // float, an absolute box held to the right edge and a percentage-wide right float. The
    // absolute box has no top, so it keeps the y where the flow had arrived, 50, and since it
    // takes no room r lands at 50 too.
    TBoxDump dump(
        u"<body style='margin:0'><div id=l style='float:left;width:100px;height:50px'></div>"
        u"<div id=o style='overflow:auto;width:50%;height:50px'><div id=t style='height:100px'></div>"
        u"</div><div id=a style='position:absolute;right:0;width:10px;height:10px'></div>"
        u"<div id=r style='float:right;width:25%;height:5px'></div></body>"_s,
        800, 600, 16);
    const QStringList wide {u"div#l 0 0 100 50"_s, u"div#o 100 0 400 50"_s, u"div#t 100 0 384 100"_s,
                            u"div#a 790 50 10 10"_s, u"div#r 600 50 200 5"_s};
    EXPECT_EQ(dump.IdLines(), wide);
    // The same document is laid out again, so widths left over from the first layout would show.
    // Half of 400 is 200, less the bar 184; a moves to 400 - 10 = 390 and r, now 100 wide, to 300.
    // The fixed 100 of l does not change.
    dump.Resize(400, 300);
    const QStringList narrow {u"div#l 0 0 100 50"_s, u"div#o 100 0 200 50"_s, u"div#t 100 0 184 100"_s,
                              u"div#a 390 50 10 10"_s, u"div#r 300 50 100 5"_s};
    EXPECT_EQ(dump.IdLines(), narrow);
}

// The y of each line of aLines moved by aDy, the other numbers kept.
QStringList MovedDown(const QStringList& aLines, const QStringList& aIds, float aDy) {
    QStringList moved;
    for (const QString& line : aLines) {
        // Splitting at spaces gives tag#id, x, y, width and height, so parts[2] is the y. A line
        // needs at least these first three fields when its id is listed.
        QStringList parts = line.split(u' ');
        const QString id = parts[0].section(u'#', 1);
        // Lines of other ids pass through unchanged but stay in the list, so the result can be
        // compared with a whole dump. A negative aDy moves boxes up, which is what scrolling down
        // does to them.
        if (aIds.contains(id))
            parts[2] = QString::number(parts[2].toFloat() + aDy);
        moved << parts.join(u' ');
    }
    return moved;
}

// A scroll moves every box below its owner: floats and boxes with bars of their own too, with what
// they hold, though their own boxes did not change.
TEST(OverflowBoxes, ScrollingMovesFloatsAndScrollBoxesWithTheirOwner) {
    // The scroll box o holds a float and a block, both 100 high in a height of 50, so it has
    // something to scroll. The float f with a paragraph inside stands outside o, to check that a
    // float's content travels along with it.
    TBoxDump dump(
        u"<body style='margin:0'><div id=f style='float:left;width:300px;height:50px'>"
        u"<p id=p style='margin:0;height:20px'></p></div><div id=c style='clear:both'></div>"
        u"<div id=o style='overflow:auto;width:200px;height:50px'>"
        u"<div id=t style='float:left;width:50px;height:100px'></div>"
        u"<div id=u style='height:100px'></div></div><div id=n style='height:2000px'></div></body>"_s,
        800, 600, 16);
    // Taken before any scrolling; the expected positions below are derived from these lines rather
    // than written out.
    const QStringList laidOut = dump.IdLines();
    const QStringList all {u"f"_s, u"p"_s, u"c"_s, u"o"_s, u"t"_s, u"u"_s, u"n"_s};

    auto viewportBars = std::make_unique<TScrollBarInfo>(dump.Document());
    // The reference is taken before the pointer is moved into the document. From then on the
    // document owns the bars, and the reference holds as long as it keeps that object.
    TScrollBarInfo& viewport = *viewportBars;
    dump.Document().ScrollBarInfo = std::move(viewportBars);
    // The scrollable height given, 2150, is larger than the viewport's 600, so a vertical bar is
    // expected. The ASSERT after it guards the dereferences that follow.
    viewport.UpdateScrollBars(600, 800, 2150, 800, {16, 16}, {0, 0});
    ASSERT_NE(viewport.Vert(), nullptr);
    viewport.Vert()->SetPosition(100);
    // The test sets the position and then has the pipeline move the boxes below the scrolled node;
    // the lines are read after both steps.
    dump.Pipeline().ScrollChildren(dump.Document());
    const QStringList scrolled = MovedDown(laidOut, all, -100);
    EXPECT_EQ(dump.IdLines().join(u" | "_s), scrolled.join(u" | "_s)) << "the viewport scrolled by 100";

    TElement& box = dump.ById(u"o"_s);
    TScrollBarInfo* bars = ScrollBarsOf(box);
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(bars->Vert(), nullptr);
    bars->Vert()->SetPosition(40);
    dump.Pipeline().ScrollChildren(box);
    // The expectation starts from the already scrolled lines, because the viewport stays at 100.
    // The box o keeps its place and what it holds moves by its own 40 on top: t goes from 50 to
    // -50 and then to -90.
    EXPECT_EQ(dump.IdLines().join(u" | "_s), MovedDown(scrolled, {u"t"_s, u"u"_s}, -40).join(u" | "_s))
        << "the box scrolled by 40";

    // Back to the top: every box where the layout put it.
    bars->Vert()->SetPosition(0);
    // The two scrolls are undone in the reverse order, the inner box first, and the result must
    // match the first dump exactly, with no offset left over.
    dump.Pipeline().ScrollChildren(box);
    viewport.Vert()->SetPosition(0);
    dump.Pipeline().ScrollChildren(dump.Document());
    EXPECT_EQ(dump.IdLines().join(u" | "_s), laidOut.join(u" | "_s));
}

// Every laid-out node's final device coordinates, every element's box in device pixels and every
// origin's clips, one line a node.
std::string FinalPlaces(TNode& aRoot) {
    // The text serves as a fingerprint for comparing two documents made from the same page.
    // Floating-point values are printed by std::to_string with six decimals, so differences
    // smaller than that do not show.
    std::string text;
    const auto rect = [](const TIntRect& aRect) {
        return std::to_string(aRect.Left) + ',' + std::to_string(aRect.Top) + ',' +
               std::to_string(aRect.Right) + ',' + std::to_string(aRect.Bottom);
    };
    std::vector<TNode*> stack {&aRoot};
    while (!stack.empty()) {
        TNode* node = stack.back();
        stack.pop_back();
        // A node without a style adds no line, but its children are still visited below.
        if (auto* ext = AsNodeExt(node); ext != nullptr && ext->Style() != nullptr) {
            const TFinalCoords& fc = ext->LayoutValues().FinalCoords;
            text += node->nodeName().toStdString() + ' ' + std::to_string(fc.left) + ' ' +
                    std::to_string(fc.top) + ' ' + std::to_string(fc.baseline) + ' ' +
                    std::to_string(fc.left_double) + ' ' + std::to_string(fc.top_double) + ' ' +
                    std::to_string(fc.baseline_double);
            if (dynamic_cast<TElement*>(node) != nullptr) {
                const TActualStyleInfoRecord& actual = StyleInfoOf(*ext).Actual;
                text += " size " + std::to_string(actual.width) + ',' + std::to_string(actual.height);
            }
            // The clips are added only for nodes that have origin data, so a node that gains or
            // loses it changes the text too.
            if (const TCoordOrigInfo* own = CoordOrigInfoOf(ext))
                text += " clips " + rect(own->ClipRect) + ' ' + rect(own->ChildClip) + ' ' +
                        rect(own->ChildrenClip);
            text += '\n';
        }
        // Children are pushed from last to first, so the first one is popped next and the lines
        // come out in document order.
        for (TNode* child = node->lastChild(); child != nullptr; child = child->previousSibling())
            stack.push_back(child);
    }
    return text;
}

// A scroll of the viewport by whole pixels moves the boxes it had placed; one by a fraction of a
// pixel places every box anew. Both must end where a scroll straight to that position puts every
// box and clip: text and in-line boxes, floats, a scroll box cut by the viewport's top, relative and
// sticky boxes, and boxes that cross the viewport's top edge, also one whose bottom edge lies
// between device pixels and rounds away from the top on either side of it.
TEST(OverflowBoxes, AWholePixelScrollPlacesEveryBoxAsAFreshPlacementDoes) {
    // The half-pixel row puts the box from 100 to 150.5. Scrolled by 137 it spans the viewport's
    // top, from -37 to 13.5; at 60 its bottom is at 90.5 and at 250 at -99.5, so the fraction is
    // rounded on both sides of zero.
    const struct {
        const char* Name;
        const char16_t* Html;
    } cases[] = {
        {"text, in-line boxes, a float and a scroll box",
         u"<body style='margin:3px'><p style='margin:0 0 7px'>Some <b>bold</b> and <span "
         u"style='padding:2px;border:1px solid'>framed</span> words on a line.</p>"
         u"<div style='float:left;width:60px;height:90px'>float</div>"
         u"<div style='overflow:auto;width:200px;height:150px'><div style='height:400px'>inside</div></div>"
         u"<div style='height:2000px'>tail</div></body>"},
        {"relative and sticky boxes",
         u"<body style='margin:0'><div style='position:relative;top:5px;left:3px;height:120px'>moved "
         u"<i>text</i></div><div style='height:300px'><div style='position:sticky;top:10px;height:20px'>"
         u"<p style='margin:0;height:5px'>held</p></div></div><div style='height:2000px'></div></body>"},
        {"a box whose bottom edge lies between device pixels",
         u"<body style='margin:0'><div style='height:100px'></div><div style='height:50.5px'>half</div>"
         u"<div style='height:2000px'></div></body>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString html = QString::fromUtf16(c.Html);
        // Straight to each position, by fractions, which places every box anew.
        const auto placedAnew = [&](float aPosition) {
            // A new document for each position, so nothing from earlier scrolls can leak into the
            // reference. It is built with the same arguments as the one under test, otherwise the
            // two texts could not be compared.
            TBoxDump dump(html, 800, 600, 16, true);
            auto bars = std::make_unique<TScrollBarInfo>(dump.Document());
            TScrollBarInfo& viewport = *bars;
            dump.Document().ScrollBarInfo = std::move(bars);
            viewport.UpdateScrollBars(600, 800, 2600, 800, {16, 16}, {0, 0});
            // Stopping half a pixel short makes both steps fractional: for 137 the moves are 136.5
            // and then 0.5. Going to 137 in one step would be a whole-pixel move, and the test
            // would compare that path with itself.
            viewport.Vert()->SetPosition(aPosition - 0.5f);
            dump.Pipeline().ScrollChildren(dump.Document());
            viewport.Vert()->SetPosition(aPosition);
            dump.Pipeline().ScrollChildren(dump.Document());
            return FinalPlaces(dump.Document());
        };
        TBoxDump dump(html, 800, 600, 16, true);
        // Read before the viewport gets its bars, as the state to return to at the end.
        const std::string laidOut = FinalPlaces(dump.Document());
        auto bars = std::make_unique<TScrollBarInfo>(dump.Document());
        TScrollBarInfo& viewport = *bars;
        dump.Document().ScrollBarInfo = std::move(bars);
        viewport.UpdateScrollBars(600, 800, 2600, 800, {16, 16}, {0, 0});
        ASSERT_NE(viewport.Vert(), nullptr);
        // One document goes through all positions in turn, down by 137, up by 77 and down by 190,
        // so an error made in one move carries on into the next comparison. In the sticky row the
        // box is held at 10 for 137 and 250 but not for 60, so it cannot simply move by the same
        // distance as the page.
        for (const float position : {137.0f, 60.0f, 250.0f}) {
            viewport.Vert()->SetPosition(position);
            dump.Pipeline().ScrollChildren(dump.Document());
            EXPECT_EQ(FinalPlaces(dump.Document()), placedAnew(position)) << "at " << position;
        }
        // The last move is 250 up in one step, and it must restore the places and clips of the
        // first layout.
        viewport.Vert()->SetPosition(0);
        dump.Pipeline().ScrollChildren(dump.Document());
        EXPECT_EQ(FinalPlaces(dump.Document()), laidOut) << "back at the top";
    }
}

// A sticky box scrolls with the page until it reaches its offset from the viewport's top, stays
// there with what it holds, and leaves with the end of its containing block.
TEST(PositionedBoxes, StickyBoxStaysAtTheTopWhileItsBlockShows) {
    // In page coordinates c runs from 100 to 400 and s starts at its top. With top:10px the box
    // should be held from a scroll of 90 on, and be pushed up from 370 on, where the end of c is
    // 30 below the viewport's top: the offset of 10 plus the 20 of s.
    TBoxDump dump(
        u"<body style='margin:0'><div id=h style='height:100px'></div><div id=c style='height:300px'>"
        u"<div id=s style='position:sticky;top:10px;height:20px'><p id=p style='margin:0;height:5px'>"
        u"</p></div></div><div id=n style='height:2000px'></div></body>"_s,
        800, 600, 16);
    auto viewportBars = std::make_unique<TScrollBarInfo>(dump.Document());
    TScrollBarInfo& viewport = *viewportBars;
    dump.Document().ScrollBarInfo = std::move(viewportBars);
    viewport.UpdateScrollBars(600, 800, 2400, 800, {16, 16}, {0, 0});
    ASSERT_NE(viewport.Vert(), nullptr);
    // Scrolls the viewport to an absolute position, not by a distance, and returns the containing
    // block, the sticky box and its child in one string. The calls share one document, so each
    // starts from where the previous one left the boxes.
    const auto scrolled = [&](int aBy) {
        viewport.Vert()->SetPosition(aBy);
        dump.Pipeline().ScrollChildren(dump.Document());
        return (dump.Line(u"c"_s) + u" | "_s + dump.Line(u"s"_s) + u" | "_s + dump.Line(u"p"_s))
            .toStdString();
    };
    EXPECT_EQ(scrolled(0), "div#c 0 100 800 300 | div#s 0 100 800 20 | p#p 0 100 800 5");
    EXPECT_EQ(scrolled(50), "div#c 0 50 800 300 | div#s 0 50 800 20 | p#p 0 50 800 5")
        << "not yet at its top";
    // The block has gone up to -50, which is where s would be without sticking. Its child p has to
    // be carried to 10 with it.
    EXPECT_EQ(scrolled(150), "div#c 0 -50 800 300 | div#s 0 10 800 20 | p#p 0 10 800 5") << "held at 10";
    // The block now ends at -280 + 300 = 20, so the 20 high box can start no lower than 0 and
    // gives up its offset of 10.
    EXPECT_EQ(scrolled(380), "div#c 0 -280 800 300 | div#s 0 0 800 20 | p#p 0 0 800 5")
        << "pushed up by its block's end";
    // Back at 0 the box must be at its flow position again; an offset kept from being held would
    // show here.
    EXPECT_EQ(scrolled(0), "div#c 0 100 800 300 | div#s 0 100 800 20 | p#p 0 100 800 5");
}

TEST(PositionedBoxes, AbsoluteFixedAndRelativeBoxes) {
    // In the first row p lies at x 5 and y 20 + 10 = 30, and its absolute children count from
    // there: a is 300 - 10 - 10 = 280 wide, b starts at 5 + 300 - 30 = 275. In the third and
    // fourth rows the next box stands where it would without the relative shift. In the last row a
    // goes to the corner of p, its positioned ancestor, although o lies between them and has an
    // origin of its own.
    const TPageCase cases[] = {
        {"absolute boxes in a relative one; a fixed box at the viewport's bottom",
         u"<div id=p style='position:relative;top:10px;left:5px;width:300px;height:100px;margin-top:20px'>"
         u"<div id=a style='position:absolute;left:10px;right:10px;top:5px;height:20px'></div>"
         u"<div id=b style='position:absolute;bottom:0;right:0;width:30px;height:30px'></div></div>"
         u"<div id=f style='position:fixed;bottom:10px;left:0;width:50px;height:10px'></div>"_s,
         {u"div#p 5 30 300 100"_s, u"div#a 15 35 280 20"_s, u"div#b 275 100 30 30"_s,
          u"div#f 0 580 50 10"_s}},
        {"without offsets an absolute box stays where the flow put it and takes no room",
         u"<div id=a style='position:absolute;left:10px;width:50px;height:10px'></div>"
         u"<p id=s style='margin:7px;height:4px'></p><div id=z "
         u"style='position:absolute;width:10px;height:10px'>"
         u"</div><div id=n style='height:3px'></div>"_s,
         {u"div#a 10 7 50 10"_s, u"p#s 7 7 786 4"_s, u"div#z 0 18 10 10"_s, u"div#n 0 18 800 3"_s}},
        {"a relative percentage of the viewport's height",
         u"<div id=r style='position:relative;top:50%;height:10px'></div><div id=n style='height:10px'></div>"_s,
         {u"div#r 0 300 800 10"_s, u"div#n 0 10 800 10"_s}},
        {"a relative box moves by left before right, by top before bottom",
         u"<div id=lr style='position:relative;left:10px;right:20px;bottom:4px;height:10px'></div>"
         u"<div id=r style='position:relative;right:20px;top:3px;bottom:9px;height:10px'></div>"_s,
         {u"div#lr 10 -4 800 10"_s, u"div#r -20 13 800 10"_s}},
        {"an absolute box in an origin inside its containing block",
         u"<div id=p style='position:relative;padding:10px;width:200px;height:100px'>"
         u"<div id=o style='overflow:hidden;margin:5px;height:50px'>"
         u"<div id=a style='position:absolute;left:0;top:0;width:10px;height:10px'></div></div></div>"_s,
         {u"div#p 0 0 220 120"_s, u"div#o 15 15 190 50"_s, u"div#a 0 0 10 10"_s}},
    };
    for (const TPageCase& c : cases)
        ExpectBoxes(c);
}

// An absolutely positioned or floated box is laid out as a block whatever its display, and one of a
// table display as a table.
TEST(PositionedBoxes, AbsoluteAndFloatedBoxesBecomeBlocks) {
    // Most boxes here are empty, so their size can come only from the width and height in the
    // style, which an in-line span would not take. The right float also shows its place: 800 - 70
    // = 730.
    const TPageCase cases[] = {
        {"an absolute span takes its width and height",
         u"<span id=s style='position:absolute;left:10px;top:20px;width:100px;height:30px'></span>"_s,
         {u"span#s 10 20 100 30"_s}},
        {"a floated span takes its width and height",
         u"<span id=f style='float:left;width:50px;height:10px'></span><div id=n style='height:5px'></div>"_s,
         {u"span#f 0 0 50 10"_s, u"div#n 0 0 800 5"_s}},
        {"an absolute table cell is a block",
         u"<div id=c style='display:table-cell;position:absolute;left:5px;top:5px;width:40px;height:8px'>"
         u"</div>"_s,
         {u"div#c 5 5 40 8"_s}},
        {"an absolute inline table is a table",
         u"<div id=t style='display:inline-table;position:absolute;left:0;top:0;width:60px;height:12px'>"
         u"</div>"_s,
         {u"div#t 0 0 60 12"_s}},
        {"a floated inline block is a block",
         u"<div id=f style='display:inline-block;float:right;width:70px;height:9px'></div>"_s,
         {u"div#f 730 0 70 9"_s}},
    };
    for (const TPageCase& c : cases)
        ExpectBoxes(c);
}

// The layout makes an absolutely positioned box block-level only while it places it: the box and
// its content are laid out as a block's, and the computed display reads as cascaded afterwards, also
// after a resize lays the page out again.
TEST(PositionedBoxes, AbsoluteBoxesAreBlocksOnlyWhilePlaced) {
    // Unlike TPageCase, a row also carries a display value. The box to check must have the id s,
    // as the lookup below goes by it.
    struct TCase {
        const char* Name;
        QString Html;
        // One list serves both layouts, so a row may not contain a box with an id whose place or
        // size depends on the viewport.
        QStringList Expected;
        uint8_t Display; // the computed display before and after the layout
    };
    const TCase cases[] = {
        {"an absolute span holds a block of its width",
         u"<span id=s style='position:absolute;left:10px;top:20px;width:100px;height:30px'>"
         u"<div id=d style='height:5px'></div></span>"_s,
         {u"span#s 10 20 100 30"_s, u"div#d 10 20 100 5"_s},
         2},
        {"an absolute span of auto width shrinks to its content",
         u"<span id=s style='position:absolute;left:0;top:0'><div id=d style='width:40px;height:5px'></div>"
         u"</span>"_s,
         {u"span#s 0 0 40 5"_s, u"div#d 0 0 40 5"_s},
         2},
        {"a fixed span takes its width and height",
         u"<p style='margin:0;height:50px'></p><span id=s style='position:fixed;left:5px;top:5px;width:20px;"
         u"height:8px'></span>"_s,
         {u"span#s 5 5 20 8"_s},
         2},
        {"an absolute inline table is a table",
         u"<div id=s style='display:inline-table;position:absolute;left:0;top:0;width:60px;height:12px'>"
         u"</div>"_s,
         {u"div#s 0 0 60 12"_s},
         17},
    };
    for (const TCase& c : cases) {
        TBoxDump dump(u"<body style='margin:0'>"_s + c.Html + u"</body>"_s);
        // Checks the cascaded value and the two flags derived for the layout together, since a
        // block flag left set would be as wrong as a changed display. The element is looked up at
        // each call, and aWhen tells in a failure which layout it followed.
        const auto displayReadsAsCascaded = [&](const char* aWhen) {
            const TElement& box = dump.ById(u"s"_s);
            EXPECT_EQ(StyleInfoOf(box).Computed.display, c.Display) << c.Name << ' ' << aWhen;
            EXPECT_EQ(box.Style()->FCo_IsBlockNode, false) << c.Name << ' ' << aWhen;
            // The in-line flag is expected exactly in the rows whose display is 2; the
            // inline-table row expects both flags to be false.
            EXPECT_EQ(box.Style()->FCo_IsInLineModifier, c.Display == 2) << c.Name << ' ' << aWhen;
        };
        EXPECT_EQ(dump.IdLines().join(u" | "_s), c.Expected.join(u" | "_s)) << c.Name;
        displayReadsAsCascaded("after the layout");
        // The second layout starts from the style the first one left behind. If the box had not
        // been restored properly, either the lines or the values checked after this would differ.
        dump.Resize(600, 400);
        EXPECT_EQ(dump.IdLines().join(u" | "_s), c.Expected.join(u" | "_s)) << c.Name << " after a resize";
        displayReadsAsCascaded("after a resize");
    }
}

TEST(ClipBoxes, OriginsAreClippedToTheContentOfTheirClippingParent) {
    // The float i is far larger than h and k lies inside i, so k can get the clip only by way of
    // i. The float out follows h outside of it and must stay unclipped.
    const TBoxDump dump(
        u"<body style='margin:0'>"
        u"<div id=h style='overflow:hidden;width:100px;height:40px;margin:10px;border:2px solid;"
        u"padding:3px'><div id=i style='float:left;width:300px;height:300px'>"
        u"<div id=k style='float:left;width:30px;height:30px'></div></div></div>"
        u"<div id=out style='float:left;width:5px;height:5px'></div></body>"_s);
    struct TClipCase {
        QString Id;
        bool Clipped;
        TIntRect Clip;
    };
    // The padding box of h starts at 10 of margin + 2 of border = 12. It is 100 + 2 * 3 = 106 wide
    // and 40 + 2 * 3 = 46 high, so its last pixels are 12 + 106 - 1 = 117 and 12 + 46 - 1 = 57.
    const TClipCase cases[] = {
        {u"i"_s, true, {12, 12, 117, 57}}, // h's padding box, in device pixels, edges included
        {u"k"_s, true, {12, 12, 117, 57}}, // through its clipped origin
        {u"out"_s, false, {0, 0, 0, 0}},
    };
    for (const TClipCase& c : cases) {
        const TElement& node = dump.ById(c.Id);
        // The status flag is checked apart from the rectangle, because an unclipped origin has a
        // rectangle as well, all zeros here, which alone would not tell it from an empty clip.
        EXPECT_EQ(node.HasStatus(NodeStatus::ISCLIPPED), c.Clipped) << c.Id.toStdString();
        const TCoordOrigInfo* info = CoordOrigInfoOf(&node);
        // Floats are expected to have origin data even when nothing clips them, as out shows. A
        // null here ends the whole test, since the lines below dereference it.
        ASSERT_NE(info, nullptr) << c.Id.toStdString();
        EXPECT_EQ(info->ClipRect.Left, c.Clip.Left) << c.Id.toStdString();
        EXPECT_EQ(info->ClipRect.Top, c.Clip.Top) << c.Id.toStdString();
        EXPECT_EQ(info->ClipRect.Right, c.Clip.Right) << c.Id.toStdString();
        EXPECT_EQ(info->ClipRect.Bottom, c.Clip.Bottom) << c.Id.toStdString();
    }
}

} // namespace
