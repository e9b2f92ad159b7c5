/*
 * Drives a real cookie store on a temporary file and checks which cookies it keeps, sends, lists
 * and deletes. Cookies are built from short specs and stored, and most checks then compare the
 * Cookie header produced for an address or query the table directly. The clock is a value the
 * tests set, so expiry needs no waiting, and a restart opens the same file again. Listing and
 * deletion go as messages to the store's thread and are judged by the reply. The last tests count
 * SQL statements to show when a look-up is answered from memory.
 */
#include "storage/CookiesDBThread.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/BrowserCookie.h"
#include "storage/CookieList.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeBrowserHub.h"
#include "storage/SQLiteStatement.h"
#include "storage/StoreThreadTestSupport.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

namespace {

const TDateTime Now = At(2024, 3, 15, 12, 0, 0);

// Counts the statements the store's connection runs, once StartCounting has hooked the connection.
class TCountingCookieStore : public TStoreUnderTest<TCookiesDBThread> {
public:
    using TStoreUnderTest<TCookiesDBThread>::TStoreUnderTest;

    // Call this after the cookies are stored, so that their own SQL is not counted.
    void StartCounting() {
        const TDBMutexLock lock(*this);
        TSQLiteStatement statement;
        // This statement is prepared but not run. It is there to reach the store's connection
        // through sqlite3_db_handle.
        ASSERT_TRUE(lock.Owned() && PrepareStatement(QStringLiteral("SELECT 1;"), statement));
        sqlite3_trace_v2(sqlite3_db_handle(statement.Handle()), SQLITE_TRACE_STMT, &Count, &FRun);
        FRun = 0;
    }
    // Reads and clears in one atomic step, so each case sees just the statements run since the
    // previous call.
    [[nodiscard]] int TakeRunCount() { return FRun.exchange(0); }

private:
    // SQLite calls this as a statement starts to run. A static function has no object, so the
    // counter itself arrives as aContext.
    static int Count(unsigned, void* aContext, void*, void*) {
        ++*static_cast<std::atomic<int>*>(aContext);
        return 0;
    }

    std::atomic<int> FRun {0};
};

using TTestCookieStore = TCountingCookieStore;

// By default a cookie was made a minute ago and has an hour to live, so a test spells out just the
// fields it is about.
struct TCookieSpec {
    const char16_t* Name;
    const char16_t* Domain;
    const char16_t* Path;
    bool HostOnly = false;
    bool Secure = false;
    TDateTime Expires = Now + 3600 * Second;
    TDateTime Creation = Now - 60 * Second;
};

TBrowserCookie Make(const TCookieSpec& aSpec) {
    TBrowserCookie cookie;
    cookie.SetName(QString::fromUtf16(aSpec.Name));
    // The value is the name in capitals, so "sid" holds "SID" and a header such as "docs=DOCS"
    // shows that name and value stayed together.
    cookie.SetValue(QString::fromUtf16(aSpec.Name).toUpper());
    cookie.SetDomain(QString::fromUtf16(aSpec.Domain));
    cookie.SetPath(QString::fromUtf16(aSpec.Path));
    cookie.SetHostOnly(aSpec.HostOnly);
    cookie.SetSecure(aSpec.Secure);
    cookie.SetExpires(aSpec.Expires);
    cookie.SetCreation(aSpec.Creation);
    return cookie;
}

class CookieStore : public ::testing::Test {
protected:
    const TScopedLookupLists FTables;

    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        StartStore();
    }
    void TearDown() override { FStore.reset(); }

    void StartStore() {
        // The old store must be gone before its hub is replaced, because it was given a pointer to
        // that hub. It also has to let go of the file before the new store opens it.
        FStore.reset();
        FHub = std::make_unique<TFakeBrowserHub>();
        FStore =
            std::make_unique<TTestCookieStore>(FHub.get(), FFolder.filePath(QStringLiteral("cookies.db")));
        // Set before Start, because the store already removes expired cookies as it starts and
        // must judge them by the test's time.
        FStore->SetUTCClock([this] { return FNow.load(); });
        FStore->Start();
        const auto report = FHub->WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK) << "the cookie store did not open";
        EXPECT_EQ(report->Bit, 0x80u);
    }

    // The Cookie header the hub would send to aAddress for a page of aDocHost.
    QString Header(const QString& aAddress, const QString& aDocHost = QStringLiteral("example.com")) {
        TURI uri;
        uri.SetURI(aAddress);
        TCookieList list;
        (void)FStore->GetCookies(uri, aDocHost, list);
        // Sorting comes before the header is built, since the tests compare the order of the
        // cookies too. What GetCookies returns is ignored here: an empty list simply gives an
        // empty header.
        list.SortCookies();
        QString header;
        list.GetCookieHeader(header);
        return header;
    }

    QTemporaryDir FFolder;
    std::unique_ptr<TFakeBrowserHub> FHub;
    TReplyWindow FWindow;
    // Atomic because the store may ask for the time on its own thread while a test moves it. It is
    // declared before FStore and so outlives the store that reads it.
    std::atomic<TDateTime> FNow {Now};
    std::unique_ptr<TTestCookieStore> FStore;
};

