#include "core/FastStringList.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueParsers.h"
#include "engine/css/ValuePrinters.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/RTFConversion.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

namespace {

// The trimmed value of an attribute; false when the element does not have it.
bool Trimmed(const TElement& aElement, int32_t aNumber, QString& aValue) {
    if (!aElement.getAttributeByTagNumber(aNumber, QString(), aValue))
        return false;
    aValue = aValue.trimmed();
    return true;
}

// The kind of an image value that is an address.
constexpr uint8_t ImageKindUrl = 2;

bool IsColor(int32_t aColor) {
    return aColor != ColorCode::NoColor && aColor != ColorCode::Invert;
}

// A rule "BODY with aName equal to the value" whose declarations aDeclare adds.
template <typename TDeclare>
void SelectAttributeRule(TElement& aElement, TUserAgentRules& aRules, const char* aName,
                         const QString& aValue, TDeclare&& aDeclare) {
    auto rule = TUserAgentRules::AttributeRule(aElement.TagNumber(), QLatin1String(aName), aValue, 2);
    aDeclare(rule->Properties);
    aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
}

// A margin attribute: a plain number that is zero or more, in px.
bool MarginPixels(const QString& aValue, float& aPixels) {
    uint8_t code = 0;
    StrToLength(aValue, code, aPixels);
    return code == UnitCode::Number && aPixels >= 0;
}

} // namespace

QString THTML_Element::GetAttrib_VERSION() const {
    QString value;
    (void)getAttributeByTagNumber(HtmlAttribute::VERSION, QString(), value);
    return DecodeCharacterReferences(value);
}

QString THTML_Element::GetAttrib_XMLNS() const {
    QString value;
    (void)Trimmed(*this, HtmlAttribute::XMLNS, value);
    return value;
}

void TBODY_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    QString value;
    if (Trimmed(*this, HtmlAttribute::BACKGROUND, value) && !value.isEmpty()) {
        const QString address = aRules.FullURI(value);
        SelectAttributeRule(*this, aRules, "background", value, [&address](TCSSStylePropertiesManager& p) {
            p.AddBackgroundImage(address, ImageKindUrl, false);
        });
    }
    if (Trimmed(*this, HtmlAttribute::TEXT, value))
        if (const int32_t color = aRules.StrToColor(value); IsColor(color))
            SelectAttributeRule(*this, aRules, "text", value,
                                [color](TCSSStylePropertiesManager& p) { p.AddColor(color, false); });
    if (Trimmed(*this, HtmlAttribute::BGCOLOR, value))
        if (const int32_t color = aRules.StrToColor(value); IsColor(color))
            SelectAttributeRule(*this, aRules, "bgcolor", value, [color](TCSSStylePropertiesManager& p) {
                p.AddBackgroundColor(color, false);
            });
    for (const auto& [number, name] : {std::pair {HtmlAttribute::LEFTMARGIN, "leftmargin"},
                                       std::pair {HtmlAttribute::MARGINWIDTH, "marginwidth"}}) {
        float pixels = 0;
        if (Trimmed(*this, number, value) && MarginPixels(value, pixels))
            SelectAttributeRule(*this, aRules, name, value, [pixels](TCSSStylePropertiesManager& p) {
                p.AddMarginLeft(pixels, UnitCode::Px, false);
                p.AddMarginRight(pixels, UnitCode::Px, false);
            });
    }
    for (const auto& [number, name] : {std::pair {HtmlAttribute::TOPMARGIN, "topmargin"},
                                       std::pair {HtmlAttribute::MARGINHEIGHT, "marginheight"}}) {
        float pixels = 0;
        if (Trimmed(*this, number, value) && MarginPixels(value, pixels))
            SelectAttributeRule(*this, aRules, name, value, [pixels](TCSSStylePropertiesManager& p) {
                p.AddMarginBottom(pixels, UnitCode::Px, false);
                p.AddMarginTop(pixels, UnitCode::Px, false);
            });
    }
    for (const auto& [number, color] :
         {std::pair {HtmlAttribute::LINK, &link}, std::pair {HtmlAttribute::ALINK, &ActiveLink},
          std::pair {HtmlAttribute::VLINK, &VisitedLink}})
        if (Trimmed(*this, number, value) && !value.isEmpty())
            if (const int32_t read = aRules.StrToColor(value); IsColor(read))
                *color = read;
}

