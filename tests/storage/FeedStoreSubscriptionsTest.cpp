// The feeds store's file as the feed jobs read it: subscriptions and their periodic updates.
#include "storage/FeedStoreSubscriptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

class FeedStoreSubscriptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        TStoreFile file(Path(), TStoreFile::TOpenMode::Create);
        ASSERT_TRUE(file.Run(u"CREATE TABLE subscriptions (id INTEGER PRIMARY KEY,fsub_folderid INTEGER,"
                             "fsub_name TEXT,fsub_link TEXT,fsub_update INTEGER,fsub_color INTEGER,"
                             "fsub_anntype INTEGER);"_s,
                             {}));
        ASSERT_TRUE(file.Run(u"CREATE TABLE items (id INTEGER PRIMARY KEY,fitm_subscriptionid INTEGER,"
                             "fitm_html BLOB,fitm_title TEXT,fitm_description TEXT,fitm_date TEXT,"
                             "fitm_hash INTEGER,fitm_flags INTEGER,fitm_read INTEGER);"_s,
                             {}));
        ASSERT_TRUE(
            file.Run(u"INSERT INTO subscriptions VALUES (1,0,'News','https://a.example/rss',30,"
                     "2130706687,1),(2,0,'Manual','https://b.example/rss',0,0,0),"
                     "(3,0,'No address','',15,0,0),(4,0,'Slow','https://c.example/rss',99999999,0,0);"_s,
                     {}));
    }

    [[nodiscard]] QString Path() const { return Folder.filePath(u"feeds.db"_s); }
    QTemporaryDir Folder;
};

TEST_F(FeedStoreSubscriptions, ASubscriptionGivesWhatItsUpdateFetches) {
    TFeedStoreSubscriptions store(Path());
    TFeedStoreSubscriptions::TSubscription subscription;
    ASSERT_TRUE(store.GetSubscriptionInfo(1, subscription));
    EXPECT_EQ(subscription.URI, u"https://a.example/rss"_s);
    EXPECT_EQ(subscription.Name, u"News"_s);
    EXPECT_EQ(subscription.Color, 0xFFFFFFU & 2130706687U);
    EXPECT_EQ(subscription.AnnType, 1);
    subscription.Name = u"kept"_s;
    EXPECT_FALSE(store.GetSubscriptionInfo(3, subscription)) << "a subscription without an address";
    EXPECT_FALSE(store.GetSubscriptionInfo(9, subscription));
    EXPECT_EQ(subscription.Name, u"kept"_s);
    EXPECT_TRUE(store.SubscriptionExists(3));
    EXPECT_FALSE(store.SubscriptionExists(9));

    std::vector<TFeedStoreSubscriptions::TPeriodicUpdate> updates;
    ASSERT_TRUE(store.PeriodicUpdates(updates));
    ASSERT_EQ(updates.size(), 2U);
    EXPECT_EQ(updates[0].ID, 1);
    EXPECT_EQ(updates[0].Interval, 30 * 60000);
    EXPECT_EQ(updates[1].ID, 4);
    EXPECT_EQ(updates[1].Interval, (INT32_MAX / 60000) * 60000)
        << "minutes capped to the scheduler's interval";
}

TEST_F(FeedStoreSubscriptions, AMissingFileHoldsNoSubscriptionAndIsNotMade) {
    const QString missing = Folder.filePath(u"none/feeds.db"_s);
    TFeedStoreSubscriptions store(missing);
    TFeedStoreSubscriptions::TSubscription subscription;
    std::vector<TFeedStoreSubscriptions::TPeriodicUpdate> updates;
    EXPECT_FALSE(store.GetSubscriptionInfo(1, subscription));
    EXPECT_FALSE(store.PeriodicUpdates(updates));
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
