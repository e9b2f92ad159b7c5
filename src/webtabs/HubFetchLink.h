#pragma once

#include <functional>
#include <shared_mutex>

class TFetchWorkerServices;

// The hub as the page-resource fetches reach it from their threads. Those threads may still run
// when the hub's owner lets it go: Detach waits for the calls in progress, and every later call
// finds no hub.
class THubFetchLink {
public:
    // aHub is observed until Detach.
    explicit THubFetchLink(TFetchWorkerServices& aHub) : FHub(&aHub) {}
    THubFetchLink(const THubFetchLink&) = delete;
    THubFetchLink& operator=(const THubFetchLink&) = delete;

    // Runs aUse with the hub; false, without running it, once detached.
    bool Use(const std::function<void(TFetchWorkerServices& aHub)>& aUse);
    void Detach();

private:
    std::shared_mutex FLock;
    TFetchWorkerServices* FHub = nullptr;
};
