/*
 * Turns the attributes of quotes, paragraphs, headings and multi-column blocks into user-agent
 * style rules, and writes headings, paragraphs and font-style elements as RTF. ReadAttributes
 * either selects a rule for the element at hand or only registers one with a selector, whose
 * result is then discarded. The RTF methods put their control words around a nested conversion
 * that starts at the first child, then answer Skip because the content has been written by then.
 */
#include <cmath>

#include "core/FastStringList.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/RTFConversion.h"
#include "engine/elements/ElementClasses.h"

namespace {

using namespace SelectorFlag;

constexpr uint32_t FirstChildOf = SEL_PSEUDO | SEL_FIRSTCHILD | SEL_CHILD;
constexpr uint32_t LastChildOf = SEL_PSEUDO | SEL_LASTCHILD | SEL_CHILD;

// The "align" of a paragraph or heading as its text alignment; an unknown value still makes a rule,
// whose alignment 0 leaves the inherited one.
void SelectAlign(TElement& aElement, TUserAgentRules& aRules) {
    // A missing attribute and one that is blank after trimming make no rule.
    QString value;
    if (!aElement.getAttributeByTagNumber(HtmlAttribute::ALIGN, QString(), value))
        return;
    value = value.trimmed();
    if (value.isEmpty())
        return;
    uint8_t align = StrToTextAlign(value);
    // Left, center and right are exchanged for their internal codes; any other code goes into the
    // rule unchanged.
    switch (align) {
    case AlignCode::Left:
        align = AlignCode::InternalLeft;
        break;
    case AlignCode::Center:
        align = AlignCode::InternalCenter;
        break;
    case AlignCode::Right:
        align = AlignCode::InternalRight;
        break;
    default:
        break;
    }
    auto rule = TUserAgentRules::AttributeRule(aElement.TagNumber(), QStringLiteral("align"), value, 2);
    rule->Properties.AddTextAlign(align, false);
    aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
}

// In loose mode a block that is the first child of a cell (and, with aBody, of the body) has no
// top margin; the rule is registered for the cascade to find, not selected here.
void RegisterFirstChildMargin(int32_t aTag, bool aBody, TUserAgentRules& aRules) {
    // One rule carries a selector for each parent, so the margin is stated once: for P with aBody
    // it covers P as first child of TD, TH and BODY.
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    TUserAgentRules::AddChildSet(*rule, HtmlTag::TD, aTag, FirstChildOf);
    TUserAgentRules::AddChildSet(*rule, HtmlTag::TH, aTag, FirstChildOf);
    if (aBody)
        TUserAgentRules::AddChildSet(*rule, HtmlTag::BODY, aTag, FirstChildOf);
    rule->Properties.AddMarginTop(0, UnitCode::Em, false);
    (void)aRules.ContentRule(std::move(rule));
}

// The rounded column count of a px or bare-number value; 0 for anything else.
int32_t ColumnCount(const TElement& aElement, int32_t aAttribute) {
    // "3" and "3px" give 3, "2.5" gives 3 because std::round goes away from zero at the half, and
    // "50%" gives 0.
    QString text;
    if (!aElement.getAttributeByTagNumber(aAttribute, QString(), text))
        return 0;
    uint8_t unit = UnitCode::None;
    float value = 0;
    StrToLength(text.trimmed(), unit, value);
    if (unit != UnitCode::Px && unit != UnitCode::Number)
        return 0;
    // No negative count comes out: what lies between this bound and zero rounds to 0.
    if (value < -0.015F)
        return 0;
    return static_cast<int32_t>(std::round(value));
}

} // namespace

void TQ_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    // Both makers below capture this by reference, so they may run only while this method does.
    // The text is the same on both sides; the pseudo-element and the content kind tell the opening
    // from the closing quote.
    const QString quote = QStringLiteral("\"");
    (void)aRules.TypeRule(93, [&] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::Q, SEL_PSEUDO | SEL_BEFORE);
        rule->Properties.AddContent(quote, ContentKind::OpenQuote, false);
        return rule;
    });
    (void)aRules.TypeRule(94, [&] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::Q, SEL_PSEUDO | SEL_AFTER);
        rule->Properties.AddContent(quote, ContentKind::CloseQuote, false);
        return rule;
    });
}

void TBLOCKQUOTE_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    if (aRules.IsDocModeLoose())
        RegisterFirstChildMargin(HtmlTag::BLOCKQUOTE, true, aRules);
}

void TP_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    SelectAlign(*this, aRules);
    // The tag rules and the alignment hold in every mode; the margin rules below are for loose
    // mode alone.
    if (!aRules.IsDocModeLoose())
        return;
    RegisterFirstChildMargin(HtmlTag::P, true, aRules);
    // The counterpart for the bottom margin names only the cells: the last paragraph of the body
    // keeps its margin, while its first one loses the top margin.
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    TUserAgentRules::AddChildSet(*rule, HtmlTag::TD, HtmlTag::P, LastChildOf);
    TUserAgentRules::AddChildSet(*rule, HtmlTag::TH, HtmlTag::P, LastChildOf);
    rule->Properties.AddMarginBottom(0, UnitCode::Em, false);
    (void)aRules.ContentRule(std::move(rule));
}

template <class TSelf, int32_t Tag>
void THeadingElement<TSelf, Tag>::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    if (aRules.IsDocModeLoose())
        RegisterFirstChildMargin(Tag, true, aRules);
    SelectAlign(*this, aRules);
}

