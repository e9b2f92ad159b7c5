/*
 * Checks one resource element through its public methods: parsing of type and charset, HTTP
 * freshness and cacheability, redirects, the raw body and its encodings, copying between elements,
 * and writing to files. Most tests walk a table whose rows are independent, since the loop builds
 * a new element, and a new temporary folder where files are written, for each row. Data usually
 * goes in through setters or a load call and is read back through getters, streams or files. Order
 * matters in a few places: a body must be loaded before it can be saved, and copying a result or
 * saving to a named file also needs the contents mark. Tests that rely on the lookup tables run in
 * a fixture that holds them for one test.
 */
#include "resources/ResourceElement.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <climits>

#include <gtest/gtest.h>

#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/Compression.h"
#include "resources/CacheControl.h"
#include "resources/FeedResourceElement.h"
#include "resources/ImageResourceElement.h"
#include "resources/StyleResourceElement.h"
#include "resources/TextResourceElement.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the tables exist before the test body
// starts and go away after it ends. A suite name cannot mix TEST and TEST_F, which is why the
// tests without the fixture use longer suite names such as ResourceElementData.
class ResourceElement : public ::testing::Test {
protected:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
};

TEST_F(ResourceElement, ContentTypeTakesTheTypeAndTheCharsetParameter) {
    // CharSet is the name the element reports, Decodes the name whose number it must hold. They
    // differ when a label stands for another set: ISO-8859-1 is reported as written, but its
    // number is that of windows-1252.
    struct TCase {
        const char* Name;
        const char16_t* Written;
        const char16_t* Type;
        const char16_t* CharSet;
        const char16_t* Decodes; // the character set whose number the element takes
    };
    // Parameter names match whole and in any case, blanks around the equals sign and inside quotes
    // are dropped, and the first charset wins. So "xcharset=koi8-r" sets nothing, while "Charset =
    // ISO-8859-1 " does. A text without a charset leaves the earlier one in place, and an empty
    // text leaves the type too.
    const TCase cases[] = {
        {"TypeWithCharset", u"text/html; charset=utf-8", u"text/html", u"utf-8", u"utf-8"},
        {"CharsetAfterAnotherParameterInCapitals", u"text/css;q=1; Charset = ISO-8859-1 ", u"text/css",
         u"ISO-8859-1", u"windows-1252"},
        {"QuotedCharset", u"text/css; charset=\"koi8-r\"", u"text/css", u"koi8-r", u"koi8-r"},
        {"FirstCharsetWins", u"text/plain; charset=koi8-r; charset=utf-8", u"text/plain", u"koi8-r",
         u"koi8-r"},
        {"ParametersWithoutValuesAndEmptyOnesAreSkipped", u"text/html;;q; charset=utf-8;", u"text/html",
         u"utf-8", u"utf-8"},
        {"CharsetLastWithoutSpaces", u"text/html;a=b;charset=koi8-r", u"text/html", u"koi8-r", u"koi8-r"},
        {"QuotedCharsetWithSpacesInside", u"text/css; charset=\" utf-8 \"", u"text/css", u"utf-8", u"utf-8"},
        {"NameEndingInCharsetIsAnother", u"text/plain; xcharset=koi8-r", u"text/plain", u"windows-1252",
         u"windows-1252"},
        {"NoParametersKeepsCharset", u"image/png", u"image/png", u"windows-1252", u"windows-1252"},
        {"NoParametersInCapitalsWithSpaces", u" Text/HTML ", u"text/html", u"windows-1252", u"windows-1252"},
        {"EmptyTextChangesNothing", u"", u"text/xml", u"windows-1252", u"windows-1252"},
    };
    for (const TCase& c : cases) {
        // The row name is added to each failure message inside the loop body; without it a failed
        // check would not tell which row it belongs to.
        SCOPED_TRACE(c.Name);
        TResourceElement element(1);
        // Known starting values make "unchanged" visible: a row that expects text/xml or
        // windows-1252 sees what was set here, not a default of the element.
        element.SetContentType(QStringLiteral("text/xml"));
        element.SetCharSet(QStringLiteral("windows-1252"));
        element.SetContentType(QString::fromUtf16(c.Written));
        EXPECT_EQ(element.ContentType(), QString::fromUtf16(c.Type));
        EXPECT_EQ(element.CharSet(), QString::fromUtf16(c.CharSet));
        EXPECT_EQ(element.CharSetValue(), CharSetList()->GetCharSetByName(QString::fromUtf16(c.Decodes)));
    }
}

