/*
 * Exercises the declaration list directly: giving scores to its entries, typed lookup by property
 * number, the helpers that build user-agent styles, and the text shown by the inspector.
 * Declarations come in by two routes. Parsed text goes through ReadProperties, while the Add
 * helpers append an entry at the end for each call without sorting or merging. The scores decide
 * which declaration of a property wins in the cascade, so several tests pin exact numbers and
 * their order.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "CSSTestSupport.h"
#include "engine/css/CSSDeclarationFactory.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/dom/CSSPorpertiesList.h"
#include "support/Printers.h"

namespace {

// The two setters share the rule for normal declarations, which take the given score as it is, but
// differ for important ones. SetScore adds a bonus to the given score, whereas SetUAScore ignores
// the given score and uses the highest 32-bit value.
TEST(DeclarationListManagerTest, SetScoreAndSetUAScoreTreatImportanceAsTheirRulesSay) {
    TCSSStylePropertiesManager list;
    // The fourth argument marks the declaration as important and the fifth as inherited, so this
    // entry and the next differ in importance, which is what SetScore has to tell apart.
    list.AddByteProperty(42, 1, 0, true, false);
    list.AddByteProperty(45, 4, 0, false, false);
    list.SetScore(101);
    // This is 101 + 1073741823, the important bonus.
    EXPECT_EQ(list.PropList[0]->Score(), 1073741924);
    EXPECT_EQ(list.PropList[1]->Score(), 101);

    TCSSStylePropertiesManager userAgent;
    userAgent.AddDisplay(1, true);
    userAgent.AddFloat(4, false);
    userAgent.SetUAScore(-2097151);
    // The largest int32_t: no other score can outrank an important user-agent declaration.
    EXPECT_EQ(userAgent.PropList[0]->Score(), 2147483647);
    EXPECT_EQ(userAgent.PropList[1]->Score(), -2097151);
}

// Checks the spacing of the score constants rather than any list. Each kind of declaration needs a
// band of its own, so that specificity decides within a band but cannot lift a declaration into
// the next one.
TEST(DeclarationListManagerTest, ScoresOrderTheKindsOfDeclarations) {
    // Scores of one property as the cascade sees them, from the weakest to the strongest.
    const int32_t userAgent = CSSScore::UserAgent + 1;  // a user-agent rule "p"
    const int32_t rule = 1;                             // a style sheet rule "p"
    // Stands for a specificity far above that of ordinary selectors; it must still lose to the
    // style attribute.
    const int32_t highRule = 10000;                     // a rule of great specificity
    const int32_t attribute = CSSScore::StyleAttribute; // the style attribute
    // The weakest important rule. It has to beat even a normal style attribute, so the bonus must
    // be larger than the style attribute's score.
    const int32_t importantRule = 1 + CSSScore::ImportantBonus;
    // The sum has to fit in int32_t and still stay below the user agent's important score, so
    // neither constant can be raised freely.
    const int32_t importantAttribute = CSSScore::StyleAttribute + CSSScore::ImportantBonus;
    EXPECT_LT(userAgent, rule);
    EXPECT_LT(highRule, attribute);
    EXPECT_LT(attribute, importantRule);
    EXPECT_LT(importantRule, importantAttribute);
    EXPECT_LT(importantAttribute, CSSScore::UserAgentImportant);
}

// Declared returns the entry with the given number cast to the class asked for, or null. Null
// therefore has two causes, a property that is not declared and a declaration of a different
// class, and both are tried here.
TEST(DeclarationListManagerTest, DeclaredAnswersTheDeclarationOfItsClassOrNothing) {
    TCSSStylePropertiesManager list;
    list.ReadProperties(u"width: inherit; color: red; font-weight: bold; background-position: 10px 20%"_qs,
                        &TestBaseURI(), CSSScore::StyleAttribute, TestDocument(false));
    const auto* width = list.Declared<TCSSStyleDoubleTypeProperty>(115);
    ASSERT_NE(width, nullptr);
    // A declaration of inherit is still an entry with a score of its own; only its flag tells a
    // reader to take the parent's value.
    EXPECT_TRUE(width->Inherit());
    EXPECT_EQ(width->Score(), CSSScore::StyleAttribute);
    EXPECT_EQ(list.Declared<TCSSStyleDoubleTypeProperty>(52), nullptr) << "height is not declared";

    const auto* color = list.Declared<TCSSStyleColorProperty>(33);
    ASSERT_NE(color, nullptr);
    // Red sits in the lowest byte, so pure red is 0xFF and not 0xFF0000.
    EXPECT_EQ(color->Value(), 0x000000FF);
    EXPECT_EQ(list.Declared<TCSSStyleColorProperty>(3), nullptr);
    // Number 33 is declared, but as a colour. Returning null here keeps a caller from reading a
    // colour object as a byte property.
    EXPECT_EQ(list.Declared<TCSSStyleByteProperty>(33), nullptr) << "a declaration of another class";

    const auto* weight = list.Declared<TCSSStyleByteProperty>(51);
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->Value(), 2);
    EXPECT_TRUE(list.HasProperty(51));
    EXPECT_FALSE(list.HasProperty(50));

    const auto* position = list.Declared<TCSSStyleDoubleDoubleTypeProperty>(5);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->ValueH(), 10.0f);
    // Each axis carries its own unit: 9 for the pixels of the horizontal value and 8 for the
    // percentage of the vertical one.
    EXPECT_EQ(position->ValueHType(), 9);
    EXPECT_EQ(position->ValueV(), 20.0f);
    EXPECT_EQ(position->ValueVType(), 8);
    EXPECT_FALSE(position->Inherit());
}

TEST(DeclarationListManagerTest, EachUserAgentHelperDeclaresItsPropertyAsTheTableMakesIt) {
    // The helpers name their properties; the cascade reads a declaration as its property's row says,
    // so a helper of the wrong number or class would corrupt the style it feeds.
    const struct {
        // A plain function pointer is enough, because the lambdas below capture nothing and
        // convert to it.
        void (*Add)(TCSSStylePropertiesManager&);
        // Separated by single spaces, as the names are joined that way for the comparison. Helpers
        // that declare several properties list them all: AddMargin gives the four sides in
        // ascending order of number, bottom, left, right, top.
        const char16_t* Names; // of the declarations the helper adds, in order
    } cases[] = {
        {[](TCSSStylePropertiesManager& aList) { aList.AddPaddingLeft(1, UnitCode::Px, false); },
         u"padding-left"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddPaddingTop(1, UnitCode::Px, false); },
         u"padding-top"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddPaddingRight(1, UnitCode::Px, false); },
         u"padding-right"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddPaddingBottom(1, UnitCode::Px, false); },
         u"padding-bottom"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderLeftWidth(1, UnitCode::Px, false); },
         u"border-left-width"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderTopWidth(1, UnitCode::Px, false); },
         u"border-top-width"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderRightWidth(1, UnitCode::Px, false); },
         u"border-right-width"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderBottomWidth(1, UnitCode::Px, false); },
         u"border-bottom-width"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderStyleLeft(1, false); }, u"border-left-style"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderStyleTop(1, false); }, u"border-top-style"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderStyleRight(1, false); },
         u"border-right-style"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderStyleBottom(1, false); },
         u"border-bottom-style"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderColorLeft(1, false); }, u"border-left-color"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderColorTop(1, false); }, u"border-top-color"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderColorRight(1, false); },
         u"border-right-color"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderColorBottom(1, false); },
         u"border-bottom-color"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBorderCollpase(1, false); }, u"border-collapse"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMarginLeft(1, UnitCode::Px, false); },
         u"margin-left"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMarginTop(1, UnitCode::Px, false); },
         u"margin-top"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMarginRight(1, UnitCode::Px, false); },
         u"margin-right"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMarginBottom(1, UnitCode::Px, false); },
         u"margin-bottom"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddFontSize(1, UnitCode::Px, false); }, u"font-size"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddFontWeight(1, false); }, u"font-weight"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddFontStyle(1, false); }, u"font-style"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddFontVariant(1, false); }, u"font-variant"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddLineHeight(1, UnitCode::Px, false); },
         u"line-height"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddColor(1, false); }, u"color"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBackgroundColor(1, false); }, u"background-color"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddPosition(1, false); }, u"position"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddFloat(1, false); }, u"float"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddWidth(1, UnitCode::Px, false); }, u"width"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddHeight(1, UnitCode::Px, false); }, u"height"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddListStylePosition(1, false); },
         u"list-style-position"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddListStylePositionInherit(); },
         u"list-style-position"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddListStyleType(1, false); }, u"list-style-type"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddVisibility(1, false); }, u"visibility"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddWhiteSpace(1, false); }, u"white-space"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddTextAlign(1, false); }, u"text-align"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddVerticalAlign(1, UnitCode::Px, false); },
         u"vertical-align"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddContent(u"x"_qs, 3, false); }, u"content"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddTextDecoration(1, false); }, u"text-decoration"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddTextTransform(1, false); }, u"text-transform"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddDisplay(1, false); }, u"display"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddCaptionSide(1, false); }, u"caption-side"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddBackgroundImage(u"x"_qs, 2, false); },
         u"background-image"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddEmptyCells(1, false); }, u"empty-cells"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddClear(1, false); }, u"clear"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddDirection(1, false); }, u"direction"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMinHeight(1, UnitCode::Px, false); },
         u"min-height"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMaxHeight(1, UnitCode::Px, false); },
         u"max-height"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMinWidth(1, UnitCode::Px, false); }, u"min-width"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMaxWidth(1, UnitCode::Px, false); }, u"max-width"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddTextIndent(1, UnitCode::Px, false); },
         u"text-indent"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddWordSpacing(1, UnitCode::Px, false); },
         u"word-spacing"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddLetterSpacing(1, UnitCode::Px, false); },
         u"letter-spacing"},
        {[](TCSSStylePropertiesManager& aList) {
             // Both lengths come first and both units after them. The helper makes a single
             // declaration that holds the pair, so only one name is expected.
             aList.AddBorderSpacing(1, 1, UnitCode::Px, UnitCode::Px, false);
         },
         u"border-spacing"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddMargin(1, UnitCode::Px, false); },
         u"margin-bottom margin-left margin-right margin-top"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddFontFamily(1, false); }, u"font-family"},
        {[](TCSSStylePropertiesManager& aList) { aList.AddOverflow(1, false); }, u"overflow-x overflow-y"},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, so that it holds nothing but what this helper added.
        TCSSStylePropertiesManager list;
        c.Add(list);
        QStringList names;
        for (const auto& declaration : list.PropList) {
            const uint8_t number = declaration->PropertyNumber();
            // The table of properties is indexed by property number, so its entry at that position
            // supplies the name.
            names.append(TCSSPorpertiesList::ItemList()[number].name.toString());
            const auto made = CreateDeclaration(number);
            // Asserted and not just expected, since the result is dereferenced below. A null would
            // mean that the helper used a number for which the factory makes no declaration.
            ASSERT_NE(made, nullptr) << names.last().toStdString();
            const TCSSStyleProperty& added = *declaration;
            const TCSSStyleProperty& fresh = *made;
            // Applied to references to a polymorphic base, typeid gives the class of the actual
            // object. The match is exact: a class derived from the right one would fail, where a
            // dynamic_cast would let it through.
            EXPECT_EQ(typeid(added), typeid(fresh)) << names.last().toStdString();
        }
        // Comparing the joined text checks number, order and count at once, as a missing or
        // additional declaration changes it.
        EXPECT_EQ(names.join(u' '), QString::fromUtf16(c.Names));
    }
}

// Unlike parsed blocks, which are sorted, the helpers leave entries in call order: 22 stands after
// 77 in the dump. Code that searches by ascending number cannot assume that order for a list built
// this way.
TEST(DeclarationListManagerTest, UserAgentHelpersAppendInCallOrderWithTheirScores) {
    TCSSStylePropertiesManager list;
    list.AddMargin(10, UnitCode::Px, false);
    list.AddOverflow(2, true);
    // The dump shows how values and units pair up: 1 goes with pixels (code 9) and 2 with em (code
    // 1).
    list.AddBorderSpacing(1, 2, UnitCode::Px, UnitCode::Em, false);
    list.AddFontFamily(2, false);
    list.AddContent(QStringLiteral("x"), 3, false);
    EXPECT_EQ(RawDump(list),
              u"61=10/9; 62=10/9; 63=10/9; 64=10/9; 76=2!; 77=2!; 22=1/9 2/1; 47=i2; 34=3'x'"_qs);
    // The first four entries are the margins from AddMargin. Without importance a helper gives the
    // user agent's base score, which is negative and so loses to any style sheet rule.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list.PropList[i]->Score(), -2097152);
    // Index 4 is the first of the two overflow entries, added as important and therefore at the
    // highest score.
    EXPECT_EQ(list.PropList[4]->Score(), 2147483647);
}

TEST(DeclarationListManagerTest, InspectorPrintsFontFamiliesFlagsAndNothingForAnEmptyList) {
    TCSSStylePropertiesManager list;
    // The number is an index into the font list, so 0 and 3 print as font names. Both declarations
    // appear in the output, because appending does not replace an earlier one of the same
    // property.
    list.AddFontFamily(0, false);
    list.AddFontFamily(3, false);
    // Prints as "inherit": with the inherit flag set, the stored length is left out of the text.
    list.AddDoubleTypeProperty(115, UnitCode::Px, 1, 0, true, true);
    list.AddColor(0x0000FF, false);
    // A plain number prints without a unit, in contrast to a length.
    list.AddDoubleTypeProperty(63, UnitCode::Number, 0, 0, true, false);
    // The apostrophe in the value is doubled in the output, so that it does not read as the end of
    // the quoted text.
    list.AddStringTypeProperty(4, 2, QStringLiteral("it's.png"), 0, false, false);
    list.AddByteProperty(0, 1, 0, false, false); // azimuth: no value text
    EXPECT_EQ(InspectorDump(list),
              u"font-family: 'Times New Roman'; font-family: 'Courier New'; width: inherit !important; "
              u"color: red; margin-right: 0 !important; background-image: 'it''s.png'; : "_qs);

    TCSSStylePropertiesManager empty;
    // Starts with an entry already in place to show that an empty list neither clears the caller's
    // lists nor adds to them.
    QStringList names {QStringLiteral("kept")};
    QStringList values;
    empty.GetAllPropertiesAsText(names, values, TestFonts());
    EXPECT_EQ(names, QStringList {QStringLiteral("kept")});
    EXPECT_TRUE(values.isEmpty());
}

} // namespace
