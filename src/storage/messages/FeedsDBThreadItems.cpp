// The feed store's items and label rules.
#include "core/text/Compression.h"
#include "core/text/DateUtils.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/FeedsDBThread.h"

namespace {

// The page is UTF-16 text, zlib-compressed.
constexpr uint32_t PageCodePage = 1200;

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

} // namespace

bool TFeedsDBThread::InsertFeedItemList(const std::vector<TStoredFeedItem>& aItems, int32_t& aNewItems,
                                        TDateTime aHorizon) {
    aNewItems = 0;
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aItems.empty() ||
        Scalar(QStringLiteral("SELECT COUNT(*) FROM subscriptions WHERE (id=?);"),
               {int64_t {aItems.front().SubscriptionID}}, 0) <= 0)
        return false;
    // A download is stored whole: an item left out would count as new at the next one anyway, and a
    // count of new items must match what was stored.
    TTransaction transaction(*this);
    bool all = transaction.Open();
    int32_t added = 0;
    for (const TStoredFeedItem& item : aItems) {
        if (!all || Terminated()) {
            all = false;
            break;
        }
        if (aHorizon != 0 && item.Date < aHorizon)
            continue;
        if (Scalar(QStringLiteral(
                       "SELECT COUNT(*) FROM items WHERE ((fitm_subscriptionid=?) AND (fitm_hash=?));"),
                   {int64_t {item.SubscriptionID}, static_cast<int64_t>(item.Hash)}, -1) != 0)
            continue;
        QByteArray page;
        const QString description = item.Description.size() > DescriptionLimit
                                        ? item.Description.left(DescriptionLimit) + u"..."_qs
                                        : item.Description;
        // Ignored, not rolled back, where the key finds the item stored already.
        all = PackTextToBytes(item.HTML, PageCodePage, page, true) && !page.isEmpty() &&
              Exec(QStringLiteral(
                       "INSERT OR IGNORE INTO items (fitm_subscriptionid, fitm_html, fitm_title, "
                       "fitm_description, fitm_date, fitm_hash, fitm_flags, fitm_read) VALUES (?, ?, ?, ?, "
                       "?, ?, ?, ?);"),
                   {int64_t {item.SubscriptionID}, page, item.Title, description, DateTimeToDBStr(item.Date),
                    static_cast<int64_t>(item.Hash), int64_t {item.Flags & ~FlagRead},
                    int64_t {(item.Flags & FlagRead) != 0 ? 1 : 0}});
        if (all && Changes() == 1)
            ++added;
    }
    if (!transaction.Finish(all))
        return false;
    aNewItems = added;
    return true;
}

bool TFeedsDBThread::GetFeedItems(std::vector<TStoredFeedItem>& aItems, int32_t aSubscriptionID,
                                  int32_t aOrder) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aSubscriptionID <= 0)
        return false;
    aItems.clear();
    return Select(QStringLiteral(
                      "SELECT id,fitm_title,fitm_description,fitm_date,fitm_flags,fitm_read FROM items WHERE "
                      "(fitm_subscriptionid=?) ") +
                      SortClause(aOrder, {"fitm_title", "fitm_description", "fitm_date"}) + u';',
                  {int64_t {aSubscriptionID}}, [&](const TSQLiteStatement& aRow) {
                      TStoredFeedItem item;
                      item.id = Int(aRow, 0);
                      item.Title = aRow.ColumnText(1);
                      item.Description = aRow.ColumnText(2);
                      item.Date = DBStrToDateTime(aRow.ColumnText(3));
                      item.Flags = Int(aRow, 4) | (aRow.ColumnInt64(5) != 0 ? FlagRead : 0);
                      aItems.push_back(std::move(item));
                      return !Terminated();
                  });
}

int64_t TFeedsDBThread::ReadItemFlags(int32_t aID) {
    int64_t flags = -1;
    static_cast<void>(Select(QStringLiteral("SELECT fitm_flags, fitm_read FROM items WHERE (id=?);"),
                             {int64_t {aID}}, [&](const TSQLiteStatement& aRow) {
                                 flags = aRow.ColumnInt64(0) | (aRow.ColumnInt64(1) != 0 ? FlagRead : 0);
                                 return false;
                             }));
    return flags;
}

bool TFeedsDBThread::WriteItemFlags(int32_t aID, int64_t aFlags) {
    return Exec(QStringLiteral("UPDATE items SET fitm_flags=?, fitm_read=?   WHERE (id=?);"),
                {aFlags & ~int64_t {FlagRead}, int64_t {(aFlags & FlagRead) != 0 ? 1 : 0}, int64_t {aID}});
}

bool TFeedsDBThread::GetFeedItemContent(QString& aContent, int32_t aID) {
    aContent.clear();
    const TGuard guard(*this, true);
    QByteArray page;
    if (!guard.Allowed() || aID <= 0 ||
        !Select(QStringLiteral("SELECT fitm_html FROM items WHERE (id=?);"), {int64_t {aID}},
                [&](const TSQLiteStatement& aRow) {
                    page = Blob(aRow, 0);
                    return false;
                }) ||
        page.isEmpty() || !UnpackBytesToText(page, PageCodePage, aContent, true))
        return false;
    // The item was shown: it is read now.
    const int64_t flags = ReadItemFlags(aID);
    if (flags >= 0 && (flags & FlagRead) == 0) {
        TTransaction transaction(*this);
        static_cast<void>(transaction.Finish(transaction.Open() && WriteItemFlags(aID, flags | FlagRead)));
    }
    return true;
}

bool TFeedsDBThread::ToggleMessageFlags(int32_t aFlags, const std::vector<int32_t>& aSelection) {
    const TGuard guard(*this, true, false);
    if (!guard.Allowed())
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aSelection) {
        if (!all || Terminated()) {
            all = false;
            break;
        }
        const int64_t flags = ReadItemFlags(id);
        if (flags >= 0)
            all = WriteItemFlags(id, flags ^ aFlags);
    }
    return transaction.Finish(all);
}

bool TFeedsDBThread::DeleteItems(const std::vector<int32_t>& aSelection) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aSelection.empty())
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aSelection)
        all = all && id > 0 && !Terminated() &&
              Exec(QStringLiteral("DELETE FROM items WHERE (id=?);"), {int64_t {id}});
    return transaction.Finish(all);
}

bool TFeedsDBThread::AutoDeleteItems(uint32_t aAutoDelete) {
    const TDateTime horizon = AutoDeleteHorizon(aAutoDelete, UTCNow());
    if (horizon == 0)
        return true;
    const TGuard guard(*this, true);
    return guard.Allowed() && horizon > 0 &&
           ExecInTransaction(QStringLiteral("DELETE FROM items WHERE (fitm_date<?);"),
                             {DateTimeToDBStr(horizon)});
}

bool TFeedsDBThread::GetArtFlags(TArticlesFlagsCfgArray& aRules) {
    const TGuard guard(*this, true);
    return guard.Allowed() && ReadArtFlags(0, aRules);
}

bool TFeedsDBThread::SetArtFlags(const TArticlesFlagsCfgArray& aRules) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() && WriteArtFlags(0, aRules);
}
