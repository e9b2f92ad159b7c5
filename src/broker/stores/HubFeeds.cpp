/*
 * Checks and converts feed data on its way to the feed store, then runs the store's methods
 * through FStores.WithFeeds, whose first argument is the result when no store is running. Links
 * are tested before a subscription reaches the store: a single one is refused, while a tree is
 * merely thinned out. New feed items are labelled, turned into stored items and inserted as one
 * batch. An OPML import builds a folder tree and then takes the same route as any other tree,
 * through Feeds_SetAllFolders. The automatic-deletion setting is read afresh for each insert and
 * each clean-up.
 */
#include "broker/stores/HubFeeds.h"

#include <QFile>
#include <QFileInfo>

#include "broker/jobs/HubJobs.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/HubMessageStores.h"
#include "broker/stores/WindowInput.h"
#include "core/MailValueHelpers.h"
#include "core/text/DateUtils.h"
#include "storage/messages/FeedOPML.h"
#include "storage/messages/FeedStoreMessages.h"
#include "storage/messages/FeedsDBThread.h"

namespace {

// Leaves out the subscriptions, at every depth, that are not fetched from the web.
void KeepWebSubscriptions(TFeedFolder& aFolder) {
    // Only subscriptions are removed. A folder that loses all of them stays in the tree, empty.
    std::erase_if(aFolder.FSubscriptions,
                  [](const TFeedSubscription& aSubscription) { return !IsWebAddress(aSubscription.Link); });
    // The loop takes each subfolder by reference, so the whole tree is changed in place; a copy
    // would leave the deeper levels unfiltered.
    for (TFeedFolder& folder : aFolder.FSubFolders)
        KeepWebSubscriptions(folder);
}

} // namespace

uint32_t THubFeeds::AutoDelete() const {
    // A negative setting has to become 0 before the cast: -1 converted straight to uint32_t would
    // be 4294967295, a huge value instead of none. A setting of 30 is returned as 30.
    const int32_t setting = FSettings.Values().Feed.AutoDelete;
    return setting > 0 ? static_cast<uint32_t>(setting) : 0;
}

TStoredFeedItem THubFeeds::StoredItem(const TFeedItem& aItem) {
    TStoredFeedItem stored;
    stored.SubscriptionID = aItem.SubscriptionID;
    stored.Title = aItem.Title;
    stored.Description = aItem.Description;
    // The first non-empty source wins. With HTML and Contents both empty and Description_raw
    // holding "<p>Hi</p>", that text is stored; if Description_raw is empty too, Title_raw is
    // taken even when it is empty, so the stored page can be empty.
    if (!aItem.HTML.isEmpty())
        stored.HTML = aItem.HTML;
    else if (!aItem.Contents.isEmpty())
        stored.HTML = aItem.Contents;
    else
        stored.HTML = aItem.Description_raw.isEmpty() ? aItem.Title_raw : aItem.Description_raw;
    stored.Date = aItem.Date;
    stored.Flags = aItem.Flags;
    stored.Hash = aItem.Hash;
    return stored;
}

bool THubFeeds::Feeds_InsertFeedItemList(std::vector<TFeedItem>& aItems, uint32_t& aNewItems) {
    // Cleared first, so that a missing store or a failed insert leaves the caller with 0 and not
    // with a count from an earlier update.
    aNewItems = 0;
    // Worked out once for the batch, so every item is measured against the same moment however
    // long the loop takes.
    const TDateTime horizon = TFeedsDBThread::AutoDeleteHorizon(AutoDelete(), UTCNow());
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) {
        TArticlesFlagsCfgArray rules;
        // The array is initialised before the read because the result of GetArtFlags is ignored;
        // CalculateFlags must find a defined array even when the read fails.
        InitArticlesFlagsCfgArray(rules);
        // Without its rules an item is stored unlabelled rather than not at all.
        static_cast<void>(aStore.GetArtFlags(rules));
        std::vector<TStoredFeedItem> stored;
        stored.reserve(aItems.size());
        for (TFeedItem& item : aItems) {
            // Has to come before StoredItem, which copies the item's flags as they stand. It works
            // on the caller's own item, not on a copy.
            item.CalculateFlags(rules);
            stored.push_back(StoredItem(item));
        }
        int32_t added = 0;
        if (!aStore.InsertFeedItemList(stored, added, horizon))
            return false;
        // Handed to the caller only after a successful insert; the store counts in a signed local
        // of its own type.
        aNewItems = static_cast<uint32_t>(added);
        return true;
    });
}

bool THubFeeds::Feeds_GetAllFolders(TFeedFolder& aRoot, bool aGetSubscriptions) const {
    return FStores.WithFeeds(
        false, [&](TFeedsDBThread& aStore) { return aStore.GetAllFolders(aRoot, aGetSubscriptions); });
}

bool THubFeeds::Feeds_AddFolder(const QString& aName, int32_t aParentID) const {
    return FStores.WithFeeds(false,
                             [&](TFeedsDBThread& aStore) { return aStore.AddFolder(aName, aParentID); });
}

bool THubFeeds::Feeds_EditFolder(const QString& aName, int32_t aID) const {
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.EditFolder(aName, aID); });
}

bool THubFeeds::Feeds_MoveFolder(int32_t aID, int32_t aDestFolderID) const {
    return FStores.WithFeeds(false,
                             [&](TFeedsDBThread& aStore) { return aStore.MoveFolder(aID, aDestFolderID); });
}

