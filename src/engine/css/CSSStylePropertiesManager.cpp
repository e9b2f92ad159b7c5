/*
 * Builds declarations and appends them to PropList, the list that the reader base class parses
 * into and searches. The typed Add methods get a new object from NewDeclaration with its number,
 * score, importance and inherit flag set, store the value in it and hand it to AddProperty. The
 * named helpers supply a fixed property number and a score chosen by importance. Nothing here
 * sorts the list or replaces an earlier entry, while Find and HasProperty use the base class's
 * binary search, so lookups depend on additions made in ascending property number. The score
 * setters rewrite what is already in the list and do not affect later additions.
 */
#include "engine/css/CSSStylePropertiesManager.h"

#include <algorithm>

#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"

namespace {

// The result is final: an important declaration takes its own fixed score here and gets no
// ImportantBonus on top, unlike in SetScore.
int32_t UAScore(bool aImportant) {
    return aImportant ? CSSScore::UserAgentImportant : CSSScore::UserAgent;
}

// The common first step of the typed Add methods. TProp must be constructible from the property
// number and have the three setters; the caller then stores the value through the concrete type,
// before the pointer is converted to the base class in AddProperty.
template <class TProp>
std::unique_ptr<TProp> NewDeclaration(uint8_t aNumber, int32_t aScore, bool aImportant, bool aInherit) {
    auto property = std::make_unique<TProp>(aNumber);
    // The score is stored as given, even when aImportant is true. A caller that wants the bonus
    // for importance has to include it in aScore.
    property->SetScore(aScore);
    property->SetImportant(aImportant);
    property->SetInherit(aInherit);
    return property;
}

} // namespace

// Takes ownership and appends at the end, with no check for a declaration of the same number.
// Adding 82 and then 80 leaves the list as 82, 80; a search for 80 then compares with 82, looks
// only to the left and reports it absent.
void TCSSStylePropertiesManager::AddProperty(std::unique_ptr<TCSSStyleProperty> NewProperty) {
    // A null pointer is dropped, because the loops and searches over PropList dereference each
    // entry without a test.
    if (NewProperty != nullptr)
        PropList.push_back(std::move(NewProperty));
}

// True for a declaration of any class, also one that only says "inherit". Declared is the stricter
// question, since it asks for the class too.
bool TCSSStylePropertiesManager::HasProperty(uint8_t PropNumber) const {
    return SearchProperty(PropNumber) >= 0;
}

// Rewrites the score of each entry, whatever it was before, so user-agent scores given by the
// helpers are lost as well. Importance itself stays as it is and only decides which of the two
// scores is used.
void TCSSStylePropertiesManager::SetScore(int32_t NewScore) {
    // The sum is formed in 64 bits and capped, because a high NewScore plus the bonus would
    // overflow 32 bits. With the bonus of 0x3FFFFFFF, a score of 10 becomes 1073741833, and a
    // score of INT32_MAX stays INT32_MAX. No lower limit is needed, as the bonus is positive.
    const int32_t important =
        static_cast<int32_t>(std::min<int64_t>(int64_t(NewScore) + CSSScore::ImportantBonus, INT32_MAX));
    for (const auto& property : PropList)
        property->SetScore(property->Important() ? important : NewScore);
}

// Important declarations keep the score they already have, such as the one UAScore gave them. This
// is the difference from SetScore, which moves both kinds.
void TCSSStylePropertiesManager::SetUAScore(int32_t NewScore) {
    for (const auto& property : PropList)
        if (!property->Important())
            property->SetScore(NewScore);
}

void TCSSStylePropertiesManager::AddStringProperty(uint8_t PropNumber, const QString& aValue, int32_t aScore,
                                                   bool IsImportant, bool IsInherit) {
    // The property stays in a pointer to its concrete class until the value is set; AddProperty
    // sees only the base class, through which the value setter is not reached here.
    auto property = NewDeclaration<TCSSStyleStringProperty>(PropNumber, aScore, IsImportant, IsInherit);
    property->SetValue(aValue);
    AddProperty(std::move(property));
}

