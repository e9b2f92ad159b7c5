// Line boxes and baselines: font metrics shared per font, line-height sharing, the strut, baseline
// offsets, sub and super shifts, bottoms and tops, and the line state of a block.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "FakeFont.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/TextInfoList.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

class LineMetricsTest : public CascadeFixture {
protected:
    // Styles aHtml and runs the used stage of every element with one of aIds.
    void Prepare(const QString& aHtml, std::initializer_list<const char16_t*> aIds) {
        Style(aHtml);
        for (const char16_t* id : aIds)
            Calculator.Us_CopyStyle(ById(QString::fromUtf16(id)));
    }
    TElement& Node(const char16_t* aId) const { return ById(QString::fromUtf16(aId)); }
    void Metrics(TNodeExt& aNode, bool aStrict = false) {
        TLineMetrics::GetTextNodeMetrics(aNode, List, Font, aStrict);
    }

    TUsedStyleDocument Doc;
    TUsedStyleCalculator Calculator {Doc};
    TTextInfoList List;
    TFakeFont Font;
};

struct TFontSizeCase {
    const char16_t* Size;
    int32_t Expected;
};

TEST_F(LineMetricsTest, FontSizeRoundsHalfAwayAndIsAtLeastOne) {
    const TFontSizeCase cases[] = {{u"0.4px", 1}, {u"2.5px", 3}, {u"2.4px", 2}, {u"16px", 16}, {u"0px", 1}};
    for (const TFontSizeCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Size).toStdString());
        Prepare(u"<span id=s style='font-size:"_s + QString::fromUtf16(c.Size) + u"'>x</span>"_s, {u"s"});
        Metrics(Node(u"s"));
        EXPECT_EQ(Node(u"s").LayoutValues().TextInfo->FontSize_refr, c.Expected);
    }
    // A negative size cannot come from a sheet; set on the record it still gives a font of 1.
    Prepare(u"<span id=s>x</span>"_s, {u"s"});
    StyleInfoOf(Node(u"s")).Computed.font_size.Value = -2.5f;
    Metrics(Node(u"s"));
    EXPECT_EQ(Node(u"s").LayoutValues().TextInfo->FontSize_refr, 1);
}

TEST_F(LineMetricsTest, EqualFontsShareOneRecordMeasuredOnce) {
    Prepare(u"<span id=a style='font-weight:600'>x</span><span id=b style='font-weight:bold'>y</span>"
            u"<span id=c style='font-weight:500'>z</span><span id=d style='font-weight:normal'>w</span>"
            u"<span id=e style='font-style:oblique'>v</span>"_s,
            {u"a", u"b", u"c", u"d", u"e"});
    for (const char16_t* id : {u"a", u"b", u"c", u"d", u"e"})
        Metrics(Node(id));
    EXPECT_EQ(Node(u"a").LayoutValues().TextInfo, Node(u"b").LayoutValues().TextInfo);
    EXPECT_TRUE(Node(u"a").LayoutValues().TextInfo->FontWeight);
    EXPECT_EQ(Node(u"c").LayoutValues().TextInfo, Node(u"d").LayoutValues().TextInfo);
    EXPECT_FALSE(Node(u"c").LayoutValues().TextInfo->FontWeight);
    EXPECT_TRUE(Node(u"e").LayoutValues().TextInfo->FontStyle);
    EXPECT_EQ(Font.Measured, 3);
    EXPECT_EQ(List.Count(), 3);
    // The list stays sorted: every key is found where it was put.
    int32_t at = 0;
    for (const char16_t* id : {u"a", u"c", u"e"}) {
        const TTextInfo& info = *Node(id).LayoutValues().TextInfo;
        EXPECT_GE(List.Search({info.FontNameIdx, info.FontSize_refr, info.FontWeight, info.FontStyle}, at),
                  0);
    }
}

struct TLineHeightCase {
    const char* Name;
    const char16_t* LineHeight;
    float Height, Ascent, Descent, Upper, Lower, HalfLeading;
};

