#include "engine/css/UserAgentRules.h"

#include <memory>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/StyleDocument.h"
#include "engine/parser/Element.h"

namespace {

// The first fixed rule type; the type of a kind's rule is this plus its tag number.
constexpr int32_t FirstRuleType = 16;

struct TDefault {
    uint8_t Display = 0;
    uint8_t FontWeight = 0;
    uint8_t FontStyle = 0;
};

TDefault DefaultOf(const TElement& aElement) {
    using namespace HtmlTag;
    TDefault d;
    switch (aElement.TagNumber()) {
    case HEAD:
    case SCRIPT:
    case STYLE:
    case TITLE:
    case META:
    case LINK:
    case BASE:
        d.Display = 18; // none
        return d;
    case LI:
        d.Display = 3;
        return d;
    case TABLE:
        d.Display = 16;
        return d;
    case THEAD:
        d.Display = 5;
        return d;
    case TBODY:
        d.Display = 4;
        return d;
    case TFOOT:
        d.Display = 6;
        return d;
    case TR:
        d.Display = 7;
        return d;
    case TD:
    case TH:
        d.Display = 10;
        d.FontWeight = aElement.TagNumber() == TH ? 2 : 0;
        return d;
    case CAPTION:
        d.Display = 11;
        return d;
    case B:
    case STRONG:
        d.FontWeight = 2; // bold
        return d;
    case I:
    case EM:
        d.FontStyle = 2; // italic
        return d;
    default:
        if (aElement.IsGenericBlockElement())
            d.Display = 1;
        return d;
    }
}

} // namespace

void TUserAgentRules::AddElementRules(const TElement& aElement) const {
    const int32_t tag = aElement.TagNumber();
    if (tag < 1 || tag > 100)
        return;
    const TDefault d = DefaultOf(aElement);
    if (d.Display == 0 && d.FontWeight == 0 && d.FontStyle == 0)
        return;
    const int32_t type = FirstRuleType + tag;
    int32_t index = FRules.SearchUARule(type);
    if (index < 0) {
        auto rule = std::make_unique<TCSSRule>(static_cast<int32_t>(MediaCode::Initial));
        auto set = std::make_unique<TCSSSelectorSet>();
        auto selector = std::make_unique<TCSSSelector>();
        selector->SetTag(tag);
        set->AddSelector(std::move(selector));
        rule->SelectorSetList.push_back(std::move(set));
        if (d.Display != 0)
            rule->Properties.AddDisplay(d.Display, false);
        if (d.FontWeight != 0)
            rule->Properties.AddFontWeight(d.FontWeight, false);
        if (d.FontStyle != 0)
            rule->Properties.AddFontStyle(d.FontStyle, false);
        index = FRules.AddUARule(std::move(rule), type);
    }
    TSelectedRule& selected = StyleInfoOf(aElement).SelectedRules.emplace_back();
    selected.AddUARule(index);
    const TCSSRule* rule = FRules.GetUARule(index);
    int32_t best = -1;
    for (const auto& set : rule->SelectorSetList)
        if (set->Match(aElement, FRules.Document().IsDocModeLoose()))
            best = std::max(best, set->FScore);
    if (best > 0)
        selected.Score += best;
}
