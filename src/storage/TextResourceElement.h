#pragma once

#include "storage/ResourceElement.h"

// A request for a text: a page, or the base of the style sheet and feed kinds.
class TTextResourceElement : public TResourceElement {
public:
    explicit TTextResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 2; }
    [[nodiscard]] bool IsText() const override { return true; }
};
