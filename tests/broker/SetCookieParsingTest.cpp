/*
 * Checks how a Set-Cookie text becomes a finished cookie and how cookie dates and default paths
 * are read. ParseSetCookie takes the text apart against the address and, if given one, a suffix
 * list; FinalizeCookie then completes the cookie for a given moment, and a cookie counts as
 * accepted when both succeed. The cases are tables of plain rows run against a fixed Now and a
 * small fake suffix list, so the outcome depends on neither the clock nor a real list. Tests that
 * build addresses hold the lookup tables in their fixture.
 */
#include "broker/cookies/SetCookieParsing.h"

#include <cmath>
#include <limits>
#include <string>

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "broker/cookies/PublicSuffixCheck.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateTime.h"
#include "storage/BrowserCookie.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// TDateTime counts in days, so a second is 1/86400 of a unit.
constexpr double OneSecond = 1.0 / 86400.0;

// The time zone is stated as UTC, because cookie dates are read as UTC; a local time would shift
// the expected values with the machine the tests run on.
TDateTime UTCDate(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond) {
    return QDateTimeToDateTime(
        QDateTime(QDate(aYear, aMonth, aDay), QTime(aHour, aMinute, aSecond), QTimeZone::utc()));
}

// The caller needs a TScopedLookupLists alive, or the address would not know its scheme. Both
// fixtures below hold one.
TURI MakeURI(const QString& aText) {
    TURI uri;
    uri.SetURI(aText);
    return uri;
}

// Answers by exact text, with neither lower-casing nor conversion. The entry xn--55qx5d.cn is in
// ASCII form, so the row whose Domain is written in Chinese characters is refused only if the
// parser converts the name before asking.
class TFakeSuffixes final : public TPublicSuffixCheck {
public:
    [[nodiscard]] bool IsPublicSuffix(const QString& aDomain) const override {
        static const QSet<QString> suffixes {u"com"_s, u"co.uk"_s, u"github.io"_s, u"xn--55qx5d.cn"_s};
        return suffixes.contains(aDomain);
    }
};

// Now for every row, so that expiry is checked exactly.
const TDateTime Now = UTCDate(2024, 3, 1, 12, 0, 0);

// Rows are filled by position. The texts are UTF-8 and are decoded in the test body. For a refused
// row the fields from Domain on are not read and hold fillers.
struct TParseCase {
    const char* Name;
    const char* URI;
    const char* SetCookie;
    // When false the parser gets a null list. It then cannot tell whether a parent domain is a
    // public suffix, and narrows the cookie to the host instead.
    bool WithSuffixList;
    // The joint result of ParseSetCookie and FinalizeCookie; a row does not say which of the two
    // refused.
    bool Accepted;
    // Of the finished cookie, when accepted.
    const char* Domain;
    // True when no Domain attribute took effect. Naming the host itself as Domain still gives
    // false, except where that host is a public suffix.
    bool HostOnly;
    const char* Path;
    bool Persistent;
    // Counted from Now. A Max-Age of zero or less is expected as -1, one second in the past,
    // whatever the number was.
    double ExpiresFromNowSeconds; // with Persistent, unless NaN
    TDateTime ExpiresAt;          // with Persistent, when ExpiresFromNowSeconds is NaN
};

// NaN can be no real offset and so marks a row that gives a date. It is unequal even to itself, so
// it has to be tested with std::isnan and not with ==.
constexpr double Absolute = std::numeric_limits<double>::quiet_NaN();

