// The feed store's file, thread, folder tree and subscriptions.
#include "storage/messages/FeedsDBThread.h"

#include <set>

#include <QDate>

#include "core/text/DateUtils.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseMessages.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/FeedStoreMessages.h"
#include "storage/messages/StoreJobScheduler.h"

namespace {

constexpr int64_t MsPerMinute = 60000;
// Applied when a colour is read and when it is written, so only the low 24 bits count: 0xFF336699
// becomes 0x336699.
constexpr uint32_t ColorMask = 0xFFFFFF;

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

// Reads by position, so the SELECT * queries that feed it depend on the column order in CREATE
// TABLE subscriptions. Unread is no column of that table; LoadContents fills it in.
TFeedSubscription ReadSubscriptionRow(const TSQLiteStatement& aRow) {
    TFeedSubscription s;
    s.id = Int(aRow, 0);
    s.FolderID = Int(aRow, 1);
    s.name = aRow.ColumnText(2);
    s.Link = aRow.ColumnText(3);
    s.update = static_cast<uint32_t>(aRow.ColumnInt64(4));
    s.color = static_cast<uint32_t>(aRow.ColumnInt64(5)) & ColorMask;
    s.AnnType = static_cast<uint8_t>(aRow.ColumnInt64(6));
    return s;
}

// Minutes beyond what the scheduler's interval holds wait as long as it can.
int32_t IntervalOf(uint32_t aMinutes) {
    // INT32_MAX / 60000 is 35791, so 30 minutes give 1800000 ms, while 50000 minutes are cut to
    // 35791 and give 2147460000 ms. The product then fits the 32-bit result.
    return static_cast<int32_t>(std::min<int64_t>(aMinutes, INT32_MAX / MsPerMinute) * MsPerMinute);
}

} // namespace

TFeedsDBThread::TFeedsDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                               QString aRootName)
    : TMessageStoreThread(aDownloadManagerObj), FRootName(std::move(aRootName)) {
    SetDBPath(aDBPath);
}

TFeedsDBThread::~TFeedsDBThread() = default;

void TFeedsDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TFeedsDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("FEEDSDB ("));
}

QString TFeedsDBThread::GetMutexName() const {
    return QStringLiteral("Corvalune_feedsdb_mutex");
}

// Codes 1 to 6 pick a span in hours, 7 to 11 one in calendar months, and any other code gives 0,
// no horizon. Code 3 is 72 hours, so aNow - 3.0, as a TDateTime counts days; code 9 reads
// months[2] and goes back three months.
TDateTime TFeedsDBThread::AutoDeleteHorizon(uint32_t aAutoDelete, TDateTime aNow) {
    static constexpr int hours[] = {24, 48, 72, 168, 336, 504};
    static constexpr int months[] = {1, 2, 3, 6, 12};
    if (aAutoDelete >= 1 && aAutoDelete <= 6)
        return aNow - hours[aAutoDelete - 1] / 24.0;
    if (aAutoDelete < 7 || aAutoDelete > 11)
        return 0;
    TDateTimeParts parts = DecodeDateTime(aNow);
    // QDate clamps the day to the shorter month (31 March less one month is 28 or 29 February).
    const QDate date = QDate(parts.Year, parts.Month, parts.Day).addMonths(-months[aAutoDelete - 7]);
    // Only the date parts are replaced. The time of day stays in parts, so the horizon falls at
    // the same time as aNow.
    parts.Year = date.year();
    parts.Month = date.month();
    parts.Day = date.day();
    TDateTime horizon = 0;
    return TryEncodeDateTime(parts, horizon) ? horizon : 0;
}

// Registers nothing by itself. While no scheduler is set, RegisterJob does nothing, so
// subscriptions stored until then wait for the next RegisterPeriodicJobs.
void TFeedsDBThread::SetJobScheduler(TStoreJobScheduler* aScheduler) {
    FScheduler = aScheduler;
}

// There is one slot, not a queue: a second call overwrites a record that has not been taken yet.
// FEEDSDB_SAVE_SUBSCRIPTION picks the record up, so it must be set before that request is posted
// with its id.
void TFeedsDBThread::SetFeedSubscription(const TFeedSubscription& aSubscription) {
    const std::lock_guard lock(FFeedSubscriptionLock);
    FFeedSubscription = aSubscription;
}

