/*
 * Gives BR, WBR and the preformatted blocks what sets them apart from plain elements. During
 * styling, ReadAttributes selects or registers rules, while the display setters keep BR and WBR
 * in-line whatever display they are given, with none as the one exception. In the text walks a BR
 * adds its line end first and then hands on to the base class, whose answer steers the walk. The
 * selection walk depends on FSelected, the plain-text and RTF walks on whether the node is
 * ignored.
 */
#include "engine/elements/BreakElements.h"

#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/RTFConversion.h"
#include "engine/dom/Style.h"

namespace {

constexpr uint8_t DisplayNone = 18;
constexpr uint32_t FirstChildOf =
    SelectorFlag::SEL_PSEUDO | SelectorFlag::SEL_FIRSTCHILD | SelectorFlag::SEL_CHILD;

// A BR or WBR is an in-line box that is not an in-line element, whatever the author's display.
void SpecifiedInline(TStyle& aStyle, uint8_t aDisplay) {
    aStyle.Sp_IsInlineNode = aDisplay != DisplayNone;
}

} // namespace

void TBR_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    QString value;
    if (!getAttributeByTagNumber(HtmlAttribute::CLEAR, QString(), value))
        return;
    value = value.trimmed();
    const uint8_t clear = StrToClear(value);
    // With a 0 from StrToClear no rule is made, and the element keeps just its tag rules.
    if (clear == 0)
        return;
    auto rule = TUserAgentRules::AttributeRule(HtmlTag::BR, QStringLiteral("clear"), value, 2);
    rule->Properties.AddClear(clear, false);
    aRules.Select(*this, aRules.ContentRule(std::move(rule)));
}

void TBR_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    // The base class is given none, so a display such as block never reaches it. FSp_Ignore is
    // assigned afterwards, so the real value decides whether the node is rendered.
    TElementOf::SetSpecifiedDisplayProperties(DisplayNone);
    Style()->FSp_Ignore = aDisplay == DisplayNone;
    SpecifiedInline(*Style(), aDisplay);
}

void TBR_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(DisplayNone);
    Style()->Co_IsInlineNode = aDisplay != DisplayNone;
}

TWalkStep TBR_Element::ResetSelectionSingleNode(int32_t aDocID) {
    FSelected = false;
    return TElementOf::ResetSelectionSingleNode(aDocID);
}

TWalkStep TBR_Element::GetSelectionSingleNode(QString& aRsltSelText) {
    if (FSelected)
        aRsltSelText += QStringLiteral("\r\n");
    return TElementOf::GetSelectionSingleNode(aRsltSelText);
}

TWalkStep TBR_Element::GetAllTextSingleNode(QString& aRsltText) {
    if (!IsIgnored())
        aRsltText += QStringLiteral("\r\n");
    return TElementOf::GetAllTextSingleNode(aRsltText);
}

TWalkStep TBR_Element::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) {
    if (!IsIgnored()) {
        aRTFConversionInfo.Text += RTFLineEnd();
        aRTFConversionInfo.ResetParagraph = true;
        // The new line holds no text yet, so a paragraph element right after the BR needs no
        // further break.
        aRTFConversionInfo.OpenLine = false;
    }
    return TElementOf::ConvertToRTFSingleNode(aRTFConversionInfo, aFontDim);
}

void TWBR_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(DisplayNone);
    Style()->FSp_Ignore = aDisplay == DisplayNone;
    SpecifiedInline(*Style(), aDisplay);
}

void TWBR_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(DisplayNone);
    Style()->Co_IsInlineNode = aDisplay != DisplayNone;
}

template <class TSelf, int32_t Tag>
void TPreformattedElement<TSelf, Tag>::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    if (!aRules.IsDocModeLoose())
        return;
    // One rule covers three parents: a zero top margin for this tag as first child of TD, TH or
    // BODY. It is registered but not selected here, unlike the clear rule of BR.
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    TUserAgentRules::AddChildSet(*rule, HtmlTag::TD, Tag, FirstChildOf);
    TUserAgentRules::AddChildSet(*rule, HtmlTag::TH, Tag, FirstChildOf);
    TUserAgentRules::AddChildSet(*rule, HtmlTag::BODY, Tag, FirstChildOf);
    rule->Properties.AddMarginTop(0, UnitCode::Em, false);
    (void)aRules.ContentRule(std::move(rule));
}

// The template's member is defined in this file, so each class built on it needs its instantiation
// here, or linking fails.
template class TPreformattedElement<TLISTING_Element, HtmlTag::LISTING>;
template class TPreformattedElement<TPLAINTEXT_Element, HtmlTag::PLAINTEXT>;
template class TPreformattedElement<TXMP_Element, HtmlTag::XMP>;
template class TPreformattedElement<TPRE_Element, HtmlTag::PRE>;

int32_t TPRE_Element::GetAttrib_WIDTH() const {
    QString value;
    if (!getAttributeByTagNumber(HtmlAttribute::WIDTH, QString(), value))
        return 0;
    value = value.trimmed();
    // Nine digits fit an int32_t, up to 999999999. "80%" fails the conversion and "-5" the sign
    // test, so both give 0.
    if (value.isEmpty() || value.size() > 9)
        return 0;
    bool ok = false;
    const int32_t width = value.toInt(&ok);
    return ok && width > 0 ? width : 0;
}
