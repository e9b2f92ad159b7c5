#include "broker/cookies/CookieManager.h"

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "broker/cookies/CookieManagerServices.h"
#include "broker/cookies/PublicSuffixCheck.h"
#include "broker/cookies/SessionCookieList.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/BrowserCookie.h"
#include "storage/CookieList.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// Stands in for the hub: answers a fixed header, applies the rule on other sites' cookies as the
// hub does, and keeps the cookies it is given.
// "example" is the one shared suffix.
class TFakeSuffixes final : public TPublicSuffixCheck {
public:
    [[nodiscard]] bool IsPublicSuffix(const QString& aDomain) const override {
        return aDomain == u"example"_s;
    }
};

class TFakeCookieHub final : public TCookieManagerServices {
public:
    bool GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies) override {
        LastURI = aURI.URI();
        LastDocHosts = aDocHosts;
        RsltCookies = Header;
        return Answer;
    }
    bool GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) override {
        return GetCookies(aURI, QStringList {aDocHost}, RsltCookies);
    }
    bool Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) override {
        CheckedDomains.append(aCookieHost);
        if (Allow3rdPtyCookies)
            return true;
        for (const QString& host : aDocHosts)
            if (host.compare(aCookieHost, Qt::CaseInsensitive) == 0 ||
                TBrowserCookie::HostInsideDomain(host, aCookieHost))
                return true;
        return false;
    }
    bool Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) override {
        return Check3rdPtyDomain(aCookieHost, QStringList {aDocHost});
    }
    void StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) override {
        Stored.push_back(std::move(aCookie));
    }
    const TPublicSuffixCheck* PublicSuffixes() override { return HubSuffixes; }

    [[nodiscard]] QStringList StoredNames() const {
        QStringList names;
        for (const auto& cookie : Stored)
            names.append(cookie->Name());
        return names;
    }

    QString Header;
    bool Answer = true;
    bool Allow3rdPtyCookies = false;
    QString LastURI;
    QStringList LastDocHosts;
    QStringList CheckedDomains;
    std::vector<std::unique_ptr<TBrowserCookie>> Stored;
    const TPublicSuffixCheck* HubSuffixes = nullptr;
};

class CookieManager : public ::testing::Test {
    TScopedLookupLists FTables;
};

TEST_F(CookieManager, WithoutHubAnswersFalse) {
    TCookieManager manager(nullptr);
    QString header = u"untouched"_s;
    EXPECT_FALSE(manager.GetCookies(u"http://h.example/"_s, QStringList {u"h.example"_s}, header));
    EXPECT_FALSE(manager.GetCookies(u"http://h.example/"_s, u"h.example"_s, header));
    EXPECT_EQ(header, u"untouched"_s);
    // Nothing to observe but that it returns.
    manager.SetCookies(u"http://h.example/"_s, u"h.example"_s, QStringList {u"a=b"_s});
}

TEST_F(CookieManager, GetCookiesHandsTheParsedAddressAndHostsToTheHub) {
    TFakeCookieHub hub;
    hub.Header = u"a=1; b=2"_s;
    TCookieManager manager(&hub);
    QString header;
    ASSERT_TRUE(manager.GetCookies(u"http://h.example/dir/page?q=1"_s,
                                   QStringList {u"h.example"_s, u"frame.example"_s}, header));
    EXPECT_EQ(header, u"a=1; b=2"_s);
    EXPECT_EQ(hub.LastURI, u"http://h.example/dir/page?q=1"_s);
    EXPECT_EQ(hub.LastDocHosts, (QStringList {u"h.example"_s, u"frame.example"_s}));
}

TEST_F(CookieManager, NoMatchingCookieGivesEmptyHeaderAndTrue) {
    TFakeCookieHub hub;
    TCookieManager manager(&hub);
    QString header;
    EXPECT_TRUE(manager.GetCookies(u"http://h.example/"_s, u"h.example"_s, header));
    EXPECT_TRUE(header.isEmpty());
}

TEST_F(CookieManager, HubFailureIsReported) {
    TFakeCookieHub hub;
    hub.Answer = false;
    TCookieManager manager(&hub);
    QString header;
    EXPECT_FALSE(manager.GetCookies(u"http://h.example/"_s, u"h.example"_s, header));
}

struct TSetCase {
    const char* Name;
    bool Allow3rdPtyCookies;
    QStringList DocHosts;
    QStringList Lines;
    QStringList StoredNames; // in the order stored
};

class CookieManagerSetTest : public ::testing::TestWithParam<TSetCase> {
    TScopedLookupLists FTables;
};

TEST_P(CookieManagerSetTest, StoresWhatParsesAndIsAllowed) {
    const TSetCase& c = GetParam();
    TFakeCookieHub hub;
    hub.Allow3rdPtyCookies = c.Allow3rdPtyCookies;
    const TFakeSuffixes suffixes;
    TCookieManager manager(&hub, &suffixes);
    manager.SetCookies(u"http://www.shop.example/cart/view"_s, c.DocHosts, c.Lines);
    EXPECT_EQ(hub.StoredNames(), c.StoredNames);
}