TEST_F(LineMetricsTest, LineHeightIsSharedBetweenMetricsAndLeadings) {
    // The fake font: height 16 + leading 2 = 18, ascent 12, descent 4, leadings 1 and 1.
    const TLineHeightCase cases[] = {
        {"normal keeps the font", u"normal", 18, 12, 4, 1, 1, 0},
        {"one more pixel goes below", u"19px", 19, 12, 5, 1, 1, 0},
        {"within the tolerance", u"18.01px", 18, 12, 4, 1, 1, 0},
        // 10 more: 5 above (the leading's share 5/13 truncates to 0), 5 below (1 to the leading).
        {"taller shares both halves", u"28px", 28, 17, 8, 1, 2, 5},
        {"shorter takes from the metrics", u"10px", 10, 8, 0, 1, 1, -4},
    };
    for (const TLineHeightCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Prepare(u"<span id=s style='line-height:"_s + QString::fromUtf16(c.LineHeight) + u"'>x</span>"_s,
                {u"s"});
        Metrics(Node(u"s"));
        const TNodeLayout& box = Node(u"s").LayoutValues();
        EXPECT_NEAR(box.LineBoxHeight, c.Height, 1e-3);
        EXPECT_NEAR(box.LineBoxAscent, c.Ascent, 1e-3);
        EXPECT_NEAR(box.LineBoxDescent, c.Descent, 1e-3);
        EXPECT_NEAR(box.LineBoxUpperExtLeading, c.Upper, 1e-3);
        EXPECT_NEAR(box.LineBoxLowerExtLeading, c.Lower, 1e-3);
        EXPECT_NEAR(box.HalfLeading, c.HalfLeading, 1e-3);
    }
    // A normal line height of the box itself takes the line box's height as its value.
    Prepare(u"<span id=s>x</span>"_s, {u"s"});
    Metrics(Node(u"s"));
    EXPECT_FLOAT_EQ(StyleInfoOf(Node(u"s")).Used.line_height.Value, 18);
}

struct TStrutCase {
    const char* Name;
    bool Strict;
    bool InListItem;
    float InnerHeight;
};

TEST_F(LineMetricsTest, StrutAppliesInStrictModeAndListItemsOnly) {
    // The outer box (line-height 40: ascent 23, descent 13, leadings 1 and 3) raises the strut; the
    // inner one (line-height 10: ascent 8, descent 0, leadings 1 and 1) is held open to 40 by it:
    // + 2 lower leading, + 15 ascent, + 13 descent.
    const TStrutCase cases[] = {
        {"quirks keeps the font", false, false, 10},
        {"strict", true, false, 40},
        {"quirks in a list item", false, true, 40},
    };
    for (const TStrutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Prepare(u"<ul><li id=item><span id=big style='line-height:40px'>A<b id=small "
                u"style='line-height:10px'>b</b></span></li></ul>"_s,
                {u"item", u"big", u"small"});
        if (c.InListItem) {
            Node(u"big").Layout().FParentBlockNode = &Node(u"item");
            Node(u"small").Layout().FParentBlockNode = &Node(u"item");
        }
        Metrics(Node(u"big"), c.Strict);
        Node(u"small").CopyNodeInfo();
        Metrics(Node(u"small"), c.Strict);
        const TNodeLayout& small = Node(u"small").LayoutValues();
        EXPECT_FLOAT_EQ(small.LineBoxHeight, c.InnerHeight);
        EXPECT_FLOAT_EQ(small.LineBoxAscent, 8);
        EXPECT_FLOAT_EQ(small.HalfLeading, c.InnerHeight == 40 ? 11 : -4);
    }
}

struct TBaselineCase {
    uint8_t Align;
    float Expected;
};

