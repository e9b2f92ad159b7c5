// What the hub does once every component has reported ready: history trimming, the content-type
// and protocol lists, the update jobs, and the scheduled cache clearing.
#include "broker/hub/DownloadManager.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "FakeHubThread.h"
#include "FakeMainWindowCore.h"
#include "RecordingStore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "core/BaseThread.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "core/text/DateTime.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/Messages.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SQLiteConnection.h"
#include "support/ScopedLookupLists.h"

namespace {

TDateTime At(int32_t aYear, int32_t aMonth, int32_t aDay, int32_t aHour = 12, int32_t aMinute = 0,
             int32_t aSecond = 0) {
    // Rows are built before any test runs; a bad date here would read as 0 and fail its row.
    TDateTime value = 0;
    (void)TryEncodeDateTime({aYear, aMonth, aDay, aHour, aMinute, aSecond, 0}, value);
    return value;
}

struct TClearCase {
    const char* Name;
    int32_t Interval;
    TDateTime LastClear;
    TDateTime Now;
    bool Due;
};

const TClearCase kClearCases[] = {
    {"NeverKeepsAnOldCache", 0, At(2020, 1, 1), At(2025, 3, 10), false},
    {"EveryStartClearsAFreshCache", 1, At(2025, 3, 10), At(2025, 3, 10), true},
    {"DailyKeepsExactlyOneDay", 2, At(2025, 3, 10), At(2025, 3, 11), false},
    {"DailyClearsOneSecondLater", 2, At(2025, 3, 10), At(2025, 3, 11, 12, 0, 1), true},
    {"DailyClearsWhenNeverCleared", 2, 0, At(2025, 3, 10), true},
    {"WeeklyKeepsSixDays", 3, At(2025, 3, 10), At(2025, 3, 16), false},
    {"WeeklyKeepsExactlySevenDays", 3, At(2025, 3, 10), At(2025, 3, 17), false},
    {"WeeklyClearsAfterSevenDays", 3, At(2025, 3, 10), At(2025, 3, 17, 12, 0, 1), true},
    {"MonthlyKeepsThirtyDaysOfALongMonth", 4, At(2025, 1, 15), At(2025, 2, 14), false},
    {"MonthlyKeepsExactlyOneMonth", 4, At(2025, 1, 15), At(2025, 2, 15), false},
    {"MonthlyClearsAfterOneMonth", 4, At(2025, 1, 15), At(2025, 2, 15, 12, 0, 1), true},
    {"MonthlyClearsAfterTwentyEightDaysOfFebruary", 4, At(2025, 2, 1), At(2025, 3, 1, 12, 0, 1), true},
    {"MonthlyFromMonthEndEndsOnTheShortMonthsLastDay", 4, At(2025, 1, 31), At(2025, 3, 1, 0, 0, 0), true},
    {"MonthlyFromMonthEndKeepsUntilThatDay", 4, At(2025, 1, 31), At(2025, 2, 28), false},
    {"UnknownIntervalNeverClears", 5, 0, At(2025, 3, 10), false},
    {"NegativeIntervalNeverClears", -1, 0, At(2025, 3, 10), false},
};

class CacheClearScheduleTest : public ::testing::TestWithParam<TClearCase> {};

TEST_P(CacheClearScheduleTest, DueDateFollowsTheInterval) {
    const TClearCase& c = GetParam();
    EXPECT_EQ(TDownloadManager::CacheClearDue(c.Interval, c.LastClear, c.Now), c.Due);
}

INSTANTIATE_TEST_SUITE_P(Hub, CacheClearScheduleTest, ::testing::ValuesIn(kClearCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

constexpr plat::UINT kMarker = plat::WM_USER + 0x7FF;

struct TCompletionCase {
    const char* Name;
    int32_t HistoryLongevity;
    int32_t ClearInterval;
    TDateTime LastClear;
    // Expected: the clear-everything flag of the history request, and whether the cache is cleared.
    plat::LPARAM ClearAllHistory;
    bool CacheCleared;
};

const TDateTime kNow = At(2025, 3, 10);

const TCompletionCase kCompletionCases[] = {
    {"DefaultsTrimHistoryAndKeepTheCache", 4, 0, 0, 0, false},
    {"LongevityOneClearsAllHistory", 1, 0, 0, 1, false},
    {"EveryStartClearsTheCache", 4, 1, kNow, 0, true},
    {"DailyScheduleDueClearsTheCache", 2, 2, At(2025, 3, 8), 0, true},
    {"DailyScheduleNotDueKeepsTheCache", 2, 2, At(2025, 3, 9, 18), 0, false},
    {"MonthlyScheduleNotDueKeepsTheCache", 4, 4, At(2025, 2, 11), 0, false},
    {"UnknownIntervalKeepsTheCache", 4, 9, 0, 0, false},
};

class HubCompletionTest : public ::testing::TestWithParam<TCompletionCase> {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::MimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    std::unique_ptr<TDownloadManager> MakeHub() {
        TDownloadManager::TLifecycleConfig config;
        config.UTCNow = [] { return kNow; };
        return std::make_unique<TDownloadManager>(
            &Core, std::make_unique<TRecordingFactory>(Log, Cache, Settings), std::move(config));
    }

    TFakeThreadLog Log;
    TMessageLog Cache;
    TMessageLog Settings;
    TFakeMainWindowCore Core;
};

TEST_P(HubCompletionTest, RunsTheStartUpStepsOnceEverythingIsReady) {
    const TCompletionCase& c = GetParam();
    auto hub = MakeHub();
    hub->SetMaxHistoryLongevity(c.HistoryLongevity);
    hub->SetAutomaticCacheClearInterval(c.ClearInterval);
    hub->SetAutomaticCacheClearDate(c.LastClear);
    hub->AfterCreation();
    ASSERT_TRUE(Core.WaitFor(TBM_READY));
    EXPECT_EQ(hub->Status(), TDownloadManager::DMSTATUS_READY);
    ASSERT_TRUE(Settings.WaitFor(DBM_SCHEDULE_UPDATE_JOBS));
    // Everything the completion posted to the cache store is in its log once the marker is.
    ASSERT_TRUE(TDownloadManager::PostToThread(hub->ThreadID(THubThread::htCacheStore), kMarker, 0, 0));
    ASSERT_TRUE(Cache.WaitFor(kMarker));

    std::vector<TReceived> expected = {{TCacheDBThread::HISTORY_DELETE_OLD, 0, c.ClearAllHistory}};
    if (c.CacheCleared)
        expected.push_back({DBM_CLEAR_CACHE, 0, 0});
    expected.push_back({kMarker, 0, 0});
    const std::vector<TReceived> received = Cache.Messages();
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].Msg, expected[i].Msg);
        EXPECT_EQ(received[i].WParam, expected[i].WParam);
        EXPECT_EQ(received[i].LParam, expected[i].LParam);
    }
    // Clearing stamps the date with the present UTC time; otherwise the stamp stays.
    EXPECT_EQ(hub->AutomaticCacheClearDate(), c.CacheCleared ? kNow : c.LastClear);
}

