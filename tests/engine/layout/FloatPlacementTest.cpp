// The line and float lists of a coordinate origin, and the placement of floats beside and below
// the floats already placed, on node states built by hand.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/FastStringList.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/layout/FloatPlacement.h"
#include "engine/layout/InlinePlacement.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the lists that a coordinate origin keeps of its lines, baselines and floats, and the
// search for a free place for a new float, with no page parsed or laid out. An Origin owns a root
// and the nodes it hands out: Placed registers a finished float box with the root's record, while
// Float leaves the position to be found. The list tests question that record directly. The
// placement tests call SetFloatPosition and then ApplyFloatOffsets on the same node, handing the
// two float bottoms from the first to the second. Bottoms are inclusive: a box at top 0 and 40
// high ends at 39.
constexpr uint8_t Left = AlignCode::Left;
constexpr uint8_t Right = AlignCode::Right;

// An origin 200 wide whose children are placed in its own coordinates, and the nodes laid out in it.
class Origin {
public:
    Origin() {
        FRoot = std::make_unique<TElement>(nullptr, u"div"_s, HtmlTag::DIV);
        FRoot->Style()->FCo_IsCoordSystemOrigin = true;
        FRoot->ChildrenEncl = {0, 0, 0, 200};
    }
    TCoordOrigInfo& Info() { return *CoordOrigInfoOf(FRoot.get(), true); }

    // Id and line are separate arguments because the searches under test tell them apart: some
    // compare line ids, others the order given by InternalID.
    TElement& Node(int32_t aID, int32_t aLineID, bool aSpan = false) {
        auto node = std::make_unique<TElement>(nullptr, aSpan ? u"span"_s : u"p"_s,
                                               aSpan ? HtmlTag::SPAN : HtmlTag::P);
        node->InternalID = aID;
        node->Style()->FCo_IsInLineModifier = aSpan;
        node->Style()->FCo_IsBlockNode = !aSpan;
        TNodeLayout& box = node->Layout();
        box.lineID = aLineID;
        box.FRootNode = FRoot.get();
        box.FParentBlockNode = FRoot.get();
        box.Enclosure = FRoot->ChildrenEncl;
        // The reference is taken before the move, which leaves node empty. It stays valid as
        // FNodes grows, since the vector moves the pointers and not the elements they own.
        TElement& element = *node;
        FNodes.push_back(std::move(node));
        return element;
    }
    TTextNode& Text(int32_t aID, int32_t aLineID) {
        auto node = std::make_unique<TTextNode>(nullptr, u"x"_s);
        node->InternalID = aID;
        node->Layout().lineID = aLineID;
        node->Layout().FRootNode = FRoot.get();
        TTextNode& text = *node;
        FTexts.push_back(std::move(node));
        return text;
    }
    // A float already placed at (aLeft, aTop), aWidth by aHeight, registered with the origin.
    TElement& Placed(int32_t aID, uint8_t aSide, float aLeft, float aTop, float aWidth, float aHeight) {
        TElement& node = Float(aID, aSide, aWidth, aHeight);
        TNodeLayout& box = node.Layout();
        box.left = aLeft;
        box.top = aTop;
        box.width = aWidth;
        box.height = aHeight;
        Info().AddFloatingNode(&node);
        return node;
    }
    // A float to be placed, with a fixed used width and height and no content.
    TElement& Float(int32_t aID, uint8_t aSide, float aWidth, float aHeight) {
        // The id serves as the line id too, so floats made with rising ids also stand on rising
        // lines. A test that needs another line sets lineID afterwards.
        TElement& node = Node(aID, aID);
        TElementStyleInfo& info = StyleInfoOf(node);
        info.Computed.float_ = aSide;
        info.Computed.width = info.Used.width = {aWidth, UnitCode::Px};
        info.Used.height = {aHeight, UnitCode::Px};
        node.SetStatusFlags(NodeStatus::HASCHILDREN, false);
        return node;
    }
    TElement& Root() { return *FRoot; }

private:
    // Declared first and so destroyed last: the nodes in the two vectors hold plain pointers to
    // this root.
    std::unique_ptr<TElement> FRoot;
    std::vector<std::unique_ptr<TElement>> FNodes;
    std::vector<std::unique_ptr<TTextNode>> FTexts;
};

