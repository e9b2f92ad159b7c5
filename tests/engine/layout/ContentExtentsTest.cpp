// Content extents of laid-out nodes and their final device coordinates.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/layout/ContentExtents.h"
#include "engine/layout/NodeCoords.h"

using namespace Qt::StringLiterals;

namespace {

// Laid-out boxes are written by hand here, so the extents can be checked without running a layout.
// Prepare comes first, because Node finds elements of the document it loads; Place or direct
// writes to Layout() follow, then the call under test.
class ContentExtentsTest : public CascadeFixture {
protected:
    // Styles aHtml and runs the used stage of every element.
    void Prepare(const QString& aHtml) {
        Style(aHtml);
        // A stack stands in for recursion. A node leaves it before its children go on, so a
        // parent's used values are copied before those of its descendants; siblings are taken last
        // to first.
        std::vector<TNode*> pending {Document.get()};
        while (!pending.empty()) {
            TNode* node = pending.back();
            pending.pop_back();
            for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
                pending.push_back(child);
            // Text nodes fail the cast and are passed over; their children, if there were some,
            // would still have been pushed.
            if (auto* element = dynamic_cast<TElement*>(node))
                Calculator.Us_CopyStyle(*element);
        }
    }
    TElement& Node(const char16_t* aId) const { return ById(QString::fromUtf16(aId)); }
    // Places a node: line, top, height, left, width.
    void Place(const char16_t* aId, int32_t aLine, float aTop, float aHeight, float aLeft = 0,
               float aWidth = 10) {
        TNodeLayout& box = Node(aId).Layout();
        box.lineID = aLine;
        box.top = aTop;
        box.height = aHeight;
        box.left = aLeft;
        box.width = aWidth;
    }

