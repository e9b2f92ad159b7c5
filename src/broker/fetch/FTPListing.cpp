#include "broker/fetch/FTPListing.h"

#include <QRegularExpression>

std::vector<TFolderListingPage::TEntry> TFTPListing::Parse(const QByteArray& aListing) {
    // Kind, size, then after the date (a time for this year, else the year) one space and the name.
    static const QRegularExpression unixLine(
        QStringLiteral("^([-dlcbps])\\S{9}\\S*\\s+\\d+\\s+\\S+\\s+\\S+\\s+(\\d+)\\s+\\S+\\s+\\d{1,2}\\s+[\\d:"
                       "]{4,5}\\s(.+)$"));
    // Date, time with or without AM/PM, "<DIR>" or the size, then the name.
    static const QRegularExpression dosLine(QStringLiteral(
        "^\\d{2}-\\d{2}-\\d{2}(?:\\d{2})?\\s+\\d{1,2}:\\d{2}(?:[AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.+)$"));
    std::vector<TFolderListingPage::TEntry> entries;
    for (QByteArray line : aListing.split('\n')) {
        // Only the line end goes: a name may begin or end with spaces.
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        TFolderListingPage::TEntry entry;
        if (const QRegularExpressionMatch unixMatch = unixLine.match(text); unixMatch.hasMatch()) {
            entry.Name = unixMatch.captured(3);
            if (unixMatch.captured(1) == u'l') {
                const qsizetype arrow = entry.Name.indexOf(QStringLiteral(" -> "));
                if (arrow > 0)
                    entry.Name.truncate(arrow);
            }
            entry.Folder = unixMatch.captured(1) == u'd';
            entry.Size = unixMatch.captured(2).toLongLong();
        } else if (const QRegularExpressionMatch dosMatch = dosLine.match(text); dosMatch.hasMatch()) {
            entry.Name = dosMatch.captured(2);
            entry.Folder = dosMatch.captured(1) == QStringLiteral("<DIR>");
            if (!entry.Folder)
                entry.Size = dosMatch.captured(1).toLongLong();
        } else {
            continue;
        }
        if (entry.Name == u'.' || entry.Name == QStringLiteral(".."))
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}