// Block positioning as the float loop sees it: the boxes above end at the enclosure's top, a
// lower top is kept, and the room is narrowed by the floats at the top.
const TFloatPlacement Placement([](TElement& aNode, TPrevNodeSet&, bool aKeepIfLower, float& aTop,
                                   float& aLeftBottom, float& aRightBottom) {
    // A caller that has moved the float down passes aKeepIfLower, and a top of 50 then survives an
    // enclosure top of 0. Without the flag the top goes back to the enclosure's.
    const float above = aNode.LayoutValues().Enclosure.top;
    if (!aKeepIfLower || above > aTop)
        aTop = above;
    aNode.Layout().top = aTop;
    // These only receive the margin nodes that GetFloatMargins finds. The placement gets just the
    // two bottoms, which tell it how far down the next free room may begin.
    TNodeExt* leftNode = nullptr;
    TNodeExt* rightNode = nullptr;
    TInlinePlacement::GetFloatMargins(aNode, RootOrigInfoOf(aNode), aTop, leftNode, rightNode, aLeftBottom,
                                      aRightBottom);
});

TEST(OriginLines, LineIdsAndSortedInsertion) {
    Origin o;
    TCoordOrigInfo& info = o.Info();
    EXPECT_EQ(info.GetNextLineID(), 0);
    info.AddLineIDNode(&o.Node(2, 0));
    EXPECT_EQ(info.GetNextLineID(), 1);
    info.AddLineIDNode(&o.Node(3, 4));
    info.AddLineIDNode(&o.Node(4, 2));
    info.AddLineIDNode(&o.Node(5, 2)); // the line has its first node already
    info.AddLineIDNode(&o.Node(6, 3));
    info.AddLineIDNode(&o.Node(7, 1));
    std::vector<int32_t> ids;
    for (const TNodeExt* node : info.LineIDNodes())
        ids.push_back(node->InternalID);
    EXPECT_EQ(ids, (std::vector<int32_t> {2, 7, 4, 6, 3}));
    EXPECT_EQ(info.GetNextLineID(), 5);

    TCoordOrigInfo negative;
    Origin other;
    negative.AddLineIDNode(&other.Node(2, -1));
    // With only line -1 in the list the next id is 1, not -1 + 1 = 0.
    EXPECT_EQ(negative.GetNextLineID(), 1);
    negative.RemoveLineIDNode(negative.LineIDNodes().front());
    EXPECT_EQ(negative.GetLineIDListCount(), 0);
}

TEST(OriginLines, TextCarriesTheBaselineOverInLineElements) {
    Origin o;
    TCoordOrigInfo& info = o.Info();
    TElement& span = o.Node(2, 0, true);
    TTextNode& inSpan = o.Text(3, 0);
    // The child keeps the span from counting as empty; an empty in-line element would not enter
    // the baseline list, as node 7 shows below.
    span.appendChild(std::make_unique<TTextNode>(nullptr, u"y"_s));
    TTextNode& second = o.Text(4, 0);
    info.AddBaseLineNode(&span);
    info.AddBaseLineNode(&inSpan);
    info.AddBaseLineNode(&second);
    ASSERT_EQ(info.GetBaselineListCount(), 1);
    EXPECT_EQ(info.BaselineNodes().front(), &inSpan);

    // Lines holding only in-line elements after a text line: the text is still the last node.
    TElement& laterSpan = o.Node(5, 1, true);
    laterSpan.appendChild(std::make_unique<TTextNode>(nullptr, u"z"_s));
    info.AddBaseLineNode(&laterSpan);
    EXPECT_EQ(info.GetBaselineListCount(), 2);
    EXPECT_EQ(info.GetLastNode(), &inSpan);
    // The index is passed by reference and moved on: the call starts at 1, returns the node found
    // there and leaves 2, the place to continue from.
    int32_t index = 1;
    EXPECT_EQ(info.GetInlinePosNodeAtIndex(index), &laterSpan);
    EXPECT_EQ(index, 2);

    // Floats, empty in-line elements and lines not placed carry no baseline.
    TElement& floated = o.Float(6, Left, 10, 10);
    floated.Layout().lineID = 3;
    info.AddBaseLineNode(&floated);
    info.AddBaseLineNode(&o.Node(7, 4, true));
    info.AddBaseLineNode(&o.Text(8, -1));
    EXPECT_EQ(info.GetBaselineListCount(), 2);
    EXPECT_EQ(info.SearchBaselineNode(1), 1);
    EXPECT_EQ(info.SearchBaselineNode(3), -1);
}

