#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "engine/css/ColorParser.h"
#include "engine/css/ValueParsers.h"
#include "support/Printers.h"

namespace {

TEST(ValueParsersTest, LengthParsers) {
    enum TVariant { Plain, OrNone, OrAuto, Frame };
    const struct {
        const char* Name;
        TVariant Variant;
        const char16_t* Text;
        uint8_t Code;
        float Value;
    } cases[] = {
        {"Pixels", Plain, u"12px", 9, 12},
        {"Percent", Plain, u"50%", 8, 50},
        {"PercentWithSpace", Plain, u"50 %", 8, 50},
        {"Number", Plain, u"1.5", 12, 1.5f},
        {"SignAndLeadingDot", Plain, u"+.5em", 1, 0.5f},
        {"NegativeLeadingDot", Plain, u"-.5pt", 6, -0.5f},
        {"UnitIgnoresCase", Plain, u"2PC", 7, 2},
        {"Exponent", Plain, u"1e3px", 0, 0},
        {"Comma", Plain, u"1,5em", 0, 0},
        {"SpaceInside", Plain, u"12 px", 9, 12},
        {"SpaceInNumber", Plain, u"1 2px", 0, 0},
        {"TwoDots", Plain, u"1.2.3", 0, 0},
        {"Expression", Plain, u"expression(1)", 0, 0},
        {"Empty", Plain, u"", 0, 0},
        {"UnitOnly", Plain, u"px", 0, 0},
        {"NoneOnlyWhereAllowed", Plain, u"none", 0, 0},
        {"None", OrNone, u"none", 11, 0},
        {"Auto", OrAuto, u"AUTO", 10, 0},
        {"AutoNotInPlain", Plain, u"auto", 0, 0},
        {"FrameStar", Frame, u"*", 15, 1},
        {"FrameStars", Frame, u"3*", 15, 3},
        {"FrameExpressionIsANumberText", Frame, u"expression(1)", 0, 0},
        {"HugeNumberClamps", Plain, u"1000000000000000000000000000000000000000000000000000", 12,
         3.40282347e38f},
        {"HugeNegativeNumberClamps", Plain, u"-1000000000000000000000000000000000000000000000000000px", 9,
         -3.40282347e38f},
    };
    for (const auto& c : cases) {
        uint8_t code = 99;
        float value = 99;
        const QString text = QString::fromUtf16(c.Text);
        switch (c.Variant) {
        case Plain:
            StrToLength(text, code, value);
            break;
        case OrNone:
            StrToLengthOrNone(text, code, value);
            break;
        case OrAuto:
            StrToLengthOrAuto(text, code, value);
            break;
        case Frame:
            EXPECT_TRUE(StrToFrameLength(text, code, value));
            break;
        }
        EXPECT_EQ(code, c.Code) << c.Name;
        EXPECT_FLOAT_EQ(value, c.Value) << c.Name;
    }
}

TEST(ValueParsersTest, HtmlFontSizes) {
    const struct {
        const char16_t* Text;
        uint8_t Code;
    } cases[] = {{u"3", 104},  {u"+2", 111}, {u"-7", 121}, {u"0", 102}, {u"+0", 122},
                 {u"10", 108}, {u"-1", 116}, {u"+6", 115}, {u"big", 0}, {u"2px", 103}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToHTMLFontSize(QString::fromUtf16(c.Text)), c.Code)
            << QString::fromUtf16(c.Text).toStdString();
}

TEST(ValueParsersTest, Colours) {
    const struct {
        const char* Name;
        const char16_t* Text;
        bool Loose;
        int32_t Color;
    } cases[] = {
        {"ShortHex", u"#fff", false, 0x00FFFFFF},
        {"LongHex", u"#ffffff", false, 0x00FFFFFF},
        {"RedInLowByte", u"#ff0000", false, 0x000000FF},
        {"FourDigits", u"#ff00", false, 0x1FFFFFFF},
        {"NotHex", u"#ggg", false, 0x1FFFFFFF},
        {"NameIgnoresCase", u"RED", false, 0x000000FF},
        {"NameIsNotTrimmed", u" red", false, 0x1FFFFFFF},
        {"Rgb", u"rgb(255, 0, 0)", false, 0x000000FF},
        {"RgbPercent", u"rgb(100%,50%,0%)", false, 0x00007FFF},
        {"RgbTextAfterPercentIgnored", u"rgb(50%x,0,0)", false, 0x0000007F},
        {"RgbTwoParts", u"rgb(1,2)", false, 0x1FFFFFFF},
        {"RgbEmptyPart", u"rgb(1,,2)", false, 0x1FFFFFFF},
        {"RgbDecimal", u"rgb(1.5,0,0)", false, 0x1FFFFFFF},
        {"RgbTenDigits", u"rgb(1234567890,0,0)", false, 0x1FFFFFFF},
        // Components beyond 255 clamp (never wrap round), nine digits of percent included.
        {"RgbClamps", u"rgb(256,300,999999999)", false, 0x00FFFFFF},
        {"RgbPercentClamps", u"rgb(101%,0%,999999999%)", false, 0x00FF00FF},
        {"BareHexLoose", u"ff0000", true, 0x000000FF},
        {"BareHexStrict", u"ff0000", false, 0x1FFFFFFF},
        {"BareShortHexLoose", u"abc", true, 0x00CCBBAA},
        {"Transparent", u"transparent", false, 0x20000000},
        {"Invert", u"invert", false, 0x21000000},
        {"Window", u"window", false, 5},
        {"ThreeDFaceIsButtonFace", u"threedface", false, 15},
        {"InfoBackground", u"infobackground", false, 24},
        {"ActiveBorder", u"activeborder", false, 10},
        {"UnknownName", u"reddish", false, 0x1FFFFFFF},
    };
    const TSystemColorSnapshot systemColors([](int32_t aIndex) { return uint32_t(aIndex); });
    for (const auto& c : cases)
        EXPECT_EQ(StrToColor(QString::fromUtf16(c.Text), c.Loose, systemColors), c.Color) << c.Name;
}

TEST(ValueParsersTest, LinkAndMediaTypes) {
    TLinkType set = 0;
    StrToLinkTypes(u"Stylesheet  alternate"_qs, set);
    EXPECT_EQ(set, (1u << LINK_TYPE_STYLESHEET) | (1u << LINK_TYPE_ALTERNATE));
    set = 0;
    StrToLinkTypes(u"foaf nofollow"_qs, set);
    EXPECT_EQ(set, (1u << 7) | (1u << 8));
    set = 0;
    StrToLinkTypes(u"sidebar"_qs, set);
    EXPECT_EQ(set, 1u << LINK_TYPE_UNKNOWN);
    set = 4;
    StrToLinkTypes(QString(), set);
    EXPECT_EQ(set, 4u);

    EXPECT_EQ(StrToMediaTypes(u"screen, print"_qs), 40u);
    EXPECT_EQ(StrToMediaTypes(QString()), 4096u);
    EXPECT_EQ(StrToMediaTypes(u"aural"_qs), 8192u);
    EXPECT_EQ(StrToMediaTypes(u"ALL"_qs), 511u);
}

TEST(ValueParsersTest, NumberAndKeywordParsers) {
    EXPECT_EQ(StrToIntRange(u"15"_qs, 3, 1, 10), 10);
    EXPECT_EQ(StrToIntRange(u"x"_qs, 3, 1, 10), 3);
    EXPECT_EQ(StrToIntRange(u"1234567890"_qs, 3, 1, 10), 3) << "ten digits";
    EXPECT_EQ(StrToIntMin(u"-5"_qs, 7, 0), 7);
    EXPECT_EQ(StrToEmbedLoop(u"TRUE"_qs), INT32_MAX);
    EXPECT_EQ(StrToEmbedLoop(u"false"_qs), 1);
    EXPECT_EQ(StrToEmbedLoop(u"0"_qs), 1);
    EXPECT_EQ(StrToMarqueeLoop(u"infinite"_qs), INT32_MAX);
    EXPECT_EQ(StrToMarqueeLoop(u"3"_qs), 3);
    EXPECT_EQ(StrToTextAlign(u"Middle"_qs), 52);
    EXPECT_EQ(StrToReplacedAlign(u"absmiddle"_qs), 55);
    EXPECT_EQ(StrToReplacedAlign(u"bottom"_qs), 59);
    EXPECT_EQ(StrToListStyleType(u"I"_qs), 4);
    EXPECT_EQ(StrToListStyleType(u"i"_qs), 5);
    EXPECT_EQ(StrToAreaShape(u"oval"_qs), 1);
    EXPECT_EQ(StrToFrameScrolling(u"maybe"_qs), 1);
    EXPECT_EQ(StrToTableRulesOrDefault(u"x"_qs, 5), 5);
    EXPECT_EQ(StrToClear(u"ALL"_qs), 4);
    EXPECT_EQ(StrToButtonType(u"reset"_qs), 6);
    EXPECT_EQ(StrToMediaType(u"Braille"_qs), 1u);
}

} // namespace
