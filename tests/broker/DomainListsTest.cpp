#include <optional>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "broker/addresses/AllowedAddresses.h"
#include "broker/addresses/DomainTree.h"
#include "broker/hub/DownloadManager.h"
#include "broker/addresses/HostList.h"
#include "broker/hub/HubThreadFactory.h"
#include "core/URI.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

struct TTreeCase {
    const char* Name;
    QStringList Entries;
    QString Host;
    bool Matches;
};

// A domain covers itself and what lies under it, never its siblings or parents, whatever the case.
TEST(DomainTreeTest, MatchesEntriesAndTheirSubDomainsOnly) {
    const TTreeCase cases[] = {
        {.Name = "exact", .Entries = {u"y.z"_s}, .Host = u"y.z"_s, .Matches = true},
        {.Name = "sub-domain", .Entries = {u"y.z"_s}, .Host = u"x.y.z"_s, .Matches = true},
        {.Name = "deeper sub-domain", .Entries = {u"y.z"_s}, .Host = u"w.x.y.z"_s, .Matches = true},
        {.Name = "other parent", .Entries = {u"y.z"_s}, .Host = u"y.q"_s, .Matches = false},
        {.Name = "label ending alike", .Entries = {u"y.z"_s}, .Host = u"xy.z"_s, .Matches = false},
        {.Name = "parent of the entry", .Entries = {u"y.z"_s}, .Host = u"z"_s, .Matches = false},
        {.Name = "trailing dot", .Entries = {u"y.z"_s}, .Host = u"y.z."_s, .Matches = false},
        {.Name = "leading dot", .Entries = {u"y.z"_s}, .Host = u".y.z"_s, .Matches = false},
        {.Name = "empty label left of it", .Entries = {u"y.z"_s}, .Host = u"a..y.z"_s, .Matches = false},
        {.Name = "sibling", .Entries = {u"shop.co.uk"_s}, .Host = u"bank.co.uk"_s, .Matches = false},
        {.Name = "parent of a deeper entry",
         .Entries = {u"shop.co.uk"_s},
         .Host = u"co.uk"_s,
         .Matches = false},
        {.Name = "sibling's sub-domain", .Entries = {u"x.y.z"_s}, .Host = u"a.v.y.z"_s, .Matches = false},
        {.Name = "host in capitals", .Entries = {u"y.z"_s}, .Host = u"WWW.Y.Z"_s, .Matches = true},
        {.Name = "entry in capitals",
         .Entries = {u"Shop.Example"_s},
         .Host = u"shop.example"_s,
         .Matches = true},
        {.Name = "shorter entry after a longer",
         .Entries = {u"x.y.z"_s, u"y.z"_s},
         .Host = u"v.y.z"_s,
         .Matches = true},
        {.Name = "single-label entry", .Entries = {u"z"_s}, .Host = u"y.z"_s, .Matches = false},
        {.Name = "empty host", .Entries = {u"y.z"_s}, .Host = QString(), .Matches = false},
    };
    for (const TTreeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDomainTree tree;
        static_cast<void>(tree.InsertAll(c.Entries));
        EXPECT_EQ(tree.Matches(c.Host), c.Matches);
    }
}

// A refused entry leaves nothing behind and does not keep the rest of its batch out.
TEST(DomainTreeTest, RefusedEntriesKeepTheRestOfTheirBatch) {
    TDomainTree tree;
    const QStringList refused = tree.InsertAll({u"a..b.c"_s, u"ok.example"_s, u".lead.example"_s, u"com"_s,
                                                u""_s, u"trail.example."_s, u"OK.example"_s, u"also.test"_s});
    EXPECT_EQ(refused, (QStringList {u"a..b.c"_s, u".lead.example"_s, u"com"_s, u""_s, u"trail.example."_s,
                                     u"OK.example"_s}));
    EXPECT_TRUE(tree.Matches(u"www.ok.example"));
    EXPECT_TRUE(tree.Matches(u"also.test"));
    EXPECT_FALSE(tree.Matches(u"x.b.c"));
    EXPECT_FALSE(tree.Matches(u"b.c"));
    EXPECT_FALSE(tree.Matches(u"lead.example"));
}

class HostListTest : public ::testing::Test {
protected:
    TScopedLookupLists FTables;
};

struct TAddressCase {
    const char* Name;
    QString Address;
    bool Blocked;
};

