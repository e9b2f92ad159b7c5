// What the hub's window does with the messages its stores send it: the hub's three events, the
// speed-dial copy, and the requests it passes back to the settings store.
#include "broker/hub/DownloadManager.h"

#include <memory>
#include <string>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "FakeHubThread.h"
#include "FakeMainWindowCore.h"
#include "RecordingStore.h"
#include "broker/hub/BrokerMessages.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/Messages.h"
#include "storage/BookmarkMessages.h"
#include "storage/BookmarksDBThread.h"
#include "storage/SQLiteConnection.h"
#include "storage/SpeedDialItem.h"
#include "storage/settings/SettingsMessages.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

namespace {

// The comparison covers all three counters, so a message that raised the wrong event, or a second
// one besides its own, fails the test as well.
struct TEventCounts {
    int FavIcons = 0;
    int DockedBookmarks = 0;
    int SpeedDial = 0;
    bool operator==(const TEventCounts&) const = default;
};

// Found by GoogleTest through the type's namespace, so a failed comparison shows the counts by
// name and not as raw bytes.
void PrintTo(const TEventCounts& aCounts, std::ostream* aOut) {
    *aOut << "{favicons " << aCounts.FavIcons << ", docked " << aCounts.DockedBookmarks << ", speed dial "
          << aCounts.SpeedDial << "}";
}

struct TEventCase {
    const char* Name;
    plat::UINT Msg;
    plat::WPARAM WParam;
    TEventCounts Expected;
};

// Each message comes as a pair: wParam 1 must raise exactly one event and wParam 0 none, for which
// the empty Expected leaves all counters at 0.
const TEventCase kEventCases[] = {
    {.Name = "FavIconsSaved", .Msg = BMM_FAVICON_LINKS_SAVED, .WParam = 1, .Expected = {.FavIcons = 1}},
    {.Name = "FavIconsNotSaved", .Msg = BMM_FAVICON_LINKS_SAVED, .WParam = 0, .Expected = {}},
    {.Name = "BookmarksSaved", .Msg = BMM_PENDING_SAVED, .WParam = 1, .Expected = {.DockedBookmarks = 1}},
    {.Name = "BookmarksNotSaved", .Msg = BMM_PENDING_SAVED, .WParam = 0, .Expected = {}},
    {.Name = "SpeedDialLoaded", .Msg = BMM_SPEEDDIAL_LOADED, .WParam = 1, .Expected = {.SpeedDial = 1}},
    {.Name = "SpeedDialNotLoaded", .Msg = BMM_SPEEDDIAL_LOADED, .WParam = 0, .Expected = {}},
};

class HubEventTest : public ::testing::TestWithParam<TEventCase> {};

TEST_P(HubEventTest, AStoreSuccessRaisesItsEvent) {
    const TEventCase& c = GetParam();
    // No core, no factory and no AfterCreation: the window exists once the hub is constructed, and
    // that is all these messages need.
    TDownloadManager hub(nullptr, nullptr, {});
    TEventCounts counts;
    std::vector<const TDownloadManager*> senders;
    // Makes a handler for one counter. The inner lambda's reference to aCounter leads to the
    // member of counts itself, so it remains valid after count has returned.
    const auto count = [&](int& aCounter) {
        return [&](TDownloadManager& aSender) {
            ++aCounter;
            senders.push_back(&aSender);
        };
    };
    hub.SetOnUpdatedFavIcons(count(counts.FavIcons));
    hub.SetOnRefreshDockedBookmarks(count(counts.DockedBookmarks));
    hub.SetOnRefreshSpeedDial(count(counts.SpeedDial));
    (void)plat::SendMessage(hub.WindowHandle(), c.Msg, c.WParam, 0);
    // Read without waiting, because SendMessage returns after the window has handled the message.
    EXPECT_EQ(counts, c.Expected);
    for (const TDownloadManager* sender : senders)
        EXPECT_EQ(sender, &hub);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Hub, HubEventTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(HubEvents, WithoutHandlersNothingFails) {
    TDownloadManager hub(nullptr, nullptr, {});
    ASSERT_NE(hub.WindowHandle(), 0U);
    // Sends 1 for every row and ignores the row's own wParam, so each message takes its success
    // path, where a handler would be called.
    for (const TEventCase& c : kEventCases)
        EXPECT_EQ(plat::SendMessage(hub.WindowHandle(), c.Msg, 1, 0), 0) << c.Name;
    // The window lived through the events nobody heard: a handler set now hears the next one, once.
    TEventCounts counts;
    // The handler for the docked bookmarks stays unset, and its counter must remain 0.
    hub.SetOnUpdatedFavIcons([&](TDownloadManager&) { ++counts.FavIcons; });
    hub.SetOnRefreshSpeedDial([&](TDownloadManager&) { ++counts.SpeedDial; });
    (void)plat::SendMessage(hub.WindowHandle(), BMM_FAVICON_LINKS_SAVED, 1, 0);
    (void)plat::SendMessage(hub.WindowHandle(), BMM_SPEEDDIAL_LOADED, 1, 0);
    EXPECT_EQ(counts, (TEventCounts {.FavIcons = 1, .SpeedDial = 1}));
}

struct TRelayCase {
    const char* Name;
    plat::UINT Sent;
    plat::UINT Expected;
    // Whether the request names the hub's window for the answer.
    bool AnswerToHub;
};

const TRelayCase kRelayCases[] = {
    {.Name = "ProtocolsChangedRefreshesThem",
     .Sent = SDBM_PROTOCOLS_SAVED,
     .Expected = SDBM_REFRESH_PROTOCOLS,
     .AnswerToHub = true},
    {.Name = "AdBlockHostsAddedReloadsThem",
     .Sent = SDBM_AD_BLOCK_HOSTS_ADDED,
     .Expected = SDBM_REFRESH_AD_BLOCK_HOSTS,
     .AnswerToHub = false},
    {.Name = "CookieBlockHostsAddedReloadsThem",
     .Sent = SDBM_COOKIE_BLOCK_HOSTS_ADDED,
     .Expected = SDBM_REFRESH_COOKIE_BLOCK_HOSTS,
     .AnswerToHub = false},
    {.Name = "CookieAllowHostsAddedReloadsThem",
     .Sent = SDBM_COOKIE_ALLOW_HOSTS_ADDED,
     .Expected = SDBM_REFRESH_COOKIE_ALLOW_HOSTS,
     .AnswerToHub = false},
};

class HubRelayTest : public ::testing::TestWithParam<TRelayCase> {};

TEST_P(HubRelayTest, TheSettingsStoreIsAskedAgain) {
    const TRelayCase& c = GetParam();
    const TScopedLookupLists tables(TScopedLookupLists::TTables::MimeTypes);
    // The logs are declared before the hub because the factory is given them by reference; they
    // must still be there when the hub goes.
    TFakeThreadLog log;
    TMessageLog cache;
    TMessageLog settings;
    TFakeMainWindowCore core;
    auto hub =
        std::make_unique<TDownloadManager>(&core, std::make_unique<TRecordingFactory>(log, cache, settings),
                                           TDownloadManager::TLifecycleConfig {});
    hub->AfterCreation();
    ASSERT_TRUE(core.WaitFor(TBM_READY));
    (void)plat::SendMessage(hub->WindowHandle(), c.Sent, 1, 0);
    // The request goes on to the settings store and may be recorded after SendMessage has
    // returned, hence the wait.
    ASSERT_TRUE(settings.WaitFor(c.Expected));
    int found = 0;
    // Goes through the whole log, start-up included, so found is 1 only if the hub asked once in
    // all. The wParam must be the hub's window where an answer is wanted and 0 otherwise.
    for (const TReceived& message : settings.Messages()) {
        if (message.Msg != c.Expected)
            continue;
        ++found;
        EXPECT_EQ(message.WParam, c.AnswerToHub ? static_cast<plat::WPARAM>(hub->WindowHandle()) : 0u);
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Hub, HubRelayTest, ::testing::ValuesIn(kRelayCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A hub on a fresh data folder that runs only the real stores a test wants.
class HubWithStoresTest : public ::testing::Test {
protected:
    // The lists are made once for all tests of this class and released in TearDownTestSuite, not
    // left to the end of the program.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::MimeTypes);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    // Starts the hub; false when it did not become ready.
    [[nodiscard]] bool Start(THubThread aStore) {
        if (!Program.isValid() || !Data.isValid())
            return false;
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data.filePath(QStringLiteral("protection.key"));
        auto factory = std::make_unique<TSelectedHubThreadFactory>(
            *Folder, keys, [aStore](THubThread aThread) { return aThread == aStore; });
        // The hub takes over the factory in the next statement, so the plain pointer is kept
        // beforehand. It may be used only while Hub lives.
        Factory = factory.get();
        Hub = std::make_unique<TDownloadManager>(&Core, std::move(factory),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        // Needs both the ready message to the core and the hub's own status, so an announcement
        // alone does not count as a start.
        return Core.WaitFor(TBM_READY) && Hub->Status() == TDownloadManager::DMSTATUS_READY;
    }

    // Joins the two parts without a separator, so it relies on GetAppDataFolder ending in one.
    [[nodiscard]] QString DatabasePath(const QString& aName) const {
        return Folder->GetAppDataFolder() + aName;
    }

    // The order of these members matters: Hub comes last and is destroyed first, while its core,
    // data folder and temporary directories still exist.
    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    TFakeMainWindowCore Core;
    TSelectedHubThreadFactory* Factory = nullptr;
    std::unique_ptr<TDownloadManager> Hub;
};

TEST_F(HubWithStoresTest, ReadinessOfTheBookmarksStoreCopiesTheSpeedDial) {
    ASSERT_TRUE(Start(THubThread::htBookmarksStore));
    QString uri;
    QString title;
    ASSERT_TRUE(Hub->GetSpeedDialInfo(0, uri, title)) << "a new file's tiles reached the hub";
    EXPECT_EQ(title, QStringLiteral("Corvalune"));
    EXPECT_FALSE(uri.isEmpty());
}

TEST_F(HubWithStoresTest, ASpeedDialLoadForTheHubReplacesItsTiles) {
    ASSERT_TRUE(Start(THubThread::htBookmarksStore));
    // Start selected the real store, so the cast gives access to its tile list and thread, which
    // the test uses without going through the hub.
    auto* store = dynamic_cast<TBookmarksDBThread*>(Factory->Created(THubThread::htBookmarksStore));
    ASSERT_NE(store, nullptr);
    int refreshed = 0;
    // Set after Start, so a load during start-up is not counted and the single load asked for
    // below must give exactly 1.
    Hub->SetOnRefreshSpeedDial([&](TDownloadManager&) { ++refreshed; });

    TBookmarksDBThread::TSpeedDialList tiles;
    auto tile = std::make_unique<TSpeedDialItem>();
    tile->Initialize();
    tile->FURI = QStringLiteral("https://example.org/");
    tile->FTitle = QStringLiteral("Example");
    tile->FPosition = 0;
    tiles.push_back(std::move(tile));
    // The order is what makes this work: the tile is copied into the store, the save is posted,
    // then the load. Messages posted to one thread are taken in turn, so the load reads what the
    // save wrote. Its wParam names the hub's window as the receiver.
    ASSERT_TRUE(store->CopyFromSpeedDial(tiles));
    ASSERT_TRUE(TDownloadManager::PostToThread(store->ThreadID(), BMM_SAVE_SPEEDDIAL, 0, 0));
    ASSERT_TRUE(TDownloadManager::PostToThread(store->ThreadID(), BMM_LOAD_SPEEDDIAL,
                                               static_cast<plat::WPARAM>(Hub->WindowHandle()), 0));
    ASSERT_TRUE(SpinUntil([&] { return refreshed > 0; }));
    EXPECT_EQ(refreshed, 1);
    QString uri;
    QString title;
    ASSERT_TRUE(Hub->GetSpeedDialInfo(0, uri, title));
    EXPECT_EQ(uri, QStringLiteral("https://example.org/"));
    EXPECT_EQ(title, QStringLiteral("Example"));
    // Only position 0 was saved. Had the hub merged the new list into its old one, an earlier tile
    // could still answer at position 1.
    EXPECT_FALSE(Hub->GetSpeedDialInfo(1, uri, title)) << "the seeded tiles are gone";
}

TEST_F(HubWithStoresTest, AChangedProtocolTableReachesTheHub) {
    ASSERT_TRUE(Start(THubThread::htSettingsStore));
    QString path;
    // Shows that scheme 7 is unknown beforehand, so finding it later can only come from the row
    // inserted below.
    ASSERT_FALSE(Hub->SearchProtocolScheme(7, path));
    {
        // The block closes this connection before the store is told to read the table again, so
        // the test holds no handle on the file by then.
        TSQLiteConnection db;
        ASSERT_TRUE(db.Open(DatabasePath(QStringLiteral("settings.db"))));
        ASSERT_EQ(sqlite3_exec(db.Handle(),
                               "INSERT INTO protocols (prot_scheme, prot_path) VALUES (7,'/opt/new');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // As the store announces a change of its protocol table: the hub asks it to read the table
    // again and then takes the list the store read.
    (void)plat::SendMessage(Hub->WindowHandle(), SDBM_PROTOCOLS_SAVED, 1, 0);
    // The lookup fails until the list has travelled from the store to the hub, so it is repeated;
    // the successful one fills path, which is compared next.
    ASSERT_TRUE(SpinUntil([&] { return Hub->SearchProtocolScheme(7, path); }));
    EXPECT_EQ(path, QStringLiteral("/opt/new"));
}

} // namespace
