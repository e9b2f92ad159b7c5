// Absolutely positioned, fixed and relative boxes after the normal flow, final coordinates of the
// coordinate systems that changed, and the clip rectangles of origins, on styled pages whose
// normal-flow boxes are placed by hand.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/layout/BoxSizing.h"
#include "engine/layout/ElementStyles.h"
#include "engine/layout/NodeCoords.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/PositionedLayout.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the steps that follow the normal flow against coordinates worked out by hand. The hooks
// here do nothing or answer fixed values, so that no child layout disturbs boxes a test has
// placed. A test first calls Prepare() to style the page and connect the document, then places the
// normal-flow boxes or sets their final coordinates, and only then runs the pass it checks. The
// passes share the Viewport and Coords records, through which tests switch scrolling and full
// recalculation on and off.
class Services : public TBoxSizing::TServices, public TPositionedLayout::TServices {
public:
    void CalculateChildrenEncl(TElement&) override {}
    void LayoutChildrenFresh(TElement&) override {}
    void LayoutChildrenAgain(TElement&) override {}
    float AutoMarginCenter(TElement&) override { return 0; }
    bool RelayoutChildren(TElement&, float) override { return false; }
    [[nodiscard]] TSingleSize ScrollBarSize() const override { return {16, 16}; }
    [[nodiscard]] bool DocModeLoose() const override { return false; }
    [[nodiscard]] bool DocModeStrict() const override { return true; }
};

class PositionedLayoutTest : public CascadeFixture {
protected:
    // Must come before any Place(): it builds the elements whose boxes the tests fill. The used
    // styles are calculated for the whole tree, since the passes read offsets and sizes from them.
    void Prepare(const QString& aHtml) {
        Style(aHtml);
        TElementStyles(Calculator).CalculateAllStyles(Html());
        // The viewport is 600 high and 800 wide, which is why a top of 50% resolves to 300 below
        // and a fixed box 40 wide at right:0 starts at 760.
        Viewport.Viewport = {0, 600, 0, 800};
        Coords.Document = Document.get();
        Coords.HTMLNode = Html();
    }
    TElement* Html() const {
        // Looks only at the document's direct children. The cast skips those that are no elements,
        // and the result is null when there is no HTML element.
        for (TNode* child = Document->firstChild(); child != nullptr; child = child->nextSibling())
            if (auto* element = dynamic_cast<TElement*>(child);
                element && element->TagNumber() == HtmlTag::HTML)
                return element;
        return nullptr;
    }
    TElement& Node(const char16_t* aId) const { return ById(QString::fromUtf16(aId)); }
    void Place(const char16_t* aId, float aLeft, float aTop, float aWidth, float aHeight) {
        TNodeLayout& box = Node(aId).Layout();
        box.left = aLeft;
        box.top = aTop;
        box.width = aWidth;
        box.height = aHeight;
    }
    [[nodiscard]] const TNodeLayout& Box(const char16_t* aId) const { return Node(aId).LayoutValues(); }

    // The order of these members matters: each one is built from members above it, and C++
    // initialises them in the order of declaration. Prepare() and the tests fill Viewport and
    // Coords after the objects that use them have been built.
    TUsedStyleDocument Doc;
    TUsedStyleCalculator Calculator {Doc};
    Services Hooks;
    TBoxSizing Sizing {Hooks};
    TPositionedDocument Viewport;
    TCoordsDocument Coords;
    TNodeCoords NodeCoords {Coords, Calculator, 1};
    TPositionedLayout Layout {Hooks, Sizing, NodeCoords, Viewport};
};

