/*
 * Reads a dropped link out of a drag's mime data in two stages: one check tells whether a known
 * link format is offered, the other fetches the address. The first link format in the drag's own
 * order settles the outcome alone, so a refused address does not lead on to the next format.
 */
#include "shell/StripDropLink.h"

#include <algorithm>

#include <QMimeData>
#include <QStringList>

#include "shell/DroppedLink.h"

namespace {

const QString MozURLFormat = QStringLiteral("text/x-moz-url");
const QString UriListFormat = QStringLiteral("text/uri-list");
const QString PlainTextFormat = QStringLiteral("text/plain");

bool IsLinkFormat(const QString& aFormat) {
    return aFormat == MozURLFormat || aFormat == UriListFormat || aFormat == PlainTextFormat;
}

QString MozURLText(const QByteArray& aBytes) {
    // Two bytes make one UTF-16 unit, so a stray odd last byte is left out: 9 bytes give 4 units.
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(aBytes.constData()), aBytes.size() / 2);
    // Some programs end the text with a terminating zero.
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

} // namespace

bool TStripDropLink::Acceptable(const QMimeData* aData) {
    if (aData == nullptr)
        return false;
    const QStringList formats = aData->formats();
    return std::any_of(formats.begin(), formats.end(), IsLinkFormat);
}

QString TStripDropLink::MozURLAddress(const QString& aText) {
    qsizetype end = aText.lastIndexOf(QLatin1Char('\r'));
    if (end < 0)
        end = aText.lastIndexOf(QLatin1Char('\n'));
    return (end < 0 ? aText : aText.left(end)).trimmed();
}

bool TStripDropLink::Extract(const QMimeData* aData, QString& aURI) {
    aURI.clear();
    if (aData == nullptr)
        return false;
    for (const QString& format : aData->formats()) {
        if (!IsLinkFormat(format))
            continue;
        if (format != MozURLFormat)
            return TDroppedLink::Extract(aData, aURI);
        const QString address = MozURLAddress(MozURLText(aData->data(MozURLFormat)));
        // The address is already trimmed here, so leading blanks cannot hide the data: prefix.
        if (address.isEmpty() || address.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive))
            return false;
        aURI = address;
        return true;
    }
    return false;
}
