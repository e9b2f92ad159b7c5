/*
 * Parses the whole backup as JSON, then descends its nested "children" arrays, handing folders and
 * bookmarks to a builder that numbers them. The top object itself gives no node; its children go
 * straight under the import folder. Entries of an unexpected shape are skipped, while a malformed
 * document fails the read.
 */
#include "bookmarks/FirefoxBookmarkFile.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "bookmarks/BookmarkFileBuilder.h"

namespace {

const QLatin1StringView FolderType("text/x-moz-place-container");
const QLatin1StringView BookmarkType("text/x-moz-place");

// The backups keep microseconds since 1970.
int64_t Seconds(const QJsonValue& aMicroseconds) {
    const double value = aMicroseconds.toDouble();
    // Tested before the cast, as converting a double outside the integer's range is undefined. A
    // missing or non-numeric date arrives as 0 and stays unknown; 1700000000000000 gives
    // 1700000000.
    if (!std::isfinite(value) || value <= 0 || value >= 1e18)
        return 0;
    return static_cast<int64_t>(value / 1e6);
}

void ReadChildren(const QJsonArray& aChildren, int32_t aParentID, int aDepth,
                  TBookmarkFileBuilder& aBuilder) {
    for (const QJsonValue& child : aChildren) {
        if (!child.isObject())
            continue;
        const QJsonObject entry = child.toObject();
        const QString type = entry.value(QLatin1StringView("type")).toString();
        const QJsonValue typeCode = entry.value(QLatin1StringView("typeCode"));
        // A missing or non-numeric code becomes 0, which matches neither kind, so the type string
        // decides.
        const int code = typeCode.isDouble() ? typeCode.toInt() : 0;
        const QString title = entry.value(QLatin1StringView("title")).toString();
        const int64_t added = Seconds(entry.value(QLatin1StringView("dateAdded")));
        const int64_t modified = Seconds(entry.value(QLatin1StringView("lastModified")));
        if (code == 2 || type.compare(FolderType, Qt::CaseInsensitive) == 0) {
            // Children of the import folder are at depth 0, so titled folders at depths 0 to 63
            // are kept; skipping here also bounds the recursion.
            if (title.isEmpty() || aDepth >= MaxBookmarkFolderDepth)
                continue;
            const int32_t id = aBuilder.AddFolder(aParentID, title, added, modified);
            // A folder without a "children" array yields an empty one here and stays as an empty
            // folder.
            ReadChildren(entry.value(QLatin1StringView("children")).toArray(), id, aDepth + 1, aBuilder);
        } else if (code == 1 || type.compare(BookmarkType, Qt::CaseInsensitive) == 0) {
            aBuilder.AddBookmark(aParentID, title, entry.value(QLatin1StringView("uri")).toString(), added,
                                 modified);
        }
    }
}

} // namespace

std::optional<TBookmarkFileNodes> ReadFirefoxBookmarks(const QByteArray& aFile,
                                                       const QString& aImportFolderName) {
    if (aFile.size() > MaxBookmarkFileSize)
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(aFile, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue children = document.object().value(QLatin1StringView("children"));
    if (!children.isArray())
        return std::nullopt;
    TBookmarkFileBuilder builder(aImportFolderName);
    ReadChildren(children.toArray(), TBookmarkFileBuilder::ImportFolderID(), 0, builder);
    return builder.Take();
}
