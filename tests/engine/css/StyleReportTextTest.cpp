// The DOM inspector's style tables: flags, the 90 property lines and how each stage prints them.
#include <gtest/gtest.h>

#include <QLocale>

#include "CSSTestSupport.h"
#include "CascadeFixture.h"
#include "engine/css/StyleReportText.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"

using namespace Qt::StringLiterals;

namespace {

// A relatively placed block: used values resolve the 50 % width against 200, keep the offsets and
// scale the bare line-height; actual values are whole device pixels, the offsets rounded alone.
const std::string GoldenUsed = R"(TopCollapses=False
BottomCollapses=False
IsLeftAlignedText=True
IsRightAlignedText=False
IsCenterAlignedText=False
IsLeftAlignedBlk=True
IsRightAlignedBlk=False
IsCenterAlignedBlk=False
HasTopBorder=True
HasLeftBorder=True
HasRightBorder=True
HasBottomBorder=True
COLLAPSETHROUGH=False
VOIDINLINE=False
HASMARQUEEPARENT=False
align-content=stretch
align-items=stretch
align-self=auto
background-attachment=scroll
background-color=none
background-image='http://example.org/it''s.png'
background-position=0px 0px
background-repeat=no-repeat
border-bottom-color=red
border-bottom-style=solid
border-bottom-width=2px
border-collapse=separate
border-left-color=red
border-left-style=solid
border-left-width=2px
border-right-color=red
border-right-style=solid
border-right-width=2px
border-spacing=0px 0px
border-top-color=red
border-top-style=solid
border-top-width=2px
bottom=10.5px
caption-side=top
clear=none
color=black
column-gap=0px
content=normal
direction=ltr
display=block
empty-cells=show
flex-basis=auto
flex-direction=row
flex-grow=0
flex-shrink=1
flex-wrap=nowrap
float=none
font-family='Arial'
font-size=16px
font-style=normal
font-variant=normal
font-weight=normal
height=auto
justify-content=flex-start
left=3.5px
letter-spacing=normal
line-height=24px
list-style-image=''
list-style-position=outside
list-style-type=disc
margin-bottom=4px
margin-left=2px
margin-right=2px
margin-top=4px
max-height=none
max-width=none
min-height=0px
min-width=0px
opacity=1
order=0
orphans=2
outline-color=invert
outline-style=none
outline-width=0px
overflow-x=visible
overflow-y=visible
padding-bottom=1px
padding-left=1px
padding-right=1px
padding-top=1px
page-break-after=auto
page-break-before=auto
page-break-inside=auto
position=relative
right=-3.5px
row-gap=0px
table-layout=auto
text-align=-internal-start
text-decoration=none
text-indent=0px
text-transform=none
top=-10.5px
unicode-bidi=normal
vertical-align=baseline
visibility=visible
white-space=normal
widows=2
width=100px
word-spacing=0px
z-index=2)";

const std::string GoldenActual = R"(align-content=stretch
align-items=stretch
align-self=auto
background-attachment=scroll
background-color=none
background-image='http://example.org/it''s.png'
background-position=12 5
background-repeat=no-repeat
border-bottom-color=red
border-bottom-style=solid
border-bottom-width=2
border-collapse=separate
border-left-color=red
border-left-style=solid
border-left-width=2
border-right-color=red
border-right-style=solid
border-right-width=2
border-spacing=0px 0px
border-top-color=red
border-top-style=solid
border-top-width=2
bottom=11
caption-side=top
clear=none
color=black
column-gap=0px
content=''
direction=ltr
display=block
empty-cells=show
flex-basis=auto
flex-direction=row
flex-grow=0
flex-shrink=1
flex-wrap=nowrap
float=none
font-family='Arial'
font-size=16
font-style=normal
font-variant=normal
font-weight=normal
height=0
justify-content=flex-start
left=4
letter-spacing=0
line-height=24
list-style-image=''
list-style-position=outside
list-style-type=disc
margin-bottom=4
margin-left=2
margin-right=2
margin-top=4
max-height=0
max-width=0
min-height=0
min-width=0
opacity=1
order=0
orphans=2
outline-color=invert
outline-style=none
outline-width=0
overflow-x=visible
overflow-y=visible
padding-bottom=1
padding-left=1
padding-right=1
padding-top=1
page-break-after=auto
page-break-before=auto
page-break-inside=auto
position=relative
right=-4
row-gap=0px
table-layout=auto
text-align=-internal-start
text-decoration=none
text-indent=0
text-transform=none
top=-11
unicode-bidi=normal
vertical-align=baseline
visibility=visible
white-space=normal
widows=2
width=100
word-spacing=0
z-index=2)";