// The ad blocker cancels web requests to a listed host exactly; anything else goes ahead.
TEST_F(HostListTest, AdBlockCancelsListedWebHostsOnly) {
    THostList list(THostList::TMatch::ExactHost);
    ASSERT_TRUE(list.CopyFrom({u"ads.example"_s, u"Tracker.Test"_s}));
    const TAddressCase cases[] = {
        {.Name = "https host", .Address = u"https://ads.example/banner.png"_s, .Blocked = true},
        {.Name = "http host in capitals", .Address = u"http://ADS.Example/"_s, .Blocked = true},
        {.Name = "entry in capitals", .Address = u"http://tracker.test/p"_s, .Blocked = true},
        {.Name = "sub-domain", .Address = u"https://cdn.ads.example/"_s, .Blocked = false},
        {.Name = "parent", .Address = u"https://example/"_s, .Blocked = false},
        {.Name = "ftp scheme", .Address = u"ftp://ads.example/file"_s, .Blocked = false},
        {.Name = "unlisted", .Address = u"https://news.example/"_s, .Blocked = false},
        {.Name = "empty", .Address = QString(), .Blocked = false},
    };
    for (const TAddressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(list.BlocksAddress(c.Address), c.Blocked);
    }
}

struct TCookieCase {
    const char* Name;
    QString Domain;
    bool Listed;
};

// A cookie domain is checked without its leading dots against the listed domains and their
// sub-domains; a malformed entry stays in the list as written but matches nothing.
TEST_F(HostListTest, CookieListsMatchDomainsWithoutLeadingDots) {
    THostList list(THostList::TMatch::DomainAndSubDomains);
    const QStringList entries {u"track.example"_s, u"bad..entry"_s, u"Shop.Co.UK"_s};
    ASSERT_TRUE(list.CopyFrom(entries));
    const TCookieCase cases[] = {
        {.Name = "domain", .Domain = u"track.example"_s, .Listed = true},
        {.Name = "leading dots", .Domain = u"..track.example"_s, .Listed = true},
        {.Name = "sub-domain with dot", .Domain = u".www.track.example"_s, .Listed = true},
        {.Name = "capitals", .Domain = u"WWW.shop.co.uk"_s, .Listed = true},
        {.Name = "sibling under co.uk", .Domain = u".bank.co.uk"_s, .Listed = false},
        {.Name = "malformed entry", .Domain = u"bad..entry"_s, .Listed = false},
        {.Name = "only dots", .Domain = u".."_s, .Listed = false},
    };
    for (const TCookieCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(list.Holds(c.Domain), c.Listed);
    }
    QStringList stored;
    ASSERT_TRUE(list.CopyTo(stored));
    EXPECT_EQ(stored, entries);
}

// Replacing the list drops the hosts of the one before.
TEST_F(HostListTest, ReplacingTheListForgetsTheOldHosts) {
    THostList list(THostList::TMatch::DomainAndSubDomains);
    ASSERT_TRUE(list.CopyFrom({u"old.example"_s}));
    ASSERT_TRUE(list.CopyFrom({u"new.example"_s}));
    EXPECT_FALSE(list.Holds(u"old.example"_s));
    EXPECT_TRUE(list.Holds(u"new.example"_s));
}

// The hub's decisions use its lists and the ad blocker's setting.
TEST_F(HostListTest, HubDecidesByItsLists) {
    TDownloadManager hub(nullptr, nullptr, {});
    hub.SetStatus(TDownloadManager::DMSTATUS_READY);
    ASSERT_TRUE(hub.CopyAdBlockHostsFromList({u"ads.example"_s}));
    ASSERT_TRUE(hub.CopyCookieBlockHostsFromList({u"block.example"_s}));
    ASSERT_TRUE(hub.CopyCookieAllowHostsFromList({u"keep.example"_s}));

    // The ad blocker is off until the user switches it on.
    EXPECT_TRUE(hub.CheckAdBlocker(u"https://ads.example/"_s));
    ASSERT_TRUE(hub.Settings().SetValue(u"UseAdBlocker", true));
    EXPECT_FALSE(hub.CheckAdBlocker(u"https://ads.example/"_s));
    EXPECT_TRUE(hub.CheckAdBlocker(u"https://news.example/"_s));

    EXPECT_TRUE(hub.CheckCookieBlocker(u".www.block.example"_s));
    EXPECT_FALSE(hub.CheckCookieBlocker(u"keep.example"_s));
    EXPECT_TRUE(hub.CheckCookieAllowed(u"keep.example"_s));
    EXPECT_FALSE(hub.CheckCookieAllowed(u"block.example"_s));
}