// The type comes before the value in the parameters, whereas the named helpers take the value
// first. No referer is set on this path; the reader's own Write for this class does set one.
void TCSSStylePropertiesManager::AddStringTypeProperty(uint8_t PropNumber, uint8_t aValueType,
                                                       const QString& aValue, int32_t aScore,
                                                       bool IsImportant, bool IsInherit) {
    auto property = NewDeclaration<TCSSStyleStringTypeProperty>(PropNumber, aScore, IsImportant, IsInherit);
    property->SetValue(aValue);
    property->SetValueType(aValueType);
    AddProperty(std::move(property));
}

// For properties whose value is a single keyword code. The code is stored unchecked, so the caller
// must pass one that belongs to this property.
void TCSSStylePropertiesManager::AddByteProperty(uint8_t PropNumber, uint8_t aValue, int32_t aScore,
                                                 bool IsImportant, bool IsInherit) {
    auto property = NewDeclaration<TCSSStyleByteProperty>(PropNumber, aScore, IsImportant, IsInherit);
    property->SetValue(aValue);
    AddProperty(std::move(property));
}

// The integer class is separate from the byte class, and a later Declared call must name the same
// class to find the entry.
void TCSSStylePropertiesManager::AddIntegerProperty(uint8_t PropNumber, int32_t aValue, int32_t aScore,
                                                    bool IsImportant, bool IsInherit) {
    auto property = NewDeclaration<TCSSStyleIntegerProperty>(PropNumber, aScore, IsImportant, IsInherit);
    property->SetValue(aValue);
    AddProperty(std::move(property));
}

// aValueType is either a unit or a keyword code. For a keyword the reader stores the value 0 and
// lets the type carry the meaning, so callers should pass the same pair.
void TCSSStylePropertiesManager::AddDoubleTypeProperty(uint8_t PropNumber, uint8_t aValueType, float aValue,
                                                       int32_t aScore, bool IsImportant, bool IsInherit) {
    // The class has to be the one the reader uses for the same property number. When a later parse
    // finds an entry of another class under that number, ReadSingle drops the parsed declaration.
    auto property = NewDeclaration<TCSSStyleDoubleTypeProperty>(PropNumber, aScore, IsImportant, IsInherit);
    property->SetValue(aValue);
    property->SetValueType(aValueType);
    AddProperty(std::move(property));
}

// The colour and its type are stored as two fields. AddUAColor passes the type 1, the same one the
// reader writes for each colour it parses.
void TCSSStylePropertiesManager::AddColorProperty(uint8_t PropNumber, uint8_t aValueType, int32_t aValue,
                                                  int32_t aScore, bool IsImportant, bool IsInherit) {
    auto property = NewDeclaration<TCSSStyleColorProperty>(PropNumber, aScore, IsImportant, IsInherit);
    property->SetValue(aValue);
    property->SetValueType(aValueType);
    AddProperty(std::move(property));
}

// Here both types precede both values, horizontal before vertical in each pair. The types are
// bytes and the values floats, which convert to each other implicitly, so swapped arguments would
// still compile.
void TCSSStylePropertiesManager::AddDoubleDoubleTypeProperty(uint8_t PropNumber, uint8_t aValueTypeH,
                                                             uint8_t aValueTypeV, float aValueH,
                                                             float aValueV, int32_t aScore, bool IsImportant,
                                                             bool IsInherit) {
    auto property =
        NewDeclaration<TCSSStyleDoubleDoubleTypeProperty>(PropNumber, aScore, IsImportant, IsInherit);
    property->SetValueH(aValueH);
    property->SetValueV(aValueV);
    property->SetValueHType(aValueTypeH);
    property->SetValueVType(aValueTypeV);
    AddProperty(std::move(property));
}

