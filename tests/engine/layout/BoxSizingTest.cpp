// Box sizes from laid-out content, the shrink-to-fit second pass and the scroll bars of overflow
// scroll and auto, on boxes whose children were placed by hand.
#include <memory>

#include <gtest/gtest.h>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/layout/BoxSizing.h"
#include "engine/layout/OriginLines.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

// These numbers are written straight into the overflow fields of the used style, so they have to
// match the engine's own coding.
constexpr uint8_t Visible = 1;
constexpr uint8_t Scroll = 3;
constexpr uint8_t Auto = 4;

// Stands in for the layout around the sizing code: it counts the requests for another layout and
// moves no box, so the children keep the sizes the test gave them. Bars are 10 thick both ways and
// the document mode is strict.
class Services : public TBoxSizing::TServices {
public:
    void LayoutChildrenAgain(TElement&) override { ++SecondLayouts; }
    float AutoMarginCenter(TElement&) override { return 0; }
    bool RelayoutChildren(TElement&, float aWidth) override {
        ++Relayouts;
        // Keeps only the latest width, which is enough where a case expects at most one relayout.
        RelayoutWidth = aWidth;
        return true;
    }
    [[nodiscard]] TSingleSize ScrollBarSize() const override { return {10, 10}; }
    [[nodiscard]] bool DocModeLoose() const override { return false; }
    [[nodiscard]] bool DocModeStrict() const override { return true; }

    int Relayouts = 0;
    int SecondLayouts = 0;
    float RelayoutWidth = 0;
};

// A box with margins 1, borders 2 and paddings 3 on every side (edges 6 a side), optionally with
// one laid-out child of the given size at the start of its content.
class Box {
public:
    explicit Box(TDoubleTypeStyle aWidth, TDoubleTypeStyle aHeight) {
        FNode = std::make_unique<TElement>(nullptr, u"div"_s, HtmlTag::DIV);
        FNode->Style()->FCo_IsBlockNode = true;
        // Makes the box the origin of its children's coordinates; the block tests switch this off
        // again.
        FNode->Style()->FCo_IsCoordSystemOrigin = true;
        TElementStyleInfo& info = StyleInfoOf(*FNode);
        info.Used.width = aWidth;
        info.Used.height = aHeight;
        info.Computed.width = aWidth;
        for (TDoubleTypeStyle* m : {&info.Used.margin_left, &info.Used.margin_right, &info.Used.margin_top,
                                    &info.Used.margin_bottom})
            *m = {1, UnitCode::Px};
        for (TDoubleTypeStyle* b : {&info.Computed.border_left_width, &info.Computed.border_right_width,
                                    &info.Computed.border_top_width, &info.Computed.border_bottom_width})
            *b = {2, UnitCode::Px};
        for (TDoubleTypeStyle* p : {&info.Used.padding_left, &info.Used.padding_right, &info.Used.padding_top,
                                    &info.Used.padding_bottom})
            *p = {3, UnitCode::Px};
        // None is told by the unit, so the 0 beside it is not a limit of zero.
        info.Used.max_width = info.Used.max_height = {0, UnitCode::KeywordNone};
        info.Used.min_width = info.Used.min_height = {0, UnitCode::Px};
        info.Used.overflow_x = info.Used.overflow_y = Visible;
        TNodeLayout& box = FNode->Layout();
        // Puts the enclosure's right edge at 300, the room that auto widths are checked against.
        box.Enclosure = {0, 0, 0, 300};
        box.top = 0;
        box.left = 0;
    }
    // An in-line child sits at 0, 0 and a block child at 6, 6, past the box's own edges. The
    // expected sizes allow for both: a 40 wide in-line child gives 40 + 12 = 52, a 100 wide block
    // gives 6 + 100 + 6 = 112. The box owns the child, so the returned reference lasts only as
    // long as the box.
    TElement& Child(float aWidth, float aHeight, bool aBlock = false) {
        auto child = std::make_unique<TElement>(nullptr, u"span"_s, HtmlTag::SPAN);
        child->Style()->FCo_IsInLineBlock = !aBlock;
        child->Style()->FCo_IsBlockNode = aBlock;
        TElementStyleInfo& info = StyleInfoOf(*child);
        info.Used.width = {aWidth, UnitCode::Px};
        info.Used.height = {aHeight, UnitCode::Px};
        info.Computed.position = 1;
        TNodeLayout& box = child->Layout();
        box.left = aBlock ? 6 : 0;
        box.top = aBlock ? 6 : 0;
        box.width = aWidth;
        box.height = aHeight;
        box.lineID = 0;
        // Both links lead back to the box, which is thus the child's coordinate origin as well as
        // its parent block.
        box.FRootNode = FNode.get();
        box.FParentBlockNode = FNode.get();
        return static_cast<TElement&>(*FNode->appendChild(std::move(child)));
    }
    TElement& Node() { return *FNode; }
    TElementStyleInfo& Info() { return StyleInfoOf(*FNode); }
    [[nodiscard]] float Width() const { return FNode->LayoutValues().width; }
    [[nodiscard]] float Height() const { return FNode->LayoutValues().height; }

private:
    std::unique_ptr<TElement> FNode;
};

