#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// One folder or bookmark read from or written to a bookmark file. Ids are those of the list they
// sit in; a node's parent is a folder of the same list, or -1 for the top.
struct TBookmarkFileNode {
    int32_t ID = 0;
    int32_t ParentID = -1;
    // Among the children of ParentID, from 0.
    int32_t Position = 0;
    bool IsFolder = false;
    QString Title;
    // Empty for a folder.
    QString Address;
    // Seconds since 1970-01-01 UTC; 0 when unknown.
    int64_t Added = 0;
    int64_t Modified = 0;

    bool operator==(const TBookmarkFileNode&) const = default;
};

using TBookmarkFileNodes = std::vector<TBookmarkFileNode>;

// The largest bookmark file read: a real one holding a hundred thousand bookmarks is far smaller.
inline constexpr qsizetype MaxBookmarkFileSize = 32 * 1024 * 1024;
// Folders nested deeper than this are left out with everything they hold, so that a hostile file
// cannot exhaust the stack.
inline constexpr int MaxBookmarkFolderDepth = 64;

// Whether an address from a file may become a bookmark: web, FTP, IRC, mail and news addresses.
// Script, data and local-file addresses are refused, and so is anything with control characters.
[[nodiscard]] bool IsImportableBookmarkAddress(const QString& aAddress);
