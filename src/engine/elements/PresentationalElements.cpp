#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/CharacterReferences.h"

namespace {

// The trimmed value of an attribute; false when the element does not have it.
bool TrimmedAttribute(const TElement& aElement, int32_t aNumber, QString& aValue) {
    if (!aElement.getAttributeByTagNumber(aNumber, QString(), aValue))
        return false;
    aValue = aValue.trimmed();
    return true;
}

} // namespace

void TFONT_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    QString value;
    if (TrimmedAttribute(*this, HtmlAttribute::SIZE, value)) {
        if (const uint8_t size = StrToHTMLFontSize(value); size != 0) {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::FONT, QStringLiteral("size"), value, 2);
            rule->Properties.AddFontSize(0, size, false);
            aRules.Select(*this, aRules.ContentRule(std::move(rule)));
        }
    }
    if (TrimmedAttribute(*this, HtmlAttribute::COLOR, value)) {
        const int32_t color = aRules.StrToColor(value);
        // Text has no transparent colour.
        if (color != ColorCode::NoColor && color != ColorCode::Transparent && color != ColorCode::Invert) {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::FONT, QStringLiteral("color"), value, 2);
            rule->Properties.AddColor(color, false);
            aRules.Select(*this, aRules.ContentRule(std::move(rule)));
        }
    }
    if (getAttributeByTagNumber(HtmlAttribute::FACE, QString(), value)) {
        if (const int32_t family = aRules.FontFamily(DecodeCharacterReferences(value)); family != 0) {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::FONT, QStringLiteral("face"), value, 2);
            rule->Properties.AddFontFamily(family, false);
            aRules.Select(*this, aRules.ContentRule(std::move(rule)));
        }
    }
}

template <class TSelf, int32_t Tag, class TBase>
void TBgColorElement<TSelf, Tag, TBase>::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    QString value;
    if (!TrimmedAttribute(*this, HtmlAttribute::BGCOLOR, value))
        return;
    // A transparent background is a background of its own, which hides the row's or table's.
    const int32_t color = aRules.StrToColor(value);
    if (color == ColorCode::NoColor || color == ColorCode::Invert)
        return;
    auto rule = TUserAgentRules::AttributeRule(Tag, QStringLiteral("bgcolor"), value, 2);
    rule->Properties.AddBackgroundColor(color, false);
    aRules.Select(*this, aRules.ContentRule(std::move(rule)));
}

template class TBgColorElement<TTABLE_Element, HtmlTag::TABLE, TElement>;
template class TBgColorElement<TTR_Element, HtmlTag::TR, TElement>;
template class TBgColorElement<TTD_Element, HtmlTag::TD, TTableCellElement>;
template class TBgColorElement<TTH_Element, HtmlTag::TH, TTableCellElement>;
