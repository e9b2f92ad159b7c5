#include "bookmarks/BookmarkFileBuilder.h"

TBookmarkFileBuilder::TBookmarkFileBuilder(const QString& aImportFolderName) {
    TBookmarkFileNode& folder = Add(-1, true);
    folder.Title = aImportFolderName;
}

int32_t TBookmarkFileBuilder::AddFolder(int32_t aParentID, const QString& aTitle, int64_t aAdded,
                                        int64_t aModified) {
    TBookmarkFileNode& folder = Add(aParentID, true);
    folder.Title = aTitle;
    folder.Added = aAdded > 0 ? aAdded : 0;
    folder.Modified = aModified > 0 ? aModified : 0;
    return folder.ID;
}

bool TBookmarkFileBuilder::AddBookmark(int32_t aParentID, const QString& aTitle, const QString& aAddress,
                                       int64_t aAdded, int64_t aModified) {
    const QString address = aAddress.trimmed();
    if (!IsImportableBookmarkAddress(address))
        return false;
    TBookmarkFileNode& bookmark = Add(aParentID, false);
    bookmark.Title = aTitle.isEmpty() ? address.simplified() : aTitle;
    bookmark.Address = address;
    bookmark.Added = aAdded > 0 ? aAdded : 0;
    bookmark.Modified = aModified > 0 ? aModified : 0;
    return true;
}

TBookmarkFileNode& TBookmarkFileBuilder::Add(int32_t aParentID, bool aIsFolder) {
    TBookmarkFileNode& node = FNodes.emplace_back();
    node.ID = static_cast<int32_t>(FNodes.size());
    node.ParentID = aParentID;
    node.Position = FNextPosition[aParentID]++;
    node.IsFolder = aIsFolder;
    return node;
}