const TParseCase ParseCases[] = {
    {"PlainPairIsHostOnlySessionCookieOfTheFolder", "http://www.example.com/dir/page", " a = b ", true, true,
     "www.example.com", true, "/dir", false, 0, 0},
    {"DomainAttributeLetterCaseAndLeadingDotIgnored", "http://www.example.com/", "id=1; DOMAIN=.Example.COM",
     true, true, "example.com", false, "/", false, 0, 0},
    {"DomainEqualToHostIsNotHostOnly", "http://www.example.com/", "id=1; domain=www.example.com", true, true,
     "www.example.com", false, "/", false, 0, 0},
    {"EmptyDomainAttributeSaysNothing", "http://www.example.com/", "id=1; Domain=", true, true,
     "www.example.com", true, "/", false, 0, 0},
    {"LastDomainAttributeCounts", "http://www.example.com/", "id=1; Domain=other.org; Domain=example.com",
     true, true, "example.com", false, "/", false, 0, 0},
    {"PathAttributeTaken", "http://h.example/a/b", "x=y; Path=/a", true, true, "h.example", true, "/a", false,
     0, 0},
    {"RelativePathFallsBackToFolder", "http://h.example/a/b", "x=y; path=rel", true, true, "h.example", true,
     "/a", false, 0, 0},
    {"MaxAgeCountsFromNow", "http://h.example/", "x=y; Max-Age=60", true, true, "h.example", true, "/", true,
     60, 0},
    {"ZeroMaxAgeIsAlreadyExpired", "http://h.example/", "x=y; max-age=0", true, true, "h.example", true, "/",
     true, -1, 0},
    {"NegativeMaxAgeIsAlreadyExpired", "http://h.example/", "x=y; max-age=-5", true, true, "h.example", true,
     "/", true, -1, 0},
    {"HugeMaxAgeIsCapped", "http://h.example/", "x=y; max-age=99999999999999999999", true, true, "h.example",
     true, "/", true, 2147483647.0, 0},
    {"MaxAgeWithLettersIgnored", "http://h.example/", "x=y; max-age=6x", true, true, "h.example", true, "/",
     false, 0, 0},
    {"ExpiresDateTaken", "http://h.example/", "x=y; expires=Sun, 06 Nov 2044 08:49:37 GMT", true, true,
     "h.example", true, "/", true, Absolute, UTCDate(2044, 11, 6, 8, 49, 37)},
    {"MaxAgeWinsOverExpires", "http://h.example/", "x=y; Max-Age=10; expires=Sun, 06 Nov 2044 08:49:37 GMT",
     true, true, "h.example", true, "/", true, 10, 0},
    {"BadExpiresIgnored", "http://h.example/", "x=y; expires=tomorrow", true, true, "h.example", true, "/",
     false, 0, 0},
    {"EmptyValueAllowed", "http://h.example/", "x=", true, true, "h.example", true, "/", false, 0, 0},
    {"PublicSuffixEqualToHostBecomesHostOnly", "https://github.io/", "x=y; Domain=github.io", true, true,
     "github.io", true, "/", false, 0, 0},
    {"NoListParentDomainNarrowedToHost", "http://www.example.com/", "id=1; Domain=example.com", false, true,
     "www.example.com", true, "/", false, 0, 0},
    {"IPHostWithItsOwnAddressAsDomain", "http://10.1.2.3/", "x=y; domain=10.1.2.3", true, true, "10.1.2.3",
     false, "/", false, 0, 0},
    {"InternationalDomainTakenInAsciiForm", "http://www.xn--bcher-kva.example/",
     "id=1; Domain=.B\xc3\xbc"
     "cher.EXAMPLE",
     true, true, "xn--bcher-kva.example", false, "/", false, 0, 0},
    {"LaterMaxAgeWins", "http://h.example/", "x=y; max-age=10; MAX-AGE=20", true, true, "h.example", true,
     "/", true, 20, 0},
    {"IgnoredLaterMaxAgeKeepsEarlier", "http://h.example/", "x=y; Max-Age=10; Max-Age=abc", true, true,
     "h.example", true, "/", true, 10, 0},
    {"MaxAgeWithPlusSignIgnored", "http://h.example/", "x=y; max-age=+5", true, true, "h.example", true, "/",
     false, 0, 0},
    {"MaxAgeMinusAloneIgnored", "http://h.example/", "x=y; max-age=-", true, true, "h.example", true, "/",
     false, 0, 0},
    {"BlanksAroundAttributeNameAndValue", "http://h.example/", "x=y;   Max-Age\t =  60  ", true, true,
     "h.example", true, "/", true, 60, 0},
    {"ExpiresInThePastIsAlreadyExpired", "http://h.example/", "x=y; Expires=Thu, 01 Jan 1970 00:00:00 GMT",
     true, true, "h.example", true, "/", true, Absolute, UTCDate(1970, 1, 1, 0, 0, 0)},
    {"LaterExpiresWins", "http://h.example/",
     "x=y; expires=Sun, 06 Nov 2044 08:49:37 GMT; Expires=Mon, 07 Nov 2044 08:49:37 GMT", true, true,
     "h.example", true, "/", true, Absolute, UTCDate(2044, 11, 7, 8, 49, 37)},
    {"BadLaterExpiresKeepsEarlier", "http://h.example/",
     "x=y; expires=Sun, 06 Nov 2044 08:49:37 GMT; expires=soon", true, true, "h.example", true, "/", true,
     Absolute, UTCDate(2044, 11, 6, 8, 49, 37)},
    {"LaterEmptyPathFallsBackToFolder", "http://h.example/a/b/c", "x=y; Path=/a; Path=", true, true,
     "h.example", true, "/a/b", false, 0, 0},
    {"PathKeepsItsTrailingSlash", "http://h.example/a/b/c", "x=y; path=/a/", true, true, "h.example", true,
     "/a/", false, 0, 0},
    {"UpperCaseHostKeptInLowerCase", "http://WWW.Example.COM/", "x=y", true, true, "www.example.com", true,
     "/", false, 0, 0},
    {"InternationalHostKeptInAsciiForm",
     "http://b\xc3\xbc"
     "cher.example/",
     "x=y", true, true, "xn--bcher-kva.example", true, "/", false, 0, 0},
    {"InternationalHostWithItsOwnDomain",
     "http://www.b\xc3\xbc"
     "cher.example/",
     "x=y; Domain=b\xc3\xbc"
     "cher.example",
     true, true, "xn--bcher-kva.example", false, "/", false, 0, 0},
    // Refused.
    {"DomainWithTrailingDot", "http://www.example.com/", "id=1; Domain=example.com.", true, false, "", false,
     "", false, 0, 0},
    {"SiblingDomain", "http://a.example.com/", "id=1; Domain=b.example.com", true, false, "", false, "",
     false, 0, 0},
    {"InternationalPublicSuffixDomain", "http://shop.xn--55qx5d.cn/",
     "id=1; Domain=\xe5\x85\xac\xe5\x8f\xb8.cn", true, false, "", false, "", false, 0, 0},
    {"DomainThatDoesNotConvert", "http://www.example.com/", "id=1; Domain=bad\xef\xbf\xbd.example.com", true,
     false, "", false, "", false, 0, 0},
    {"NoEqualsSign", "http://h.example/", "novalue; Path=/", true, false, "", false, "", false, 0, 0},
    {"EmptyName", "http://h.example/", " =v", true, false, "", false, "", false, 0, 0},
    {"EmptyText", "http://h.example/", "", true, false, "", false, "", false, 0, 0},
    {"ForeignDomain", "http://www.example.com/", "id=1; Domain=other.com", true, false, "", false, "", false,
     0, 0},
    {"DomainSuffixWithoutLabelBoundary", "http://www.example.com/", "id=1; Domain=ample.com", true, false, "",
     false, "", false, 0, 0},
    {"ChildDomainOfHost", "http://example.com/", "id=1; Domain=www.example.com", true, false, "", false, "",
     false, 0, 0},
    {"PublicSuffixDomain", "http://www.example.com/", "id=1; Domain=com", true, false, "", false, "", false,
     0, 0},
    {"TwoLabelPublicSuffixDomain", "http://shop.bbc.co.uk/", "id=1; Domain=.co.uk", true, false, "", false,
     "", false, 0, 0},
    {"ParentOfIPAddress", "http://10.1.2.3/", "x=y; domain=1.2.3", true, false, "", false, "", false, 0, 0},
    {"NoHost", "file:///tmp/x.html", "x=y", true, false, "", false, "", false, 0, 0},
};

