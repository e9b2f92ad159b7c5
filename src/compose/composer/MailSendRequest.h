#pragma once

#include <functional>

#include "resources/EmailPostResourceElement.h"

// A send request that tells its composer directly instead of through a worker's queue: aDone with
// whether the server took the message and its answer, aProgress with the percent written. Both
// run on the hub's threads; a request being stopped tells nothing.
class TMailSendRequest final : public TEmailPostResourceElement {
public:
    using TDone = std::function<void(uint32_t aID, bool aSent, const QString& aResponse)>;
    using TProgress = std::function<void(uint32_t aID, int aPercent)>;

    TMailSendRequest(uint32_t aID, TDone aDone, TProgress aProgress)
        : TEmailPostResourceElement(aID), FDone(std::move(aDone)), FProgress(std::move(aProgress)) {}

    void OwnerSetCompleted() override;
    void OwnerSendStatus(uint8_t aStatus) override;

private:
    TDone FDone;
    TProgress FProgress;
};
