#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "engine/css/CSSStyleByteProperty.h"
#include "support/Printers.h"

namespace {

TEST(DeclarationListManagerTest, SetScoreAndSetUAScoreTreatImportanceAsTheirRulesSay) {
    TCSSStylePropertiesManager list;
    list.AddByteProperty(42, 1, 0, true, false);
    list.AddByteProperty(45, 4, 0, false, false);
    list.SetScore(101);
    EXPECT_EQ(list.PropList[0]->Score(), 1073741924);
    EXPECT_EQ(list.PropList[1]->Score(), 101);

    TCSSStylePropertiesManager userAgent;
    userAgent.AddDisplay(1, true);
    userAgent.AddFloat(4, false);
    userAgent.SetUAScore(-2097151);
    EXPECT_EQ(userAgent.PropList[0]->Score(), 2147483647);
    EXPECT_EQ(userAgent.PropList[1]->Score(), -2097151);
}

TEST(DeclarationListManagerTest, ScoresOrderTheKindsOfDeclarations) {
    // Scores of one property as the cascade sees them, from the weakest to the strongest.
    const int32_t userAgent = CSSScore::UserAgent + 1;  // a user-agent rule "p"
    const int32_t rule = 1;                             // a style sheet rule "p"
    const int32_t highRule = 10000;                     // a rule of great specificity
    const int32_t attribute = CSSScore::StyleAttribute; // the style attribute
    const int32_t importantRule = 1 + CSSScore::ImportantBonus;
    const int32_t importantAttribute = CSSScore::StyleAttribute + CSSScore::ImportantBonus;
    EXPECT_LT(userAgent, rule);
    EXPECT_LT(highRule, attribute);
    EXPECT_LT(attribute, importantRule);
    EXPECT_LT(importantRule, importantAttribute);
    EXPECT_LT(importantAttribute, CSSScore::UserAgentImportant);
}

TEST(DeclarationListManagerTest, TypedGettersAnswerTheDeclarationOrTheirAbsentValues) {
    TCSSStylePropertiesManager list;
    list.ReadProperties(u"width: inherit; color: red; font-weight: bold; background-position: 10px 20%"_qs,
                        &TestBaseURI(), CSSScore::StyleAttribute, TestDocument(false));
    float value = -1;
    uint8_t type = 99;
    bool inherit = false;
    int32_t score = 0;
    EXPECT_TRUE(list.GetDoubleProperty(115, value, type, inherit, score));
    EXPECT_TRUE(inherit);
    EXPECT_EQ(score, CSSScore::StyleAttribute);
    EXPECT_FALSE(list.GetDoubleProperty(52, value, type, inherit, score));
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(inherit);
    EXPECT_EQ(score, INT32_MIN);

    int32_t color = 0;
    EXPECT_TRUE(list.GetColorPropertyValue(33, color));
    EXPECT_EQ(color, 0x000000FF);
    EXPECT_FALSE(list.GetColorPropertyValue(3, color));
    EXPECT_EQ(color, ColorCode::NoColor);

    uint8_t weight = 0;
    EXPECT_TRUE(list.GetBytePropertyValue(51, weight));
    EXPECT_EQ(weight, 2);
    EXPECT_TRUE(list.HasProperty(51));
    EXPECT_FALSE(list.HasProperty(50));

    float h = 0;
    float v = 0;
    uint8_t hType = 0;
    uint8_t vType = 0;
    EXPECT_TRUE(list.GetDoubleDoubleProperty(5, h, v, hType, vType, inherit, score));
    EXPECT_EQ(h, 10.0f);
    EXPECT_EQ(hType, 9);
    EXPECT_EQ(v, 20.0f);
    EXPECT_EQ(vType, 8);
    EXPECT_FALSE(inherit);
}

TEST(DeclarationListManagerTest, UserAgentHelpersAppendInCallOrderWithTheirScores) {
    TCSSStylePropertiesManager list;
    list.AddMargin(10, UnitCode::Px, false);
    list.AddOverflow(2, true);
    list.AddBorderSpacing(1, 2, UnitCode::Px, UnitCode::Em, false);
    list.AddFontFamily(2, false);
    list.AddContent(QStringLiteral("x"), 3, false);
    EXPECT_EQ(RawDump(list),
              u"61=10/9; 62=10/9; 63=10/9; 64=10/9; 76=2!; 77=2!; 22=1/9 2/1; 47=i2; 34=3'x'"_qs);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list.PropList[i]->Score(), -2097152);
    EXPECT_EQ(list.PropList[4]->Score(), 2147483647);
}

TEST(DeclarationListManagerTest, InspectorPrintsFontFamiliesFlagsAndNothingForAnEmptyList) {
    TCSSStylePropertiesManager list;
    list.AddFontFamily(0, false);
    list.AddFontFamily(3, false);
    list.AddDoubleTypeProperty(115, UnitCode::Px, 1, 0, true, true);
    list.AddColor(0x0000FF, false);
    list.AddDoubleTypeProperty(63, UnitCode::Number, 0, 0, true, false);
    list.AddStringTypeProperty(4, 2, QStringLiteral("it's.png"), 0, false, false);
    list.AddByteProperty(0, 1, 0, false, false); // azimuth: no value text
    EXPECT_EQ(InspectorDump(list),
              u"font-family: 'Times New Roman'; font-family: 'Courier New'; width: inherit !important; "
              u"color: red; margin-right: 0 !important; background-image: 'it''s.png'; : "_qs);

    TCSSStylePropertiesManager empty;
    QStringList names {QStringLiteral("kept")};
    QStringList values;
    empty.GetAllPropertiesAsText(names, values, TestFonts());
    EXPECT_EQ(names, QStringList {QStringLiteral("kept")});
    EXPECT_TRUE(values.isEmpty());
}

} // namespace
