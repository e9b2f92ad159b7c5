#pragma once

#include <cstdint>

#include <QString>

// The keyword mappers of the CSS declaration readers: each lower-cases ASCII letters of its text,
// compares it exactly with its keywords and answers the code, or 0 for any other text (nothing is
// trimmed).

[[nodiscard]] uint8_t StrToBackgroundAttachment(const QString& aText);
[[nodiscard]] uint8_t StrToBackgroundRepeat(const QString& aText);
[[nodiscard]] uint8_t StrToBorderStyle(const QString& aText);
[[nodiscard]] uint8_t StrToBorderCollapse(const QString& aText);
[[nodiscard]] uint8_t StrToDisplay(const QString& aText);
[[nodiscard]] uint8_t StrToFlexDirection(const QString& aText);
[[nodiscard]] uint8_t StrToFlexWrap(const QString& aText);
[[nodiscard]] uint8_t StrToJustifyContent(const QString& aText);
[[nodiscard]] uint8_t StrToAlignContent(const QString& aText);
[[nodiscard]] uint8_t StrToAlignItems(const QString& aText);
[[nodiscard]] uint8_t StrToAlignSelf(const QString& aText);
[[nodiscard]] uint8_t StrToEmptyCells(const QString& aText);
// "left" 51 and "right" 53 are alignment codes; "none" has the code 4 of its own.
[[nodiscard]] uint8_t StrToCSSFloat(const QString& aText);
[[nodiscard]] uint8_t StrToFontStyle(const QString& aText);
[[nodiscard]] uint8_t StrToFontVariant(const QString& aText);
// "100" .. "900" keep codes of their own (5 .. 13): 400 is not "normal".
[[nodiscard]] uint8_t StrToFontWeight(const QString& aText);
[[nodiscard]] uint8_t StrToListStylePosition(const QString& aText);
[[nodiscard]] uint8_t StrToCSSListStyleType(const QString& aText);
[[nodiscard]] uint8_t StrToOverflow(const QString& aText);
[[nodiscard]] uint8_t StrToPageBreak(const QString& aText);
[[nodiscard]] uint8_t StrToPosition(const QString& aText);
[[nodiscard]] uint8_t StrToTableLayout(const QString& aText);
// One word's bit: underline 1, overline 2, line-through 4, blink 8.
[[nodiscard]] uint8_t StrToTextDecoration(const QString& aText);
[[nodiscard]] uint8_t StrToTextTransform(const QString& aText);
[[nodiscard]] uint8_t StrToUnicodeBidi(const QString& aText);
[[nodiscard]] uint8_t StrToVisibility(const QString& aText);
[[nodiscard]] uint8_t StrToWhiteSpace(const QString& aText);
// "thin" 100, "medium" 101, "thick" 102.
[[nodiscard]] uint8_t StrToBorderWidthKeyword(const QString& aText);
// The vertical alignment keywords as alignment codes.
[[nodiscard]] uint8_t StrToVerticalAlign(const QString& aText);
// "left" 51, "center" 52, "right" 53.
[[nodiscard]] uint8_t StrToHorzPosition(const QString& aText);
// "top" 56, "center" 55, "bottom" 54.
[[nodiscard]] uint8_t StrToVertPosition(const QString& aText);
// Left and top 0, center 50, right and bottom 100 (percent).
[[nodiscard]] float PositionKeywordToPercent(uint8_t aCode);
