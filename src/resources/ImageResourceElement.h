#pragma once

#include "resources/ResourceElement.h"

// A request for an image, with the decoding choice it was made with.
class TImageResourceElement : public TResourceElement {
public:
    TImageResourceElement(uint32_t aID, bool aUseGDIPlus);

    [[nodiscard]] int32_t ResourceType() const override { return 1; }
    [[nodiscard]] bool IsImage() const override { return true; }

    [[nodiscard]] bool UseGDIPlus() const { return FUseGDIPlus; }
    // The last stage of processing: the bytes are kept as they came, so the image is OK with
    // contents when there are any.
    void ProcessElementNoInc();

    [[nodiscard]] bool IsFavIcon() const override { return FIsFavIcon; }
    void SetIsFavIcon(bool aValue) override { FIsFavIcon = aValue; }
    // Site icons are kept on disk whatever their caching data say.
    [[nodiscard]] bool AlwaysStore() const override { return FIsFavIcon; }

private:
    bool FUseGDIPlus = false;
    bool FIsFavIcon = false;
};
