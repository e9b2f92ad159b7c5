#include "broker/fetch/WorkerNewsServices.h"

#include <algorithm>

#include "broker/fetch/FetchWorkerServices.h"
#include "broker/dispatch/ResourceListItem.h"

template <typename T, typename TAsk> T TWorkerNewsServices::Ask(T aDefault, TAsk&& aAsk) {
    T answer = aDefault;
    if (FHub != nullptr)
        static_cast<void>(FHub->WithNewsStore([&](TFetchNewsStore& aStore) { answer = aAsk(aStore); }));
    return answer;
}

int32_t TWorkerNewsServices::NNTP_StoreServer(const QString& aHost) {
    return Ask(0, [&](TFetchNewsStore& aStore) { return aStore.NNTP_StoreServer(aHost); });
}

int32_t TWorkerNewsServices::NNTP_GetNewsgroupID(int32_t aServerID, const QString& aGroup) {
    return Ask(0, [&](TFetchNewsStore& aStore) { return aStore.NNTP_GetNewsgroupID(aServerID, aGroup); });
}

int64_t TWorkerNewsServices::NNTP_MaxArticleNumber(int32_t aGroupID) {
    return Ask(int64_t {0}, [&](TFetchNewsStore& aStore) { return aStore.NNTP_MaxArticleNumber(aGroupID); });
}

bool TWorkerNewsServices::NNTP_DeleteArticles(int32_t aGroupID, int64_t aNumber) {
    return Ask(false, [&](TFetchNewsStore& aStore) { return aStore.NNTP_DeleteArticles(aGroupID, aNumber); });
}

bool TWorkerNewsServices::NNTP_DeleteArticlesByDate(int32_t aGroupID, const QDateTime& aBefore) {
    return Ask(false,
               [&](TFetchNewsStore& aStore) { return aStore.NNTP_DeleteArticlesByDate(aGroupID, aBefore); });
}

bool TWorkerNewsServices::NNTP_StoreHeaders(int32_t aGroupID, std::span<const TNNTPHeaderInfo> aHeaders,
                                            int64_t aKnownMax, int64_t aUpper, int64_t aLower) {
    return Ask(false, [&](TFetchNewsStore& aStore) {
        return aStore.NNTP_StoreHeaders(aGroupID, aHeaders, aKnownMax, aUpper, aLower);
    });
}

bool TWorkerNewsServices::NNTP_SetNewsgroupDate(int32_t aGroupID, const QDateTime& aDate) {
    return Ask(false, [&](TFetchNewsStore& aStore) { return aStore.NNTP_SetNewsgroupDate(aGroupID, aDate); });
}

void TWorkerNewsServices::SetResourceNewsgroupsList(const QList<TNNTPGroupItem>& aGroups) {
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SetResourceNewsgroupsList(aGroups); });
}

void TWorkerNewsServices::SetResourceArticle(const QByteArray& aArticle) {
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SetResourceArticle(aArticle); });
}

void TWorkerNewsServices::SetResourceNewItems(int64_t aNewItems) {
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SetResourceNewItems(aNewItems); });
}

void TWorkerNewsServices::SendNNTPHeadersAvailable(int32_t aPosition) {
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SendNNTPHeadersAvailable(aPosition); });
}

void TWorkerNewsServices::SendResourceStatus(int32_t aStatus) {
    const auto status = static_cast<uint8_t>(std::clamp(aStatus, 0, 100));
    FWithEntry([&](TResourceListItem& aEntry) { aEntry.SendResourceStatus(status); });
}
