#pragma once

#include <cstdint>
#include <shared_mutex>

#include "storage/DownloadManagerServices.h"

// What the hub's threads hold instead of the hub itself. A thread that is still running when the
// hub goes away keeps the gate alive; once the hub has detached, its calls do nothing.
class THubServicesGate final : public TDownloadManagerServices {
public:
    explicit THubServicesGate(TDownloadManagerServices& aHub) : FHub(&aHub) {}
    ~THubServicesGate() override = default;

    void NextStatus(uint32_t aInitThread, bool aOK) override;
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override;
    // 0 once detached.
    [[nodiscard]] uint32_t GetNextResourceID() override;

    // Waits for calls in progress to return; later calls do nothing.
    void Detach();

private:
    std::shared_mutex FLock;
    TDownloadManagerServices* FHub = nullptr;
};
