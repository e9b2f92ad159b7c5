/*
 * Turns a property number into a new declaration object, choosing its class by the Kind in the
 * property's row of PropertyTable; the caller owns the result.
 */
#include "engine/css/CSSDeclarationFactory.h"

#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"
#include "engine/css/PropertyTable.h"

std::unique_ptr<TCSSStyleProperty> CreateDeclaration(uint8_t aPropertyNumber) {
    // Checked before Row is asked, so a number past the end of the table gives nullptr and is
    // never used as a row number.
    if (aPropertyNumber >= PropertyTable::NumberCount)
        return nullptr;
    switch (PropertyTable::Row(aPropertyNumber).Kind) {
    case PropertyTable::TKind::Byte:
        return std::make_unique<TCSSStyleByteProperty>(aPropertyNumber);
    case PropertyTable::TKind::Integer:
        return std::make_unique<TCSSStyleIntegerProperty>(aPropertyNumber);
    case PropertyTable::TKind::Color:
        return std::make_unique<TCSSStyleColorProperty>(aPropertyNumber);
    case PropertyTable::TKind::Double:
        return std::make_unique<TCSSStyleDoubleTypeProperty>(aPropertyNumber);
    case PropertyTable::TKind::Pair:
        return std::make_unique<TCSSStyleDoubleDoubleTypeProperty>(aPropertyNumber);
    case PropertyTable::TKind::Text:
        return std::make_unique<TCSSStyleStringTypeProperty>(aPropertyNumber);
    case PropertyTable::TKind::None:
        break;
    }
    // Reached for the kind None. The switch has no default, so a compiler that warns about
    // unhandled enumerators can point at a TKind added without a class.
    return nullptr;
}
