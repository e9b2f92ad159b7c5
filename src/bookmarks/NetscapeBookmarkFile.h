#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

#include "bookmarks/BookmarkFileNode.h"

// The bookmarks HTML file every browser reads and writes: DT entries holding an H3 (a folder, whose
// contents follow in a DL) or an A (a bookmark), inside nested DL lists.

// The file's folders and bookmarks below an import folder named aImportFolderName (id 1, parent -1),
// numbered in file order. The text is decoded by its byte-order mark, else in the charset its META
// element names when the bytes fit it, else as UTF-8 when valid, else as Latin-1. Nothing for an
// empty or too large file.
[[nodiscard]] std::optional<TBookmarkFileNodes> ReadNetscapeBookmarks(const QByteArray& aFile,
                                                                      const QString& aImportFolderName);
// The folders and bookmarks below aRootID as UTF-8 with a byte-order mark and CR LF line ends;
// names and addresses are HTML-escaped. A bookmark's LAST_MODIFIED is written only when known.
[[nodiscard]] QByteArray WriteNetscapeBookmarks(const TBookmarkFileNodes& aNodes, int32_t aRootID);
