#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "engine/css/CSSSelectorSet.h"
#include "engine/css/CSSStylePropertiesManager.h"

// One CSS rule: its comma-separated selectors, its declarations and the media it holds for.
class TMediaCondition;

class TCSSRule {
public:
    explicit TCSSRule(int32_t aMediaType) : FMediaType(aMediaType) {}

    // Holds for a document of media set aDocumentMedia: user-agent rules always, others when they
    // share a medium with it and the media queries around them hold.
    [[nodiscard]] bool HoldsFor(int32_t aDocumentMedia) const;
    // The selectors joined by ", ", then the media (or the media queries) in parentheses.
    [[nodiscard]] QString AsString() const;

    int32_t FMediaType;
    std::shared_ptr<const TMediaCondition> FMediaCondition; // none without media queries
    std::vector<std::unique_ptr<TCSSSelectorSet>> SelectorSetList;
    TCSSStylePropertiesManager Properties;
};
