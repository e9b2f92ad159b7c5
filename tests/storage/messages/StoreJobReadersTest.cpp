// The hub's jobs read the news and feed stores' files with readers of their own; what the stores
// write must be what those readers expect.
#include <memory>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "storage/FakeDownloadManager.h"
#include "storage/FeedStoreSubscriptions.h"
#include "storage/NewsStoreGroups.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/FeedsDBThread.h"
#include "storage/messages/NNTPDBThread.h"

using namespace Qt::StringLiterals;

namespace {

// GoogleTest makes a new fixture for each test, so each one works in an empty folder of its own
// and no store file carries over.
class StoreJobReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Keys.Mode = TInstallationMode::Installed;
        // The news store and its reader share these keys, since the reader must get the password
        // back in plain text from what the store wrote.
        Keys.ProtectionKeyFile = FDir.filePath(u"key.bin"_s);
    }
    // The store sets itself up on its own thread, so this waits for its report; no report at all
    // counts as a failed start.
    template <class TStore> bool Started(TStore& aStore, TFakeDownloadManager& aHub) {
        aStore.Start();
        const auto report = aHub.WaitForStatus();
        return report.has_value() && report->OK;
    }

    QTemporaryDir FDir;
    TStoredPasswordKeys Keys;
};

} // namespace

TEST_F(StoreJobReadersTest, TheGroupCheckReadsWhatTheNewsStoreKeeps) {
    // Declared ahead of the store, the hub is destroyed after the store that was given its
    // address.
    TFakeDownloadManager hub;
    TStoreUnderTest<TNNTPDBThread> store(&hub, FDir.filePath(TNNTPDBThread::FileName()), Keys);
    ASSERT_TRUE(Started(store, hub));
    ASSERT_GT(store.StoreServer(u"news.example.org"_s, 563, u"ann"_s, u"s3cret"_s), 0);
    std::vector<TNewsgroupInfo> groups(2);
    groups[0].FNewsgroup = u"a.checked"_s;
    groups[1].FNewsgroup = u"b.manual"_s;
    // The groups go in with the default FID of -1; the calls that follow rely on the ids this one
    // puts into them.
    ASSERT_TRUE(store.UpdateServerDate(u"news.example.org"_s, 0, groups));
    for (const TNewsgroupInfo& g : groups)
        ASSERT_TRUE(store.SetNewsgroupSubscribed(g.FID, true, false));
    ASSERT_TRUE(store.SetGroupSettings(groups[0].FID, {0x123456, 20, 1}));

    // The store still has the file open here, so the reader must cope with sharing it.
    TNewsStoreGroups reader(FDir.filePath(TNNTPDBThread::FileName()), Keys);
    std::vector<TNewsStoreGroups::TPeriodicCheck> checks;
    ASSERT_TRUE(reader.PeriodicChecks(checks));
    // b.manual is subscribed as well but was given no settings, so only a.checked is due for
    // periodic checks.
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].ID, groups[0].FID);
    // The interval is set in minutes and read in milliseconds: 20 becomes 1,200,000.
    EXPECT_EQ(checks[0].Interval, 20 * 60000);
    TNewsStoreGroups::TGroup group;
    ASSERT_TRUE(reader.GetNewsgroupInfo(groups[0].FID, group));
    EXPECT_EQ(group.Host, u"news.example.org"_s);
    EXPECT_EQ(group.Port, 563);
    EXPECT_EQ(group.Username, u"ann"_s);
    EXPECT_EQ(group.Password, u"s3cret"_s);
    EXPECT_EQ(group.Group, u"a.checked"_s);
    EXPECT_EQ(group.Color, 0x123456u);
    EXPECT_EQ(group.AnnType, 1);
}

TEST_F(StoreJobReadersTest, TheFeedUpdateFilesItemsTheFeedStoreShows) {
    TFakeDownloadManager hub;
    TStoreUnderTest<TFeedsDBThread> store(&hub, FDir.filePath(TFeedsDBThread::FileName()),
                                          u"Subscriptions"_s);
    ASSERT_TRUE(Started(store, hub));
    TFeedSubscription s;
    s.FolderID = 1;
    s.name = u"news"_s;
    s.Link = u"https://example.org/rss"_s;
    s.update = 15;
    // The insert puts the new row's id into s, and the reader's result and the item below are
    // matched against it.
    ASSERT_TRUE(store.InsertSubsciption(s));

    TFeedStoreSubscriptions reader(FDir.filePath(TFeedsDBThread::FileName()));
    std::vector<TFeedStoreSubscriptions::TPeriodicUpdate> updates;
    ASSERT_TRUE(reader.PeriodicUpdates(updates));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].ID, s.id);
    EXPECT_EQ(updates[0].Interval, 15 * 60000);
    // The hub hands an update's items to the store's own insert.
    std::vector<TStoredFeedItem> items(1);
    items[0].SubscriptionID = s.id;
    items[0].Title = u"Title"_s;
    // The letter outside ASCII shows whether the text keeps its encoding on the way into the file
    // and back.
    items[0].HTML = u"<p>Über</p>"_s;
    items[0].Hash = 77;
    int32_t added = 0;
    ASSERT_TRUE(store.InsertFeedItemList(items, added, 0));
    EXPECT_EQ(added, 1);

    std::vector<TStoredFeedItem> listed;
    ASSERT_TRUE(store.GetFeedItems(listed, s.id, 0));
    ASSERT_EQ(listed.size(), 1u);
    QString page;
    // Listing the items and fetching a page are separate calls, joined by the id from the listing.
    ASSERT_TRUE(store.GetFeedItemContent(page, listed[0].id));
    EXPECT_EQ(page, u"<p>Über</p>"_s);
}
