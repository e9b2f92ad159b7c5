// The hub's cookie exchange with its workers (session cookies in memory, persistent ones in the
// cookie store) and the server certificates a user accepted in this run.
#include "broker/hub/DownloadManager.h"

#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "TestCertificateRecords.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"
#include "platform/base/MessageReceiver.h"
#include "platform/net/CertificateCheck.h"
#include "storage/DatabaseMessages.h"
#include "storage/BrowserCookie.h"
#include "storage/DatabaseThread.h"
#include "storage/SQLiteConnection.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

constexpr TDateTime OneSecond = 1.0 / 86400.0;

struct TCookieRecipe {
    QString Name;
    QString Value;
    QString Domain;
    QString Path = u"/"_s;
    bool Persistent = false;
    // Days from now; used for persistent cookies.
    double ExpiresInDays = 10;
    // Days before now: orders cookies of equal path length.
    double CreatedDaysAgo = 1;
};

std::unique_ptr<TBrowserCookie> Make(const TCookieRecipe& aRecipe) {
    auto cookie = std::make_unique<TBrowserCookie>();
    cookie->SetName(aRecipe.Name);
    cookie->SetValue(aRecipe.Value);
    cookie->SetDomain(aRecipe.Domain);
    cookie->SetPath(aRecipe.Path);
    cookie->SetPersistent(aRecipe.Persistent);
    const TDateTime now = UTCNow();
    // Whole seconds, as the store keeps them, so a stored cookie sorts as its session twin would.
    cookie->SetCreation(static_cast<double>(static_cast<int64_t>((now - aRecipe.CreatedDaysAgo) * 86400.0)) /
                        86400.0);
    if (aRecipe.Persistent)
        cookie->SetExpires(now + aRecipe.ExpiresInDays);
    return cookie;
}

TURI Address(const QString& aText) {
    TURI uri;
    uri.SetURI(aText);
    return uri;
}

// Only the cookie store runs; the hub reports every other component ready itself.
bool CookieStoreOnly(THubThread aThread) {
    return aThread == THubThread::htCookiesStore;
}

class HubCookieAccess : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(FProgram.isValid() && FData.isValid());
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        ASSERT_TRUE(QDir().mkpath(FFolder->GetAppDataFolder()));
        StartHub();
    }

    // A hub on the test's data folder; the one before it stops first, as at a restart.
    void StartHub() {
        Hub.reset();
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(
            nullptr, std::make_unique<TSelectedHubThreadFactory>(*FFolder, keys, CookieStoreOnly),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        ASSERT_TRUE(SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, 60000));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
        ASSERT_EQ(Hub->InitializedThreads() & RB_COOKIES_STORE, RB_COOKIES_STORE);
    }

    // The header of both GetCookies forms; they must agree when one document host is given.
    QString Header(const QString& aAddress, const QStringList& aDocHosts) {
        QString listed;
        EXPECT_TRUE(Hub->GetCookies(Address(aAddress), aDocHosts, listed));
        QString single;
        EXPECT_TRUE(Hub->GetCookies(Address(aAddress), aDocHosts.value(0), single));
        if (aDocHosts.size() <= 1) {
            EXPECT_EQ(single, listed) << "the one-host form";
        }
        return listed;
    }

    // The stored expiry of the cookie of that name, as the store's file holds it; 0 when no row.
    TDateTime StoredExpiry(const QString& aName) const {
        TSQLiteConnection db;
        if (!db.Open(FFolder->GetAppDataFolder() + u"cookies.db"_s))
            return -1;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.Handle(), "SELECT ck_expires FROM cookies WHERE ck_name=?;", -1, &statement,
                               nullptr) != SQLITE_OK)
            return -1;
        const QByteArray name = aName.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        TDateTime expiry = 0;
        if (sqlite3_step(statement) == SQLITE_ROW)
            expiry = TDatabaseThread::DBStrToDateTime(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
        return expiry;
    }

    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    std::unique_ptr<TDownloadManager> Hub;
};

