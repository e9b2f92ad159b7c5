/*
 * Reads a date by trying three forms in turn: the dashed one, asctime's, and last the mail style
 * of ParseRFC822Date. The value 0 stands for "no date" throughout, so a reader that answers 0
 * passes the text on to the next. The two local readers fill a TDateTimeParts field by field, and
 * Encoded turns parts that TryEncodeDateTime refuses into 0.
 */
#include "resources/HTTPDate.h"

#include <array>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringView>

#include "core/text/FeedDate.h"
#include "core/text/TextCursor.h"

namespace {

// "Sun" or "Sunday".
[[nodiscard]] bool IsWeekday(QStringView aName) {
    static constexpr std::array<QStringView, 7> days = {u"monday", u"tuesday",  u"wednesday", u"thursday",
                                                        u"friday", u"saturday", u"sunday"};
    for (const QStringView day : days) {
        // The whole name or exactly its first three letters: "Sun" and "SUNDAY" match, "Sund" does
        // not. Callers do not compare the day with the date.
        if (aName.compare(day, Qt::CaseInsensitive) == 0 ||
            aName.compare(day.first(3), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// hh:mm:ss into aParts.
[[nodiscard]] bool ReadTime(TTextCursor& aReader, TDateTimeParts& aParts) {
    // Two digits are required, so "8:49:37" is refused where "08:49:37" is read.
    const std::optional<int> hour = aReader.Number(2, 2);
    if (!hour || !aReader.Take(u':'))
        return false;
    const std::optional<int> minute = aReader.Number(2, 2);
    if (!minute || !aReader.Take(u':'))
        return false;
    const std::optional<int> second = aReader.Number(2, 2);
    if (!second)
        return false;
    // Written only once all three numbers are read; a failed read leaves aParts as it was.
    aParts.Hour = *hour;
    aParts.Minute = *minute;
    aParts.Second = *second;
    return true;
}

[[nodiscard]] bool ReadGMT(TTextCursor& aReader) {
    return aReader.Letters().compare(u"GMT", Qt::CaseInsensitive) == 0;
}

[[nodiscard]] TDateTime Encoded(const TDateTimeParts& aParts) {
    TDateTime value = 0;
    return TryEncodeDateTime(aParts, value) ? value : 0;
}

// The century the sender left out: a year more than 50 years ahead is one from the last century.
[[nodiscard]] TDateTime WithCentury(TDateTimeParts aParts, int aTwoDigits, TDateTime aNowUTC) {
    const QDateTime now = DateTimeToQDateTime(aNowUTC);
    // With aNowUTC in 2024, "94" becomes 2094, which is past 2074, and so 1994; "30" becomes 2030
    // and stays.
    aParts.Year = now.date().year() - now.date().year() % 100 + aTwoDigits;
    const TDateTime value = Encoded(aParts);
    if (value == 0 || value <= QDateTimeToDateTime(now.addYears(50)))
        return value;
    aParts.Year -= 100;
    return Encoded(aParts);
}

// "Sunday, 06-Nov-94 08:49:37 GMT"; the short weekday and four-digit years, as some servers write
// them, are taken too.
[[nodiscard]] TDateTime ReadRFC850(TTextCursor& aReader, TDateTime aNowUTC) {
    TDateTimeParts parts;
    if (!IsWeekday(aReader.Letters()) || !aReader.Take(u',') || !aReader.SkipBlanks())
        return 0;
    const std::optional<int> day = aReader.Number(1, 2);
    if (!day || !aReader.Take(u'-'))
        return 0;
    parts.Day = *day;
    parts.Month = MonthNumber(aReader.Letters());
    if (parts.Month == 0 || !aReader.Take(u'-'))
        return 0;
    // Counted before Number consumes the digits, because the value alone cannot tell "94" from
    // "0094". Number takes two to four digits, so three have to be refused separately.
    const qsizetype yearDigits = aReader.DigitsAhead();
    const std::optional<int> year = aReader.Number(2, 4);
    if (!year || yearDigits == 3 || !aReader.SkipBlanks() || !ReadTime(aReader, parts) ||
        !aReader.SkipBlanks() || !ReadGMT(aReader) || !aReader.AtEnd())
        return 0;
    if (yearDigits == 4) {
        parts.Year = *year;
        return Encoded(parts);
    }
    return WithCentury(parts, *year, aNowUTC);
}

// "Sun Nov  6 08:49:37 1994": no zone, always GMT.
[[nodiscard]] TDateTime ReadAsctime(TTextCursor& aReader) {
    TDateTimeParts parts;
    if (!IsWeekday(aReader.Letters()) || !aReader.SkipBlanks())
        return 0;
    parts.Month = MonthNumber(aReader.Letters());
    if (parts.Month == 0 || !aReader.SkipBlanks())
        return 0;
    // One digit is enough, as asctime pads the day with a blank instead of a zero.
    const std::optional<int> day = aReader.Number(1, 2);
    if (!day || !aReader.SkipBlanks() || !ReadTime(aReader, parts) || !aReader.SkipBlanks())
        return 0;
    parts.Day = *day;
    const std::optional<int> year = aReader.Number(4, 4);
    if (!year || !aReader.AtEnd())
        return 0;
    parts.Year = *year;
    return Encoded(parts);
}

} // namespace

TDateTime ParseHTTPDate(const QString& aText, TDateTime aNowUTC) {
    const QString text = aText.trimmed();
    // Each reader gets a cursor of its own, since a failed attempt leaves its cursor somewhere
    // inside the text.
    TTextCursor rfc850(text);
    if (const TDateTime value = ReadRFC850(rfc850, aNowUTC); value != 0)
        return value;
    TTextCursor asctime(text);
    if (const TDateTime value = ReadAsctime(asctime); value != 0)
        return value;
    return ParseRFC822Date(text);
}