// An element answered again without a charset (a revalidation, a row of the cache) must not keep
// encoding and decoding its text in the charset of the answer before.
TEST_F(ResourceElement, EmptyCharsetIsNoCharset) {
    for (const char16_t* empty : {u"", u"  "}) {
        // The two texts look alike in a message, so the trace gives their length: 0 for the empty
        // one, 2 for the blanks.
        SCOPED_TRACE(QString::fromUtf16(empty).size());
        TResourceElement element(1);
        element.SetCharSet(QStringLiteral(" koi8-r "));
        // Proves that a real character set was in force first; otherwise the check for Unknown
        // below would pass even if clearing did nothing.
        ASSERT_NE(element.CharSetValue(), TCharSetList::Unknown);
        EXPECT_EQ(element.CharSet(), QStringLiteral("koi8-r"));
        element.SetCharSet(QString::fromUtf16(empty));
        EXPECT_TRUE(element.CharSet().isEmpty());
        EXPECT_EQ(element.CharSetValue(), TCharSetList::Unknown);
        // A text without a charset is stored as UTF-8; in KOI8-R this letter is one byte, 0xF6.
        ASSERT_TRUE(element.CopyString(QStringLiteral("\u0416"), false));
        // U+0416 takes two bytes in UTF-8, D0 96, so the stored bytes show which encoding was
        // used. A leftover KOI8-R number would give the single byte instead.
        QByteArray stored;
        ASSERT_TRUE(element.CopyToBuffer(stored));
        EXPECT_EQ(stored, QByteArray("\xD0\x96"));
    }
}

// A refused copy must leave the caller's buffer as it was, which the text "untouched" makes
// visible.
TEST(ResourceElementData, BufferIsRefusedWithoutData) {
    TResourceElement element(1);
    QByteArray buffer("untouched");
    EXPECT_FALSE(element.CopyToBuffer(buffer));
    // Loading an empty array succeeds but still counts as having no data, so the copy after it is
    // refused just as on a new element.
    ASSERT_TRUE(element.LoadFromStream(QByteArray()));
    EXPECT_FALSE(element.CopyToBuffer(buffer));
    EXPECT_EQ(buffer, QByteArray("untouched"));
    ASSERT_TRUE(element.LoadFromStream(QByteArray("body")));
    ASSERT_TRUE(element.CopyToBuffer(buffer));
    EXPECT_EQ(buffer, QByteArray("body"));
    EXPECT_EQ(element.StreamSize(), 4);
}

// The type numbers are compared as literals, so renumbering a kind fails here even if the classes
// still agree among themselves.
TEST(ResourceElementKinds, EachKindAnswersItsOwnTest) {
    const TTextResourceElement text(1);
    const TStyleResourceElement style(2);
    const TFeedResourceElement feed(3);
    // The second argument is what UseGDIPlus reads back.
    const TImageResourceElement image(4, true);
    EXPECT_TRUE(text.IsText() && !text.IsStyle() && !text.IsFeed() && !text.IsImage());
    EXPECT_TRUE(style.IsStyle() && !style.IsText());
    EXPECT_TRUE(feed.IsFeed() && !feed.IsText());
    EXPECT_TRUE(image.IsImage() && image.UseGDIPlus());
    EXPECT_EQ(text.ResourceType(), 2);
    EXPECT_EQ(style.ResourceType(), 3);
    EXPECT_EQ(feed.ResourceType(), 12);
    EXPECT_EQ(image.ResourceType(), 1);
    EXPECT_TRUE(text.SaveToCache());
    EXPECT_FALSE(text.IsCacheCopy());
}

// HTTP caching data. Times are seconds around one instant; an unset time stays 0 (absent).

constexpr TDateTime T0 = 45366.5; // 2024-03-15 12:00:00
// Zero and negative numbers are real offsets in the tables, zero being the instant T0 itself, so
// "no time" needs a value that no row uses as an offset.
constexpr int64_t Unset = INT64_MIN;

// Turns an offset in seconds into a day count: At(3600) is 45366.5 + 3600 / 86400, about
// 45366.54167. A double of this size resolves somewhat less than a microsecond, so the difference
// of two such times can miss a whole second by a hair. The checks on exact seconds therefore
// depend on the element rounding, not cutting off blindly.
[[nodiscard]] TDateTime At(int64_t aSeconds) {
    return aSeconds == Unset ? 0 : T0 + static_cast<double>(aSeconds) / 86400.0;
}

// Date, Expires, Request, Response, LastModified and Now are offsets from T0 and pass through At.
// Age and Lifetime are plain durations in seconds and do not, so Unset has no meaning for them.
// The rows fill the fields by position, so a new field must be added in the same place in each
// row.
struct TFreshnessCase {
    const char* Name;
    const char16_t* CacheControl;
    int64_t Date;
    int64_t Expires;
    int64_t Age;
    int64_t Request;
    int64_t Response;
    int64_t LastModified;
    int64_t Now;
    int64_t Lifetime;
    bool Fresh;
    bool MustRevalidate;
};

