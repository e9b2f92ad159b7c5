// FIELDSET and LEGEND: the legend found, placed on the top border and the border's gap under it.
#include <gtest/gtest.h>

#include <QString>

#include "ControlPageFixture.h"
#include "engine/elements/FieldsetElements.h"

using namespace Qt::StringLiterals;

namespace {

class FieldsetElementsTest : public ControlPageFixture {
protected:
    TFIELDSET_Element& Fieldset() const { return As<TFIELDSET_Element>(u"f"_s); }
    // The id of the fieldset's legend; empty for none.
    QString LegendId() const {
        const TLEGEND_Element* legend = Fieldset().LegendNode();
        return legend != nullptr ? legend->CssId() : QString();
    }
};

TEST_F(FieldsetElementsTest, TheFirstLegendInFlowIsTheFieldsetsLegend) {
    const struct {
        const char* Name;
        const char16_t* Content;
        const char16_t* Legend;
    } cases[] = {
        {"no legend", u"<div>text</div>", u""},
        {"the first of two legends", u"<legend id=a>A</legend><legend id=b>B</legend>", u"a"},
        {"a legend deeper in the fieldset", u"<div><legend id=a>A</legend></div>", u"a"},
        {"a floated legend is not the fieldset's",
         u"<legend id=a style='float:left'>A</legend><legend id=b>B</legend>", u"b"},
        {"an absolutely positioned legend is not the fieldset's",
         u"<legend id=a style='position:absolute'>A</legend>", u""},
        {"a hidden legend is not the fieldset's", u"<legend id=a style='display:none'>A</legend>", u""},
        {"a legend in a nested fieldset belongs to that one", u"<fieldset><legend id=a>A</legend></fieldset>",
         u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(u"<fieldset id=f>"_s + QString::fromUtf16(c.Content) + u"</fieldset>"_s);
        EXPECT_EQ(LegendId(), QString::fromUtf16(c.Legend));
    }
}

TEST_F(FieldsetElementsTest, LegendAlign) {
    const struct {
        const char16_t* Align;
        uint8_t Code;
    } cases[] = {
        {u"", TLEGEND_Element::AlignTop},
        {u"align=LEFT", TLEGEND_Element::AlignLeft},
        {u"align=' right '", TLEGEND_Element::AlignRight},
        {u"align=bottom", TLEGEND_Element::AlignBottom},
        {u"align=middle", TLEGEND_Element::AlignTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Align).toStdString());
        Lay(u"<fieldset id=f><legend id=l "_s + QString::fromUtf16(c.Align) + u">A</legend></fieldset>"_s);
        EXPECT_EQ(As<TLEGEND_Element>(u"l"_s).Align, c.Code);
    }
}

// At 16 px a fieldset has a 2 px groove border, 2 px side margins and padding 5.6 px on top and
// 10 px at the sides: its content box starts at x 14 and y 7.6. The legend moves up by the padding,
// onto the border, and the top border leaves a gap one pixel beyond each of its sides.
TEST_F(FieldsetElementsTest, LegendStandsOnTheTopBorderWithAGapUnderIt) {
    const struct {
        const char* Name;
        const char16_t* Legend;
        const char16_t* Box;
        int32_t GapLeft;
        int32_t GapRight;
    } cases[] = {
        {"at the left", u"<legend id=l style='width:40px'>", u"14 2 44", 13, 58},
        {"align right: at the right end", u"<legend id=l align=right style='width:40px'>", u"742 2 44", 741,
         786},
        {"a legend with margins: the gap from 2 px inside the margins",
         u"<legend id=l style='width:40px;margin:0 3px'>", u"17 2 44", 15, 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(u"<fieldset id=f>"_s + QString::fromUtf16(c.Legend) +
            u"<div style='height:10px'></div></legend><div id=d style='height:20px'></div></fieldset>"_s);
        EXPECT_EQ(Box(u"l"_s).section(u' ', 0, 2).toStdString(), QString::fromUtf16(c.Box).toStdString());
        const TLegendGap gap = Fieldset().LegendGap();
        EXPECT_EQ(gap.Left, c.GapLeft);
        EXPECT_EQ(gap.Right, c.GapRight);
        // The content below the legend is not moved with it.
        EXPECT_EQ(Box(u"d"_s).section(u' ', 0, 1), u"14 17.6"_s);
        const TIntRect border = Fieldset().BorderRect();
        EXPECT_EQ(border.Left, 2);
        EXPECT_EQ(border.Right, 797);
    }
    // Without a legend the border has no gap.
    Lay(u"<fieldset id=f><div style='height:10px'></div></fieldset>"_s);
    EXPECT_EQ(Fieldset().LegendGap().Left, TLegendGap::NoGap);
    EXPECT_EQ(Fieldset().LegendGap().Right, TLegendGap::NoGap);
    EXPECT_EQ(Fieldset().BorderRect().Top, As<TFIELDSET_Element>(u"f"_s).LayoutValues().FinalCoords.top);
}

TEST_F(FieldsetElementsTest, AnotherLayoutDoesNotMoveTheLegendAgain) {
    Lay(u"<fieldset id=f><legend id=l style='width:40px'><div style='height:10px'></div></legend></fieldset>"_s);
    const QString before = Box(u"l"_s);
    Fieldset().SetNodeCoords();
    // Its box is relative to the fieldset's content box: the padding above it.
    EXPECT_FLOAT_EQ(As<TLEGEND_Element>(u"l"_s).LayoutValues().top, -5.6F);
    EXPECT_EQ(Box(u"l"_s), before);
}

} // namespace
