#include "storage/FeedStoreSubscriptions.h"

#include <algorithm>

#include "core/text/Compression.h"
#include "storage/DatabaseThread.h"
#include "storage/SQLiteStatement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int64_t MsPerMinute = 60000;
// The stored page is UTF-16 text, zlib-compressed, as the feeds store keeps its pages.
constexpr uint32_t PageCodePage = 1200;

// The article as the feed view shows it: its contents, else its description, else its title.
QString ArticlePage(const TFeedItem& aItem) {
    if (!aItem.Contents.isEmpty())
        return aItem.Contents;
    return aItem.Description_raw.isEmpty() ? aItem.Title_raw : aItem.Description_raw;
}

} // namespace

TFeedStoreSubscriptions::TFeedStoreSubscriptions(const QString& aPath)
    : FFile(aPath, TStoreFile::TOpenMode::ExistingOnly) {}

bool TFeedStoreSubscriptions::GetSubscriptionInfo(int32_t aID, TSubscription& aSubscription) {
    if (aID <= 0)
        return false;
    bool found = false;
    TSubscription subscription;
    const bool read =
        FFile.Run(u"SELECT fsub_link,fsub_name,fsub_color,fsub_anntype FROM subscriptions WHERE id=?;"_s,
                  {int64_t {aID}}, [&](const TSQLiteStatement& aRow) {
                      found = true;
                      subscription.URI = aRow.ColumnText(0);
                      subscription.Name = aRow.ColumnText(1);
                      subscription.Color = static_cast<uint32_t>(aRow.ColumnInt64(2)) & 0xFFFFFF;
                      subscription.AnnType = static_cast<uint8_t>(aRow.ColumnInt64(3));
                  });
    if (!read || !found || subscription.URI.isEmpty())
        return false;
    aSubscription = std::move(subscription);
    return true;
}

bool TFeedStoreSubscriptions::SubscriptionExists(int32_t aID) {
    bool found = false;
    return aID > 0 &&
           FFile.Run(u"SELECT 1 FROM subscriptions WHERE id=?;"_s, {int64_t {aID}},
                     [&](const TSQLiteStatement&) { found = true; }) &&
           found;
}

bool TFeedStoreSubscriptions::PeriodicUpdates(std::vector<TPeriodicUpdate>& aUpdates) {
    std::vector<TPeriodicUpdate> updates;
    if (!FFile.Run(
            u"SELECT id,fsub_update FROM subscriptions WHERE fsub_update>0 AND fsub_link<>'' ORDER BY id;"_s,
            {}, [&](const TSQLiteStatement& aRow) {
                // Minutes beyond what the scheduler's interval holds wait as long as it can.
                const int64_t minutes = std::min<int64_t>(aRow.ColumnInt64(1), INT32_MAX / MsPerMinute);
                updates.push_back(
                    {static_cast<int32_t>(aRow.ColumnInt64(0)), static_cast<int32_t>(minutes * MsPerMinute)});
            }))
        return false;
    aUpdates = std::move(updates);
    return true;
}

bool TFeedStoreSubscriptions::Feeds_InsertFeedItemList(std::vector<TFeedItem>& aItems, uint32_t& aNewItems) {
    aNewItems = 0;
    if (aItems.empty() || !SubscriptionExists(aItems.front().SubscriptionID))
        return false;
    uint32_t added = 0;
    const bool stored = FFile.Transaction([&] {
        for (const TFeedItem& item : aItems) {
            int64_t known = 0;
            if (!FFile.Run(u"SELECT COUNT(*) FROM items WHERE fitm_subscriptionid=? AND fitm_hash=?;"_s,
                           {int64_t {item.SubscriptionID}, static_cast<int64_t>(item.Hash)},
                           [&](const TSQLiteStatement& aRow) { known = aRow.ColumnInt64(0); }))
                return false;
            if (known != 0)
                continue;
            QByteArray page;
            if (!PackTextToBytes(ArticlePage(item), PageCodePage, page, true))
                return false;
            if (!FFile.Run(u"INSERT INTO items (fitm_subscriptionid,fitm_html,fitm_title,fitm_description,"
                           "fitm_date,fitm_hash,fitm_flags,fitm_read) VALUES (?,?,?,?,?,?,?,0);"_s,
                           {int64_t {item.SubscriptionID}, page, item.Title, item.Description,
                            TDatabaseThread::DateTimeToDBStr(item.Date), static_cast<int64_t>(item.Hash),
                            int64_t {0}}))
                return false;
            ++added;
        }
        return true;
    });
    // A failed update stores nothing, so the same articles count as new at the next one.
    if (stored)
        aNewItems = added;
    return stored;
}