TEST(ResourceElementCaching, FreshnessFollowsThePrivateCacheRules) {
    // An answer is fresh only while its age is below its lifetime; at 60 of 60 seconds it is
    // stale. Age 50 plus 20 seconds held gives 70, stale for max-age=60. A Date 10 seconds before
    // arrival beats Age -500, so 10 + 3 = 13 is fresh for 15. A request sent 30 seconds before the
    // response adds 30, and with 40 held makes 70. The largest possible Age plus a delay of 1
    // would overflow, and must end as stale, not wrap to a negative age.
    const TFreshnessCase cases[] = {
        {"MaxAgeFreshHalfway", u"max-age=60", 0, Unset, 0, 0, 0, Unset, 30, 60, true, false},
        {"MaxAgeStaleAfterItsLifetime", u"max-age=60", 0, Unset, 0, 0, 0, Unset, 61, 60, false, true},
        {"MaxAgeStaleAtExactlyItsLifetime", u"max-age=60", 0, Unset, 0, 0, 0, Unset, 60, 60, false, true},
        {"MaxAgeZeroIsStaleAtOnce", u"max-age=0", 0, Unset, 0, 0, 0, Unset, 0, 0, false, true},
        {"NoCachingDataIsStaleAtOnce", u"", 0, Unset, 0, 0, 0, Unset, 0, 0, false, true},
        {"SharedMaxAgeIgnoredBesideMaxAge", u"s-maxage=600, max-age=10", 0, Unset, 0, 0, 0, Unset, 60, 10,
         false, true},
        {"SharedMaxAgeAloneGivesNoLifetime", u"s-maxage=600", 0, Unset, 0, 0, 0, Unset, 1, 0, false, true},
        {"ExpiresMinusDate", u"", 0, 3600, 0, 0, 0, Unset, 1800, 3600, true, false},
        {"MaxAgeWinsOverExpires", u"max-age=10", 0, 3600, 0, 0, 0, Unset, 60, 10, false, true},
        {"ExpiresBeforeDateGivesNoLifetime", u"", 0, -60, 0, 0, 0, Unset, 0, 0, false, true},
        {"ExpiresWithoutDateCountsFromArrival", u"", Unset, 3600, 0, 0, 0, Unset, 0, 3600, true, false},
        {"MaxAgeWithoutDateCountsFromArrival", u"max-age=60", Unset, Unset, 0, 0, 0, Unset, 30, 60, true,
         false},
        {"AgeHeaderCounts", u"max-age=60", 0, Unset, 50, 0, 0, Unset, 20, 60, false, true},
        {"NegativeAgeHeaderLoses", u"max-age=15", -10, Unset, -500, 0, 0, Unset, 3, 15, true, false},
        {"DateBeforeArrivalCounts", u"max-age=120", -100, Unset, 0, 0, 0, Unset, 10, 120, true, false},
        {"DateBeforeArrivalMakesStale", u"max-age=120", -100, Unset, 0, 0, 0, Unset, 30, 120, false, true},
        {"ResponseDelayCounts", u"max-age=60", 0, Unset, 0, -30, 0, Unset, 40, 60, false, true},
        {"LastModifiedAloneGivesNoLifetime", u"", 0, Unset, 0, 0, 0, -30 * 86400, 1, 0, false, true},
        {"NoCacheRevalidatesAFreshAnswer", u"max-age=600, no-cache", 0, Unset, 0, 0, 0, Unset, 1, 600, true,
         true},
        {"MustRevalidateDirective", u"max-age=600, must-revalidate", 0, Unset, 0, 0, 0, Unset, 1, 600, true,
         true},
        {"HugeAgeHeaderIsNeverFresh", u"max-age=600", 0, Unset, INT64_MAX, -1, 0, Unset, 10, 600, false,
         true},
        {"ProxyRevalidateDirective", u"max-age=600, proxy-revalidate", 0, Unset, 0, 0, 0, Unset, 1, 600, true,
         true},
    };
    for (const TFreshnessCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement element(1);
        element.SetCacheControl(QString::fromUtf16(c.CacheControl));
        element.SetDate(At(c.Date));
        element.SetExpires(At(c.Expires));
        element.SetAge(c.Age);
        element.SetRequestTime(At(c.Request));
        element.SetResponseTime(At(c.Response));
        element.SetLastModified(At(c.LastModified));
        // max-age goes before Expires, and Expires counts from Date, or from the arrival when Date
        // is absent. An Expires 60 seconds before Date gives 0, not -60. Last-Modified alone gives
        // 0 as well: no lifetime is estimated from it.
        EXPECT_EQ(element.FreshnessLifetime(), c.Lifetime);
        EXPECT_EQ(element.ResponseIsFresh(At(c.Now)), c.Fresh);
        // A stale answer needs revalidation in each row. A fresh one needs it only with no-cache,
        // must-revalidate or proxy-revalidate, so the two results are not simply opposites.
        EXPECT_EQ(element.MustRevalidate(At(c.Now)), c.MustRevalidate);
    }
}

// Uses different numbers for each part, so a sum that takes the wrong one shows up.
TEST(ResourceElementCaching, AgesAddUpAsTheirParts) {
    TResourceElement element(1);
    element.SetRequestTime(At(-4));
    element.SetResponseTime(At(0));
    element.SetDate(At(-20));
    element.SetAge(7);
    // Arrival minus Date: 0 - (-20) = 20.
    EXPECT_EQ(element.ApparentAge(), 20);
    // The larger of the apparent age 20 and the Age header 7.
    EXPECT_EQ(element.CorrectedReceivedAge(), 20);
    EXPECT_EQ(element.ResponseDelay(), 4);
    // The delay belongs to the Age header, 7 + 4 = 11, and the larger of 11 and the apparent age
    // 20 is taken. Adding the delay to 20 would give 24 and count the same time twice.
    EXPECT_EQ(element.CorrectedInitialAge(), 20);
    EXPECT_EQ(element.ResidentTime(At(100)), 100);
    // The initial age 20 plus the 100 seconds held since arrival.
    EXPECT_EQ(element.CurrentAge(At(100)), 120);
    EXPECT_EQ(element.ResidentTime(At(-50)), 0) << "a clock set back gives no negative age";
}

