#pragma once

#include "resources/TextResourceElement.h"

// A request for a style sheet. It is read as text but is not a page, so IsText answers false.
class TStyleResourceElement : public TTextResourceElement {
public:
    explicit TStyleResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 3; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsStyle() const override { return true; }
};
