#include "storage/contacts/DetailedDateTime.h"

#include <cstdlib>

namespace {

bool ReadDigits(const QString& aText, qsizetype& aIdx, int aCount, int32_t& aField) {
    if (aIdx + aCount > aText.size())
        return false;
    int32_t value = 0;
    for (int i = 0; i < aCount; ++i) {
        const QChar c = aText.at(aIdx + i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    aField = value;
    aIdx += aCount;
    return true;
}

bool At(const QString& aText, qsizetype aIdx, char aChar) {
    return aIdx < aText.size() && aText.at(aIdx) == QLatin1Char(aChar);
}

QString TwoDigits(int32_t aValue) {
    return aValue == TDetailedDateTime::Absent ? QStringLiteral("-")
                                               : QStringLiteral("%1").arg(aValue, 2, 10, QLatin1Char('0'));
}

} // namespace

bool TDetailedDateTime::CompleteDate() const {
    return Year >= 0 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31;
}

bool TDetailedDateTime::CompleteTime() const {
    return Hours >= 0 && Hours <= 23 && Minutes >= 0 && Minutes <= 60 && Seconds >= 0 && Seconds <= 60;
}

TDateTime TDetailedDateTime::AsDateTime() const {
    TDateTime result = 0;
    if (!CompleteDateTime() || !TryEncodeDateTime({Year, Month, Day, Hours, Minutes, Seconds, 0}, result))
        return 0;
    return result;
}

void TDetailedDateTime::SetAsDateTime(TDateTime aValue) {
    const TDateTimeParts parts = DecodeDateTime(aValue);
    Year = parts.Year;
    Month = parts.Month;
    Day = parts.Day;
    Hours = parts.Hour;
    Minutes = parts.Minute;
    Seconds = parts.Second;
}

int32_t TDetailedDateTime::Offset() const {
    const int32_t minutes = OffsetHours * 60 + OffsetMinutes;
    return OffsetPosSign ? minutes : -minutes;
}

void TDetailedDateTime::SetOffset(int32_t aMinutes) {
    OffsetPosSign = aMinutes >= 0;
    const int64_t magnitude = std::llabs(static_cast<int64_t>(aMinutes));
    OffsetHours = static_cast<int32_t>((magnitude / 60) % 24);
    OffsetMinutes = static_cast<int32_t>(magnitude % 60);
}

bool TDetailedDateTime::ParseDate(const QString& aText, qsizetype& aIdx) {
    if (At(aText, aIdx, '-') && At(aText, aIdx + 1, '-')) {
        Year = Absent;
        aIdx += 2;
    } else if (!ReadDigits(aText, aIdx, 4, Year)) {
        return false;
    }
    if (aIdx >= aText.size() || At(aText, aIdx, 'T')) {
        Month = Absent;
        Day = Absent;
        return true;
    }
    if (Year != Absent && At(aText, aIdx, '-')) {
        // The extended form year-month[-day] that vCard 3.0 writes.
        ++aIdx;
        if (!ReadDigits(aText, aIdx, 2, Month))
            return false;
        Day = Absent;
        if (!At(aText, aIdx, '-'))
            return true;
        ++aIdx;
        return ReadDigits(aText, aIdx, 2, Day);
    }
    if (At(aText, aIdx, '-')) {
        Month = Absent;
        ++aIdx;
    } else if (!ReadDigits(aText, aIdx, 2, Month)) {
        return false;
    }
    // --MM-DD, the extended form of a date without a year.
    if (Month != Absent && Year == Absent && At(aText, aIdx, '-'))
        ++aIdx;
    if (aIdx >= aText.size() || At(aText, aIdx, 'T')) {
        Day = Absent;
        return true;
    }
    return ReadDigits(aText, aIdx, 2, Day);
}

bool TDetailedDateTime::ParseTime(const QString& aText, qsizetype& aIdx) {
    if (aIdx >= aText.size())
        return false;
    int32_t* fields[] = {&Hours, &Minutes};
    for (int32_t* field : fields) {
        if (At(aText, aIdx, '-')) {
            *field = Absent;
            ++aIdx;
        } else if (!ReadDigits(aText, aIdx, 2, *field)) {
            return false;
        }
        if (aIdx >= aText.size())
            return true;
        // hh:mm:ss, the extended form.
        if (At(aText, aIdx, ':'))
            ++aIdx;
    }
    if (At(aText, aIdx, 'Z') || At(aText, aIdx, '+') || (At(aText, aIdx, '-') && Minutes != Absent)) {
        // hhmm followed by a zone: the seconds are not given.
        Seconds = 0;
    } else if (!ReadDigits(aText, aIdx, 2, Seconds)) {
        return false;
    }
    if (aIdx >= aText.size())
        return true;
    if (At(aText, aIdx, 'Z')) {
        OffsetHours = 0;
        OffsetMinutes = 0;
        ++aIdx;
        return aIdx >= aText.size();
    }
    return ParseOffset(aText, aIdx);
}

bool TDetailedDateTime::ParseOffset(const QString& aText, qsizetype& aIdx) {
    if (aIdx >= aText.size())
        return true;
    if (At(aText, aIdx, 'Z') && aIdx + 1 == aText.size()) {
        OffsetHours = 0;
        OffsetMinutes = 0;
        ++aIdx;
        return true;
    }
    const bool positive = At(aText, aIdx, '+');
    if (!positive && !At(aText, aIdx, '-'))
        return false;
    qsizetype at = aIdx + 1;
    int32_t hours = 0;
    if (!ReadDigits(aText, at, 2, hours))
        return false;
    OffsetPosSign = positive;
    OffsetHours = hours;
    aIdx = at;
    // -05:00, the extended form.
    if (At(aText, aIdx, ':'))
        ++aIdx;
    if (aText.size() - aIdx >= 2)
        return ReadDigits(aText, aIdx, 2, OffsetMinutes) && aIdx == aText.size();
    aIdx = aText.size();
    return true;
}

bool TDetailedDateTime::ParseDateAndOrTime(const QString& aText) {
    qsizetype at = 0;
    if (At(aText, 0, 'T')) {
        // A time without a date.
        Year = 0;
        Month = 0;
        Day = 0;
        at = 1;
        return ParseTime(aText, at) && at >= aText.size();
    }
    if (!ParseDate(aText, at))
        return false;
    if (at >= aText.size())
        return true;
    if (aText.size() - at == 1 || !At(aText, at, 'T'))
        return false;
    ++at;
    return ParseTime(aText, at) && at >= aText.size();
}

bool TDetailedDateTime::ParseTimeStamp(const QString& aText) {
    if (aText.size() <= 13)
        return false;
    qsizetype at = 0;
    if (!ParseDate(aText, at) || !CompleteDate() || !At(aText, at, 'T'))
        return false;
    ++at;
    return ParseTime(aText, at) && CompleteTime();
}

QString TDetailedDateTime::AsDateString() const {
    // A value without a day (or without month and day) is written in the form that reads back.
    if (Year != Absent && Month == Absent && Day == Absent)
        return QString::number(Year);
    if (Year != Absent && Month != Absent && Day == Absent)
        return QString::number(Year) + QLatin1Char('-') + TwoDigits(Month);
    return (Year == Absent ? QStringLiteral("--") : QString::number(Year)) + TwoDigits(Month) +
           TwoDigits(Day);
}

QString TDetailedDateTime::AsTimeString() const {
    return TwoDigits(Hours) + TwoDigits(Minutes) + TwoDigits(Seconds);
}

QString TDetailedDateTime::AsOffsetString() const {
    return OffsetHours == 0 && OffsetMinutes == 0 ? QStringLiteral("Z") : AsOffsetString2();
}

QString TDetailedDateTime::AsOffsetString2() const {
    return (OffsetPosSign ? QStringLiteral("+") : QStringLiteral("-")) + TwoDigits(OffsetHours) +
           TwoDigits(OffsetMinutes);
}

QString TDetailedDateTime::AsTimeStampString() const {
    return AsDateString() + QLatin1Char('T') + AsTimeOffsetString();
}

QString TDetailedDateTime::AsDateAndOrTimeString() const {
    return HasDate() ? AsTimeStampString() : QLatin1Char('T') + AsTimeOffsetString();
}
