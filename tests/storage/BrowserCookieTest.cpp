#include "storage/BrowserCookie.h"

#include <memory>
#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"
#include "storage/CookieList.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

constexpr double Second = 1.0 / 86400.0;
// A fixed "now" for every row: 2024-03-15 12:00:00 UTC.
constexpr TDateTime Now = 45366.5;

class WithSchemeTable : public ::testing::Test {
protected:
    TScopedLookupLists FTables;
};

struct TCookieSpec {
    const char16_t* Domain;
    const char16_t* Path;
    bool HostOnly = false;
    bool Secure = false;
    bool Persistent = true;
    TDateTime Expires = Now + 3600 * Second;
};

TBrowserCookie Make(const TCookieSpec& aSpec) {
    TBrowserCookie cookie;
    cookie.SetName(QStringLiteral("n"));
    cookie.SetValue(QStringLiteral("v"));
    cookie.SetDomain(QString::fromUtf16(aSpec.Domain));
    cookie.SetPath(QString::fromUtf16(aSpec.Path));
    cookie.SetHostOnly(aSpec.HostOnly);
    cookie.SetSecure(aSpec.Secure);
    cookie.SetPersistent(aSpec.Persistent);
    cookie.SetExpires(aSpec.Expires);
    return cookie;
}

struct TScopeCase {
    const char* Name;
    TCookieSpec Cookie;
    const char16_t* Address;
    bool Applies;
};

const TScopeCase ScopeCases[] = {
    // Domains.
    {"DomainCookieOnSubdomain", {u"example.com", u"/"}, u"http://b.example.com/", true},
    {"DomainCookieOnDomainItself", {u"example.com", u"/"}, u"http://example.com/", true},
    {"DomainCookieOnDeeperSubdomain", {u"example.com", u"/"}, u"http://x.y.example.com/a", true},
    {"DomainCookieNotOnLookalikeHost", {u"example.com", u"/"}, u"http://badexample.com/", false},
    {"DomainCookieNotOnOtherSite", {u"example.com", u"/"}, u"http://example.org/", false},
    {"DomainCookieNotOnParentDomain", {u"a.example.com", u"/"}, u"http://example.com/", false},
    {"DomainInOtherCase", {u"Example.COM", u"/"}, u"http://b.example.com/", true},
    {"HostInOtherCase", {u"example.com", u"/"}, u"http://B.EXAMPLE.com/", true},
    {"HostOnlyCookieOnItsHost",
     {.Domain = u"a.example.com", .Path = u"/", .HostOnly = true},
     u"http://a.example.com/",
     true},
    {"HostOnlyCookieOnItsHostInOtherCase",
     {.Domain = u"a.example.com", .Path = u"/", .HostOnly = true},
     u"http://A.Example.Com/",
     true},
    {"HostOnlyCookieNotOnSubdomain",
     {.Domain = u"a.example.com", .Path = u"/", .HostOnly = true},
     u"http://b.a.example.com/",
     false},
    // IP address hosts: only the very same address.
    {"DomainCookieNotOnIPv4InsideIt", {u"2.3.4", u"/"}, u"http://1.2.3.4/", false},
    {"DomainCookieNotOnIPv4EndingInIt", {u"0.1", u"/"}, u"http://10.0.0.1/x", false},
    {"DomainCookieOnItsOwnIPv4", {u"10.0.0.1", u"/"}, u"http://10.0.0.1/x", true},
    {"HostOnlyCookieOnItsIPv4",
     {.Domain = u"127.0.0.1", .Path = u"/", .HostOnly = true},
     u"http://127.0.0.1:8080/",
     true},
    {"HostOnlyCookieNotOnOtherIPv4",
     {.Domain = u"127.0.0.1", .Path = u"/", .HostOnly = true},
     u"http://127.0.0.2/",
     false},
    {"HostOnlyCookieOnItsIPv6",
     {.Domain = u"[::1]", .Path = u"/", .HostOnly = true},
     u"http://[::1]:8080/",
     true},
    {"DomainCookieNotOnIPv6EndingInIt", {u"1]", u"/"}, u"http://[::0.0.1]/", false},
    // Paths.
    {"RootPathOnAddressWithoutPath", {u"example.com", u"/"}, u"http://example.com", true},
    {"PathEqualToRequestPath", {u"example.com", u"/docs"}, u"http://example.com/docs", true},
    {"PathEqualToWholeFilePath",
     {u"example.com", u"/docs/page.html"},
     u"http://example.com/docs/page.html",
     true},
    {"PathOnFileInIt", {u"example.com", u"/docs"}, u"http://example.com/docs/x.html", true},
    {"PathOnFileInSubfolder", {u"example.com", u"/docs"}, u"http://example.com/docs/sub/y.html", true},
    {"PathEndingInSlashOnFileInIt", {u"example.com", u"/docs/"}, u"http://example.com/docs/x.html", true},
    {"PathEndingInSlashNotOnFolderWithoutSlash",
     {u"example.com", u"/docs/"},
     u"http://example.com/docs",
     false},
    {"PathNotOnLongerSegment", {u"example.com", u"/docs"}, u"http://example.com/docsx/y.html", false},
    {"PathNotOnOtherFolder", {u"example.com", u"/docs"}, u"http://example.com/x.html", false},
    {"PathInOtherCaseDoesNotMatch", {u"example.com", u"/Docs"}, u"http://example.com/docs/x.html", false},
    {"FilePathNotOnItsFolder", {u"example.com", u"/docs/page.html"}, u"http://example.com/docs/", false},
    // Secure.
    {"SecureNotOverHttp",
     {.Domain = u"example.com", .Path = u"/", .Secure = true},
     u"http://example.com/",
     false},
    {"SecureOverHttps",
     {.Domain = u"example.com", .Path = u"/", .Secure = true},
     u"https://example.com/",
     true},
    {"SecureOverHttpsInCapitals",
     {.Domain = u"example.com", .Path = u"/", .Secure = true},
     u"HTTPS://example.com/",
     true},
    {"PlainOverHttps", {u"example.com", u"/"}, u"https://example.com/", true},
    // Expiry.
    {"PersistentExpiredASecondAgo",
     {.Domain = u"example.com", .Path = u"/", .Expires = Now - Second},
     u"http://example.com/",
     false},
    {"PersistentExpiringNow",
     {.Domain = u"example.com", .Path = u"/", .Expires = Now},
     u"http://example.com/",
     true},
    {"SessionCookieIgnoresExpiry",
     {.Domain = u"example.com", .Path = u"/", .Persistent = false, .Expires = Now - Second},
     u"http://example.com/",
     true},
};

