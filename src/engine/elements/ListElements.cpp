/*
 * Gives lists, list items and definition lists their default styling and writes lists and items to
 * RTF. While attributes are read, elements select rules for themselves and register descendant
 * rules for their tag, so nesting effects come from selectors. RTF export needs the font pass
 * first, because items look up the Symbol font by its index in the shared TRTFConversionInfo.
 * ResetParagraph links items and lists there: an item raises it, and the end of a list writes
 * \pard and clears it. Item numbers are read from TListInfo, not computed during export.
 */
#include "engine/elements/ListElements.h"

#include <algorithm>
#include <initializer_list>

#include "core/FastStringList.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/RTFConversion.h"
#include "engine/dom/Style.h"
#include "engine/css/CSSRule.h"
#include "engine/css/CSSSelector.h"
#include "engine/css/CSSSelectorSet.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/ListInfo.h"

namespace {

constexpr int32_t ListTags[] = {HtmlTag::UL, HtmlTag::OL, HtmlTag::DIR, HtmlTag::MENU};
constexpr uint32_t FirstChildOf =
    SelectorFlag::SEL_PSEUDO | SelectorFlag::SEL_FIRSTCHILD | SelectorFlag::SEL_CHILD;

QString TrimmedAttribute(const TElement& aElement, int32_t aNumber) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, QString(), value));
    return value.trimmed();
}

QString BoolText(bool aValue) {
    return aValue ? QStringLiteral("True") : QStringLiteral("False");
}

// A selector set of the tags in order, each a descendant of the one before.
std::unique_ptr<TCSSSelectorSet> DescendantSet(std::initializer_list<int32_t> aTags) {
    // The sequence is the nesting from the outside in: {LI, UL} matches a UL anywhere inside an
    // LI, not an LI inside a UL.
    auto set = std::make_unique<TCSSSelectorSet>();
    for (const int32_t tag : aTags) {
        auto selector = std::make_unique<TCSSSelector>();
        selector->SetTag(tag);
        set->AddSelector(std::move(selector));
    }
    return set;
}

// The rule of aTag's "type" attribute, selected for aElement when the value names a marker.
void SelectTypeRule(TElement& aElement, int32_t aTag, TUserAgentRules& aRules) {
    const QString value = TrimmedAttribute(aElement, HtmlAttribute::TYPE);
    const uint8_t type = ListTypeOfAttribute(value);
    // 0 means the value names no marker; without a rule the marker is left to the other rules.
    if (type == 0)
        return;
    auto rule = TUserAgentRules::AttributeRule(aTag, QStringLiteral("type"), value, 2);
    rule->Properties.AddListStyleType(type, false);
    // Select ties the rule to this element. The Register functions below drop ContentRule's
    // result, as their selectors do the matching.
    aRules.Select(aElement, aRules.ContentRule(std::move(rule)));
}

// aTag inside a list container or a definition list loses its margins.
void RegisterNestedMargins(int32_t aTag, TUserAgentRules& aRules) {
    // One rule carries a selector set for each container: for UL these are UL UL, OL UL, DIR UL,
    // MENU UL and DL UL. Only the vertical margins become zero.
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    for (const int32_t outer : {HtmlTag::UL, HtmlTag::OL, HtmlTag::DIR, HtmlTag::MENU, HtmlTag::DL})
        rule->SelectorSetList.push_back(DescendantSet({outer, aTag}));
    rule->Properties.AddMarginBottom(0, UnitCode::Px, false);
    rule->Properties.AddMarginTop(0, UnitCode::Px, false);
    (void)aRules.ContentRule(std::move(rule));
}

// In a loose-mode document, aTag as the first child of a cell or of the body has no top margin.
void RegisterFirstChildTop(int32_t aTag, TUserAgentRules& aRules) {
    if (!aRules.IsDocModeLoose())
        return;
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    for (const int32_t parent : {HtmlTag::TD, HtmlTag::TH, HtmlTag::BODY})
        TUserAgentRules::AddChildSet(*rule, parent, aTag, FirstChildOf);
    rule->Properties.AddMarginTop(0, UnitCode::Em, false);
    (void)aRules.ContentRule(std::move(rule));
}