// The order matters: each index and trigger needs its table, and the root folder can only be
// written once the folders table is there. The first step that fails ends the set-up with false.
bool TFeedsDBThread::CreateTables() {
    if (!CreateTable(QStringLiteral("folders"),
                     QStringLiteral("CREATE TABLE folders (id INTEGER PRIMARY KEY,"
                                    "ffld_folderid INTEGER,ffld_name TEXT,ffld_date TEXT);")) ||
        !CreateTable(QStringLiteral("subscriptions"),
                     QStringLiteral(
                         "CREATE TABLE subscriptions (id INTEGER PRIMARY KEY,fsub_folderid INTEGER,fsub_name "
                         "TEXT,fsub_link TEXT,fsub_update INTEGER,fsub_color INTEGER,fsub_anntype "
                         "INTEGER);")))
        return false;
    // The indexes are made at every opening: a store stopped between the table and its index has it
    // then.
    if (!CreateTable(
            QStringLiteral("items"),
            QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY,fitm_subscriptionid INTEGER,fitm_html "
                           "BLOB,fitm_title TEXT,fitm_description TEXT,fitm_date TEXT,fitm_hash INTEGER,"
                           "fitm_flags INTEGER,fitm_read INTEGER);")) ||
        !Exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS items_idx ON items (fitm_subscriptionid, fitm_title, "
                           "fitm_description, fitm_date);")) ||
        !KeepEachItemOnce())
        return false;
    // The triggers made after this table carry deletions down. Deleting a folder first deletes its
    // own subscriptions and the folders directly in it, and deleting a subscription first deletes
    // its items. The delete methods below therefore name only the row itself.
    if (!CreateTable(
            QStringLiteral("artflags"),
            QStringLiteral("CREATE TABLE artflags (id INTEGER PRIMARY KEY,aflg_accountid INTEGER,aflg_index "
                           "INTEGER,aflg_field INTEGER,aflg_image INTEGER,aflg_search TEXT,aflg_descr "
                           "TEXT);")) ||
        !Exec(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS folders_bef_del BEFORE DELETE ON folders FOR EACH ROW BEGIN "
            "DELETE FROM subscriptions WHERE (fsub_folderid=OLD.id); DELETE FROM folders WHERE "
            "(ffld_folderid=OLD.id); END")) ||
        !Exec(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS subscriptions_bef_del BEFORE DELETE ON subscriptions FOR "
            "EACH ROW BEGIN DELETE FROM items WHERE (fitm_subscriptionid=OLD.id); END")))
        return false;
    // The root is the folder whose parent is -1. Only a count of exactly 0 leads to the insert;
    // the fallback of -1 does not, so a count that could not be read never adds a second root.
    if (Scalar(QStringLiteral("SELECT COUNT(*) FROM folders WHERE (ffld_folderid=?);"), {int64_t {-1}}, -1) !=
        0)
        return true;
    TTransaction transaction(*this);
    return transaction.Finish(transaction.Open() && InsertFolderRow(-1, FRootName, UTCNow()) >= 0);
}

// The items_key index doubles as the mark that the clean-up is done: once it exists, later
// openings return at once.
bool TFeedsDBThread::KeepEachItemOnce() {
    if (Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE (type='index' AND name=?);"),
               {QStringLiteral("items_key")}, -1) == 1)
        return true;
    // Files written before the key may hold an item twice: the first copy stays, read when any copy
    // was, and the key keeps every later one out.
    TTransaction transaction(*this);
    // The order is fixed. The read state must be copied before the other copies go, and the unique
    // index cannot be built while duplicates remain. With copies 4 (unread) and 9 (read) of one
    // item, 4 is marked read, 9 is deleted, and then the key is made.
    return transaction.Finish(
        transaction.Open() &&
        Exec(QStringLiteral(
            "UPDATE items SET fitm_read=1 WHERE (fitm_read=0) AND EXISTS (SELECT 1 FROM items AS copy WHERE "
            "(copy.fitm_subscriptionid=items.fitm_subscriptionid) AND (copy.fitm_hash=items.fitm_hash) AND "
            "(copy.fitm_read<>0));")) &&
        Exec(QStringLiteral("DELETE FROM items WHERE id NOT IN (SELECT MIN(id) FROM items GROUP BY "
                            "fitm_subscriptionid, fitm_hash);")) &&
        Exec(QStringLiteral("CREATE UNIQUE INDEX items_key ON items (fitm_subscriptionid, fitm_hash);")));
}

