#pragma once

#include "storage/ResourceElement.h"

// A request for a text: a page, or the base of the style sheet and feed kinds.
class TTextResourceElement : public TResourceElement {
public:
    explicit TTextResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 2; }
    [[nodiscard]] bool IsText() const override { return true; }
    // A page is saved as ".htm" whatever its type says.
    [[nodiscard]] QString DefaultExtension() const override;
    // A page without a file name is saved under its host's name.
    [[nodiscard]] QString DisplayCaption() const override;
};
