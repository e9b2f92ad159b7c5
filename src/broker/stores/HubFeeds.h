#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/MessageConfigRecords.h"
#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"
#include "resources/FeedStoreServices.h"

class THubMessageStores;
class THubSettings;
struct TFeedFolder;
struct TStoredFeedItem;

// The hub's facades to the feed store (Feeds_*), for the feeds tab, its folder selector and feed
// editor, and for the feed requests that bring new items. Each runs the store's method on the
// caller's thread, or posts to the store's thread where the store answers a window; without a
// running store each answers false. Subscription addresses are http or https only, and an import
// reads only the one file the user chose. Any thread.
class THubFeeds final : public TFeedStoreServices {
public:
    // The largest subscription list an import reads.
    static constexpr qint64 MaxOPMLFileSize = qint64(4) * 1024 * 1024;

    THubFeeds(const THubMessageStores& aStores, const THubSettings& aSettings)
        : FStores(aStores), FSettings(aSettings) {}

    // The items of one feed update: labelled by the store's rules, marked as having their content,
    // and stored when new and not older than the automatic-deletion setting keeps.
    [[nodiscard]] bool Feeds_InsertFeedItemList(std::vector<TFeedItem>& aItems, uint32_t& aNewItems) override;
    // The stored item a feed item becomes: its page is the one it made, else its contents, else its
    // description, else its title.
    [[nodiscard]] static TStoredFeedItem StoredItem(const TFeedItem& aItem);

    // Folders.
    [[nodiscard]] bool Feeds_GetAllFolders(TFeedFolder& aRoot, bool aGetSubscriptions) const;
    [[nodiscard]] bool Feeds_AddFolder(const QString& aName, int32_t aParentID) const;
    [[nodiscard]] bool Feeds_EditFolder(const QString& aName, int32_t aID) const;
    [[nodiscard]] bool Feeds_MoveFolder(int32_t aID, int32_t aDestFolderID) const;
    // Also drops the update jobs of the subscriptions that went with it.
    [[nodiscard]] bool Feeds_DeleteFolder(int32_t aID) const;
    // Adds the tree as a new folder below the root, without its subscriptions that are not web
    // addresses.
    [[nodiscard]] bool Feeds_SetAllFolders(TFeedFolder& aFolder) const;
    // Reads the OPML subscription list at aPath, an absolute path to a file, into a new folder named
    // aFolderName below the root. False for any other path, a file above MaxOPMLFileSize, or one
    // that lists no feed.
    [[nodiscard]] bool Feeds_ImportOPML(const QString& aPath, const QString& aFolderName) const;

    // Subscriptions. A link that is not an http or https address is refused.
    [[nodiscard]] bool Feeds_InsertSubsciption(TFeedSubscription& aSubscription) const;
    // Hands the subscription to the store's thread, which saves it (a new one when its id is 0 or
    // less) and answers aHandle with FEEDSDB_SUBSCRIPTION_SAVED.
    [[nodiscard]] bool Feeds_SaveSubscription(plat::HWND aHandle,
                                              const TFeedSubscription& aSubscription) const;
    [[nodiscard]] bool Feeds_DeleteFeedSubscription(int32_t aID) const;
    [[nodiscard]] bool Feeds_MoveFeed(int32_t aID, int32_t aDestFolderID) const;
    [[nodiscard]] bool Feeds_SubscriptionExists(int32_t aID) const;
    [[nodiscard]] bool Feeds_GetSubscriptionInfo(QString& aURI, QString& aName, uint8_t& aType,
                                                 uint32_t& aColor, int32_t aID) const;

    // Items.
    [[nodiscard]] bool Feeds_GetFeedItems(std::vector<TStoredFeedItem>& aItems, int32_t aSubscriptionID,
                                          int32_t aOrder) const;
    [[nodiscard]] bool Feeds_GetFeedItemContent(QString& aContent, int32_t aID) const;
    // aFlagIdx: a label 0 to 15, or ReadMarkFlagIndex for the read mark; any other is refused.
    [[nodiscard]] bool Feeds_ToggleMessageFlags(int32_t aFlagIdx,
                                                const std::vector<int32_t>& aSelection) const;
    [[nodiscard]] bool Feeds_DeleteItems(const std::vector<int32_t>& aSelection) const;
    // By the automatic-deletion setting.
    [[nodiscard]] bool Feeds_AutoDeleteItems() const;

    // Labels.
    [[nodiscard]] bool Feeds_GetArtFlags(TArticlesFlagsCfgArray& aRules) const;
    [[nodiscard]] bool Feeds_SetArtFlags(const TArticlesFlagsCfgArray& aRules) const;

private:
    [[nodiscard]] uint32_t AutoDelete() const;

    const THubMessageStores& FStores;
    const THubSettings& FSettings;
};
