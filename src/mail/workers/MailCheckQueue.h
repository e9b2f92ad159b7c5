#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class TResourceOwner;
struct TEmailConfig;

// Hands account checks to the hub, which runs them on its fetch workers and reports to the owning
// tab and, when a check is over, posts CheckRequestDone with its id to the tab's worker thread.
class TMailCheckQueue {
public:
    virtual ~TMailCheckQueue() = default;

    // Queues a check of aAccount owned by aTab; 0 when it was not queued.
    [[nodiscard]] virtual uint32_t QueueCheck(const TEmailConfig& aAccount, TResourceOwner* aTab) = 0;
    // The check is over or no longer wanted: takes it off the hub's lists and frees it.
    virtual void Release(uint32_t aRequestID) = 0;
};
