#pragma once

#include <atomic>
#include <cstdint>

#include "resources/EmailResourceElement.h"

// The job scheduler's periodic check of a mail account: the mail request, whose thread owner
// learns the number of new messages.
class TEmailCheckerResourceElement : public TEmailResourceElement {
public:
    using TEmailResourceElement::TEmailResourceElement;

    [[nodiscard]] uint32_t NewItems() const { return FNewItems; }
    void SetNewItems(uint32_t aValue) { FNewItems = aValue; }

    // Every thread owner gets the job's completion message.
    void OwnerSetCompleted() override;

private:
    std::atomic<uint32_t> FNewItems {0};
};
