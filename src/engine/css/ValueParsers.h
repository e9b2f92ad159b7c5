#pragma once

#include <cstdint>

#include <QString>

#include "core/EngineMessagePacking.h"
#include "core/EngineValueParsers.h"
#include "engine/css/ValueCodes.h"

// Parsers from attribute and property texts to the value codes of ValueCodes.h. A keyword parser
// lower-cases its text (unless it says otherwise), compares it exactly with its keywords and answers
// 0 for the empty text and any other word; callers trim attribute values first.

[[nodiscard]] uint8_t StrToDirection(const QString& aText);
[[nodiscard]] uint8_t StrToTextAlign(const QString& aText);
[[nodiscard]] uint8_t StrToHorzAlign(const QString& aText);
[[nodiscard]] uint8_t StrToReplacedAlign(const QString& aText);
[[nodiscard]] uint8_t StrToTableVAlign(const QString& aText);
[[nodiscard]] uint8_t StrToLegendAlign(const QString& aText);
[[nodiscard]] uint8_t StrToCaptionSide(const QString& aText);
[[nodiscard]] uint8_t StrToClear(const QString& aText);
[[nodiscard]] uint8_t StrToTextFormat(const QString& aText);
[[nodiscard]] uint8_t StrToTableFrame(const QString& aText);
[[nodiscard]] uint8_t StrToTableRules(const QString& aText);
[[nodiscard]] uint8_t StrToTableRulesOrDefault(const QString& aText, uint8_t aDefault);
// Case-sensitive: "I" and "i", "A" and "a" are different markers.
[[nodiscard]] uint8_t StrToListStyleType(const QString& aText);
[[nodiscard]] uint8_t StrToMediaControls(const QString& aText);
// Any other text gives 1 ("default").
[[nodiscard]] uint8_t StrToAreaShape(const QString& aText);
// Any other text gives 1 ("auto").
[[nodiscard]] uint8_t StrToFrameScrolling(const QString& aText);
[[nodiscard]] uint8_t StrToMarqueeDirection(const QString& aText);
[[nodiscard]] uint8_t StrToMarqueeBehavior(const QString& aText);
[[nodiscard]] uint8_t StrToFormMethod(const QString& aText);
[[nodiscard]] uint8_t StrToButtonType(const QString& aText);

// The text's value when it is 1 to 9 decimal digits, else aDefault; then clamped to the bounds.
[[nodiscard]] int32_t StrToIntRange(const QString& aText, int32_t aDefault, int32_t aMin, int32_t aMax);
[[nodiscard]] int32_t StrToIntMin(const QString& aText, int32_t aDefault, int32_t aMin);
[[nodiscard]] int32_t StrToEmbedLoop(const QString& aText);
[[nodiscard]] int32_t StrToMarqueeLoop(const QString& aText);
// In the user's locale; 0 when it does not convert.
[[nodiscard]] float StrToFloatLocale(const QString& aText);
// A time of day in the user's locale with ':' as separator, as a fraction of a day; 0 when it does
// not convert.
[[nodiscard]] double StrToTimeLocale(const QString& aText);

// Lengths: the unit code (0 when the text is no length) and the value. A number beyond the
// single-precision range gives the nearest end of that range. (StrToFrameLength, StrToFloatDot and
// StrToMediaType come from the core.)
void StrToLength(const QString& aText, uint8_t& aCode, float& aValue);
void StrToLengthOrNone(const QString& aText, uint8_t& aCode, float& aValue);
void StrToLengthOrAuto(const QString& aText, uint8_t& aCode, float& aValue);

// FONT and BASEFONT size: a font-size code, 0 when the text is no size.
[[nodiscard]] uint8_t StrToHTMLFontSize(const QString& aText);
// Adds the bits of the link types named in aText to aSet.
void StrToLinkTypes(const QString& aText, TLinkType& aSet);
[[nodiscard]] uint32_t StrToMediaTypes(const QString& aText);
