#include "broker/hub/DownloadManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeHubThread.h"
#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/HubServicesGate.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/Event.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseMessages.h"
#include "storage/settings/SeedHosts.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// 20 of the 21 bits, so a hub told only these must go on waiting.
constexpr uint32_t kAllButTor = RB_ALL & ~RB_TOR;

// One call of NextStatus, made in list order.
struct TReport {
    uint32_t Bit = 0;
    bool OK = true;
    // Let the hub's window and the core handle everything posted so far before this report.
    bool FlushFirst = false;
};

struct TReadinessCase {
    const char* Name;
    std::vector<TReport> Reports;
    THubReadiness::TStatus Status;
    // Counts progress messages, not bits: the whole mask in one report gives 1, and all 21 bits
    // with one of them repeated give 22.
    int Progress;
    int Failures;
    // Compared only when a failure message arrived, so the 0 in the other cases is never looked
    // at.
    plat::WPARAM FailedBit;
    int Completions;
};

// Every one of the 21 bits reported ok, one report each.
std::vector<TReport> EachBit(uint32_t aMask) {
    std::vector<TReport> reports;
    // Doubling goes through the bits from low to high and ends once the value passes RB_ALL. With
    // kAllButTor the RB_TOR step adds nothing, which leaves 20 reports.
    for (uint32_t bit = 1; bit <= RB_ALL; bit <<= 1) {
        if ((aMask & bit) != 0)
            reports.push_back({.Bit = bit});
    }
    return reports;
}

// Keeps the order, which decides the outcome in several cases: a failure put before the full mask
// stops all progress, one put after it still lets 21 progress messages through.
std::vector<TReport> operator+(std::vector<TReport> aFirst, const std::vector<TReport>& aSecond) {
    aFirst.insert(aFirst.end(), aSecond.begin(), aSecond.end());
    return aFirst;
}

// A full mask does not end start-up by itself; completion is a later step. A failure reported in
// between still wins, as in FailureAfterFullMaskBeforeCompletionWins. With FlushFirst the
// completion has been handled by then, and the same kind of failure is ignored. In
// FailureReportsItsBitAndNeverCompletes 19 good bits give 19 progress messages, and the RB_TOR
// report after the failure adds none.
const TReadinessCase kReadinessCases[] = {
    {"AllBitsReadyCompletesOnce", EachBit(RB_ALL), TDownloadManager::DMSTATUS_READY, 21, 0, 0, 1},
    {"OneBitMissingStaysStarting", EachBit(kAllButTor), TDownloadManager::DMSTATUS_STARTING, 20, 0, 0, 0},
    {"WholeMaskInOneReport", {{.Bit = RB_ALL}}, TDownloadManager::DMSTATUS_READY, 1, 0, 0, 1},
    {"RepeatedReportBeforeCompletionCompletesOnce", EachBit(RB_ALL) + std::vector<TReport> {{.Bit = RB_PING}},
     TDownloadManager::DMSTATUS_READY, 22, 0, 0, 1},
    {"FailureReportsItsBitAndNeverCompletes",
     EachBit(kAllButTor & ~RB_COOKIES_STORE) +
         std::vector<TReport> {{.Bit = RB_COOKIES_STORE, .OK = false}, {.Bit = RB_TOR}},
     TDownloadManager::DMSTATUS_FAILED, 19, 1, RB_COOKIES_STORE, 0},
    {"FirstFailureWinsAndLateReportsChangeNothing",
     std::vector<TReport> {{.Bit = RB_CACHE_STORE, .OK = false}, {.Bit = RB_WEB_STORE, .OK = false}} +
         EachBit(RB_ALL),
     TDownloadManager::DMSTATUS_FAILED, 0, 1, RB_CACHE_STORE, 0},
    {"FailureAfterFullMaskBeforeCompletionWins",
     EachBit(RB_ALL) + std::vector<TReport> {{.Bit = RB_SETTINGS_STORE, .OK = false}},
     TDownloadManager::DMSTATUS_FAILED, 21, 1, RB_SETTINGS_STORE, 0},
    {"FailureAfterReadyIsIgnored",
     EachBit(RB_ALL) + std::vector<TReport> {{.Bit = RB_MAIL_STORE, .OK = false, .FlushFirst = true}},
     TDownloadManager::DMSTATUS_READY, 21, 0, 0, 1},
};

