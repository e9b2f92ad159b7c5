#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/MessageConfigRecords.h"
#include "core/text/DateTime.h"

// A folder of the feed store's tree with its sub-folders and subscriptions, as read, or as built
// from an imported file.
struct TFeedFolder {
    int32_t FID {-1};
    int32_t FParentFolderID {-1};
    QString FName;
    // UTC.
    TDateTime FDate {0};
    std::vector<TFeedFolder> FSubFolders;
    std::vector<TFeedSubscription> FSubscriptions;
    bool FNew {false};

    bool operator==(const TFeedFolder&) const = default;
};

// One item of a feed as the feed store keeps it.
struct TStoredFeedItem {
    int32_t id {0};
    int32_t SubscriptionID {0};
    QString Title;
    QString Description;
    // The rendered page; not read with the item lists.
    QString HTML;
    // UTC.
    TDateTime Date {0};
    // 0x20 read, 0x1000 << n label n, and the reader's own bits.
    int32_t Flags {0};
    uint64_t Hash {0};

    bool operator==(const TStoredFeedItem&) const = default;
};