TEST_F(CookieStore, StoredCookieComesBackWithEveryField) {
    TBrowserCookie stored = Make({u"sid", u"a.example.com", u"/docs", true, true});
    stored.SetHTTPonly(true);
    FStore->StoreCookie(stored);
    TURI uri;
    // The address has to be https, on exactly this host and below /docs, or the secure, host-only
    // cookie would be held back.
    uri.SetURI(QStringLiteral("https://a.example.com/docs/x.html"));
    TCookieList list;
    ASSERT_TRUE(FStore->GetCookies(uri, QStringList {QStringLiteral("a.example.com")}, list));
    ASSERT_EQ(list.Count(), 1);
    const TBrowserCookie& found = *list.Items[0];
    EXPECT_EQ(found.Name(), QStringLiteral("sid"));
    EXPECT_EQ(found.Value(), QStringLiteral("SID"));
    EXPECT_EQ(found.Domain(), QStringLiteral("a.example.com"));
    EXPECT_EQ(found.Path(), QStringLiteral("/docs"));
    // The file keeps times as text, so they are compared as doubles with a small tolerance rather
    // than bit for bit.
    EXPECT_DOUBLE_EQ(found.Creation(), stored.Creation());
    EXPECT_DOUBLE_EQ(found.Expires(), stored.Expires());
    EXPECT_TRUE(found.HostOnly() && found.Secure() && found.HTTPonly() && found.MustFree());
}

TEST_F(CookieStore, SameNameDomainAndPathReplacesTheCookie) {
    FStore->StoreCookie(Make({u"a", u"example.com", u"/"}));
    TBrowserCookie again = Make({u"a", u"example.com", u"/"});
    again.SetValue(QStringLiteral("new"));
    FStore->StoreCookie(again);
    // Another path makes another cookie, so this one is added beside the first instead of
    // replacing it. In the header it comes first because /docs is longer than /.
    FStore->StoreCookie(Make({u"a", u"example.com", u"/docs"}));
    EXPECT_EQ(FStore->Column(QStringLiteral("SELECT ck_value FROM cookies ORDER BY id;")),
              (QStringList {QStringLiteral("new"), QStringLiteral("A")}));
    EXPECT_EQ(Header(QStringLiteral("http://example.com/docs/x")), QStringLiteral("a=A; a=new"));
}

// Among equal path lengths the header goes by creation; an update keeps the replaced cookie's, so a
// server updating a cookie does not move it behind the cookies set after it.
TEST_F(CookieStore, AnUpdatedCookieKeepsItsPlaceInTheHeader) {
    FStore->StoreCookie(
        Make({.Name = u"a", .Domain = u"example.com", .Path = u"/", .Creation = Now - 90 * Second}));
    FStore->StoreCookie(
        Make({.Name = u"b", .Domain = u"example.com", .Path = u"/", .Creation = Now - 60 * Second}));
    // The update claims to be made now, which is later than b. If that time were kept, the header
    // would read "b=B; a=new"; the old time of 90 seconds ago keeps a in front.
    TBrowserCookie update = Make({.Name = u"a", .Domain = u"example.com", .Path = u"/", .Creation = Now});
    update.SetValue(QStringLiteral("new"));
    FStore->StoreCookie(update);
    EXPECT_EQ(Header(QStringLiteral("http://example.com/")), QStringLiteral("a=new; b=B"));
}

