#pragma once

#include "storage/ResourceElement.h"

// A request for an image, with the decoding choice it was made with.
class TImageResourceElement : public TResourceElement {
public:
    TImageResourceElement(uint32_t aID, bool aUseGDIPlus);

    [[nodiscard]] int32_t ResourceType() const override { return 1; }
    [[nodiscard]] bool IsImage() const override { return true; }

    [[nodiscard]] bool UseGDIPlus() const { return FUseGDIPlus; }

private:
    bool FUseGDIPlus = false;
};
