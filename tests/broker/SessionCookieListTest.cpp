/*
 * Drives the in-memory list of session cookies through adding, searching, clearing and matching
 * against a request's address. Cookies built from short specs are handed over to the list, which
 * lends those that fit to a callback in a temporary TCookieList; the tests copy them out as
 * "name=value" strings and compare those. Two rules run through the cases: a cookie is replaced
 * when name, domain and path are equal, and the session list stays the owner of what it lends. The
 * last test repeats replacement and matching from several threads at once.
 */
#include "broker/cookies/SessionCookieList.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/BrowserCookie.h"
#include "storage/CookieList.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// The order of the fields matters, since the rows fill them by position. Secure comes last with a
// default, so that rows can leave it out.
struct CookieSpec {
    QString Name;
    QString Domain;
    QString Path;
    QString Value;
    bool Secure = false;
};

// Gives back a unique_ptr because AddSessionCookie takes ownership. Neither the creation time nor
// the host-only flag is set here, so a test that depends on one of them has to set it itself.
std::unique_ptr<TBrowserCookie> Make(const CookieSpec& aSpec) {
    auto cookie = std::make_unique<TBrowserCookie>();
    cookie->SetName(aSpec.Name);
    cookie->SetDomain(aSpec.Domain);
    cookie->SetPath(aSpec.Path);
    cookie->SetValue(aSpec.Value);
    cookie->SetSecure(aSpec.Secure);
    cookie->SetPersistent(false);
    return cookie;
}

// "name=value" of every cookie in the order the list hands them over.
QStringList Pairs(const TCookieList& aCookies) {
    // The strings are built as new ones, so the result can still be used after the callback has
    // returned and the borrowed list is gone.
    QStringList pairs;
    for (int32_t i = 0; i < aCookies.Count(); ++i)
        pairs << aCookies.Items[static_cast<size_t>(i)]->Name() + u'=' +
                     aCookies.Items[static_cast<size_t>(i)]->Value();
    return pairs;
}

// FTables is declared before FList and so is built first and destroyed last; the tables exist for
// as long as the list does.
class SessionCookieListTest : public ::testing::Test {
protected:
    // Addresses know their scheme only once the program's name tables exist.
    TScopedLookupLists FTables;

    static TURI Address(const QString& aText) {
        TURI uri;
        uri.SetURI(aText);
        return uri;
    }

    // The pairs UseMatchingCookies hands over for aAddress.
    QStringList Matching(const QString& aAddress,
                         const TSessionCookieList::TCookieFilter& aAllow = {}) const {
        // EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns one. If the callback does not run, pairs stays empty.
        QStringList pairs;
        EXPECT_TRUE(FList.UseMatchingCookies(Address(aAddress), aAllow,
                                             [&pairs](TCookieList& aCookies) { pairs = Pairs(aCookies); }));
        return pairs;
    }

    TSessionCookieList FList;
};

// Expected joins the answers to both requests. In each row a cookie fits exactly one of the two
// addresses, so its size is also the number of cookies the list must hold.
struct SecondCookieCase {
    const char* Name;
    CookieSpec Second;
    // What a request to http://example.com/x gets, then what one to http://example.org/x gets.
    QStringList Expected;
};

// The first cookie is always a=1 for example.com and "/".
const SecondCookieCase SecondCookieCases[] = {
    {"EqualNameDomainAndPathReplaces", {u"a"_s, u"example.com"_s, u"/"_s, u"2"_s}, {u"a=2"_s}},
    {"NameInOtherCaseIsAddedBeside", {u"A"_s, u"example.com"_s, u"/"_s, u"2"_s}, {u"A=2"_s, u"a=1"_s}},
    {"DomainInOtherCaseIsAddedBeside", {u"a"_s, u"Example.com"_s, u"/"_s, u"2"_s}, {u"a=2"_s, u"a=1"_s}},
    {"OtherPathIsAddedBeside", {u"a"_s, u"example.com"_s, u"/x"_s, u"2"_s}, {u"a=2"_s, u"a=1"_s}},
    {"OtherDomainIsAddedBeside", {u"a"_s, u"example.org"_s, u"/"_s, u"2"_s}, {u"a=1"_s, u"a=2"_s}},
};