TEST_F(CookieStore, MatchesRequestsAsTheCookieRulesSay) {
    // The creation times fix the order among equal paths: upper is 40 seconds old, domain 30 and
    // secure 20, so they are sent in that order. The host cookie has the default 60 and precedes
    // them all.
    const TCookieSpec stored[] = {
        {u"domain", u"example.com", u"/", false, false, Now + 3600 * Second, Now - 30 * Second},
        {u"upper", u"Example.COM", u"/", false, false, Now + 3600 * Second, Now - 40 * Second},
        {u"host", u"a.example.com", u"/", true},
        {u"docs", u"example.com", u"/docs"},
        {u"page", u"example.com", u"/docs/page.html"},
        {u"secure", u"example.com", u"/", false, true, Now + 3600 * Second, Now - 20 * Second},
        {u"expired", u"example.com", u"/", false, false, Now - Second},
        {u"other", u"example.org", u"/"},
        {u"ipsuffix", u"0.0.1", u"/"},
        {u"iphost", u"10.0.0.1", u"/", true},
    };
    for (const TCookieSpec& row : stored)
        FStore->StoreCookie(Make(row));
    struct TCase {
        const char* Name;
        const char16_t* Address;
        const char16_t* Header;
    };
    const TCase cases[] = {
        {"DomainOnSubdomainOverHttp", u"http://b.example.com/", u"upper=UPPER; domain=DOMAIN"},
        {"HostOnlyOnItsHost", u"http://a.example.com/x", u"host=HOST; upper=UPPER; domain=DOMAIN"},
        {"HostInCapitals", u"http://A.EXAMPLE.COM/x", u"host=HOST; upper=UPPER; domain=DOMAIN"},
        {"SecureOverHttps", u"https://example.com/", u"upper=UPPER; domain=DOMAIN; secure=SECURE"},
        {"PathEqualToRequest", u"http://example.com/docs", u"docs=DOCS; upper=UPPER; domain=DOMAIN"},
        {"LongestPathFirst", u"http://example.com/docs/page.html",
         u"page=PAGE; docs=DOCS; upper=UPPER; domain=DOMAIN"},
        {"NotOnLongerSegment", u"http://example.com/docsx/y", u"upper=UPPER; domain=DOMAIN"},
        {"NotOnLookalikeHost", u"http://badexample.com/", u""},
        {"OtherSite", u"http://www.example.org/", u"other=OTHER"},
        {"OnlyTheHostOnlyCookieOnAnIPAddress", u"http://10.0.0.1/", u"iphost=IPHOST"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Header(QString::fromUtf16(c.Address)), QString::fromUtf16(c.Header));
    }
}

TEST_F(CookieStore, ThirdPartyRefusalKeepsTheCookieBack) {
    FStore->StoreCookie(Make({u"a", u"example.com", u"/"}));
    // The refusal comes from the hub, so the cookie is held back although it is stored and matches
    // the address.
    FHub->RefuseCookieDomain(QStringLiteral("example.com"));
    EXPECT_TRUE(Header(QStringLiteral("http://example.com/")).isEmpty());
}

TEST_F(CookieStore, ExpiredCookiesAreNotSentAndGoAtTheNextStart) {
    FStore->StoreCookie(Make({u"short", u"example.com", u"/", false, false, Now + 10 * Second}));
    FStore->StoreCookie(Make({u"long", u"example.com", u"/", false, false, Now + 3600 * Second}));
    // One second past the end of the short cookie. The look-up leaves it out but does not delete
    // it, so the count below is still 2.
    FNow = Now + 11 * Second;
    EXPECT_EQ(Header(QStringLiteral("http://example.com/")), QStringLiteral("long=LONG"));
    EXPECT_EQ(FStore->Column(QStringLiteral("SELECT COUNT(*) FROM cookies;")),
              QStringList {QStringLiteral("2")});
    // FNow keeps its later value through the restart, so the starting store finds the short cookie
    // expired and deletes its row.
    StartStore();
    EXPECT_EQ(FStore->Column(QStringLiteral("SELECT ck_name FROM cookies;")),
              QStringList {QStringLiteral("long")});
}

TEST_F(CookieStore, ListingHandsTheCookiesOverOnce) {
    TFastList<TBrowserCookie> copied;
    EXPECT_FALSE(FStore->CopyResults(copied)) << "no listing yet";
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), DBM_SELECT_ALL_COOKIES).WParam, 0u) << "empty table";
    FStore->StoreCookie(Make({u"b", u"example.org", u"/"}));
    // Stored second but expected first in the list, so the listing does not follow the order of
    // storing.
    FStore->StoreCookie(Make({u"a", u"example.com", u"/"}));
    const auto reply = FWindow.Ask(FStore->ThreadID(), DBM_SELECT_ALL_COOKIES);
    EXPECT_EQ(reply.Msg, DBM_COOKIES_SELECTED);
    EXPECT_EQ(reply.WParam, 1u);
    ASSERT_TRUE(FStore->CopyResults(copied));
    ASSERT_EQ(copied.Count(), 2);
    EXPECT_EQ(copied.Items[0]->Domain(), QStringLiteral("example.com"));
    EXPECT_GT(copied.Items[0]->ID(), 0);
    EXPECT_FALSE(FStore->CopyResults(copied)) << "handed over already";
    // The id is copied out first, because ClearAndFree destroys the cookies that CopyResults
    // handed to this list.
    const int32_t id = copied.Items[0]->ID();
    copied.ClearAndFree();

    const auto deleted = FWindow.Ask(FStore->ThreadID(), DBM_DELETE_COOKIE, id);
    EXPECT_EQ(deleted.Msg, DBM_COOKIE_DELETED);
    EXPECT_EQ(deleted.WParam, 1u);
    EXPECT_EQ(deleted.LParam, id);
    EXPECT_EQ(FStore->Column(QStringLiteral("SELECT ck_name FROM cookies;")),
              QStringList {QStringLiteral("b")});
    const auto missing = FWindow.Ask(FStore->ThreadID(), DBM_DELETE_COOKIE, 9999);
    EXPECT_EQ(missing.WParam, 1u) << "the statement completes for an id that does not exist";
    EXPECT_EQ(missing.LParam, 9999);
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), DBM_DELETE_ALL_COOKIES).WParam, 1u);
    EXPECT_TRUE(FStore->Column(QStringLiteral("SELECT id FROM cookies;")).isEmpty());
}

