#include "storage/FakeDownloadManager.h"

void TFakeDownloadManager::NextStatus(uint32_t aInitThread, bool aOK) {
    {
        const std::lock_guard lock(FLock);
        FReports.push_back({aInitThread, aOK});
    }
    FReported.SetEvent();
}

void TFakeDownloadManager::SendDMMessage(uint32_t aMsg, uint32_t, int32_t) {
    const std::lock_guard lock(FLock);
    FMessages.push_back(aMsg);
}

uint32_t TFakeDownloadManager::GetNextResourceID() {
    const std::lock_guard lock(FLock);
    return ++FNextResourceID;
}

std::optional<TFakeDownloadManager::TStatusReport> TFakeDownloadManager::WaitForStatus(uint32_t aLimitMs) {
    if (FReported.WaitFor(aLimitMs) != plat::WAIT_OBJECT_0)
        return std::nullopt;
    const std::lock_guard lock(FLock);
    return FReports.front();
}

std::vector<TFakeDownloadManager::TStatusReport> TFakeDownloadManager::Reports() const {
    const std::lock_guard lock(FLock);
    return FReports;
}

std::vector<uint32_t> TFakeDownloadManager::Messages() const {
    const std::lock_guard lock(FLock);
    return FMessages;
}
