/*
 * Translates CSS keywords into small numeric codes, with a table for each property that Map
 * searches. A code has a meaning only together with its property: "hidden" is 12 as a border style
 * but 2 as an overflow or a visibility. Several spellings may share a code, so a code does not
 * always lead back to the word that was written. The float, vertical-align and position mappers
 * draw on one common range of alignment codes, and PositionKeywordToPercent turns the position
 * codes into percentages.
 */
#include "engine/css/CSSKeywordMappers.h"

#include <initializer_list>

#include "engine/css/CSSTextHelpers.h"

namespace {

// Name is only a view, so it has to point at text that outlives the lookup, as the literals in the
// tables do. Code must not be 0, which Map keeps for a text it does not find.
struct TKeyword {
    QStringView Name; // lower case
    uint8_t Code;
};

// Walks the table and answers the first hit. The words within a table all differ, so the order of
// its entries does not matter. An empty text equals no entry and gives 0.
uint8_t Map(const QString& aText, std::initializer_list<TKeyword> aTable) {
    for (const TKeyword& keyword : aTable)
        if (SameTextAscii(aText, keyword.Name))
            return keyword.Code;
    return 0;
}

} // namespace

uint8_t StrToBackgroundAttachment(const QString& aText) {
    return Map(aText, {{u"scroll", 1}, {u"fixed", 2}});
}

uint8_t StrToBackgroundRepeat(const QString& aText) {
    return Map(aText, {{u"repeat", 1}, {u"repeat-x", 2}, {u"repeat-y", 3}, {u"no-repeat", 4}});
}

uint8_t StrToBorderStyle(const QString& aText) {
    return Map(aText, {{u"none", 1},
                       {u"dotted", 2},
                       {u"dashed", 3},
                       {u"solid", 4},
                       {u"double", 5},
                       {u"groove", 6},
                       {u"ridge", 7},
                       {u"inset", 8},
                       {u"outset", 9},
                       {u"hidden", 12}});
}

uint8_t StrToBorderCollapse(const QString& aText) {
    return Map(aText, {{u"collapse", 1}, {u"separate", 2}});
}

// The codes are not dense: "inline-block" is 12 and "table" is 16, so an array indexed by them
// needs 21 places, up to 20 for "inline-flex".
uint8_t StrToDisplay(const QString& aText) {
    return Map(aText, {{u"block", 1},
                       {u"inline", 2},
                       {u"list-item", 3},
                       {u"table-row-group", 4},
                       {u"table-header-group", 5},
                       {u"table-footer-group", 6},
                       {u"table-row", 7},
                       {u"table-column-group", 8},
                       {u"table-column", 9},
                       {u"table-cell", 10},
                       {u"table-caption", 11},
                       {u"inline-block", 12},
                       {u"table", 16},
                       {u"inline-table", 17},
                       {u"none", 18},
                       {u"flex", 19},
                       {u"inline-flex", 20}});
}

uint8_t StrToFlexDirection(const QString& aText) {
    return Map(aText, {{u"row", 1}, {u"row-reverse", 2}, {u"column", 3}, {u"column-reverse", 4}});
}

uint8_t StrToFlexWrap(const QString& aText) {
    return Map(aText, {{u"nowrap", 1}, {u"wrap", 2}, {u"wrap-reverse", 3}});
}

// "normal" distributes as the start does; left and right are the start and end of a row.
uint8_t StrToJustifyContent(const QString& aText) {
    return Map(aText, {{u"flex-start", 1},
                       {u"start", 1},
                       {u"left", 1},
                       {u"normal", 1},
                       {u"flex-end", 2},
                       {u"end", 2},
                       {u"right", 2},
                       {u"center", 3},
                       {u"space-between", 4},
                       {u"space-around", 5},
                       {u"space-evenly", 6}});
}

// Unlike in StrToJustifyContent, "normal" shares the code 7 of "stretch" here, and "left" and
// "right" are no keywords and give 0.
uint8_t StrToAlignContent(const QString& aText) {
    return Map(aText, {{u"flex-start", 1},
                       {u"start", 1},
                       {u"flex-end", 2},
                       {u"end", 2},
                       {u"center", 3},
                       {u"space-between", 4},
                       {u"space-around", 5},
                       {u"space-evenly", 6},
                       {u"stretch", 7},
                       {u"normal", 7}});
}

// "normal" aligns flex items as "stretch" does.
uint8_t StrToAlignItems(const QString& aText) {
    return Map(aText, {{u"flex-start", 1},
                       {u"start", 1},
                       {u"self-start", 1},
                       {u"flex-end", 2},
                       {u"end", 2},
                       {u"self-end", 2},
                       {u"center", 3},
                       {u"stretch", 7},
                       {u"normal", 7},
                       {u"baseline", 8}});
}

uint8_t StrToAlignSelf(const QString& aText) {
    // The table of StrToAlignItems does not use 9, so "auto" stays apart from the real alignments.
    // Any other text, unknown words included, gets the answer of that mapper.
    return SameTextAscii(aText, u"auto") ? 9 : StrToAlignItems(aText);
}

uint8_t StrToEmptyCells(const QString& aText) {
    return Map(aText, {{u"show", 1}, {u"hide", 2}});
}

uint8_t StrToCSSFloat(const QString& aText) {
    return Map(aText, {{u"left", 51}, {u"right", 53}, {u"none", 4}});
}