// Method and ThreadStatus are handed to the element as numbers. OnRAM and OnDisk are the expected
// answers to two separate questions, and no row allows the disk while refusing memory.
struct TCacheableCase {
    const char* Name;
    const char16_t* Address;
    const char16_t* CacheControl;
    bool AuthRequired;
    uint8_t Method;
    uint32_t ThreadStatus;
    bool OnRAM;
    bool OnDisk;
};

TEST_F(ResourceElement, CacheabilityInMemoryAndOnDisk) {
    // The disk is the stricter place. An https answer, or one that needed authentication, goes
    // there only with "public"; max-age alone is not enough. "private" keeps an answer in memory
    // on either scheme. no-store, method 2 and status 11 refuse both places, the last two even
    // when the answer says "public".
    const TCacheableCase cases[] = {
        {"PlainAnswer", u"http://example.com/a", u"", false, 1, 1, true, true},
        {"PrivateHttps", u"https://example.com/a", u"private", false, 1, 1, true, false},
        {"PublicHttps", u"https://example.com/a", u"public", false, 1, 1, true, true},
        {"HttpsWithoutDirective", u"https://example.com/a", u"max-age=60", false, 1, 1, true, false},
        {"PrivateHttp", u"http://example.com/a", u"private", false, 1, 1, true, false},
        {"AuthenticatedWithoutPublic", u"http://example.com/a", u"", true, 1, 1, true, false},
        {"AuthenticatedPublic", u"http://example.com/a", u"public", true, 1, 1, true, true},
        {"NoStore", u"http://example.com/a", u"no-store", false, 1, 1, false, false},
        {"PostAnswer", u"http://example.com/a", u"public, max-age=60", false, 2, 1, false, false},
        {"HandledOutsideThePage", u"http://example.com/a", u"public", false, 1, 11, false, false},
    };
    for (const TCacheableCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement element(1);
        element.SetURI(QString::fromUtf16(c.Address));
        element.SetCacheControl(QString::fromUtf16(c.CacheControl));
        element.SetAuthRequired(c.AuthRequired);
        element.SetHTTPMethod(c.Method);
        element.SetThreadStatus(c.ThreadStatus);
        EXPECT_EQ(element.IsCacheableOnRAM(), c.OnRAM);
        EXPECT_EQ(element.IsCacheableOnDisk(), c.OnDisk);
    }
}

TEST(ResourceElementCaching, OldElementGivesTheRevalidationConditions) {
    // Declared before the element that refers to it, so it is destroyed after it and exists for as
    // long as the element could read from it.
    TResourceElement old(5);
    old.SetLastModified(At(-3600));
    old.SetETag(QStringLiteral("\"v1\""));
    TResourceElement element(6);
    element.SetOldResElement(&old);
    // Exact comparison of doubles is fine here because both sides come from the same call with the
    // same argument.
    EXPECT_EQ(element.OldResLastModified(), At(-3600));
    EXPECT_EQ(element.OldResETag(), QStringLiteral("\"v1\""));
    // The number asked about is that of the attached old element, 5, not the element's own 6.
    EXPECT_TRUE(element.CheckOldResElementID(5));
    EXPECT_FALSE(element.CheckOldResElementID(6));
    // Detaching brings back the absent values: time 0, an empty tag, and no number that matches,
    // not even the former 5.
    element.SetOldResElement(nullptr);
    EXPECT_EQ(element.OldResLastModified(), 0);
    EXPECT_TRUE(element.OldResETag().isEmpty());
    EXPECT_FALSE(element.CheckOldResElementID(5));
}

// Addresses.

TEST_F(ResourceElement, RedirectResolvesAgainstTheRequestAndKeepsTheSecureMark) {
    TResourceElement element(1);
    element.SetURI(QStringLiteral("https://example.com/dir/page.html"));
    EXPECT_TRUE(element.SecureProtocol());
    EXPECT_EQ(element.BaseURIStr(), QStringLiteral("https://example.com/dir/page.html"));
    // "../" leaves /dir/, so the target becomes /moved/other.html on the same host. The base
    // address moves to the target, while URI() goes on giving the address first requested.
    element.SetRedirectedURI(QStringLiteral("../moved/other.html"));
    EXPECT_TRUE(element.Redirected());
    EXPECT_EQ(element.RedirectCount(), 1);
    EXPECT_EQ(element.BaseURIStr(), QStringLiteral("https://example.com/moved/other.html"));
    // An absolute address on another host and without TLS: the host follows it and the count
    // grows, but the secure mark still speaks for the https request.
    element.SetRedirectedURI(QStringLiteral("http://plain.example/x"));
    EXPECT_EQ(element.RedirectCount(), 2);
    EXPECT_EQ(element.Host(), QStringLiteral("plain.example"));
    EXPECT_TRUE(element.SecureProtocol()) << "a redirect does not change the request's mark";
    EXPECT_EQ(element.URI().URI(), QStringLiteral("https://example.com/dir/page.html"));
}

