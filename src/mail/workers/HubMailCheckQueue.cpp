#include "mail/workers/HubMailCheckQueue.h"

#include <algorithm>

#include "broker/hub/DownloadManager.h"
#include "resources/EmailResourceElement.h"
#include "resources/OwnerInfo.h"

THubMailCheckQueue::THubMailCheckQueue(TDownloadManager& aHub) : FHub(aHub) {}

THubMailCheckQueue::~THubMailCheckQueue() {
    std::vector<uint32_t> ids;
    {
        const std::lock_guard lock(FLock);
        for (const auto& request : FRequests)
            ids.push_back(request->ID());
    }
    for (const uint32_t id : ids)
        Release(id);
}

uint32_t THubMailCheckQueue::QueueCheck(const TEmailConfig& aAccount, TResourceOwner* aTab) {
    auto request = std::make_unique<TEmailResourceElement>(FHub.GetNextResourceID());
    request->SetConfig(aAccount);
    if (aTab == nullptr || !request->AddTabContentsPanel(aTab, TOwnerInfo::otMailTab))
        return 0;
    const uint32_t id = request->ID();
    TEmailResourceElement* queued = request.get();
    {
        // Kept before it is queued: the hub may finish it, and the worker release it, at once.
        const std::lock_guard lock(FLock);
        FRequests.push_back(std::move(request));
    }
    if (FHub.EMAIL_CheckAccount(queued))
        return id;
    Release(id);
    return 0;
}

void THubMailCheckQueue::Release(uint32_t aRequestID) {
    std::unique_ptr<TEmailResourceElement> freed;
    {
        const std::lock_guard lock(FLock);
        const auto found = std::ranges::find_if(
            FRequests, [&](const auto& aRequest) { return aRequest->ID() == aRequestID; });
        if (found == FRequests.end())
            return;
        freed = std::move(*found);
        FRequests.erase(found);
    }
    FHub.RemoveResourceFromPending(aRequestID);
    // Waits for a worker that may still be finishing the request.
    freed->StopThreadUsage(false);
}
