/*
 * Takes one address out of a drag. Extract prefers the URI list, turns to plain text when the list
 * is missing or holds only blanks and comments, and applies the data: test to whichever it got.
 * Acceptable checks formats only, so Extract can still fail after it.
 */
#include "shell/DroppedLink.h"

#include <QMimeData>
#include <QStringList>

namespace {

const QString UriListFormat = QStringLiteral("text/uri-list");
const QString PlainTextFormat = QStringLiteral("text/plain");

QString FirstUriListEntry(const QByteArray& aList) {
    // RFC 2483: lines end in CR LF; "#" starts a comment.
    const QStringList lines = QString::fromUtf8(aList).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')))
            return entry;
    }
    return {};
}

// Does not check that the line is an address: the text "hello" comes back as it is.
QString FirstTextLine(const QString& aText) {
    const QStringList lines = aText.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty())
            return entry;
    }
    return {};
}

bool IsDataAddress(const QString& aURI) {
    // Blanks before the scheme are trimmed already; the scheme's case does not matter.
    return aURI.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive);
}

} // namespace

bool TDroppedLink::Acceptable(const QMimeData* aData) {
    return aData != nullptr && (aData->hasFormat(UriListFormat) || aData->hasFormat(PlainTextFormat));
}

bool TDroppedLink::Extract(const QMimeData* aData, QString& aURI) {
    // Cleared first, so that a failure cannot leave the caller with an earlier address.
    aURI.clear();
    if (aData == nullptr)
        return false;
    QString link;
    if (aData->hasFormat(UriListFormat))
        link = FirstUriListEntry(aData->data(UriListFormat));
    if (link.isEmpty() && aData->hasFormat(PlainTextFormat))
        link = FirstTextLine(aData->text());
    // A data: address from the list refuses the whole drop; the plain text is not tried instead.
    if (link.isEmpty() || IsDataAddress(link))
        return false;
    aURI = link;
    return true;
}
