#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "resources/FeedStoreServices.h"
#include "storage/StoreFile.h"

// The subscriptions and articles of the feeds store's file ("feeds.db") as the feed jobs use them:
// what a subscription's update fetches, which subscriptions want periodic updates, and the articles
// of an update, of which those not stored yet are added and counted. Any thread.
class TFeedStoreSubscriptions final : public TFeedStoreServices {
public:
    static constexpr const char16_t* FileName = u"feeds.db";

    struct TSubscription {
        QString URI;
        QString Name;
        // 24-bit colour of the announcement.
        uint32_t Color = 0;
        uint8_t AnnType = 0;
    };
    struct TPeriodicUpdate {
        int32_t ID = 0;
        // Milliseconds.
        int32_t Interval = 0;
    };

    // aPath is the store's file; a missing file holds no subscriptions.
    explicit TFeedStoreSubscriptions(const QString& aPath);

    // False when the subscription is not stored or has no address; aSubscription is then untouched.
    [[nodiscard]] bool GetSubscriptionInfo(int32_t aID, TSubscription& aSubscription);
    [[nodiscard]] bool SubscriptionExists(int32_t aID);
    // The subscriptions with an address and minutes above 0, in the file's order.
    [[nodiscard]] bool PeriodicUpdates(std::vector<TPeriodicUpdate>& aUpdates);
    // All articles belong to one subscription; an article whose hash the subscription has stored is
    // old. The new ones are stored in one transaction and counted in aNewItems.
    [[nodiscard]] bool Feeds_InsertFeedItemList(std::vector<TFeedItem>& aItems, uint32_t& aNewItems) override;

private:
    TStoreFile FFile;
};