bool TFeedsDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case DBM_SCHEDULE_UPDATE_JOBS:
        RegisterPeriodicJobs();
        return true;
    case FEEDSDB_SAVE_SUBSCRIPTION: {
        TFeedSubscription subscription;
        bool taken = false;
        {
            const std::lock_guard lock(FFeedSubscriptionLock);
            // Another save replaced the record before this request was taken: not this one's to save.
            taken = FFeedSubscription.id == static_cast<int32_t>(aMsg.lParam);
            // Copied so that the lock is released before the database is written; a thread calling
            // SetFeedSubscription does not wait for the save.
            subscription = FFeedSubscription;
        }
        const bool saved = taken && SaveSubscription(subscription);
        const auto window = static_cast<plat::HWND>(aMsg.wParam);
        // A window of 0 gets no answer. A record that was replaced is answered with 0, just like a
        // save that failed.
        if (window != 0 && !Terminated())
            static_cast<void>(plat::PostMessage(window, FEEDSDB_SUBSCRIPTION_SAVED, saved ? 1 : 0, 0));
        return true;
    }
    default:
        return TDatabaseThread::HandleRequest(aMsg);
    }
}

// An empty link or an update of 0 hands the scheduler an interval of 0. DeleteFeedSubscription
// relies on this by passing a record that holds only the id.
void TFeedsDBThread::RegisterJob(const TFeedSubscription& aSubscription) {
    // Read once, so that the null test and the call use the same pointer.
    TStoreJobScheduler* scheduler = FScheduler;
    if (scheduler != nullptr)
        static_cast<void>(scheduler->JobSched_AddJobSchedulerItem(
            aSubscription.id, aSubscription.Link.isEmpty() ? 0 : IntervalOf(aSubscription.update),
            TStoreJobScheduler::FeedUpdate));
}

// GetFeedSubscriptions also returns false for an empty store, which ends this early with nothing
// to register. Its guard is released on return, so none taken here is held while the scheduler is
// called.
void TFeedsDBThread::RegisterPeriodicJobs() {
    std::vector<TFeedSubscription> subscriptions;
    if (FScheduler == nullptr || !GetFeedSubscriptions(subscriptions))
        return;
    for (auto s = subscriptions.rbegin(); s != subscriptions.rend() && !Terminated(); ++s) {
        // Feeds without an interval or a link are passed over here, whereas RegisterJob would
        // report them with interval 0.
        if (s->update != 0 && !s->Link.isEmpty())
            RegisterJob(*s);
    }
}

// Gives the new row's id, or -1. Call it inside an open transaction: on a constraint conflict OR
// ROLLBACK undoes that whole transaction, not just this row. The id has to be fetched straight
// after the insert, before another one changes it.
int32_t TFeedsDBThread::InsertFolderRow(int32_t aParentID, const QString& aName, TDateTime aDate) {
    return Exec(
               QStringLiteral(
                   "INSERT OR ROLLBACK INTO folders (ffld_folderid, ffld_name, ffld_date) VALUES (?, ?, ?);"),
               {int64_t {aParentID}, aName, DateTimeToDBStr(aDate)})
               ? static_cast<int32_t>(LastInsertRowID())
               : -1;
}

// Follows the same rules as InsertFolderRow. The id in the record is ignored, as the database
// assigns one, and the record itself is not changed; callers store the returned id.
int32_t TFeedsDBThread::InsertSubscriptionRow(const TFeedSubscription& aSubscription) {
    return Exec(
               QStringLiteral(
                   "INSERT OR ROLLBACK INTO subscriptions (fsub_folderid, fsub_name, fsub_link, fsub_update, "
                   "fsub_color, fsub_anntype) VALUES (?, ?, ?, ?, ?, ?);"),
               {int64_t {aSubscription.FolderID}, aSubscription.name, aSubscription.Link,
                int64_t {aSubscription.update}, int64_t {aSubscription.color & ColorMask},
                int64_t {aSubscription.AnnType}})
               ? static_cast<int32_t>(LastInsertRowID())
               : -1;
}

