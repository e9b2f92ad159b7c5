#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "storage/StoreFile.h"

// The subscriptions of the feeds store's file ("feeds.db") as the feed jobs read them: what a
// subscription's update fetches and which subscriptions want periodic updates. The articles an
// update brings are written by the store's own thread class only. Any thread.
class TFeedStoreSubscriptions final {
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

private:
    TStoreFile FFile;
};
