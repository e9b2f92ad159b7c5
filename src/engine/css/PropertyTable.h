#pragma once

#include <array>
#include <cstdint>

#include "engine/css/StyleValueFields.h"

class TCSSStyleProperty;
class TDocumentFontNames;

// One row per CSS property number (the numbering of TCSSPorpertiesList, which also holds the
// names): the class of its declarations, how the reader reads a plain value of it, how the
// inspector prints it, and where the style record keeps it. A property of kind None is one the
// readers do not store: a shorthand, or one the engine does not apply. Adding a property the
// engine applies means adding its name to the numbering and its row here.
namespace PropertyTable {

// The class of a property's declarations.
enum class TKind : uint8_t { None, Byte, Integer, Color, Double, Pair, Text };

// How a length value is read: the keywords tried first, the length parser, then what it refuses.
enum class TLengthKeywords : uint8_t { None, BorderWidth, Normal, VerticalAlign };
enum class TLengthParser : uint8_t { Plain, OrAuto, OrNone };

struct TLengthRule {
    TLengthKeywords Keywords = TLengthKeywords::None;
    TLengthParser Parser = TLengthParser::Plain;
    bool NumberRule = true;   // a bare number other than 0 only in loose mode
    bool SignRule = false;    // no negative value
    bool PercentRule = false; // no percentage
};

// A keyword reader answers 0 for a text it refuses.
using TKeywordReader = uint8_t (*)(const QString&);
using TValuePrinter = QString (*)(const TCSSStyleProperty&, const TDocumentFontNames&);

struct TRow {
    uint8_t Number = 0;
    TKind Kind = TKind::None;
    bool Inherited = false; // inherited by default
    // The value fields of the style record; the kind says which is set (Double2: the down half of a
    // pair). First, for the cascade reads them of every row for every element.
    uint8_t TStyleValueFields::*Byte = nullptr;
    int32_t TStyleValueFields::*Integer = nullptr;
    TColorStyle TStyleValueFields::*Color = nullptr;
    TDoubleTypeStyle TStyleValueFields::*Double = nullptr;
    TDoubleTypeStyle TStyleValueFields::*Double2 = nullptr;
    TStringTypeStyle TStyleValueFields::*Text = nullptr;
    // The reader: a keyword property read by Keywords alone, a length read by Length alone; with
    // neither, the reader has its own code for the property (or none: the property is dropped).
    TKeywordReader Keywords = nullptr;
    const TLengthRule* Length = nullptr;
    // The value text of a declaration for the inspector; set for every stored property.
    TValuePrinter Print = nullptr;
};

constexpr int32_t NumberCount = 133;
// The properties the style record holds: every property of a kind other than None.
constexpr int32_t HeldCount = 90;

// aNumber below NumberCount.
[[nodiscard]] const TRow& Row(uint8_t aNumber);
// The rows of the held properties in number order; a row's index is its status position.
[[nodiscard]] const std::array<TRow, HeldCount>& Held();
// The status position of a property number; -1 for a number the record does not hold.
[[nodiscard]] int32_t HeldPosition(int32_t aNumber);

} // namespace PropertyTable
