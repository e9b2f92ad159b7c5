#include "core/text/DateUtils.h"

#include <array>
#include <cstdlib>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "core/text/Encodings.h"

namespace {

QString HexField(int32_t aValue, int aMinDigits) {
    return QString::number(aValue, 16).toUpper().rightJustified(aMinDigits, u'0');
}

QDateTime WallClock(TDateTime aValue, Qt::TimeSpec aSpec) {
    const TDateTimeParts p = DecodeDateTime(aValue);
    return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second, p.Millisecond), aSpec);
}

// The offset in force just before a daylight-saving gap: the nearest earlier wall-clock time that
// exists. Gaps are an hour in most zones and never longer than a day.
int OffsetBeforeGap(const QDateTime& aWallAsUtc) {
    constexpr int MaxGapHours = 48;
    for (int hours = 1; hours <= MaxGapHours; ++hours) {
        const QDateTime earlier = aWallAsUtc.addSecs(-3600LL * hours);
        const QDateTime probe(earlier.date(), earlier.time(), Qt::LocalTime);
        if (probe.isValid())
            return probe.offsetFromUtc();
    }
    return 0;
}

bool IsAllDigits(const QString& aText) {
    if (aText.isEmpty())
        return false;
    for (const QChar c : aText) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString TwoDigits(int64_t aValue) {
    return QStringLiteral("%1").arg(aValue, 2, 10, QLatin1Char('0'));
}

// Removes the time-zone name from a QLocale time format: a TDateTime carries no zone, and the
// name of the zone in force today would be wrong for dates in the other daylight-saving period.
QString WithoutZoneName(const QString& aFormat) {
    QString result;
    bool quoted = false;
    for (const QChar c : aFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (result.endsWith(u' '))
                result.chop(1);
            continue;
        }
        result += c;
    }
    return result.trimmed();
}

} // namespace

QString DateTimeToHexDate(TDateTime aValue) {
    if (aValue == 0)
        return QStringLiteral("0000000000000000");
    const TDateTimeParts p = DecodeDateTime(aValue);
    return HexField(p.Day, 2) + HexField(p.Month, 2) + HexField(p.Year, 4) + HexField(p.Hour, 2) +
           HexField(p.Minute, 2) + HexField(p.Second, 2) + HexField(p.Millisecond, 2);
}

TDateTime HexDateToDateTime(const QString& aText) {
    constexpr qsizetype ShortLength = 16;
    constexpr qsizetype LongLength = 17;
    if (aText.size() < ShortLength)
        return 0;
    TDateTimeParts p;
    p.Day = HexPairToByte(aText.mid(0, 2));
    p.Month = HexPairToByte(aText.mid(2, 2));
    p.Year = HexQuadToWord(aText.mid(4, 4));
    p.Hour = HexPairToByte(aText.mid(8, 2));
    p.Minute = HexPairToByte(aText.mid(10, 2));
    p.Second = HexPairToByte(aText.mid(12, 2));
    // Milliseconds from 256 on are written with three digits, so a 17-character stamp has them all.
    p.Millisecond =
        aText.size() == LongLength ? HexQuadToWord(aText.mid(14, 3)) : HexPairToByte(aText.mid(14, 2));
    if (p.Day == 0 && p.Month == 0 && p.Year == 0 && p.Hour == 0 && p.Minute == 0 && p.Second == 0 &&
        p.Millisecond == 0)
        return 0;
    TDateTime result = 0;
    if (!TryEncodeDateTime(p, result))
        return 0;
    return result;
}

TDateTime LocalTimeToUTC(TDateTime aLocal) {
    if (aLocal == 0)
        return 0;
    const QDateTime local = WallClock(aLocal, Qt::LocalTime);
    if (local.isValid())
        return QDateTimeToDateTime(local.toUTC());
    const QDateTime wallAsUtc = WallClock(aLocal, Qt::UTC);
    if (!wallAsUtc.isValid())
        return 0;
    return QDateTimeToDateTime(wallAsUtc.addSecs(-OffsetBeforeGap(wallAsUtc)));
}