class ReadinessTest : public ::testing::TestWithParam<TReadinessCase> {};

TEST_P(ReadinessTest, CollectsBitsAndTellsTheCore) {
    const TReadinessCase& c = GetParam();
    // Declared before the hub, which keeps a pointer to it, so that it is destroyed after the hub.
    TFakeMainWindowCore core;
    TDownloadManager hub(&core, nullptr, {});
    for (const TReport& report : c.Reports) {
        if (report.FlushFirst) {
            ASSERT_TRUE(core.Flush());
        }
        hub.NextStatus(report.Bit, report.OK);
    }
    // Without the flush, messages still under way would be missed, and a count of 0 would prove
    // nothing.
    ASSERT_TRUE(core.Flush());

    EXPECT_EQ(hub.Status(), c.Status);
    EXPECT_EQ(core.Count(TBM_READINESS_PROGRESS), c.Progress);
    EXPECT_EQ(core.Count(TBM_READINESS_FAILED), c.Failures);
    EXPECT_EQ(core.Count(TBM_READY), c.Completions);
    for (const auto& message : core.Messages()) {
        if (message.Msg == TBM_READINESS_FAILED) {
            EXPECT_EQ(message.WParam, c.FailedBit);
        }
    }
    // Nothing is reported to the core once start-up has ended either way.
    const auto& messages = core.Messages();
    // Finds the first message that ends start-up, ready or failed. A distance of 1 to the end of
    // the list means that it is also the last one. A case that stays in starting has no such
    // message and skips the check.
    const auto end = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
        return m.Msg == TBM_READINESS_FAILED || m.Msg == TBM_READY;
    });
    if (end != messages.end()) {
        EXPECT_EQ(std::distance(end, messages.end()), 1);
    }
}

// The names become part of the test names. GoogleTest wants them unique and made of letters,
// digits and underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Hub, ReadinessTest, ::testing::ValuesIn(kReadinessCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The parameter is the union of the bits so far, not the bit just reported. The third report
// repeats a bit: it leaves the mask as it was but still sends a message.
TEST(DownloadManagerTest, ProgressCarriesTheMaskSoFar) {
    TFakeMainWindowCore core;
    TDownloadManager hub(&core, nullptr, {});
    hub.NextStatus(RB_CACHE_STORE, true);
    hub.NextStatus(RB_WEB_STORE, true);
    hub.NextStatus(RB_CACHE_STORE, true);
    ASSERT_TRUE(core.Flush());
    // Stops the test on a wrong size, since the lines below index the list.
    ASSERT_EQ(core.Messages().size(), 3u);
    EXPECT_EQ(core.Messages()[0].WParam, RB_CACHE_STORE);
    EXPECT_EQ(core.Messages()[1].WParam, RB_CACHE_STORE | RB_WEB_STORE);
    EXPECT_EQ(core.Messages()[2].WParam, RB_CACHE_STORE | RB_WEB_STORE);
    EXPECT_EQ(hub.InitializedThreads(), RB_CACHE_STORE | RB_WEB_STORE);
}

TEST(DownloadManagerTest, WithoutCoreReadinessStillCompletes) {
    TDownloadManager hub(nullptr, nullptr, {});
    hub.NextStatus(RB_ALL, true);
    // The completion is handled after NextStatus returns, so the status has to be waited for.
    EXPECT_TRUE(SpinUntil([&] { return hub.Status() == TDownloadManager::DMSTATUS_READY; }));
    // With no core there is nobody to post to, and the call says so by returning false. The hub's
    // own window stands in as the owner.
    EXPECT_FALSE(hub.PostOwnerMessage(TBM_READY, 0, 0));
    EXPECT_EQ(hub.OwnerHandle(), hub.WindowHandle());
}