struct TLocalCase {
    const char* Name;
    const char16_t* Resource;
    const char16_t* Document; // nullptr: no document asks
    bool Allowed;
};

// A load is refused only when a document that is not local asks for a local file. A data: page
// counts as not local, and without a document the user is the one asking, which is allowed.
// Treating a null document like a remote one would stop the user from opening files.
TEST_F(ResourceElement, OnlyLocalDocumentsLoadLocalFiles) {
    const TLocalCase cases[] = {
        {"RemotePageImage", u"http://example.com/a.png", u"https://example.com/", true},
        {"RemotePageAskingForLocalFile", u"file:///etc/passwd", u"http://evil.example/", false},
        {"SecurePageAskingForLocalFile", u"file:///home/u/a.css", u"https://example.com/", false},
        {"DataPageAskingForLocalFile", u"file:///home/u/a.png", u"data:text/html,<img>", false},
        {"LocalPageAskingForLocalFile", u"file:///home/u/a.png", u"file:///home/u/page.html", true},
        {"LocalPageAskingForRemoteImage", u"http://example.com/a.png", u"file:///home/u/page.html", true},
        {"UserOpeningLocalFile", u"file:///home/u/page.html", nullptr, true},
    };
    for (const TLocalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TURI resource;
        resource.SetURI(QString::fromUtf16(c.Resource));
        TURI document;
        if (c.Document != nullptr)
            document.SetURI(QString::fromUtf16(c.Document));
        // The rule is a static method, so it needs just the two addresses and no element. A row
        // without a document must pass a null pointer, since an empty address object would be a
        // different question.
        EXPECT_EQ(
            TResourceElement::LocalResourceAllowed(resource, c.Document != nullptr ? &document : nullptr),
            c.Allowed);
    }
}

// Contents.

TEST(ResourceElementData, RawBytesRoundTripThroughStreamsAndBuffers) {
    // Split so that the zero byte does not swallow the letters after it as hex digits.
    const QByteArray body("\x00\x01\xff\xfe zero\x00"
                          "bytes!",
                          16);
    TResourceElement element(1);
    QBuffer input;
    input.setData(body);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    // Moves the source off its start to show that loading takes the whole content and not just
    // what follows the current position.
    ASSERT_TRUE(input.seek(5));
    ASSERT_TRUE(element.LoadFromStream(&input));
    EXPECT_EQ(input.pos(), 0) << "the source is left at its start";
    // 4 leading bytes, 5 for " zero", 1 zero byte and 6 for "bytes!" make 16. A body treated as a
    // C string would end at its first byte, which is zero.
    EXPECT_EQ(element.StreamSize(), 16);
    QBuffer output;
    ASSERT_TRUE(output.open(QIODevice::ReadWrite));
    ASSERT_TRUE(element.SaveToStream(&output));
    EXPECT_EQ(output.pos(), 0);
    EXPECT_EQ(output.data(), body);
    TResourceElement copy(2);
    ASSERT_TRUE(copy.CopyFromBuffer(body.constData(), body.size()));
    QByteArray buffer;
    ASSERT_TRUE(copy.CopyToBuffer(buffer));
    EXPECT_EQ(buffer, body);
    // A null pointer, a length of zero and an empty stream are each refused before the old data is
    // dropped, so the 16 bytes must still be there afterwards.
    EXPECT_FALSE(copy.CopyFromBuffer(nullptr, 4));
    EXPECT_FALSE(copy.CopyFromBuffer(body.constData(), 0));
    QBuffer empty;
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_FALSE(copy.CopyFileStream(&empty));
    EXPECT_EQ(copy.StreamSize(), 16) << "refused copies keep the data";
    copy.DestroyRawStream();
    EXPECT_EQ(copy.StreamSize(), 0);
    // With the raw stream gone there is nothing to save, and that is reported as a failure rather
    // than as an empty result.
    EXPECT_FALSE(copy.SaveToStream(buffer));
}

// Decoded asks for the text to be stored as UTF-16 whatever the charset says; otherwise Bytes is
// the text encoded in CharSet.
struct TTextCase {
    const char* Name;
    const char16_t* CharSet;
    bool Decoded;
    const char16_t* Text;
    QByteArray Bytes;
};

