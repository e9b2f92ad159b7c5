#pragma once

#include <chrono>
#include <cstdint>
#include <shared_mutex>

#include "broker/hub/FacadeCall.h"
#include "platform/base/WinTypes.h"
#include "storage/DatabaseThread.h"
#include "storage/messages/StoreJobScheduler.h"

class TEmailDBThread;
class THubJobs;
class TFeedsDBThread;
class TNNTPDBThread;

// The mail, news and feed stores the program runs beside the hub, as the hub's facades reach them.
// Their owner registers them (not owned; null removes one); a store is reached only inside a call
// here, so removing it waits until no caller uses it, and only while its thread runs and has opened
// its file. A call that finds its store still opening its file (the program starts the stores beside
// the hub, which may be ready first) waits for it up to aOpeningWait rather than fail. A registered
// store adds and removes its periodic jobs through the hub's job scheduler. Any thread.
class THubMessageStores final : private TStoreJobScheduler {
public:
    // Long enough for a loaded machine to create a new store's tables.
    static constexpr std::chrono::milliseconds DefaultOpeningWait {20000};

    explicit THubMessageStores(THubJobs& aJobs, std::chrono::milliseconds aOpeningWait = DefaultOpeningWait)
        : FJobs(aJobs), FOpeningWait(aOpeningWait) {}
    // Leaves no store pointing at the scheduler of a hub that goes.
    ~THubMessageStores();

    void SetMailStore(TEmailDBThread* aStore);
    void SetNewsStore(TNNTPDBThread* aStore);
    void SetFeedStore(TFeedsDBThread* aStore);

    // aCall's answer with the store; aDefault, without calling, when none can be reached (a store
    // still opening once the wait is over) or when the call lets an error escape.
    template <typename TResult, typename TCall>
    [[nodiscard]] TResult WithMail(TResult aDefault, TCall&& aCall) const {
        return With(FMail, aDefault, std::forward<TCall>(aCall));
    }
    template <typename TResult, typename TCall>
    [[nodiscard]] TResult WithNews(TResult aDefault, TCall&& aCall) const {
        return With(FNews, aDefault, std::forward<TCall>(aCall));
    }
    template <typename TResult, typename TCall>
    [[nodiscard]] TResult WithFeeds(TResult aDefault, TCall&& aCall) const {
        return With(FFeeds, aDefault, std::forward<TCall>(aCall));
    }
    // Posts to the store's thread; false when it cannot be reached or took nothing.
    [[nodiscard]] bool PostToMail(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;
    [[nodiscard]] bool PostToNews(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;
    [[nodiscard]] bool PostToFeeds(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;

    // The job scheduler the facades register their own jobs with.
    [[nodiscard]] THubJobs& Jobs() const { return FJobs; }

private:
    bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) override;
    // Running and its file opened.
    [[nodiscard]] static bool Usable(const TDatabaseThread* aStore);
    // Running and still opening its file: it becomes usable or failed soon.
    [[nodiscard]] static bool Opening(const TDatabaseThread* aStore);
    // Lets the store's thread go on opening for a moment.
    static void PauseForOpening();
    [[nodiscard]] static bool Post(const TDatabaseThread* aStore, plat::UINT aMsg, plat::WPARAM aWParam,
                                   plat::LPARAM aLParam);
    template <typename TStore, typename TResult, typename TCall>
    [[nodiscard]] TResult With(TStore* const& aStore, TResult aDefault, TCall&& aCall) const {
        return FacadeCall(aDefault, [&]() -> TResult {
            const auto deadline = std::chrono::steady_clock::now() + FOpeningWait;
            std::shared_lock lock(FLock);
            // Not under the lock while it waits, so that a store can still be removed meanwhile.
            while (Opening(aStore) && std::chrono::steady_clock::now() < deadline) {
                lock.unlock();
                PauseForOpening();
                lock.lock();
            }
            if (!Usable(aStore))
                return aDefault;
            return std::forward<TCall>(aCall)(*aStore);
        });
    }
    template <typename TStore> void Replace(TStore*& aSlot, TStore* aStore);

    THubJobs& FJobs;
    const std::chrono::milliseconds FOpeningWait;
    mutable std::shared_mutex FLock;
    TEmailDBThread* FMail = nullptr;
    TNNTPDBThread* FNews = nullptr;
    TFeedsDBThread* FFeeds = nullptr;
};
