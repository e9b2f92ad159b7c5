// Safe Browsing through the whole hub against a loopback peer of the v4 interface: the lists'
// job, the full-hash look-ups a tab asks for, manual checks, and the check before a page loads.
#include <memory>
#include <optional>

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/addresses/AllowedAddresses.h"
#include "broker/announcer/AnnouncerDisplay.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "broker/jobs/HubJobs.h"
#include "broker/jobs/JobSchedulerItem.h"
#include "broker/safebrowsing/SafeBrowsingResourceElement.h"
#include "broker/safebrowsing/SafeBrowsingService.h"
#include "broker/settings/LanguageCodeListTable.h"
#include "core/DataFolder.h"
#include "core/UITextSource.h"
#include "i18n/BuiltInTexts.h"
#include "core/text/DateTime.h"
#include "FakeMainWindowCore.h"
#include "support/FakeResourceOwner.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging.
constexpr int LimitMs = 60000;
// A TDateTime counts in days, so an hour is a twenty-fourth of one and the cases below can
// subtract multiples of it.
constexpr double Hour = 1.0 / 24.0;

TEST(SafeBrowsingDueRule, AListIsDueAtItsJobsOwnPeriod) {
    // A fixed moment keeps the cases independent of the clock. Within this test the name hides the
    // function Now(), which a later test calls.
    constexpr TDateTime Now = 46000.5;
    struct TCase {
        const char* Why;
        TDateTime Last;
        uint32_t IntervalMs;
        bool Due;
    };
    // The rows enclose a threshold a little below the full period: for the 8-hour list 4 hours is
    // too early and 7.5 is enough, for the 12-hour lists 8 is too early and 11 is enough. The
    // slack matters because the stamp is taken when a download ends: one ending at 0:30 is only
    // 7.5 hours old at the 8:00 tick, and a strict comparison would skip that tick.
    const TCase cases[] = {
        {"never fetched", 0, THubJobs::PhishingListIntervalMs, true},
        {"fetched in the future", Now + Hour, THubJobs::PhishingListIntervalMs, true},
        {"half a period ago", Now - 4 * Hour, THubJobs::PhishingListIntervalMs, false},
        {"a tick whose last download ended 30 minutes after the tick before", Now - 7.5 * Hour,
         THubJobs::PhishingListIntervalMs, true},
        {"8 hours 30 minutes ago, at the 8-hour tick", Now - 8.5 * Hour, THubJobs::PhishingListIntervalMs,
         true},
        {"8 hours ago for the 12-hour lists", Now - 8 * Hour, THubJobs::SafeBrowsingListsIntervalMs, false},
        {"11 hours ago for the 12-hour lists", Now - 11 * Hour, THubJobs::SafeBrowsingListsIntervalMs, true},
    };
    // EXPECT rather than ASSERT, so that one wrong row does not hide the rows after it.
    for (const TCase& c : cases)
        EXPECT_EQ(THubJobs::ListDue(c.Last, Now, c.IntervalMs), c.Due) << c.Why;
}

// The announcements' texts, whatever source an earlier test left.
class TEnglishTexts final : public TUITextSource {
public:
    // Answers from the built-in English table whatever language is set, since the manual checks
    // compare whole English sentences.
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        return BuiltInText(BuiltInEnglishCode, aIndex);
    }
};