// Session and stored cookies come out as one header, longest path first and the older first among
// equal paths, whichever list a cookie came from.
TEST_F(HubCookieAccess, SessionAndStoredCookiesJoinInOneSortedHeader) {
    Hub->SetMaxCookieLifetime(30);
    Hub->SetAllow3rdPtyCookies(false);
    const TCookieRecipe cookies[] = {
        {u"sessionRoot"_s, u"1"_s, u"shop.example"_s, u"/"_s, false, 0, 1},
        {u"storedRoot"_s, u"2"_s, u"shop.example"_s, u"/"_s, true, 10, 3},
        {u"sessionDeep"_s, u"3"_s, u"shop.example"_s, u"/a/b"_s, false, 0, 2},
        {u"storedMiddle"_s, u"4"_s, u"shop.example"_s, u"/a"_s, true, 10, 1},
        {u"storedOldRoot"_s, u"5"_s, u"shop.example"_s, u"/"_s, true, 10, 5},
        {u"otherPath"_s, u"6"_s, u"shop.example"_s, u"/z"_s, true, 10, 1},
        {u"otherSite"_s, u"7"_s, u"elsewhere.example"_s, u"/"_s, false, 0, 1},
    };
    for (const TCookieRecipe& recipe : cookies)
        Hub->StoreCookie(Make(recipe));

    EXPECT_EQ(Header(u"http://www.shop.example/a/b/c"_s, {u"www.shop.example"_s}),
              u"sessionDeep=3; storedMiddle=4; storedOldRoot=5; storedRoot=2; sessionRoot=1"_s);
    EXPECT_EQ(Header(u"http://nothing.example/"_s, {u"nothing.example"_s}), QString());
}

// A newer cookie replaces its twin of the same name, domain and path in the other list: a new
// value is sent alone, and a past expiry (the server deleting the cookie) sends nothing.
TEST_F(HubCookieAccess, NewerCookieReplacesItsTwinInTheOtherList) {
    Hub->SetMaxCookieLifetime(30);
    const struct {
        const char* Name;
        bool OldPersistent;
        bool NewPersistent;
        double NewExpiresInDays;
        QString Header;
    } cases[] = {
        {.Name = "StoredReplacesSession",
         .OldPersistent = false,
         .NewPersistent = true,
         .NewExpiresInDays = 10,
         .Header = u"sid=new"_s},
        {.Name = "StoredDeletionRemovesSession",
         .OldPersistent = false,
         .NewPersistent = true,
         .NewExpiresInDays = -1,
         .Header = QString()},
        {.Name = "SessionReplacesStored",
         .OldPersistent = true,
         .NewPersistent = false,
         .NewExpiresInDays = 0,
         .Header = u"sid=new"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row on a site of its own, so the rows do not meet.
        const QString site = QString::fromLatin1(c.Name).toLower() + u".example"_s;
        const QString page = u"http://www."_s + site + u"/"_s;
        Hub->StoreCookie(Make({u"sid"_s, u"old"_s, site, u"/"_s, c.OldPersistent, 10, 1}));
        ASSERT_EQ(Header(page, {u"www."_s + site}), u"sid=old"_s);
        Hub->StoreCookie(Make({u"sid"_s, u"new"_s, site, u"/"_s, c.NewPersistent, c.NewExpiresInDays, 1}));
        EXPECT_EQ(Header(page, {u"www."_s + site}), c.Header);
    }
}

// The cookies window's listing: the stored cookies only, handed over once the store answered.
TEST_F(HubCookieAccess, ListingHandsOverTheStoredCookies) {
    Hub->SetMaxCookieLifetime(30);
    Hub->StoreCookie(Make({u"stored"_s, u"1"_s, u"shop.example"_s, u"/"_s, true, 10, 1}));
    Hub->StoreCookie(Make({u"session"_s, u"2"_s, u"shop.example"_s, u"/"_s, false, 0, 1}));

    std::atomic<int> listed {0};
    plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        if (aMsg == DBM_COOKIES_SELECTED)
            ++listed;
        return plat::LRESULT(0);
    });
    ASSERT_TRUE(Hub->GetAllCookies(window.Handle()));
    ASSERT_TRUE(SpinUntil([&] { return listed.load() > 0; }, 60000));

    TFastList<TBrowserCookie> cookies;
    ASSERT_TRUE(Hub->CopyCookieResults(cookies));
    QStringList names;
    for (int32_t i = 0; i < cookies.Count(); ++i)
        names << cookies.Items[static_cast<size_t>(i)]->Name();
    cookies.ClearAndFree();
    EXPECT_EQ(names, QStringList {u"stored"_s});
}

struct TThirdPartyCase {
    const char* Name;
    QString CookieDomain;
    // The page and its frames; the one-host form is given the first.
    QStringList DocHosts;
    // Whether the cookie goes with the request while third-party cookies are refused.
    bool SentWhenRefused;
};

