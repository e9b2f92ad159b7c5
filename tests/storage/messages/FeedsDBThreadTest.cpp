/*
 * Runs a feed store thread on a real SQLite file in a temporary folder and checks what it keeps.
 * The fixture starts the store, waits for its status report and then hands it a scheduler that
 * records jobs instead of running them. The tests call the store's methods directly, or post a
 * message to its thread, and read the result back with plain SQL through Column and Count.
 * Triggers, dropped indexes and edited rows put the file into states the methods would not
 * produce, mostly to see that a failed call leaves nothing half done.
 */
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "storage/DatabaseMessages.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/FeedOPML.h"
#include "storage/messages/FeedStoreMessages.h"
#include "storage/messages/FeedsDBThread.h"
#include "storage/messages/StoreJobScheduler.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using TStore = TStoreUnderTest<TFeedsDBThread>;

// Stands in for the real scheduler: entries stay in the order the store registers them, so front()
// is the first job and back() the latest. The lock is there because a save handled on the store's
// thread can register a job while the test's thread reads the list.
class TFeedJobs final : public TStoreJobScheduler {
public:
    // The defaulted comparison covers all three fields, so one EXPECT_EQ on a job checks its id,
    // interval and type together.
    struct TJob {
        int32_t ID;
        int32_t Interval;
        int32_t Type;
        bool operator==(const TJob&) const = default;
    };
    // Reports success every time and appends even when the ID is already listed, so registering a
    // feed again shows up as a second entry rather than replacing the first.
    bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) override {
        const std::lock_guard lock(FLock);
        FJobs.push_back({aID, aInterval, aItemType});
        return true;
    }
    // Returns a copy made under the lock, so callers can loop over it while the store goes on
    // adding. A reference from front() or back() on the result lives only to the end of that
    // expression.
    std::vector<TJob> Jobs() {
        const std::lock_guard lock(FLock);
        return FJobs;
    }

private:
    std::mutex FLock;
    std::vector<TJob> FJobs;
};

// Five feeds, of which three have http or https addresses, spread over the top level, a folder and
// a folder within it. Weekly carries a title attribute where the others have text. Tests count on
// these names and numbers, so a change here reaches several of them.
const QByteArray Opml = R"opml(<?xml version="1.0"?>
<opml version="2.0"><head><title>mine</title></head><body>
  <outline text="News">
    <outline type="rss" text="Daily" xmlUrl="https://news.example.org/rss"/>
    <outline text="Deeper"><outline type="rss" title="Weekly" xmlUrl="http://weekly.example.org/feed"/></outline>
  </outline>
  <outline type="rss" text="Local file" xmlUrl="file:///etc/passwd"/>
  <outline type="rss" text="Script" xmlUrl="javascript:alert(1)"/>
  <outline type="rss" text="Top" xmlUrl="https://top.example.org/atom"/>
</body></opml>)opml";

class FeedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Store = std::make_unique<TStore>(&Hub, FDir.filePath(TFeedsDBThread::FileName()), u"Abonnements"_s);
        Store->Start();
        // Opening happens on the store's thread, so nothing may query the file before this report
        // has come with the ready bit.
        const auto report = Hub.WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK && report->Bit == TFeedsDBThread::READY_BIT);
        // Set before a test adds its first feed; otherwise that feed's registration would be
        // missing from the recorded jobs.
        Store->SetJobScheduler(&Jobs);
    }
    void TearDown() override { Store->Stop(); }

    // Adds the feed directly below the root and returns the id that the insert writes back into
    // the record. aUpdate is in minutes; with 0 the feed has no interval of its own. The link is
    // built from the name, so different names give different addresses.
    int32_t AddFeed(const QString& aName, uint32_t aUpdate = 0) {
        TFeedSubscription s;
        s.FolderID = RootID();
        s.name = aName;
        s.Link = u"https://example.org/"_s + aName;
        s.update = aUpdate;
        EXPECT_TRUE(Store->InsertSubsciption(s));
        return s.id;
    }
    // The root is recognised by its parent id of -1, which no test assumes to belong to a
    // particular row id.
    int32_t RootID() {
        return static_cast<int32_t>(Count(u"SELECT id FROM folders WHERE ffld_folderid=-1;"_s));
    }
    // Reads the first value of the result as a number, so it serves for single columns as well as
    // for COUNT. A query without rows gives -1, which keeps "no such row" apart from a count of 0.
    int64_t Count(const QString& aSQL) {
        const QStringList values = Store->Column(aSQL);
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }
    // Builds an item that can be stored as it is; tests then spoil or change single fields. The
    // page text contains the hash, so hash 2 gives "<p>page 2</p>" and a page read back tells
    // which item it came from.
    static TStoredFeedItem Item(int32_t aSubscription, uint64_t aHash, TDateTime aDate,
                                const QString& aTitle = u"t"_s) {
        TStoredFeedItem item;
        item.SubscriptionID = aSubscription;
        item.Hash = aHash;
        item.Date = aDate;
        item.Title = aTitle;
        item.Description = u"d"_s;
        item.HTML = u"<p>page %1</p>"_s.arg(aHash);
        item.Flags = 0x80;
        return item;
    }

    // The order of these fields matters: they are destroyed from the last to the first, so the
    // store goes before the scheduler and hub it points to, and the folder is removed last.
    QTemporaryDir FDir;
    TFakeDownloadManager Hub;
    TFeedJobs Jobs;
    std::unique_ptr<TStore> Store;
};

} // namespace