TEST_F(PositionedLayoutTest, ContainingBlockOffsetsAndSize) {
    Prepare(u"<html style='margin:0;padding:0'><body style='margin:0;padding:0'>"
            "<div id=p style='position:relative;width:300px;height:200px'>"
            "<div id=lr style='position:absolute;left:10px;right:10px;top:5px;height:20px;padding:2px'></div>"
            "<div id=b style='position:absolute;left:0;bottom:10px;width:50px;height:20px'></div>"
            "<div id=pc style='position:absolute;left:10%;top:50%;width:30px;height:10px'></div>"
            "<div id=s style='position:absolute'></div>"
            "</div>"
            "<div id=r style='position:relative;top:50%;left:-5px'></div>"
            "<div id=f style='position:fixed;right:0;top:0;width:40px;height:10px'></div>"
            "</body></html>"_s);
    // The containing block stands at top 30, not 0, so that a forgotten offset of the block shows
    // in the results.
    Place(u"p", 0, 30, 300, 200);
    Place(u"s", 7, 9, 0, 0); // its static position
    Layout.HandlePositionedNode(Html());

    struct TCase {
        const char16_t* Id;
        float Left, Top, Width, Height;
    };
    // Positions count from where p's own box is measured, not from p's corner. For lr the top is
    // 30 + 5 = 35 and the height 20 + 2 + 2 = 24; for b the top is 30 + 200 - 10 - 20 = 200; for
    // pc the left is 10% of 300 and the top 30 + 100 = 130.
    const TCase cases[] = {
        {u"lr", 10, 35, 280, 24}, // between both offsets: 300 - 20, its own padding inside
        {u"b", 0, 200, 50, 20},   // on the bottom edge once its height is known
        {u"pc", 30, 130, 30, 10}, // percentages of the containing block
        {u"s", 7, 9, 0, 0},       // no offsets: where the normal flow left it
        {u"f", 760, 0, 40, 10},   // fixed: in the viewport
    };
    for (const TCase& c : cases) {
        const TNodeLayout& box = Box(c.Id);
        const QString id = QString::fromUtf16(c.Id);
        EXPECT_FLOAT_EQ(box.left, c.Left) << id.toStdString();
        EXPECT_FLOAT_EQ(box.top, c.Top) << id.toStdString();
        EXPECT_FLOAT_EQ(box.width, c.Width) << id.toStdString();
        EXPECT_FLOAT_EQ(box.height, c.Height) << id.toStdString();
    }
    // A relative box resolves its percentage against the viewport and is drawn shifted by it.
    EXPECT_FLOAT_EQ(StyleInfoOf(Node(u"r")).Used.top.Value, 300);
    // Puts r where the normal flow would, right below p: 30 + 200 = 230.
    Place(u"r", 0, 230, 800, 0);
    Layout.SetFinalCoords(Html());
    // Tops of 230 + 300 and 30 differ by 500. Comparing the two boxes cancels any offset they
    // share.
    EXPECT_EQ(Box(u"r").FinalCoords.top - Box(u"p").FinalCoords.top, 500);
    EXPECT_EQ(Box(u"r").FinalCoords.left - Box(u"p").FinalCoords.left, -5);
}

TEST_F(PositionedLayoutTest, OnlyChangedCoordinateSystemsGetNewCoordinates) {
    Prepare(u"<html style='margin:0'><body style='margin:0'>"
            "<div id=o style='overflow:hidden;width:100px;height:100px'>"
            "<span id=c>x</span><div id=a style='position:absolute;left:0;top:0'></div></div>"
            "</body></html>"_s);
    // The test rests on this: overflow:hidden makes o a coordinate system of its own, which is the
    // unit that is skipped or recalculated.
    ASSERT_TRUE(Node(u"o").Style()->FCo_IsCoordSystemOrigin);
    Place(u"o", 0, 0, 100, 100);
    Place(u"c", 0, 0, 8, 16);
    Place(u"a", 0, 0, 10, 10);
    // The first pass calculates everything, so that the later passes have coordinates to keep.
    Viewport.FullRecalculation = true;
    Layout.SetFinalCoords(Html());
    const int32_t cLeft = Box(u"c").FinalCoords.left;
    const int32_t aLeft = Box(u"a").FinalCoords.left;

    // The origin did not move: its text keeps its coordinates, its absolute box is checked.
    Viewport.FullRecalculation = false;
    Node(u"c").Layout().left += 5;
    Node(u"a").Layout().left += 5;
    Layout.SetFinalCoords(Html());
    // The new left of c is ignored for now, because its coordinate system counts as unchanged.
    EXPECT_EQ(Box(u"c").FinalCoords.left, cLeft);
    EXPECT_EQ(Box(u"a").FinalCoords.left, aLeft + 5);

    // The origin moved: its content follows.
    Node(u"o").Layout().left += 3;
    Layout.SetFinalCoords(Html());
    // The 5 skipped before and the 3 of the origin arrive together, 8 in all.
    EXPECT_EQ(Box(u"c").FinalCoords.left, cLeft + 8);
    EXPECT_TRUE(Node(u"o").HasStatus(NodeStatus::RECALCULATEFINALCOORDS));

    // Scrolling moves everything.
    Viewport.Scrolling = true;
    // The origin stays put this time, so only the Scrolling flag can bring this 1 into the final
    // coordinates: 8 + 1 = 9.
    Node(u"c").Layout().left += 1;
    Layout.SetFinalCoords(Html());
    EXPECT_EQ(Box(u"c").FinalCoords.left, cLeft + 9);
}

