#pragma once

#include <cstdint>

#include "resources/ResourceElement.h"

// The network-time query of the job scheduler: the fetch worker leaves the server's time (UTC) in
// the element's Date; an answer of 0 is a failure.
class TSNTPResourceElement : public TResourceElement {
public:
    explicit TSNTPResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 16; }
    [[nodiscard]] bool IsSNTP() const override { return true; }
    void ProcessElement() override;
    void OwnerSetCompleted() override;

    [[nodiscard]] TDateTime DateTime() const { return Date(); }
};