TEST_F(FeedStoreTest, NewFileHoldsTheTablesAndANamedRoot) {
    // The list is exact and takes in every kind of schema object, so a new table, index or trigger
    // in the store has to be added here too.
    EXPECT_EQ(Store->Column(u"SELECT name FROM sqlite_master ORDER BY name;"_s),
              (QStringList {u"artflags"_s, u"folders"_s, u"folders_bef_del"_s, u"items"_s, u"items_idx"_s,
                            u"items_key"_s, u"subscriptions"_s, u"subscriptions_bef_del"_s}));
    // The root takes its name from the last argument given to the store's constructor in SetUp.
    EXPECT_EQ(Store->Column(u"SELECT ffld_name FROM folders WHERE ffld_folderid=-1;"_s),
              QStringList {u"Abonnements"_s});
}

TEST_F(FeedStoreTest, OPMLImportAddsTheTreeAndRegistersEachFeed) {
    TFeedFolder tree;
    ASSERT_TRUE(ReadOPMLFeedTree(Opml, u"mine"_s, At(2024, 5, 1, 0, 0, 0), tree));
    ASSERT_TRUE(Store->SetAllFolders(tree));
    TFeedFolder root;
    ASSERT_TRUE(Store->GetAllFolders(root, true));
    ASSERT_EQ(root.FSubFolders.size(), 1u);
    // The imported tree does not merge into the root; it hangs below it as one folder of its own.
    const TFeedFolder& mine = root.FSubFolders[0];
    EXPECT_EQ(mine.FName, u"mine"_s);
    ASSERT_EQ(mine.FSubscriptions.size(), 1u);
    EXPECT_EQ(mine.FSubscriptions[0].name, u"Top"_s);
    ASSERT_EQ(mine.FSubFolders.size(), 1u);
    const TFeedFolder& news = mine.FSubFolders[0];
    EXPECT_EQ(news.FName, u"News"_s);
    ASSERT_EQ(news.FSubscriptions.size(), 1u);
    EXPECT_EQ(news.FSubscriptions[0].Link, u"https://news.example.org/rss"_s);
    ASSERT_EQ(news.FSubFolders.size(), 1u);
    ASSERT_EQ(news.FSubFolders[0].FSubscriptions.size(), 1u);
    // Weekly has no text attribute, so this name shows that the title is used in its place.
    EXPECT_EQ(news.FSubFolders[0].FSubscriptions[0].name, u"Weekly"_s);
    // Only web addresses are subscribed: a file or script address would be fetched by the jobs.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM subscriptions;"_s), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM subscriptions WHERE fsub_link NOT LIKE 'http%';"_s), 0);

    std::vector<int32_t> registered;
    for (const TFeedJobs::TJob& job : Jobs.Jobs()) {
        // The list gives no intervals, so each feed gets the default of 30 minutes, passed to the
        // scheduler in milliseconds.
        EXPECT_EQ(job.Interval, 30 * 60000);
        EXPECT_EQ(job.Type, TStoreJobScheduler::FeedUpdate);
        registered.push_back(job.ID);
    }
    // Sorting makes the check independent of the order of registration. Comparing the whole lists
    // also catches a feed registered twice or not at all.
    std::ranges::sort(registered);
    std::vector<int32_t> stored;
    for (const QString& id : Store->Column(u"SELECT id FROM subscriptions ORDER BY id;"_s))
        stored.push_back(id.toInt());
    EXPECT_EQ(registered, stored);

    // A second import is a sibling of the same name.
    TFeedFolder again;
    ASSERT_TRUE(ReadOPMLFeedTree(Opml, u"mine"_s, 0, again));
    ASSERT_TRUE(Store->SetAllFolders(again));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders WHERE ffld_name='mine';"_s), 2);
}

