// The inspector's texts of a node's layout state, as golden texts, and its statistics counters.
#include <gtest/gtest.h>

#include <QLocale>

#include "CascadeFixture.h"
#include "FakeFont.h"
#include "core/FastStringList.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodeReportText.h"
#include "engine/layout/TextInfoList.h"

using namespace Qt::StringLiterals;

namespace {

// Compares complete report texts, so a renamed, reordered, added or differently formatted property
// shows up as a failed comparison. Each test styles a small page through the fixture, writes the
// layout fields it needs straight into the node's Layout(), and then asks for the text or the
// counters. No layout pass runs in between, so fields that a test leaves alone appear with their
// initial values. Pairs() joins the parallel name and value lists into one text that can be
// compared as a whole.
class NodeReportTextTest : public CascadeFixture {
protected:
    // The golden texts hold a decimal point, as in 10.5. The C locale is made the process-wide
    // default before each test, so that formatting through QLocale does not follow the machine's
    // settings.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // "name=value" lines.
    static QString Pairs(const TFastStringList& aNames, const TFastStringList& aValues) {
        QStringList lines;
        // The value at an index belongs to the name at the same index. The length comes from
        // aNames alone, so aValues must hold at least as many items.
        for (int32_t i = 0; i < aNames.Count(); ++i)
            lines << aNames.Items[static_cast<size_t>(i)] + u'=' + aValues.Items[static_cast<size_t>(i)];
        // There is no newline after the last pair, so an expected text must end right after its
        // last value.
        return lines.join(u'\n');
    }
    TElement& Node(const char16_t* aId) const { return ById(QString::fromUtf16(aId)); }
};

TEST_F(NodeReportTextTest, SummaryLine) {
    Style(u"<p id=p style='display:none'>x</p><div id=d>y</div>"_s);
    TNodeExt& node = Node(u"d");
    node.InternalID = 7;
    TNodeLayout& box = node.Layout();
    box.top = 10.5f;
    box.left = 4;
    box.width = 20;
    box.height = 8;
    box.baseline = 17.25f;
    box.lineID = 2;
    // The far edges are inclusive: right is 4 + 20 - 1 = 23 and bottom is 10.5 + 8 - 1 = 17.5.
    EXPECT_EQ(TNodeReportText::DOMInspectorString(node).toStdString(),
              u"div (top:10.5, left:4, right:23, width:20, height:8, bottom:17.5, BL:17.25, InternalID:7, "
              u"LineID:2, Ign: False) : "_s.toStdString());
    Node(u"p").InternalID = 3;
    // Width 0: right is left − 1; an ignored node says so; unset values print as they are.
    EXPECT_EQ(TNodeReportText::DOMInspectorString(Node(u"p")).toStdString(),
              u"p (top:0, left:0, right:-1, width:0, height:0, bottom:-1, BL:-2097152, InternalID:3, "
              u"LineID:-2, Ign: True) : "_s.toStdString());
}

TEST_F(NodeReportTextTest, DetailsWithAndWithoutTextInfo) {
    Style(u"<span id=s style='font-weight:bold'>x</span>"_s);
    TNodeExt& node = Node(u"s");
    node.InternalID = 5;
    TUsedStyleDocument doc;
    TUsedStyleCalculator(doc).Us_CopyStyle(node);
    TFastStringList names;
    TFastStringList values;
    // The qualified name runs TNodeExt's own listing, even if the element's class overrides it.
    node.TNodeExt::GetAllPropertiesAsText(names, values);
    const int32_t without = names.Count();
    // The terms are the groups of the listing in their order: name and value, coordinates and IDs,
    // line box values, status flags, the enclosure and HandledChildren, 65 in all. The text
    // metrics are absent because the node has none yet.
    EXPECT_EQ(without, 2 + 14 + 12 + 32 + 4 + 1);

    TTextInfoList list;
    TFakeFont font;
    // Gives the node text metrics, which add the 13 TextInfo lines. The line box values follow
    // from them: LineBoxHeight is 16 plus 1 of leading above and 1 below, 18.
    TLineMetrics::GetTextNodeMetrics(node, list, font, false);
    // Shows the rounding to four decimals: 1.23456 is listed as 1.2346.
    node.Layout().left = 1.23456f;
    // Only the double is set, so the listing must show 2.5 there while FinalCoords.left stays 0:
    // neither is derived from the other when printed.
    node.Layout().FinalCoords.left_double = 2.5f;
    node.SetStatusFlags(NodeStatus::ISCLIPPED, true);
    // Both lists are emptied together, so that the count and the pairs below belong to the second
    // listing alone.
    names.Clear();
    values.Clear();
    node.TNodeExt::GetAllPropertiesAsText(names, values);
    EXPECT_EQ(names.Count(), without + 13);
    EXPECT_EQ(Pairs(names, values).toStdString(), QStringLiteral(uR"(NodeName='span'
NodeValue=''
left=1.2346
top=0
width=0
height=0
baseline=-2097152
BaseLineOffset=-2097152
lineID=-2
InternalID=5
FinalCoords.top=0
FinalCoords.left=0
FinalCoords.baseline=0
FinalCoords.top_double=0
FinalCoords.left_double=2.5
FinalCoords.baseline_double=0
TextInfo.Height=16
TextInfo.Ascent=12
TextInfo.Descent=4
TextInfo.UpperExternalLeading=1
TextInfo.LowerExternalLeading=1
TextInfo.ExternalLeading=2
TextInfo.xWidth=6
TextInfo.AvgCharWidth=8
TextInfo.SpaceWidth=8
TextInfo.FontSize_refr=16
TextInfo.FontSize_modf=16
TextInfo.FontWeight=True
TextInfo.FontStyle=False
LineBoxHeight=18
LineBoxAscent=12
LineBoxDescent=4
LineBoxUpperExtLeading=1
LineBoxLowerExtLeading=1
LineBoxMinAscent=-2097152
LineBoxMinDescent=-2097152
LineBoxMinUpperExtLeading=-2097152
LineBoxMinLowerExtLeading=-2097152
HalfLeading=0
ParentLeftWidth=0
ParentRightWidth=0
INTERNAL_ANYLINK=False
RECALCULATE=True
RECALCULATEFINALCOORDS=False
REPROCESSCHILDREN=False
HASFLOATINGCHILDREN=False
HASCOLLAPSEDCHILDREN=False
HASABSOLUTECHILDREN=False
HASABSOLUTEDESCENDANTS=False
HASRELATIVEDESCENDANTS=False
HASFLOATINGDESCENDANTS=False
HASFIXEDDESCENDANTS=False
CALCULATEDSIZE=False
PROCESSED=False
DOUBLEPASS=False
HASCLEAREDCHILDREN=False
SINGLE_PASS=True
FIRST_PASS=False
SECOND_PASS=False
CLEARED=False
CLEAREDOFFSET=False
ADDNEWLINE=False
ANCHOREDTOP=False
ISCLIPPED=True
ADDINDENT=False
HASLISTITEMPARENT=False
HASDOUBLEPASSPARENT=False
HASSUBSUPPARENT=False
FIRSTNODEFOUND=False
ISFIRSTBLOCKNODE=False
CLEAREDCOLLAPSEDTHROUGH=False
HASFIXEDWIDTHPARENT=False
HASCHILDREN=False
Enclosure.left=0
Enclosure.top=0
Enclosure.width=0
Enclosure.height=0
HandledChildren=True)")
                                                      .toStdString());
}

TEST_F(NodeReportTextTest, AttributesSayWhichAreUnknown) {
    Style(u"<div id=d title=\"a 'b'\" data-x=1>y</div><p id=p>z</p>"_s);
    TFastStringList names;
    TFastStringList values;
    // The mark for an unknown attribute goes into the name, not the value, and the single quotes
    // inside the title come through unchanged.
    TNodeReportText::GetAttributesAsText(Node(u"d"), names, values);
    EXPECT_EQ(Pairs(names, values).toStdString(), u"id=d\ntitle=a 'b'\ndata-x (unknown!)=1"_s.toStdString());
}

TEST_F(NodeReportTextTest, StatisticsCountFloatsAndPositionedApart) {
    Style(u"<div id=a style='position:relative;float:left'>x</div><div id=b style='position:absolute'>y</div>"
          u"<span id=c style='display:none'>z</span><ul><li id=d>w</li></ul>"_s);
    // One record takes all four calls, so the expected numbers are sums over the nodes.
    TStatisticsRecord stats;
    for (const char16_t* id : {u"a", u"b", u"c", u"d"})
        TNodeReportText::FillStatisticsSingleNode(Node(id), stats);
    EXPECT_EQ(stats.NumberOfNodes, 4);
    EXPECT_EQ(stats.NumberOf_FLOATS, 1);
    // Both a and b have a position other than static, yet the count is 1, because a is already the
    // one float.
    EXPECT_EQ(stats.NumberOf_POSITIONED, 1);
    EXPECT_EQ(stats.NumberOf_Ignore, 1);
    EXPECT_EQ(stats.NumberOf_LISTITEM, 1);
    EXPECT_EQ(stats.NumberOf_BlockNode, 3); // a, b and the list item
    EXPECT_EQ(stats.NumberOf_CoordSystemOrigin, 2);
}

} // namespace
