#pragma once

#include <memory>

#include "broker/hub/HubThreadFactory.h"

// The program's hub threads, with the ping thread, except that the readiness bit of the background
// browser is left to the main window core, which reports it once the Chromium runtime is ready.
class TProgramHubThreadFactory final : public THubThreadFactory {
public:
    explicit TProgramHubThreadFactory(std::unique_ptr<THubThreadFactory> aThreads);

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override;
    [[nodiscard]] uint32_t UnreportedComponents() const override;

private:
    std::unique_ptr<THubThreadFactory> FThreads;
};