// In a loose-mode document a list inside a list item has its markers outside, and a list inside a
// list, or an item inside one, takes its parent's marker position. The inheriting rule comes later,
// so it wins over the first where both match.
void RegisterLoosePositions(int32_t aTag, TUserAgentRules& aRules) {
    if (!aRules.IsDocModeLoose())
        return;
    // An item gets just the inheriting rule below; the outside position is for lists within an
    // item.
    if (aTag != HtmlTag::LI) {
        auto outside = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
        outside->SelectorSetList.push_back(DescendantSet({HtmlTag::LI, aTag}));
        outside->Properties.AddListStylePosition(ListPositionCode::Outside, false);
        (void)aRules.ContentRule(std::move(outside));
    }
    auto inherit = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    for (const int32_t outer : ListTags)
        inherit->SelectorSetList.push_back(DescendantSet({outer, aTag}));
    inherit->Properties.AddListStylePositionInherit();
    (void)aRules.ContentRule(std::move(inherit));
}

// Unordered lists nested one level show circles, two levels or more squares; ordered lists keep
// their numbering style.
void RegisterNestedMarkers(int32_t aTag, TUserAgentRules& aRules) {
    // A UL in a UL in an OL matches both rules; the square one wins, having three tags against two
    // and being registered later. Each of the four container tags counts as a level, OL included,
    // which makes 4 selector sets for circle and 16 for square.
    auto circle = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    for (const int32_t outer : ListTags)
        circle->SelectorSetList.push_back(DescendantSet({outer, aTag}));
    circle->Properties.AddListStyleType(ListMarkerCode::Circle, false);
    (void)aRules.ContentRule(std::move(circle));
    auto square = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    for (const int32_t outer : ListTags)
        for (const int32_t inner : ListTags)
            square->SelectorSetList.push_back(DescendantSet({outer, inner, aTag}));
    square->Properties.AddListStyleType(ListMarkerCode::Square, false);
    (void)aRules.ContentRule(std::move(square));
}

// The number the next item of aList without a value gets: one after its last numbered item, else
// aFirst.
int32_t NextItemValue(const TElement& aList, int32_t aFirst) {
    // The walk goes down into nested lists, but the ParentListMainNode test passes over their
    // items. The last value met counts, not the greatest: items 5 and 3 give 4.
    int32_t next = aFirst;
    WalkChain(aList.firstChild(), [&](const TNode* aNode) {
        const auto* element = dynamic_cast<const TElement*>(aNode);
        if (element == nullptr)
            return TWalkStep::Skip;
        const auto* info = dynamic_cast<const TListInfo*>(element->NodeInfo.get());
        if (info != nullptr && info->ItemValue != TListInfo::NoValue &&
            element->ParentListMainNode() == &aList)
            next = info->ItemValue + 1;
        return TWalkStep::Descend;
    });
    return next;
}

// The font pass adds this name and the item export searches for it, so both must use the same
// spelling.
const QString SymbolFontName = QStringLiteral("Symbol");

// The number format of a numbered RTF paragraph.
QString RTFNumberFormat(uint8_t aType) {
    switch (aType) {
    case ListMarkerCode::UpperRoman:
        return QStringLiteral("\\pnucrm");
    case ListMarkerCode::LowerRoman:
        return QStringLiteral("\\pnlcrm");
    case ListMarkerCode::UpperAlpha:
        return QStringLiteral("\\pnucltr");
    case ListMarkerCode::LowerAlpha:
        return QStringLiteral("\\pnlcltr");
    default:
        return QStringLiteral("\\pndec");
    }
}

// Each result ends in a space, which closes the last control word. Even the default needs it:
// \li200 directly followed by the text 5 would read as \li2005.
QString RTFAlignment(uint8_t aAlign) {
    if (aAlign == AlignCode::Center || aAlign == AlignCode::InternalCenter)
        return QStringLiteral("\\qc ");
    if (aAlign == AlignCode::Right || aAlign == AlignCode::InternalRight)
        return QStringLiteral("\\qr ");
    return QStringLiteral(" ");
}

} // namespace

// A numbered first item with marker 1., start 1, decimal type and default alignment gives {\pntext
// 1.\tab}{\*\pn\pnlvlbody\pnindent0\pnstart1\pndec{\pntxta .}}\fi-200\li200 and a space. The
// \pntext group is the ready-made marker for readers that do not know the \pn numbering.
QString ListItemRTFPrefix(const TListItemRTF& aItem) {
    QString text;
    if (aItem.FirstItem && aItem.ParagraphPending)
        text += QStringLiteral("\\pard");
    const QString font = QString::number(aItem.SymbolFont);
    if (aItem.Numbered)
        text += QStringLiteral("{\\pntext ") + aItem.Marker + QStringLiteral("\\tab}");
    else
        text += QStringLiteral("{\\pntext\\f") + font + QStringLiteral("\\'B7\\tab}");
    // Later items need only their marker, since RTF carries numbering and indents on from
    // paragraph to paragraph until \pard.
    if (!aItem.FirstItem)
        return text;
    if (aItem.Numbered)
        text += QStringLiteral("{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart") + QString::number(aItem.Start) +
                RTFNumberFormat(aItem.Type) + QStringLiteral("{\\pntxta .}}");
    else
        text +=
            QStringLiteral("{\\*\\pn\\pnlvlblt\\pnf") + font + QStringLiteral("\\pnindent0{\\pntxtb\\'B7}}");
    return text + QStringLiteral("\\fi-200\\li200") + RTFAlignment(aItem.TextAlign);
}

