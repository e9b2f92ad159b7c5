#pragma once

#include <cstdint>
#include <unordered_map>

#include "bookmarks/BookmarkFileNode.h"

// Numbers the nodes a reader finds: the import folder first (id 1, parent -1, position 0), then
// every node with the next id and the next position among its parent's children, in file order.
class TBookmarkFileBuilder {
public:
    explicit TBookmarkFileBuilder(const QString& aImportFolderName);

    [[nodiscard]] static constexpr int32_t ImportFolderID() { return 1; }

    // The new folder's id.
    int32_t AddFolder(int32_t aParentID, const QString& aTitle, int64_t aAdded = 0, int64_t aModified = 0);
    // Leaves out an address that may not be imported; an empty title takes the address (its runs of
    // white space made one space, as titles are shown). Whether
    // the bookmark was added.
    bool AddBookmark(int32_t aParentID, const QString& aTitle, const QString& aAddress, int64_t aAdded = 0,
                     int64_t aModified = 0);

    // The nodes so far, for a reader that names a folder once it has read its title.
    [[nodiscard]] TBookmarkFileNodes& Nodes() { return FNodes; }
    [[nodiscard]] TBookmarkFileNodes Take() { return std::move(FNodes); }

private:
    TBookmarkFileNode& Add(int32_t aParentID, bool aIsFolder);

    TBookmarkFileNodes FNodes;
    std::unordered_map<int32_t, int32_t> FNextPosition;
};
