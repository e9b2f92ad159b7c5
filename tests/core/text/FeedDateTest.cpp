/*
 * Checks that RSS and Atom date strings give the same UTC time whatever the local time zone is.
 * One table holds the input text, which of the two parsers reads it, and the expected UTC time. A
 * parameterized test runs each row once under a zone with daylight saving and once under a zone
 * without it, turning the parsed value back into text for the comparison. A separate test compares
 * the values of the two parsers with each other, because both kinds of date have to sort together.
 */
#include "core/text/FeedDate.h"

#include <ctime>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedTimeZone.h"

namespace {

// As POSIX rules, so no zone database is needed: one zone with daylight saving time, one without
// and with a half-hour offset.
constexpr const char* Zones[] = {"CET-1CEST,M3.5.0,M10.5.0/3", "IST-5:30"};

// Picks the parser for a row: Rfc822 goes to ParseRFC822Date, W3C to ParseW3CDateTime.
enum class TFormat { Rfc822, W3C };

struct FeedDateCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made only
    // of letters, digits and underscores; googletest refuses other names.
    const char* name;
    TFormat format;
    // Read with fromLatin1, so a byte above 0x7F would become one character and not be decoded as
    // UTF-8.
    const char* text;
    // A non-empty value must be the full Qt::ISODateWithMs form with three digits of milliseconds,
    // since it is compared as text. Qt adds a Z or an offset for a QDateTime that carries UTC or a
    // fixed offset; these strings have neither, so the converted value must not carry one.
    const char* utc; // empty: no date (0)
};