TEST_F(CookieStore, FailedStoreHandsOutNothing) {
    FStore->StoreCookie(Make({u"a", u"example.com", u"/"}));
    // The cookie was stored while the store still worked, so the empty list comes from the status
    // and not from an empty table. The store still replies to messages, with 0 for failure.
    FStore->SetStatus(TDatabaseThread::DBSTATUS_FAILED);
    TURI uri;
    uri.SetURI(QStringLiteral("http://example.com/"));
    TCookieList list;
    EXPECT_FALSE(FStore->GetCookies(uri, QStringLiteral("example.com"), list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), DBM_DELETE_ALL_COOKIES).WParam, 0u);
}

} // namespace

namespace {

TEST_F(CookieStore, AHostWithoutACookieIsAnsweredWithoutAnySQL) {
    FStore->StoreCookie(Make({u"site", u"example.com", u"/"}));
    FStore->StoreCookie(Make({u"own", u"Shop.Example.NET", u"/", true}));
    FStore->StartCounting();
    struct TCase {
        const char* Address;
        bool AsksTheFile;
        const char* Header;
    };
    // The last case shows the limit of the memory check. The parent domain shop.example.net is
    // known, so the file is asked, and only then does the host-only flag rule the cookie out.
    const TCase cases[] = {
        {"http://other.test/", false, ""},
        {"http://example.org/", false, ""},
        {"http://notexample.com/", false, ""},
        {"http://example.com.evil.test/", false, ""},
        {"http://example.com/", true, "site=SITE"},
        {"http://WWW.Example.COM/a", true, "site=SITE"},
        {"http://shop.example.net/", true, "own=OWN"},
        {"http://www.shop.example.net/", true, ""},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Address);
        EXPECT_EQ(Header(QString::fromLatin1(item.Address)), QString::fromLatin1(item.Header));
        // Only whether any SQL ran is compared, so the number of statements a look-up takes may
        // change.
        EXPECT_EQ(FStore->TakeRunCount() > 0, item.AsksTheFile);
    }
}

TEST_F(CookieStore, TheDomainsInMemoryFollowDeletionsAndWritesOfAnotherConnection) {
    const TBrowserCookie cookie = Make({u"site", u"example.com", u"/"});
    FStore->StoreCookie(cookie);
    FStore->DeleteCookie(cookie);
    // Counting begins after the store and the delete, so a count of 0 speaks for the look-up
    // alone.
    FStore->StartCounting();
    EXPECT_EQ(Header(QStringLiteral("http://example.com/")), QString());
    EXPECT_EQ(FStore->TakeRunCount(), 0) << "a deleted cookie's domain still asked the file";

    // Another program sharing the file adds a cookie: the next look-up sees the file changed.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open16(FFolder.filePath(QStringLiteral("cookies.db")).utf16(), &other), SQLITE_OK);
    // The row bypasses StoreCookie, so the store can learn of this domain only from the file. The
    // dates use the store's own text format so that it can read and compare them.
    const QByteArray insert =
        QStringLiteral("INSERT INTO cookies (ck_name, ck_value, ck_domain, ck_path, ck_creation, ck_expires, "
                       "ck_httponly, ck_secure, ck_hostonly) VALUES ('late', 'LATE', 'late.example', '/', "
                       "'%1', '%2', 0, 0, 0);")
            .arg(TDatabaseThread::DateTimeToDBStr(Now), TDatabaseThread::DateTimeToDBStr(Now + 3600 * Second))
            .toUtf8();
    EXPECT_EQ(sqlite3_exec(other, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(Header(QStringLiteral("http://late.example/")), QStringLiteral("late=LATE"));
}

} // namespace