TEST_F(LineMetricsTest, BaselineOffsetByVerticalAlign) {
    Prepare(u"<span id=s>x</span><span id=low>y</span>"_s, {u"s", u"low"});
    TNodeExt& node = Node(u"s");
    Metrics(node); // ascent 12, descent 4, leadings 1 and 1
    node.Layout().height = 40;
    node.Layout().lineID = 3;
    const TBaselineCase cases[] = {
        {AlignCode::Bottom, 35}, // 40 − (4 + 1) without a lower node on the line
        {AlignCode::Middle, 23}, // 20 + 12 / 4
        {AlignCode::ReplacedMiddle, 20}, {AlignCode::TextTop, 12}, {AlignCode::TextBottom, 36},
        {AlignCode::Baseline, 40},       {AlignCode::Sub, 40},     {AlignCode::Top, 40},
    };
    TPrevNodeSet set;
    for (const TBaselineCase& c : cases) {
        SCOPED_TRACE(c.Align);
        StyleInfoOf(node).Used.vertical_align.ValueType = c.Align;
        TLineMetrics::CalculateBaseLineOffset(node, set);
        EXPECT_FLOAT_EQ(node.LayoutValues().BaseLineOffset, c.Expected);
    }
    // Bottom-aligned with a lower node on the same line: that node's bottom against this baseline.
    TNodeExt& low = Node(u"low");
    low.Layout().top = 50;
    low.Layout().height = 10; // bottom 59
    low.Layout().lineID = 3;
    node.Layout().baseline = 52;
    set.SetPrevSameLineID(&low);
    StyleInfoOf(node).Used.vertical_align.ValueType = AlignCode::Bottom;
    TLineMetrics::CalculateBaseLineOffset(node, set);
    EXPECT_FLOAT_EQ(node.LayoutValues().BaseLineOffset, 40 - (59 - 52));
    // ... but not one of another line.
    low.Layout().lineID = 2;
    TLineMetrics::CalculateBaseLineOffset(node, set);
    EXPECT_FLOAT_EQ(node.LayoutValues().BaseLineOffset, 35);
}

TEST_F(LineMetricsTest, BottomsAndTopsOfInlineBoxesLeaveOutTheirEdges) {
    Prepare(u"<div id=block>a</div><span id=span style='margin:2px;border:3px solid;padding:4px'>b</span>"
            u"<span id=ib style='display:inline-block'>c</span>"_s,
            {u"block", u"span", u"ib"});
    for (const char16_t* id : {u"block", u"span", u"ib"}) {
        Node(id).Layout().top = 10;
        Node(id).Layout().height = 30;
    }
    float value = 0;
    TLineMetrics::GetBottom(Node(u"block"), value);
    EXPECT_FLOAT_EQ(value, 39);
    TLineMetrics::GetBottom(Node(u"span"), value);
    EXPECT_FLOAT_EQ(value, 39 - 9);
    TLineMetrics::GetNodeTop(Node(u"span"), value);
    EXPECT_FLOAT_EQ(value, 10 + 9);
    TLineMetrics::GetNodeTop(Node(u"ib"), value);
    EXPECT_FLOAT_EQ(value, 10);
    // A block has no line top: the metric walks skip it.
    TLineMetrics::GetNodeTop(Node(u"block"), value);
    EXPECT_FLOAT_EQ(value, TNodeExt::NotSet);
    TLineMetrics::GetNodeTopFloat(Node(u"block"), value);
    EXPECT_FLOAT_EQ(value, 10);
}

// A node at top 10 with its baseline's row at 22, in a font reaching 13 above and 5 below it; its
// block's font, when it has one, reaches 26 above and 10 below.
struct TLineStrutCase {
    const char* Name;
    bool InBlock;
    uint8_t Kind; // 0 text, 1 inline-block, 2 inline-block aligned top, 3 text in a sub
    float Raise;
    float Bottom;
    float StrictTop;
};

