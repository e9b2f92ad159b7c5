#pragma once

#include <cstdint>
#include <span>

#include <QDateTime>
#include <QString>

#include "broker/fetch/NNTPHeaderInfo.h"

// What a news fetch needs of the news store: the numbers of servers and groups, what is stored of
// a group, and storing headers. The news store implements it; every call comes from a fetch
// worker's thread and runs synchronously.
class TFetchNewsStore {
public:
    // The store's ID of the server (made when new) and of a group of it; 0 or less when unknown.
    [[nodiscard]] virtual int32_t NNTP_StoreServer(const QString& aHost) = 0;
    [[nodiscard]] virtual int32_t NNTP_GetNewsgroupID(int32_t aServerID, const QString& aGroup) = 0;
    // The highest article number stored for the group; 0 when none.
    [[nodiscard]] virtual int64_t NNTP_MaxArticleNumber(int32_t aGroupID) = 0;
    // Deletes the group's articles numbered below aNumber; with aNumber 0, all of them.
    [[nodiscard]] virtual bool NNTP_DeleteArticles(int32_t aGroupID, int64_t aNumber) = 0;
    // Deletes the group's articles dated before aBefore (UTC).
    [[nodiscard]] virtual bool NNTP_DeleteArticlesByDate(int32_t aGroupID, const QDateTime& aBefore) = 0;
    // Stores the used entries of aHeaders from aLower to aUpper (indexes, inclusive) numbered above
    // aKnownMax.
    [[nodiscard]] virtual bool NNTP_StoreHeaders(int32_t aGroupID, std::span<const TNNTPHeaderInfo> aHeaders,
                                                 int64_t aKnownMax, int64_t aUpper, int64_t aLower) = 0;
    [[nodiscard]] virtual bool NNTP_SetNewsgroupDate(int32_t aGroupID, const QDateTime& aDate) = 0;

protected:
    // Never deleted through this interface: its owner keeps it.
    ~TFetchNewsStore() = default;
};
