#pragma once

#include <cstdint>
#include <vector>

#include "resources/FeedItem.h"

// What a feed element needs of the feeds store, reached through the hub: it takes the articles of
// one update and counts those it did not have yet. Called from a task thread.
class TFeedStoreServices {
public:
    [[nodiscard]] virtual bool Feeds_InsertFeedItemList(std::vector<TFeedItem>& aItems,
                                                        uint32_t& aNewItems) = 0;

protected:
    ~TFeedStoreServices() = default;
};