TEST(LineStrut, TheBlockFontSetsTheStrutOfItsLines) {
    const auto metrics = [](TNodeExt& aNode, float aAbove, float aBelow) {
        TNodeLayout& box = aNode.Layout();
        box.LineBoxUpperExtLeading = box.LineBoxLowerExtLeading = 1;
        box.LineBoxAscent = aAbove - 1;
        box.LineBoxDescent = aBelow - 1;
        box.LineBoxHeight = aAbove + aBelow;
    };
    const TLineStrutCase cases[] = {
        {"text in a block of a larger font", true, 0, 13, 32, 10 - 13},
        {"text in a block not measured", false, 0, 0, 27, 10},
        {"an inline-block", true, 1, 26 - 13, 32, 10 - 13},
        {"an inline-block aligned top keeps its top", true, 2, 26 - 13, 32, 10},
        {"text in a sub box keeps its shifted baseline", true, 3, 0, TNodeExt::NotSet, 10},
    };
    for (const TLineStrutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElement block(nullptr, u"div"_s, HtmlTag::DIV);
        metrics(block, 26, 10);
        std::unique_ptr<TNodeExt> node;
        if (c.Kind == 0 || c.Kind == 3) {
            node = std::make_unique<TTextNode>(nullptr, u"x"_s);
        } else {
            auto element = std::make_unique<TElement>(nullptr, u"span"_s, HtmlTag::SPAN);
            element->Style()->FCo_IsInLineBlock = true;
            if (c.Kind == 2)
                StyleInfoOf(*element).Used.vertical_align.ValueType = AlignCode::Top;
            node = std::move(element);
        }
        node->SetStatusFlags(NodeStatus::HASSUBSUPPARENT, c.Kind == 3);
        metrics(*node, 13, 5);
        TNodeLayout& box = node->Layout();
        box.top = 10;
        box.height = 18;
        box.baseline = 22;
        box.BaseLineOffset = 13;
        box.FParentBlockNode = c.InBlock ? &block : nullptr;
        EXPECT_FLOAT_EQ(TLineMetrics::StrutRaise(*node, 13), c.Raise);
        EXPECT_FLOAT_EQ(TLineMetrics::StrutBottom(*node), c.Bottom);
        float top = 0;
        TLineMetrics::GetNodeTop(*node, top, true);
        EXPECT_FLOAT_EQ(top, c.StrictTop);
        TLineMetrics::GetNodeTop(*node, top, false);
        EXPECT_FLOAT_EQ(top, 10) << "without the strut";
    }
}

TEST_F(LineMetricsTest, SubAndSuperShiftsAddUpTheChain) {
    Prepare(u"<p id=p><sup id=outer style='vertical-align:super'>a<sub id=inner style='vertical-align:sub'>"
            u"<b id=text>b</b></sub></sup></p>"_s,
            {u"p", u"outer", u"inner", u"text"});
    TNodeExt& outer = Node(u"outer");
    TNodeExt& inner = Node(u"inner");
    TNodeExt& text = Node(u"text");
    outer.Layout().SubSupBaseLineOffset = 6;
    inner.Layout().SubSupBaseLineOffset = -3;
    inner.SetStatusFlags(NodeStatus::HASSUBSUPPARENT, true);
    text.SetStatusFlags(NodeStatus::HASSUBSUPPARENT, true);
    ASSERT_EQ(text.ParentSUBSUPNode(), &inner);
    ASSERT_EQ(inner.ParentSUBSUPNode(), &outer);
    EXPECT_FLOAT_EQ(TLineMetrics::AddedBaselineOffset_refr(inner, nullptr), 3);
    // Not itself shifted, but its boxes are: −3 + 6.
    EXPECT_FLOAT_EQ(TLineMetrics::AddedBaselineOffset_refr(text, nullptr), 3);
    EXPECT_FLOAT_EQ(TLineMetrics::AddedBaselineOffset_orig(inner, nullptr, 1.5f), 4.5f);
    // From the inner box up to, not including, the outer one.
    EXPECT_FLOAT_EQ(TLineMetrics::AddedBaselineOffset_refr(outer, &inner), -3);
    // The line a shifted box sits on: its parent P's descent and ascent parts.
    Node(u"p").Layout().LineBoxDescent = 4;
    Node(u"p").Layout().LineBoxLowerExtLeading = 1;
    Node(u"p").Layout().LineBoxAscent = 12;
    Node(u"p").Layout().LineBoxUpperExtLeading = 1;
    text.Layout().baseline = 50;
    EXPECT_FLOAT_EQ(TLineMetrics::RealLineBottom(text), 50 - 3 + 5);
    EXPECT_FLOAT_EQ(TLineMetrics::RealLineTopOffset(text), 3 + 13 - 1);
    Node(u"p").Layout().baseline = 20;
    EXPECT_FLOAT_EQ(TLineMetrics::RealLineBottom(Node(u"p")), 20);
    EXPECT_FLOAT_EQ(TLineMetrics::RealLineTopOffset(Node(u"p")), -1);
    // A shifted node takes its line's baseline less its shifts.
    outer.Layout().baseline = 30;
    TLineMetrics::GetRealBaseline(outer, text);
    EXPECT_FLOAT_EQ(text.LayoutValues().baseline, 30 - TLineMetrics::AddedBaselineOffset_refr(text, &outer));
    TLineMetrics::GetRealBaseline(Node(u"p"), Node(u"p"));
    EXPECT_FLOAT_EQ(Node(u"p").LayoutValues().baseline, 20);
}