uint8_t StrToFontStyle(const QString& aText) {
    return Map(aText, {{u"normal", 1}, {u"italic", 2}, {u"oblique", 3}});
}

uint8_t StrToFontVariant(const QString& aText) {
    return Map(aText, {{u"normal", 1}, {u"small-caps", 2}});
}

// The text is compared, not its numeric value: "450" gives 0. "bold" (2) and "700" (11) are
// different codes too, so code that treats them alike has to test for both.
uint8_t StrToFontWeight(const QString& aText) {
    return Map(aText, {{u"normal", 1},
                       {u"bold", 2},
                       {u"bolder", 3},
                       {u"lighter", 4},
                       {u"100", 5},
                       {u"200", 6},
                       {u"300", 7},
                       {u"400", 8},
                       {u"500", 9},
                       {u"600", 10},
                       {u"700", 11},
                       {u"800", 12},
                       {u"900", 13}});
}

uint8_t StrToListStylePosition(const QString& aText) {
    return Map(aText, {{u"inside", 1}, {u"outside", 2}});
}

// The "latin" and "alpha" names are two spellings of one style: "lower-latin" and "lower-alpha"
// both give 7.
uint8_t StrToCSSListStyleType(const QString& aText) {
    return Map(aText, {{u"square", 1},
                       {u"circle", 2},
                       {u"disc", 3},
                       {u"upper-roman", 4},
                       {u"lower-roman", 5},
                       {u"upper-alpha", 6},
                       {u"upper-latin", 6},
                       {u"lower-alpha", 7},
                       {u"lower-latin", 7},
                       {u"decimal", 8},
                       {u"decimal-leading-zero", 9},
                       {u"georgian", 10},
                       {u"armenian", 11},
                       {u"lower-greek", 12},
                       {u"none", 13}});
}

uint8_t StrToOverflow(const QString& aText) {
    return Map(aText, {{u"visible", 1}, {u"hidden", 2}, {u"scroll", 3}, {u"auto", 4}});
}

uint8_t StrToPageBreak(const QString& aText) {
    return Map(aText, {{u"auto", 1}, {u"always", 2}, {u"avoid", 3}, {u"left", 4}, {u"right", 5}});
}

uint8_t StrToPosition(const QString& aText) {
    return Map(aText, {{u"static", 1}, {u"relative", 2}, {u"absolute", 3}, {u"fixed", 4}, {u"sticky", 5}});
}

uint8_t StrToTableLayout(const QString& aText) {
    return Map(aText, {{u"auto", 1}, {u"fixed", 2}});
}

// The codes are separate bits, so a caller can join words with OR: underline and line-through make
// 1 | 4 = 5. The words have to be split first, as "underline overline" equals no entry. "none" is
// not in the table either and gives 0, the value without any bit.
uint8_t StrToTextDecoration(const QString& aText) {
    return Map(aText, {{u"underline", 1}, {u"overline", 2}, {u"line-through", 4}, {u"blink", 8}});
}

uint8_t StrToTextTransform(const QString& aText) {
    return Map(aText, {{u"capitalize", 1}, {u"uppercase", 2}, {u"lowercase", 3}, {u"none", 4}});
}

uint8_t StrToUnicodeBidi(const QString& aText) {
    return Map(aText, {{u"normal", 1}, {u"embed", 2}, {u"bidi-override", 3}});
}

uint8_t StrToVisibility(const QString& aText) {
    return Map(aText, {{u"visible", 1}, {u"hidden", 2}, {u"collapse", 3}});
}

uint8_t StrToWhiteSpace(const QString& aText) {
    return Map(aText, {{u"normal", 1}, {u"pre", 2}, {u"nowrap", 3}, {u"pre-wrap", 4}, {u"pre-line", 5}});
}

// A width given as a length, such as "2px", gives 0, which tells it apart from the keywords.
uint8_t StrToBorderWidthKeyword(const QString& aText) {
    return Map(aText, {{u"thin", 100}, {u"medium", 101}, {u"thick", 102}});
}

// Shares 54, 55 and 56 with StrToVertPosition, but not the word for 55: "middle" is known here and
// "center" gives 0, while there it is the other way round.
uint8_t StrToVerticalAlign(const QString& aText) {
    return Map(aText, {{u"baseline", 59},
                       {u"sub", 63},
                       {u"super", 64},
                       {u"top", 56},
                       {u"text-top", 62},
                       {u"middle", 55},
                       {u"bottom", 54},
                       {u"text-bottom", 65}});
}

// "center" is 52 here and 55 in StrToVertPosition, so the code also tells which axis it belongs
// to.
uint8_t StrToHorzPosition(const QString& aText) {
    return Map(aText, {{u"left", 51}, {u"center", 52}, {u"right", 53}});
}

uint8_t StrToVertPosition(const QString& aText) {
    return Map(aText, {{u"top", 56}, {u"center", 55}, {u"bottom", 54}});
}

// Takes the codes of both axes: "right" is 53 and gives 100, "center" is 52 or 55 and gives 50.
// Left (51) and top (56) fall to the default, and so does the 0 of an unknown word, so a caller
// has to sort out unknown words before it converts.
float PositionKeywordToPercent(uint8_t aCode) {
    switch (aCode) {
    case 52:
    case 55:
        return 50;
    case 53:
    case 54:
        return 100;
    default:
        return 0;
    }
}