TEST_F(ResourceElement, TextBecomesBytesInItsCharset) {
    // The letter é separates the encodings: E9 in windows-1252, C3 A9 in UTF-8, and E9 00 in
    // little-endian UTF-16. An empty or unknown charset name falls back to UTF-8. The UTF-16 row
    // states its length of 4 because QByteArray would otherwise stop at the first zero byte.
    const TTextCase cases[] = {
        {"Koi8r", u"koi8-r", false, u"Привет", QByteArray("\xf0\xd2\xc9\xd7\xc5\xd4")},
        {"Windows1252", u"windows-1252", false, u"café", QByteArray("caf\xe9")},
        {"NoCharsetIsUTF8", u"", false, u"café", QByteArray("caf\xc3\xa9")},
        {"UnknownCharsetIsUTF8", u"x-no-such-set", false, u"café", QByteArray("caf\xc3\xa9")},
        {"DecodedIsUTF16", u"koi8-r", true, u"é!", QByteArray("\xe9\x00!\x00", 4)},
    };
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement element(1);
        element.SetCharSet(QString::fromUtf16(c.CharSet));
        ASSERT_TRUE(element.CopyString(QString::fromUtf16(c.Text), c.Decoded));
        QByteArray bytes;
        ASSERT_TRUE(element.SaveToStream(bytes));
        EXPECT_EQ(bytes, c.Bytes);
    }
    TResourceElement element(1);
    // A null string is refused, not stored as an empty body.
    EXPECT_FALSE(element.CopyString(QString(), false));
}

TEST_F(ResourceElement, CopiedResultKeepsTypeCharsetAndBody) {
    TTextResourceElement source(1);
    source.SetURI(QStringLiteral("https://example.com/"));
    source.SetContentType(QStringLiteral("text/html; charset=koi8-r"));
    source.SetCacheControl(QStringLiteral("public, max-age=60"));
    source.SetETag(QStringLiteral("\"e\""));
    source.SetDownloadPriority(1);
    ASSERT_TRUE(source.LoadFromStream(QByteArray("<p>")));

    // The body is already loaded at this point, so the refusal comes from the missing contents
    // mark alone.
    TTextResourceElement withoutContents(2);
    EXPECT_FALSE(withoutContents.CopyResource(&source)) << "the source has no contents and is no cache copy";

    source.SetHasContents(true);
    TTextResourceElement target(3);
    // Starts above the source's 1, so that the copy has to lower it.
    target.SetDownloadPriority(4);
    ASSERT_TRUE(target.CopyResource(&source));
    QByteArray body;
    ASSERT_TRUE(target.SaveToStream(body));
    EXPECT_EQ(body, QByteArray("<p>"));
    EXPECT_EQ(target.ContentType(), QStringLiteral("text/html"));
    EXPECT_EQ(target.CharSet(), QStringLiteral("koi8-r"));
    EXPECT_EQ(target.CharSetValue(), source.CharSetValue());
    EXPECT_EQ(target.CacheControl().cc_Max_Age(), 60);
    EXPECT_EQ(target.ETag(), QStringLiteral("\"e\""));
    EXPECT_EQ(target.DownloadPriority(), 1) << "a copied priority may go down";
    // The target was never given an address of its own; the mark arrives with the copy.
    EXPECT_TRUE(target.SecureProtocol());
    EXPECT_TRUE(target.HasContents());
}

// Times is how often the same element is saved into one folder, and LastFile is the name that the
// last of those saves must report.
struct TSaveCase {
    const char* Name;
    const char16_t* Address;
    const char16_t* ContentType;
    int32_t Times;
    const char16_t* LastFile;
};