const TSetCase SetCases[] = {
    {"LinesTakenInTheOrderReceived",
     false,
     {u"www.shop.example"_s},
     {u"a=1"_s, u"b=2"_s, u"c=3"_s},
     {u"a"_s, u"b"_s, u"c"_s}},
    {"RefusedLineLeavesOthers",
     false,
     {u"www.shop.example"_s},
     {u"a=1"_s, u"broken"_s, u"c=3; Domain=evil.example"_s, u"d=4"_s},
     {u"a"_s, u"d"_s}},
    {"FirstPartyParentDomainCookieKept",
     false,
     {u"shop.example"_s},
     {u"p=1; Domain=shop.example"_s},
     {u"p"_s}},
    {"PublicSuffixDomainDropped",
     true,
     {u"www.shop.example"_s},
     {u"a=1; Domain=example"_s, u"b=2"_s},
     {u"b"_s}},
    {"CookieOfAnotherSiteDroppedWhenNotAllowed", false, {u"news.example"_s}, {u"a=1"_s}, {}},
    {"CookieOfAnotherSiteKeptWhenAllowed", true, {u"news.example"_s}, {u"a=1"_s}, {u"a"_s}},
    {"EmptyDocumentHostsDropEveryCookie", false, {}, {u"a=1"_s, u"b=2"_s}, {}},
    {"NoLines", false, {u"www.shop.example"_s}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CookieManagerSetTest, ::testing::ValuesIn(SetCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(CookieManager, HostOnlyCookieIsCheckedAndStoredWithTheRequestHost) {
    TFakeCookieHub hub;
    TCookieManager manager(&hub);
    manager.SetCookies(u"http://WWW.Shop.Example/a/b"_s, u"www.shop.example"_s,
                       QStringList {u"s=1; Max-Age=60"_s});
    EXPECT_EQ(hub.CheckedDomains, QStringList {u"www.shop.example"_s});
    ASSERT_EQ(hub.Stored.size(), 1U);
    const TBrowserCookie& cookie = *hub.Stored.front();
    EXPECT_EQ(cookie.Domain(), u"www.shop.example"_s);
    EXPECT_TRUE(cookie.HostOnly());
    EXPECT_EQ(cookie.Path(), u"/a"_s);
    EXPECT_TRUE(cookie.Persistent());
}

// A manager given no list of its own checks Domain attributes against the hub's; without either,
// a parent domain is narrowed to the host.
TEST_F(CookieManager, DomainAttributeIsCheckedAgainstTheHubsList) {
    const TFakeSuffixes suffixes;
    const QStringList lines {u"shared=1; Domain=example"_s, u"site=2; Domain=shop.example"_s};
    for (const bool hubHasList : {true, false}) {
        SCOPED_TRACE(hubHasList ? "hub list" : "no list");
        TFakeCookieHub hub;
        hub.HubSuffixes = hubHasList ? &suffixes : nullptr;
        TCookieManager manager(&hub);
        manager.SetCookies(u"http://www.shop.example/"_s, u"www.shop.example"_s, lines);
        ASSERT_EQ(hub.StoredNames(),
                  hubHasList ? QStringList {u"site"_s} : (QStringList {u"shared"_s, u"site"_s}));
        const TBrowserCookie& site = *hub.Stored.back();
        EXPECT_EQ(site.Domain(), hubHasList ? u"shop.example"_s : u"www.shop.example"_s);
        EXPECT_EQ(site.HostOnly(), !hubHasList);
    }
}

// Keeps what it is given in a session cookie list, as the hub does, and builds the header from it.
class TSessionCookieHub final : public TCookieManagerServices {
public:
    bool GetCookies(const TURI& aURI, const QStringList&, QString& RsltCookies) override {
        RsltCookies.clear();
        return FCookies.UseMatchingCookies(aURI, {}, [&](TCookieList& aCookies) {
            aCookies.SortCookies();
            aCookies.GetCookieHeader(RsltCookies);
        });
    }
    bool GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) override {
        return GetCookies(aURI, QStringList {aDocHost}, RsltCookies);
    }
    bool Check3rdPtyDomain(const QString&, const QStringList&) override { return true; }
    bool Check3rdPtyDomain(const QString&, const QString&) override { return true; }
    void StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) override {
        FCookies.AddSessionCookie(std::move(aCookie));
    }

private:
    TSessionCookieList FCookies;
};

// Servers delete a cookie and set it anew in one response: the later line must be the one kept.
TEST_F(CookieManager, LaterLineOfTheSameCookieWins) {
    const struct {
        const char* Name;
        QStringList Lines;
        QString Header;
    } cases[] = {
        {"NewValueAfterDeletion", {u"sid=; Max-Age=0"_s, u"sid=new"_s}, u"sid=new"_s},
        {"DeletionAfterNewValue", {u"sid=new; Max-Age=3600"_s, u"sid=; Max-Age=0"_s}, QString()},
        {"SecondValue", {u"sid=1"_s, u"sid=2; Path=/"_s}, u"sid=2"_s},
        {"OtherPathKeptBeside", {u"sid=1; Path=/a"_s, u"sid=2; Path=/"_s}, u"sid=1; sid=2"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSessionCookieHub hub;
        TCookieManager manager(&hub);
        manager.SetCookies(u"http://h.example/a"_s, u"h.example"_s, c.Lines);
        QString header;
        ASSERT_TRUE(manager.GetCookies(u"http://h.example/a/page"_s, u"h.example"_s, header));
        EXPECT_EQ(header, c.Header);
    }
}

} // namespace