TDateTime UTCToLocalTime(TDateTime aUtc) {
    const QDateTime utc = WallClock(aUtc, Qt::UTC);
    if (!utc.isValid())
        return 0;
    return QDateTimeToDateTime(utc.toLocalTime());
}

TDateTime UTCNow() {
    return QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
}

void SplitOffsetMinutes(int32_t aOffset, int32_t& aHours, int32_t& aMinutes, bool& aPositive) {
    aPositive = aOffset >= 0;
    const int64_t magnitude = std::llabs(static_cast<int64_t>(aOffset));
    aHours = static_cast<int32_t>(magnitude / 60 % 24);
    aMinutes = static_cast<int32_t>(magnitude % 60);
}

int32_t SignedHoursMinutesToMinutes(int32_t aHours, int32_t aMinutes, bool aPositive) {
    const int32_t minutes = aHours * 60 + aMinutes;
    return aPositive ? minutes : -minutes;
}

int32_t ParseMonthAbbrev(const QString& aText) {
    static const std::array<QString, 12> months = {
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    for (size_t i = 0; i < months.size(); ++i) {
        if (aText == months[i])
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t ParseWeekdayName(const QString& aText) {
    static const std::array<QString, 7> days = {QStringLiteral("monday"),    QStringLiteral("tuesday"),
                                                QStringLiteral("wednesday"), QStringLiteral("thursday"),
                                                QStringLiteral("friday"),    QStringLiteral("saturday"),
                                                QStringLiteral("sunday")};
    for (const QChar c : aText) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return -1;
    }
    for (size_t i = 0; i < days.size(); ++i) {
        if (aText == days[i] || aText == QStringView(days[i]).left(3))
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t ParseDayOfMonth(const QString& aText) {
    if (aText.size() > 2 || !IsAllDigits(aText))
        return -1;
    const int32_t day = aText.toInt();
    return day >= 1 && day <= 31 ? day : -1;
}

int32_t ParseCookieYear(const QString& aText) {
    if (aText.size() < 2 || aText.size() > 4 || !IsAllDigits(aText))
        return -1;
    // The century follows from the value, not from the number of digits: "070" and "0070" are 1970.
    int32_t year = aText.toInt();
    if (year <= 69)
        year += 2000;
    else if (year <= 99)
        year += 1900;
    return year > 1600 ? year : -1;
}

bool ComposeCookieDateTime(int32_t aDay, int32_t aMonthIndex, int32_t aYear, int32_t aHour, int32_t aMinute,
                           int32_t aSecond, TDateTime& aResult) {
    // Encoded from the parts themselves, so the user's date order never comes into it.
    return TryEncodeDateTime({aYear, aMonthIndex + 1, aDay, aHour, aMinute, aSecond, 0}, aResult);
}

QString DateTimeToLocaleString(TDateTime aValue) {
    const QLocale locale;
    const TDateTimeParts p = DecodeDateTime(aValue);
    const QDate date(p.Year, p.Month, p.Day);
    QString text = locale.toString(date, QLocale::ShortFormat);
    if (p.Hour == 0 && p.Minute == 0 && p.Second == 0 && p.Millisecond == 0)
        return text;
    const QTime time(p.Hour, p.Minute, p.Second, p.Millisecond);
    return text + u' ' + locale.toString(time, WithoutZoneName(locale.timeFormat(QLocale::LongFormat)));
}

QString SecondsToDurationText(int64_t aSeconds) {
    const uint64_t magnitude =
        aSeconds < 0 ? 0 - static_cast<uint64_t>(aSeconds) : static_cast<uint64_t>(aSeconds);
    const auto days = static_cast<int64_t>(magnitude / 86400);
    const auto hours = static_cast<int64_t>(magnitude % 86400 / 3600);
    const auto minutes = static_cast<int64_t>(magnitude % 3600 / 60);
    const auto seconds = static_cast<int64_t>(magnitude % 60);
    QString text = TwoDigits(minutes) + u':' + TwoDigits(seconds);
    if (days > 0 || hours > 0)
        text = TwoDigits(hours) + u':' + text;
    if (days > 0)
        text = TwoDigits(days) + u':' + text;
    return aSeconds < 0 ? u'-' + text : text;
}