// Separate from SetCookieParsing because TEST_P needs a fixture with a parameter, while TEST_F
// takes a plain one.
class ParseSetCookieTest : public ::testing::TestWithParam<TParseCase> {
    TScopedLookupLists FTables;
};

class SetCookieParsing : public ::testing::Test {
    TScopedLookupLists FTables;
};

TEST_P(ParseSetCookieTest, GivesTheFinishedCookie) {
    const TParseCase& c = GetParam();
    const TFakeSuffixes suffixes;
    const TURI uri = MakeURI(QString::fromUtf8(c.URI));
    TBrowserCookie cookie;
    // The order is fixed: FinalizeCookie works on what ParseSetCookie filled in, and && skips it
    // when parsing has failed. Both get the same address, since the default domain and path come
    // from it.
    const bool accepted =
        ParseSetCookie(cookie, uri, QString::fromUtf8(c.SetCookie), c.WithSuffixList ? &suffixes : nullptr) &&
        FinalizeCookie(cookie, uri, Now);
    ASSERT_EQ(accepted, c.Accepted);
    // A refused cookie may be half filled, so nothing is claimed about its fields.
    if (!accepted)
        return;
    EXPECT_EQ(cookie.Domain(), QString::fromUtf8(c.Domain));
    EXPECT_EQ(cookie.HostOnly(), c.HostOnly);
    EXPECT_EQ(cookie.Path(), QString::fromUtf8(c.Path));
    EXPECT_EQ(cookie.Persistent(), c.Persistent);
    // Expiry is compared for persistent cookies alone; a session cookie's Expires is left
    // unchecked.
    if (c.Persistent) {
        // For Max-Age=60 the offset is finite, which gives Now + 60/86400. For an Expires row it
        // is NaN, and the date in ExpiresAt is used as it stands.
        const TDateTime expected =
            std::isnan(c.ExpiresFromNowSeconds) ? c.ExpiresAt : Now + c.ExpiresFromNowSeconds * OneSecond;
        // Fractions of a day are not exact in binary, so a tenth of a second is allowed. An error
        // of one whole second still fails.
        EXPECT_NEAR(cookie.Expires(), expected, OneSecond / 10);
    }
}