constexpr TDoubleTypeStyle AutoLength {0, UnitCode::Auto};
constexpr TDoubleTypeStyle ShrinkToFit {0, UnitCode::ShrinkToFit};

TDoubleTypeStyle Px(float aValue) {
    return {aValue, UnitCode::Px};
}

TEST(BoxSizing, SizesFromContent) {
    Services services;
    const TBoxSizing sizing(services);

    // An empty shrink-to-fit float: its edges only.
    Box empty(ShrinkToFit, AutoLength);
    // Layout sizes include the margins, so even an empty box measures 2 * (1 + 2 + 3) = 12 each
    // way.
    sizing.SetSize_Float(empty.Node());
    EXPECT_FLOAT_EQ(empty.Width(), 12);
    EXPECT_FLOAT_EQ(empty.Height(), 12);
    EXPECT_TRUE(empty.Node().HasStatus(NodeStatus::CALCULATEDSIZE));

    // An auto-width float fills the room to the enclosure's right edge.
    Box filling(AutoLength, AutoLength);
    filling.Node().Layout().left = 50;
    filling.Child(40, 16);
    // The room counts, not the child: 300 - 50 = 250 wide. The height still comes from the child,
    // 16 + 12 = 28.
    sizing.SetSize_Float(filling.Node());
    EXPECT_FLOAT_EQ(filling.Width(), 250);
    EXPECT_FLOAT_EQ(filling.Height(), 28);

    // An inline-block shrinks to its one word.
    Box word(AutoLength, AutoLength);
    word.Child(40, 16);
    sizing.SetSize_InLineBlock(word.Node());
    EXPECT_FLOAT_EQ(word.Width(), 52);
    EXPECT_FLOAT_EQ(word.Height(), 28);

    // Limits: max-width none and min-width 0 change nothing; the others clamp, min last.
    struct TLimitCase {
        TDoubleTypeStyle MaxWidth, MinWidth, MinHeight;
        float Width, Height;
    };
    // Limits apply to the content size, before the 12 of edges is added. In the third row the
    // width 40 is cut to 30, then raised to 35 by the minimum, giving 47; the height 16 is raised
    // to 20, giving 32. In the last row the minimum height 10 is below 16 and changes nothing.
    const TLimitCase limits[] = {
        {{0, UnitCode::KeywordNone}, Px(0), Px(0), 52, 28},
        {Px(30), Px(0), Px(0), 42, 28},
        {Px(30), Px(35), Px(20), 47, 32},
        {{0, UnitCode::KeywordNone}, Px(100), Px(10), 112, 28},
    };
    for (const TLimitCase& c : limits) {
        Box limited(AutoLength, AutoLength);
        limited.Child(40, 16);
        limited.Info().Used.max_width = c.MaxWidth;
        limited.Info().Used.min_width = c.MinWidth;
        limited.Info().Used.min_height = c.MinHeight;
        sizing.SetSize_InLineBlock(limited.Node());
        EXPECT_FLOAT_EQ(limited.Width(), c.Width) << c.MaxWidth.Value << " " << c.MinWidth.Value;
        EXPECT_FLOAT_EQ(limited.Height(), c.Height) << c.MaxWidth.Value << " " << c.MinWidth.Value;
    }
}

