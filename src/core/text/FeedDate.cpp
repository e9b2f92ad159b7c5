#include "core/text/FeedDate.h"

#include <array>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "core/text/TextCursor.h"

namespace {

// The wall-clock parts moved by aOffsetSeconds east of UTC back to UTC; 0 for parts that are no date.
// A leap second (second 60) is the first second of the next minute, as the clock shows it after.
TDateTime ToUtc(TDateTimeParts aParts, int aOffsetSeconds) {
    const int leapSecond = aParts.Second == 60 ? 1 : 0;
    aParts.Second -= leapSecond;
    TDateTime check = 0;
    if (!TryEncodeDateTime(aParts, check))
        return 0;
    const QDateTime wall(QDate(aParts.Year, aParts.Month, aParts.Day),
                         QTime(aParts.Hour, aParts.Minute, aParts.Second, aParts.Millisecond), Qt::UTC);
    return QDateTimeToDateTime(wall.addSecs(leapSecond - aOffsetSeconds));
}

enum class TOffsetColon { Required, Optional };

// "+hh:mm" or "-hh:mm" (the mail form also "+hhmm") as seconds east of UTC.
std::optional<int> ZoneOffset(TTextCursor& aCursor, TOffsetColon aColon) {
    const QChar sign = aCursor.Peek();
    if (sign != u'+' && sign != u'-')
        return std::nullopt;
    aCursor.Skip();
    const std::optional<int> hours = aCursor.Digits(2);
    if (!aCursor.Take(u':') && aColon == TOffsetColon::Required)
        return std::nullopt;
    const std::optional<int> minutes = aCursor.Number(2, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    const int seconds = (*hours * 60 + *minutes) * 60;
    return sign == u'-' ? -seconds : seconds;
}

bool IsWeekday(QStringView aName) {
    static constexpr std::array<QStringView, 7> days = {u"mon", u"tue", u"wed", u"thu",
                                                        u"fri", u"sat", u"sun"};
    for (const QStringView day : days) {
        if (aName.compare(day, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

struct TZoneName {
    const char16_t* Name;
    int HoursToUtc;
};

constexpr TZoneName ZoneNames[] = {
    {u"UT", 0},  {u"UTC", 0}, {u"GMT", 0}, {u"EST", 5}, {u"EDT", 4}, {u"CST", 6},
    {u"CDT", 5}, {u"MST", 7}, {u"MDT", 6}, {u"PST", 8}, {u"PDT", 7},
};

// The military letters keep the signs the mail standard first gave them: A to I and K to M are one
// to twelve hours behind UT, N to Y one to twelve ahead, Z is UT and J names no zone.
std::optional<int> MilitaryZoneHoursToUtc(QChar aLetter) {
    const char16_t letter = aLetter.toUpper().unicode();
    if (letter == u'Z')
        return 0;
    if (letter >= u'A' && letter <= u'I')
        return letter - u'A' + 1;
    if (letter >= u'K' && letter <= u'M')
        return letter - u'A';
    if (letter >= u'N' && letter <= u'Y')
        return -(letter - u'N' + 1);
    return std::nullopt;
}

std::optional<int> ZoneHoursToUtc(QStringView aName) {
    if (aName.size() == 1)
        return MilitaryZoneHoursToUtc(aName.front());
    for (const TZoneName& zone : ZoneNames) {
        if (aName.compare(QStringView(zone.Name), Qt::CaseInsensitive) == 0)
            return zone.HoursToUtc;
    }
    return std::nullopt;
}

} // namespace

int MonthNumber(QStringView aName) {
    static constexpr std::array<QStringView, 12> months = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                                           u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    for (size_t i = 0; i < months.size(); ++i) {
        if (aName.compare(months[i], Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

TDateTime ParseW3CDateTime(const QString& aText) {
    const QString text = aText.trimmed();
    TTextCursor cursor(text);
    TDateTimeParts parts {0, 1, 1, 0, 0, 0, 0};
    const std::optional<int> year = cursor.Number(4, 4);
    if (!year)
        return 0;
    parts.Year = *year;
    // Coarser forms of the profile: a year, a year and month, a date (all at midnight UTC).
    if (cursor.AtEnd())
        return ToUtc(parts, 0);
    cursor.Skip();
    const std::optional<int> month = cursor.Number(2, 2);
    if (!month)
        return 0;
    parts.Month = *month;
    if (cursor.AtEnd())
        return ToUtc(parts, 0);
    cursor.Skip();
    const std::optional<int> day = cursor.Number(2, 2);
    if (!day)
        return 0;
    parts.Day = *day;
    if (cursor.AtEnd())
        return ToUtc(parts, 0);

    cursor.Skip();
    const std::optional<int> hour = cursor.Number(2, 2);
    if (!hour || !cursor.Take(u':'))
        return 0;
    const std::optional<int> minute = cursor.Number(2, 2);
    if (!minute)
        return 0;
    parts.Hour = *hour;
    parts.Minute = *minute;

    if (!cursor.Take(u':')) {
        // Without seconds the zone is not optional.
        if (cursor.Take(u'Z') || cursor.Take(u'z'))
            return cursor.AtEnd() ? ToUtc(parts, 0) : 0;
        const std::optional<int> offset = ZoneOffset(cursor, TOffsetColon::Required);
        return offset && cursor.AtEnd() ? ToUtc(parts, *offset) : 0;
    }
    const std::optional<int> second = cursor.Number(2, 2);
    if (!second)
        return 0;
    parts.Second = *second;

    if (cursor.Take(u'.')) {
        const qsizetype digits = cursor.DigitsAhead();
        if (digits == 0)
            return 0;
        int ms = 0;
        for (qsizetype i = 0; i < digits; ++i) {
            const int digit = cursor.Peek().unicode() - u'0';
            if (i < 3)
                ms = ms * 10 + digit;
            cursor.Skip();
        }
        for (qsizetype i = digits; i < 3; ++i)
            ms *= 10;
        parts.Millisecond = ms;
    }
    // No zone, or something that is not one (an offset without its colon), leaves the time as UTC.
    const std::optional<int> offset = ZoneOffset(cursor, TOffsetColon::Required);
    return ToUtc(parts, offset.value_or(0));
}

TDateTime ParseRFC822Date(const QString& aText) {
    const QString text = aText.trimmed();
    TTextCursor cursor(text);
    if (cursor.PeekLetter()) {
        if (!IsWeekday(cursor.Letters()) || !cursor.Take(u','))
            return 0;
        cursor.SkipBlanks();
    }
    TDateTimeParts parts;
    const std::optional<int> day = cursor.Number(1, 2);
    if (!day || !cursor.SkipBlanks())
        return 0;
    parts.Day = *day;
    parts.Month = MonthNumber(cursor.Letters());
    if (parts.Month == 0 || !cursor.SkipBlanks())
        return 0;
    const qsizetype yearDigits = cursor.DigitsAhead();
    const std::optional<int> year = cursor.Number(2, 4);
    if (!year || yearDigits == 3 || !cursor.SkipBlanks())
        return 0;
    // Two-digit years: 00-49 are this century, 50-99 the last one.
    parts.Year = yearDigits == 4 ? *year : (*year < 50 ? 2000 + *year : 1900 + *year);

    const std::optional<int> hour = cursor.Number(1, 2);
    if (!hour || !cursor.Take(u':'))
        return 0;
    const std::optional<int> minute = cursor.Number(2, 2);
    if (!minute)
        return 0;
    parts.Hour = *hour;
    parts.Minute = *minute;
    if (cursor.Take(u':')) {
        const std::optional<int> second = cursor.Number(2, 2);
        if (!second)
            return 0;
        parts.Second = *second;
    }

    // No zone means UT; text after the zone (a comment such as "(CET)") is not read.
    cursor.SkipBlanks();
    int hoursToUtc = 0;
    if (cursor.PeekLetter()) {
        const std::optional<int> zone = ZoneHoursToUtc(cursor.Letters());
        if (!zone)
            return 0;
        hoursToUtc = *zone;
    }
    int offset = 0;
    if (cursor.Peek() == u'+' || cursor.Peek() == u'-') {
        const std::optional<int> numeric = ZoneOffset(cursor, TOffsetColon::Optional);
        if (!numeric)
            return 0;
        offset = *numeric;
    }
    return ToUtc(parts, offset - hoursToUtc * 3600);
}
