#include "engine/css/HeldProperties.h"

#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"

namespace HeldProperties {

using PropertyTable::TKind;

void CopyValue(const TProperty& aProperty, const TCSSStyleProperty& aDeclaration,
               TStyleValueFields& aFields) {
    switch (aProperty.Kind) {
    case TKind::Byte:
        aFields.*aProperty.Byte = static_cast<const TCSSStyleByteProperty&>(aDeclaration).Value();
        break;
    case TKind::Integer:
        aFields.*aProperty.Integer = static_cast<const TCSSStyleIntegerProperty&>(aDeclaration).Value();
        break;
    case TKind::Color: {
        const auto& d = static_cast<const TCSSStyleColorProperty&>(aDeclaration);
        aFields.*aProperty.Color = {d.Value(), d.ValueType()};
        break;
    }
    case TKind::Double: {
        const auto& d = static_cast<const TCSSStyleDoubleTypeProperty&>(aDeclaration);
        aFields.*aProperty.Double = {d.Value(), d.ValueType()};
        break;
    }
    case TKind::Pair: {
        const auto& d = static_cast<const TCSSStyleDoubleDoubleTypeProperty&>(aDeclaration);
        aFields.*aProperty.Double = {d.ValueH(), d.ValueHType()};
        aFields.*aProperty.Double2 = {d.ValueV(), d.ValueVType()};
        break;
    }
    case TKind::Text: {
        const auto& d = static_cast<const TCSSStyleStringTypeProperty&>(aDeclaration);
        TStringTypeStyle& text = aFields.*aProperty.Text;
        text.Referer = d.Referer();
        text.Value = d.Value();
        text.ValueType = d.ValueType();
        break;
    }
    case TKind::None:
        break;
    }
}

void CopyField(const TProperty& aProperty, const TStyleValueFields& aSrc, TStyleValueFields& aDest) {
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

bool IsUnset(const TProperty& aProperty, const TStyleValueFields& aFields) {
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
