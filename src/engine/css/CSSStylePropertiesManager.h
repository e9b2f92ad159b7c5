/*
 * Declares the class that adds to the list its base class reads and searches. Typed Add methods
 * take each detail of a declaration from the caller, while the named helpers fix the property
 * number, the score and the inherit flag and leave value and importance open. Both kinds end in
 * AddProperty, which appends. Reading goes through Declared, which combines the number search of
 * the base class with a check of the declaration's class.
 */
#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/css/CSSStylePropertiesReader.h"

// The declaration list of a rule or a style attribute: typed access to its declarations, their
// cascade scores, and the helpers with which element classes add user-agent declarations. Lists
// the reader fills are sorted by property number and the typed getters search them; lists the
// helpers fill keep the order of the calls.
class TCSSStylePropertiesManager : public TCSSStylePropertiesReader {
public:
    // The list becomes the owner. A null pointer is ignored, and an existing entry of the same
    // number is not replaced.
    void AddProperty(std::unique_ptr<TCSSStyleProperty> NewProperty);
    // Relies on a binary search, so the answer holds for a list in ascending property number.
    [[nodiscard]] bool HasProperty(uint8_t PropNumber) const;
    // Every declaration gets aNewScore, an important one 0x3FFFFFFF more.
    void SetScore(int32_t NewScore);
    // Every declaration that is not important gets aNewScore.
    void SetUAScore(int32_t NewScore);

    // In this group aScore is stored unchanged, also with IsImportant true; the bonus for
    // importance comes only from SetScore or from the caller.
    void AddStringProperty(uint8_t PropNumber, const QString& aValue, int32_t aScore, bool IsImportant,
                           bool IsInherit);
    // aValueType tells how aValue is to be understood. The reader's image properties, for example,
    // use the kind 2 for an address and leave the text empty for other kinds.
    void AddStringTypeProperty(uint8_t PropNumber, uint8_t aValueType, const QString& aValue, int32_t aScore,
                               bool IsImportant, bool IsInherit);
    void AddByteProperty(uint8_t PropNumber, uint8_t aValue, int32_t aScore, bool IsImportant,
                         bool IsInherit);
    void AddIntegerProperty(uint8_t PropNumber, int32_t aValue, int32_t aScore, bool IsImportant,
                            bool IsInherit);
    // A keyword such as "auto" is passed as aValueType with the value 0; aValue counts only when
    // the type is a unit.
    void AddDoubleTypeProperty(uint8_t PropNumber, uint8_t aValueType, float aValue, int32_t aScore,
                               bool IsImportant, bool IsInherit);
    void AddColorProperty(uint8_t PropNumber, uint8_t aValueType, int32_t aValue, int32_t aScore,
                          bool IsImportant, bool IsInherit);
    // Order of arguments: both types, then both values. AddBorderSpacing has them the other way
    // round.
    void AddDoubleDoubleTypeProperty(uint8_t PropNumber, uint8_t aValueTypeH, uint8_t aValueTypeV,
                                     float aValueH, float aValueV, int32_t aScore, bool IsImportant,
                                     bool IsInherit);

    // The declaration of the property when the list has one of class TProp, else nullptr.
    template <class TProp> [[nodiscard]] const TProp* Declared(uint8_t aPropNumber) const {
        // Find gives nullptr when the number is absent, and dynamic_cast of a null pointer is null
        // again, so no separate test is needed. The caller cannot tell an absent property from one
        // of another class; HasProperty can.
        return dynamic_cast<const TProp*>(Find(aPropNumber));
    }