TEST_F(PositionedLayoutTest, FixedBoxesStayInTheViewportWhenScrolled) {
    Prepare(u"<html style='margin:0'><body style='margin:0'>"
            "<div id=f style='position:fixed;left:5px;top:7px;width:10px;height:10px'></div>"
            "<div id=n style='width:10px;height:10px'></div></body></html>"_s);
    Place(u"n", 0, 0, 10, 10);
    Viewport.FullRecalculation = true;
    // Gives f its box from its offsets; n is in the normal flow and was placed by hand.
    Layout.HandlePositionedNode(Html());
    Layout.SetFinalCoords(Html());
    // Fixed boxes have a pass of their own, run after the general one here and again after
    // scrolling.
    Layout.SetFinalCoords_Fixed(Html());
    // A copy, not a reference, since the second round writes to the same node.
    const TFinalCoords before = Box(u"f").FinalCoords;
    const int32_t normalTop = Box(u"n").FinalCoords.top;

    // The scroll position is held in both records, and the passes are given the same value in
    // each.
    Coords.ScrollVertPos = 40;
    Viewport.ScrollVertPos = 40;
    Viewport.Scrolling = true;
    Layout.SetFinalCoords(Html());
    Layout.SetFinalCoords_Fixed(Html());
    // Scrolling down by 40 moves normal content up by 40, while the fixed box keeps its final
    // coordinates.
    EXPECT_EQ(Box(u"n").FinalCoords.top, normalTop - 40);
    EXPECT_EQ(Box(u"f").FinalCoords.top, before.top);
    EXPECT_EQ(Box(u"f").FinalCoords.left, before.left);
    // The layout box keeps its offset of 7: scrolling does not reach it.
    EXPECT_FLOAT_EQ(Box(u"f").top, 7);
}

TEST_F(PositionedLayoutTest, OriginsAreClippedToTheirClippingParent) {
    Prepare(
        u"<html style='margin:0'><body style='margin:0'>"
        "<div id=o style='overflow:hidden;margin:1px;border:2px solid;padding:3px;width:100px;height:50px'>"
        "<div id=i style='float:left;width:20px'><div id=k style='float:left;width:5px'></div></div></div>"
        "<div id=out style='float:left;width:20px'></div>"
        "</body></html>"_s);
    // A float is a coordinate system origin too, so i and k carry clip rectangles of their own.
    ASSERT_TRUE(Node(u"i").Style()->FCo_IsCoordSystemOrigin);
    TElement& o = Node(u"o");
    // No coordinate pass runs in this test, so the final position and the actual edges of o are
    // set by hand for the clipping to read.
    o.Layout().FinalCoords.left = 10;
    o.Layout().FinalCoords.top = 20;
    TActualStyleInfoRecord& a = StyleInfoOf(o).Actual;
    a.margin_left = a.margin_top = 1;
    a.border_left_width = a.border_top_width = 2;
    a.padding_left = a.padding_right = a.padding_top = a.padding_bottom = 3;
    a.width = 100;
    a.height = 50;
    Viewport.ViewportClip = {0, 0, 799, 599};
    Layout.SetAllClippingRect(Html());

    // The clip covers o's padding but not its border or margin, with inclusive far edges. Left is
    // 10 + 1 + 2 = 13 and right 13 + 3 + 100 + 3 - 1 = 118; top is 20 + 1 + 2 = 23 and bottom 23 +
    // 3 + 50 + 3 - 1 = 78.
    const TIntRect content {13, 23, 118, 78};
    const auto clipOf = [](const TElement& aNode) {
        const TCoordOrigInfo* info = CoordOrigInfoOf(&aNode);
        // A node without origin data gives a rectangle that equals none of the expected ones, so
        // the check fails instead of reading through null.
        return info != nullptr ? info->ClipRect : TIntRect {-1, -1, -1, -1};
    };
    const auto same = [](const TIntRect& aFirst, const TIntRect& aSecond) {
        return aFirst.Left == aSecond.Left && aFirst.Top == aSecond.Top && aFirst.Right == aSecond.Right &&
               aFirst.Bottom == aSecond.Bottom;
    };
    EXPECT_TRUE(same(Layout.ChildClipRect(o), content));
    EXPECT_TRUE(same(clipOf(Node(u"i")), content));
    EXPECT_TRUE(Node(u"i").HasStatus(NodeStatus::ISCLIPPED));
    EXPECT_TRUE(same(clipOf(Node(u"k")), content)); // through its clipped origin
    EXPECT_FALSE(Node(u"out").HasStatus(NodeStatus::ISCLIPPED));
    // The root has no clipping parent and takes the viewport's rectangle.
    EXPECT_TRUE(same(clipOf(*Html()), Viewport.ViewportClip));
    EXPECT_TRUE(TPositionedLayout::SetClippedChildren(o));
    EXPECT_FALSE(TPositionedLayout::SetClippedChildren(Node(u"out")));

    // A vertical scroll bar takes its width off the content's clip.
    Viewport.DeviceScrollBarSize = {16, 16};
    auto bars = std::make_unique<TScrollBarInfo>(o);
    bars->CreateScrollBarVert(true, 60, 200, 60, {16, 16});
    bars->SetShown(true, false);
    // The node takes over the scroll bars; bars is empty from here on.
    o.ScrollBarInfo = std::move(bars);
    // The bar's 16 come off the right edge, 118 - 16 = 102. The bottom stays at 78, as no
    // horizontal bar is shown.
    EXPECT_EQ(Layout.ChildClipRect(o).Right, 102);
    EXPECT_EQ(Layout.ChildClipRect(o).Bottom, 78);
}

} // namespace
