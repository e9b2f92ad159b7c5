#pragma once

#include <cstdint>

// What the stores need of the hub that owns them. The hub implements it; the stores only observe it,
// so a store can be built and tested without the hub. Every call may come from any store thread.
class TDownloadManagerServices {
public:
    TDownloadManagerServices(const TDownloadManagerServices&) = delete;
    TDownloadManagerServices& operator=(const TDownloadManagerServices&) = delete;

    // A worker or store reports the result of its start-up once, with its readiness bit.
    virtual void NextStatus(uint32_t aInitThread, bool aOK) = 0;
    // Posts the message to the hub's own window; nothing when the hub has no window.
    virtual void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) = 0;
    // The next number of the hub's resource-element counter; 0 when its lock cannot be taken.
    [[nodiscard]] virtual uint32_t GetNextResourceID() = 0;

protected:
    TDownloadManagerServices() = default;
    // Stores never own the hub, so nobody deletes it through this interface.
    virtual ~TDownloadManagerServices() = default;
};
