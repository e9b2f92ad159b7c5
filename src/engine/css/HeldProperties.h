#pragma once

#include "engine/css/PropertyTable.h"

class TCSSStyleProperty;

// Moving the values of the properties a style record holds (the rows of PropertyTable::Held())
// between declarations and value fields.
namespace HeldProperties {

using TProperty = PropertyTable::TRow;
using PropertyTable::TKind;

// Copies the value of a declaration into its fields.
void CopyValue(const TProperty& aProperty, const TCSSStyleProperty& aDeclaration, TStyleValueFields& aFields);
// Copies the value of one property from one field set to another; inline, as the cascade runs it
// for every held property of every node.
inline void CopyField(const TProperty& aProperty, const TStyleValueFields& aSrc, TStyleValueFields& aDest) {
    switch (aProperty.Kind) {
    case TKind::Byte:
        aDest.*aProperty.Byte = aSrc.*aProperty.Byte;
        break;
    case TKind::Integer:
        aDest.*aProperty.Integer = aSrc.*aProperty.Integer;
        break;
    case TKind::Color:
        aDest.*aProperty.Color = aSrc.*aProperty.Color;
        break;
    case TKind::Double:
        aDest.*aProperty.Double = aSrc.*aProperty.Double;
        break;
    case TKind::Pair:
        aDest.*aProperty.Double = aSrc.*aProperty.Double;
        aDest.*aProperty.Double2 = aSrc.*aProperty.Double2;
        break;
    case TKind::Text:
        aDest.*aProperty.Text = aSrc.*aProperty.Text;
        break;
    case TKind::None:
        break;
    }
}

// The value is unset (code, kind or font 0, no colour; a pair with both kinds 0).
[[nodiscard]] inline bool IsUnset(const TProperty& aProperty, const TStyleValueFields& aFields) {
    switch (aProperty.Kind) {
    case TKind::Byte:
        return aFields.*aProperty.Byte == 0;
    case TKind::Integer:
        return aFields.*aProperty.Integer == 0;
    case TKind::Color:
        return (aFields.*aProperty.Color).Value == ColorCode::NoColor;
    case TKind::Double:
        return (aFields.*aProperty.Double).ValueType == 0;
    case TKind::Pair:
        return (aFields.*aProperty.Double).ValueType == 0 && (aFields.*aProperty.Double2).ValueType == 0;
    case TKind::Text:
        return (aFields.*aProperty.Text).ValueType == 0;
    case TKind::None:
        break;
    }
    return true;
}

} // namespace HeldProperties