class CookieScope : public WithSchemeTable, public ::testing::WithParamInterface<TScopeCase> {};

TEST_P(CookieScope, DecidesWhetherTheCookieGoesWithTheRequest) {
    const TScopeCase& c = GetParam();
    TURI uri;
    uri.SetURI(QString::fromUtf16(c.Address));
    EXPECT_EQ(Make(c.Cookie).CheckScope(uri, Now), c.Applies)
        << "host " << uri.Host().toStdString() << ", path " << uri.Path().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, CookieScope, ::testing::ValuesIn(ScopeCases),
                         [](const ::testing::TestParamInfo<TScopeCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

TEST(BrowserCookie, StartsPersistentCreatedNowWithoutMaxAge) {
    const TDateTime before = UTCNow();
    const TBrowserCookie cookie;
    const TDateTime after = UTCNow();
    EXPECT_TRUE(cookie.Persistent());
    EXPECT_FALSE(cookie.Secure() || cookie.HTTPonly() || cookie.HostOnly() || cookie.MustFree());
    EXPECT_EQ(cookie.MaxAge(), TBrowserCookie::NoMaxAge);
    EXPECT_EQ(cookie.Expires(), 0.0);
    EXPECT_TRUE(cookie.Path().isEmpty());
    EXPECT_GE(cookie.Creation(), before);
    EXPECT_LE(cookie.Creation(), after);
}

TEST(BrowserCookie, LifetimeCapShortensOnlyLaterExpiries) {
    struct TCase {
        const char* Name;
        TDateTime Expires;
        int32_t Cap;
        TDateTime Expected;
    };
    const TCase cases[] = {
        {"LaterIsShortened", Now + 30, 7, Now + 7},
        {"EarlierStays", Now + 3, 7, Now + 3},
        {"NoCapChangesNothing", Now + 30000, TBrowserCookie::NoLifetimeCap, Now + 30000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBrowserCookie cookie;
        cookie.SetExpires(c.Expires);
        cookie.CheckMaxLifetime(c.Cap, Now);
        EXPECT_DOUBLE_EQ(cookie.Expires(), c.Expected);
    }
}

TBrowserCookie* NewCookie(const char16_t* aName, const char16_t* aPath, TDateTime aCreation, bool aMustFree) {
    auto* cookie = new TBrowserCookie();
    cookie->SetName(QString::fromUtf16(aName));
    cookie->SetValue(QString::fromUtf16(aName).toUpper());
    cookie->SetPath(QString::fromUtf16(aPath));
    cookie->SetCreation(aCreation);
    cookie->SetMustFree(aMustFree);
    return cookie;
}

TEST(CookieList, HeaderOrdersByPathLengthThenCreation) {
    TCookieList list;
    list.Add(NewCookie(u"root", u"/", Now - 100 * Second, true));
    list.Add(NewCookie(u"young", u"/docs", Now, true));
    list.Add(NewCookie(u"deep", u"/docs/sub", Now, true));
    list.Add(NewCookie(u"old", u"/abcd", Now - 50 * Second, true));
    list.SortCookies();
    QString header;
    list.GetCookieHeader(header);
    EXPECT_EQ(header, QStringLiteral("deep=DEEP; old=OLD; young=YOUNG; root=ROOT"));
}

TEST(CookieList, HeaderOfEmptyAndSingleLists) {
    TCookieList list;
    QString header;
    list.GetCookieHeader(header);
    EXPECT_TRUE(header.isEmpty());
    list.Add(NewCookie(u"a", u"/", Now, true));
    list.GetCookieHeader(header);
    EXPECT_EQ(header, QStringLiteral("a=A"));
}

TEST(CookieList, FreesOnlyTheCookiesItOwns) {
    const std::unique_ptr<TBrowserCookie> session(NewCookie(u"session", u"/", Now, false));
    {
        TCookieList list;
        list.Add(session.get());
        list.Add(NewCookie(u"stored", u"/", Now, true));
    }
    // The session cookie belongs to the hub and must still be whole (a sanitizer build catches a
    // cookie freed by the list).
    EXPECT_EQ(session->Name(), QStringLiteral("session"));
}

} // namespace
