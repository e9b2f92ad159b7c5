/*
 * Builds user-agent rules, stores them in the document's sheet and attaches them to elements. A
 * rule starts in TagRule or AttributeRule, gets its properties from the caller, and enters the
 * sheet through a lookup by type or by content that yields an index. Select then takes that index
 * and records the rule on one element. The sheet belongs to the rule search manager, so later
 * requests can be met by a rule built earlier. SelectDir runs this whole path for one attribute.
 */
#include "engine/css/UserAgentRules.h"

#include "core/URI.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/parser/Element.h"

bool TUserAgentRules::IsDocModeLoose() const {
    return FRules.Document().IsDocModeLoose();
}

int32_t TUserAgentRules::MonospaceFamily() const {
    int32_t index = 0;
    if (!FRules.Document().Owner().Fonts().StrToFontName(QStringLiteral("monospace"), index))
        return 0;
    // Font indexes start at 0, so the value is shifted by one to keep 0 free for "no such font":
    // index 0 becomes 1, index 4 becomes 5.
    return index + 1;
}

int32_t TUserAgentRules::FontFamily(const QString& aFaces) const {
    int32_t index = 0;
    if (aFaces.isEmpty() || !FRules.Document().Owner().Fonts().StrToFontName(aFaces, index))
        return 0;
    return index + 1;
}

int32_t TUserAgentRules::StrToColor(const QString& aText) const {
    return aText.isEmpty() ? ColorCode::NoColor : FRules.Document().Owner().StrToColor(aText);
}

QString TUserAgentRules::FullURI(const QString& aAddress) const {
    TURI address;
    address.SetURI(aAddress);
    address.MergeBaseURI(FRules.URI());
    return address.URI(TUserInfo::Included);
}

std::unique_ptr<TCSSRule> TUserAgentRules::TagRule(int32_t aTag, uint32_t aStatus) {
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    auto set = std::make_unique<TCSSSelectorSet>();
    auto selector = std::make_unique<TCSSSelector>();
    selector->SetTag(aTag);
    selector->Status |= aStatus;
    set->AddSelector(std::move(selector));
    rule->SelectorSetList.push_back(std::move(set));
    return rule;
}

std::unique_ptr<TCSSRule> TUserAgentRules::AttributeRule(int32_t aTag, const QString& aName,
                                                         const QString& aValue, int32_t aRelation) {
    auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
    auto set = std::make_unique<TCSSSelectorSet>();
    auto selector = std::make_unique<TCSSSelector>();
    selector->SetTag(aTag);
    selector->AddAttributeSelector(aName, aValue, aRelation);
    set->AddSelector(std::move(selector));
    rule->SelectorSetList.push_back(std::move(set));
    return rule;
}

// The parent selector goes in first, so the aTag selector ends the set and alone receives aStatus.
// Sets already in aRule stay, which lets one rule serve several contexts.
void TUserAgentRules::AddChildSet(TCSSRule& aRule, int32_t aParent, int32_t aTag, uint32_t aStatus) {
    auto set = std::make_unique<TCSSSelectorSet>();
    auto parent = std::make_unique<TCSSSelector>();
    parent->SetTag(aParent);
    set->AddSelector(std::move(parent));
    auto selector = std::make_unique<TCSSSelector>();
    selector->SetTag(aTag);
    selector->Status |= aStatus;
    set->AddSelector(std::move(selector));
    aRule.SelectorSetList.push_back(std::move(set));
}

int32_t TUserAgentRules::SearchType(int32_t aType) {
    const int32_t index = FRules.SearchUARule(aType);
    if (index >= 0)
        ++FReused;
    return index;
}

int32_t TUserAgentRules::Add(std::unique_ptr<TCSSRule> aRule, int32_t aType) {
    ++FBuilt;
    return FRules.AddUARule(std::move(aRule), aType);
}

// The lookup compares content, so aRule must have all its properties before the call. On a hit the
// passed rule is destroyed on return and the stored one's index is used.
int32_t TUserAgentRules::ContentRule(std::unique_ptr<TCSSRule> aRule) {
    const int32_t index = FRules.SearchCustomUARule(*aRule);
    if (index >= 0) {
        ++FReused;
        return index;
    }
    return Add(std::move(aRule), 0);
}

void TUserAgentRules::Select(const TElement& aElement, int32_t aIndex) const {
    const TCSSRule* rule = aIndex >= 0 ? FRules.GetUARule(aIndex) : nullptr;
    if (rule == nullptr)
        return;
    // The entry is added only after the null check, so a missing rule leaves no empty selection
    // behind.
    TSelectedRule& selected = StyleInfoOf(aElement).SelectedRules.emplace_back();
    selected.AddUARule(aIndex);
    int32_t best = -1;
    for (auto set = rule->SelectorSetList.rbegin(); set != rule->SelectorSetList.rend(); ++set)
        if ((*set)->Match(aElement, IsDocModeLoose()))
            best = std::max(best, (*set)->FScore);
    // Only the highest matching score counts, not the sum: matching sets of 1 and 3 add 3. With no
    // match best stays -1 and the score is left as it was.
    if (best > 0)
        selected.Score += best;
}

void TUserAgentRules::SelectDir(const TElement& aElement) {
    QString value;
    if (!aElement.getAttributeByTagNumber(HtmlAttribute::DIR, QString(), value))
        return;
    value = value.trimmed();
    const uint8_t direction = StrToDirection(value);
    if (direction == 0)
        return;
    // The tag is part of the selector, so two elements share this rule only when both tag and
    // value agree.
    auto rule = AttributeRule(aElement.TagNumber(), QStringLiteral("dir"), value, 2);
    rule->Properties.AddDirection(direction, false);
    Select(aElement, ContentRule(std::move(rule)));
}