    // User-agent declarations: score 0x7FFFFFFF when important, else -2097152; never inherited.
    void AddPaddingLeft(float aValue, uint8_t aValueType, bool IsImportant);
    // The helpers for the sides of a box are declared as left, top, right, bottom, which is not
    // the order of their property numbers. Calling them in this order gives a list that is not
    // sorted.
    void AddPaddingTop(float aValue, uint8_t aValueType, bool IsImportant);
    void AddPaddingRight(float aValue, uint8_t aValueType, bool IsImportant);
    void AddPaddingBottom(float aValue, uint8_t aValueType, bool IsImportant);
    void AddBorderLeftWidth(float aValue, uint8_t aValueType, bool IsImportant);
    void AddBorderTopWidth(float aValue, uint8_t aValueType, bool IsImportant);
    void AddBorderRightWidth(float aValue, uint8_t aValueType, bool IsImportant);
    void AddBorderBottomWidth(float aValue, uint8_t aValueType, bool IsImportant);
    void AddBorderStyleLeft(uint8_t aValue, bool IsImportant);
    void AddBorderStyleTop(uint8_t aValue, bool IsImportant);
    void AddBorderStyleRight(uint8_t aValue, bool IsImportant);
    void AddBorderStyleBottom(uint8_t aValue, bool IsImportant);
    void AddBorderColorLeft(int32_t aValue, bool IsImportant);
    void AddBorderColorTop(int32_t aValue, bool IsImportant);
    void AddBorderColorRight(int32_t aValue, bool IsImportant);
    void AddBorderColorBottom(int32_t aValue, bool IsImportant);
    // A single spacing for both directions has to be passed twice; unlike the reader, this method
    // does not copy the horizontal value to the vertical one.
    void AddBorderSpacing(float aValueH, float aValueV, uint8_t aValueHType, uint8_t aValueVType,
                          bool IsImportant);
    void AddBorderCollpase(uint8_t aValue, bool IsImportant);
    void AddMarginLeft(float aValue, uint8_t aValueType, bool IsImportant);
    void AddMarginTop(float aValue, uint8_t aValueType, bool IsImportant);
    void AddMarginRight(float aValue, uint8_t aValueType, bool IsImportant);
    void AddMarginBottom(float aValue, uint8_t aValueType, bool IsImportant);
    // margin-bottom, margin-left, margin-right and margin-top, in that order.
    void AddMargin(float aValue, uint8_t aValueType, bool IsImportant);
    void AddFontSize(float aValue, uint8_t aValueType, bool IsImportant);
    // aValue: 1-based index into the document's font names; 0 or less is the default font.
    void AddFontFamily(int32_t aValue, bool IsImportant);
    void AddFontWeight(uint8_t aValue, bool IsImportant);
    void AddFontStyle(uint8_t aValue, bool IsImportant);
    void AddFontVariant(uint8_t aValue, bool IsImportant);
    // A type for normal, with the value 0, stands for the keyword; a plain number is a length type
    // of its own.
    void AddLineHeight(float aValue, uint8_t aValueType, bool IsImportant);
    void AddColor(int32_t aValue, bool IsImportant);
    void AddBackgroundColor(int32_t aValue, bool IsImportant);
    // overflow-x, then overflow-y.
    void AddOverflow(uint8_t aValue, bool IsImportant);
    void AddPosition(uint8_t aValue, bool IsImportant);
    void AddFloat(uint8_t aValue, bool IsImportant);
    void AddWidth(float aValue, uint8_t aValueType, bool IsImportant);
    void AddHeight(float aValue, uint8_t aValueType, bool IsImportant);
    void AddListStylePosition(uint8_t aValue, bool IsImportant);
    // "list-style-position: inherit" at the user-agent weight.
    void AddListStylePositionInherit();
    void AddListStyleType(uint8_t aValue, bool IsImportant);
    void AddVisibility(uint8_t aValue, bool IsImportant);
    void AddWhiteSpace(uint8_t aValue, bool IsImportant);
    void AddTextAlign(uint8_t aValue, bool IsImportant);
    // Takes a length and a type because the property accepts both lengths and keywords, with the
    // keyword code going into aValueType.
    void AddVerticalAlign(float aValue, uint8_t aValueType, bool IsImportant);
    void AddContent(const QString& aValue, uint8_t aValueType, bool IsImportant);
    void AddTextDecoration(uint8_t aValue, bool IsImportant);
    void AddTextTransform(uint8_t aValue, bool IsImportant);
    void AddDisplay(uint8_t aValue, bool IsImportant);
    void AddCaptionSide(uint8_t aValue, bool IsImportant);
    // The text is stored without a referer and is not resolved against a base URI.
    void AddBackgroundImage(const QString& aValue, uint8_t aValueType, bool IsImportant);
    void AddEmptyCells(uint8_t aValue, bool IsImportant);
    void AddClear(uint8_t aValue, bool IsImportant);
    void AddDirection(uint8_t aValue, bool IsImportant);
    void AddMinHeight(float aValue, uint8_t aValueType, bool IsImportant);
    void AddMaxHeight(float aValue, uint8_t aValueType, bool IsImportant);
    void AddMinWidth(float aValue, uint8_t aValueType, bool IsImportant);
    void AddMaxWidth(float aValue, uint8_t aValueType, bool IsImportant);
    void AddTextIndent(float aValue, uint8_t aValueType, bool IsImportant);
    void AddWordSpacing(float aValue, uint8_t aValueType, bool IsImportant);
    void AddLetterSpacing(float aValue, uint8_t aValueType, bool IsImportant);

private:
    // The untyped lookup behind Declared. The result points into the list's own objects, so it
    // must not be kept after the entry is gone.
    [[nodiscard]] const TCSSStyleProperty* Find(uint8_t aPropNumber) const;
    // These four adders fix what the named helpers have in common: the score picked by importance
    // and an inherit flag of false. Choose the one whose class matches what the reader creates for
    // the same number, or Declared will not find the entry.
    void AddUALength(uint8_t aPropNumber, float aValue, uint8_t aValueType, bool IsImportant);
    void AddUAKeyword(uint8_t aPropNumber, uint8_t aValue, bool IsImportant);
    void AddUAColor(uint8_t aPropNumber, int32_t aValue, bool IsImportant);
    void AddUAText(uint8_t aPropNumber, const QString& aValue, uint8_t aValueType, bool IsImportant);
};
