#include "engine/css/CSSDeclarationFactory.h"

#include "engine/css/CSSStyleByteProperty.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleIntegerProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"

namespace {

enum class TKind : uint8_t { None, Byte, Integer, Color, Double, DoubleDouble, StringType };

constexpr TKind KindOf(uint8_t aNumber) {
    switch (aNumber) {
    case 2:
    case 6:
    case 10:
    case 12:
    case 16:
    case 20:
    case 26:
    case 30:
    case 31:
    case 41:
    case 42:
    case 44:
    case 45:
    case 49:
    case 50:
    case 51:
    case 58:
    case 59:
    case 73:
    case 76:
    case 77:
    case 83:
    case 84:
    case 85:
    case 92:
    case 102:
    case 103:
    case 104:
    case 106:
    case 108:
    case 110:
    case 113:
    case 118:
    case 119:
    case 120:
    case 124:
    case 128:
    case 130:
        return TKind::Byte;
    case 47:
        return TKind::Integer;
    case 3:
    case 9:
    case 15:
    case 19:
    case 25:
    case 33:
    case 72:
        return TKind::Color;
    case 11:
    case 17:
    case 21:
    case 27:
    case 29:
    case 48:
    case 52:
    case 53:
    case 54:
    case 55:
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
    case 70:
    case 74:
    case 79:
    case 80:
    case 81:
    case 82:
    case 95:
    case 105:
    case 107:
    case 109:
    case 114:
    case 115:
    case 116:
    case 117:
    case 121:
    case 123:
    case 126:
    case 127:
    case 131:
    case 132:
        return TKind::Double;
    case 5:
    case 22:
        return TKind::DoubleDouble;
    case 4:
    case 34:
    case 57:
        return TKind::StringType;
    default:
        return TKind::None;
    }
}

} // namespace

std::unique_ptr<TCSSStyleProperty> CreateDeclaration(uint8_t aPropertyNumber) {
    switch (KindOf(aPropertyNumber)) {
    case TKind::Byte:
        return std::make_unique<TCSSStyleByteProperty>(aPropertyNumber);
    case TKind::Integer:
        return std::make_unique<TCSSStyleIntegerProperty>(aPropertyNumber);
    case TKind::Color:
        return std::make_unique<TCSSStyleColorProperty>(aPropertyNumber);
    case TKind::Double:
        return std::make_unique<TCSSStyleDoubleTypeProperty>(aPropertyNumber);
    case TKind::DoubleDouble:
        return std::make_unique<TCSSStyleDoubleDoubleTypeProperty>(aPropertyNumber);
    case TKind::StringType:
        return std::make_unique<TCSSStyleStringTypeProperty>(aPropertyNumber);
    case TKind::None:
        break;
    }
    return nullptr;
}
