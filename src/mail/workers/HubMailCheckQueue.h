#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "mail/workers/MailCheckQueue.h"

class TDownloadManager;
class TEmailResourceElement;

// Account checks as the hub's requests: each carries its own copy of the account, is owned by the
// tab as a mail tab, is queued with EMAIL_CheckAccount and kept here until released.
class THubMailCheckQueue final : public TMailCheckQueue {
public:
    explicit THubMailCheckQueue(TDownloadManager& aHub);
    ~THubMailCheckQueue() override;
    THubMailCheckQueue(const THubMailCheckQueue&) = delete;
    THubMailCheckQueue& operator=(const THubMailCheckQueue&) = delete;

    [[nodiscard]] uint32_t QueueCheck(const TEmailConfig& aAccount, TResourceOwner* aTab) override;
    void Release(uint32_t aRequestID) override;

private:
    TDownloadManager& FHub;
    std::mutex FLock;
    std::vector<std::unique_ptr<TEmailResourceElement>> FRequests;
};