TEST(DownloadManagerTest, StoreNoticesAreRelayedToTheCore) {
    struct TRelayCase {
        const char* Name;
        plat::UINT Sent;
        plat::WPARAM WParam;
        // 0 means that the core must receive nothing at all.
        plat::UINT Relayed;
        // Each case sends 7. The two database notices must arrive with 0, so their parameter is
        // dropped, while the flash message passes its 7 on.
        plat::WPARAM RelayedWParam;
    };
    const TRelayCase cases[] = {
        {"CreatingDatabase", DMM_CREATING_DATABASE, 7, TBM_CREATING_DATABASE, 0},
        {"UpgradingDatabase", DMM_UPGRADING_DATABASE, 7, TBM_UPGRADING_DATABASE, 0},
        {"FlashKeepsItsParameters", DMM_FLASH_WINDOW, 7, TBM_FLASH_WINDOW, 7},
        {"UnknownMessageIsNotRelayed", plat::WM_APP + 0x7000, 7, 0, 0},
    };
    for (const TRelayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeMainWindowCore core;
        // Each case gets its own core and hub, so one message in the list can only come from this
        // case.
        TDownloadManager hub(&core, nullptr, {});
        hub.SendDMMessage(c.Sent, static_cast<uint32_t>(c.WParam), 1);
        ASSERT_TRUE(core.Flush());
        if (c.Relayed == 0) {
            EXPECT_TRUE(core.Messages().empty());
            continue;
        }
        ASSERT_EQ(core.Messages().size(), 1u);
        EXPECT_EQ(core.Messages()[0].Msg, c.Relayed);
        EXPECT_EQ(core.Messages()[0].WParam, c.RelayedWParam);
    }
}

// The figures fit one and a half tasks per processor, rounded down, with at least one: 3
// processors give 4.5 and so 4, while 0 still gives 1.
TEST(DownloadManagerTest, TaskThreadsPerProcessorCount) {
    const struct {
        int32_t Processors;
        int32_t Tasks;
    } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 4}, {4, 6}, {8, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Processors);
        EXPECT_EQ(TDownloadManager::MaxResourceTasksFor(c.Processors), c.Tasks);
    }
}

TEST(DownloadManagerTest, ThirdPartyCookieTest) {
    struct TCookieCase {
        const char* Name;
        bool AllowThirdParty = false;
        const char* CookieHost;
        // One matching host in the list is enough. An empty list matches nothing, so then only the
        // setting can allow the cookie.
        QStringList DocHosts;
        // The refused cases leave this out and rely on the default.
        bool Allowed = false;
    };
    const TCookieCase cases[] = {
        {.Name = "SameHost", .CookieHost = "example.com", .DocHosts = {u"example.com"_s}, .Allowed = true},
        {.Name = "SameHostOtherCase",
         .CookieHost = "Example.COM",
         .DocHosts = {u"example.com"_s},
         .Allowed = true},
        {.Name = "DocumentInsideCookieDomain",
         .CookieHost = "example.com",
         .DocHosts = {u"www.example.com"_s},
         .Allowed = true},
        {.Name = "CookieOfSubdomainForParentDocument",
         .CookieHost = "www.example.com",
         .DocHosts = {u"example.com"_s}},
        {.Name = "SameEndingWithoutDot", .CookieHost = "example.com", .DocHosts = {u"badexample.com"_s}},
        {.Name = "OtherSite", .CookieHost = "tracker.net", .DocHosts = {u"example.com"_s}},
        {.Name = "OneFrameOfTheSiteIsEnough",
         .CookieHost = "tracker.net",
         .DocHosts = {u"example.com"_s, u"ads.tracker.net"_s},
         .Allowed = true},
        {.Name = "NoDocumentHosts", .CookieHost = "example.com", .DocHosts = {}},
        {.Name = "ThirdPartyAllowed",
         .AllowThirdParty = true,
         .CookieHost = "tracker.net",
         .DocHosts = {u"example.com"_s},
         .Allowed = true},
        {.Name = "ThirdPartyAllowedWithoutHosts",
         .AllowThirdParty = true,
         .CookieHost = "tracker.net",
         .DocHosts = {},
         .Allowed = true},
    };
    for (const TCookieCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDownloadManager hub(nullptr, nullptr, {});
        hub.SetAllow3rdPtyCookies(c.AllowThirdParty);
        const QString cookieHost = QString::fromLatin1(c.CookieHost);
        EXPECT_EQ(hub.Check3rdPtyDomain(cookieHost, c.DocHosts), c.Allowed);
        // The overload for a single host must give the same answer as a list with that one host.
        if (c.DocHosts.size() == 1) {
            EXPECT_EQ(hub.Check3rdPtyDomain(cookieHost, c.DocHosts.first()), c.Allowed);
        }
    }
}