// Names and domains are compared with their letter case when looking for a cookie to replace,
// though Example.com still matches a request to example.com. That is why the row with the other
// domain case ends with two cookies for one address.
TEST_F(SessionCookieListTest, AddingReplacesOnlyACookieOfEqualNameDomainAndPath) {
    for (const SecondCookieCase& c : SecondCookieCases) {
        SCOPED_TRACE(c.Name);
        TSessionCookieList list;
        list.AddSessionCookie(Make({u"a"_s, u"example.com"_s, u"/"_s, u"1"_s}));
        list.AddSessionCookie(Make(c.Second));
        ASSERT_EQ(list.Count(), c.Expected.size());
        // The second cookie must be the last entry: index 0 when it took the first one's place,
        // index 1 when it was added beside it.
        EXPECT_EQ(list.SearchSessionCookie(*Make(c.Second)), c.Expected.size() - 1);
        QStringList seen;
        for (const QString& address : {u"http://example.com/x"_s, u"http://example.org/x"_s}) {
            ASSERT_TRUE(list.UseMatchingCookies(Address(address), {},
                                                [&seen](TCookieList& aCookies) { seen += Pairs(aCookies); }));
        }
        EXPECT_EQ(seen, c.Expected);
    }
}

// A server updating a cookie must not move it behind the cookies set after it: among equal path
// lengths the header goes by creation, and an update keeps the replaced cookie's.
TEST_F(SessionCookieListTest, AnUpdatedCookieKeepsItsPlaceInTheHeader) {
    // Creation times are counted in days, so the three calls lie one day apart.
    const auto add = [this](const QString& aName, const QString& aValue, double aCreation) {
        auto cookie = Make({aName, u"example.com"_s, u"/"_s, aValue});
        cookie->SetCreation(aCreation);
        FList.AddSessionCookie(std::move(cookie));
    };
    add(u"a"_s, u"1"_s, 45000.0);
    add(u"b"_s, u"1"_s, 45001.0);
    // This replaces a=1 but must take over its creation time, 45000. Sorting then puts it before b
    // at 45001; with its own 45002 it would come out behind b.
    add(u"a"_s, u"2"_s, 45002.0);
    QStringList pairs;
    ASSERT_TRUE(
        FList.UseMatchingCookies(Address(u"http://example.com/"_s), {}, [&pairs](TCookieList& aCookies) {
            // The list hands cookies over last first, so b would lead here. SortCookies brings
            // them into header order, and the test is about that order.
            aCookies.SortCookies();
            pairs = Pairs(aCookies);
        }));
    EXPECT_EQ(pairs, (QStringList {u"a=2"_s, u"b=1"_s}));
}

TEST_F(SessionCookieListTest, SearchAndClear) {
    // This cookie is a search key and stays with the test. The search goes by name, domain and
    // path, so it later finds the separate cookie with the same three.
    const auto missing = Make({u"b"_s, u"example.com"_s, u"/"_s, u"1"_s});
    EXPECT_EQ(FList.SearchSessionCookie(*missing), -1);
    FList.AddSessionCookie(Make({u"a"_s, u"example.com"_s, u"/"_s, u"1"_s}));
    FList.AddSessionCookie(Make({u"b"_s, u"example.com"_s, u"/"_s, u"1"_s}));
    // A null pointer is ignored and leaves no empty slot: the count stays 2 and b keeps index 1.
    FList.AddSessionCookie(nullptr);
    EXPECT_EQ(FList.Count(), 2);
    EXPECT_EQ(FList.SearchSessionCookie(*missing), 1);

    FList.ClearSessionCookies();
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_EQ(FList.SearchSessionCookie(*missing), -1);
    EXPECT_TRUE(Matching(u"http://example.com/"_s).isEmpty());
}

struct MatchCase {
    const char* Name;
    QString Address;
    bool OnlyExampleCom; // the filter lets only cookies of example.com pass
    QStringList Expected;
};

const MatchCase MatchCases[] = {
    {"EveryScopeThatCoversTheAddressLastFirst",
     u"http://www.example.com/docs/page"_s,
     false,
     {u"docs=4"_s, u"site=1"_s}},
    {"SecureCookieOnlyOverHttps", u"https://www.example.com/"_s, false, {u"secure=3"_s, u"site=1"_s}},
    {"FilterDropsCookiesOfOtherSites", u"http://www.example.com/docs/"_s, true, {u"site=1"_s}},
    {"OtherHostGetsItsOwn", u"http://other.org/"_s, false, {u"other=2"_s}},
    {"NoCookieForAnUnknownHost", u"http://unknown.net/"_s, false, {}},
    {"IPAddressGetsOnlyItsOwn", u"http://192.168.0.1/"_s, false, {u"ip=5"_s}},
};