// The peer process and the look-up tables are shared by the suite, while the hub, its folders and
// its settings are new for each test. List states and allowed addresses therefore do not carry
// over from one test to the next.
class HubSafeBrowsingEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Peer = std::make_unique<TPeerProcess>();
        // The error is kept here and asserted in SetUp, so each test reports why the peer did not
        // start.
        StartError = Peer->Start(TestPath(SAFEBROWSING_PEER_SCRIPT));
    }

    static void TearDownTestSuite() {
        Peer.reset();
        Tables.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        ASSERT_TRUE(Program.isValid() && Data.isValid());
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data.filePath(u"protection.key"_s);
        TDownloadManager::TLifecycleConfig config;
        config.LanguageCodes = std::make_unique<TLanguageCodeListTable>();
        // One peer plays both look-up services and is also the host of the pages whose addresses
        // are checked.
        PeerAddress = u"http://127.0.0.1:%1"_s.arg(Peer->Port(u"http"_s));
        Hub = std::make_unique<TDownloadManager>(
            &Core, std::make_unique<TDefaultHubThreadFactory>(*Folder, keys), std::move(config));
        Hub->AfterCreation();
        // The hub starts on threads of its own. Waiting for the end of STARTING, not for READY,
        // lets a failed start end the wait at once, and the next line then shows the status it
        // ended in.
        ASSERT_TRUE(SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
        UseTexts.emplace(&Texts);
    }

    void TearDown() override {
        // The hub goes first, while the text source it may still ask during its shutdown is in
        // place. This also runs after a SetUp that failed half way, where both resets do nothing
        // on empty members.
        Hub.reset();
        UseTexts.reset();
    }

    // Called by the tests themselves and not by SetUp, because one test needs a hub that has no
    // service.
    void SetService() {
        ASSERT_TRUE(Hub->Settings().SetValue(u"SafeBrowsingService", TSettingValue(PeerAddress)));
        // The space, the ampersand and the equals sign have a meaning in a query, so this key
        // arrives whole only if it is escaped.
        ASSERT_TRUE(Hub->Settings().SetValue(u"SafeBrowsingKey", TSettingValue(u"test key&x=1"_s)));
        ASSERT_TRUE(Hub->Settings().SetValue(u"SecondLookupService", TSettingValue(PeerAddress)));
    }

    // A setting without a value reads as an empty string. The setting has to hold text, since
    // std::get throws for another type.
    [[nodiscard]] QString State(const char16_t* aName) const {
        const std::optional<TSettingValue> value = Hub->Settings().Value(QStringView(aName));
        return value ? std::get<QString>(*value) : QString();
    }

    // Runs the lists' set-up job and waits until both lists have the state the peer gives.
    [[nodiscard]] bool FetchLists(const QString& aState) {
        // A job that is refused ends this at once with false. Both states are awaited because the
        // tests look up pages from either list.
        return Hub->JobSched_AddJobSchedulerItem(9, 1, TJobSchedulerItem::JobSetUpSafeBrowsing) &&
               SpinUntil(
                   [&] {
                       return State(u"MalwareListState") == aState && State(u"SocEngListState") == aState;
                   },
                   LimitMs);
    }

    // aPage is the path with its query, appended to the peer's address. The hashes that come back
    // through aHashes are what AskFullHashes takes to settle a SafeBrowsingOther verdict.
    [[nodiscard]] TAddressVerdict Verdict(const QString& aPage, QStringList* aHashes = nullptr) {
        QStringList hashes;
        const TAddressVerdict verdict = Hub->HTTP_AllowedURI(PeerAddress + aPage, hashes);
        if (aHashes != nullptr)
            *aHashes = hashes;
        return verdict;
    }

    // Asks the peer for the verdicts of aHashes as a tab does and waits until they are cached.
    [[nodiscard]] bool AskFullHashes(const QStringList& aHashes) {
        TFakeResourceOwner panel(TResourceOwner::TOwnerClass::TabContentsPanel, 0, 1, 0,
                                 Core.CoreWindowHandle());
        // Counted before the request, so an answer that arrives at once is not missed. The count
        // runs on over the whole test: after one earlier message the wait ends at two.
        const int before = Core.Count(TSafeBrowsingResourceElement::CompletedMsg);
        const uint32_t id = Hub->LoadSafeBrowsing_FULLHASHES_FIND(&panel, aHashes);
        const bool told =
            id != 0 &&
            SpinUntil([&] { return Core.Count(TSafeBrowsingResourceElement::CompletedMsg) > before; },
                      LimitMs);
        // The request is removed after a timeout too, because its owner is a local that ends with
        // this method. An id of 0 means nothing was asked, so there is nothing to remove.
        if (id != 0)
            Hub->SafeBrowsing_RemoveRequest(id);
        // True says that an answer came, not that it named a hash: the decoy page gets true here
        // and is then loaded.
        return told;
    }

    static inline std::unique_ptr<TScopedLookupLists> Tables;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString StartError;

    // Declared before UseTexts, which points to it, so that it is destroyed later.
    TEnglishTexts Texts;
    std::optional<TScopedUITextSource> UseTexts;
    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    // The hub keeps a pointer to this window, so it has to be declared before Hub and outlive it.
    TFakeMainWindowCore Core;
    std::unique_ptr<TDownloadManager> Hub;
    QString PeerAddress;
};

