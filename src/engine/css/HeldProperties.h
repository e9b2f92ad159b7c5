#pragma once

#include <array>
#include <cstdint>

#include "engine/css/StyleValueFields.h"

class TCSSStyleProperty;

// The 90 properties a style record holds, in the order of their status positions, with the value
// fields that carry each and the kind of its declarations.
namespace HeldProperties {

enum class TKind : uint8_t { Byte, Integer, Color, Double, Pair, Text };

struct TProperty {
    uint8_t Number; // CSS property number
    TKind Kind;
    bool Inherited; // inherited by default
    uint8_t TStyleValueFields::*Byte = nullptr;
    TColorStyle TStyleValueFields::*Color = nullptr;
    TDoubleTypeStyle TStyleValueFields::*Double = nullptr;
    TDoubleTypeStyle TStyleValueFields::*Double2 = nullptr; // the down half of a pair
    TStringTypeStyle TStyleValueFields::*Text = nullptr;
};

constexpr int32_t Count = 90;
constexpr int32_t NumberCount = 133;

[[nodiscard]] const std::array<TProperty, Count>& Table();
// The status position of a property number; -1 for a number the record does not hold.
[[nodiscard]] int32_t PositionOf(int32_t aNumber);

// Copies the value of a declaration into its fields.
void CopyValue(const TProperty& aProperty, const TCSSStyleProperty& aDeclaration, TStyleValueFields& aFields);
// Copies the value of one property from one field set to another.
void CopyField(const TProperty& aProperty, const TStyleValueFields& aSrc, TStyleValueFields& aDest);
// The value is unset (code, kind or font 0, no colour; a pair with both kinds 0).
[[nodiscard]] bool IsUnset(const TProperty& aProperty, const TStyleValueFields& aFields);

} // namespace HeldProperties