TEST_F(FeedStoreTest, OPMLThatIsNotAListIsRefused) {
    // Forty nested outlines around a valid web feed: the list is well formed and does hold a feed,
    // so the depth is what gets it refused.
    QByteArray deep = "<opml><body>";
    for (int i = 0; i < 40; ++i)
        deep += "<outline text=\"f\">";
    deep += "<outline xmlUrl=\"https://x.example/\"/>";
    for (int i = 0; i < 40; ++i)
        deep += "</outline>";
    deep += "</body></opml>";
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    const TCase cases[] = {
        {"not xml", "hello"},
        {"another format", "<rss><channel><item/></channel></rss>"},
        {"no feed at all", "<opml><body><outline text=\"empty\"/></body></opml>"},
        {"cut short", Opml.left(Opml.size() / 2)},
        {"nested too deep", deep},
    };
    for (const TCase& c : cases) {
        TFeedFolder tree;
        // A marker put in beforehand: a refused list must leave the caller's tree as it was, not
        // half filled.
        tree.FName = u"untouched"_s;
        EXPECT_FALSE(ReadOPMLFeedTree(c.Bytes, u"x"_s, 0, tree)) << c.Name;
        EXPECT_EQ(tree.FName, u"untouched"_s) << c.Name;
    }
    // A tree that cannot be stored whole leaves nothing of it.
    TFeedFolder tree;
    ASSERT_TRUE(ReadOPMLFeedTree(Opml, u"mine"_s, 0, tree));
    // RAISE(ABORT) undoes just the failing statement, not the transaction around it. That the
    // counts below show the root alone therefore depends on SetAllFolders rolling back whatever
    // else it stored.
    ASSERT_TRUE(
        Store->Exec(u"CREATE TRIGGER refuse BEFORE INSERT ON subscriptions WHEN NEW.fsub_name='Weekly' BEGIN "
                    "SELECT RAISE(ABORT,'refused'); END;"_s));
    EXPECT_FALSE(Store->SetAllFolders(tree));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders;"_s), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM subscriptions;"_s), 0);
    // Jobs may be registered only for feeds that stay stored; otherwise the scheduler would hold
    // ids without a subscription.
    EXPECT_TRUE(Jobs.Jobs().empty());
}

