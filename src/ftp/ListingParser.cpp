#include "ftp/ListingParser.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

const QStringList MonthNames = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};

uint32_t UnixTypeAttr(QChar aType) {
    switch (aType.unicode()) {
    case 'd':
        return TFileInfoNode::Folder;
    case 'l':
        return TFileInfoNode::SymbolicLink;
    case 'b':
        return TFileInfoNode::BlockDevice;
    case 'c':
        return TFileInfoNode::CharDevice;
    case 'p':
        return TFileInfoNode::Fifo;
    case 's':
        return TFileInfoNode::Socket;
    default:
        return TFileInfoNode::PlainFile;
    }
}

} // namespace

bool TListingParser::IsSafeName(const QString& aName) {
    if (aName.isEmpty() || aName == QLatin1String(".") || aName == QLatin1String(".."))
        return false;
    for (const QChar c : aName)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool TListingParser::ParseUnix(const QString& aLine, TFileInfoNode& aEntry) {
    // type+mode, links, owner, group, size, month, day, year or time, name (which may hold blanks).
    static const QRegularExpression line(QStringLiteral("^([-dlbcps])[-rwxsStTl]{9}[+.@]?\\s+\\d+\\s+(?:\\S+"
                                                        "\\s+){1,2}?(\\d+)\\s+([A-Za-z]{3})\\s+(\\d{1,2})\\s+"
                                                        "(\\d{4}|\\d{1,2}:\\d{2})\\s(.+)$"));
    const QRegularExpressionMatch match = line.match(aLine);
    if (!match.hasMatch())
        return false;
    const int month = static_cast<int>(MonthNames.indexOf(match.captured(3).toLower())) + 1;
    if (month == 0)
        return false;
    QString name = match.captured(6);
    if (name.startsWith(u' ') && name.trimmed().isEmpty())
        return false;
    const QString yearOrTime = match.captured(5);
    int year = QDate::currentDate().year();
    QTime time(0, 0);
    if (yearOrTime.contains(u':'))
        time = QTime::fromString(yearOrTime.rightJustified(5, u'0'), QStringLiteral("hh:mm"));
    else
        year = yearOrTime.toInt();
    QDate day(year, month, match.captured(4).toInt());
    // A time instead of a year means within the last half year: a date ahead is last year's.
    if (yearOrTime.contains(u':') && day > QDate::currentDate().addDays(1))
        day = day.addYears(-1);
    aEntry.Attr = UnixTypeAttr(match.captured(1).at(0));
    if (aEntry.Attr == TFileInfoNode::SymbolicLink) {
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow > 0)
            name = name.left(arrow);
    }
    aEntry.Name = name;
    aEntry.Size = match.captured(2).toLongLong();
    aEntry.Date = QDateTime(day, time);
    return true;
}

bool TListingParser::ParseDos(const QString& aLine, TFileInfoNode& aEntry) {
    static const QRegularExpression line(QStringLiteral(
        "^(\\d{2})-(\\d{2})-(\\d{2,4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s(.+)$"));
    const QRegularExpressionMatch match = line.match(aLine);
    if (!match.hasMatch())
        return false;
    int year = match.captured(3).toInt();
    if (year < 100)
        year += year < 70 ? 2000 : 1900;
    int hour = match.captured(4).toInt();
    const QString half = match.captured(6).toUpper();
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (half == QLatin1String("AM") && hour == 12)
        hour = 0;
    aEntry.Date = QDateTime(QDate(year, match.captured(1).toInt(), match.captured(2).toInt()),
                            QTime(hour, match.captured(5).toInt()));
    const bool folder = match.captured(7) == QLatin1String("<DIR>");
    aEntry.Attr = folder ? TFileInfoNode::Folder : TFileInfoNode::PlainFile;
    aEntry.Size = folder ? 0 : match.captured(7).toLongLong();
    aEntry.Name = match.captured(8).trimmed();
    return true;
}

bool TListingParser::ParseMachine(const QString& aLine, TFileInfoNode& aEntry) {
    const qsizetype blank = aLine.indexOf(u' ');
    if (blank < 0)
        return false;
    aEntry.Name = aLine.mid(blank + 1);
    aEntry.Attr = TFileInfoNode::PlainFile;
    QString type;
    for (const QString& fact : aLine.left(blank).split(u';', Qt::SkipEmptyParts)) {
        const QString key = fact.section(u'=', 0, 0).toLower();
        const QString value = fact.section(u'=', 1);
        if (key == QLatin1String("type"))
            type = value.toLower();
        else if (key == QLatin1String("size"))
            aEntry.Size = value.toLongLong();
        else if (key == QLatin1String("modify")) {
            QDateTime date = QDateTime::fromString(value.left(14), QStringLiteral("yyyyMMddHHmmss"));
            date.setTimeSpec(Qt::UTC);
            aEntry.Date = date.toLocalTime();
        }
    }
    if (type == QLatin1String("dir") || type == QLatin1String("cdir") || type == QLatin1String("pdir"))
        aEntry.Attr = TFileInfoNode::Folder;
    else if (type.startsWith(QLatin1String("os.unix=symlink")) ||
             type.startsWith(QLatin1String("os.unix=slink")))
        aEntry.Attr = TFileInfoNode::SymbolicLink;
    return type != QLatin1String("cdir") && type != QLatin1String("pdir");
}

TListingParser::TResult TListingParser::Parse(const QByteArray& aListing, bool aMachine) {
    TResult result;
    // Lines end with CR LF; a lone CR inside a line stays part of it and so makes its name unsafe.
    for (QByteArray raw : aListing.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.trimmed().isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        auto entry = std::make_unique<TFileInfoNode>();
        const bool parsed =
            aMachine ? ParseMachine(line, *entry) : ParseUnix(line, *entry) || ParseDos(line, *entry);
        if (!parsed || entry->Name == QLatin1String(".") || entry->Name == QLatin1String(".."))
            continue;
        if (!IsSafeName(entry->Name)) {
            ++result.Refused;
            continue;
        }
        result.Entries.push_back(std::move(entry));
    }
    return result;
}
