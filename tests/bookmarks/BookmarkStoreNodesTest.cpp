/*
 * Checks the two directions between the bookmark store and bookmark file nodes: imported nodes
 * become store bookmarks with fresh ids, and a stored list becomes nodes that survive being
 * written and read back. Both tests go through real file text, so ids, parents, positions, names
 * and dates are followed from one end to the other.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QDateTime>

#include "BookmarkFileTestText.h"
#include "bookmarks/BookmarkStoreNodes.h"
#include "bookmarks/NetscapeBookmarkFile.h"
#include "bookmarks/XBELBookmarkFile.h"
#include "core/text/DateTime.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkList.h"

namespace {

TEST(BookmarkStoreNodesTest, MergedIdsAreOffsetByTheLargestStoredId) {
    const std::optional<TBookmarkFileNodes> imported = ReadXBELBookmarks(
        "<xbel><folder added=\"2001-09-09T01:46:40Z\"><title>F</title><bookmark href=\"http://a.example/\">"
        "<title>A</title></bookmark></folder><bookmark href=\"http://b.example/\"/></xbel>",
        QStringLiteral("Imported"));
    ASSERT_TRUE(imported.has_value());
    // File ids 1 to 4 are shifted by the largest stored id, 41, and become 42 to 45. The imported
    // root goes under parent 0 at position 3, while the nodes below it keep their positions.
    const auto merged = MergedWebBookmarks(*imported, 41, 0, 3);
    ASSERT_EQ(merged.size(), 4u);
    struct TExpected {
        int32_t ID, Parent, Position, Type;
        const char* Name;
        const char* URI;
    };
    // The last bookmark has no title in the file, so its address serves as its name.
    const TExpected expected[] = {
        {42, 0, 3, TCommonBookmark::BOOKMARK_FOLDER, "Imported", ""},
        {43, 42, 0, TCommonBookmark::BOOKMARK_FOLDER, "F", ""},
        {44, 43, 0, TCommonBookmark::BOOKMARK_ITEM, "A", "http://a.example/"},
        {45, 42, 1, TCommonBookmark::BOOKMARK_ITEM, "http://b.example/", "http://b.example/"}};
    for (size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(merged[i]->FID, expected[i].ID);
        EXPECT_EQ(merged[i]->FParentID, expected[i].Parent);
        EXPECT_EQ(merged[i]->FPosition, expected[i].Position);
        EXPECT_EQ(merged[i]->FBookmarkType, expected[i].Type);
        EXPECT_EQ(merged[i]->FName, QString::fromUtf8(expected[i].Name));
        EXPECT_EQ(merged[i]->URI(), QString::fromUtf8(expected[i].URI));
    }
    // 2001-09-09T01:46:40Z is 1000000000 seconds after the epoch.
    EXPECT_EQ(merged[1]->FLastModified,
              QDateTimeToDateTime(QDateTime::fromSecsSinceEpoch(1000000000, Qt::UTC)));
    // Four nodes do not fit above this id: the third would already be one past the int32_t
    // maximum. The merge then gives nothing rather than a part.
    EXPECT_TRUE(MergedWebBookmarks(*imported, std::numeric_limits<int32_t>::max() - 2, 0, 0).empty());
}

TEST(BookmarkStoreNodesTest, AStoredTreeWithAMovedFolderExportsWholeAndKeepsItsDates) {
    // The list is given raw pointers, so this vector keeps the bookmarks alive. It is declared
    // first and therefore outlives the list.
    std::vector<std::unique_ptr<TBookmark>> owned;
    TBookmarkList list;
    const auto add = [&](int32_t aID, int32_t aParent, int32_t aPosition, int32_t aType, const char* aName,
                         const char* aURI) {
        auto node = std::make_unique<TBookmark>();
        node->FID = aID;
        node->FParentID = aParent;
        node->FPosition = aPosition;
        node->FBookmarkType = aType;
        node->FName = QString::fromUtf8(aName);
        node->SetURI(QString::fromUtf8(aURI));
        list.Add(node.get());
        owned.push_back(std::move(node));
    };
    add(0, -1, -1, TCommonBookmark::BOOKMARK_ROOT, "root", "");
    // Folder 3 lies in folder 8, which has a larger id and is added later, so its parent is not
    // yet known when it comes.
    add(3, 8, 0, TCommonBookmark::BOOKMARK_FOLDER, "Moved", "");
    add(4, 3, 0, TCommonBookmark::BOOKMARK_ITEM, "Kept", "https://kept.example/");
    add(8, 0, 0, TCommonBookmark::BOOKMARK_FOLDER, "Newer", "");
    owned[2]->FLastModified = QDateTimeToDateTime(QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC));
    list.SortBookmarks();
    EXPECT_EQ(MaxBookmarkID(list), 8);

    const TBookmarkFileNodes nodes = BookmarkFileNodesOf(list);
    const std::optional<TBookmarkFileNodes> back =
        ReadNetscapeBookmarks(WriteNetscapeBookmarks(nodes, 0), QStringLiteral("Imported"));
    ASSERT_TRUE(back.has_value());
    // Reading numbers the nodes afresh, parents first: 8 becomes 2, while 3 and 4 happen to keep
    // their ids.
    EXPECT_EQ(NodeLines(*back), (TLines {"1 -1 0 F Imported||0", "2 1 0 F Newer||0", "3 2 0 F Moved||0",
                                         "4 3 0 B Kept|https://kept.example/|1600000000"}));
}

} // namespace