// Every request goes to http://img.shop.example/p, in the scope of each row's cookie.
const TThirdPartyCase ThirdPartyCases[] = {
    {"CookieOfThePagesHost", u"img.shop.example"_s, {u"img.shop.example"_s}, true},
    {"CookieOfAParentDomainOfThePage", u"shop.example"_s, {u"www.shop.example"_s}, true},
    {"PageHostInOtherLetterCase", u"shop.example"_s, {u"WWW.Shop.Example"_s}, true},
    {"CookieOfAnUnrelatedHost", u"shop.example"_s, {u"news.other.example"_s}, false},
    {"PageInsideAHostThatOnlyEndsAlike", u"shop.example"_s, {u"www.myshop.example"_s}, false},
    {"FrameOfTheCookiesSite", u"shop.example"_s, {u"news.other.example"_s, u"shop.example"_s}, true},
    {"NoDocumentHosts", u"shop.example"_s, {}, false},
};

void PrintTo(const TThirdPartyCase& aCase, std::ostream* aOut) {
    *aOut << aCase.Name;
}

class HubThirdPartyCookies : public HubCookieAccess, public ::testing::WithParamInterface<TThirdPartyCase> {};

TEST_P(HubThirdPartyCookies, RuleAppliesToSessionAndStoredCookies) {
    const TThirdPartyCase& c = GetParam();
    Hub->SetMaxCookieLifetime(30);
    Hub->StoreCookie(Make({u"stored"_s, u"1"_s, c.CookieDomain, u"/"_s, true, 10, 2}));
    Hub->StoreCookie(Make({u"session"_s, u"2"_s, c.CookieDomain, u"/"_s, false, 0, 1}));
    const QString both = u"stored=1; session=2"_s;
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "third-party cookies allowed" : "third-party cookies refused");
        Hub->SetAllow3rdPtyCookies(allowed);
        const bool sent = allowed || c.SentWhenRefused;
        EXPECT_EQ(Header(u"http://img.shop.example/p"_s, c.DocHosts), sent ? both : QString());
        EXPECT_EQ(Hub->Check3rdPtyDomain(c.CookieDomain, c.DocHosts), sent);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HubThirdPartyCookies, ::testing::ValuesIn(ThirdPartyCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TLifetimeCase {
    const char* Name;
    bool Persistent;
    int32_t MaxLifetime;
    double ExpiresInDays;
    // Where the cookie ends up, and the stored expiry in days from now (0: its own).
    bool Stored;
    int32_t CappedToDays;
};

const TLifetimeCase LifetimeCases[] = {
    {"PersistentBeyondTheCapIsStoredCapped", true, 30, 400, true, 30},
    {"PersistentWithinTheCapKeepsItsExpiry", true, 30, 5, true, 0},
    {"PersistentWithoutALifetimeStaysInMemory", true, 0, 5, false, 0},
    {"SessionCookieStaysInMemory", false, 30, 0, false, 0},
};

void PrintTo(const TLifetimeCase& aCase, std::ostream* aOut) {
    *aOut << aCase.Name;
}

class HubCookieLifetime : public HubCookieAccess, public ::testing::WithParamInterface<TLifetimeCase> {};

TEST_P(HubCookieLifetime, PersistentCookiesOutliveTheRunOnlyInTheStore) {
    const TLifetimeCase& c = GetParam();
    Hub->SetAllow3rdPtyCookies(false);
    Hub->SetMaxCookieLifetime(c.MaxLifetime);
    const QString page = u"http://www.shop.example/"_s;
    const TDateTime before = UTCNow();
    auto cookie = Make({u"kept"_s, u"1"_s, u"shop.example"_s, u"/"_s, c.Persistent, c.ExpiresInDays, 1});
    const TDateTime ownExpiry = cookie->Expires();
    Hub->StoreCookie(std::move(cookie));
    const TDateTime after = UTCNow();
    EXPECT_EQ(Header(page, {u"www.shop.example"_s}), u"kept=1"_s) << "sent in the run that got it";

    StartHub();
    EXPECT_EQ(Header(page, {u"www.shop.example"_s}), c.Stored ? u"kept=1"_s : QString()) << "after a restart";
    Hub.reset();
    const TDateTime stored = StoredExpiry(u"kept"_s);
    if (!c.Stored) {
        EXPECT_EQ(stored, 0) << "no row in the cookie store";
        return;
    }
    // The store keeps whole seconds.
    const TDateTime low = (c.CappedToDays > 0 ? before + c.CappedToDays : ownExpiry) - OneSecond;
    const TDateTime high = (c.CappedToDays > 0 ? after + c.CappedToDays : ownExpiry) + OneSecond;
    EXPECT_GE(stored, low);
    EXPECT_LE(stored, high);
}

INSTANTIATE_TEST_SUITE_P(Rows, HubCookieLifetime, ::testing::ValuesIn(LifetimeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(HubCookieAccess, SessionCookieReplacesOnlyOneOfEqualNameDomainAndPath) {
    Hub->SetAllow3rdPtyCookies(true);
    const struct {
        const char* Name;
        TCookieRecipe Cookie;
        // The headers for /x/y and for / after the cookie came.
        QString Deep;
        QString Root;
    } steps[] = {
        {"First", {u"a"_s, u"1"_s, u"shop.example"_s, u"/"_s, false, 0, 5}, u"a=1"_s, u"a=1"_s},
        {"EqualNameDomainAndPathReplaces",
         {u"a"_s, u"2"_s, u"shop.example"_s, u"/"_s, false, 0, 4},
         u"a=2"_s,
         u"a=2"_s},
        {"OtherPathIsKeptBeside",
         {u"a"_s, u"3"_s, u"shop.example"_s, u"/x"_s, false, 0, 3},
         u"a=3; a=2"_s,
         u"a=2"_s},
        {"OtherDomainIsKeptBeside",
         {u"a"_s, u"4"_s, u"www.shop.example"_s, u"/"_s, false, 0, 2},
         u"a=3; a=2; a=4"_s,
         u"a=2; a=4"_s},
        {"ReplacingKeepsTheOthers",
         {u"a"_s, u"5"_s, u"shop.example"_s, u"/x"_s, false, 0, 1},
         u"a=5; a=2; a=4"_s,
         u"a=2; a=4"_s},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        Hub->StoreCookie(Make(step.Cookie));
        EXPECT_EQ(Header(u"http://www.shop.example/x/y"_s, {u"www.shop.example"_s}), step.Deep);
        EXPECT_EQ(Header(u"http://www.shop.example/"_s, {u"www.shop.example"_s}), step.Root);
    }
}

// The record a TLS worker's check makes of a self-signed certificate for aHost: it fails
// verification, which is the case the user is asked about.
plat::TCertificateCheck SelfSignedCheck(const QString& aHost) {
    const TTestKey key(EVP_EC_gen("P-256"));
    const TTestCertificate cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 7);
    const QByteArray host = aHost.toUtf8();
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(host.constData()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    SignTestCertificate(cert.get(), key.get(), 86400L);
    return CheckTestCertificate(cert.get(), aHost);
}

// Acceptance lasts for the run: known once set, set only once, forgotten by the next hub.
TEST(HubAcceptedCertificates, KnownAfterAcceptanceUntilTheProgramEnds) {
    const plat::TCertificateCheck accepted = SelfSignedCheck(u"a.example"_s);
    const plat::TCertificateCheck other = SelfSignedCheck(u"b.example"_s);
    ASSERT_FALSE(accepted.Passed());
    ASSERT_FALSE(accepted.Fingerprint.isEmpty());
    {
        TDownloadManager hub(nullptr, nullptr, {});
        EXPECT_FALSE(hub.Cert_CheckVerified(accepted)) << "unknown";
        EXPECT_TRUE(hub.Cert_SetVerified(accepted)) << "set";
        EXPECT_TRUE(hub.Cert_CheckVerified(accepted)) << "known";
        EXPECT_FALSE(hub.Cert_SetVerified(accepted)) << "set again";
        EXPECT_TRUE(hub.Cert_CheckVerified(accepted)) << "still known";
        EXPECT_FALSE(hub.Cert_CheckVerified(other)) << "another certificate";
        EXPECT_FALSE(hub.Cert_CheckVerified(plat::TCertificateCheck {})) << "no certificate";
        EXPECT_FALSE(hub.Cert_SetVerified(plat::TCertificateCheck {})) << "no certificate";
    }
    TDownloadManager restarted(nullptr, nullptr, {});
    EXPECT_FALSE(restarted.Cert_CheckVerified(accepted)) << "after a restart";
}

} // namespace