bool THubFeeds::Feeds_DeleteFolder(int32_t aID) const {
    if (!FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.DeleteFolder(aID); }))
        return false;
    // Runs only once the folder is deleted, since pruning goes by what is left. Its result is
    // dropped because the deletion already stands and the caller should still get true.
    static_cast<void>(FStores.Jobs().PruneJobs());
    return true;
}

bool THubFeeds::Feeds_SetAllFolders(TFeedFolder& aFolder) const {
    // This alters the caller's tree, and it stays altered even if the store then fails to save it.
    KeepWebSubscriptions(aFolder);
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.SetAllFolders(aFolder); });
}

bool THubFeeds::Feeds_ImportOPML(const QString& aPath, const QString& aFolderName) const {
    const std::optional<QString> path = ChosenFile(aPath);
    // The size is tested before opening, so an oversized file is turned away without being read
    // into memory.
    if (!path || QFileInfo(*path).size() > MaxOPMLFileSize)
        return false;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte above the limit is asked for so that a file which grew after the size test is
    // noticed. The limit is 4194304 bytes: a file of exactly that size passes, while one that
    // yields 4194305 fails the comparison below.
    const QByteArray bytes = file.read(MaxOPMLFileSize + 1);
    TFeedFolder folder;
    // Evaluated left to right: the parser sees only data within the limit, and the store is
    // reached only with a tree that was read successfully. Links that are not web addresses are
    // dropped there, not here.
    return bytes.size() <= MaxOPMLFileSize && ReadOPMLFeedTree(bytes, aFolderName, UTCNow(), folder) &&
           Feeds_SetAllFolders(folder);
}

bool THubFeeds::Feeds_InsertSubsciption(TFeedSubscription& aSubscription) const {
    // The link is tested first, so a refused subscription never reaches the store and
    // aSubscription is left as it was.
    return IsWebAddress(aSubscription.Link) && FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) {
        return aStore.InsertSubsciption(aSubscription);
    });
}

bool THubFeeds::Feeds_SaveSubscription(plat::HWND aHandle, const TFeedSubscription& aSubscription) const {
    if (!IsWebAddress(aSubscription.Link))
        return false;
    // The store takes the record it was handed only for the id posted with it.
    return FStores.WithFeeds(false,
                             [&](TFeedsDBThread& aStore) {
                                 aStore.SetFeedSubscription(aSubscription);
                                 // The setter's outcome is not reported, so this true means just
                                 // that a store was there to take the record; it lets the && go on
                                 // to the post.
                                 return true;
                             }) &&
           FStores.PostToFeeds(FEEDSDB_SAVE_SUBSCRIPTION, static_cast<plat::WPARAM>(aHandle),
                               static_cast<plat::LPARAM>(aSubscription.id));
}

bool THubFeeds::Feeds_DeleteFeedSubscription(int32_t aID) const {
    return FStores.WithFeeds(false,
                             [&](TFeedsDBThread& aStore) { return aStore.DeleteFeedSubscription(aID); });
}

bool THubFeeds::Feeds_MoveFeed(int32_t aID, int32_t aDestFolderID) const {
    return FStores.WithFeeds(false,
                             [&](TFeedsDBThread& aStore) { return aStore.MoveFeed(aID, aDestFolderID); });
}

bool THubFeeds::Feeds_SubscriptionExists(int32_t aID) const {
    // False also covers a store that is not running, so it must not be taken as proof that the
    // subscription is gone.
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.SubscriptionExists(aID); });
}

bool THubFeeds::Feeds_GetSubscriptionInfo(QString& aURI, QString& aName, uint8_t& aType, uint32_t& aColor,
                                          int32_t aID) const {
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) {
        return aStore.GetSubscriptionInfo(aURI, aName, aType, aColor, aID);
    });
}

bool THubFeeds::Feeds_GetFeedItems(std::vector<TStoredFeedItem>& aItems, int32_t aSubscriptionID,
                                   int32_t aOrder) const {
    return FStores.WithFeeds(
        false, [&](TFeedsDBThread& aStore) { return aStore.GetFeedItems(aItems, aSubscriptionID, aOrder); });
}

bool THubFeeds::Feeds_GetFeedItemContent(QString& aContent, int32_t aID) const {
    return FStores.WithFeeds(
        false, [&](TFeedsDBThread& aStore) { return aStore.GetFeedItemContent(aContent, aID); });
}

bool THubFeeds::Feeds_ToggleMessageFlags(int32_t aFlagIdx, const std::vector<int32_t>& aSelection) const {
    const int32_t mask = FlagIndexToMask(aFlagIdx);
    // A mask of 0 marks an index that stands for no flag; the call then ends here without touching
    // the store.
    return mask != 0 && FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) {
        return aStore.ToggleMessageFlags(mask, aSelection);
    });
}

bool THubFeeds::Feeds_DeleteItems(const std::vector<int32_t>& aSelection) const {
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.DeleteItems(aSelection); });
}

bool THubFeeds::Feeds_AutoDeleteItems() const {
    // The store gets the setting itself here, while an insert gets the date that AutoDeleteHorizon
    // derives from it.
    const uint32_t setting = AutoDelete();
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.AutoDeleteItems(setting); });
}

bool THubFeeds::Feeds_GetArtFlags(TArticlesFlagsCfgArray& aRules) const {
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.GetArtFlags(aRules); });
}

bool THubFeeds::Feeds_SetArtFlags(const TArticlesFlagsCfgArray& aRules) const {
    return FStores.WithFeeds(false, [&](TFeedsDBThread& aStore) { return aStore.SetArtFlags(aRules); });
}
