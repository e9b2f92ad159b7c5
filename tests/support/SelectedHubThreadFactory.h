#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/HubThreads.h"
#include "platform/base/Thread.h"

// The program's hub threads, limited to the components a test or benchmark wants; the hub reports
// the others ready itself. Remembers the thread it made for each component (observed: the hub owns
// them). Header only, for the programs that link the broker.
class TSelectedHubThreadFactory final : public THubThreadFactory {
public:
    using TWanted = std::function<bool(THubThread aThread)>;

    TSelectedHubThreadFactory(const TDataFolder& aDataFolder, TStoredPasswordKeys aKeys, TWanted aWanted)
        : FThreads(aDataFolder, std::move(aKeys)), FWanted(std::move(aWanted)) {}

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override {
        if (!FWanted(aThread))
            return nullptr;
        std::unique_ptr<plat::TThread> thread = FThreads.CreateThread(aThread, aServices);
        FCreated[HubThreadIndex(aThread)] = thread.get();
        return thread;
    }

    [[nodiscard]] uint32_t UnreportedComponents() const override {
        uint32_t bits = FThreads.UnreportedComponents();
        for (const THubThreadInfo& info : HubThreadStartOrder)
            if (!FWanted(info.Thread))
                bits |= info.ReadinessBit;
        return bits;
    }

    // Null for a component left out; valid while the hub that started it runs.
    [[nodiscard]] plat::TThread* Created(THubThread aThread) const {
        return FCreated[HubThreadIndex(aThread)];
    }

private:
    TDefaultHubThreadFactory FThreads;
    TWanted FWanted;
    std::array<plat::TThread*, HubThreadCount> FCreated {};
};