// Returns a borrowed pointer to the entry, or nullptr when the search gives a negative index. The
// object belongs to PropList; since the list holds pointers, an insertion elsewhere does not move
// the object itself.
const TCSSStyleProperty* TCSSStylePropertiesManager::Find(uint8_t aPropNumber) const {
    const int32_t index = SearchProperty(aPropNumber);
    // The negative test has to come before the cast, as -1 turned into size_t would be a huge
    // index.
    return index < 0 ? nullptr : PropList[static_cast<size_t>(index)].get();
}

// Note the swap: value then type in the parameters, type then value in the call. The last argument
// is the inherit flag, which is false for all four user-agent adders.
void TCSSStylePropertiesManager::AddUALength(uint8_t aPropNumber, float aValue, uint8_t aValueType,
                                             bool IsImportant) {
    AddDoubleTypeProperty(aPropNumber, aValueType, aValue, UAScore(IsImportant), IsImportant, false);
}

// Only the number, the code and the importance vary between keyword helpers, so score and inherit
// flag are settled here once.
void TCSSStylePropertiesManager::AddUAKeyword(uint8_t aPropNumber, uint8_t aValue, bool IsImportant) {
    AddByteProperty(aPropNumber, aValue, UAScore(IsImportant), IsImportant, false);
}

void TCSSStylePropertiesManager::AddUAColor(uint8_t aPropNumber, int32_t aValue, bool IsImportant) {
    // The type 1 is what the reader's Write stores with a parsed colour, so both sources of a
    // colour look alike to whoever reads the property.
    AddColorProperty(aPropNumber, 1, aValue, UAScore(IsImportant), IsImportant, false);
}

// Stores text and kind only, without a referer. An address passed here is kept as it is given,
// while the reader resolves addresses against the base URI first.
void TCSSStylePropertiesManager::AddUAText(uint8_t aPropNumber, const QString& aValue, uint8_t aValueType,
                                           bool IsImportant) {
    AddStringTypeProperty(aPropNumber, aValueType, aValue, UAScore(IsImportant), IsImportant, false);
}

