#pragma once

#include <atomic>

#include "resources/NNTPResourceElement.h"

// A request for the new headers of a group. The fetch stores them batch by batch itself; the
// request only carries the progress to the news tab.
class TNNTPHeadersResourceElement : public TNNTPResourceElement {
public:
    static constexpr plat::UINT HeadersAvailableMsg = plat::WM_APP + 0x3B2;
    // The position of the last report: its mark (0x100) over 100 percent.
    static constexpr plat::LPARAM LastReport = 0x164;

    using TNNTPResourceElement::TNNTPResourceElement;

    [[nodiscard]] int32_t ResourceType() const override { return 5; }
    [[nodiscard]] bool IsNNTPHeaders() const override { return true; }

    // Every header is fetched again instead of only the new ones.
    [[nodiscard]] bool MustRefresh() const { return FMustRefresh; }
    void SetMustRefresh(bool aValue) { FMustRefresh = aValue; }

    // A batch is stored: aPosition is a percentage, with 0x100 on the last report.
    void SendHeadersAvailable(int32_t aPosition);

    void ProcessElement() override;
    void OwnerSetCompleted() override;

private:
    std::atomic<bool> FMustRefresh {false};
};
