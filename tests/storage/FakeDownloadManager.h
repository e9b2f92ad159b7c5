#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/Event.h"
#include "storage/DownloadManagerServices.h"

// Stands in for the hub in store tests: it records what the stores report and send, from any thread.
class TFakeDownloadManager : public TDownloadManagerServices {
public:
    struct TStatusReport {
        uint32_t Bit = 0;
        bool OK = false;
    };

    TFakeDownloadManager() = default;
    ~TFakeDownloadManager() override = default;

    void NextStatus(uint32_t aInitThread, bool aOK) override;
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override;
    [[nodiscard]] uint32_t GetNextResourceID() override;

    // Waits for the first readiness report; empty when none came within aLimitMs, which only keeps a
    // broken test from hanging.
    [[nodiscard]] std::optional<TStatusReport> WaitForStatus(uint32_t aLimitMs = 60000);
    [[nodiscard]] std::vector<TStatusReport> Reports() const;
    // The message numbers sent to the hub's window, in order.
    [[nodiscard]] std::vector<uint32_t> Messages() const;

private:
    mutable std::mutex FLock;
    std::vector<TStatusReport> FReports;
    std::vector<uint32_t> FMessages;
    uint32_t FNextResourceID = 0;
    plat::TEvent FReported {true, false};
};
