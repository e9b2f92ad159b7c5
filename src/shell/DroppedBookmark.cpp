/*
 * Turns the first link of a drag into a bookmark's address and name. Read walks the formats in
 * order and passes the bytes of those present to FromFormat, which decodes and splits them and
 * lets Checked accept or refuse the result. Offered only looks at which formats are present, so
 * Read may still return nothing after it said true.
 */
#include "shell/DroppedBookmark.h"

#include <array>

#include <QMimeData>
#include <QStringList>

#include "bookmarks/BookmarkFileNode.h"

namespace {

const QString MozURLFormat = QStringLiteral("text/x-moz-url");
const QString NetscapeURLFormat = QStringLiteral("_NETSCAPE_URL");
const QString URIListFormat = QStringLiteral("text/uri-list");

// The order is the preference: the first two formats can carry a title, the last only addresses.
const std::array<const QString*, 3> Formats = {&MozURLFormat, &NetscapeURLFormat, &URIListFormat};

QString FromUTF16(const QByteArray& aBytes) {
    // Halving the size drops an odd last byte. Without a byte order mark the units are taken in
    // the machine's own order; a mark left in front would become part of the address.
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(aBytes.constData()), aBytes.size() / 2);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList Lines(const QString& aText) {
    QStringList lines = aText.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // CR LF line ends, and the terminating NUL some programs add.
        while (!line.isEmpty() && (line.back() == QLatin1Char('\r') || line.back() == QChar(0)))
            line.chop(1);
        // trimmed() does not count NUL as white space, hence the loop before it.
        line = line.trimmed();
    }
    return lines;
}

std::optional<TDroppedBookmark> Checked(TDroppedBookmark aLink) {
    // Every format ends here, so this one test decides for all of them which addresses may become
    // bookmarks.
    if (aLink.URI.isEmpty() || !IsImportableBookmarkAddress(aLink.URI))
        return std::nullopt;
    if (aLink.Name.isEmpty())
        aLink.Name = aLink.URI;
    return aLink;
}

} // namespace

bool TDroppedBookmark::Offered(const QMimeData* aData) {
    if (aData == nullptr)
        return false;
    for (const QString* format : Formats) {
        if (aData->hasFormat(*format))
            return true;
    }
    return false;
}

std::optional<TDroppedBookmark> TDroppedBookmark::Read(const QMimeData* aData) {
    if (aData == nullptr)
        return std::nullopt;
    for (const QString* format : Formats) {
        if (!aData->hasFormat(*format))
            continue;
        // A format that is present but holds no usable link does not end the search; the next one
        // is tried.
        if (std::optional<TDroppedBookmark> link = FromFormat(*format, aData->data(*format)))
            return link;
    }
    return std::nullopt;
}

std::optional<TDroppedBookmark> TDroppedBookmark::FromFormat(const QString& aFormat,
                                                             const QByteArray& aBytes) {
    if (aFormat == MozURLFormat || aFormat == NetscapeURLFormat) {
        const QStringList lines =
            Lines(aFormat == MozURLFormat ? FromUTF16(aBytes) : QString::fromUtf8(aBytes));
        // value() gives an empty string for a missing line, so a link without a title passes and
        // is named by its address.
        return Checked({.URI = lines.value(0), .Name = lines.value(1)});
    }
    if (aFormat == URIListFormat) {
        // RFC 2483: "#" starts a comment line.
        for (const QString& line : Lines(QString::fromUtf8(aBytes))) {
            // The first address decides: if Checked refuses it, later lines are not tried.
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                return Checked({.URI = line, .Name = {}});
        }
    }
    return std::nullopt;
}
