#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "bookmarks/BookmarkFileNode.h"

// XBEL bookmark files: "folder" elements with a "title" and their contents, "bookmark" elements
// with an "href" and a "title". Documents that declare entities are refused, so nothing is expanded.

class QXmlStreamReader;
class QXmlStreamWriter;

// An XBEL file whose "xbel" element aWriteContents fills. Every XBEL writer ends here.
[[nodiscard]] QByteArray WriteXBELDocument(const std::function<void(QXmlStreamWriter&)>& aWriteContents);

// Moves aReader, given aFile, to the document element: false when the file is too large, is not
// XML, its document element is not "xbel", or it declares entities or notations (their expansion
// is how a small file grows huge). Every XBEL reader starts here.
[[nodiscard]] bool OpenXBELDocument(QXmlStreamReader& aReader, const QByteArray& aFile);

// The file's folders and bookmarks below an import folder named aImportFolderName (id 1, parent -1),
// numbered in file order. Nothing for a file that is not XBEL, is malformed or too large.
[[nodiscard]] std::optional<TBookmarkFileNodes> ReadXBELBookmarks(const QByteArray& aFile,
                                                                  const QString& aImportFolderName);
// The folders and bookmarks below aRootID.
[[nodiscard]] QByteArray WriteXBELBookmarks(const TBookmarkFileNodes& aNodes, int32_t aRootID);

// One entry of the speed dial as its file holds it.
struct TSpeedDialFileEntry {
    QString Title;
    QString Address;
    int32_t Position = 0;

    bool operator==(const TSpeedDialFileEntry&) const = default;
};

// The "speeddial" elements of an XBEL file in order; entries whose address may not be imported are
// left out and take no position.
[[nodiscard]] std::optional<std::vector<TSpeedDialFileEntry>> ReadSpeedDialXBEL(const QByteArray& aFile);
[[nodiscard]] QByteArray WriteSpeedDialXBEL(const std::vector<TSpeedDialFileEntry>& aEntries);