// The directives read back from the text last written, on the element itself and on one that copies
// its result, whichever texts came before: none, one, or an empty one after another.
TEST(ResourceElementCaching, DirectivesFollowTheLastCacheControlText) {
    // Before and Written are separate steps: null skips the call to SetCacheControl, while an
    // empty text makes the call with nothing in it. MaxAge is TCacheControl::Absent when the last
    // text has no max-age, which keeps it apart from max-age=0.
    struct TCase {
        const char* Name;
        const char16_t* Before; // null: never written
        const char16_t* Written;
        int32_t MaxAge;
        bool NoStore;
    };
    const TCase cases[] = {
        {"NeverWritten", nullptr, nullptr, TCacheControl::Absent, false},
        {"EmptyOnAFreshElement", nullptr, u"", TCacheControl::Absent, false},
        {"FirstText", nullptr, u"max-age=60", 60, false},
        {"TextReplaced", u"no-store", u"max-age=5", 5, false},
        {"EmptyAfterAText", u"no-store, max-age=5", u"", TCacheControl::Absent, false},
        {"TextAfterAnEmptyOne", u"", u"no-store", TCacheControl::Absent, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextResourceElement element(1);
        if (c.Before != nullptr)
            element.SetCacheControl(QString::fromUtf16(c.Before));
        if (c.Written != nullptr)
            element.SetCacheControl(QString::fromUtf16(c.Written));
        // QString treats a null and an empty string as equal, so one expected value covers both a
        // text never written and an empty one.
        const QString text = c.Written != nullptr ? QString::fromUtf16(c.Written) : QString();
        // The copy's own earlier text must not survive a copy from a source without one.
        TTextResourceElement copy(2);
        copy.SetCacheControl(QStringLiteral("private, max-age=99"));
        // CopyResource refuses a source without contents, so a body and the mark are needed even
        // though only the directives are of interest.
        ASSERT_TRUE(element.LoadFromStream(QByteArray("x")));
        element.SetHasContents(true);
        ASSERT_TRUE(copy.CopyResource(&element));
        // The casts give both pointers one type, which the braced list needs. The same checks then
        // run on the original and on the copy.
        for (const TResourceElement* read :
             {static_cast<const TResourceElement*>(&element), static_cast<const TResourceElement*>(&copy)}) {
            EXPECT_EQ(read->CacheControl().RawValue(), text);
            EXPECT_EQ(read->CacheControl().cc_Max_Age(), c.MaxAge);
            EXPECT_EQ(read->CacheControl().cc_No_Store(), c.NoStore);
            // "private" appears only in the copy's earlier text, so finding it here would mean
            // that the copy merged the directives instead of replacing them.
            EXPECT_FALSE(read->CacheControl().cc_Private());
            EXPECT_EQ(read->IsCacheableOnRAM(), !c.NoStore);
        }
    }
}

// A reader that holds the directives keeps reading the element's own: a later text updates them in
// place rather than freeing what the reader holds.
TEST(ResourceElementCaching, HeldDirectivesSeeALaterText) {
    TResourceElement element(1);
    element.SetCacheControl(QStringLiteral("max-age=60"));
    // Held as a reference, not a copy, across the two later writes. If a setter replaced the
    // object, this would dangle.
    const TCacheControl& held = element.CacheControl();
    element.SetCacheControl(QStringLiteral("no-store"));
    EXPECT_TRUE(held.cc_No_Store());
    element.SetCacheControl(QString());
    // Compares addresses: even clearing the text must keep the same object, not swap in a shared
    // empty one.
    EXPECT_EQ(&element.CacheControl(), &held);
    EXPECT_FALSE(held.cc_No_Store());
}

// The message headers a text carries read back as set, each apart from the others, and an element
// that never had them (or another element) reads them empty.
TEST(ResourceElementKinds, TextMessageHeadersReadBackAsSet) {
    TTextResourceElement message(1);
    TTextResourceElement page(2);
    EXPECT_TRUE(message.MsgFrom().isEmpty());
    message.SetMsgSubject(QStringLiteral("Re: cache"));
    EXPECT_EQ(message.MsgSubject(), QStringLiteral("Re: cache"));
    // Asked again once the subject is set, because storing one header must not make another read
    // as anything but empty.
    EXPECT_TRUE(message.MsgFrom().isEmpty());
    message.SetMsgFrom(QStringLiteral("ann@example.com"));
    message.SetMsgTo(QStringLiteral("bob@example.com"));
    message.SetMsgDate(QStringLiteral("Tue, 15 Dec 2026 10:00:00 +0000"));
    EXPECT_EQ(message.MsgFrom(), QStringLiteral("ann@example.com"));
    EXPECT_EQ(message.MsgTo(), QStringLiteral("bob@example.com"));
    EXPECT_EQ(message.MsgSubject(), QStringLiteral("Re: cache"));
    EXPECT_EQ(message.MsgDate(), QStringLiteral("Tue, 15 Dec 2026 10:00:00 +0000"));
    EXPECT_TRUE(page.MsgFrom().isEmpty());
    EXPECT_TRUE(page.MsgTo().isEmpty());
    EXPECT_TRUE(page.MsgSubject().isEmpty());
    EXPECT_TRUE(page.MsgDate().isEmpty());
}

TEST_F(ResourceElement, SavedFileNamesComeFromTheAddress) {
    // The name comes from the last path segment, so the dot in "v1.2" gives "readme" no extension
    // and .htm is added. "b.tar.gz" keeps its own despite text/html. "..%2F..%2Fescape" is cut
    // after its last decoded slash, leaving "escape". With no file name left, as in "/a/..", the
    // host is used.
    const TSaveCase cases[] = {
        {"NoFileNameGivesHostAndHtm", u"http://example.com/", u"text/html", 1, u"example.com.htm"},
        {"SegmentWithoutDotGetsDefaultExtension", u"http://example.com/v1.2/readme", u"text/html", 1,
         u"readme.htm"},
        {"OwnExtensionKept", u"http://example.com/a/b.tar.gz", u"text/html", 1, u"b.tar.gz"},
        {"SecondSaveIsNumbered", u"http://example.com/page.html", u"text/html", 2, u"page (1).html"},
        {"ThirdSaveIsNumbered", u"http://example.com/page.html", u"text/html", 3, u"page (2).html"},
        {"OnlyDotNameBecomesFile", u"http://example.com/.htaccess", u"text/html", 1, u"File.htaccess"},
        {"EncodedSlashStaysInTheFolder", u"http://example.com/..%2F..%2Fescape", u"text/html", 1,
         u"escape.htm"},
        {"DotDotSegmentIsNoFile", u"http://example.com/a/..", u"text/html", 1, u"example.com.htm"},
    };
    for (const TSaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each row: numbering depends on the files already there, so a shared
        // folder would let page.html of one row change the name in the next.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        TTextResourceElement element(1);
        element.SetURI(QString::fromUtf16(c.Address));
        element.SetContentType(QString::fromUtf16(c.ContentType));
        ASSERT_TRUE(element.LoadFromStream(QByteArray("body")));
        QString saved;
        for (int32_t i = 0; i < c.Times; ++i)
            ASSERT_TRUE(element.SaveToDirectory(folder.path(), &saved));
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        // One file for each save shows that later saves took a new name and overwrote nothing.
        EXPECT_EQ(files.size(), c.Times) << files.join(u' ').toStdString();
        const QString expected = QString::fromUtf16(c.LastFile);
        EXPECT_EQ(saved, folder.filePath(expected));
        EXPECT_EQ(QFileInfo(saved).absolutePath(), QDir(folder.path()).absolutePath())
            << "never outside the folder";
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("body"));
    }
}