TEST(BoxSizing, BlocksTakeTheRoomAndTheirChildrensHeight) {
    Services services;
    const TBoxSizing sizing(services);
    Box block(AutoLength, AutoLength);
    block.Node().Style()->FCo_IsCoordSystemOrigin = false;
    block.Child(100, 30, true);
    // An auto-width block takes the full 300 with its edges inside that width, while its height
    // follows the child: 30 + 12 = 42.
    sizing.SetSize_Block(block.Node());
    EXPECT_FLOAT_EQ(block.Width(), 300);
    EXPECT_FLOAT_EQ(block.Height(), 42);

    // Measured in the parent's first pass: the content's extent.
    Box measured(AutoLength, AutoLength);
    measured.Node().Style()->FCo_IsCoordSystemOrigin = false;
    measured.Child(100, 30, true);
    // The same block gives 100 + 12 = 112 here instead of 300, because this pass asks what the
    // content needs, not what the enclosure offers.
    sizing.SetSize_BlockFirstPass(measured.Node());
    EXPECT_FLOAT_EQ(measured.Width(), 112);

    Box fixed(Px(80), Px(20));
    fixed.Node().Style()->FCo_IsCoordSystemOrigin = false;
    fixed.Child(100, 30, true);
    // Fixed lengths win over the larger child, which simply overflows: 80 + 12 = 92 and 20 + 12 =
    // 32.
    sizing.SetSize_Block(fixed.Node());
    EXPECT_FLOAT_EQ(fixed.Width(), 92);
    EXPECT_FLOAT_EQ(fixed.Height(), 32);
}

TEST(BoxSizing, OverflowScrollBarsWithOneRelayout) {
    struct TCase {
        uint8_t X, Y;
        float ContentWidth, ContentHeight;
        // HasInfo is kept apart from the two bars because scroll data can exist with no bar shown,
        // as for auto both ways with content of 100 by 40.
        bool Vertical, Horizontal, HasInfo;
        int Relayouts;
    };
    // The box's content room is 100 by 50; the bars are 10 thick.
    const TCase cases[] = {
        {Visible, Auto, 100, 80, true, false, true, 1},   // fills the width: laid out again, once
        {Visible, Auto, 60, 80, true, false, true, 0},    // narrower than the room: no relayout
        {Visible, Auto, 100, 40, false, false, false, 0}, // fits: no bars at all
        {Auto, Auto, 100, 40, false, false, true, 0},     {Auto, Auto, 100, 80, true, true, true, 1},
        {Auto, Auto, 80, 80, true, false, true, 0},       {Scroll, Scroll, 10, 10, true, true, true, 0},
        {Auto, Visible, 120, 10, false, true, true, 0},   {Auto, Visible, 80, 10, false, false, false, 0},
        {Visible, Scroll, 10, 10, true, false, true, 0},  {Auto, Scroll, 95, 10, true, true, true, 0},
        {Auto, Scroll, 85, 10, true, false, true, 0},     {Scroll, Auto, 50, 45, true, true, true, 1},
        {Scroll, Auto, 50, 35, false, true, true, 0},
    };
    // One bar can call for the other by taking 10 from its room. Auto both ways with 100 by 80
    // needs the vertical bar, which leaves 90 for a width of 100, so both show; with 80 by 80 the
    // width still fits. Likewise scroll across leaves a height of 40, so content 45 high gets a
    // vertical bar and content 35 high does not.
    for (const TCase& c : cases) {
        // Made anew for each case so that the relayout count starts at zero.
        Services services;
        const TBoxSizing sizing(services);
        Box box(Px(100), Px(50));
        box.Info().Used.overflow_x = c.X;
        box.Info().Used.overflow_y = c.Y;
        box.Child(c.ContentWidth, c.ContentHeight);
        sizing.SetSize_Float(box.Node());
        const TScrollBarInfo* info = TOverflowScrollBars::ScrollBarInfoOf(box.Node());
        // The row number in failure messages is a pointer difference, which works only because the
        // loop variable is a reference into the array.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(info != nullptr, c.HasInfo) << row;
        EXPECT_EQ(TOverflowScrollBars::ShowsVerticalBar(box.Node()), c.Vertical) << row;
        EXPECT_EQ(TOverflowScrollBars::ShowsHorizontalBar(box.Node()), c.Horizontal) << row;
        EXPECT_EQ(services.Relayouts, c.Relayouts) << row;
        // Bars take their room from inside the box, so the outer size stays 100 + 12 by 50 + 12 in
        // every row.
        EXPECT_FLOAT_EQ(box.Width(), 112) << row;
        EXPECT_FLOAT_EQ(box.Height(), 62) << row;
        if (c.Relayouts > 0) {
            // The relayout is asked for with the box's full width, edges included and the bar not
            // taken off.
            EXPECT_FLOAT_EQ(services.RelayoutWidth, 112) << row;
        }
    }

    // The bar's sizes: enabled with the content's size, else the room twice (nothing to scroll).
    Services services;
    const TBoxSizing sizing(services);
    Box box(Px(100), Px(50));
    box.Info().Used.overflow_x = box.Info().Used.overflow_y = Scroll;
    box.Child(60, 200);
    sizing.SetSize_Float(box.Node());
    const TScrollBarInfo* info = TOverflowScrollBars::ScrollBarInfoOf(box.Node());
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->Vert() != nullptr && info->Horz() != nullptr);
    // The vertical bar: the padding box long, a page of the room, the content less the room to go.
    EXPECT_TRUE(info->Vert()->Enabled());
    // The length is 50 + 2 * 3 = 56. The horizontal bar leaves a page of 50 - 10 = 40, and so 200
    // - 40 = 160 to scroll.
    EXPECT_FLOAT_EQ(info->Vert()->Height(), 56);
    EXPECT_FLOAT_EQ(info->Vert()->MaxPos(), 160);
    EXPECT_FLOAT_EQ(info->Vert()->LargeChange(), 40);
    EXPECT_FALSE(info->Horz()->Enabled());
    EXPECT_FLOAT_EQ(info->Horz()->MaxPos(), 0);
    // The vertical bar leaves 100 - 10 = 90 across, more than the 60 of content, so this bar shows
    // but is disabled with nothing to scroll.
    EXPECT_FLOAT_EQ(info->Horz()->LargeChange(), 90);

    // An auto-height box grows by the horizontal bar it shows, once the bar is decided.
    Box growing(Px(100), AutoLength);
    growing.Info().Used.overflow_x = Scroll;
    growing.Info().Used.overflow_y = Visible;
    growing.Child(150, 20);
    sizing.SetSize_Float(growing.Node());
    // The first call decides on the bar and this one counts it in the height: 20 + 12 + 10 = 42.
    sizing.SetSize_Float(growing.Node());
    EXPECT_FLOAT_EQ(growing.Height(), 42);
}

