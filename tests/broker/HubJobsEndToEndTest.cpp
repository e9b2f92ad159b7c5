// Job requests through the whole hub against a loopback peer: the scheduler asks for the request,
// a fetch worker and a task thread carry it out, and the scheduler reads the result.
#include <memory>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/BrokerMessages.h"
#include "broker/DefaultHubThreadFactory.h"
#include "broker/AQResourceElement.h"
#include "broker/DownloadManager.h"
#include "broker/EIPResourceElement.h"
#include "broker/JobSchedulerItem.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceOwner.h"
#include "FakeMainWindowCore.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging.
constexpr int LimitMs = 60000;

class HubJobsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(QStringLiteral(JOBS_PEER_SCRIPT));
    }

    static void TearDownTestSuite() {
        Peer.reset();
        FreeGlobalLookupLists();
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
        const QString peer = u"http://127.0.0.1:%1"_s.arg(Peer->Port(u"http"_s));
        config.JobAddresses.PublicSuffixList = peer;
        config.JobAddresses.VersionCheck = peer + u"/version.txt"_s;
        config.JobAddresses.Suggestions = peer;
        config.JobAddresses.ExternalIP = peer;
        Hub = std::make_unique<TDownloadManager>(
            &Core, std::make_unique<TDefaultHubThreadFactory>(*Folder, keys), std::move(config));
        ListFolder = GetAppDataFolder();
        ASSERT_TRUE(QDir().mkpath(ListFolder));
        QFile::remove(QDir(ListFolder).filePath(u"effective_tld_names.dat"_s));
        Hub->AfterCreation();
        ASSERT_TRUE(SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
    }

    void TearDown() override { Hub.reset(); }

    static std::unique_ptr<TPeerProcess> Peer;
    static QString StartError;

    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    TFakeMainWindowCore Core;
    std::unique_ptr<TDownloadManager> Hub;
    QString ListFolder;
};

std::unique_ptr<TPeerProcess> HubJobsEndToEnd::Peer;
QString HubJobsEndToEnd::StartError;

TEST_F(HubJobsEndToEnd, TheSuffixListJobFetchesAndUnpacksTheBzip2List) {
    QFileSystemWatcher watcher({ListFolder});
    const QString path = QDir(ListFolder).filePath(u"effective_tld_names.dat"_s);
    const auto written = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("co.uk\n");
    };
    ASSERT_TRUE(Hub->JobSched_AddJobSchedulerItem(1, 1, TJobSchedulerItem::JobPublicSuffixList));
    ASSERT_TRUE(SpinUntil(written, LimitMs));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("// ===BEGIN ICANN DOMAINS===\ncom\n"));
    EXPECT_FALSE(Hub->Jobs().LoadTLD(2)) << "a fresh list is not fetched again";
}

TEST_F(HubJobsEndToEnd, ANewerVersionIsAnnouncedAndStamped) {
    ASSERT_EQ(Hub->LastVersionCheck(), 0);
    ASSERT_TRUE(Hub->JobSched_AddJobSchedulerItem(2, 1, TJobSchedulerItem::JobVersion));
    // The announcement flashes the main window; the stamp was written before it.
    ASSERT_TRUE(Core.WaitFor(TBM_FLASH_WINDOW));
    EXPECT_GT(Hub->LastVersionCheck(), 0);
    std::vector<TAnnouncerItem> left;
    EXPECT_FALSE(Hub->CopyAnnouncements(left)) << "the hub's window took the announcement";
}

TEST_F(HubJobsEndToEnd, SuggestionsReachTheHubsListAndHostileAnswersAreRefused) {
    const plat::HWND panel = Core.CoreWindowHandle();
    const auto answered = [&](int aCount) {
        return SpinUntil([&] { return Core.Count(TAQResourceElement::SuggestionsReadyMsg) >= aCount; },
                         LimitMs);
    };
    // The query travels as one parameter, "&" and "=" included.
    const QString query = u"corvid & q=crow"_s;
    ASSERT_TRUE(Hub->LoadAutocompleteQuery(panel, query));
    ASSERT_TRUE(answered(1));
    const QStringList good {query + u" one"_s, query + u" two"_s};
    QStringList list;
    ASSERT_TRUE(Hub->Suggestions_CopyFromSuggestions(panel, query, list));
    EXPECT_EQ(list, good);
    int expected = 1;
    for (const QString& hostile : {u"hostile"_s, u"oversized"_s}) {
        SCOPED_TRACE(hostile.toStdString());
        ASSERT_TRUE(Hub->LoadAutocompleteQuery(panel, hostile));
        ASSERT_TRUE(answered(++expected));
        ASSERT_TRUE(Hub->Suggestions_CopyFromSuggestions(panel, hostile, list));
        EXPECT_EQ(list, good) << "a refused answer leaves the last good list";
    }
    EXPECT_TRUE(SpinUntil([&] { return Hub->Jobs().PanelRequestCount() == 0; }, LimitMs))
        << "every answered request is freed through the hub's window";
}

// A tab's panel that takes its messages on the fake core's window.
class TPeerTabPanel final : public TResourceOwner {
public:
    explicit TPeerTabPanel(plat::HWND aWindow) : FWindow(aWindow) {}
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::TabContentsPanel;
    }
    [[nodiscard]] plat::HWND OwnerHandle() const override { return FWindow; }
    void SetResponseText(const QString& aResponseText) override {
        const std::scoped_lock lock(FLock);
        FText = aResponseText;
    }
    [[nodiscard]] QString Text() const {
        const std::scoped_lock lock(FLock);
        return FText;
    }

private:
    plat::HWND FWindow;
    mutable std::mutex FLock;
    QString FText;
};

TEST_F(HubJobsEndToEnd, TheExternalAddressReachesThePanel) {
    TPeerTabPanel panel(Core.CoreWindowHandle());
    EXPECT_EQ(Hub->ExternalIP_LoadResource(nullptr), 0U);
    ASSERT_NE(Hub->ExternalIP_LoadResource(&panel), 0U);
    ASSERT_TRUE(Core.WaitFor(TEIPResourceElement::AddressReadyMsg));
    EXPECT_EQ(panel.Text(), u"198.51.100.23"_s);
    EXPECT_TRUE(SpinUntil([&] { return Hub->Jobs().PanelRequestCount() == 0; }, LimitMs));
}

} // namespace
