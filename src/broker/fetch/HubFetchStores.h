#pragma once

#include <functional>
#include <shared_mutex>

class TFetchMailStore;
class TFetchNewsStore;

// The mail and news stores the hub's fetch workers file into, once their owner has registered
// them. A store is reached only inside a call here, so registering another one (or none) waits
// until no worker uses the old one.
class THubFetchStores {
public:
    // Not owned; null removes the store. The owner keeps a store until it has removed it.
    void SetMailStore(TFetchMailStore* aStore);
    void SetNewsStore(TFetchNewsStore* aStore);

    // Runs aUse with the store; false, without running it, while none is registered.
    [[nodiscard]] bool WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) const;
    [[nodiscard]] bool WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) const;

private:
    mutable std::shared_mutex FLock;
    TFetchMailStore* FMail = nullptr;
    TFetchNewsStore* FNews = nullptr;
};