    // Declared before Calculator, which is built from it: members are initialised in the order of
    // their declaration.
    TUsedStyleDocument Doc;
    TUsedStyleCalculator Calculator {Doc};
};

TEST_F(ContentExtentsTest, BlockWalkKeepsTheTopOfALineAndSkipsPlacedBoxes) {
    Prepare(
        u"<div id=d><span id=a></span><span id=b></span><span id=c style='position:absolute'></span></div>"_s);
    Place(u"a", 1, 10, 20, 5, 10);
    Place(u"b", 1, 12, 30, 15, 10);
    Place(u"c", 1, 0, 100, -50, 500); // absolutely placed: adds nothing
    // Room the parent needs to the right of #b; it is added to the right edge, which becomes 15 +
    // 10 − 1 + 3 = 27.
    Node(u"b").Layout().ParentRightWidth = 3;
    TBlockNodeMetricsParams params;
    TContentExtents::GetBlockNodeMetrics(&Node(u"a"), params);
    EXPECT_FLOAT_EQ(params.TempRect.Top, 10);
    EXPECT_FLOAT_EQ(params.TempRect.Bottom, 41);
    // #c is placed at −50, so a left edge of 5 also shows that its box was left out.
    EXPECT_FLOAT_EQ(params.TempRect.Left, 5);
    EXPECT_FLOAT_EQ(params.TempRect.Right, 15 + 10 - 1 + 3);
    EXPECT_EQ(params.PrevLineID, 1);

    // A later line is lower whatever its bottom; a smaller top counts only while CollapseTop is on.
    Place(u"b", 2, 5, 10);
    for (const bool collapse : {false, true}) {
        SCOPED_TRACE(collapse ? "collapsing" : "not collapsing");
        TBlockNodeMetricsParams next;
        // The rectangle gathered so far, with its top at 10 and its bottom below the 14 that #b
        // will give.
        next.TempRect = {0, 10, 20, 60};
        next.PrevLineID = 1;
        next.CollapseTop = collapse;
        // With the flag set, ClearedTop can be expected to follow CollapseTop: a cleared node
        // reports its top only when that top was taken.
        Node(u"b").SetStatusFlags(NodeStatus::CLEARED, true);
        TContentExtents::GetBlockNodeMetrics(&Node(u"b"), next);
        EXPECT_FLOAT_EQ(next.TempRect.Top, collapse ? 5 : 10);
        // 5 + 10 − 1. The new line replaces the bottom even though the rectangle had a larger one.
        EXPECT_FLOAT_EQ(next.TempRect.Bottom, 14);
        EXPECT_EQ(next.ClearedTop, collapse);
    }
}

// With CALCULATEDSIZE the right edge is the float's own, 0 + 50 − 1 = 49. Without it the wider
// child decides: 0 + 80 − 1 = 79.
TEST_F(ContentExtentsTest, FloatWithItsSizeKeepsItsContentToItself) {
    Prepare(u"<div id=f style='float:left'><span id=inner></span></div>"_s);
    Place(u"f", 1, 10, 20, 0, 50);
    Place(u"inner", 1, 10, 20, 0, 80); // wider than the float
    for (const bool sized : {true, false}) {
        SCOPED_TRACE(sized ? "calculated size" : "size open");
        Node(u"f").SetStatusFlags(NodeStatus::CALCULATEDSIZE, sized);
        TFloatingNodeMetricsParams params;
        TContentExtents::GetFloatingNodeMetrics(&Node(u"f"), params);
        EXPECT_FLOAT_EQ(params.TempRect.Right, sized ? 49 : 79);
        EXPECT_FLOAT_EQ(params.TempRect.Top, 10);
        // The flags the walk turned off for the children are back.
        EXPECT_TRUE(params.UpdateWidth);
        EXPECT_TRUE(params.UpdateHeight);
    }
}

// FinalCoords are already in device pixels while height and width are not, so only the sizes are
// multiplied by the ratio 2: #a ends at 10 + 20 × 2 − 1 = 49 and 4 + 30 × 2 − 1 = 63.
TEST_F(ContentExtentsTest, BitmapExtentNeverTakesNegativeEdges) {
    Prepare(u"<div id=a></div><div id=b></div>"_s);
    TNodeLayout& a = Node(u"a").Layout();
    a.FinalCoords.top_double = 10;
    a.FinalCoords.left_double = 4;
    a.height = 20;
    a.width = 30;
    TNodeLayout& b = Node(u"b").Layout();
    // Taken as they are, these edges would pull the top to −40 and the left to −50. The expected
    // values are #a's alone.
    b.FinalCoords.top_double = -40; // above the viewport, wholly
    b.FinalCoords.left_double = -50;
    b.height = 10;
    b.width = 10;
    // Starts with no edge set, so that a zero is not mistaken for a measured edge.
    TSingleRect size {TNodeExt::NotSet, TNodeExt::NotSet, TNodeExt::NotSet, TNodeExt::NotSet};
    TContentExtents::GetBitmapMetrics(&Node(u"a"), 2, size);
    EXPECT_FLOAT_EQ(size.Top, 10);
    EXPECT_FLOAT_EQ(size.Bottom, 10 + 40 - 1);
    EXPECT_FLOAT_EQ(size.Left, 4);
    EXPECT_FLOAT_EQ(size.Right, 60 + 4 - 1);
}

// Lines of text widen the drawn extent with their own boxes, so that text reaching out of its block
// is kept; the content of a box that clips is not.
TEST_F(ContentExtentsTest, BitmapExtentTakesTheBoxesOfText) {
    // Bottom and Right are the edges that change between the cases; the top and left stay #a's in
    // each, as the text begins below and to the right of them.
    struct TCase {
        const char* Name;
        QString Html; // #a holds the text, as its child or its grandchild
        float Bottom, Right;
    };
    // #a's border box is 20 x 30 at (4, 10) at ratio 2; its text is 12 x 50 at (6, 30).
    const TCase cases[] = {
        {"text below and right of its block", u"<div id=a>xy</div>"_s, 30 + 24 - 1, 6 + 100 - 1},
        {"text in an in-line element", u"<div id=a><span>xy</span></div>"_s, 30 + 24 - 1, 6 + 100 - 1},
        {"text in a box that clips", u"<div id=a style='overflow:hidden'>xy</div>"_s, 10 + 40 - 1,
         4 + 60 - 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Loads a new document for each case, so the references to #a and its text are taken again
        // afterwards.
        Prepare(c.Html);
        TNodeLayout& a = Node(u"a").Layout();
        a.FinalCoords.top_double = 10;
        a.FinalCoords.left_double = 4;
        a.height = 20;
        a.width = 30;
        TNode* text = Node(u"a").firstChild();
        // Follows first children down to the text, one step for the plain block and two with the
        // span. A case whose markup has no text on that path would run into a null pointer.
        while (text->nodeType() != NodeType::Text)
            text = text->firstChild();
        // Text is no TElement but has a layout box of its own, reached through TNodeExt.
        TNodeLayout& line = static_cast<TNodeExt*>(text)->Layout();
        line.FinalCoords.top_double = 30;
        line.FinalCoords.left_double = 6;
        line.height = 12;
        line.width = 50;
        TSingleRect size {TNodeExt::NotSet, TNodeExt::NotSet, TNodeExt::NotSet, TNodeExt::NotSet};
        TContentExtents::GetBitmapMetrics(&Node(u"a"), 2, size);
        EXPECT_FLOAT_EQ(size.Top, 10);
        EXPECT_FLOAT_EQ(size.Left, 4);
        // The text ends at 53 and 105, the block at 49 and 63. The larger pair is expected unless
        // #a clips.
        EXPECT_FLOAT_EQ(size.Bottom, c.Bottom);
        EXPECT_FLOAT_EQ(size.Right, c.Right);
    }
}

// The shift of 3 across and 7 down reaches #a, its child and its sibling #b. The float #b moves as
// a box, but its content is placed relative to it; shifting #fin too would move it twice.
TEST_F(ContentExtentsTest, MovesStopAtCoordinateOrigins) {
    Prepare(u"<div id=a><span id=in></span></div><div id=b style='float:left'><span id=fin></span></div>"_s);
    TContentExtents::UpdateTopLeft(&Node(u"a"), {3, 7});
    EXPECT_FLOAT_EQ(Node(u"a").LayoutValues().left, 3);
    EXPECT_FLOAT_EQ(Node(u"in").LayoutValues().top, 7);
    EXPECT_FLOAT_EQ(Node(u"b").LayoutValues().top, 7);
    EXPECT_FLOAT_EQ(Node(u"fin").LayoutValues().top, 0); // relative to its float
}

struct TRoundCase {
    float Top;
    int32_t Expected;
};

TEST_F(ContentExtentsTest, FinalCoordinatesRoundHalfAwayFromZero) {
    TCoordsDocument document;
    TNodeCoords coords(document, Calculator, 1);
    // The halves tell the rounding rules apart: adding a half and taking the floor would turn −0.5
    // into 0, and rounding to even would turn 2.5 into 2.
    const TRoundCase cases[] = {{-0.5f, -1}, {0.5f, 1}, {0.49f, 0}, {-0.49f, 0}, {2.5f, 3}};
    for (const TRoundCase& c : cases) {
        SCOPED_TRACE(c.Top);
        TElement node(nullptr, u"div"_s, HtmlTag::DIV); // no anchor: its own values
        node.Layout().top = c.Top;
        node.Layout().baseline = c.Top;
        coords.SetNodeCoords(node);
        EXPECT_EQ(node.LayoutValues().FinalCoords.top, c.Expected);
        EXPECT_EQ(node.LayoutValues().FinalCoords.baseline, c.Expected);
    }
}

TEST_F(ContentExtentsTest, CoordinatesUnderTheDocumentFollowItsScrollOrPageBreak) {
    Prepare(u"<html><body>x</body></html>"_s);
    TElement* html = nullptr;
    // The document may have other children, so the HTML element is looked for by its tag.
    for (TNode* child = Document->firstChild(); child != nullptr; child = child->nextSibling())
        if (auto* element = dynamic_cast<TElement*>(child);
            element != nullptr && element->TagNumber() == HtmlTag::HTML)
            html = element;
    ASSERT_NE(html, nullptr);
    TElementStyleInfo& documentStyle = StyleInfoOf(*Document);
    // Written after Prepare, whose used stage fills these records itself.
    documentStyle.Used.margin_top = {2, UnitCode::Px};
    documentStyle.Used.padding_top = {1, UnitCode::Px};
    Document->Layout().FinalCoords.top_double = 6;
    html->Layout().top = 50;
    html->Layout().baseline = 60;
    // Scrolled down by 100 and not at all across.
    TCoordsDocument document {Document.get(), html, 0, 100};
    const float ratio = 1.5f;
    TNodeCoords coords(document, Calculator, ratio);
    coords.SetNodeCoords(*html);
    // (6 / 1.5 + 2 + 1 + 50 − 100) × 1.5 = −64.5
    EXPECT_FLOAT_EQ(html->LayoutValues().FinalCoords.top_double, -64.5f);
    EXPECT_EQ(html->LayoutValues().FinalCoords.top, -65);
    // The baseline lies 60 − 50 = 10 below the top, 15 at the ratio 1.5.
    EXPECT_FLOAT_EQ(html->LayoutValues().FinalCoords.baseline_double, -64.5f + 15);
    // coords was built before these changes and has to see them, so it must refer to the document,
    // not keep a copy.
    document.Printing = true;
    document.CurrentPageBreak = 200;
    coords.SetNodeCoords(*html);
    // When printing, the page break is added and the scroll of 100 is not subtracted: 257 × 1.5 =
    // 385.5.
    EXPECT_FLOAT_EQ(html->LayoutValues().FinalCoords.top_double, (4 + 3 + 50 + 200) * 1.5f);
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the block tests a suite name of their own.
class BlockMetricsTest : public ContentExtentsTest {};

// In the first pass the child's left edge of −5 is shifted by the 5 of the negative margin and
// gives 0. The right edge is not shifted: −5 + 30 − 1 = 24.
TEST_F(BlockMetricsTest, NegativeEdgesKeepTheContentInsideItsBox) {
    Prepare(u"<div id=p style='width:50%;margin-left:-5px'><span id=c></span></div>"_s);
    Place(u"p", 1, 0, 20, 0, 100);
    Place(u"c", 1, 0, 10, -5, 30); // 5 left of the parent box
    TBlockMetricsParams params;
    params.IsFirstPass = true; // the percentage width leaves the parent's own width open
    TContentExtents::GetBlockMetrics(&Node(u"p"), params);
    EXPECT_FLOAT_EQ(params.TempRect.Left, -5 + 5);
    EXPECT_FLOAT_EQ(params.TempRect.Right, 24);
    EXPECT_TRUE(params.UpdateWidth);
    // Outside the first pass the parent's own box counts: its left edge 0 is kept.
    TBlockMetricsParams second;
    TContentExtents::GetBlockMetrics(&Node(u"p"), second);
    EXPECT_FLOAT_EQ(second.TempRect.Left, 0);
    // 0 + 100 − 1, the parent's width, which now outweighs the child's 24.
    EXPECT_FLOAT_EQ(second.TempRect.Right, 99);
}

TEST_F(BlockMetricsTest, FixedHeightBoxesKeepTheirContentsHeightToThemselves) {
    Prepare(
        u"<div id=fixed style='height:20px'><span id=deep></span></div><div id=open><span id=low></span></div>"_s);
    Place(u"fixed", 1, 0, 20);
    Place(u"deep", 1, 0, 500);
    Place(u"open", 2, 20, 20);
    Place(u"low", 2, 20, 100);
    TBlockMetricsParams params;
    // The walk goes on from #fixed to its sibling #open. Counting #deep would give a bottom of
    // 499; #low gives 20 + 100 − 1 = 119.
    TContentExtents::GetBlockMetrics(&Node(u"fixed"), params);
    EXPECT_FLOAT_EQ(params.TempRect.Bottom, 119); // the open box's child, not the fixed one's
    EXPECT_FLOAT_EQ(params.TempRect.Top, 20);     // blocks have no line top; the span gives one
}

} // namespace