TEST(PrevNodeSet, NewLinesAndCopiesKeepWhatTheyShould) {
    TPrevNodeSet set;
    EXPECT_TRUE(set.FirstLine);
    EXPECT_TRUE(set.FirstInlinePos);
    set.x = 17;
    set.ClearedByBR = true;
    set.HasPreviousNBSP = true;
    set.ForcedClearAll = true;
    set.FirstInlinePos = false;
    set.AddNewLine();
    EXPECT_EQ(set.PrevInLine, nullptr);
    EXPECT_EQ(set.PrevBlock, nullptr);
    EXPECT_FALSE(set.ClearedByBR);
    EXPECT_FALSE(set.HasPreviousNBSP);
    EXPECT_TRUE(set.ForcedClearAll);
    EXPECT_FALSE(set.FirstInlinePos);
    EXPECT_FLOAT_EQ(set.x, 17);

    TPrevNodeSet other;
    other.x = 3;
    other.LineID = 9;
    other.FirstLine = false;
    other.CopyFrom(set);
    EXPECT_FLOAT_EQ(other.x, 3);
    EXPECT_EQ(other.LineID, 0);
    EXPECT_TRUE(other.ForcedClearAll);
    other.IncLineID(4);
    EXPECT_EQ(other.LineID, 4);
    EXPECT_TRUE(other.FirstInlinePos);
}

TEST_F(LineMetricsTest, LowestNodeOfTheNewestLineIsKept) {
    Prepare(u"<span id=a>a</span><span id=b>b</span><span id=c>c</span>"_s, {u"a", u"b", u"c"});
    TNodeExt& a = Node(u"a");
    TNodeExt& b = Node(u"b");
    TNodeExt& c = Node(u"c");
    for (TNodeExt* node : {&a, &b, &c}) {
        node->Layout().lineID = 1;
        node->Layout().height = 10;
    }
    TPrevNodeSet set;
    set.SetPrevFirstSameLineID(&a);
    set.SetPrevFirstSameLineID(&b); // equal bottoms: the first stays
    EXPECT_EQ(set.PrevSameLineIDMaxBottom, &a);
    EXPECT_EQ(set.FirstSameLineID, &a);
    EXPECT_EQ(set.PrevSameLineID, &b);
    StyleInfoOf(a).Used.vertical_align.ValueType = AlignCode::Top;
    set.SetPrevSameLineID(&b); // ... unless the first is top-aligned
    EXPECT_EQ(set.PrevSameLineIDMaxBottom, &b);
    c.Layout().height = 10.01f; // within the tolerance
    set.SetPrevSameLineID(&c);
    EXPECT_EQ(set.PrevSameLineIDMaxBottom, &b);
    c.Layout().height = 11;
    set.SetPrevSameLineID(&c);
    EXPECT_EQ(set.PrevSameLineIDMaxBottom, &c);
    a.Layout().lineID = 0; // an older line never replaces
    a.Layout().height = 100;
    set.SetPrevSameLineID(&a);
    EXPECT_EQ(set.PrevSameLineIDMaxBottom, &c);
    set.AddNewLine();
    EXPECT_EQ(set.PrevInLine, &c);
    EXPECT_EQ(set.PrevBlock, &c);
    EXPECT_EQ(set.FirstSameLineID, nullptr);
    // An absolutely placed node never opens a line.
    Prepare(u"<span id=abs style='position:absolute'>x</span>"_s, {u"abs"});
    set.SetFirstSameLineID(&Node(u"abs"));
    EXPECT_EQ(set.FirstSameLineID, nullptr);
}

} // namespace
