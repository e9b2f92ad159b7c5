#pragma once

#include <functional>

#include "resources/NNTPPostResourceElement.h"

// A post request that tells its composer directly: aDone with whether the server took the article
// and its answer. It runs on the hub's threads; a request being stopped tells nothing.
class TNewsPostRequest final : public TNNTPPostResourceElement {
public:
    using TDone = std::function<void(uint32_t aID, bool aPosted, const QString& aResponse)>;

    TNewsPostRequest(uint32_t aID, TDone aDone) : TNNTPPostResourceElement(aID), FDone(std::move(aDone)) {}

    void OwnerSetCompleted() override;
    void OwnerSendStatus(uint8_t) override {}

private:
    TDone FDone;
};
