#include "storage/FeedStoreSubscriptions.h"

#include <algorithm>

#include "storage/SQLiteStatement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int64_t MsPerMinute = 60000;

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