TEST_F(HubSafeBrowsingEndToEnd, WithoutAServiceNothingIsAskedAndNothingIsBlocked) {
    // Makes sure the refusals below come from the missing service and not from the switch.
    ASSERT_TRUE(Hub->UseSafeBrowsing()) << "on by default";
    EXPECT_FALSE(Hub->Jobs().LoadSafeBrowsingUpdate(1));
    EXPECT_FALSE(Hub->SafeBrowsing_GoogleManualCheck(u"http://listed.example/"_s));
    EXPECT_FALSE(Hub->SafeBrowsing_YandexManualCheck(u"http://listed.example/"_s));
    TFakeResourceOwner panel(TResourceOwner::TOwnerClass::TabContentsPanel, 0, 1, 0, Core.CoreWindowHandle());
    EXPECT_EQ(Hub->LoadSafeBrowsing_FULLHASHES_FIND(&panel, {QString(64, u'A')}), 0U);
    EXPECT_EQ(Verdict(u"/listed.html"_s), TAddressVerdict::Load);
}

TEST_F(HubSafeBrowsingEndToEnd, ListedPagesAreHeldBackUntilTheServerNamesThem) {
    SetService();
    EXPECT_EQ(Verdict(u"/listed.html"_s), TAddressVerdict::Load)
        << "the lists are empty before the first fetch";
    ASSERT_TRUE(FetchLists(u"1"_s));

    struct TCase {
        QString Page;
        TAddressVerdict Before;
        TAddressVerdict After;
    };
    const TCase cases[] = {
        // Listed on the malware list; the port is not part of the expressions.
        {u"/listed.html"_s, TAddressVerdict::SafeBrowsingOther, TAddressVerdict::SafeBrowsingListed},
        {u"/phish.html?x=1"_s, TAddressVerdict::SafeBrowsingOther, TAddressVerdict::SafeBrowsingListed},
        // Its prefix is listed, but the server names no full hash: cached as safe.
        {u"/decoy.html"_s, TAddressVerdict::SafeBrowsingOther, TAddressVerdict::Load},
        {u"/safe.html"_s, TAddressVerdict::Load, TAddressVerdict::Load},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Page.toStdString());
        QStringList hashes;
        EXPECT_EQ(Verdict(c.Page, &hashes), c.Before);
        // The safe page matches no prefix and yields nothing to ask, so its two verdicts are
        // compared without a request between them.
        if (c.Before == TAddressVerdict::SafeBrowsingOther) {
            ASSERT_FALSE(hashes.isEmpty());
            ASSERT_TRUE(AskFullHashes(hashes));
        }
        EXPECT_EQ(Verdict(c.Page), c.After);
    }
    EXPECT_TRUE(Hub->HTTP_AddAllowedURI(PeerAddress + u"/listed.html"_s));
    EXPECT_EQ(Verdict(u"/listed.html"_s), TAddressVerdict::Load) << "the user chose to open it";
    // The permission holds for the exact address. No new request is needed, because the
    // expressions of an address include its path without the query, and that one is already cached
    // as listed.
    EXPECT_EQ(Verdict(u"/listed.html?again"_s), TAddressVerdict::SafeBrowsingListed) << "another address";

    // The phishing page is used because the other one is already allowed: it was
    // SafeBrowsingListed after the loop, so Load can only come from the switch.
    ASSERT_TRUE(Hub->Settings().SetValue(u"UseSafeBrowsing", TSettingValue(false)));
    EXPECT_EQ(Verdict(u"/phish.html?x=1"_s), TAddressVerdict::Load) << "switched off";
}