// The stores find every interface they look for on what they are given, and a gate whose hub has
// gone answers as a hub without settings.
TEST(DownloadManagerTest, GateForwardsStoreServicesUntilDetached) {
    TDownloadManager hub(nullptr, nullptr, {});
    hub.SetMaxDatabaseSize(12345);
    hub.SetUILangID(7);
    ASSERT_TRUE(hub.CopyAdBlockHostsFromList({u"ads.example"_s}));
    THubServicesGate gate(hub);
    // The casts below start from this base reference, as a store that is handed only the base
    // would have to do. They find the other interfaces only if the gate's class really implements
    // them.
    TDownloadManagerServices& services = gate;
    auto* cache = dynamic_cast<TCacheStoreServices*>(&services);
    auto* cookies = dynamic_cast<TCookieStoreServices*>(&services);
    auto* settings = dynamic_cast<TSettingsDBServices*>(&services);
    // The pointers are used without a check from here on, so a null one has to end the test.
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(cookies, nullptr);
    ASSERT_NE(settings, nullptr);

    EXPECT_EQ(cache->MaxDatabaseSize(), 12345);
    EXPECT_EQ(settings->UILangID(), 7);
    EXPECT_TRUE(cookies->Check3rdPtyDomain(u"example.com"_s, u"www.example.com"_s));
    QStringList hosts;
    EXPECT_TRUE(settings->CopyAdBlockHostsToList(hosts));
    EXPECT_EQ(hosts, QStringList {u"ads.example"_s});
    // Setters go through the gate as well as getters.
    settings->SetUILangID(9);
    EXPECT_EQ(hub.UILangID(), 9);

    gate.Detach();
    EXPECT_EQ(cache->MaxDatabaseSize(), 0);
    // The same host for cookie and document would pass on a live hub, so this false comes from the
    // detached gate alone.
    EXPECT_FALSE(cookies->Check3rdPtyDomain(u"example.com"_s, u"example.com"_s));
    EXPECT_FALSE(settings->CopyAdBlockHostsToList(hosts));
    // After Detach a write is dropped without a sign: the hub keeps the 9 from before.
    settings->SetUILangID(11);
    EXPECT_EQ(hub.UILangID(), 9);
}

TEST(DownloadManagerTest, UpdateStampsAreKeptOnlyOnceStarted) {
    TDownloadManager hub(nullptr, nullptr, {});
    hub.SetLastTLDCheck(45000.5);
    hub.SetLastVersionCheck(45000.5);
    // Both stamps were set while the hub was not ready yet, so the values were dropped, not kept
    // for later.
    EXPECT_EQ(hub.LastTLDCheck(), 0);
    EXPECT_EQ(hub.LastVersionCheck(), 0);
    // Sets the status directly instead of reporting all the bits, which this test has no need of.
    hub.SetStatus(TDownloadManager::DMSTATUS_READY);
    hub.SetLastTLDCheck(45000.5);
    // A day later than the other stamp, so that a mix-up of the two would show.
    hub.SetLastVersionCheck(45001.5);
    EXPECT_EQ(hub.LastTLDCheck(), 45000.5);
    EXPECT_EQ(hub.LastVersionCheck(), 45001.5);
}

