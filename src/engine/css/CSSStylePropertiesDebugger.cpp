#include "engine/css/CSSStylePropertiesDebugger.h"

#include "engine/css/CSSStyleByteProperty.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleIntegerProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"
#include "engine/css/DocumentFontNames.h"
#include "engine/css/ValuePrinters.h"
#include "engine/dom/CSSPorpertiesList.h"

namespace {

QString Quoted(const QString& aText) {
    QString text = aText;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

uint8_t Byte(const TCSSStyleProperty& aProperty) {
    return static_cast<const TCSSStyleByteProperty&>(aProperty).Value();
}

const TCSSStyleDoubleTypeProperty& Length(const TCSSStyleProperty& aProperty) {
    return static_cast<const TCSSStyleDoubleTypeProperty&>(aProperty);
}

// The value text of a declaration; a null text for a property without one.
QString ValueText(const TCSSStyleProperty& aProperty, const TDocumentFontNames& aFonts) {
    switch (aProperty.PropertyNumber()) {
    case 2:
        return BackgroundAttachmentToStr(Byte(aProperty));
    case 3:
    case 9:
    case 15:
    case 19:
    case 25:
    case 33:
    case 72:
        return ColorToCSSStr(static_cast<const TCSSStyleColorProperty&>(aProperty).Value());
    case 4:
    case 57:
        return Quoted(static_cast<const TCSSStyleStringTypeProperty&>(aProperty).Value());
    case 5:
    case 22: {
        const auto& pair = static_cast<const TCSSStyleDoubleDoubleTypeProperty&>(aProperty);
        return FloatToInspectorStr(pair.ValueHType(), pair.ValueH()) + u' ' +
               FloatToInspectorStr(pair.ValueVType(), pair.ValueV());
    }
    case 6:
        return BackgroundRepeatToStr(Byte(aProperty));
    case 10:
    case 16:
    case 20:
    case 26:
    case 73:
        return BorderStyleToStr(Byte(aProperty));
    case 11:
    case 17:
    case 21:
    case 27:
    case 29:
    case 52:
    case 53:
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
    case 114:
    case 115:
    case 117:
        return FloatToInspectorStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 12:
        return BorderCollapseToStr(Byte(aProperty));
    case 30:
        return CaptionSideToStr(Byte(aProperty));
    case 31:
        return ClearToStr(Byte(aProperty));
    case 34: {
        const auto& content = static_cast<const TCSSStyleStringTypeProperty&>(aProperty);
        return ContentToStr(content.ValueType(), content.Value());
    }
    case 41:
        return DirectionToStr(Byte(aProperty));
    case 42:
        return DisplayToStr(Byte(aProperty));
    case 44:
        return EmptyCellsToStr(Byte(aProperty));
    case 45:
        return CSSFloatToStr(Byte(aProperty));
    case 47: {
        const int32_t value = static_cast<const TCSSStyleIntegerProperty&>(aProperty).Value();
        const QStringList& names = aFonts.FontNameList();
        return Quoted(value >= 1 && value <= names.size() ? names[value - 1] : aFonts.DefaultFont());
    }
    case 48:
        return FontSizeToStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 49:
        return FontStyleToStr(Byte(aProperty));
    case 50:
        return FontVariantToStr(Byte(aProperty));
    case 51:
        return FontWeightToStr(Byte(aProperty));
    case 54:
        return LetterSpacingToStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 55:
        return LineHeightToStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 58:
        return ListStylePositionToStr(Byte(aProperty));
    case 59:
        return ListStyleTypeToStr(Byte(aProperty));
    case 76:
    case 77:
        return OverflowToStr(Byte(aProperty));
    case 83:
    case 84:
    case 85:
        return PageBreakToStr(Byte(aProperty));
    case 92:
        return PositionToStr(Byte(aProperty));
    case 102:
        return TableLayoutToStr(Byte(aProperty));
    case 103:
        return TextAlignToStr(Byte(aProperty));
    case 104:
        return TextDecorationToStr(Byte(aProperty));
    case 106:
        return TextTransformToStr(Byte(aProperty));
    case 108:
        return UnicodeBidiToStr(Byte(aProperty));
    case 109:
        return VerticalAlignToStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 110:
        return VisibilityToStr(Byte(aProperty));
    case 113:
        return WhiteSpaceToStr(Byte(aProperty));
    case 116:
        return WordSpacingToStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 118:
    case 119:
    case 120:
    case 130:
        return FlexAlignmentToStr(Byte(aProperty));
    case 121:
    case 132:
        return LetterSpacingToStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 123:
    case 126:
    case 127:
    case 131:
        return FloatToInspectorStr(Length(aProperty).ValueType(), Length(aProperty).Value());
    case 124:
        return FlexDirectionToStr(Byte(aProperty));
    case 128:
        return FlexWrapToStr(Byte(aProperty));
    default:
        return QString();
    }
}

bool HasValueText(uint8_t aNumber) {
    static const uint8_t printed[] = {
        2,   3,   4,   5,   6,   9,   10,  11,  12,  15,  16,  17,  19,  20,  21,  22,  25,  26,
        27,  29,  30,  31,  33,  34,  41,  42,  44,  45,  47,  48,  49,  50,  51,  52,  53,  54,
        55,  57,  58,  59,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  72,  73,  74,  76,
        77,  79,  80,  81,  82,  83,  84,  85,  92,  95,  102, 103, 104, 105, 106, 107, 108, 109,
        110, 113, 114, 115, 116, 117, 118, 119, 120, 121, 123, 124, 126, 127, 128, 130, 131, 132};
    for (const uint8_t number : printed)
        if (number == aNumber)
            return true;
    return false;
}

} // namespace

TCSSStylePropertiesDebugger::~TCSSStylePropertiesDebugger() {
    // Last to first, as the declarations were always freed.
    while (!PropList.empty())
        PropList.pop_back();
}

void TCSSStylePropertiesDebugger::GetAllPropertiesAsText(QStringList& aNamesSL, QStringList& aPropertiesSL,
                                                         const TDocumentFontNames& aFonts) const {
    for (const auto& property : PropList) {
        const uint8_t number = property->PropertyNumber();
        if (!HasValueText(number)) {
            aNamesSL.append(QString());
            aPropertiesSL.append(QString());
            continue;
        }
        QString value = property->Inherit() ? QStringLiteral("inherit") : ValueText(*property, aFonts);
        if (property->Important())
            value += QStringLiteral(" !important");
        aNamesSL.append(TCSSPorpertiesList::ItemList()[number].name.toString());
        aPropertiesSL.append(value);
    }
}