// The four padding numbers run bottom 79, left 80, right 81, top 82. To keep the list searchable,
// set the sides in that order and not in the CSS order of top, right, bottom, left.
void TCSSStylePropertiesManager::AddPaddingLeft(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(80, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddPaddingTop(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(82, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddPaddingRight(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(81, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddPaddingBottom(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(79, aValue, aValueType, IsImportant);
}

// Border longhands are numbered in groups of colour, style and width: bottom 9 to 11, left 15 to
// 17, right 19 to 21, top 25 to 27. The width is the last of its group, hence 17 for the left
// side.
void TCSSStylePropertiesManager::AddBorderLeftWidth(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(17, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderTopWidth(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(27, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderRightWidth(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(21, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderBottomWidth(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(11, aValue, aValueType, IsImportant);
}

// The style is the middle number of its side's group, one below the width and one above the
// colour.
void TCSSStylePropertiesManager::AddBorderStyleLeft(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(16, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderStyleTop(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(26, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderStyleRight(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(20, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderStyleBottom(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(10, aValue, IsImportant);
}

// The colour is the first number of its side's group, so for a searchable list it is added before
// the style and width of that side.
void TCSSStylePropertiesManager::AddBorderColorLeft(int32_t aValue, bool IsImportant) {
    AddUAColor(15, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderColorTop(int32_t aValue, bool IsImportant) {
    AddUAColor(25, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderColorRight(int32_t aValue, bool IsImportant) {
    AddUAColor(19, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderColorBottom(int32_t aValue, bool IsImportant) {
    AddUAColor(9, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderCollpase(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(12, aValue, IsImportant);
}

// The margin sides follow the same pattern as padding: bottom 61, left 62, right 63, top 64.
void TCSSStylePropertiesManager::AddMarginLeft(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(62, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddMarginTop(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(64, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddMarginRight(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(63, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddMarginBottom(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(61, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddFontSize(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(48, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddFontWeight(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(51, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddFontStyle(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(49, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddFontVariant(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(50, aValue, IsImportant);
}

// "normal" is expressed by the unit code for normal with a value of 0, as the reader does, not by
// a number.
void TCSSStylePropertiesManager::AddLineHeight(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(55, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddColor(int32_t aValue, bool IsImportant) {
    AddUAColor(33, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBackgroundColor(int32_t aValue, bool IsImportant) {
    AddUAColor(3, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddPosition(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(92, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddFloat(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(45, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddWidth(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(115, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddHeight(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(52, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddListStylePosition(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(58, aValue, IsImportant);
}

// Goes to AddByteProperty directly, because AddUAKeyword fixes the inherit flag to false. The
// value 0 is no keyword, since the reader uses 0 for a word it does not recognise; the flag
// carries the meaning here.
void TCSSStylePropertiesManager::AddListStylePositionInherit() {
    AddByteProperty(58, 0, UAScore(false), false, true);
}

void TCSSStylePropertiesManager::AddListStyleType(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(59, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddVisibility(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(110, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddWhiteSpace(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(113, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddTextAlign(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(103, aValue, IsImportant);
}

// Although many values of this property are keywords, it is stored as a length: a keyword travels
// in aValueType with a value of 0, which is also how the reader stores it.
void TCSSStylePropertiesManager::AddVerticalAlign(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(109, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddContent(const QString& aValue, uint8_t aValueType, bool IsImportant) {
    AddUAText(34, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddTextDecoration(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(104, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddTextTransform(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(106, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddDisplay(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(42, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddCaptionSide(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(30, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddBackgroundImage(const QString& aValue, uint8_t aValueType,
                                                    bool IsImportant) {
    AddUAText(4, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddEmptyCells(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(44, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddClear(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(31, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddDirection(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(41, aValue, IsImportant);
}

void TCSSStylePropertiesManager::AddMinHeight(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(67, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddMaxHeight(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(65, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddMinWidth(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(68, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddMaxWidth(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(66, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddTextIndent(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(105, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddWordSpacing(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(116, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddLetterSpacing(float aValue, uint8_t aValueType, bool IsImportant) {
    AddUALength(54, aValue, aValueType, IsImportant);
}

void TCSSStylePropertiesManager::AddBorderSpacing(float aValueH, float aValueV, uint8_t aValueHType,
                                                  uint8_t aValueVType, bool IsImportant) {
    // The helper takes values first and types second, the called method the reverse, so the pairs
    // change places here. Horizontal stays ahead of vertical in both.
    AddDoubleDoubleTypeProperty(22, aValueHType, aValueVType, aValueH, aValueV, UAScore(IsImportant),
                                IsImportant, false);
}

// The calls follow the property numbers 61, 62, 63, 64. On a list whose last number is below 61
// this keeps the ascending order that the search needs.
void TCSSStylePropertiesManager::AddMargin(float aValue, uint8_t aValueType, bool IsImportant) {
    AddMarginBottom(aValue, aValueType, IsImportant);
    AddMarginLeft(aValue, aValueType, IsImportant);
    AddMarginRight(aValue, aValueType, IsImportant);
    AddMarginTop(aValue, aValueType, IsImportant);
}

// The font is stored as a number and not as a name. The reader stores the found index plus 1, so
// the first font name is 1 here as well.
void TCSSStylePropertiesManager::AddFontFamily(int32_t aValue, bool IsImportant) {
    AddIntegerProperty(47, aValue, UAScore(IsImportant), IsImportant, false);
}

// Writes both longhands, 76 and then 77, in ascending order. The shorthand's own number, 75, is
// not stored; the reader also splits it into these two.
void TCSSStylePropertiesManager::AddOverflow(uint8_t aValue, bool IsImportant) {
    AddUAKeyword(76, aValue, IsImportant);
    AddUAKeyword(77, aValue, IsImportant);
}
