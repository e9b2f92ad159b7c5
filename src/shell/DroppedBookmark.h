#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

class QMimeData;

// A link dropped on the bookmark explorer, as a new bookmark: read from "text/x-moz-url" (UTF-16:
// the address, a line break, the title), else "_NETSCAPE_URL" (the same in UTF-8), else the first
// address of a "text/uri-list", which is named after itself. Only the first link of a drag counts.
// Script, data and local-file addresses never become bookmarks.
struct TDroppedBookmark {
    QString URI;
    QString Name;

    bool operator==(const TDroppedBookmark&) const = default;

    [[nodiscard]] static bool Offered(const QMimeData* aData);
    [[nodiscard]] static std::optional<TDroppedBookmark> Read(const QMimeData* aData);
    // One format's bytes; nothing when the format is not one of the three or holds no usable link.
    [[nodiscard]] static std::optional<TDroppedBookmark> FromFormat(const QString& aFormat,
                                                                    const QByteArray& aBytes);
};