// aSQL must take one parameter and select the folders columns in table order. A query without rows
// is no error to Select, so found tells a missing folder from one that was read.
bool TFeedsDBThread::ReadFolderRow(const QString& aSQL, int64_t aKey, TFeedFolder& aFolder) {
    bool found = false;
    return Select(aSQL, {aKey},
                  [&](const TSQLiteStatement& aRow) {
                      aFolder.FID = Int(aRow, 0);
                      aFolder.FParentFolderID = Int(aRow, 1);
                      aFolder.FName = aRow.ColumnText(2);
                      aFolder.FDate = DBStrToDateTime(aRow.ColumnText(3));
                      found = true;
                      // Ends the walk after the first row without making Select fail.
                      return false;
                  }) &&
           found;
}

// aFolder.FID must be set, as it selects the rows. The children are collected in full before the
// recursion starts, so no query on folders stays open while deeper levels run their own.
bool TFeedsDBThread::LoadContents(TFeedFolder& aFolder, bool aGetSubscriptions) {
    std::vector<TFeedFolder> children;
    if (!Select(QStringLiteral("SELECT * FROM folders WHERE (ffld_folderid=?)  ORDER BY ffld_name;"),
                {int64_t {aFolder.FID}}, [&](const TSQLiteStatement& aRow) {
                    TFeedFolder child;
                    child.FID = Int(aRow, 0);
                    child.FParentFolderID = Int(aRow, 1);
                    child.FName = aRow.ColumnText(2);
                    child.FDate = DBStrToDateTime(aRow.ColumnText(3));
                    children.push_back(std::move(child));
                    // Stopping here leaves a short list. The Terminated() test in the loop below
                    // turns it into a failure, so it is not taken for the complete set of
                    // children.
                    return !Terminated();
                }))
        return false;
    for (TFeedFolder& child : children) {
        if (Terminated() || !LoadContents(child, aGetSubscriptions))
            return false;
    }
    aFolder.FSubFolders = std::move(children);
    if (!aGetSubscriptions)
        return true;
    std::vector<TFeedSubscription> subscriptions;
    if (!Select(QStringLiteral("SELECT * FROM subscriptions WHERE (fsub_folderid=?)  ORDER BY fsub_name;"),
                {int64_t {aFolder.FID}}, [&](const TSQLiteStatement& aRow) {
                    subscriptions.push_back(ReadSubscriptionRow(aRow));
                    return true;
                }))
        return false;
    // The unread number is counted afresh from the items whose fitm_read is 0, with one query per
    // subscription. A count that cannot be read shows as 0.
    for (TFeedSubscription& s : subscriptions)
        s.Unread = static_cast<uint32_t>(Scalar(
            QStringLiteral("SELECT COUNT(*) FROM items WHERE ((fitm_subscriptionid=?) AND (fitm_read=?));"),
            {int64_t {s.id}, int64_t {0}}, 0));
    if (!subscriptions.empty())
        aFolder.FSubscriptions = std::move(subscriptions);
    return true;
}

// Starts at the folder whose parent is -1 and holds one guard over the whole walk. False can also
// mean that the thread was told to stop midway.
bool TFeedsDBThread::GetAllFolders(TFeedFolder& aRoot, bool aGetSubscriptions) {
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           ReadFolderRow(QStringLiteral("SELECT * FROM folders WHERE (ffld_folderid=?);"), -1, aRoot) &&
           LoadContents(aRoot, aGetSubscriptions);
}

// Expects aFolder to have its row already, with FID set to that row's id. A failed InsertFolderRow
// leaves FID at -1, which the first test of the next call catches; false then passes up through
// all levels to the transaction in SetAllFolders.
bool TFeedsDBThread::InsertSubtree(TFeedFolder& aFolder) {
    if (aFolder.FID <= 0 || Terminated())
        return false;
    for (TFeedFolder& sub : aFolder.FSubFolders) {
        sub.FParentFolderID = aFolder.FID;
        sub.FID = InsertFolderRow(sub.FParentFolderID, sub.FName, sub.FDate);
        if (!InsertSubtree(sub))
            return false;
    }
    for (const TFeedSubscription& s : aFolder.FSubscriptions) {
        // Only the copy gets the new folder id. The folders in the caller's tree receive their
        // stored ids, but its subscriptions keep the ids they came with.
        TFeedSubscription copy = s;
        copy.FolderID = aFolder.FID;
        if (InsertSubscriptionRow(copy) < 0)
            return false;
    }
    return true;
}