// The program's threads on a data folder of their own: every store that exists opens its file and
// reports, the hub reports the rest itself, and shutdown stops the stores.
TEST(DownloadManagerTest, ProgramThreadsStartReadyAndStop) {
    QTemporaryDir program;
    QTemporaryDir data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    TInstallationEnvironment environment;
    environment.ProgramFolder = program.path();
    environment.LocalAppDataFolder = data.path();
    const TDataFolder folder(environment);
    TStoredPasswordKeys keys;
    keys.Mode = folder.Mode();
    keys.ProtectionKeyFile = data.filePath(u"protection.key"_s);
    // Start-up makes the name tables before any store thread runs.
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes,
                                    folder.GetAppDataFolder());

    // The order matters further down: threadIDs is filled from this table and read back by the
    // same index.
    const struct {
        THubThread Thread;
        const char* File;
    } stores[] = {
        {THubThread::htCacheStore, "cache.db"},
        {THubThread::htBookmarksStore, "bookmarks.db"},
        {THubThread::htFTPBookmarksStore, "ftpbookmarks.db"},
        {THubThread::htIRCBookmarksStore, "ircbookmarks.db"},
        {THubThread::htCookiesStore, "cookies.db"},
        {THubThread::htSettingsStore, "settings.db"},
        {THubThread::htWebStore, "web.db"},
        {THubThread::htContactsStore, "contacts.db"},
        {THubThread::htSignaturesStore, "signatures.db"},
    };

    TFakeMainWindowCore core;
    auto hub =
        std::make_unique<TDownloadManager>(&core, std::make_unique<TDefaultHubThreadFactory>(folder, keys),
                                           TDownloadManager::TLifecycleConfig {});
    hub->AfterCreation();
    for (const auto& store : stores) {
        SCOPED_TRACE(store.File);
        EXPECT_NE(hub->ThreadID(store.Thread), 0u);
        // The hub itself reports the bits of components that are not built. If a store's bit were
        // among them, readiness would not prove that the store's thread had opened its file.
        EXPECT_EQ(TDefaultHubThreadFactory::ComponentsNotBuiltYet &
                      HubThreadStartOrder[HubThreadIndex(store.Thread)].ReadinessBit,
                  0u);
    }
    // Waits for either outcome, so a failed store ends the wait at once instead of using up the
    // whole limit.
    ASSERT_TRUE(
        SpinUntil([&] { return core.Count(TBM_READY) + core.Count(TBM_READINESS_FAILED) > 0; }, 60000));
    ASSERT_TRUE(core.Flush());
    // Runs before the count of TBM_READY so that a failure names the bit that caused it.
    for (const auto& message : core.Messages()) {
        EXPECT_NE(message.Msg, TBM_READINESS_FAILED)
            << "failed component bit 0x" << std::hex << message.WParam;
    }
    EXPECT_EQ(core.Count(TBM_READY), 1);
    EXPECT_EQ(hub->Status(), TDownloadManager::DMSTATUS_READY);
    for (const auto& store : stores) {
        SCOPED_TRACE(store.File);
        // The file name is appended without a separator, so the folder's path has to end with one.
        EXPECT_TRUE(QFileInfo::exists(folder.GetAppDataFolder() + QString::fromLatin1(store.File)));
    }
    // The settings store pushed its seeded host lists into the hub before it reported.
    QStringList adBlockHosts;
    ASSERT_TRUE(hub->CopyAdBlockHostsToList(adBlockHosts));
    // Compares only the number of hosts with the seed list, not the names.
    EXPECT_EQ(adBlockHosts.size(), DefaultAdBlockHosts().size());

    // Taken while the hub still exists; the check after the reset needs them.
    std::vector<plat::DWORD> threadIDs;
    for (const auto& store : stores)
        threadIDs.push_back(hub->ThreadID(store.Thread));
    hub.reset();
    // Every store's thread ended within the shutdown wait: its queue is gone.
    for (std::size_t i = 0; i < threadIDs.size(); ++i) {
        SCOPED_TRACE(stores[i].File);
        // Posting fails for a thread without a message queue. WM_NULL asks for nothing, so the
        // check itself would not disturb a thread that still ran.
        EXPECT_FALSE(plat::PostThreadMessage(threadIDs[i], plat::WM_NULL, 0, 0));
    }
}

