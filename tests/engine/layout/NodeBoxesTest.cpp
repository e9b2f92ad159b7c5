// A node's final boxes, the clip that applies to it and its children, and the point test.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeBoxes.h"

using namespace Qt::StringLiterals;

namespace {

// An element whose children are clipped to a fixed rectangle, as the layout core's clipping boxes
// answer.
class TClippingRoot final : public TElement {
public:
    TClippingRoot() : TElement(nullptr, u"div"_s, HtmlTag::DIV) {}
    [[nodiscard]] TIntRect GetChildrenClipRect() const override { return Clip; }
    [[nodiscard]] TIntRect ChildClipRect() const override { return OwnClip; }
    TIntRect Clip;
    TIntRect OwnClip;
};

class NodeBoxesTest : public CascadeFixture {
protected:
    // A node at (10, 20) with margins 1, 2, 3, 4 (left, top, right, bottom), borders 2, paddings
    // 3 and a content box of 30 by 10.
    TElement& Boxed() {
        Style(u"<div id=s>x</div>"_s);
        TElement& node = ById(u"s"_s);
        node.Layout().FinalCoords.left = 10;
        node.Layout().FinalCoords.top = 20;
        TActualStyleInfoRecord& a = StyleInfoOf(node).Actual;
        a.margin_left = 1;
        a.margin_top = 2;
        a.margin_right = 3;
        a.margin_bottom = 4;
        a.border_left_width = a.border_top_width = a.border_right_width = a.border_bottom_width = 2;
        a.padding_left = a.padding_top = a.padding_right = a.padding_bottom = 3;
        a.width = 30;
        a.height = 10;
        return node;
    }
    static void ExpectRect(const TIntRect& aRect, int32_t aLeft, int32_t aTop, int32_t aRight,
                           int32_t aBottom) {
        EXPECT_EQ(aRect.Left, aLeft);
        EXPECT_EQ(aRect.Top, aTop);
        EXPECT_EQ(aRect.Right, aRight);
        EXPECT_EQ(aRect.Bottom, aBottom);
    }
    TClippingRoot Root;
};

TEST_F(NodeBoxesTest, RectanglesAreInclusiveFromTheRoundedParts) {
    const TElement& node = Boxed();
    // Width 1 + 2 + 3 + 30 + 3 + 2 + 3 = 44, height 2 + 2 + 3 + 10 + 3 + 2 + 4 = 26.
    ExpectRect(TNodeBoxes::GetFinalMarginRect(node), 10, 20, 53, 45);
    ExpectRect(TNodeBoxes::GetFinalBorderRect(node), 11, 22, 50, 41);
    ExpectRect(TNodeBoxes::GetFinalPaddingRect(node), 13, 24, 48, 39);
    ExpectRect(TNodeBoxes::GetFinalContentsRect(node), 16, 27, 45, 36);
    ExpectRect(TNodeBoxes::GetClippingRect(node), 8, 19, 53, 44);
}

struct TPointCase {
    const char* Name;
    int32_t X, Y;
    bool Inside;
};

TEST_F(NodeBoxesTest, PointInsideIncludesEveryEdgeOfTheBorderBox) {
    const TElement& node = Boxed(); // border box 11..50 × 22..41
    const TPointCase cases[] = {
        {"left edge", 11, 30, true},       {"right edge", 50, 30, true},
        {"one past right", 51, 30, false}, {"one before left", 10, 30, false},
        {"top edge", 20, 22, true},        {"bottom edge", 20, 41, true},
        {"below", 20, 42, false},          {"in the margin", 52, 44, false},
    };
    for (const TPointCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TNodeBoxes::PointInsideNode(node, {c.X, c.Y}), c.Inside);
    }
    EXPECT_TRUE(TNodeBoxes::InsideContentRect(node, {45, 36}));
    EXPECT_FALSE(TNodeBoxes::InsideContentRect(node, {46, 36}));
}

TEST_F(NodeBoxesTest, ClippedNodesAnswerOnlyInsideTheirRootsClip) {
    TElement& node = Boxed();
    node.Layout().FRootNode = &Root;
    node.SetStatusFlags(NodeStatus::ISCLIPPED, true);
    // A clip that touches the border box in one column only.
    Root.Clip = {50, 0, 90, 90};
    const TPointCase cases[] = {
        {"shared column", 50, 30, true},
        {"left of the clip", 49, 30, false},
        {"clip beyond the box", 51, 30, false},
    };
    for (const TPointCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TNodeBoxes::PointInsideNode(node, {c.X, c.Y}), c.Inside);
    }
    // Wholly outside its root's clip: no point is inside.
    Root.Clip = {100, 100, 200, 200};
    for (int32_t x = 11; x <= 50; ++x)
        EXPECT_FALSE(TNodeBoxes::PointInsideNode(node, {x, 30}));
}

TEST_F(NodeBoxesTest, ClipSettingsCombineTheRootAndTheDrawingPass) {
    TElement& node = Boxed();
    bool clipped = true;
    TIntRect clip {1, 2, 3, 4};
    // No root, not clipped, no pass clip: nothing, all zero.
    TNodeBoxes::GetClippingSettings(node, {}, clipped, clip);
    EXPECT_FALSE(clipped);
    ExpectRect(clip, 0, 0, 0, 0);
    // The pass's clip alone.
    const TDrawingClip pass {true, {5, 5, 60, 60}};
    TNodeBoxes::GetClippingSettings(node, pass, clipped, clip);
    EXPECT_TRUE(clipped);
    ExpectRect(clip, 5, 5, 60, 60);
    // The root's clip intersected with the pass's, with no test for emptiness.
    node.Layout().FRootNode = &Root;
    node.SetStatusFlags(NodeStatus::ISCLIPPED, true);
    Root.Clip = {40, 0, 100, 30};
    TNodeBoxes::GetClippingSettings(node, pass, clipped, clip);
    ExpectRect(clip, 40, 5, 60, 30);
    TNodeBoxes::GetClippingSettings(node, {}, clipped, clip);
    ExpectRect(clip, 40, 0, 100, 30);
    Root.Clip = {70, 70, 80, 80};
    TNodeBoxes::GetClippingSettings(node, pass, clipped, clip);
    EXPECT_TRUE(clipped);
    ExpectRect(clip, 70, 70, 60, 60);
    // Children of an origin take the node's own clip; of another node, the root's.
    Root.Clip = {40, 0, 100, 30};
    TNodeBoxes::GetChildrenClippingSettings(node, {}, clipped, clip);
    ExpectRect(clip, 40, 0, 100, 30);
    Root.OwnClip = {1, 1, 9, 9};
    Root.SetStatusFlags(NodeStatus::ISCLIPPED, true);
    Root.Layout().FRootNode = nullptr;
    Root.Style()->FCo_IsCoordSystemOrigin = true;
    TNodeBoxes::GetChildrenClippingSettings(Root, {}, clipped, clip);
    EXPECT_TRUE(clipped);
    ExpectRect(clip, 1, 1, 9, 9);
}

} // namespace
