#include "core/text/DateUtils.h"

#include <climits>
#include <ctime>

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedTimeZone.h"

namespace {

// Zones as POSIX rules, so the tests need no zone database.
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";

class TScopedLocale {
public:
    explicit TScopedLocale(const QString& aName) { QLocale::setDefault(QLocale(aName)); }
    ~TScopedLocale() { QLocale::setDefault(FOld); }
    TScopedLocale(const TScopedLocale&) = delete;
    TScopedLocale& operator=(const TScopedLocale&) = delete;

private:
    QLocale FOld;
};

TDateTime Encode(int32_t aYear, int32_t aMonth, int32_t aDay, int32_t aHour = 0, int32_t aMinute = 0,
                 int32_t aSecond = 0, int32_t aMs = 0) {
    TDateTime value = 0;
    EXPECT_TRUE(TryEncodeDateTime({aYear, aMonth, aDay, aHour, aMinute, aSecond, aMs}, value));
    return value;
}

std::string Show(TDateTime aValue) {
    return DateTimeToQDateTime(aValue).toString(Qt::ISODateWithMs).toStdString();
}

// ---- hex date stamps

struct HexStampCase {
    const char* name;
    TDateTimeParts parts; // all 0: the date-time 0
    const char* stamp;
};

const HexStampCase HexStampCases[] = {
    {"NoDate", {}, "0000000000000000"},
    {"QuarterSecond", {2020, 1, 8, 13, 5, 9, 250}, "080107E40D0509FA"},
    {"WholeSecond", {2020, 1, 8, 13, 5, 9, 0}, "080107E40D050900"},
    {"LargestTwoDigitMilliseconds", {2021, 12, 31, 23, 59, 59, 255}, "1F0C07E5173B3BFF"},
    {"SmallestThreeDigitMilliseconds", {2021, 12, 31, 23, 59, 59, 256}, "1F0C07E5173B3B100"},
    {"LastMillisecond", {9999, 12, 31, 23, 59, 59, 999}, "1F0C270F173B3B3E7"},
};

class HexStampTable : public ::testing::TestWithParam<HexStampCase> {};

TEST_P(HexStampTable, WritesAndReadsBack) {
    const HexStampCase& c = GetParam();
    const bool noDate = c.parts.Year == 0;
    const TDateTime value = noDate ? 0
                                   : Encode(c.parts.Year, c.parts.Month, c.parts.Day, c.parts.Hour,
                                            c.parts.Minute, c.parts.Second, c.parts.Millisecond);
    EXPECT_EQ(DateTimeToHexDate(value), QString::fromLatin1(c.stamp));
    EXPECT_EQ(HexDateToDateTime(QString::fromLatin1(c.stamp)), value) << Show(value);
}

INSTANTIATE_TEST_SUITE_P(Stamps, HexStampTable, ::testing::ValuesIn(HexStampCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(HexDate, EveryMillisecondReadsBackExactly) {
    for (int32_t ms = 0; ms < 1000; ++ms) {
        const TDateTime value = Encode(2024, 2, 29, 7, 8, 9, ms);
        const QString stamp = DateTimeToHexDate(value);
        ASSERT_EQ(stamp.size(), ms < 256 ? 16 : 17) << ms;
        const TDateTimeParts back = DecodeDateTime(HexDateToDateTime(stamp));
        ASSERT_EQ(back.Millisecond, ms) << stamp.toStdString();
        ASSERT_EQ(back.Second, 9) << stamp.toStdString();
    }
}

struct HexReadCase {
    const char* name;
    const char* stamp;
    TDateTimeParts expected; // all 0: the result 0
};

const HexReadCase HexReadCases[] = {
    {"LowerCaseDigits", "080107e40d0509fa", {2020, 1, 8, 13, 5, 9, 250}},
    {"CharactersAfterTheSixteenthIgnored", "080107E40D0509FAXY", {2020, 1, 8, 13, 5, 9, 250}},
    {"ThreeDigitFieldOfSmallValue", "080107E40D05090FA", {2020, 1, 8, 13, 5, 9, 250}},
    {"TooShort", "080107E40D0509F", {}},
    {"Empty", "", {}},
    {"MonthNotHexIsZero", "08ZZ07E40D0509FA", {}},
    {"Month13", "080D07E40D0509FA", {}},
    {"DayZero", "000107E40D0509FA", {}},
    {"Hour24", "080107E4180509FA", {}},
    {"ThreeDigitMillisecondsAbove999", "080107E40D0509FFF", {}},
};

class HexReadTable : public ::testing::TestWithParam<HexReadCase> {};

TEST_P(HexReadTable, Reads) {
    const HexReadCase& c = GetParam();
    const TDateTimeParts& e = c.expected;
    const TDateTime expected =
        e.Year == 0 ? 0 : Encode(e.Year, e.Month, e.Day, e.Hour, e.Minute, e.Second, e.Millisecond);
    EXPECT_EQ(HexDateToDateTime(QString::fromLatin1(c.stamp)), expected) << Show(expected);
}

INSTANTIATE_TEST_SUITE_P(Stamps, HexReadTable, ::testing::ValuesIn(HexReadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- local time and UTC

struct ZoneCase {
    const char* name;
    const char* zone;
    TDateTimeParts local;
    TDateTimeParts utc;
};

// Summer and winter rows in the same zone: whichever period the test runs in, one of them would be
// an hour off with the offset in force today.
const ZoneCase ZoneCases[] = {
    {"BerlinSummer", Berlin, {2021, 7, 1, 12, 0, 0, 0}, {2021, 7, 1, 10, 0, 0, 0}},
    {"BerlinWinter", Berlin, {2021, 1, 15, 12, 0, 0, 0}, {2021, 1, 15, 11, 0, 0, 0}},
    {"BerlinMidnightMovesToPreviousDay", Berlin, {2021, 7, 1, 1, 30, 0, 500}, {2021, 6, 30, 23, 30, 0, 500}},
    {"BerlinLastDaylightHour", Berlin, {2021, 10, 31, 1, 59, 0, 0}, {2021, 10, 30, 23, 59, 0, 0}},
    {"BerlinBeforeTheEpoch", Berlin, {1899, 12, 29, 6, 0, 0, 0}, {1899, 12, 29, 5, 0, 0, 0}},
    {"NewYorkSummer", NewYork, {2021, 7, 1, 12, 0, 0, 0}, {2021, 7, 1, 16, 0, 0, 0}},
    {"NewYorkWinterCrossesMidnight", NewYork, {2021, 12, 31, 22, 0, 0, 0}, {2022, 1, 1, 3, 0, 0, 0}},
};

class ZoneTable : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTable, ConvertsWithTheOffsetOfTheDate) {
    const ZoneCase& c = GetParam();
    const TScopedTimeZone zone(c.zone);
    const TDateTime local = Encode(c.local.Year, c.local.Month, c.local.Day, c.local.Hour, c.local.Minute,
                                   c.local.Second, c.local.Millisecond);
    const TDateTime utc =
        Encode(c.utc.Year, c.utc.Month, c.utc.Day, c.utc.Hour, c.utc.Minute, c.utc.Second, c.utc.Millisecond);
    EXPECT_EQ(Show(LocalTimeToUTC(local)), Show(utc));
    EXPECT_EQ(Show(UTCToLocalTime(utc)), Show(local));
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneTable, ::testing::ValuesIn(ZoneCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LocalTime, ZeroStaysZero) {
    const TScopedTimeZone zone(Berlin);
    EXPECT_EQ(LocalTimeToUTC(0), 0.0);
}

TEST(LocalTime, SkippedHourUsesTheOffsetBeforeTheChange) {
    const TScopedTimeZone zone(Berlin);
    // 02:30 does not exist on 28 March 2021 in Berlin; read as winter time it is 01:30 UTC.
    EXPECT_EQ(Show(LocalTimeToUTC(Encode(2021, 3, 28, 2, 30))), Show(Encode(2021, 3, 28, 1, 30)));
}

TEST(LocalTime, UtcNowIsTheUtcClock) {
    const TScopedTimeZone zone(NewYork);
    const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    const TDateTime now = UTCNow();
    const TDateTime after = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    EXPECT_LE(before, now);
    EXPECT_GE(after, now);
}

// ---- time-zone offsets

struct OffsetCase {
    const char* name;
    int32_t offset;
    int32_t hours;
    int32_t minutes;
    bool positive;
};

const OffsetCase OffsetCases[] = {
    {"Zero", 0, 0, 0, true},
    {"India", 330, 5, 30, true},
    {"Newfoundland", -210, 3, 30, false},
    {"WholeHoursWest", -300, 5, 0, false},
    {"LastMinuteOfADay", 1439, 23, 59, true},
    {"ADayAndAnHourWraps", 1500, 1, 0, true},
    {"SmallestInteger", INT_MIN, static_cast<int32_t>(2147483648LL / 60 % 24),
     static_cast<int32_t>(2147483648LL % 60), false},
};

class OffsetTable : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetTable, SplitsAndJoins) {
    const OffsetCase& c = GetParam();
    int32_t hours = -1;
    int32_t minutes = -1;
    bool positive = !c.positive;
    SplitOffsetMinutes(c.offset, hours, minutes, positive);
    EXPECT_EQ(hours, c.hours);
    EXPECT_EQ(minutes, c.minutes);
    EXPECT_EQ(positive, c.positive);
    if (c.offset > -1440 && c.offset < 1440) {
        EXPECT_EQ(SignedHoursMinutesToMinutes(hours, minutes, positive), c.offset);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetTable, ::testing::ValuesIn(OffsetCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- cookie date parts

struct PartCase {
    const char* name;
    int32_t (*parse)(const QString&);
    const char* text;
    int32_t expected;
};

const PartCase PartCases[] = {
    {"MonthFirst", ParseMonthAbbrev, "jan", 0},
    {"MonthLast", ParseMonthAbbrev, "dec", 11},
    {"MonthCapitalised", ParseMonthAbbrev, "Jan", -1},
    {"MonthLongName", ParseMonthAbbrev, "june", -1},
    {"MonthEmpty", ParseMonthAbbrev, "", -1},
    {"WeekdayShort", ParseWeekdayName, "mon", 0},
    {"WeekdayLong", ParseWeekdayName, "sunday", 6},
    {"WeekdayWednesday", ParseWeekdayName, "wednesday", 2},
    {"WeekdayCapitalised", ParseWeekdayName, "Mon", -1},
    {"WeekdayWithDigit", ParseWeekdayName, "m0n", -1},
    {"WeekdayPrefixOfLongName", ParseWeekdayName, "satu", -1},
    {"WeekdayEmpty", ParseWeekdayName, "", -1},
    {"DayOneDigit", ParseDayOfMonth, "7", 7},
    {"DayLeadingZero", ParseDayOfMonth, "07", 7},
    {"DayLast", ParseDayOfMonth, "31", 31},
    {"DayZero", ParseDayOfMonth, "0", -1},
    {"Day32", ParseDayOfMonth, "32", -1},
    {"DayThreeDigits", ParseDayOfMonth, "007", -1},
    {"DaySigned", ParseDayOfMonth, "+7", -1},
    {"DayEmpty", ParseDayOfMonth, "", -1},
    {"YearTwoDigitsLastOfCentury2000", ParseCookieYear, "69", 2069},
    {"YearTwoDigitsFirstOfCentury1900", ParseCookieYear, "70", 1970},
    {"YearTwoDigitsZero", ParseCookieYear, "00", 2000},
    {"YearFourDigits", ParseCookieYear, "2038", 2038},
    {"YearFirstAccepted", ParseCookieYear, "1601", 1601},
    {"Year1600", ParseCookieYear, "1600", -1},
    {"YearThreeDigits", ParseCookieYear, "123", -1},
    {"YearThreeDigitsCenturyFromValue", ParseCookieYear, "070", 1970},
    {"YearFourDigitsCenturyFromValue", ParseCookieYear, "0069", 2069},
    {"YearFiveDigits", ParseCookieYear, "20380", -1},
    {"YearOneDigit", ParseCookieYear, "9", -1},
    {"YearNotDigits", ParseCookieYear, "20x8", -1},
    {"YearEmpty", ParseCookieYear, "", -1},
};

class PartTable : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartTable, Parses) {
    const PartCase& c = GetParam();
    EXPECT_EQ(c.parse(QString::fromLatin1(c.text)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(CookieParts, PartTable, ::testing::ValuesIn(PartCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CookieDate, ComposesTheSameDateUnderEveryLocale) {
    for (const char* name : {"en_US", "de_DE", "ja_JP", "fr_CA"}) {
        SCOPED_TRACE(name);
        const TScopedLocale locale(QString::fromLatin1(name));
        TDateTime value = 0;
        ASSERT_TRUE(ComposeCookieDateTime(13, 11, 2021, 8, 9, 10, value));
        EXPECT_EQ(Show(value), "2021-12-13T08:09:10.000");
    }
}

TEST(CookieDate, InvalidPartsGiveFalseAndZero) {
    struct Case {
        const char* name;
        int32_t day, monthIndex, year, hour, minute, second;
    };
    const Case cases[] = {
        {"February31", 31, 1, 2021, 0, 0, 0},   {"February29NotLeap", 29, 1, 2021, 0, 0, 0},
        {"MonthIndex12", 1, 12, 2021, 0, 0, 0}, {"MonthIndexNegative", 1, -1, 2021, 0, 0, 0},
        {"Hour24", 1, 0, 2021, 24, 0, 0},       {"Second60", 1, 0, 2021, 0, 0, 60},
        {"DayZero", 0, 0, 2021, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDateTime value = 5;
        EXPECT_FALSE(ComposeCookieDateTime(c.day, c.monthIndex, c.year, c.hour, c.minute, c.second, value));
        EXPECT_EQ(value, 0.0);
    }
    TDateTime leap = 0;
    EXPECT_TRUE(ComposeCookieDateTime(29, 1, 2024, 23, 59, 59, leap));
}

// ---- display texts

TEST(LocaleString, ShortDateAndLongTimeWithoutZone) {
    struct Case {
        const char* name;
        const char* locale;
        TDateTime value;
        const char* expected;
    };
    const TScopedTimeZone zone(Berlin);
    const Case cases[] = {
        {"GermanDateAndTime", "de_DE", Encode(2020, 1, 8, 13, 5, 9), "08.01.20 13:05:09"},
        {"GermanSummerTime", "de_DE", Encode(2020, 7, 8, 13, 5, 9), "08.07.20 13:05:09"},
        {"GermanDateOnly", "de_DE", Encode(2020, 1, 8), "08.01.20"},
        {"AmericanDateAndTime", "en_US", Encode(2020, 1, 8, 13, 5, 9), "1/8/20 1:05:09 PM"},
        {"AmericanDateOnly", "en_US", Encode(2020, 1, 8), "1/8/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TScopedLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(DateTimeToLocaleString(c.value), QString::fromUtf8(c.expected));
    }
}

TEST(DurationText, ShowsLargerUnitsOnlyWhenPresent) {
    struct Case {
        const char* name;
        int64_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {"Zero", 0, "00:00"},
        {"UnderAMinute", 59, "00:59"},
        {"UnderAnHour", 3599, "59:59"},
        {"ExactlyAnHour", 3600, "01:00:00"},
        {"HoursMinutesSeconds", 3723, "01:02:03"},
        {"DayWithoutHoursStillShowsHours", 86405, "01:00:00:05"},
        {"DayAndAnHour", 90005, "01:01:00:05"},
        {"HundredDays", 8640000, "100:00:00:00"},
        {"Negative", -3723, "-01:02:03"},
        {"SmallestInteger", INT64_MIN, "-106751991167300:15:30:08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SecondsToDurationText(c.seconds), QString::fromLatin1(c.expected));
    }
}

} // namespace