uint8_t ListTypeOfAttribute(const QString& aValue) {
    static const std::pair<const char*, uint8_t> types[] = {
        {"disc", ListMarkerCode::Disc},     {"square", ListMarkerCode::Square},
        {"circle", ListMarkerCode::Circle}, {"I", ListMarkerCode::UpperRoman},
        {"i", ListMarkerCode::LowerRoman},  {"A", ListMarkerCode::UpperAlpha},
        {"a", ListMarkerCode::LowerAlpha},  {"1", ListMarkerCode::Decimal},
    };
    for (const auto& [name, code] : types)
        if (aValue == QLatin1String(name))
            return code;
    return 0;
}

// OL skips the nested markers, otherwise an OL inside a UL would match the circle rule and lose
// its numbers.
template <class TSelf, int32_t Tag> void TListElementOf<TSelf, Tag>::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    compact = this->AttributeExistsByTagNumber(HtmlAttribute::COMPACT);
    SelectTypeRule(*this, Tag, aRules);
    RegisterNestedMargins(Tag, aRules);
    if (Tag != HtmlTag::OL)
        RegisterNestedMarkers(Tag, aRules);
    RegisterLoosePositions(Tag, aRules);
    RegisterFirstChildTop(Tag, aRules);
}

// The cast tells whether this is an OL, whose start value gives the first number; other lists
// begin at 1. With a start value of 5 and no numbered item yet, ItemValue is 5.
template <class TSelf, int32_t Tag>
void TListElementOf<TSelf, Tag>::GetAllPropertiesAsText(TFastStringList& NamesSL,
                                                        TFastStringList& PropertiesSL) const {
    TElement::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    const auto* ordered = dynamic_cast<const TOL_Element*>(this);
    NamesSL.Add(QStringLiteral("ItemValue"));
    PropertiesSL.Add(
        QString::number(NextItemValue(*this, ordered != nullptr ? ordered->GetAttrib_START() : 1)));
    NamesSL.Add(QStringLiteral("compact"));
    PropertiesSL.Add(BoolText(compact));
}

// The items write themselves; the list adds the \pard that keeps their indent and numbering off
// the text after it. The flag is cleared with it, so the reset is not written twice. Skip keeps
// the children from being converted again.
template <class TSelf, int32_t Tag>
TWalkStep TListElementOf<TSelf, Tag>::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo,
                                                             TFontDim& aFontDim) {
    if (this->IsIgnored())
        return TWalkStep::Skip;
    if (TNode* first = this->firstChild())
        first->ConvertToRTF(aRTFConversionInfo, aFontDim);
    if (aRTFConversionInfo.ResetParagraph) {
        aRTFConversionInfo.Text += QStringLiteral("\\pard ");
        aRTFConversionInfo.ResetParagraph = false;
    }
    return TWalkStep::Skip;
}

// Has to run over the tree before ConvertToRTF, where items turn the name into an index. The
// contains test keeps a single entry for however many lists.
template <class TSelf, int32_t Tag>
TWalkStep TListElementOf<TSelf, Tag>::GetRTFFontColorInfoSingleNode(TRTFConversionInfo& aRTFConversionInfo) {
    // Bullets are drawn from the Symbol font; ordered lists need none.
    if (Tag != HtmlTag::OL && !aRTFConversionInfo.FontNames.contains(SymbolFontName))
        aRTFConversionInfo.FontNames << SymbolFontName;
    return TElementOf<TSelf, Tag, TListElement>::GetRTFFontColorInfoSingleNode(aRTFConversionInfo);
}

// The member templates are defined in this file, so other files can link only against these
// instantiations; a further list tag needs its own line.
template class TListElementOf<TUL_Element, HtmlTag::UL>;
template class TListElementOf<TOL_Element, HtmlTag::OL>;
template class TListElementOf<TDIR_Element, HtmlTag::DIR>;
template class TListElementOf<TMENU_Element, HtmlTag::MENU>;