template <class TSelf, int32_t Tag>
TWalkStep THeadingElement<TSelf, Tag>::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo,
                                                              TFontDim& aFontDim) {
    // A heading that is ignored or has no child leaves the conversion state untouched, so it adds
    // neither a break nor a stray pair of control words.
    TNode* first = this->firstChild();
    if (this->IsIgnored() || first == nullptr)
        return TWalkStep::Skip;
    // Set before the content to part it from the text before, and again after it, since converting
    // the content may have changed the flag and the text that follows must start apart as well.
    aRTFConversionInfo.BreakBeforeText = true;
    aRTFConversionInfo.Text += QStringLiteral("\\b ");
    first->ConvertToRTF(aRTFConversionInfo, aFontDim);
    aRTFConversionInfo.Text += QStringLiteral("\\b0 ");
    aRTFConversionInfo.BreakBeforeText = true;
    return TWalkStep::Skip;
}

TWalkStep TP_Element::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) {
    // Works as for a heading but writes no control words of its own; an empty paragraph asks for
    // no break.
    TNode* first = firstChild();
    if (IsIgnored() || first == nullptr)
        return TWalkStep::Skip;
    aRTFConversionInfo.BreakBeforeText = true;
    first->ConvertToRTF(aRTFConversionInfo, aFontDim);
    aRTFConversionInfo.BreakBeforeText = true;
    return TWalkStep::Skip;
}

// The template bodies stand in this source file, so other files can link only to the classes
// instantiated here. A new heading class needs its own line.
template class THeadingElement<TH1_Element, HtmlTag::H1>;
template class THeadingElement<TH2_Element, HtmlTag::H2>;
template class THeadingElement<TH3_Element, HtmlTag::H3>;
template class THeadingElement<TH4_Element, HtmlTag::H4>;
template class THeadingElement<TH5_Element, HtmlTag::H5>;
template class THeadingElement<TH6_Element, HtmlTag::H6>;

template <class TSelf, int32_t Tag>
TWalkStep TRTFFormatElement<TSelf, Tag>::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo,
                                                                TFontDim& aFontDim) {
    // Each word ends in a space, which RTF takes as the end of the word, not as text.
    static constexpr const char16_t* Words[][2] = {
        {u"\\b ", u"\\b0 "}, {u"\\i ", u"\\i0 "}, {u"\\strike ", u"\\strike0 "}, {u"\\ul ", u"\\ul0 "}};
    // Chosen at compile time from the tag: STRONG gives 0, so its content stands between "\b " and
    // "\b0 ". The last branch takes every tag not named before it, so a new tag without a branch
    // of its own would be underlined.
    constexpr std::size_t word = Tag == HtmlTag::B || Tag == HtmlTag::STRONG   ? 0
                                 : Tag == HtmlTag::I || Tag == HtmlTag::EM     ? 1
                                 : Tag == HtmlTag::S || Tag == HtmlTag::STRIKE ? 2
                                                                               : 3;
    TNode* first = this->firstChild();
    if (this->IsIgnored() || first == nullptr)
        return TWalkStep::Skip;
    // Unlike a heading, the element asks for no break, as its text runs on within the surrounding
    // line.
    aRTFConversionInfo.ResetParagraph = true;
    aRTFConversionInfo.Text += QString::fromUtf16(Words[word][0]);
    first->ConvertToRTF(aRTFConversionInfo, aFontDim);
    aRTFConversionInfo.Text += QString::fromUtf16(Words[word][1]);
    return TWalkStep::Skip;
}

// As with the headings, a class is usable elsewhere only if it is instantiated here; the tag given
// must be the one its control words are chosen by.
template class TRTFFormatElement<TB_Element, HtmlTag::B>;
template class TRTFFormatElement<TI_Element, HtmlTag::I>;
template class TRTFFormatElement<TS_Element, HtmlTag::S>;
template class TRTFFormatElement<TU_Element, HtmlTag::U>;
template class TRTFFormatElement<TSTRONG_Element, HtmlTag::STRONG>;
template class TRTFFormatElement<TEM_Element, HtmlTag::EM>;
template class TRTFFormatElement<TSTRIKE_Element, HtmlTag::STRIKE>;

void TMULTICOL_Element::ReadAttributes(TUserAgentRules& aRules) {
    // Kept in the field for the property list; 0 stands for a missing attribute as well as for an
    // unusable one.
    cols = ColumnCount(*this, HtmlAttribute::COLS);
    SelectTagRules(*this, aRules);
}

void TMULTICOL_Element::GetAllPropertiesAsText(TFastStringList& NamesSL,
                                               TFastStringList& PropertiesSL) const {
    // The two lists run in parallel: each name added needs exactly one value added at the same
    // position.
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(QStringLiteral("cols"));
    PropertiesSL.Add(QString::number(cols));
}

// Parsed from the attribute at each call rather than stored as cols is; a percentage gives 0, like
// a missing attribute.
int32_t TMULTICOL_Element::GetAttrib_WIDTH() const {
    return ColumnCount(*this, HtmlAttribute::WIDTH);
}

int32_t TMULTICOL_Element::GetAttrib_GUTTER() const {
    return ColumnCount(*this, HtmlAttribute::GUTTER);
}
