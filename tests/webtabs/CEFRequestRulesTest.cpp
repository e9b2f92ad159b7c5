// The hub's ad blocker and cookie blocker as the Chromium profiles' request rules: the verdicts,
// and the rules over a running hub's lists and settings.

#include <QUrl>

#include <gtest/gtest.h>

#include "SettingsHub.h"
#include "support/Printers.h"
#include "webtabs/CEFRequestRules.h"

namespace {

using namespace Qt::StringLiterals;

// The verdicts are static functions of their arguments, so the tables need neither a hub nor
// settings.
TEST(CEFRequestRules, TheVerdictTables) {
    struct TRequestCase {
        const char* Name;
        QString Url;
        bool LetThrough;
        bool Blocked;
    };
    // LetThrough wins over the address, and only the http and https cases are blocked. The
    // upper-case HTTPS works because QUrl turns the scheme into lower case when it parses.
    const TRequestCase requests[] = {
        {"listed http host", u"http://ads.example/x.png"_s, false, true},
        {"listed https host", u"HTTPS://ads.example/"_s, false, true},
        {"host let through", u"http://ads.example/"_s, true, false},
        {"another scheme is never blocked", u"data:text/plain,x"_s, false, false},
    };
    for (const TRequestCase& c : requests) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCEFRequestVerdicts::BlocksRequest(QUrl(c.Url), c.LetThrough), c.Blocked);
    }
    struct TCookieCase {
        int32_t Status;
        bool Listed;
        bool Allowed;
    };
    // Status 0 and below allows each cookie, 1 refuses just the listed domains, and 2 and above
    // refuses all. So -1 with a listed domain is allowed, while 3 with an unlisted one is refused.
    const TCookieCase cookies[] = {{0, true, true},   {0, false, true}, {1, true, false}, {1, false, true},
                                   {2, false, false}, {2, true, false}, {-1, true, true}, {3, false, false}};
    for (const TCookieCase& c : cookies) {
        SCOPED_TRACE(testing::Message() << "status " << c.Status << " listed " << c.Listed);
        EXPECT_EQ(TCEFRequestVerdicts::AllowsCookie(c.Status, c.Listed), c.Allowed);
    }
}

class CEFRequestRulesHub : public ::testing::Test {
protected:
    // Each list gets a single host, so any other host in the tests stands for an unlisted one. An
    // assertion that fails here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(FHub.Ready());
        TDownloadManager& hub = *FHub.Hub();
        ASSERT_TRUE(hub.CopyAdBlockHostsFromList({u"ads.example"_s}));
        ASSERT_TRUE(hub.CopyCookieBlockHostsFromList({u"track.example"_s}));
        FRules.Attach(&hub);
    }

    void Set(const char16_t* aName, const TSettingValue& aValue) {
        // The result is dropped because what counts is the value read back on the next line,
        // whether or not this call had to change it.
        static_cast<void>(FHub.Hub()->Settings().SetValue(aName, aValue));
        ASSERT_EQ(FHub.Hub()->Settings().Value(aName), aValue);
    }

    [[nodiscard]] bool Blocks(const QString& aUrl) { return FRules.RequestVerdict(QUrl(aUrl), QUrl()).Block; }
    [[nodiscard]] bool Allows(const QString& aOrigin) {
        return FRules.AllowCookie(QUrl(aOrigin), QUrl(), false);
    }

    // FHub is declared first and so destroyed last, which keeps the hub alive for as long as the
    // rules attached to it exist.
    TSettingsHub FHub;
    TCEFRequestRules FRules;
};

TEST_F(CEFRequestRulesHub, TheAdBlockerCancelsListedHostsOnlyWhileItIsOn) {
    Set(u"UseAdBlocker", true);
    EXPECT_TRUE(Blocks(u"http://ads.example/banner.png"_s));
    EXPECT_FALSE(Blocks(u"http://news.example/"_s));
    EXPECT_FALSE(Blocks(u"http://sub.ads.example/"_s)) << "the ad list names hosts exactly";
    // The rules are not attached again after the switch, so a changed setting has to take effect
    // on the next request by itself.
    Set(u"UseAdBlocker", false);
    EXPECT_FALSE(Blocks(u"http://ads.example/banner.png"_s));
}

TEST_F(CEFRequestRulesHub, TheCookieBlockerFollowsItsModeAndTheListedDomains) {
    Set(u"CookieBlockerStatus", 0);
    EXPECT_TRUE(Allows(u"http://track.example/"_s));
    Set(u"CookieBlockerStatus", 1);
    EXPECT_FALSE(Allows(u"http://track.example/"_s));
    // Unlike the ad list, which matches a host exactly, the cookie list also covers the
    // sub-domains of an entry.
    EXPECT_FALSE(Allows(u"https://www.track.example/a"_s)) << "a sub-domain of a listed domain";
    EXPECT_TRUE(Allows(u"http://news.example/"_s));
    Set(u"CookieBlockerStatus", 2);
    // This host is on no list and was allowed in mode 1, so the refusal comes from mode 2 alone.
    EXPECT_FALSE(Allows(u"http://news.example/"_s));
}

TEST_F(CEFRequestRulesHub, DoNotTrackAddsItsHeaderAndADetachedRuleLetsEverythingThrough) {
    // Both blockers are set to their strict state at the start, so that the lenient results after
    // Detach can come from nothing else.
    Set(u"UseAdBlocker", true);
    Set(u"CookieBlockerStatus", 2);
    FRules.SetDoNotTrack(true);
    const plat::TCefRequestPolicy::TAnswer answer =
        FRules.RequestVerdict(QUrl(u"http://news.example/"_s), QUrl());
    ASSERT_EQ(answer.Headers.size(), 1U);
    EXPECT_EQ(answer.Headers.front().first, QByteArrayLiteral("DNT"));
    EXPECT_EQ(answer.Headers.front().second, QByteArrayLiteral("1"));
    FRules.SetDoNotTrack(false);
    EXPECT_TRUE(FRules.RequestVerdict(QUrl(u"http://news.example/"_s), QUrl()).Headers.empty());

    // The settings are unchanged here: an attached rule would still block the listed ad host and
    // refuse each cookie.
    FRules.Detach();
    EXPECT_FALSE(Blocks(u"http://ads.example/banner.png"_s));
    EXPECT_TRUE(Allows(u"http://track.example/"_s));
}

} // namespace
