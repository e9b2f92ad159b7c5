/*
 * Builds the HTML page of a folder in one pass over its sorted entries and returns it as UTF-8,
 * matching ContentType.
 */
#include "broker/fetch/FolderListingPage.h"

#include <algorithm>

#include <QLocale>
#include <QUrl>

const QString TFolderListingPage::ContentType = QStringLiteral("text/html;charset=UTF-8");

QByteArray TFolderListingPage::Build(const QString& aTitle, const QString& aBaseLink,
                                     std::vector<TEntry> aEntries, bool aHasParent) {
    // Works on the by-value copy, so the caller's list keeps its order. Names that differ only in
    // case compare as equal and may come out either way.
    std::sort(aEntries.begin(), aEntries.end(), [](const TEntry& a, const TEntry& b) {
        if (a.Folder != b.Folder)
            return a.Folder;
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    const QString title = QStringLiteral("Index of ") + aTitle.toHtmlEscaped();
    // The base is already percent-encoded, so it is only escaped for the attribute; encoding it
    // again would break its links.
    const QString base = aBaseLink.toHtmlEscaped();
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
                   QStringLiteral("</title></head><body><h1>") + title + QStringLiteral("</h1><table>\n");
    if (aHasParent)
        page += QStringLiteral("<tr><td><a href=\"") + base +
                QStringLiteral("..\">..</a></td><td></td><td></td></tr>\n");
    const QLocale c = QLocale::c();
    for (const TEntry& entry : aEntries) {
        const QString suffix = entry.Folder ? QStringLiteral("/") : QString();
        // A file "a&b" gets the link part a%26b and the text a&amp;b. A folder's link ends in "/",
        // so that relative links resolve inside it.
        page +=
            QStringLiteral("<tr><td><a href=\"") + base +
            QString::fromLatin1(QUrl::toPercentEncoding(entry.Name)) + suffix + QStringLiteral("\">") +
            (entry.Name + suffix).toHtmlEscaped() + QStringLiteral("</a></td><td>") +
            (entry.Folder || entry.Size < 0 ? QString() : QString::number(entry.Size)) +
            QStringLiteral("</td><td>") +
            (entry.Modified.isValid() ? c.toString(entry.Modified.toUTC(), QStringLiteral("yyyy-MM-dd hh:mm"))
                                      : QString()) +
            QStringLiteral("</td></tr>\n");
    }
    page += QStringLiteral("</table></body></html>\n");
    return page.toUtf8();
}
