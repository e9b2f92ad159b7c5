#pragma once

#include <atomic>
#include <cstdint>

#include "resources/NNTPResourceElement.h"

// The job scheduler's periodic check of a subscribed group: its thread owner learns the number of
// new articles.
class TNewsgroupCheckerResourceElement : public TNNTPResourceElement {
public:
    static constexpr uint32_t NoColor = 0x1FFFFFFF;

    using TNNTPResourceElement::TNNTPResourceElement;

    [[nodiscard]] int32_t ResourceType() const override { return 8; }

    [[nodiscard]] uint32_t NewItems() const { return FNewItems; }
    void SetNewItems(uint32_t aValue) { FNewItems = aValue; }
    // Of the announcement: its colour and kind (0 a panel of the program's own, 1 a notification).
    [[nodiscard]] uint32_t Color() const { return FColor; }
    void SetColor(uint32_t aValue) { FColor = aValue; }
    [[nodiscard]] uint8_t AnnType() const { return FAnnType; }
    void SetAnnType(uint8_t aValue) { FAnnType = aValue; }

    void ProcessElement() override;
    // Every thread owner gets the job's completion message.
    void OwnerSetCompleted() override;

private:
    std::atomic<uint32_t> FNewItems {0};
    std::atomic<uint32_t> FColor {NoColor};
    std::atomic<uint8_t> FAnnType {0};
};
