#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bookmarks/BookmarkFileNode.h"

class TBookmark;
class TBookmarkList;

// The largest id in aList; 0 for an empty list.
[[nodiscard]] int32_t MaxBookmarkID(const TBookmarkList& aList);

// The nodes a file gave, as web bookmarks to add to a store whose largest id is aMaxID: every id
// and parent id moves up by aMaxID so that none meets a stored one, and the import folder goes
// under aParentID at aPosition. Empty when the ids would not fit.
[[nodiscard]] std::vector<std::unique_ptr<TBookmark>>
MergedWebBookmarks(const TBookmarkFileNodes& aNodes, int32_t aMaxID, int32_t aParentID, int32_t aPosition);

// A stored tree as the writers take it: the root and folders as folders, web bookmarks with their
// addresses; a node's time becomes its date.
[[nodiscard]] TBookmarkFileNodes BookmarkFileNodesOf(const TBookmarkList& aList);