// The hub with stand-in threads for all of its components.
class HubThreadsTest : public ::testing::Test {
protected:
    // Threads that report: all but the timer and the spell checker.
    static constexpr int kReportingThreads = 19;
    // These two bits and the 19 reporting threads together make up the 21 bits of RB_ALL.
    static constexpr uint32_t kCoreBits = RB_BACKGROUND_BROWSER | RB_TOR;

    // aFailing holds the bits whose components report failure, 0 for none. aHeld matters only
    // together with aHold: with a null event no thread is held, whatever aHeld names. aWaitMs
    // bounds how long the hub's shutdown waits for its threads.
    std::unique_ptr<TDownloadManager> MakeHub(uint32_t aFailing,
                                              THubThread aHeld = THubThread::htTaskDispatcher,
                                              plat::TEvent* aHold = nullptr, plat::DWORD aWaitMs = 3000) {
        return std::make_unique<TDownloadManager>(
            &Core, std::make_unique<TFakeHubThreadFactory>(Log, aFailing, kCoreBits, aHeld, aHold),
            TDownloadManager::TLifecycleConfig {aWaitMs});
    }

    // The log and the core belong to the fixture and so outlive the hub of a test body. The log
    // has to, since threads may still write to it after the hub is gone.
    TFakeThreadLog Log;
    TFakeMainWindowCore Core;
};

TEST_F(HubThreadsTest, StartsInOrderBecomesReadyOnceAndStopsEveryThread) {
    auto hub = MakeHub(0);
    hub->AfterCreation();
    ASSERT_TRUE(Log.WaitUntil([](const TFakeThreadLog& l) { return l.ReportCount == kReportingThreads; }));
    ASSERT_TRUE(Core.WaitFor(TBM_READY));
    // Lets a second ready message, if there were one, arrive before the count.
    ASSERT_TRUE(Core.Flush());
    EXPECT_EQ(Core.Count(TBM_READY), 1);
    EXPECT_EQ(Core.Count(TBM_READINESS_FAILED), 0);
    EXPECT_EQ(hub->Status(), TDownloadManager::DMSTATUS_READY);

    ASSERT_EQ(Log.CreatedOrder.size(), HubThreadCount);
    std::vector<plat::DWORD> ids;
    for (std::size_t i = 0; i < HubThreadCount; ++i) {
        const THubThreadInfo& info = HubThreadStartOrder[i];
        SCOPED_TRACE(static_cast<int>(info.Thread));
        EXPECT_EQ(Log.CreatedOrder[i], info.Thread);
        // The priority may be logged later than the thread's report, so it is waited for. The wait
        // also protects the at() below, which throws for a missing key.
        ASSERT_TRUE(
            Log.WaitUntil([&](const TFakeThreadLog& l) { return l.Priorities.count(info.Thread) == 1; }));
        EXPECT_EQ(Log.Priorities.at(info.Thread), info.Priority);
        ids.push_back(hub->ThreadID(info.Thread));
        EXPECT_NE(ids.back(), 0u);
    }
    // unique finds only neighbours that are equal, hence the sort. If it returns the old end, no
    // two threads share an ID.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());

    hub.reset();
    EXPECT_TRUE(Core.Released());
    // Each thread must have been told to quit and been freed by the time the hub's destructor
    // returns.
    EXPECT_EQ(Log.QuitCount, static_cast<int>(HubThreadCount));
    EXPECT_EQ(Log.DestroyedCount, static_cast<int>(HubThreadCount));
}

