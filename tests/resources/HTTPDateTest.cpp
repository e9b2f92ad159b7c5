/*
 * Runs ParseHTTPDate over a table of date texts and checks each result against an expected UTC
 * instant. One loop serves all rows: the text goes in together with a fixed reference day, and the
 * returned TDateTime is turned back into ISO text for the comparison. A row with an empty expected
 * text asks for the value 0 instead.
 */
#include "resources/HTTPDate.h"

#include <string>

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

namespace {

struct TDateCase {
    const char* Name;
    const char* Text;
    const char* UTC; // empty: no date (0)
};

// Two-digit years are read against this day.
constexpr const char* Today = "2026-12-17T12:00:00";

// The century rows sit on both sides of the limit. Today plus 50 years is 2076-12-17T12:00:00, so
// 17-Dec-76 12:00:00 stays in 2076, while one second more falls back to 1976. Changing Today moves
// that limit, and these rows have to move with it.
const TDateCase Cases[] = {
    // The three forms, each of the same instant.
    {"IMFFixdate", "Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06T08:49:37"},
    {"RFC850", "Sunday, 06-Nov-94 08:49:37 GMT", "1994-11-06T08:49:37"},
    {"Asctime", "Sun Nov  6 08:49:37 1994", "1994-11-06T08:49:37"},
    {"AsctimeTwoDigitDay", "Wed Nov 16 08:49:37 1994", "1994-11-16T08:49:37"},
    {"NamesInAnyCase", "SUNDAY, 06-nov-94 08:49:37 gmt", "1994-11-06T08:49:37"},
    {"RFC850WithFourDigitYear", "Thursday, 01-Jan-1970 00:00:01 GMT", "1970-01-01T00:00:01"},
    {"DashedDateWithShortWeekday", "Thu, 01-Jan-1970 00:00:01 GMT", "1970-01-01T00:00:01"},
    {"BlanksAround", " \tSun Nov  6 08:49:37 1994 ", "1994-11-06T08:49:37"},
    // A two-digit year is at most 50 years ahead of today.
    {"TwoDigitYearInThisCentury", "Friday, 01-Jan-27 00:00:00 GMT", "2027-01-01T00:00:00"},
    {"TwoDigitYearFortyNineYearsAhead", "Wednesday, 01-Jan-76 00:00:00 GMT", "2076-01-01T00:00:00"},
    {"TwoDigitYearFiftyYearsAheadToTheSecond", "Thursday, 17-Dec-76 12:00:00 GMT", "2076-12-17T12:00:00"},
    {"TwoDigitYearOneSecondOverFiftyYearsIsPast", "Friday, 17-Dec-76 12:00:01 GMT", "1976-12-17T12:00:01"},
    {"TwoDigitYearFarAheadIsLastCentury", "Friday, 31-Dec-99 23:59:59 GMT", "1999-12-31T23:59:59"},
    // Mail-style dates servers send are still read.
    {"NumericZone", "Sun, 06 Nov 1994 09:49:37 +0100", "1994-11-06T08:49:37"},
    // No date: an Expires like these means the answer is already stale.
    {"Zero", "0", ""},
    {"MinusOne", "-1", ""},
    {"Empty", "", ""},
    {"NoSuchDay", "Thursday, 31-Feb-94 08:49:37 GMT", ""},
    {"AsctimeHourTooLarge", "Sun Nov  6 24:49:37 1994", ""},
    {"RFC850OtherZone", "Sunday, 06-Nov-94 08:49:37 PST", ""},
    {"RFC850ThreeDigitYear", "Sunday, 06-Nov-994 08:49:37 GMT", ""},
    {"AsctimeTwoDigitYear", "Sun Nov  6 08:49:37 94", ""},
    {"AsctimeWithoutTime", "Sun Nov  6 1994", ""},
    {"DateOnly", "Sun, 06 Nov 1994", ""},
};

TEST(HTTPDate, ReadsTheThreeFormsAndRefusesTheRest) {
    // Passing the day in keeps the two-digit years independent of the machine's clock.
    const TDateTime today =
        QDateTimeToDateTime(QDateTime::fromString(QString::fromLatin1(Today), Qt::ISODate));
    for (const TDateCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TDateTime value = ParseHTTPDate(QString::fromLatin1(c.Text), today);
        const std::string text = DateTimeToQDateTime(value).toString(Qt::ISODate).toStdString();
        // A refusal must be exactly 0; the text is printed so that a failure shows which date was
        // read instead.
        if (*c.UTC == '\0')
            EXPECT_EQ(value, 0.0) << text;
        else
            EXPECT_EQ(text, c.UTC);
    }
}

} // namespace