void TBODY_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    for (const auto& [name, color] : {std::pair {"link", link}, std::pair {"ActiveLink", ActiveLink},
                                      std::pair {"VisitedLink", VisitedLink}}) {
        NamesSL.Add(QLatin1String(name));
        PropertiesSL.Add(ColorToCSSStr(color));
    }
}

void TDIV_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    QString value;
    if (!Trimmed(*this, HtmlAttribute::ALIGN, value))
        return;
    uint8_t align = 0;
    switch (StrToTextAlign(value)) {
    case AlignCode::Left:
        align = AlignCode::InternalLeft;
        break;
    case AlignCode::Center:
    case AlignCode::Middle:
        align = AlignCode::InternalCenter;
        break;
    case AlignCode::Right:
        align = AlignCode::InternalRight;
        break;
    case AlignCode::Justify:
        align = AlignCode::Justify;
        break;
    default:
        break;
    }
    SelectAttributeRule(*this, aRules, "align", value,
                        [align](TCSSStylePropertiesManager& p) { p.AddTextAlign(align, false); });
}

TWalkStep TDIV_Element::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) {
    TNode* first = firstChild();
    if (IsIgnored() || first == nullptr)
        return TWalkStep::Skip;
    QString id;
    if (getAttributeByTagNumber(HtmlAttribute::ID, QString(), id) && id == u"MsgSig" &&
        !aRTFConversionInfo.IsSignatureHTML)
        return TWalkStep::Skip;
    // A block of its own: the line before it ends first, so that an alignment below is this
    // block's, and the text after it starts a new line (mail writers put each line in a DIV).
    if (aRTFConversionInfo.OpenLine) {
        aRTFConversionInfo.Text += RTFLineEnd();
        aRTFConversionInfo.OpenLine = false;
    }
    QString value;
    const uint8_t align = Trimmed(*this, HtmlAttribute::ALIGN, value) ? StrToTextAlign(value) : 0;
    if (align == AlignCode::Center || align == AlignCode::Middle || align == AlignCode::Right) {
        if (aRTFConversionInfo.ResetParagraph)
            aRTFConversionInfo.Text += u"\\pard"_s;
        aRTFConversionInfo.Text += align == AlignCode::Right ? u"\\qr "_s : u"\\qc "_s;
    }
    aRTFConversionInfo.ResetParagraph = true;
    first->ConvertToRTF(aRTFConversionInfo, aFontDim);
    if (aRTFConversionInfo.ResetParagraph) {
        aRTFConversionInfo.Text += u"\\pard "_s;
        aRTFConversionInfo.ResetParagraph = false;
    }
    aRTFConversionInfo.BreakBeforeText = true;
    return TWalkStep::Skip;
}

int32_t TDIV_Element::GetAttrib_DATAFORMATAS() const {
    QString value;
    if (!Trimmed(*this, HtmlAttribute::DATAFORMATAS, value))
        return 1;
    if (value.compare(u"plaintext", Qt::CaseInsensitive) == 0)
        return 1;
    return value.compare(u"html", Qt::CaseInsensitive) == 0 ? 2 : 0;
}

QString TDIV_Element::GetAttrib_DATASRC() const {
    QString value;
    (void)Trimmed(*this, HtmlAttribute::DATASRC, value);
    return value;
}

QString TDIV_Element::GetAttrib_DATAFLD() const {
    QString value;
    (void)Trimmed(*this, HtmlAttribute::DATAFLD, value);
    return value;
}