// The DNS tab's servers: the machine's IPv4 ones as the hub read them at start, in order and once
// each, or the public resolver alone when the machine names none or its file cannot be read.
TEST_F(HubThreadsTest, DNSServersAreTheMachinesReadAtStartOrThePublicResolver) {
    const QString resolver = QString::fromLatin1(TDownloadManager::PublicDNSResolver);
    const struct {
        const char* Name;
        const char* File; // nullptr: no file at all
        QStringList Expected;
    } cases[] = {
        {"servers in file order, once each, IPv4 only",
         "# comment\nnameserver 10.0.0.1\nsearch x\nnameserver fe80::1\n  nameserver   10.0.0.2  \n"
         "nameserver 10.0.0.1\nnameserver bogus\n",
         {u"10.0.0.1"_s, u"10.0.0.2"_s}},
        {"no server named", "search example.test\n", {resolver}},
        {"no file", nullptr, {resolver}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(u"resolv.conf"_s);
        if (c.File != nullptr) {
            // The file object ends with this block, which writes out and closes the file before
            // the hub reads it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.File);
        }
        TDownloadManager::TLifecycleConfig config {3000};
        config.ResolverConfig = path;
        // Log gathers entries from all three cases, so its counts would mean nothing here and are
        // not checked.
        TDownloadManager hub(&Core, std::make_unique<TFakeHubThreadFactory>(Log, 0, kCoreBits),
                             std::move(config));
        hub.AfterCreation();
        // Starts with an entry to show that the copy replaces the list instead of adding to it.
        QStringList servers {u"left over"_s};
        ASSERT_TRUE(hub.CopyDNSServers(servers));
        EXPECT_EQ(servers, c.Expected);
    }
}

TEST_F(HubThreadsTest, FailingStoreIsReportedWithItsBitAndNothingCompletes) {
    auto hub = MakeHub(RB_COOKIES_STORE);
    hub->AfterCreation();
    // Waits for every report, also those after the failure. Otherwise the missing messages could
    // simply not have been sent yet.
    ASSERT_TRUE(Log.WaitUntil([](const TFakeThreadLog& l) { return l.ReportCount == kReportingThreads; }));
    ASSERT_TRUE(Core.Flush());
    EXPECT_EQ(hub->Status(), TDownloadManager::DMSTATUS_FAILED);
    // Also guards back() below, which must not be called on an empty list.
    ASSERT_EQ(Core.Count(TBM_READINESS_FAILED), 1);
    EXPECT_EQ(Core.Count(TBM_READY), 0);
    // Reports that came after the failure told the core nothing.
    EXPECT_EQ(Core.Messages().back().Msg, TBM_READINESS_FAILED);
    EXPECT_EQ(Core.Messages().back().WParam, RB_COOKIES_STORE);
}

TEST_F(HubThreadsTest, ThreadStillStartingAtShutdownIsFreedOnlyOnceItEnds) {
    // Declared before the hub because the held thread waits on it until SetEvent below.
    plat::TEvent hold(true, false);
    // A short wait: the held thread cannot end within it, whatever the bound.
    auto hub = MakeHub(0, THubThread::htCacheStore, &hold, 10);
    hub->AfterCreation();
    // One report fewer than usual: the held thread has not reported yet.
    ASSERT_TRUE(
        Log.WaitUntil([](const TFakeThreadLog& l) { return l.ReportCount == kReportingThreads - 1; }));
    // Returns although the held thread still runs; the hub gives up on it after 10 ms.
    hub.reset();
    // Threads that outlived the short wait are freed by a helper as they end; the held one is not.
    ASSERT_TRUE(
        Log.WaitUntil([](const TFakeThreadLog& l) { return l.DestroyedCount == HubThreadCount - 1; }));
    // Checked again after the wait, so that a held thread freed too early would show.
    EXPECT_EQ(Log.DestroyedCount, static_cast<int>(HubThreadCount) - 1);
    ASSERT_TRUE(Core.Flush());
    // Read after a flush, so that nothing sent before the shutdown can arrive later and spoil the
    // comparison at the end.
    const std::size_t messagesAtShutdown = Core.Messages().size();

    // The held thread now creates its queue after its quit message was first posted, reports to a
    // hub that is gone, and must still be told to quit and be freed.
    hold.SetEvent();
    ASSERT_TRUE(Log.WaitUntil([](const TFakeThreadLog& l) { return l.DestroyedCount == HubThreadCount; }));
    EXPECT_EQ(Log.QuitCount, static_cast<int>(HubThreadCount));
    ASSERT_TRUE(Core.Flush());
    // The same number as before: the late report of the held thread must not reach the core.
    EXPECT_EQ(Core.Messages().size(), messagesAtShutdown);
}

} // namespace