// The row's name becomes part of the test's name. GoogleTest requires such names to be unique and
// made of letters, digits and underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Rows, ParseSetCookieTest, ::testing::ValuesIn(ParseCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// FinalizeCookie is not called, so name, value and flags must come from the parsing step alone.
// SameSite stands in the text to show that a further attribute does not disturb the flags before
// it.
TEST_F(SetCookieParsing, ReadsNameValueAndFlags) {
    TBrowserCookie cookie;
    ASSERT_TRUE(ParseSetCookie(cookie, MakeURI(u"https://h.example/"_s),
                               u"SID=31d4d96e407aad42=; Secure; HttpOnly; SameSite=Lax"_s, nullptr));
    EXPECT_EQ(cookie.Name(), u"SID"_s);
    // Only the first "=" separates: the value keeps its own.
    EXPECT_EQ(cookie.Value(), u"31d4d96e407aad42="_s);
    EXPECT_TRUE(cookie.Secure());
    EXPECT_TRUE(cookie.HTTPonly());
}

// The same Now serves for finishing and for the scope check, so no time passes between them. The
// cookie must be out of scope all the same, because its expiry was put one second before Now and
// not exactly at it.
TEST_F(SetCookieParsing, ZeroMaxAgeCookieIsNotSentEvenAtOnce) {
    const TURI uri = MakeURI(u"http://h.example/"_s);
    TBrowserCookie cookie;
    ASSERT_TRUE(ParseSetCookie(cookie, uri, u"x=y; max-age=0"_s, nullptr));
    ASSERT_TRUE(FinalizeCookie(cookie, uri, Now));
    EXPECT_FALSE(cookie.CheckScope(uri, Now));
}

// Expected is read for valid rows only; the others carry 0 as a filler.
struct TDateCase {
    const char* Name;
    const char* Text;
    bool Valid;
    TDateTime Expected;
};

