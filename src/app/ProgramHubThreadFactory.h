#pragma once

#include <memory>

#include "broker/hub/HubThreadFactory.h"

class TDownloadManager;

// The program's hub threads, with the ping thread, except that the readiness bit of the background
// browser is left to the main window core, which reports it once the Chromium runtime is ready.
class TProgramHubThreadFactory final : public THubThreadFactory {
public:
    explicit TProgramHubThreadFactory(std::unique_ptr<THubThreadFactory> aThreads);

    // The hub whose spelling queue the checker serves; the threads it is given to create are handed
    // its services gate, not the hub itself. Set before the hub starts its threads.
    void SetHub(TDownloadManager* aHub) { FHub = aHub; }

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override;
    [[nodiscard]] uint32_t UnreportedComponents() const override;

private:
    std::unique_ptr<THubThreadFactory> FThreads;
    TDownloadManager* FHub = nullptr;
};