// Hangs the tree under the existing root as a new sub-folder; what is already stored stays in
// place. aFolder gets its new parent and id along the way, even if the import fails later.
bool TFeedsDBThread::SetAllFolders(TFeedFolder& aFolder) {
    bool stored = false;
    {
        const TGuard guard(*this, true);
        TFeedFolder root;
        if (!guard.Allowed() ||
            !ReadFolderRow(QStringLiteral("SELECT * FROM folders WHERE (ffld_folderid=?);"), -1, root))
            return false;
        // The import is one change: a tree that cannot be stored whole leaves no part of it behind.
        TTransaction transaction(*this);
        aFolder.FParentFolderID = root.FID;
        // If the transaction does not open, FID becomes -1 and InsertSubtree refuses it, so Finish
        // receives false without a separate test.
        aFolder.FID = transaction.Open() ? InsertFolderRow(root.FID, aFolder.FName, aFolder.FDate) : -1;
        stored = transaction.Finish(InsertSubtree(aFolder));
    }
    // Done after the block so that the guard is gone: RegisterPeriodicJobs takes its own through
    // GetFeedSubscriptions. It reads the store again because InsertSubtree does not return the new
    // subscription ids.
    if (stored)
        RegisterPeriodicJobs();
    return stored;
}

// A parent of -1 skips the existence check, since no folder row has that id. Any other parent must
// exist, or the new folder would hang outside the tree.
bool TFeedsDBThread::AddFolder(const QString& aName, int32_t aParentID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() ||
        (aParentID != -1 &&
         Scalar(QStringLiteral("SELECT COUNT(*) FROM folders WHERE (id=?);"), {int64_t {aParentID}}, 0) <= 0))
        return false;
    TTransaction transaction(*this);
    return transaction.Finish(transaction.Open() && InsertFolderRow(aParentID, aName, UTCNow()) >= 0);
}

bool TFeedsDBThread::EditFolder(const QString& aName, int32_t aID) {
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET ffld_name=?   WHERE (id=?);"),
                             {aName, int64_t {aID}});
}

// Climbs from aFolderID through its parents and counts a folder as below itself. With 7 in 4 and 4
// in root 1, IsBelow(7, 4) is true after one step, while IsBelow(4, 7) goes 4, 1, -1 and ends
// false. The set of seen ids stops the climb should the stored parents form a ring.
bool TFeedsDBThread::IsBelow(int32_t aFolderID, int32_t aAncestorID) {
    std::set<int32_t> seen;
    for (int32_t id = aFolderID; id > 0 && seen.insert(id).second;) {
        if (id == aAncestorID)
            return true;
        id = static_cast<int32_t>(
            Scalar(QStringLiteral("SELECT ffld_folderid FROM folders WHERE (id=?);"), {int64_t {id}}, -1));
    }
    return false;
}

// The parent lookup rejects two cases at once: the root, whose parent is -1, and an unknown id,
// which yields the fallback -1. IsBelow gets the destination first, so moving a folder into itself
// is refused as well.
bool TFeedsDBThread::MoveFolder(int32_t aID, int32_t aDestFolderID) {
    const TGuard guard(*this, false);
    // Moved below itself (or the root moved at all) the subtree would leave the tree that is read.
    return guard.Allowed() && aID > 0 && aDestFolderID > 0 &&
           Scalar(QStringLiteral("SELECT ffld_folderid FROM folders WHERE (id=?);"), {int64_t {aID}}, -1) >
               0 &&
           Scalar(QStringLiteral("SELECT COUNT(*) FROM folders WHERE (id=?);"), {int64_t {aDestFolderID}},
                  0) > 0 &&
           !IsBelow(aDestFolderID, aID) &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET ffld_folderid=?   WHERE (id=?);"),
                             {int64_t {aDestFolderID}, int64_t {aID}});
}

bool TFeedsDBThread::DeleteFolder(int32_t aID) {
    const TGuard guard(*this, true);
    return guard.Allowed() && aID > 0 &&
           ExecInTransaction(QStringLiteral("DELETE FROM folders WHERE (id=?);"), {int64_t {aID}});
}

// On success the record carries its new id, and it is -1 if the insert or the commit fails. A
// refused guard leaves the record as it was.
bool TFeedsDBThread::InsertSubsciption(TFeedSubscription& aSubscription) {
    {
        const TGuard guard(*this, true);
        if (!guard.Allowed())
            return false;
        TTransaction transaction(*this);
        const int32_t id = transaction.Open() ? InsertSubscriptionRow(aSubscription) : -1;
        // The row id counts only if the transaction finishes; an insert that is not committed must
        // not leave its id in the record.
        aSubscription.id = transaction.Finish(id >= 0) ? id : -1;
    }
    if (aSubscription.id < 0)
        return false;
    RegisterJob(aSubscription);
    return true;
}