// Tokens are tried as time, day, month and year, and a part already found is not read again. In
// "Nov 1994 08:49:37 10:00:00" the second time therefore gives its leading digits as the day, 10.
// "Nov 106 1994" fails because 106 has too many digits for a day and is taken as the year, which
// lies before 1601. Years 70 to 99 gain 1900 and 0 to 69 gain 2000, judged by value and not by
// length, so 0099 is 1999. A zone such as +0100 is not applied.
const TDateCase DateCases[] = {
    {"Rfc1123", "Sun, 06 Nov 1994 08:49:37 GMT", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"Rfc850TwoDigitYear", "Sunday, 06-Nov-94 08:49:37 GMT", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"Asctime", "Sun Nov  6 08:49:37 1994", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"TwoDigitYearBelow70IsThisCentury", "06 Nov 69 00:00:00", true, UTCDate(2069, 11, 6, 0, 0, 0)},
    {"MonthNameInAnyCaseAndLonger", "6 NOVEMBER 2030 1:2:3", true, UTCDate(2030, 11, 6, 1, 2, 3)},
    {"LastSecondOfDay", "31 Dec 2030 23:59:59", true, UTCDate(2030, 12, 31, 23, 59, 59)},
    // Tokens in any order, cut by any delimiter, each read by its leading form.
    {"YearFirst", "1994 Nov 06 08:49:37", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"TimeFirst", "08:49:37 06 Nov 1994", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"MonthFirstThenYearThenDay", "Nov 1994 6 08:49:37", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"SlashesAndCommas", "06/Nov/1994,08:49:37", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"DashesAndZone", "Sun,06-Nov-1994 08:49:37 +0100", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"LettersAfterEachNumber", "6th Nov 1994AD 08:49:37GMT", true, UTCDate(1994, 11, 6, 8, 49, 37)},
    {"SecondTimeTokenIsTakenAsDay", "Nov 1994 08:49:37 10:00:00", true, UTCDate(1994, 11, 10, 8, 49, 37)},
    {"TwoDigitYear70IsLastCentury", "1 Jan 70 00:00:00", true, UTCDate(1970, 1, 1, 0, 0, 0)},
    {"TwoDigitYear99IsLastCentury", "1 Jan 99 00:00:00", true, UTCDate(1999, 1, 1, 0, 0, 0)},
    {"TwoDigitYear00IsThisCentury", "1 Jan 00 00:00:00", true, UTCDate(2000, 1, 1, 0, 0, 0)},
    {"ThreeDigitYear070IsLastCentury", "1 Jan 070 00:00:00", true, UTCDate(1970, 1, 1, 0, 0, 0)},
    {"ThreeDigitYear069IsThisCentury", "1 Jan 069 00:00:00", true, UTCDate(2069, 1, 1, 0, 0, 0)},
    {"FourDigitYear0099IsLastCentury", "1 Jan 0099 00:00:00", true, UTCDate(1999, 1, 1, 0, 0, 0)},
    {"Year1601", "1 Jan 1601 00:00:00", true, UTCDate(1601, 1, 1, 0, 0, 0)},
    {"LeapDay", "29 Feb 2024 10:00:00", true, UTCDate(2024, 2, 29, 10, 0, 0)},
    {"NoLeapDayIn2100", "29 Feb 2100 10:00:00", false, 0},
    {"FiveDigitYearIsNoYear", "06 Nov 19940 08:49:37", false, 0},
    {"ThreeDigitTimeFieldIsNoTime", "06 Nov 1994 08:49:370", false, 0},
    {"TwoFieldTimeIsNoTime", "06 Nov 1994 08:49", false, 0},
    {"ThreeDigitDayIsTakenAsYear", "Nov 106 1994 08:49:37", false, 0},
    {"NoMonth", "06 1994 08:49:37", false, 0},
    {"SecondSixty", "06 Nov 1994 10:00:60", false, 0},
    {"MissingTime", "Sun, 06 Nov 1994", false, 0},
    {"MissingYear", "Sun, 06 Nov 08:49:37", false, 0},
    {"HourTwentyFour", "06 Nov 1994 24:00:00", false, 0},
    {"MinuteSixty", "06 Nov 1994 10:60:00", false, 0},
    {"DayThirtyTwo", "32 Nov 1994 10:00:00", false, 0},
    {"DayZero", "0 Nov 1994 10:00:00", false, 0},
    {"FebruaryThirtieth", "30 Feb 2024 10:00:00", false, 0},
    {"YearBefore1601", "01 Jan 1600 10:00:00", false, 0},
    {"Empty", "", false, 0},
};

// Needs no fixture, since reading a date involves no address and so no lookup tables.
TEST(ParseCookieDate, Rows) {
    for (const TDateCase& c : DateCases) {
        SCOPED_TRACE(c.Name);
        // A marker that no row expects. It shows below that a failed parse leaves the caller's
        // value untouched.
        TDateTime result = -7;
        const bool valid = ParseCookieDate(QString::fromUtf8(c.Text), result);
        EXPECT_EQ(valid, c.Valid);
        // With the wrong verdict the value check would only add a second, misleading failure. The
        // loop goes on, so one run reports each broken row.
        if (valid != c.Valid)
            continue;
        if (c.Valid)
            EXPECT_NEAR(result, c.Expected, OneSecond / 10);
        else
            EXPECT_EQ(result, -7);
    }
}

// The default path is what stands before the last slash: /a/b/ gives /a/b, and /a/page gives /a.
// Where that would be empty, as for /page or an address without a path, it is "/". The query has
// to be cut off first, otherwise /a/b?c=/d/e would be split at a slash inside the query and not
// give /a.
TEST_F(SetCookieParsing, DefaultPathRows) {
    const struct {
        const char* Name;
        const char* URI;
        const char* Path;
    } cases[] = {
        {"NoPath", "http://h.example", "/"},
        {"Root", "http://h.example/", "/"},
        {"FileAtRoot", "http://h.example/page", "/"},
        {"FileInFolder", "http://h.example/a/page", "/a"},
        {"FolderWithSlash", "http://h.example/a/b/", "/a/b"},
        {"QueryNotPartOfPath", "http://h.example/a/b?c=/d/e", "/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DefaultCookiePath(MakeURI(QString::fromUtf8(c.URI))), QString::fromUtf8(c.Path));
    }
}

} // namespace