class StyleReportTextTest : public CascadeFixture {
protected:
    // The used table prints fractions such as 10.5px and the golden text expects a point in them,
    // so the default locale must not depend on the machine. setDefault acts on the whole process
    // and stays in force after the test.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // "name=value" lines.
    static std::string Lines(const QStringList& aNames, const QStringList& aValues) {
        // The report functions fill two parallel lists; position i of one belongs to position i of
        // the other.
        EXPECT_EQ(aNames.size(), aValues.size());
        QStringList lines;
        for (qsizetype i = 0; i < aNames.size(); ++i)
            lines << aNames.at(i) + u'=' + aValues.at(i);
        return lines.join(u'\n').toStdString();
    }
    // The value of the line labelled aName.
    static QString Value(const QStringList& aNames, const QStringList& aValues, const QString& aName) {
        // The first match counts. The report functions append, so a list filled twice would answer
        // from its older half. A label that is not there gives a text no property has, which fails
        // the comparison instead of indexing with -1.
        const qsizetype at = aNames.indexOf(aName);
        return at >= 0 ? aValues.at(at) : u"<missing>"_s;
    }
    TDocumentFontNames Fonts = TestFonts();
};

TEST_F(StyleReportTextTest, TablesHaveTheirFlagsThenTheNinetyProperties) {
    Style(u"<div id=s>x</div>"_s);
    TElement& node = ById(u"s"_s);
    QStringList names;
    QStringList values;
    TStyleReportText::GetSpecifiedStyleAsText(node, names, values, Fonts);
    // The number of flags in front differs by stage: 17 for specified, 21 for computed, 15 for
    // used, none for actual. With the 90 properties the totals are 107, 111, 105 and 90.
    EXPECT_EQ(names.size(), 17 + 90);
    // Without emptying both lists here, the next count would be 107 + 111 = 218.
    names.clear();
    values.clear();
    TStyleReportText::GetComputedStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(names.size(), 21 + 90);
    // Positions count from 0, so 21 flags fill 0 to 20 and the first property sits at 21.
    EXPECT_EQ(names.at(21), u"align-content"_s);
    EXPECT_EQ(names.last(), u"z-index"_s);
    names.clear();
    values.clear();
    TStyleReportText::GetUsedStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(names.size(), 15 + 90);
    names.clear();
    values.clear();
    TStyleReportText::GetActualStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(names.size(), 90);
    // Appending, never clearing.
    TStyleReportText::GetActualStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(names.size(), 180);

    // A style without a specified record: only the flags.
    StyleInfoOf(node).SetSharedSpecified(nullptr);
    names.clear();
    values.clear();
    TStyleReportText::GetSpecifiedStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(names.size(), 17);
}

TEST_F(StyleReportTextTest, HiddenNodeSaysIgnoreAndHasNoDisplayFlag) {
    Style(u"<div id=s style='display:none'>x</div>"_s);
    TElement& node = ById(u"s"_s);
    QStringList names;
    QStringList values;
    TStyleReportText::GetSpecifiedStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(names.first(), u"Ignore"_s);
    EXPECT_EQ(values.first(), u"True"_s);
    names.clear();
    values.clear();
    TStyleReportText::GetComputedStyleAsText(node, names, values, Fonts);
    // The computed table has 21 flags; this loop covers positions 0 to 16 and leaves the last four
    // open. With display:none those 17 must read False. The flag's name is added to a failure,
    // since the value alone would not tell which one it was.
    for (qsizetype i = 0; i < 17; ++i)
        EXPECT_EQ(values.at(i), u"False"_s) << names.at(i).toStdString();
}