// The two ways of saving ask for different things. SaveToDirectory needs only raw data, as the
// test before this one shows by never setting the mark; SaveToFile also needs the contents mark.
TEST_F(ResourceElement, SavingAFileNeedsContents) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("out.bin"));
    TResourceElement element(1);
    element.SetURI(QStringLiteral("http://example.com/out.bin"));
    EXPECT_FALSE(element.SaveToDirectory(folder.path())) << "no raw data";
    ASSERT_TRUE(element.LoadFromStream(QByteArray("x")));
    EXPECT_FALSE(element.SaveToFile(path)) << "not processed into contents";
    // The refusal has to come before the file is opened, or an empty file would be left behind.
    EXPECT_FALSE(QFile::exists(path));
    element.SetHasContents(true);
    ASSERT_TRUE(element.SaveToFile(path));
    TResourceElement reader(2);
    ASSERT_TRUE(reader.LoadFromFile(path));
    EXPECT_EQ(reader.StreamSize(), 1);
    EXPECT_FALSE(reader.LoadFromFile(folder.filePath(QStringLiteral("missing"))));
}

// Name2 is the archive name passed to the unpacking call, Existing a file put in the folder
// beforehand to take the wanted name, and Written the name expected in the end.
struct TUnpackCase {
    const char* Name;
    const char16_t* Name2;
    const char16_t* Existing; // nullptr: none
    const char16_t* Written;
};

TEST(ResourceElementData, UnpackedFileIsNamedAfterTheArchive) {
    const QByteArray plain("unpacked text");
    QBuffer source;
    source.setData(plain);
    QBuffer packed;
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && packed.open(QIODevice::ReadWrite));
    // Packed once and loaded into a new element for each row, so the rows differ in names only.
    ASSERT_TRUE(ZlibCompressStream(&source, &packed));
    // ".gz" is cut only in lower case, so "x.GZ" stays whole. When "x.tar" is taken, the number
    // goes before the last extension without a blank, "x(1).tar", unlike the "page (1).html" of
    // saved pages. Folders in the name are dropped, so "../../x.gz" is written as "x" inside the
    // folder.
    const TUnpackCase cases[] = {
        {"GzExtensionCut", u"x.tar.gz", nullptr, u"x.tar"},
        {"TakenNameNumberedWithoutBlank", u"x.tar.gz", u"x.tar", u"x(1).tar"},
        {"OtherCaseKept", u"x.GZ", nullptr, u"x.GZ"},
        {"NoExtensionNumbered", u"data", u"data", u"data(1)"},
        {"PathInNameIgnored", u"../../x.gz", nullptr, u"x"},
    };
    for (const TUnpackCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (c.Existing != nullptr) {
            QFile existing(folder.filePath(QString::fromUtf16(c.Existing)));
            // Opening for writing creates the empty file, and the end of this block closes it
            // before the unpacking looks for a free name.
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        }
        TResourceElement element(1);
        ASSERT_TRUE(element.LoadFromStream(packed.data()));
        QString saved;
        ASSERT_TRUE(element.DecompressZLIBStream(folder.path(), QString::fromUtf16(c.Name2), &saved));
        EXPECT_EQ(saved, folder.filePath(QString::fromUtf16(c.Written)));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), plain);
    }
}

TEST(ResourceElementData, UnpackingBadDataLeavesNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TResourceElement element(1);
    EXPECT_FALSE(element.DecompressZLIBStream(folder.path(), QStringLiteral("a.gz"))) << "no raw data";
    ASSERT_TRUE(element.LoadFromStream(QByteArray("not compressed at all")));
    EXPECT_FALSE(element.DecompressZLIBStream(folder.path(), QStringLiteral("a.gz")));
    // Covers both refusals at once: neither the element without data nor the one with unreadable
    // data may leave an output file, not even an empty or partial one.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(ResourceElementKinds, FavIconMarkDecidesAlwaysStore) {
    TImageResourceElement image(1, false);
    TTextResourceElement text(2);
    EXPECT_FALSE(image.AlwaysStore());
    image.SetIsFavIcon(true);
    // The call is accepted on a text element but has no effect, so callers can set the mark
    // without first asking for the kind.
    text.SetIsFavIcon(true);
    EXPECT_TRUE(image.IsFavIcon() && image.AlwaysStore());
    EXPECT_FALSE(text.IsFavIcon() || text.AlwaysStore()) << "only images keep the mark";
}

} // namespace
