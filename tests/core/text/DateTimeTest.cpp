#include "core/text/DateTime.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

struct DateTimeCase {
    const char* name;
    TDateTime value;
    TDateTimeParts parts;
};

// Values as the stored data holds them, including the backwards whole part before the epoch.
const DateTimeCase Cases[] = {
    {"Epoch", 0.0, {1899, 12, 30, 0, 0, 0, 0}},
    {"NoonAfterEpoch", 1.5, {1899, 12, 31, 12, 0, 0, 0}},
    {"BeforeEpochFractionRunsForward", -1.25, {1899, 12, 29, 6, 0, 0, 0}},
    {"LeapDay2020", 43890.0, {2020, 2, 29, 0, 0, 0, 0}},
    {"WithMilliseconds", 43838.0 + (13 * 3600 + 5 * 60 + 9.25) / 86400.0, {2020, 1, 8, 13, 5, 9, 250}},
    {"LastMillisecondOfDay", 2.0 + 86399.999 / 86400.0, {1900, 1, 1, 23, 59, 59, 999}},
};

class DateTimeTable : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeTable, EncodesAndDecodesBothWays) {
    const DateTimeCase& c = GetParam();
    TDateTime encoded = -1;
    ASSERT_TRUE(TryEncodeDateTime(c.parts, encoded));
    EXPECT_NEAR(encoded, c.value, 1e-9);
    const TDateTimeParts decoded = DecodeDateTime(c.value);
    EXPECT_EQ(decoded.Year, c.parts.Year);
    EXPECT_EQ(decoded.Month, c.parts.Month);
    EXPECT_EQ(decoded.Day, c.parts.Day);
    EXPECT_EQ(decoded.Hour, c.parts.Hour);
    EXPECT_EQ(decoded.Minute, c.parts.Minute);
    EXPECT_EQ(decoded.Second, c.parts.Second);
    EXPECT_EQ(decoded.Millisecond, c.parts.Millisecond);
    EXPECT_NEAR(QDateTimeToDateTime(DateTimeToQDateTime(c.value)), c.value, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Values, DateTimeTable, ::testing::ValuesIn(Cases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(DateTime, InvalidPartsAreRefusedWithZero) {
    const TDateTimeParts invalid[] = {
        {2021, 13, 1, 0, 0, 0, 0}, {2021, 2, 29, 0, 0, 0, 0}, {2021, 1, 0, 0, 0, 0, 0},
        {2021, 1, 1, 24, 0, 0, 0}, {2021, 1, 1, 0, 60, 0, 0}, {2021, 1, 1, 0, 0, 0, 1000},
        {0, 1, 1, 0, 0, 0, 0},
    };
    for (const TDateTimeParts& p : invalid) {
        TDateTime value = 7;
        EXPECT_FALSE(TryEncodeDateTime(p, value)) << p.Year << '-' << p.Month << '-' << p.Day;
        EXPECT_EQ(value, 0.0);
    }
}

// The whole part is the day count QDate gives, for every day the stored values can hold.
TEST(DateTime, EveryDayMatchesTheCalendarCount) {
    const QDate epoch(1899, 12, 30);
    int failures = 0;
    for (QDate date(1, 1, 1); date.isValid() && date.year() <= 9999 && failures < 5; date = date.addDays(1)) {
        TDateTime value = 0;
        const bool encoded = TryEncodeDateTime({date.year(), date.month(), date.day(), 0, 0, 0, 0}, value);
        if (!encoded || value != static_cast<double>(epoch.daysTo(date))) {
            ADD_FAILURE() << date.toString(Qt::ISODate).toStdString() << " gave " << value;
            ++failures;
        }
    }
}

// Leap days, month and year edges: the day length of each month as the calendar has it.
TEST(DateTime, MonthLengthsFollowTheCalendar) {
    const struct {
        int32_t Year;
        int32_t Month;
        int32_t Day;
        bool Valid;
    } cases[] = {
        {2000, 2, 29, true},  {2024, 2, 29, true},   {1600, 2, 29, true},  {1900, 2, 29, false},
        {2100, 2, 29, false}, {2023, 2, 29, false},  {2023, 4, 31, false}, {2023, 4, 30, true},
        {2023, 12, 31, true}, {2023, 12, 32, false}, {1, 1, 1, true},      {9999, 12, 31, true},
        {10000, 1, 1, false}, {-1, 12, 31, false},   {2023, 0, 1, false},  {2023, 1, -1, false},
    };
    for (const auto& c : cases) {
        TDateTime value = 7;
        EXPECT_EQ(TryEncodeDateTime({c.Year, c.Month, c.Day, 0, 0, 0, 0}, value), c.Valid)
            << c.Year << '-' << c.Month << '-' << c.Day;
        EXPECT_EQ(value == 0.0, !c.Valid || QDate(1899, 12, 30) == QDate(c.Year, c.Month, c.Day));
    }
}

TEST(DateTime, AlmostMidnightRoundsToTheNextDay) {
    const TDateTimeParts p = DecodeDateTime(10.0 + 0.9999999999);
    EXPECT_EQ(p.Day, 10); // 1900-01-10
    EXPECT_EQ(p.Hour, 0);
}

} // namespace
