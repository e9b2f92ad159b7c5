/*
 * Uses share the lock and may overlap, while Detach needs it alone, so aUse must not call Detach.
 */
#include "webtabs/HubFetchLink.h"

#include <mutex>

bool THubFetchLink::Use(const std::function<void(TFetchWorkerServices& aHub)>& aUse) {
    const std::shared_lock lock(FLock);
    if (FHub == nullptr)
        return false;
    aUse(*FHub);
    return true;
}

void THubFetchLink::Detach() {
    const std::unique_lock lock(FLock);
    FHub = nullptr;
}