TEST_F(StyleReportTextTest, SpecifiedLinesSayInheritAndImportant) {
    Style(u"<style>#s{color:inherit !important; margin-left:2em}</style><div id=s>x</div>"_s);
    QStringList names;
    QStringList values;
    TStyleReportText::GetSpecifiedStyleAsText(ById(u"s"_s), names, values, Fonts);
    // The specified stage prints what the rule says and resolves nothing: inherit stays a keyword,
    // with the importance added after a space, and 2em keeps its unit instead of turning into
    // pixels.
    EXPECT_EQ(Value(names, values, u"color"_s), u"inherit important!"_s);
    EXPECT_EQ(Value(names, values, u"margin-left"_s), u"2em"_s);
}

TEST_F(StyleReportTextTest, FontNamesAreQuotedWithApostrophesDoubled) {
    Style(u"<div id=s>x</div>"_s);
    TElement& node = ById(u"s"_s);
    const TDocumentFontNames fonts({u"Arial"_s, u"O'Hara Sans"_s}, u"Times New Roman"_s, {});
    // The index counts from 1 into the list above: 2 picks the second name, whose apostrophe is
    // doubled inside the quotes. 0 stands for no entry and gives the default name, the
    // constructor's second argument. 9 lies beyond the two names and falls back the same way.
    StyleInfoOf(node).Computed.font_family = 2;
    EXPECT_EQ(TStyleReportText::GetComputedFontFamilyAsString(node, fonts), u"'O''Hara Sans'"_s);
    StyleInfoOf(node).Computed.font_family = 0;
    EXPECT_EQ(TStyleReportText::GetComputedFontFamilyAsString(node, fonts), u"'Times New Roman'"_s);
    // An index from another document's list does not read past this one.
    StyleInfoOf(node).Computed.font_family = 9;
    EXPECT_EQ(TStyleReportText::GetComputedFontFamilyAsString(node, fonts), u"'Times New Roman'"_s);
}

TEST_F(StyleReportTextTest, UsedAndActualTablesAsGoldenText) {
    Style(
        u"<style>#s{position:relative;top:-10.5px;left:3.5px;margin:4px 2px;padding:1px;border:2px solid red;"
        u"width:50%;background:url(\"it's.png\") "
        u"no-repeat;font-family:Arial;line-height:1.5;z-index:2}</style>"
        u"<div id=s>x</div>"_s);
    TElement& node = ById(u"s"_s);
    TUsedStyleDocument doc;
    TUsedStyleCalculator calculator(doc);
    // The stages build on each other and must run in this order: Style fills the computed values,
    // Us_CopyStyle the used ones, Us_CalculateBox turns 50% of 200 into 100px, and Ac_CopyStyle
    // rounds the result to device pixels.
    calculator.Us_CopyStyle(node);
    TUsedStyleCalculator::Us_CalculateBox(node, 200, 100);
    // The final coordinates go in before Ac_CopyStyle, which measures the box's edges from them.
    node.Layout().FinalCoords = {20, 10, 0, 20, 10, 0};
    calculator.Ac_CopyStyle(node);
    // Written after Ac_CopyStyle, which sets these fields itself and would replace them. The
    // golden actual text shows them as 12 5, while the used table, taken from its own record,
    // keeps 0px 0px.
    StyleInfoOf(node).Actual.background_position_h = 12;
    StyleInfoOf(node).Actual.background_position_v = 5;

    QStringList names;
    QStringList values;
    TStyleReportText::GetUsedStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(Lines(names, values), GoldenUsed);
    names.clear();
    values.clear();
    TStyleReportText::GetActualStyleAsText(node, names, values, Fonts);
    EXPECT_EQ(Lines(names, values), GoldenActual);
}

} // namespace