TEST_F(HubSafeBrowsingEndToEnd, PartialUpdatesFollowAndAWrongChecksumFetchesTheWholeListAgain) {
    SetService();
    ASSERT_TRUE(FetchLists(u"1"_s));
    EXPECT_FALSE(Hub->Jobs().LoadSafeBrowsingUpdate(1)) << "just fetched: not due";
    // The hub stamps the update; a stamp 12 hours old makes the next run due.
    ASSERT_TRUE(Hub->Settings().SetValue(u"LastSafeBrowsingUpdate", TSettingValue(TDateTime {1})));
    // These two stamps are current while the update stamp lies at day 1, so only the update is
    // overdue.
    ASSERT_TRUE(Hub->Settings().SetValue(u"LastSafeBrowsingMalwareChecksum", TSettingValue(Now())));
    ASSERT_TRUE(Hub->Settings().SetValue(u"LastSafeBrowsingSocEngChecksum", TSettingValue(Now())));
    ASSERT_TRUE(Hub->Jobs().LoadSafeBrowsingUpdate(1));
    ASSERT_TRUE(SpinUntil([&] { return State(u"MalwareListState") == u"2"_s; }, LimitMs));
    TSafeBrowsingStore& store = Hub->Jobs().SafeBrowsing()->Store();
    EXPECT_EQ(store.Count(TSafeBrowsingStore::TList::Malware), 5)
        << "three listed, one prefix only, one added";

    // A partial update whose result is not the server's list is not kept; the lists are fetched
    // whole at once and come out as the full update gives them.
    ASSERT_TRUE(Hub->Settings().SetValue(u"MalwareListState", TSettingValue(u"bad"_s)));
    // The update that just ended has stamped the setting again, so it is set back once more or the
    // next call would be refused as not due.
    ASSERT_TRUE(Hub->Settings().SetValue(u"LastSafeBrowsingUpdate", TSettingValue(TDateTime {1})));
    ASSERT_TRUE(Hub->Jobs().LoadSafeBrowsingUpdate(1));
    // The state was overwritten with "bad" above, so "1" cannot be left over from the first fetch.
    ASSERT_TRUE(SpinUntil([&] { return State(u"MalwareListState") == u"1"_s; }, LimitMs));
    // Four are the three listed and the one prefix only; the fifth, added by the partial update,
    // is gone because the whole list replaced the old one.
    EXPECT_EQ(store.Count(TSafeBrowsingStore::TList::Malware), 4);
    // The malware state can be there while other requests still run, so the test waits for them
    // before the hub is taken down.
    EXPECT_TRUE(SpinUntil([&] { return Hub->Jobs().RequestCount() == 0; }, LimitMs));
}

class TRecordingDisplay final : public TAnnouncerDisplay {
public:
    void ShowPopup(const TAnnouncerItem& aItem, int32_t, uint32_t) override { Shown.push_back(aItem); }
    std::vector<TAnnouncerItem> Shown;
};

TEST_F(HubSafeBrowsingEndToEnd, ManualChecksAreAnnouncedWithTheirVerdict) {
    SetService();
    TRecordingDisplay display;
    Hub->SetAnnouncerDisplay(&display);
    struct TCase {
        bool Second;
        QString Address;
        QString Message;
        uint32_t Color;
    };
    const TCase cases[] = {
        {false, u"http://listed.example/"_s, u"http://listed.example/ was identified as a possible threat."_s,
         0x0000FF},
        {false, u"http://fine.example/"_s, u"http://fine.example/ is considered safe."_s, 0x008000},
        {true, u"http://listed.example/"_s, u"http://listed.example/ was identified as a possible threat."_s,
         0x0000FF},
        {true, u"http://fine.example/"_s, u"http://fine.example/ is considered safe."_s, 0x008000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address.toStdString() + (c.Second ? " at the second service" : ""));
        // The size before the check tells its announcement from those of earlier cases, so back()
        // is the one just asked for.
        const size_t before = display.Shown.size();
        ASSERT_TRUE(c.Second ? Hub->SafeBrowsing_YandexManualCheck(c.Address)
                             : Hub->SafeBrowsing_GoogleManualCheck(c.Address));
        ASSERT_TRUE(SpinUntil([&] { return display.Shown.size() > before; }, LimitMs));
        EXPECT_EQ(display.Shown.back().FTitle, u"Threat check results"_s);
        EXPECT_EQ(display.Shown.back().FMsgText, c.Message);
        EXPECT_EQ(display.Shown.back().FBkgColor, c.Color);
    }
    // A service that is not there: the check fails and says so.
    ASSERT_TRUE(Hub->Settings().SetValue(u"SafeBrowsingService", TSettingValue(u"http://127.0.0.1:9"_s)));
    const size_t before = display.Shown.size();
    ASSERT_TRUE(Hub->SafeBrowsing_GoogleManualCheck(u"http://fine.example/"_s));
    ASSERT_TRUE(SpinUntil([&] { return display.Shown.size() > before; }, LimitMs));
    EXPECT_EQ(display.Shown.back().FMsgText,
              u"There was an error connecting with the Safe Browsing servers. Try again in a few minutes."_s);
    // Neither of the two verdict colours: a check that got no answer must not look like a safe
    // address.
    EXPECT_EQ(display.Shown.back().FBkgColor, 0xFFFFFFU);
    EXPECT_TRUE(SpinUntil([&] { return Hub->Jobs().RequestCount() == 0; }, LimitMs));
    // The display is a local of this test and the hub lives until TearDown, so the hub has to let
    // go of it here.
    Hub->SetAnnouncerDisplay(nullptr);
}

} // namespace
