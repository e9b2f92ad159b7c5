#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "engine/css/CSSSelectorSet.h"
#include "engine/css/CSSStylePropertiesManager.h"

// One CSS rule: its comma-separated selectors, its declarations and the media it holds for.
class TCSSRule {
public:
    explicit TCSSRule(int32_t aMediaType) : FMediaType(aMediaType) {}

    // Holds for a document of media set aDocumentMedia: user-agent rules always, others when they
    // share a medium with it.
    [[nodiscard]] bool HoldsFor(int32_t aDocumentMedia) const;
    // The selectors joined by ", ", then the media in parentheses.
    [[nodiscard]] QString AsString() const;

    int32_t FMediaType;
    std::vector<std::unique_ptr<TCSSSelectorSet>> SelectorSetList;
    TCSSStylePropertiesManager Properties;
};