INSTANTIATE_TEST_SUITE_P(Hub, HubCompletionTest, ::testing::ValuesIn(kCompletionCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Without a settings store to load from, the content types fall back to the defaults and no
// protocol has a handler.
TEST(HubCompletionListsTest, WithoutSettingsStoreContentTypesAreTheDefaults) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::MimeTypes);
    TFakeThreadLog log;
    TFakeMainWindowCore core;
    TDownloadManager hub(&core,
                         std::make_unique<TFakeHubThreadFactory>(log, 0, RB_BACKGROUND_BROWSER | RB_TOR), {});
    QStringList types;
    QStringList actions;
    ASSERT_TRUE(hub.CopyContentTypeActions(types, actions));
    EXPECT_TRUE(types.isEmpty());

    hub.AfterCreation();
    ASSERT_TRUE(core.WaitFor(TBM_READY));
    ASSERT_TRUE(hub.CopyContentTypeActions(types, actions));
    EXPECT_FALSE(types.isEmpty());
    EXPECT_EQ(types.size(), actions.size());
    EXPECT_EQ(types.removeDuplicates(), 0);
    QString path = QStringLiteral("stale");
    EXPECT_FALSE(hub.SearchProtocolScheme(0, path));
    EXPECT_TRUE(path.isEmpty());
}

// The real settings store on a folder whose settings file already holds one content-type action
// and one protocol handler: once ready, the hub's lists are exactly what the file holds.
TEST(HubCompletionListsTest, ListsAreReloadedFromTheSettingsStore) {
    QTemporaryDir program;
    QTemporaryDir data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    TInstallationEnvironment environment;
    environment.ProgramFolder = program.path();
    environment.LocalAppDataFolder = data.path();
    const TDataFolder folder(environment);
    TStoredPasswordKeys keys;
    keys.Mode = folder.Mode();
    keys.ProtectionKeyFile = data.filePath(QStringLiteral("protection.key"));
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes,
                                    folder.GetAppDataFolder());
    ASSERT_TRUE(QDir().mkpath(folder.GetAppDataFolder()));
    {
        TSQLiteConnection db;
        ASSERT_TRUE(db.Open(folder.GetAppDataFolder() + QStringLiteral("settings.db")));
        ASSERT_EQ(
            sqlite3_exec(db.Handle(),
                         "CREATE TABLE mime (id INTEGER PRIMARY KEY,mime_type INTEGER,mime_typestr TEXT,"
                         "mime_subtype INTEGER,mime_subtypestr TEXT,mime_action INTEGER);"
                         "INSERT INTO mime VALUES (1,-1,'application',-1,'x-own-test-type',2);"
                         "CREATE TABLE protocols (id INTEGER PRIMARY KEY,prot_scheme INTEGER,prot_path TEXT);"
                         "INSERT INTO protocols VALUES (1,5,'/opt/handler');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
    }

    TFakeMainWindowCore core;
    auto hub =
        std::make_unique<TDownloadManager>(&core, std::make_unique<TDefaultHubThreadFactory>(folder, keys),
                                           TDownloadManager::TLifecycleConfig {});
    hub->AfterCreation();
    ASSERT_TRUE(core.WaitFor(TBM_READY));
    ASSERT_EQ(hub->Status(), TDownloadManager::DMSTATUS_READY);

    QStringList types;
    QStringList actions;
    ASSERT_TRUE(hub->CopyContentTypeActions(types, actions));
    EXPECT_EQ(types, QStringList {QStringLiteral("application/x-own-test-type")});
    EXPECT_EQ(actions.size(), 1);
    QString path;
    EXPECT_TRUE(hub->SearchProtocolScheme(5, path));
    EXPECT_EQ(path, QStringLiteral("/opt/handler"));
    EXPECT_FALSE(hub->SearchProtocolScheme(6, path));
    hub.reset();
}

} // namespace