// Offsets are subtracted to reach UTC: 09:30 +0530 gives 04:00, and 04:00 EST, five hours behind,
// gives 09:00. Military letters A to M lie behind UTC and N to Y ahead, so 04:00 A is 05:00 and
// 04:00 x is 17:00 of the day before; J is skipped, which makes K ten hours. Two-digit years up to
// 49 fall in the 2000s, from 50 in the 1900s. Second 60 rolls into the next minute, 61 is refused.
// A W3C time without seconds needs a zone, one with seconds is taken as UTC without it.
const FeedDateCase Cases[] = {
    // RSS 2.0 dates
    {"RfcGmt", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 GMT", "2003-06-10T04:00:00.000"},
    {"RfcPositiveOffset", TFormat::Rfc822, "Tue, 10 Jun 2003 09:30:00 +0530", "2003-06-10T04:00:00.000"},
    {"RfcNegativeOffset", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 -0500", "2003-06-10T09:00:00.000"},
    {"RfcNoWeekday", TFormat::Rfc822, "10 Jun 2003 04:00:00 GMT", "2003-06-10T04:00:00.000"},
    {"RfcEst", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 EST", "2003-06-10T09:00:00.000"},
    {"RfcEdt", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 EDT", "2003-06-10T08:00:00.000"},
    {"RfcCdt", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 CDT", "2003-06-10T09:00:00.000"},
    {"RfcMst", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 MST", "2003-06-10T11:00:00.000"},
    {"RfcPdt", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 PDT", "2003-06-10T11:00:00.000"},
    {"RfcUt", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 UT", "2003-06-10T04:00:00.000"},
    {"RfcUtc", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 UTC", "2003-06-10T04:00:00.000"},
    {"RfcMilitaryZ", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 Z", "2003-06-10T04:00:00.000"},
    {"RfcMilitaryA", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 A", "2003-06-10T05:00:00.000"},
    {"RfcMilitaryY", TFormat::Rfc822, "Tue, 10 Jun 2003 14:00:00 Y", "2003-06-10T02:00:00.000"},
    // Every military letter but J, with the signs of RFC 822.
    {"RfcMilitaryB", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 B", "2003-06-10T06:00:00.000"},
    {"RfcMilitaryI", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 I", "2003-06-10T13:00:00.000"},
    {"RfcMilitaryK", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 K", "2003-06-10T14:00:00.000"},
    {"RfcMilitaryM", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 M", "2003-06-10T16:00:00.000"},
    {"RfcMilitaryN", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 N", "2003-06-10T03:00:00.000"},
    {"RfcMilitaryLowerX", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 x", "2003-06-09T17:00:00.000"},
    {"RfcZoneNameWithOffset", TFormat::Rfc822, "Tue, 10 Jun 2003 05:00:00 GMT+0100",
     "2003-06-10T04:00:00.000"},
    {"RfcNoZoneIsUt", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00", "2003-06-10T04:00:00.000"},
    {"RfcOneDigitDay", TFormat::Rfc822, "Sun, 1 Jun 2003 04:00:00 GMT", "2003-06-01T04:00:00.000"},
    {"RfcLowerCaseNames", TFormat::Rfc822, "tue, 10 jun 2003 04:00:00 gmt", "2003-06-10T04:00:00.000"},
    {"RfcWithoutSeconds", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00 GMT", "2003-06-10T04:00:00.000"},
    {"RfcTwoDigitYear", TFormat::Rfc822, "Tue, 10 Jun 03 04:00:00 GMT", "2003-06-10T04:00:00.000"},
    {"Rfc822Example", TFormat::Rfc822, "26 Aug 76 14:29 EDT", "1976-08-26T18:29:00.000"},
    {"Rfc1123Example", TFormat::Rfc822, "Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06T08:49:37.000"},
    {"RfcCommentAfterZone", TFormat::Rfc822, "Tue, 10 Jun 2003 06:00:00 +0200 (CEST)",
     "2003-06-10T04:00:00.000"},
    {"RfcOffsetCrossesYear", TFormat::Rfc822, "Sat, 31 Dec 2005 23:30:00 -0500", "2006-01-01T04:30:00.000"},
    {"RfcBlanksAround", TFormat::Rfc822, "  Tue, 10 Jun 2003 04:00:00 GMT \n", "2003-06-10T04:00:00.000"},
    {"Rfc2822Example", TFormat::Rfc822, "Fri, 21 Nov 1997 09:55:06 -0600", "1997-11-21T15:55:06.000"},
    {"Rfc2822HalfHourWestOffset", TFormat::Rfc822, "Thu, 13 Feb 1969 23:32:54 -0330",
     "1969-02-14T03:02:54.000"},
    {"Rfc2822UnknownLocalZone", TFormat::Rfc822, "Fri, 21 Nov 1997 09:55:06 -0000",
     "1997-11-21T09:55:06.000"},
    {"Rfc2822LeapSecond", TFormat::Rfc822, "Sat, 31 Dec 2016 23:59:60 GMT", "2017-01-01T00:00:00.000"},
    {"RfcTwoDigitYear49", TFormat::Rfc822, "1 Jan 49 00:00 GMT", "2049-01-01T00:00:00.000"},
    {"RfcTwoDigitYear50", TFormat::Rfc822, "1 Jan 50 00:00 GMT", "1950-01-01T00:00:00.000"},
    {"RfcTwoDigitYear99", TFormat::Rfc822, "Fri, 31 Dec 99 23:59:59 EST", "2000-01-01T04:59:59.000"},
    {"RfcSecond61", TFormat::Rfc822, "Sat, 31 Dec 2016 23:59:61 GMT", ""},
    {"RfcUnknownZone", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 CET", ""},
    {"RfcMilitaryJIsNoZone", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 J", ""},
    {"RfcUnknownWeekday", TFormat::Rfc822, "Tux, 10 Jun 2003 04:00:00 GMT", ""},
    {"RfcWeekdayWithoutComma", TFormat::Rfc822, "Tue 10 Jun 2003 04:00:00 GMT", ""},
    {"RfcUnknownMonth", TFormat::Rfc822, "Tue, 10 Jux 2003 04:00:00 GMT", ""},
    {"RfcFebruary30", TFormat::Rfc822, "30 Feb 2003 04:00:00 GMT", ""},
    {"RfcHour24", TFormat::Rfc822, "10 Jun 2003 24:00:00 GMT", ""},
    {"RfcThreeDigitYear", TFormat::Rfc822, "10 Jun 203 04:00:00 GMT", ""},
    {"RfcNoTime", TFormat::Rfc822, "Tue, 10 Jun 2003", ""},
    {"RfcShortOffset", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 +01", ""},
    {"RfcOffsetMinutes60", TFormat::Rfc822, "Tue, 10 Jun 2003 04:00:00 +0160", ""},
    {"RfcEmpty", TFormat::Rfc822, "", ""},
    {"RfcBlanksOnly", TFormat::Rfc822, "   ", ""},

    // Atom and RSS 1.0 dates
    {"W3CZulu", TFormat::W3C, "2003-06-10T04:00:00Z", "2003-06-10T04:00:00.000"},
    {"W3COffset", TFormat::W3C, "2003-06-10T06:00:00+02:00", "2003-06-10T04:00:00.000"},
    {"W3CFractionAndHalfHourOffset", TFormat::W3C, "2003-06-10T04:00:00.5-01:30", "2003-06-10T05:30:00.500"},
    {"W3CFractionThenZulu", TFormat::W3C, "2003-06-10T04:00:00.25Z", "2003-06-10T04:00:00.250"},
    {"W3CFractionWithoutZone", TFormat::W3C, "2003-06-10T04:00:00.007", "2003-06-10T04:00:00.007"},
    {"W3CLongFractionTruncated", TFormat::W3C, "2003-06-10T04:00:00.123987Z", "2003-06-10T04:00:00.123"},
    {"W3CProfileExampleMinutes", TFormat::W3C, "1997-07-16T19:20+01:00", "1997-07-16T18:20:00.000"},
    {"W3CProfileExampleFraction", TFormat::W3C, "1997-07-16T19:20:30.45+01:00", "1997-07-16T18:20:30.450"},
    {"W3CMinutesWithZulu", TFormat::W3C, "2003-06-10T04:00Z", "2003-06-10T04:00:00.000"},
    {"W3CDateOnly", TFormat::W3C, "2003-06-10", "2003-06-10T00:00:00.000"},
    {"W3CYearAndMonth", TFormat::W3C, "1997-07", "1997-07-01T00:00:00.000"},
    {"W3CYearOnly", TFormat::W3C, "1997", "1997-01-01T00:00:00.000"},
    {"W3CNoZoneIsUtc", TFormat::W3C, "2003-06-10T04:00:00", "2003-06-10T04:00:00.000"},
    {"W3COffsetWithoutColonIgnored", TFormat::W3C, "2003-06-10T04:00:00+0200", "2003-06-10T04:00:00.000"},
    {"W3CBlankSeparatorLowerCase", TFormat::W3C, " 2003-06-10 04:00:00z ", "2003-06-10T04:00:00.000"},
    {"W3COffsetCrossesYear", TFormat::W3C, "2003-12-31T22:00:00-05:00", "2004-01-01T03:00:00.000"},
    // The examples of RFC 3339.
    {"Rfc3339Fraction", TFormat::W3C, "1985-04-12T23:20:50.52Z", "1985-04-12T23:20:50.520"},
    {"Rfc3339WestOffset", TFormat::W3C, "1996-12-19T16:39:57-08:00", "1996-12-20T00:39:57.000"},
    {"Rfc3339LeapSecond", TFormat::W3C, "1990-12-31T23:59:60Z", "1991-01-01T00:00:00.000"},
    {"Rfc3339LeapSecondWithOffset", TFormat::W3C, "1990-12-31T15:59:60-08:00", "1991-01-01T00:00:00.000"},
    {"Rfc3339OddOffset", TFormat::W3C, "1937-01-01T12:00:27.87+00:20", "1937-01-01T11:40:27.870"},
    {"Rfc3339UnknownLocalOffset", TFormat::W3C, "2003-06-10T04:00:00-00:00", "2003-06-10T04:00:00.000"},
    {"W3CSecond61", TFormat::W3C, "1990-12-31T23:59:61Z", ""},
    {"W3CMinutesWithoutZone", TFormat::W3C, "2003-06-10T04:00", ""},
    {"W3CMonth13", TFormat::W3C, "2003-13-10T04:00:00Z", ""},
    {"W3CFebruary30", TFormat::W3C, "2003-02-30", ""},
    {"W3CHour24", TFormat::W3C, "2003-06-10T24:00:00Z", ""},
    {"W3CTwoDigitYear", TFormat::W3C, "03-06-10T04:00:00Z", ""},
    {"W3CHourOnly", TFormat::W3C, "2003-06-10T04Z", ""},
    {"W3CMinutesWithHalfOffset", TFormat::W3C, "2003-06-10T04:00+02", ""},
    {"W3CEmptyFraction", TFormat::W3C, "2003-06-10T04:00:00.Z", ""},
    {"W3CNotADate", TFormat::W3C, "yesterday", ""},
    {"W3CEmpty", TFormat::W3C, "", ""},
};

// Adds nothing to the googletest base; it exists to tie the test body to its rows, and a test sees
// its row through GetParam().
class FeedDateTable : public ::testing::TestWithParam<FeedDateCase> {};

// Both zones run inside one test, so a row that fails in either shows up under a single name. A
// parser that let local time leak into its result would be off by one or two hours in the first
// zone and by five and a half in the second.
TEST_P(FeedDateTable, GivesTheSameUtcInEveryZone) {
    const FeedDateCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    for (const char* zoneName : Zones) {
        // The loop runs the same checks twice, and this adds the zone to a failure message to tell
        // the passes apart.
        SCOPED_TRACE(zoneName);
        // Declared ahead of the parse and alive until the end of the pass, so both the parse and
        // the conversion back to text happen while it exists. The next pass builds a new one after
        // this one is destroyed.
        const TScopedTimeZone zone(zoneName);
        const TDateTime value = c.format == TFormat::Rfc822 ? ParseRFC822Date(text) : ParseW3CDateTime(text);
        // Tests the first character because utc is a plain C string; comparing the pointer with ""
        // would compare addresses, not contents.
        if (*c.utc == '\0') {
            // Exact comparison is intended: 0 is the agreed value for no date, not the result of a
            // calculation. The message shows which date came out when one was not expected.
            EXPECT_EQ(value, 0.0) << DateTimeToQDateTime(value).toString(Qt::ISODateWithMs).toStdString();
        } else {
            // Comparing text checks the value to the millisecond, and a failure prints two
            // readable dates instead of two raw numbers.
            EXPECT_EQ(DateTimeToQDateTime(value).toString(Qt::ISODateWithMs).toStdString(), c.utc);
        }
    }
}

// The lambda replaces googletest's running numbers with the row names, so one row can be run alone
// with a filter such as Dates/FeedDateTable.GivesTheSameUtcInEveryZone/RfcGmt.
INSTANTIATE_TEST_SUITE_P(Dates, FeedDateTable, ::testing::ValuesIn(Cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Items of an Atom feed and of an RSS 2.0 feed end up in one list sorted by date.
TEST(FeedDate, FormatsSortTogetherInSummerTime) {
    // The first zone is used because it has daylight saving time in June, when its clocks are two
    // hours ahead of UTC.
    const TScopedTimeZone zone(Zones[0]);
    // 05:00 at +02:00 is 03:00 UTC, an hour before the RSS date below, though its clock time reads
    // later. Ignoring the offset would reverse the order.
    const TDateTime atom = ParseW3CDateTime(QStringLiteral("2003-06-10T05:00:00+02:00"));
    const TDateTime rss = ParseRFC822Date(QStringLiteral("Tue, 10 Jun 2003 04:00:00 GMT"));
    // Has to stop the test here: an unread date is 0, and the less-than check below could then
    // pass without any date having been parsed.
    ASSERT_NE(atom, 0.0);
    EXPECT_LT(atom, rss);
    // The same instant must give exactly equal values from both parsers, not merely close ones, or
    // items of equal time would be ordered by their feed format.
    EXPECT_EQ(ParseW3CDateTime(QStringLiteral("2003-06-10T04:00:00Z")), rss);
}

} // namespace
