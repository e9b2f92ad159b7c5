#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/css/CSSRule.h"

class TElement;
class TRuleSearchManager;

// What the element classes build their user-agent rules with: the document's user-agent sheet,
// where a tag's default rule is kept once under its fixed type and a rule made from an attribute
// value once by its content, and the selection of such a rule for one element.
class TUserAgentRules {
public:
    explicit TUserAgentRules(TRuleSearchManager& aRules) : FRules(aRules) {}

    [[nodiscard]] bool IsDocModeLoose() const;
    // The font-family value of the document's monospace font; 0 when it has none.
    [[nodiscard]] int32_t MonospaceFamily() const;
    // The font-family value of the first face of aFaces the document knows; 0 when none.
    [[nodiscard]] int32_t FontFamily(const QString& aFaces) const;
    // An attribute's colour as the document reads colours; ColorCode::NoColor for none.
    [[nodiscard]] int32_t StrToColor(const QString& aText) const;
    // An attribute's address made absolute against the document's base address.
    [[nodiscard]] QString FullURI(const QString& aAddress) const;

    // A rule for every medium whose one selector set holds a selector of aTag.
    [[nodiscard]] static std::unique_ptr<TCSSRule> TagRule(int32_t aTag, uint32_t aStatus = 0);
    // The same with an attribute test: relation 2 equal to aValue, relation 1 present.
    [[nodiscard]] static std::unique_ptr<TCSSRule> AttributeRule(int32_t aTag, const QString& aName,
                                                                 const QString& aValue, int32_t aRelation);
    // Adds to aRule a selector set "aParent > aTag" with aStatus on the aTag selector.
    static void AddChildSet(TCSSRule& aRule, int32_t aParent, int32_t aTag, uint32_t aStatus);

    // The index of the rule of aType, built by aMake when the sheet has none yet; -1 when aMake
    // gives none.
    template <class TMake> int32_t TypeRule(int32_t aType, TMake&& aMake) {
        const int32_t index = SearchType(aType);
        if (index >= 0)
            return index;
        std::unique_ptr<TCSSRule> rule = aMake();
        return rule != nullptr ? Add(std::move(rule), aType) : -1;
    }
    // The index of a rule equal to aRule, which is added when the sheet has no such rule.
    int32_t ContentRule(std::unique_ptr<TCSSRule> aRule);

    // Appends the rule at aIndex to aElement's selection, weighted by its best matching selector
    // set; nothing for a negative index.
    void Select(const TElement& aElement, int32_t aIndex) const;
    // The direction rule of a "dir" of ltr or rtl.
    void SelectDir(const TElement& aElement);

    // How many rules were built and added to the sheet, and how many requests an existing one met.
    [[nodiscard]] int32_t BuiltCount() const { return FBuilt; }
    [[nodiscard]] int32_t ReusedCount() const { return FReused; }

private:
    [[nodiscard]] int32_t SearchType(int32_t aType);
    int32_t Add(std::unique_ptr<TCSSRule> aRule, int32_t aType);

    TRuleSearchManager& FRules;
    int32_t FBuilt = 0;
    int32_t FReused = 0;
};
