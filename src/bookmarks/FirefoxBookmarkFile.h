#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "bookmarks/BookmarkFileNode.h"

// Firefox's JSON bookmark backups: nested objects whose "typeCode" (or "type") tells a folder
// ("children", "title") from a bookmark ("uri", "title"); separators and other kinds are skipped.
// Folders without a title are left out with their contents.

// The backup's folders and bookmarks below an import folder named aImportFolderName (id 1, parent
// -1), numbered in file order. Nothing for a file that is not a JSON object with a "children"
// array, or is too large.
[[nodiscard]] std::optional<TBookmarkFileNodes> ReadFirefoxBookmarks(const QByteArray& aFile,
                                                                     const QString& aImportFolderName);