TEST(BoxSizing, ShrinkToFitSecondPass) {
    struct TCase {
        float Preferred, Available, Minimum;
        bool NestedInFirstPass;
        float Width;
        bool SecondPass;
    };
    // The available width includes the edges, the other two do not. First row: 600 + 12 = 612
    // exceeds 500 and wins. Second: 300 + 12 is less than 500, so the room is taken. Third: 200 +
    // 12 = 212 fits as it is. Last: the preferred 800 + 12 = 812 stays for now.
    const TCase cases[] = {
        {800, 500, 600, false, 612, true}, // the minimum content width needs more than the room
        {800, 500, 300, false, 500, true},
        {200, 500, 100, false, 212, true}, // the preferred width fits
        {800, 500, 600, true, 812, false}, // waits for the ancestor's second pass
    };
    for (const TCase& c : cases) {
        Services services;
        const TBoxSizing sizing(services);
        Box box(ShrinkToFit, AutoLength);
        box.Node().SetStatusFlags(NodeStatus::DOUBLEPASS | NodeStatus::FIRST_PASS, true);
        box.Node().SetStatusFlags(NodeStatus::SINGLE_PASS, false);
        box.Child(c.Preferred, 16);
        CoordOrigInfoOf(&box.Node(), true)->EstimatedMinWidth = c.Minimum;
        if (c.NestedInFirstPass) {
            box.Node().SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, true);
            // Being its own root, the box finds its own first-pass flag when its governing origin
            // is looked at, so no second ancestor has to be built.
            box.Node().Layout().FRootNode = &box.Node(); // its governing origin, still measuring
        }
        sizing.ShrinkToFitPostProcessing(box.Node(), c.Available);
        EXPECT_FLOAT_EQ(box.Width(), c.Width) << c.Preferred << " " << c.Minimum;
        EXPECT_FLOAT_EQ(box.Height(), 28) << c.Preferred;
        EXPECT_EQ(box.Node().HasStatus(NodeStatus::SECOND_PASS), c.SecondPass) << c.Preferred;
        EXPECT_EQ(services.SecondLayouts, c.SecondPass ? 1 : 0) << c.Preferred;
        // The preferred content width is remembered without edges in every case, also when the
        // second pass is put off.
        EXPECT_FLOAT_EQ(CoordOrigInfoOf(&box.Node())->OldUsedWidth, c.Preferred);
    }
}

} // namespace
