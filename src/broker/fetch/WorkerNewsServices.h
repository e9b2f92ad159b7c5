#pragma once

#include <functional>

#include "broker/fetch/FetchNewsServices.h"

class TFetchWorkerServices;
class TResourceListItem;

// The news fetches' view of a fetch worker: the news store through the hub, the element through the
// current queue entry, and the worker's stop requests.
class TWorkerNewsServices final : public TFetchNewsServices {
public:
    // Runs its argument on the current entry while the worker has one.
    using TEntryCall = std::function<void(const std::function<void(TResourceListItem& aEntry)>& aUse)>;

    // aHub is not owned and may be null (then no store answers).
    TWorkerNewsServices(TFetchWorkerServices* aHub, std::function<bool()> aStopRequested,
                        TEntryCall aWithEntry)
        : FHub(aHub), FStopRequested(std::move(aStopRequested)), FWithEntry(std::move(aWithEntry)) {}

    [[nodiscard]] bool CheckStopProcessing() override { return FStopRequested(); }
    [[nodiscard]] int32_t NNTP_StoreServer(const QString& aHost) override;
    [[nodiscard]] int32_t NNTP_GetNewsgroupID(int32_t aServerID, const QString& aGroup) override;
    [[nodiscard]] int64_t NNTP_MaxArticleNumber(int32_t aGroupID) override;
    [[nodiscard]] bool NNTP_DeleteArticles(int32_t aGroupID, int64_t aNumber) override;
    [[nodiscard]] bool NNTP_DeleteArticlesByDate(int32_t aGroupID, const QDateTime& aBefore) override;
    [[nodiscard]] bool NNTP_StoreHeaders(int32_t aGroupID, std::span<const TNNTPHeaderInfo> aHeaders,
                                         int64_t aKnownMax, int64_t aUpper, int64_t aLower) override;
    [[nodiscard]] bool NNTP_SetNewsgroupDate(int32_t aGroupID, const QDateTime& aDate) override;
    void SetResourceNewsgroupsList(const QList<TNNTPGroupItem>& aGroups) override;
    void SetResourceArticle(const QByteArray& aArticle) override;
    void SetResourceNewItems(int64_t aNewItems) override;
    void SendNNTPHeadersAvailable(int32_t aPosition) override;
    void SendResourceStatus(int32_t aStatus) override;

private:
    // The store's answer to aAsk, or aDefault while there is no store.
    template <typename T, typename TAsk> T Ask(T aDefault, TAsk&& aAsk);

    TFetchWorkerServices* FHub = nullptr;
    std::function<bool()> FStopRequested;
    TEntryCall FWithEntry;
};