TEST(OriginLines, MarginNodesSeeOnlyEarlierFloatsBesideTheRange) {
    Origin o;
    o.Placed(3, Left, 0, 0, 50, 40);
    o.Placed(4, Left, 50, 0, 30, 20);
    o.Placed(5, Right, 150, 10, 50, 40);
    o.Placed(9, Left, 0, 60, 100, 10); // laid out after the node that asks
    o.Placed(10, Right, 120, 100, 80, 0);

    struct TCase {
        float Min, Max;
        bool FirstPass;
        int32_t LeftID, RightID;
        float LeftBottom, RightBottom;
    };
    // Id 8 asks, so floats 9 and 10 do not count. For the range 0 to 9 the left node is 4, whose
    // right edge at 80 reaches furthest in, yet the left bottom is 39, from the taller float 3.
    // Float 5 starts at 10 and is just missed. From 25 on float 4, which ends at 19, is gone and 3
    // is the left node.
    const TCase cases[] = {
        {0, 9, false, 4, -1, 39, TNodeExt::NotSet},
        {25, 30, false, 3, 5, 39, 49},
        {45, 70, false, -1, 5, TNodeExt::NotSet, 49},
        {25, 30, true, 5, -1, 49, TNodeExt::NotSet}, // measuring: the right float counts as left
        {90, 120, false, -1, -1, TNodeExt::NotSet, TNodeExt::NotSet},
    };
    for (const TCase& c : cases) {
        TNodeExt* leftNode = nullptr;
        TNodeExt* rightNode = nullptr;
        float leftBottom = TNodeExt::NotSet;
        float rightBottom = TNodeExt::NotSet;
        o.Info().SearchMarginNodes(c.Min, c.Max, 8, c.FirstPass, leftNode, rightNode, leftBottom,
                                   rightBottom);
        EXPECT_EQ(leftNode != nullptr ? leftNode->InternalID : -1, c.LeftID) << c.Min;
        EXPECT_EQ(rightNode != nullptr ? rightNode->InternalID : -1, c.RightID) << c.Min;
        EXPECT_FLOAT_EQ(leftBottom, c.LeftBottom) << c.Min;
        EXPECT_FLOAT_EQ(rightBottom, c.RightBottom) << c.Min;
    }
}

