/*
 * Holds the pointers to the running mail, news and feed stores and posts messages to their
 * threads. FLock guards the three pointers: Replace takes it exclusively, the posting methods take
 * it shared, so a store cannot be swapped between the check and the post. While a store is
 * registered, this object is its job scheduler and passes its requests on to FJobs.
 */
#include "broker/stores/HubMessageStores.h"

#include <mutex>
#include <thread>

#include "broker/jobs/HubJobs.h"
#include "platform/base/Messages.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/FeedsDBThread.h"
#include "storage/messages/NNTPDBThread.h"

// Each registered store still points to this object as its scheduler, so that link is cut here.
// The stores must therefore be alive at this moment, or have been unregistered earlier.
THubMessageStores::~THubMessageStores() {
    SetMailStore(nullptr);
    SetNewsStore(nullptr);
    SetFeedStore(nullptr);
}

template <typename TStore> void THubMessageStores::Replace(TStore*& aSlot, TStore* aStore) {
    const std::unique_lock lock(FLock);
    if (aSlot == aStore)
        return;
    // The old store is detached before the new one takes the slot, so a store that was replaced no
    // longer sends jobs here. Setting the same store again returns above and changes nothing.
    if (aSlot != nullptr)
        aSlot->SetJobScheduler(nullptr);
    aSlot = aStore;
    if (aSlot != nullptr)
        aSlot->SetJobScheduler(this);
}

void THubMessageStores::SetMailStore(TEmailDBThread* aStore) {
    Replace(FMail, aStore);
}

void THubMessageStores::SetNewsStore(TNNTPDBThread* aStore) {
    Replace(FNews, aStore);
}

void THubMessageStores::SetFeedStore(TFeedsDBThread* aStore) {
    Replace(FFeeds, aStore);
}

bool THubMessageStores::Usable(const TDatabaseThread* aStore) {
    // Usable and Opening differ only in the status test: a started, unfinished store is opening
    // while its status is DBSTATUS_CREATED and usable after that. For a null, unstarted or
    // finished store both are false.
    return aStore != nullptr && aStore->Started() && !aStore->Finished() &&
           aStore->Status() != TDatabaseThread::DBSTATUS_CREATED;
}

bool THubMessageStores::Opening(const TDatabaseThread* aStore) {
    return aStore != nullptr && aStore->Started() && !aStore->Finished() &&
           aStore->Status() == TDatabaseThread::DBSTATUS_CREATED;
}

void THubMessageStores::PauseForOpening() {
    constexpr std::chrono::milliseconds pause {5};
    std::this_thread::sleep_for(pause);
}

bool THubMessageStores::Post(const TDatabaseThread* aStore, plat::UINT aMsg, plat::WPARAM aWParam,
                             plat::LPARAM aLParam) {
    // Takes no lock itself; the callers hold FLock.
    return Usable(aStore) && plat::PostThreadMessage(aStore->ThreadID(), aMsg, aWParam, aLParam);
}

bool THubMessageStores::PostToMail(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    const std::shared_lock lock(FLock);
    return Post(FMail, aMsg, aWParam, aLParam);
}

bool THubMessageStores::PostToNews(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    const std::shared_lock lock(FLock);
    return Post(FNews, aMsg, aWParam, aLParam);
}

bool THubMessageStores::PostToFeeds(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    const std::shared_lock lock(FLock);
    return Post(FFeeds, aMsg, aWParam, aLParam);
}

// Only an interval of exactly 0 removes the job; any other value goes to AddJobSchedulerItem
// unchecked.
bool THubMessageStores::JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) {
    // An interval of 0 stops the job, as the stores ask when a subscription, account or group no
    // longer wants periodic updates.
    return aInterval == 0 ? FJobs.RemoveJobSchedulerItem(aID, aItemType)
                          : FJobs.AddJobSchedulerItem(aID, aInterval, aItemType);
}
