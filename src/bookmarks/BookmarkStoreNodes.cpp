/*
 * Converts between the flat node list of bookmark files and the store's bookmark objects. For an
 * import, the largest stored id serves as the offset that MergedWebBookmarks adds to the file's
 * ids; the caller owns the new objects, and adding them to the store is left to it. For an export,
 * BookmarkFileNodesOf copies the stored items into nodes with their ids unchanged.
 */
#include "bookmarks/BookmarkStoreNodes.h"

#include <algorithm>
#include <limits>

#include <QDateTime>

#include "core/text/DateTime.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkList.h"

int32_t MaxBookmarkID(const TBookmarkList& aList) {
    int32_t maxID = 0;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        if (const TCommonBookmark* node = aList.Items[static_cast<size_t>(i)];
            node != nullptr && node->FID > maxID)
            maxID = node->FID;
    }
    return maxID;
}

std::vector<std::unique_ptr<TBookmark>> MergedWebBookmarks(const TBookmarkFileNodes& aNodes, int32_t aMaxID,
                                                           int32_t aParentID, int32_t aPosition) {
    std::vector<std::unique_ptr<TBookmark>> merged;
    // Summed in 64 bits, as a 32-bit sum could overflow. Counting nodes bounds the ids because the
    // builder numbers them from 1 without gaps: with aMaxID 2147483000, 647 nodes fit and 648 give
    // an empty result.
    if (aMaxID < 0 || static_cast<int64_t>(aMaxID) + static_cast<int64_t>(aNodes.size()) >
                          std::numeric_limits<int32_t>::max())
        return merged;
    for (const TBookmarkFileNode& node : aNodes) {
        auto bookmark = std::make_unique<TBookmark>();
        bookmark->FID = node.ID + aMaxID;
        // With aMaxID 40, the import folder (id 1, parent -1) becomes 41 under aParentID, and a
        // child with parent 1 gets parent 41.
        const bool top = node.ParentID < 0;
        bookmark->FParentID = top ? aParentID : node.ParentID + aMaxID;
        bookmark->FPosition = top ? aPosition : node.Position;
        bookmark->FBookmarkType =
            node.IsFolder ? TCommonBookmark::BOOKMARK_FOLDER : TCommonBookmark::BOOKMARK_ITEM;
        bookmark->FName = node.Title;
        bookmark->SetURI(node.Address);
        const int64_t seconds = node.Modified > 0 ? node.Modified : node.Added;
        bookmark->FLastModified =
            seconds > 0 ? QDateTimeToDateTime(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)) : 0;
        merged.push_back(std::move(bookmark));
    }
    return merged;
}

TBookmarkFileNodes BookmarkFileNodesOf(const TBookmarkList& aList) {
    TBookmarkFileNodes nodes;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TCommonBookmark* stored = aList.Items[static_cast<size_t>(i)];
        if (stored == nullptr || (stored->FBookmarkType != TCommonBookmark::BOOKMARK_ROOT &&
                                  stored->FBookmarkType != TCommonBookmark::BOOKMARK_FOLDER &&
                                  stored->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM))
            continue;
        TBookmarkFileNode& node = nodes.emplace_back();
        node.ID = stored->FID;
        node.ParentID = stored->FParentID;
        node.Position = stored->FPosition;
        node.IsFolder = stored->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM;
        node.Title = stored->FName;
        if (const auto* web = dynamic_cast<const TBookmark*>(stored); web != nullptr && !node.IsFolder)
            node.Address = web->URI();
        if (stored->FLastModified > 0) {
            // The stores keep UTC times.
            QDateTime time = DateTimeToQDateTime(stored->FLastModified);
            // Relabels the time as UTC without shifting its clock reading; a conversion from local
            // time would move it by the local offset.
            time.setTimeSpec(Qt::UTC);
            node.Added = std::max<int64_t>(0, time.toSecsSinceEpoch());
        }
    }
    return nodes;
}