TEST(OriginLines, LowestFloatsAndMoves) {
    Origin o;
    // The bottoms behind the expectations below: a ends at 0 + 40 - 1 = 39, b at 10 + 30 - 1 = 39
    // and c at 40 + 20 - 1 = 59.
    TElement& a = o.Placed(3, Left, 0, 0, 50, 40);
    TElement& b = o.Placed(4, Right, 150, 10, 50, 30);
    TElement& c = o.Placed(5, Left, 0, 40, 50, 20);
    TCoordOrigInfo& info = o.Info();

    EXPECT_EQ(info.SearchFloatingNode(100, true, true), &c);
    // Before c's line, a and b end at the same bottom: the float laid out first.
    EXPECT_EQ(info.SearchFloatingNode(5, true, true), &a);
    // The two flags choose the sides, left and then right, so c is passed over here although it is
    // lower.
    EXPECT_EQ(info.SearchFloatingNode(100, false, true), &b);
    EXPECT_EQ(info.SearchFloatingNode(3, true, true), nullptr);

    TNodeExt* found = nullptr;
    float bottom = 0;
    EXPECT_TRUE(info.SearchMaxFloatBottom(found, bottom));
    EXPECT_EQ(found, &c);
    EXPECT_FLOAT_EQ(bottom, 59);
    EXPECT_TRUE(info.SearchMaxFloatRightBottom(found, bottom));
    EXPECT_EQ(found, &b);
    EXPECT_FALSE(info.SearchMaxFloatLeftBottom(found, bottom, 5));
    EXPECT_FLOAT_EQ(bottom, TNodeExt::NotSet);
    // A node that is not an origin sees only the floats laid out before it.
    TElement& asking = o.Node(5, 9);
    EXPECT_TRUE(TFloatPlacement::GetMaxFloatBottom(asking, found, bottom));
    EXPECT_EQ(found, &a);
    EXPECT_TRUE(TFloatPlacement::GetMaxFloatBottom(o.Root(), found, bottom));
    EXPECT_EQ(found, &c);

    float top = 0;
    EXPECT_TRUE(info.GetLastFloatTop(top));
    EXPECT_FLOAT_EQ(top, 40);
    info.IncFloatTop(3, 5);
    EXPECT_FLOAT_EQ(a.LayoutValues().top, 0);
    EXPECT_FLOAT_EQ(b.LayoutValues().top, 15);
    EXPECT_TRUE(info.GetFirstFloatLineBox(3, top));
    EXPECT_FLOAT_EQ(top, 15);
    EXPECT_TRUE(info.SearchPreviousFloats(4));
    EXPECT_FALSE(info.SearchPreviousFloats(3));
    info.FreeLists();
    EXPECT_FALSE(info.GetLastFloatTop(top));
    EXPECT_EQ(info.GetAbsFltColNodesListCount(), 0);
}

TEST(OriginLines, InspectorLinesOfTheRecord) {
    TCoordOrigInfo info;
    info.OldTop = 12.5f;
    info.ClipRect = {1, 2, 30, 40};
    TFastStringList names;
    TFastStringList values;
    info.GetAllPropertiesAsText(names, values);
    ASSERT_EQ(names.Count(), 12);
    ASSERT_EQ(values.Count(), 12);
    EXPECT_EQ(names.Items[0], u"CoordOrigInfo.EstimatedMinWidth"_s);
    EXPECT_EQ(names.Items[2], u"CoordOrigInfo.OldTop"_s);
    EXPECT_EQ(values.Items[2], u"12.5"_s);
    EXPECT_EQ(names.Items[11], u"CoordOrigInfo.ClipRect"_s);
    EXPECT_EQ(values.Items[11], u"(1, 2, 30, 40)"_s);
}

// One float to place among those in Before. Left and Top at the end are the position expected for
// it, while those inside TFloat are given.
struct TPlaceCase {
    const char* Name;
    struct TFloat {
        uint8_t Side;
        float Left, Top, Width, Height;
    };
    std::vector<TFloat> Before;
    uint8_t Side;
    float Width, Height, MarginRight;
    float EnclosureTop;
    float Left, Top;
};

