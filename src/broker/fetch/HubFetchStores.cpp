#include "broker/fetch/HubFetchStores.h"

#include <mutex>

void THubFetchStores::SetMailStore(TFetchMailStore* aStore) {
    const std::unique_lock lock(FLock);
    FMail = aStore;
}

void THubFetchStores::SetNewsStore(TFetchNewsStore* aStore) {
    const std::unique_lock lock(FLock);
    FNews = aStore;
}

bool THubFetchStores::WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) const {
    const std::shared_lock lock(FLock);
    if (FMail == nullptr)
        return false;
    aUse(*FMail);
    return true;
}

bool THubFetchStores::WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) const {
    const std::shared_lock lock(FLock);
    if (FNews == nullptr)
        return false;
    aUse(*FNews);
    return true;
}