// Before the store's first load nothing is blocked and no cookie domain is listed.
TEST_F(HostListTest, EmptyListsBlockNothing) {
    TDownloadManager hub(nullptr, nullptr, {});
    hub.SetStatus(TDownloadManager::DMSTATUS_READY);
    ASSERT_TRUE(hub.Settings().SetValue(u"UseAdBlocker", true));
    EXPECT_TRUE(hub.CheckAdBlocker(u"https://ads.example/"_s));
    EXPECT_FALSE(hub.CheckCookieBlocker(u"block.example"_s));
    EXPECT_FALSE(hub.CheckCookieAllowed(u"keep.example"_s));
}

struct TVerdictCase {
    const char* Name;
    QString Address;
    bool UsePhishTank;
    bool UseSafeBrowsing;
    bool PhishingListed;
    std::optional<int32_t> SafeBrowsingAction;
    TAddressVerdict Verdict;
    bool LookedUp;
};

// Allowed addresses load without a look-up; otherwise the phishing list comes first, then the
// safe-browsing action decides.
TEST_F(HostListTest, AllowedAddressVerdicts) {
    using V = TAddressVerdict;
    const TVerdictCase cases[] = {
        {.Name = "look-ups off",
         .Address = u"http://bad.example/"_s,
         .PhishingListed = true,
         .SafeBrowsingAction = 2,
         .Verdict = V::Load,
         .LookedUp = false},
        {.Name = "phishing listed",
         .Address = u"http://bad.example/"_s,
         .UsePhishTank = true,
         .UseSafeBrowsing = true,
         .PhishingListed = true,
         .SafeBrowsingAction = 2,
         .Verdict = V::PhishingListed,
         .LookedUp = true},
        {.Name = "phishing list off",
         .Address = u"http://bad.example/"_s,
         .UseSafeBrowsing = true,
         .PhishingListed = true,
         .Verdict = V::Load,
         .LookedUp = true},
        {.Name = "safe-browsing action 2",
         .Address = u"https://bad.example/x"_s,
         .UseSafeBrowsing = true,
         .SafeBrowsingAction = 2,
         .Verdict = V::SafeBrowsingListed,
         .LookedUp = true},
        {.Name = "safe-browsing action 1",
         .Address = u"https://bad.example/x"_s,
         .UseSafeBrowsing = true,
         .SafeBrowsingAction = 1,
         .Verdict = V::Load,
         .LookedUp = true},
        {.Name = "safe-browsing action 5",
         .Address = u"https://bad.example/x"_s,
         .UseSafeBrowsing = true,
         .SafeBrowsingAction = 5,
         .Verdict = V::SafeBrowsingOther,
         .LookedUp = true},
        {.Name = "ftp not checked",
         .Address = u"ftp://bad.example/"_s,
         .UsePhishTank = true,
         .PhishingListed = true,
         .Verdict = V::Load,
         .LookedUp = false},
        {.Name = "blank",
         .Address = u"   "_s,
         .UsePhishTank = true,
         .PhishingListed = true,
         .Verdict = V::Load,
         .LookedUp = false},
        {.Name = "allowed typed without scheme",
         .Address = u"http://allowed.example/"_s,
         .UsePhishTank = true,
         .UseSafeBrowsing = true,
         .PhishingListed = true,
         .SafeBrowsingAction = 2,
         .Verdict = V::Load,
         .LookedUp = false},
        {.Name = "allowed host other path",
         .Address = u"http://allowed.example/other"_s,
         .UsePhishTank = true,
         .PhishingListed = true,
         .Verdict = V::PhishingListed,
         .LookedUp = true},
    };
    TAllowedAddresses allowed;
    ASSERT_TRUE(allowed.Add(u" allowed.example "_s));
    EXPECT_FALSE(allowed.Add(u"  "_s));
    for (const TVerdictCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool lookedUp = false;
        TAddressLookups lookups {
            .UsePhishTank = c.UsePhishTank,
            .UseSafeBrowsing = c.UseSafeBrowsing,
            .PhishingListed =
                [&](const TURI&) {
                    lookedUp = true;
                    return c.PhishingListed;
                },
            .SafeBrowsingAction =
                [&](const TURI&, QStringList& aHashes) {
                    lookedUp = true;
                    aHashes.append(u"hash"_s);
                    return c.SafeBrowsingAction;
                },
        };
        QStringList hashes;
        EXPECT_EQ(allowed.Verdict(c.Address, lookups, hashes), c.Verdict);
        EXPECT_EQ(lookedUp, c.LookedUp);
    }
}

} // namespace