TEST(FloatPlacement, MovesDownUntilTheFloatFits) {
    // In the third case the room at top 0 runs from 120 to 150, too narrow for 100. Below the
    // right float, at 60, it runs from 120 to 200 and is still too narrow; at 100 the full width
    // is free. The second case needs only 60 and so stops at top 60, against the right edge: 200 -
    // 60 = 140. In the fourth, 100 + 90 stays within 200, and the margin of 20 passing the edge
    // does not push the float down.
    const TPlaceCase cases[] = {
        {"second left float too wide beside the first", {{Left, 0, 0, 100, 50}}, Left, 150, 30, 0, 0, 0, 50},
        {"right float below the nearer bottom",
         {{Left, 0, 0, 120, 100}, {Right, 150, 0, 50, 60}},
         Right,
         60,
         20,
         0,
         0,
         140,
         60},
        {"left float past both bottoms in turn",
         {{Left, 0, 0, 120, 100}, {Right, 150, 0, 50, 60}},
         Left,
         100,
         20,
         0,
         0,
         0,
         100},
        {"only the right margin sticks out", {{Left, 0, 0, 100, 50}}, Left, 90, 10, 20, 0, 100, 0},
        {"no higher than an earlier float", {{Left, 0, 40, 50, 100}}, Right, 50, 10, 0, 0, 150, 40},
        {"fits beside a right float", {{Right, 120, 0, 80, 30}}, Left, 100, 10, 0, 5, 0, 5},
    };
    for (const TPlaceCase& c : cases) {
        Origin o;
        // Ids rise through the earlier floats and the tested one takes the next, so that it counts
        // as laid out after all of them.
        int32_t id = 3;
        for (const TPlaceCase::TFloat& f : c.Before)
            o.Placed(id++, f.Side, f.Left, f.Top, f.Width, f.Height);
        TElement& node = o.Float(id, c.Side, c.Width, c.Height);
        StyleInfoOf(node).Used.margin_right = {c.MarginRight, UnitCode::Px};
        node.Layout().Enclosure.top = c.EnclosureTop;
        TPrevNodeSet prev;
        float leftBottom = 0;
        float rightBottom = 0;
        Placement.SetFloatPosition(node, prev, leftBottom, rightBottom);
        // Works with the bottoms that SetFloatPosition has just written, so the two calls must
        // keep this order and share the variables.
        TFloatPlacement::ApplyFloatOffsets(node, leftBottom, rightBottom);
        EXPECT_FLOAT_EQ(node.LayoutValues().left, c.Left) << c.Name;
        EXPECT_FLOAT_EQ(node.LayoutValues().top, c.Top) << c.Name;
        // The box width includes the margin: 90 wide with a right margin of 20 gives 110.
        EXPECT_FLOAT_EQ(node.LayoutValues().width, c.Width + c.MarginRight) << c.Name;
        EXPECT_FLOAT_EQ(node.LayoutValues().height, c.Height) << c.Name;
    }
}

TEST(FloatPlacement, AutoWidthFloatsMoveBesideEarlierFloats) {
    Origin o;
    o.Placed(3, Left, 0, 0, 150, 40);
    TElement& node = o.Float(4, Left, 0, 0);
    // Float fixed both widths, so both have to be made automatic again, and the used height with
    // them.
    StyleInfoOf(node).Computed.width = StyleInfoOf(node).Used.width = {0, UnitCode::Auto};
    StyleInfoOf(node).Used.height = {0, UnitCode::Auto};
    node.Layout().LineBoxHeight = 16;
    TPrevNodeSet prev;
    float leftBottom = 0;
    float rightBottom = 0;
    Placement.SetFloatPosition(node, prev, leftBottom, rightBottom);
    // With its width unknown, the float is first given the room beside the earlier one, from 150
    // to 200, to lay out its content in.
    EXPECT_FLOAT_EQ(node.LayoutValues().Enclosure.left, 150);
    // Sized from its content: 80 wide does not fit the 50 left beside the first float.
    node.Layout().width = 80;
    node.Layout().height = 16;
    TFloatPlacement::ApplyFloatOffsets(node, leftBottom, rightBottom);
    EXPECT_FLOAT_EQ(node.LayoutValues().left, 0);
    EXPECT_FLOAT_EQ(node.LayoutValues().top, 40);

    // In the measuring pass of a shrink-to-fit parent every float stands at the left edge.
    Origin measuring;
    // Both flags take part in this pass: FIRST_PASS on the root and HASDOUBLEPASSPARENT on the
    // float. Placed in the ordinary way, a right float 50 wide would stand at 200 - 50 = 150.
    measuring.Root().SetStatusFlags(NodeStatus::FIRST_PASS, true);
    TElement& right = measuring.Float(3, Right, 50, 10);
    right.SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, true);
    Placement.SetFloatPosition(right, prev, leftBottom, rightBottom);
    TFloatPlacement::ApplyFloatOffsets(right, leftBottom, rightBottom);
    EXPECT_FLOAT_EQ(right.LayoutValues().left, 0);
}

} // namespace