// All six cookies are in the list for each row, so a row also shows that the ones it does not name
// were held back by host, path, scheme or filter.
TEST_F(SessionCookieListTest, MatchingCookiesFollowScopeAndFilter) {
    FList.AddSessionCookie(Make({u"site"_s, u"example.com"_s, u"/"_s, u"1"_s}));
    FList.AddSessionCookie(Make({u"other"_s, u"other.org"_s, u"/"_s, u"2"_s}));
    FList.AddSessionCookie(Make({u"secure"_s, u"example.com"_s, u"/"_s, u"3"_s, true}));
    FList.AddSessionCookie(Make({u"docs"_s, u"www.example.com"_s, u"/docs"_s, u"4"_s}));
    FList.AddSessionCookie(Make({u"ip"_s, u"192.168.0.1"_s, u"/"_s, u"5"_s}));
    FList.AddSessionCookie(Make({u"ipsuffix"_s, u"168.0.1"_s, u"/"_s, u"6"_s}));
    const TSessionCookieList::TCookieFilter onlyExampleCom = [](const TBrowserCookie& aCookie) {
        return aCookie.Domain() == u"example.com"_s;
    };
    for (const MatchCase& c : MatchCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(
            Matching(c.Address, c.OnlyExampleCom ? onlyExampleCom : TSessionCookieList::TCookieFilter {}),
            c.Expected);
    }
}

// The request's cookie list frees only what it owns: neither the borrowed session cookies nor a
// cookie that came from the store (MustFree) and was then kept for the session.
TEST_F(SessionCookieListTest, RequestListsNeverFreeSessionCookies) {
    auto fromStore = Make({u"kept"_s, u"example.com"_s, u"/"_s, u"1"_s});
    // The flag tells a request list to delete the cookie. Once the session list has taken it over
    // that must no longer apply, or the first request would free a cookie the session still holds.
    fromStore->SetMustFree(true);
    FList.AddSessionCookie(std::move(fromStore));
    FList.AddSessionCookie(Make({u"plain"_s, u"example.com"_s, u"/"_s, u"2"_s}));

    // The second round is the real check: had the first one freed a session cookie, this one would
    // read freed memory.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QStringList pairs;
        ASSERT_TRUE(
            FList.UseMatchingCookies(Address(u"http://example.com/"_s), {}, [&pairs](TCookieList& aCookies) {
                // A cookie the store adds for this request only.
                auto stored = Make({u"store"_s, u"example.com"_s, u"/"_s, u"3"_s});
                // With the flag set, the request list becomes the owner of the released pointer
                // and frees it; without the flag the cookie would leak.
                stored->SetMustFree(true);
                aCookies.Add(stored.release());
                aCookies.SortCookies();
                pairs = Pairs(aCookies);
            }));
        // None of the three cookies was given a creation time, so the content is checked and not
        // the order.
        EXPECT_EQ(pairs.size(), 3);
        EXPECT_TRUE(pairs.contains(u"kept=1"_s) && pairs.contains(u"plain=2"_s) &&
                    pairs.contains(u"store=3"_s));
    }
    EXPECT_EQ(FList.Count(), 2);
}

// Readers see whole cookies while a writer keeps replacing them.
TEST_F(SessionCookieListTest, ReadersAndAWriterAtOnce) {
    constexpr int Rounds = 300;
    // Added before the readers start, so that they cannot meet an empty list. A reader seeing zero
    // or two cookies has therefore caught a replacement halfway.
    FList.AddSessionCookie(Make({u"a"_s, u"example.com"_s, u"/"_s, u"v0"_s}));
    std::atomic<int> broken {0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        // The threads hold references to the fixture and to broken, so they have to be joined
        // before the test returns. Failures are counted in the atomic and judged once at the end
        // on the main thread.
        readers.emplace_back([this, &broken] {
            const TURI uri = Address(u"http://example.com/"_s);
            for (int i = 0; i < Rounds; ++i) {
                const bool done = FList.UseMatchingCookies(uri, {}, [&broken](TCookieList& aCookies) {
                    const QStringList pairs = Pairs(aCookies);
                    if (pairs.size() != 1 || !pairs.first().startsWith(u"a=v"_s))
                        ++broken;
                });
                if (!done)
                    ++broken;
            }
        });
    }
    for (int i = 1; i <= Rounds; ++i)
        FList.AddSessionCookie(Make({u"a"_s, u"example.com"_s, u"/"_s, u"v"_s + QString::number(i)}));
    for (std::thread& reader : readers)
        reader.join();
    // After the join nothing runs beside the test any more. 300 replacements must leave a single
    // cookie, and its value must be the last one written, v300.
    EXPECT_EQ(broken.load(), 0);
    EXPECT_EQ(FList.Count(), 1);
    EXPECT_EQ(Matching(u"http://example.com/"_s), QStringList {u"a=v%1"_s.arg(Rounds)});
}

} // namespace
