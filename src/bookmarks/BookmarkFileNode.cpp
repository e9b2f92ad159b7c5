/*
 * Tests an address for control characters, then for a known scheme before its first colon; nothing
 * after the colon is parsed.
 */
#include "bookmarks/BookmarkFileNode.h"

#include <array>

bool IsImportableBookmarkAddress(const QString& aAddress) {
    static const std::array<QLatin1StringView, 8> Schemes = {
        QLatin1StringView("http"), QLatin1StringView("https"), QLatin1StringView("ftp"),
        QLatin1StringView("irc"),  QLatin1StringView("ircs"),  QLatin1StringView("mailto"),
        QLatin1StringView("news"), QLatin1StringView("nntp")};
    for (const QChar c : aAddress) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    const qsizetype colon = aAddress.indexOf(u':');
    // Needs text on both sides of the first colon: "http:" and ":80" fail here, while "mailto:x"
    // has its colon at index 6 of 8 characters and goes on.
    if (colon <= 0 || colon + 1 >= aAddress.size())
        return false;
    const QStringView scheme = QStringView(aAddress).left(colon);
    for (const QLatin1StringView known : Schemes) {
        if (scheme.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
