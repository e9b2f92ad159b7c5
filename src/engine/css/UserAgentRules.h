#pragma once

class TElement;
class TRuleSearchManager;
class TStyleDocument;

// The default style of the element kinds, built in code into the document's user-agent sheet: each
// kind's rule once per document under its fixed type, and one selected rule for it in the
// element's list. It stands in for the element classes' own rules (display, and the bold and
// italic of the phrase elements) until those classes exist.
class TUserAgentRules {
public:
    explicit TUserAgentRules(TRuleSearchManager& aRules) : FRules(aRules) {}

    // Adds the rule of aElement's kind to the sheet when it is missing, and selects it for aElement.
    void AddElementRules(const TElement& aElement) const;

private:
    TRuleSearchManager& FRules;
};
