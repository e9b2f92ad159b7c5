/*
 * Passes a news fetch's look-ups, deletions and inserts on to the store, converting the data on
 * the way. Each NNTP method tests Ready() before it touches Store(), and answers 0 or false when
 * the store is not ready. Dates go through StoredDate, headers are copied into a batch, and a raw
 * article is parsed before it is filed.
 */
#include "app/ProgramNewsStore.h"

#include <algorithm>
#include <vector>

#include "core/text/DateTime.h"
#include "storage/messages/Article.h"

namespace {

// The store keeps UTC.
TDateTime StoredDate(const QDateTime& aDate) {
    // An invalid date becomes 0, so a header without a usable date is still passed on.
    return aDate.isValid() ? QDateTimeToDateTime(aDate.toUTC()) : 0;
}

} // namespace

TProgramNewsStore::TProgramNewsStore(const QString& aPath, const TStoredPasswordKeys& aKeys)
    : FThread(aPath, aKeys) {}

int32_t TProgramNewsStore::NNTP_StoreServer(const QString& aHost) {
    // The fetch knows the host alone; the login is the news tab's to store.
    return Ready() ? Store().StoreServer(aHost, 0, {}, {}) : 0;
}

int32_t TProgramNewsStore::NNTP_GetNewsgroupID(int32_t aServerID, const QString& aGroup) {
    return Ready() ? Store().GetNewsgroupID(aServerID, aGroup) : 0;
}

int64_t TProgramNewsStore::NNTP_MaxArticleNumber(int32_t aGroupID) {
    return Ready() ? Store().MaxArticleNumber(aGroupID) : 0;
}

bool TProgramNewsStore::NNTP_DeleteArticles(int32_t aGroupID, int64_t aNumber) {
    return Ready() && Store().DeleteArticles(aGroupID, aNumber);
}

bool TProgramNewsStore::NNTP_DeleteArticlesByDate(int32_t aGroupID, const QDateTime& aBefore) {
    return Ready() && Store().DeleteArticlesByDate(aGroupID, StoredDate(aBefore));
}

bool TProgramNewsStore::NNTP_StoreHeaders(int32_t aGroupID, std::span<const TNNTPHeaderInfo> aHeaders,
                                          int64_t aKnownMax, int64_t aUpper, int64_t aLower) {
    if (!Ready())
        return false;
    // Both bounds are inclusive indexes into aHeaders, not article numbers. With 10 headers,
    // aLower -5 and aUpper 20 are cut to 0 and 9; an empty list gives last = -1 and the loop does
    // not run.
    const int64_t first = std::max<int64_t>(aLower, 0);
    const int64_t last = std::min<int64_t>(aUpper, static_cast<int64_t>(aHeaders.size()) - 1);
    std::vector<TNNTPArticleHeader> batch;
    batch.reserve(static_cast<size_t>(std::max<int64_t>(0, last - first + 1)));
    for (int64_t i = first; i <= last; ++i) {
        const TNNTPHeaderInfo& h = aHeaders[static_cast<size_t>(i)];
        batch.push_back({h.Subject, h.From_name, h.From_address, StoredDate(h.Date), h.MessageID, h.Flags,
                         h.Used, h.Number, 0});
    }
    // The batch starts at 0 whatever aLower was, so its own bounds go along, not the caller's.
    return Store().StoreHeaders(aGroupID, batch, 0, static_cast<int64_t>(batch.size()) - 1, aKnownMax);
}

bool TProgramNewsStore::NNTP_SetNewsgroupDate(int32_t aGroupID, const QDateTime& aDate) {
    return Ready() && Store().SetNewsgroupDate(aGroupID, StoredDate(aDate));
}

bool TProgramNewsStore::NNTP_StoreArticle(int32_t aGroupID, const QString& aMessageID,
                                          const QByteArray& aArticle) {
    TArticle article;
    if (!Ready() || !article.LoadFromBytes(aArticle))
        return false;
    int32_t flags = TNNTPDBThread::FlagRead;
    if (article.HasBody())
        flags |= 0x80;
    // Both bits are set here, so an article with attachments but no body still carries 0x80.
    if (article.HasAttachments())
        flags |= 0x80 | 0x40;
    return Store().StoreArticle(aGroupID, aMessageID, article, flags);
}