bool TFeedsDBThread::DeleteFeedSubscription(int32_t aID) {
    bool deleted = false;
    {
        const TGuard guard(*this, true);
        deleted =
            guard.Allowed() && aID > 0 &&
            ExecInTransaction(QStringLiteral("DELETE FROM subscriptions WHERE (id=?);"), {int64_t {aID}});
    }
    if (deleted) {
        // A new record has an empty link, so RegisterJob passes interval 0 for this id. This
        // happens only after the row is gone and the guard released.
        TFeedSubscription gone;
        gone.id = aID;
        RegisterJob(gone);
    }
    return deleted;
}

// No job is registered again, because the id, link and interval that RegisterJob uses stay the
// same.
bool TFeedsDBThread::MoveFeed(int32_t aID, int32_t aDestFolderID) {
    const TGuard guard(*this, false);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("UPDATE subscriptions SET fsub_folderid=?   WHERE (id=?);"),
                             {int64_t {aDestFolderID}, int64_t {aID}});
}

// False also covers a refused guard or a count that failed, so it does not prove that the
// subscription is gone.
bool TFeedsDBThread::SubscriptionExists(int32_t aID) {
    const TGuard guard(*this, false);
    return guard.Allowed() &&
           Scalar(QStringLiteral("SELECT COUNT(*) FROM subscriptions WHERE (id=?);"), {int64_t {aID}}, 0) > 0;
}

bool TFeedsDBThread::GetSubscriptionInfo(QString& aURI, QString& aName, uint8_t& aType, uint32_t& aColor,
                                         int32_t aID) {
    const TGuard guard(*this, true);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT * FROM subscriptions WHERE (id=?);"), {int64_t {aID}},
                  [&](const TSQLiteStatement& aRow) {
                      const TFeedSubscription s = ReadSubscriptionRow(aRow);
                      aURI = s.Link;
                      aName = s.name;
                      aColor = s.color;
                      aType = s.AnnType;
                      // A subscription without a link is reported as not found, although the
                      // output arguments have been filled by then.
                      found = !s.Link.isEmpty();
                      return false;
                  }) &&
           found;
}

// False stands for an empty store as well as for a failed read. The list is cleared first, so
// entries from an earlier call never remain.
bool TFeedsDBThread::GetFeedSubscriptions(std::vector<TFeedSubscription>& aSubscriptions) {
    aSubscriptions.clear();
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT * FROM subscriptions;"), {},
                  [&](const TSQLiteStatement& aRow) {
                      aSubscriptions.push_back(ReadSubscriptionRow(aRow));
                      return true;
                  }) &&
           !aSubscriptions.empty();
}

// An id of 0 or less means a new subscription and inserts a row; any other id updates the row that
// has it.
bool TFeedsDBThread::SaveSubscription(TFeedSubscription& aSubscription) {
    bool saved = false;
    {
        const TGuard guard(*this, true);
        if (!guard.Allowed())
            return false;
        if (aSubscription.id <= 0) {
            TTransaction transaction(*this);
            const int32_t id = transaction.Open() ? InsertSubscriptionRow(aSubscription) : -1;
            saved = transaction.Finish(id >= 0);
            // Set only after the commit, so a record whose insert failed still counts as new and
            // can be saved again.
            if (saved)
                aSubscription.id = id;
        } else {
            saved = ExecInTransaction(
                QStringLiteral(
                    "UPDATE subscriptions SET fsub_folderid=?, fsub_name=?, fsub_link=?, fsub_update=?, "
                    "fsub_color=?, fsub_anntype=?   WHERE (id=?);"),
                {int64_t {aSubscription.FolderID}, aSubscription.name, aSubscription.Link,
                 int64_t {aSubscription.update}, int64_t {aSubscription.color & ColorMask},
                 int64_t {aSubscription.AnnType}, int64_t {aSubscription.id}});
        }
    }
    // Comes after the id is assigned, as the job is registered under it. An edit that clears the
    // link or sets update to 0 also gets here and passes interval 0 for the existing job.
    if (saved)
        RegisterJob(aSubscription);
    return saved;
}
