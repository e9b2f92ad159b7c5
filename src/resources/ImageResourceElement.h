#pragma once

#include "platform/base/WinTypes.h"
#include "resources/ResourceElement.h"

// A request for an image, with the decoding choice it was made with.
class TImageResourceElement : public TResourceElement {
public:
    // Sent to a document's engine thread when the image is processed: the element's number, and
    // bit 8 set for an error status, bit 0 for an image loaded for an OBJECT element.
    static constexpr plat::UINT ImageCompletedMsg = plat::WM_APP + 0x24;
    // Posted to a panel's window (an HTML panel, a contact's panel): the element's number, 0.
    static constexpr plat::UINT ImageReadyMsg = plat::WM_APP + 0x1E3;
    static constexpr plat::UINT ImageFailedMsg = plat::WM_APP + 0x1E5;

    TImageResourceElement(uint32_t aID, bool aUseGDIPlus);

    [[nodiscard]] int32_t ResourceType() const override { return 1; }
    [[nodiscard]] bool IsImage() const override { return true; }

    [[nodiscard]] bool UseGDIPlus() const { return FUseGDIPlus; }
    // The last stage of processing: the bytes are kept as they came, so the image is OK with
    // contents when there are any.
    void ProcessElementNoInc();
    // The task thread's step: ProcessElementNoInc, then the owners are told.
    void ProcessElement() override;
    // Documents and panels hear of the outcome; nothing is sent while the element is stopping.
    void OwnerSetCompleted() override;

    [[nodiscard]] bool IsFavIcon() const override { return FIsFavIcon; }
    void SetIsFavIcon(bool aValue) override { FIsFavIcon = aValue; }
    // Site icons are kept on disk whatever their caching data say.
    [[nodiscard]] bool AlwaysStore() const override { return FIsFavIcon; }

private:
    bool FUseGDIPlus = false;
    bool FIsFavIcon = false;
};
