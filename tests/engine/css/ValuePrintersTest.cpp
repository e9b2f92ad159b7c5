#include <gtest/gtest.h>

#include <QRect>

#include "CSSTestSupport.h"
#include "engine/css/ListMarkers.h"
#include "engine/css/ValuePrinters.h"
#include "support/Printers.h"

namespace {

TEST(ValuePrintersTest, LengthsAndTheirKeywords) {
    EXPECT_EQ(FloatToInspectorStr(9, 12), u"12px"_qs);
    EXPECT_EQ(FloatToInspectorStr(8, 33.33333f), u"33.3333%"_qs);
    EXPECT_EQ(FloatToInspectorStr(15, 2), u"2*"_qs);
    EXPECT_EQ(FloatToInspectorStr(12, -0.00001f), u"0"_qs);
    EXPECT_EQ(FloatToInspectorStr(13, 0), u"shrink-to-fit"_qs);
    EXPECT_EQ(FloatToInspectorStr(14, 1), QString());
    EXPECT_EQ(LineHeightToStr(100, 0), u"normal"_qs);
    EXPECT_EQ(VerticalAlignToStr(60, 0), u"middle"_qs);
    EXPECT_EQ(VerticalAlignToStr(9, 3), u"3px"_qs);
    EXPECT_EQ(FontSizeToStr(122, 0), u"0"_qs);
    EXPECT_EQ(FontSizeToStr(111, 0), u"+2"_qs);
    EXPECT_EQ(FontSizeToStr(121, 0), u"-6"_qs);
    EXPECT_EQ(FontSizeToStr(108, 0), u"xxx-large"_qs);
}

TEST(ValuePrintersTest, ColoursAndSets) {
    EXPECT_EQ(ColorToCSSStr(0x00FFFF00), u"aqua"_qs) << "the first of aqua and cyan";
    EXPECT_EQ(ColorToCSSStr(0x00000001), u"rgb(1, 0, 0)"_qs);
    EXPECT_EQ(ColorToCSSStr(0x1FFFFFFF), u"none"_qs);
    EXPECT_EQ(ColorToCSSStr(0x5C000000), u"link"_qs);
    EXPECT_EQ(ColorToCSSStr(0x5D000000), u"body_color"_qs);
    EXPECT_EQ(ColorToCSSStr(0x40000000), u"activeborder"_qs);
    EXPECT_EQ(TextDecorationToStr(5), u"underline,line-through"_qs);
    EXPECT_EQ(MediaTypesToStr(41), u"Braille,print,screen"_qs);
    EXPECT_EQ(MediaTypesToStr(4096), u"initial"_qs);
    EXPECT_EQ(MediaTypesToStr(8192 | 32), u"screen"_qs);
    EXPECT_EQ(
        LinkTypesToStr((1u << LINK_TYPE_IMAGE_SRC) | (1u << LINK_TYPE_ICON) | (1u << LINK_TYPE_UNKNOWN) | 1u),
        u"alternate,icon,image_src"_qs);
}

TEST(ValuePrintersTest, KeywordPrinters) {
    EXPECT_EQ(DisplayToStr(13), u"run-in"_qs);
    EXPECT_EQ(DisplayToStr(19), u"flex"_qs);
    EXPECT_EQ(DisplayToStr(20), u"inline-flex"_qs);
    EXPECT_EQ(DisplayToStr(21), QString());
    EXPECT_EQ(FlexAlignmentToStr(9), u"auto"_qs);
    EXPECT_EQ(FlexAlignmentToStr(10), QString());
    EXPECT_EQ(FlexDirectionToStr(4), u"column-reverse"_qs);
    EXPECT_EQ(FlexWrapToStr(0), QString());
    EXPECT_EQ(BorderStyleToStr(12), u"hidden"_qs);
    EXPECT_EQ(CSSFloatToStr(4), u"none"_qs);
    EXPECT_EQ(TextAlignToStr(69), u"-internal-start"_qs);
    EXPECT_EQ(ContentToStr(3, u"a"_qs), u"'a'"_qs);
    EXPECT_EQ(ContentToStr(10, QString()), u"no-close-quote"_qs);
    EXPECT_EQ(ContentToStr(0, QString()), QString());
    EXPECT_EQ(FontWeightToStr(13), u"900"_qs);
    EXPECT_EQ(ColumnTypeToStr(9), u"unknown"_qs);
    EXPECT_EQ(DocModeToStr(0), u"ALMOST"_qs);
    EXPECT_EQ(StyleStatusToStr(7), u"[unknown]"_qs);
    EXPECT_EQ(InputTypeToStr(10), u"button"_qs);
    EXPECT_EQ(RectToStr(QRect(QPoint(1, 2), QPoint(10, 20))), u"(1, 2, 11, 21)"_qs);
}

TEST(ValuePrintersTest, ListMarkers) {
    EXPECT_EQ(IntToUpperRomanMarker(1994), u"MCMXCIV."_qs);
    EXPECT_EQ(IntToLowerRomanMarker(4), u"iv."_qs);
    EXPECT_EQ(IntToUpperRomanMarker(4000), u"MMMM."_qs);
    EXPECT_EQ(IntToUpperRomanMarker(0), u"."_qs);
    EXPECT_EQ(IntToUpperRomanMarker(-3), u"."_qs);
    // A page's huge start number gives a decimal marker, not megabytes of "M".
    EXPECT_EQ(IntToUpperRomanMarker(2000000000), u"2000000000."_qs);
    EXPECT_EQ(IntToAlphaMarker(28, false), u"ab."_qs);
    EXPECT_EQ(IntToAlphaMarker(26, true), u"Z."_qs);
    EXPECT_EQ(IntToAlphaMarker(702, false), u"zz."_qs);
    EXPECT_EQ(IntToAlphaMarker(0, false), u"."_qs);
    EXPECT_EQ(IntToDecimalMarker(7, true), u"07."_qs);
    EXPECT_EQ(IntToDecimalMarker(-7, true), u"-07."_qs);
    EXPECT_EQ(IntToDecimalMarker(-17, true), u"-17."_qs);
    EXPECT_EQ(IntToGreekMarker(1), QString(QChar(0x03B1)) + u'.');
    EXPECT_EQ(IntToGreekMarker(17), QString(QChar(0x03C1)) + u'.');
    EXPECT_EQ(IntToGreekMarker(18), QString(QChar(0x03C3)) + u'.');
    EXPECT_EQ(IntToGreekMarker(24), QString(QChar(0x03C9)) + u'.');
}

} // namespace
