/*
 * Unpacks a parsed declaration into the plain value fields of a style record. The kind of the
 * property's table row picks both the declaration class to read and the member pointers to write
 * through, so the row and the declaration must belong to the same property.
 */
#include "engine/css/HeldProperties.h"

#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"

namespace HeldProperties {

// The casts are unchecked: a declaration of another class than the row's kind implies would be
// misread. The declaration's inherit mark is not copied, so the caller has to test Inherit() first
// and take the parent's value itself.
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
    // One declaration fills two fields, the horizontal value through Double and the vertical one
    // through Double2.
    case TKind::Pair: {
        const auto& d = static_cast<const TCSSStyleDoubleDoubleTypeProperty&>(aDeclaration);
        aFields.*aProperty.Double = {d.ValueH(), d.ValueHType()};
        aFields.*aProperty.Double2 = {d.ValueV(), d.ValueVType()};
        break;
    }
    case TKind::Text: {
        const auto& d = static_cast<const TCSSStyleStringTypeProperty&>(aDeclaration);
        TStringTypeStyle& text = aFields.*aProperty.Text;
        // The referer travels with the text, so a value never keeps the referer of the declaration
        // it replaces.
        text.Referer = d.Referer();
        text.Value = d.Value();
        text.ValueType = d.ValueType();
        break;
    }
    case TKind::None:
        break;
    }
}

} // namespace HeldProperties
