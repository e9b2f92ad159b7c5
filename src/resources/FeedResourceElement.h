#pragma once

#include "resources/TextResourceElement.h"

// A request for a feed. It is read as text but is not a page, so IsText answers false.
class TFeedResourceElement : public TTextResourceElement {
public:
    explicit TFeedResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 12; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsFeed() const override { return true; }
};