TEST_F(FeedStoreTest, HorizonOfEachAutoDeleteSetting) {
    // The last day of March in a leap year makes the month settings meet shorter months: one month
    // back is 29 February, six months back is 30 September.
    const TDateTime now = At(2024, 3, 31, 12, 0, 0);
    struct TCase {
        uint32_t Setting;
        TDateTime Horizon;
    };
    // Settings 1 to 3 go back that many days, 4 to 6 one to three weeks, 7 to 11 one, two, three,
    // six and twelve months. Setting 0 and the value past the last one both give 0, which means no
    // horizon.
    const TCase cases[] = {
        {0, 0},
        {1, At(2024, 3, 30, 12, 0, 0)},
        {2, At(2024, 3, 29, 12, 0, 0)},
        {3, At(2024, 3, 28, 12, 0, 0)},
        {4, At(2024, 3, 24, 12, 0, 0)},
        {5, At(2024, 3, 17, 12, 0, 0)},
        {6, At(2024, 3, 10, 12, 0, 0)},
        // Calendar months, the day clamped to the shorter month.
        {7, At(2024, 2, 29, 12, 0, 0)},
        {8, At(2024, 1, 31, 12, 0, 0)},
        {9, At(2023, 12, 31, 12, 0, 0)},
        {10, At(2023, 9, 30, 12, 0, 0)},
        {11, At(2023, 3, 31, 12, 0, 0)},
        {12, 0},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(TFeedsDBThread::AutoDeleteHorizon(c.Setting, now), c.Horizon, Second) << c.Setting;
}

TEST_F(FeedStoreTest, ItemsAreStoredOncePerHashAndWithinTheHorizon) {
    const int32_t feed = AddFeed(u"a"_s);
    const TDateTime now = At(2024, 5, 10, 0, 0, 0);
    std::vector<TStoredFeedItem> first;
    for (uint64_t h = 1; h <= 4; ++h)
        first.push_back(Item(feed, h, now));
    int32_t added = 0;
    // A horizon of 0 lets items of any date in.
    ASSERT_TRUE(Store->InsertFeedItemList(first, added, 0));
    EXPECT_EQ(added, 4);

    std::vector<TStoredFeedItem> second;
    for (uint64_t h = 1; h <= 10; ++h)
        second.push_back(Item(feed, h, now));
    // Hash 0xFFFF... is stored as the same 64 bits.
    second.push_back(Item(feed, UINT64_MAX, now));
    // Older than the horizon of one week.
    second.push_back(Item(feed, 99, now - 8));
    ASSERT_TRUE(Store->InsertFeedItemList(second, added, TFeedsDBThread::AutoDeleteHorizon(4, now)));
    // Of hashes 1 to 10 the first four are already stored, which leaves six; the all-ones hash
    // makes seven. Hash 99 is eight days old and falls behind the seven-day horizon, so the table
    // holds 4 + 7 = 11 rows.
    EXPECT_EQ(added, 7);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items;"_s), 11);
    // SQLite integers are signed, so the all-ones hash reads back as -1. Queries by hash have to
    // use the signed value.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items WHERE fitm_hash=-1;"_s), 1);

    // A list for a subscription that does not exist, or an item that cannot be stored, stores nothing.
    std::vector<TStoredFeedItem> orphan = {Item(9999, 1, now)};
    EXPECT_FALSE(Store->InsertFeedItemList(orphan, added, 0));
    std::vector<TStoredFeedItem> broken = {Item(feed, 200, now), Item(feed, 201, now)};
    // Only the second item is spoiled, by an empty page. The first is valid, so finding neither
    // 200 nor 201 afterwards shows that the list is stored whole or not at all.
    broken[1].HTML.clear();
    EXPECT_FALSE(Store->InsertFeedItemList(broken, added, 0));
    // The count was 7 after the last good list, so 0 here shows that it is reset and does not keep
    // an old value on failure.
    EXPECT_EQ(added, 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items WHERE fitm_hash IN (200,201);"_s), 0);

    // Long descriptions are cut.
    std::vector<TStoredFeedItem> texts = {Item(feed, 300, now), Item(feed, 301, now)};
    // One character over the limit: 161 become 160 plus three dots, while the text of exactly 160
    // stays unchanged.
    texts[0].Description = QString(161, u'x');
    texts[1].Description = QString(160, u'y');
    ASSERT_TRUE(Store->InsertFeedItemList(texts, added, 0));
    EXPECT_EQ(Store->Column(
                  u"SELECT fitm_description FROM items WHERE fitm_hash IN (300,301) ORDER BY fitm_hash;"_s),
              (QStringList {QString(160, u'x') + u"..."_s, QString(160, u'y')}));

    // Old items go with the automatic deletion; setting 0 keeps everything.
    ASSERT_TRUE(Store->Exec(u"UPDATE items SET fitm_date='2000-01-01 00:00:00' WHERE fitm_hash=1;"_s));
    EXPECT_TRUE(Store->AutoDeleteItems(0));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items WHERE fitm_hash=1;"_s), 1);
    EXPECT_TRUE(Store->AutoDeleteItems(11));
    // Looks at hash 1 alone, since the other items are dated May 2024 and may be past a one-year
    // horizon themselves, depending on the day the test runs.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items WHERE fitm_hash=1;"_s), 0);
}

TEST_F(FeedStoreTest, UpdatesThatMeetStoreEachItemOnce) {
    const int32_t feed = AddFeed(u"met"_s);
    const TDateTime now = At(2024, 5, 10, 0, 0, 0);
    std::vector<TStoredFeedItem> items;
    for (uint64_t h = 1; h <= 40; ++h)
        items.push_back(Item(feed, h, now));
    // The update after an import and a scheduled one bring the same list at the same time, again and
    // again; a list may also hold one item twice.
    items.push_back(Item(feed, 7, now));
    std::atomic<int32_t> added {0};
    std::atomic<int> failed {0};
    // Each thread gets its own copy of this lambda, but the captures are references, so both add
    // to the same two counters and read the same list. Those locals must outlive the threads,
    // hence the joins before the checks.
    auto update = [&] {
        for (int round = 0; round < 5; ++round) {
            int32_t count = 0;
            if (Store->InsertFeedItemList(items, count, 0))
                added += count;
            else
                ++failed;
        }
    };
    std::thread scheduled(update);
    std::thread imported(update);
    scheduled.join();
    imported.join();
    EXPECT_EQ(failed.load(), 0);
    // Ten calls offer 41 entries each, yet the sum of their counts must be 40: an item that the
    // other thread stored first, or that is repeated within the list, may not be counted as new.
    EXPECT_EQ(added.load(), 40) << "the new items counted are those stored";
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items;"_s), 40);
    // Equal numbers of rows and of distinct subscription and hash pairs mean that no pair is
    // stored twice.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM (SELECT DISTINCT fitm_subscriptionid, fitm_hash FROM items);"_s),
              40);
}

TEST_F(FeedStoreTest, CopiesInAnOlderFileAreRemovedAtTheNextOpening) {
    const int32_t feed = AddFeed(u"old"_s);
    const int32_t other = AddFeed(u"other"_s);
    // A file from before the key: the same items twice, one copy of one of them read.
    ASSERT_TRUE(Store->Exec(u"DROP INDEX items_key;"_s));
    // Naming feed twice gives it two copies of hashes 1 and 2, while other gets one of each: six
    // rows in all. The inserts succeed only because the index was dropped first.
    for (const int32_t subscription : {feed, feed, other})
        for (const int hash : {1, 2})
            ASSERT_TRUE(
                Store->Exec(u"INSERT INTO items (fitm_subscriptionid, fitm_html, fitm_title, fitm_hash, "
                            "fitm_flags, fitm_read) VALUES (%1, x'00', 't', %2, 0, 0);"_s.arg(subscription)
                                .arg(hash)));
    // Marks the later copy of hash 2 as read and leaves the earlier one unread, so the removal has
    // to carry the mark over if it keeps the earlier row.
    ASSERT_TRUE(Store->Exec(u"UPDATE items SET fitm_read=1 WHERE id=(SELECT MAX(id) FROM items WHERE "
                            "fitm_subscriptionid=%1 AND fitm_hash=2);"_s.arg(feed)));
    ASSERT_EQ(Count(u"SELECT COUNT(*) FROM items;"_s), 6);
    // Closes the file before a second store opens it. TearDown stops this store again, so Stop has
    // to accept a repeated call.
    Store->Stop();

    // A hub of its own, so that the report waited for can come only from the reopened store.
    TFakeDownloadManager hub;
    TStore reopened(&hub, FDir.filePath(TFeedsDBThread::FileName()), u"Abonnements"_s);
    reopened.Start();
    const auto report = hub.WaitForStatus();
    ASSERT_TRUE(report.has_value() && report->OK && report->Bit == TFeedsDBThread::READY_BIT);
    const QString itemsOf = u"SELECT %1 FROM items WHERE fitm_subscriptionid=%2 ORDER BY fitm_hash;"_s;
    EXPECT_EQ(reopened.Column(itemsOf.arg(u"fitm_hash"_s).arg(feed)), (QStringList {u"1"_s, u"2"_s}));
    // The other feed holds the same hashes and keeps both: a copy is the same hash within one
    // subscription, not across feeds.
    EXPECT_EQ(reopened.Column(itemsOf.arg(u"fitm_hash"_s).arg(other)), (QStringList {u"1"_s, u"2"_s}));
    EXPECT_EQ(reopened.Column(itemsOf.arg(u"fitm_read"_s).arg(feed)), (QStringList {u"0"_s, u"1"_s}))
        << "a copy read leaves the item read";
    EXPECT_FALSE(
        reopened.Exec(u"INSERT INTO items (fitm_subscriptionid, fitm_hash) VALUES (%1, 1);"_s.arg(feed)))
        << "the key keeps new copies out";
    // TearDown knows only the fixture's store, so this one has to be stopped here.
    reopened.Stop();
}

TEST_F(FeedStoreTest, ViewingAnItemMarksItReadAndFlagsToggleWhole) {
    const int32_t feed = AddFeed(u"a"_s);
    // The item with hash 1 is newer and titled b, the one with hash 2 is older and titled a, so
    // the joined titles show the order of a listing.
    std::vector<TStoredFeedItem> items = {Item(feed, 1, At(2024, 1, 2, 0, 0, 0), u"b"_s),
                                          Item(feed, 2, At(2024, 1, 1, 0, 0, 0), u"a"_s)};
    int32_t added = 0;
    ASSERT_TRUE(Store->InsertFeedItemList(items, added, 0));
    std::vector<TStoredFeedItem> listed;
    ASSERT_TRUE(Store->GetFeedItems(listed, feed, 0x22));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Title + listed[1].Title, u"ba"_s);
    // Listings leave the page out; GetFeedItemContent fetches it for a single item.
    EXPECT_TRUE(listed[0].HTML.isEmpty());
    ASSERT_TRUE(Store->GetFeedItems(listed, feed, 0x01));
    EXPECT_EQ(listed[0].Title + listed[1].Title, u"ab"_s);
    // Taken from the second listing, where a comes first, so this is the item with hash 2.
    const int32_t id = listed[0].id;
    EXPECT_EQ(listed[0].Flags, 0x80);

    TFeedFolder root;
    ASSERT_TRUE(Store->GetAllFolders(root, true));
    ASSERT_EQ(root.FSubscriptions.size(), 1u);
    EXPECT_EQ(root.FSubscriptions[0].Unread, 2u);

    QString page;
    ASSERT_TRUE(Store->GetFeedItemContent(page, id));
    EXPECT_EQ(page, u"<p>page 2</p>"_s);
    // Fetching the page is what marks the item read, and the unread number of its feed drops from
    // 2 to 1 with it.
    EXPECT_EQ(Count(u"SELECT fitm_read FROM items WHERE id=%1;"_s.arg(id)), 1);
    EXPECT_FALSE(Store->GetFeedItemContent(page, 9999));
    ASSERT_TRUE(Store->GetAllFolders(root, true));
    EXPECT_EQ(root.FSubscriptions[0].Unread, 1u);

    const std::vector<int32_t> both = {listed[0].id, listed[1].id};
    ASSERT_TRUE(Store->ToggleMessageFlags(0x8000, both));
    // 0x80 from the stored item combined with 0x8000 is 0x8080, or 32896: the toggle leaves the
    // other bits alone.
    EXPECT_EQ(Store->Column(u"SELECT fitm_flags FROM items ORDER BY id;"_s),
              (QStringList {u"32896"_s, u"32896"_s}));
    // This flag lives in the fitm_read column instead of fitm_flags. Each item is flipped from its
    // own state: hash 1 was unread and becomes 1, hash 2 was read and becomes 0.
    ASSERT_TRUE(Store->ToggleMessageFlags(0x20, both));
    EXPECT_EQ(Store->Column(u"SELECT fitm_read FROM items ORDER BY fitm_hash;"_s),
              (QStringList {u"1"_s, u"0"_s}));
    ASSERT_TRUE(Store->Exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON items WHEN NEW.fitm_hash=1 BEGIN "
                            "SELECT RAISE(ABORT,'refused'); END;"_s));
    // The trigger refuses just the item with hash 1, yet both must keep 32896. A toggle that
    // stopped half-way would leave 128 in the other row.
    EXPECT_FALSE(Store->ToggleMessageFlags(0x8000, both));
    EXPECT_EQ(Store->Column(u"SELECT fitm_flags FROM items ORDER BY id;"_s),
              (QStringList {u"32896"_s, u"32896"_s}));

    // An empty list counts as a failed request, not as a deletion of nothing.
    EXPECT_FALSE(Store->DeleteItems({}));
    // The trigger is still in place but guards updates only, so it does not stop this deletion of
    // hash 1.
    ASSERT_TRUE(Store->DeleteItems({listed[1].id}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items;"_s), 1);
}

TEST_F(FeedStoreTest, FoldersCannotLeaveTheTreeAndDeletesCascade) {
    const int32_t root = RootID();
    ASSERT_TRUE(Store->AddFolder(u"top"_s, root));
    // AddFolder does not hand back the new id, so it is looked up by name; that works as long as
    // each name is used once in this test.
    const auto idOf = [&](const QString& aName) {
        return static_cast<int32_t>(Count(u"SELECT id FROM folders WHERE ffld_name='%1';"_s.arg(aName)));
    };
    const int32_t top = idOf(u"top"_s);
    ASSERT_TRUE(Store->AddFolder(u"low"_s, top));
    const int32_t low = idOf(u"low"_s);
    EXPECT_FALSE(Store->AddFolder(u"orphan"_s, 9999));
    struct TMove {
        int32_t Folder;
        int32_t Destination;
        bool Moved;
    };
    // The moves run in order on one tree. A folder may not go below itself or its own child, the
    // root may not move, and the destination must exist. The last two moves take low out to the
    // root and back under top, which the deletion below relies on.
    for (const TMove& c : {TMove {top, low, false}, TMove {top, top, false}, TMove {root, top, false},
                           TMove {top, 9999, false}, TMove {low, root, true}, TMove {low, top, true}})
        EXPECT_EQ(Store->MoveFolder(c.Folder, c.Destination), c.Moved) << c.Folder << " to " << c.Destination;

    TFeedSubscription s;
    s.FolderID = low;
    s.name = u"f"_s;
    s.Link = u"https://example.org/f"_s;
    s.update = 15;
    ASSERT_TRUE(Store->InsertSubsciption(s));
    int32_t added = 0;
    std::vector<TStoredFeedItem> items = {Item(s.id, 1, At(2024, 1, 1, 0, 0, 0))};
    ASSERT_TRUE(Store->InsertFeedItemList(items, added, 0));
    // Deleting top has to reach through low to the feed and on to its item, leaving the root as
    // the only folder.
    ASSERT_TRUE(Store->DeleteFolder(top));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders;"_s), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM subscriptions;"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM items;"_s), 0);
    // The first job is the one from the insert: 15 minutes times 60000 gives 900000 milliseconds.
    EXPECT_EQ(Jobs.Jobs().front(), (TFeedJobs::TJob {s.id, 900000, TStoreJobScheduler::FeedUpdate}));
}

TEST_F(FeedStoreTest, TheEditorsSaveIsAnsweredAndMovesTheJob) {
    const int32_t feed = AddFeed(u"a"_s, 10);
    TFeedSubscription edited;
    std::vector<TFeedSubscription> all;
    ASSERT_TRUE(Store->GetFeedSubscriptions(all));
    edited = all.front();
    edited.update = 0;
    // One bit above the 24 of a colour: the store keeps the low 24 bits, so 0x1ABCDEF is saved as
    // 0xABCDEF.
    edited.color = 0x1ABCDEF;
    // Only hands the record over; the write happens when the thread handles the message. The
    // record must therefore be set before the message is posted.
    Store->SetFeedSubscription(edited);
    TReplyWindow window;
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), FEEDSDB_SAVE_SUBSCRIPTION, window.Handle(), feed));
    // Waits for the thread's answer, so the row and the job can be checked right after it. The
    // answer is 1 for a record saved and 0 for one refused.
    EXPECT_EQ(window.Take(FEEDSDB_SUBSCRIPTION_SAVED, 0), std::optional<plat::WPARAM>(1));
    EXPECT_EQ(Count(u"SELECT fsub_color FROM subscriptions WHERE id=%1;"_s.arg(feed)), 0xABCDEF);
    // Minutes 0: the job goes.
    EXPECT_EQ(Jobs.Jobs().back(), (TFeedJobs::TJob {feed, 0, TStoreJobScheduler::FeedUpdate}));
    // A request for another record than the one handed over is not this one's to save.
    ASSERT_TRUE(
        plat::PostThreadMessage(Store->ThreadID(), FEEDSDB_SAVE_SUBSCRIPTION, window.Handle(), feed + 1));
    EXPECT_EQ(window.Take(FEEDSDB_SUBSCRIPTION_SAVED, 0), std::optional<plat::WPARAM>(0));
}