void TOL_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TListElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(QStringLiteral("StartValue"));
    PropertiesSL.Add(QString::number(GetAttrib_START()));
}

int32_t TOL_Element::GetAttrib_START() const {
    return ListStartValue(TrimmedAttribute(*this, HtmlAttribute::START));
}

void TLI_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    compact = AttributeExistsByTagNumber(HtmlAttribute::COMPACT);
    SelectTypeRule(*this, HtmlTag::LI, aRules);
    if (!aRules.IsDocModeLoose())
        return;
    // A loose-mode item has its marker inside unless a list around it says otherwise.
    aRules.Select(*this, aRules.TypeRule(75, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::LI);
        rule->Properties.AddListStylePosition(ListPositionCode::Inside, false);
        return rule;
    }));
    // An item inside a UL also matches the inheriting rule registered here. With two tags against
    // one it is more specific than the Inside rule, which therefore holds for items without a list
    // around them.
    RegisterLoosePositions(HtmlTag::LI, aRules);
}

void TLI_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(QStringLiteral("compact"));
    PropertiesSL.Add(BoolText(compact));
}

// Writes the prefix, the content and one \par. An item without children writes nothing, not even
// its marker, and leaves the flags alone.
TWalkStep TLI_Element::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) {
    if (IsIgnored() || firstChild() == nullptr)
        return TWalkStep::Skip;
    const auto* info = dynamic_cast<const TListInfo*>(NodeInfo.get());
    const TNodeExt* list = ParentListMainNode();
    TListItemRTF item;
    // Numbering needs both an OL as the item's list and a marker text; other items get the Symbol
    // bullet.
    item.Numbered = list != nullptr && list->Is_OL_TAG() && info != nullptr && !info->ItemString.isEmpty();
    item.Marker = info != nullptr ? info->ItemString : QString();
    // indexOf gives -1 when the name was not gathered; the clamp makes that font 0, as \f takes no
    // negative index.
    item.SymbolFont =
        std::max<int32_t>(0, static_cast<int32_t>(aRTFConversionInfo.FontNames.indexOf(SymbolFontName)));
    // The first item of its list starts the list's paragraph numbering.
    item.FirstItem = true;
    // Looks back past text and other elements until it meets an LI or runs out of siblings. In LI,
    // text, LI the last one finds the first after two steps and so is not the first item.
    for (const TNode* before = previousSibling(); before != nullptr && item.FirstItem;
         before = before->previousSibling())
        item.FirstItem = dynamic_cast<const TLI_Element*>(before) == nullptr;
    // Must be read before the flag is raised below, while it still tells whether an earlier or
    // enclosing item left its formatting open. A first item then starts with \pard.
    item.ParagraphPending = aRTFConversionInfo.ResetParagraph;
    item.Start = info != nullptr && info->ItemValue != TListInfo::NoValue ? info->ItemValue : 1;
    item.Type = StyleInfoOf(*this).Computed.list_style_type;
    item.TextAlign = StyleInfoOf(*this).Computed.text_align;
    aRTFConversionInfo.Text += ListItemRTFPrefix(item);
    aRTFConversionInfo.ResetParagraph = true;
    // A paragraph inside the item does not split it: the item's own end is its break.
    aRTFConversionInfo.OpenLine = false;
    firstChild()->ConvertToRTF(aRTFConversionInfo, aFontDim);
    // The flag is raised a second time after the content because the end of a nested list clears
    // it; otherwise the end of this list would write no \pard.
    aRTFConversionInfo.Text += QStringLiteral("\\par ");
    // What follows the list is no item: the list's end resets the paragraph.
    aRTFConversionInfo.ResetParagraph = true;
    aRTFConversionInfo.OpenLine = false;
    aRTFConversionInfo.BreakBeforeText = false;
    return TWalkStep::Skip;
}

// A definition list has no markers, so it registers just the margin rules: a DL inside a UL loses
// its vertical margins like other nested lists.
void TDL_Element::ReadAttributes(TUserAgentRules& aRules) {
    SelectTagRules(*this, aRules);
    compact = AttributeExistsByTagNumber(HtmlAttribute::COMPACT);
    RegisterNestedMargins(HtmlTag::DL, aRules);
    RegisterFirstChildTop(HtmlTag::DL, aRules);
}

void TDL_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(QStringLiteral("compact"));
    PropertiesSL.Add(BoolText(compact));
}
