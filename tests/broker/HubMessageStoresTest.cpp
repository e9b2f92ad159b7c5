// The hub's way to the mail store when a window asks for it before the store has opened its file,
// or while another user of the file keeps it busy: the real store thread on a file of its own.
#include "broker/stores/HubMessageStores.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubMailNews.h"
#include "core/DataFolder.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailAccount.h"
#include "support/SelectedHubThreadFactory.h"

using namespace Qt::StringLiterals;

namespace {

using TMailStore = TStoreUnderTest<TEmailDBThread>;
// The hold on a store's file that HoldFile answers.
using THeldFile = decltype(std::declval<TMailStore&>().HoldFile());

// A hub without stores of its own and a mail store, not started yet, on one data folder.
class HubMessageStores : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FData.isValid());
        TInstallationEnvironment environment;
        environment.ProgramFolder = FData.filePath(u"program"_s);
        environment.LocalAppDataFolder = FData.filePath(u"data"_s);
        FFolder = std::make_unique<TDataFolder>(environment);
        ASSERT_TRUE(QDir().mkpath(FFolder->GetAppDataFolder()));
        FKeys.Mode = FFolder->Mode();
        FKeys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        FHub = std::make_unique<TDownloadManager>(
            &FCore,
            std::make_unique<TSelectedHubThreadFactory>(
                *FFolder, FKeys, [](THubThread aThread) { return aThread == THubThread::htTaskDispatcher; }),
            TDownloadManager::TLifecycleConfig {});
        FHub->AfterCreation();
        ASSERT_TRUE(FCore.WaitFor(TBM_READY));
        FMail = MakeStore(&FMailReports);
    }
    void TearDown() override {
        if (FHub)
            FHub->MessageStores().SetMailStore(nullptr);
        FHub.reset();
        FMail.reset();
    }

    [[nodiscard]] std::unique_ptr<TMailStore> MakeStore(TDownloadManagerServices* aReports) const {
        return std::make_unique<TMailStore>(
            aReports, QDir(FFolder->GetAppDataFolder()).filePath(TEmailDBThread::FileName()), FKeys);
    }

    // The accounts read through aStores as the mail dialogs read them, on a thread of its own;
    // Asked is set just before the read is asked for.
    [[nodiscard]] std::future<bool> ReadAccounts(const THubMessageStores& aStores) {
        return std::async(std::launch::async, [this, &aStores] {
            std::vector<TMailAccount> accounts;
            FAsked = true;
            return aStores.WithMail(false,
                                    [&](TEmailDBThread& aStore) { return aStore.GetAccounts(accounts); });
        });
    }
    // Waits until the read has been asked for, then answers whether it is still waiting a moment
    // later: a read that is refused answers at once.
    [[nodiscard]] bool StillWaiting(const std::future<bool>& aRead) const {
        constexpr std::chrono::milliseconds moment {200};
        return SpinUntil([this] { return FAsked.load(); }) &&
               aRead.wait_for(moment) == std::future_status::timeout;
    }

    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TStoredPasswordKeys FKeys;
    TFakeMainWindowCore FCore;
    std::unique_ptr<TDownloadManager> FHub;
    TFakeDownloadManager FMailReports;
    std::unique_ptr<TMailStore> FMail;
    std::atomic<bool> FAsked {false};
};

// A read asked for while the file is held (by the store's own opening, which creates the tables
// of a new file, or by another operation on an opened store) waits for the file and answers the
// stored accounts, through the hub as the new-account wizard and the mail settings read them.
TEST_F(HubMessageStores, AReadWaitsForAStoreThatIsOpeningOrBusy) {
    struct TCase {
        const char* Name;
        bool HeldWhileOpening;
    };
    for (const TCase& c :
         {TCase {"still creating its tables", true}, TCase {"busy with another operation", false}}) {
        SCOPED_TRACE(c.Name);
        FAsked = false;
        // Reports of its own: a report stays once made.
        TFakeDownloadManager reports;
        const std::unique_ptr<TMailStore> store = MakeStore(&reports);
        // The hub lets go of the store before it goes, however the case ends.
        struct TRemoval {
            THubMessageStores& Stores;
            ~TRemoval() { Stores.SetMailStore(nullptr); }
        } removal {FHub->MessageStores()};
        THeldFile held;
        if (c.HeldWhileOpening)
            held = store->HoldFile();
        store->Start();
        FHub->MessageStores().SetMailStore(store.get());
        if (c.HeldWhileOpening) {
            ASSERT_TRUE(SpinUntil([&] { return store->Started(); }));
            ASSERT_EQ(store->Status(), TDatabaseThread::DBSTATUS_CREATED);
        } else {
            const auto report = reports.WaitForStatus();
            ASSERT_TRUE(report.has_value() && report->OK);
            held = store->HoldFile();
        }
        std::future<bool> read = ReadAccounts(FHub->MessageStores());
        EXPECT_TRUE(StillWaiting(read));
        held.reset();
        EXPECT_TRUE(read.get());
        if (c.HeldWhileOpening) {
            const auto report = reports.WaitForStatus();
            ASSERT_TRUE(report.has_value() && report->OK);
        }
        // What the wizard does next: the new account is stored and read back.
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Ann"_s;
        accounts[0].Config.Address = u"ann@example.org"_s;
        std::vector<TMailAccount> stored;
        EXPECT_TRUE(FHub->MailNews().EMAIL_SetAccounts(accounts));
        EXPECT_TRUE(FHub->MailNews().EMAIL_GetAccounts(stored));
        EXPECT_FALSE(stored.empty());
    }
}

// The wait is bounded: a store that does not finish opening in time answers the default, and the
// same read answers once it has opened. Without the wait every read answered so while opening.
TEST_F(HubMessageStores, AStoreThatStaysOpeningIsGivenUpAfterTheWait) {
    constexpr std::chrono::milliseconds wait {300};
    THubMessageStores stores(FHub->Jobs(), wait);
    THeldFile held = FMail->HoldFile();
    FMail->Start();
    stores.SetMailStore(FMail.get());
    ASSERT_TRUE(SpinUntil([this] { return FMail->Started(); }));
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadAccounts(stores).get());
    EXPECT_GE(std::chrono::steady_clock::now() - asked, wait);
    EXPECT_EQ(FMail->Status(), TDatabaseThread::DBSTATUS_CREATED);
    held.reset();
    const auto report = FMailReports.WaitForStatus();
    ASSERT_TRUE(report.has_value() && report->OK);
    EXPECT_TRUE(ReadAccounts(stores).get());
    stores.SetMailStore(nullptr);
}

// A store that could not open its file, or none at all, answers the default without the wait.
TEST_F(HubMessageStores, AFailedOrMissingStoreAnswersAtOnce) {
    const std::chrono::milliseconds wait {60000};
    // Without the hub's services a store never opens its file, and fails.
    const std::unique_ptr<TMailStore> failed = MakeStore(nullptr);
    THubMessageStores stores(FHub->Jobs(), wait);
    EXPECT_FALSE(ReadAccounts(stores).get());
    failed->Start();
    ASSERT_TRUE(SpinUntil([&] { return failed->Status() == TDatabaseThread::DBSTATUS_FAILED; }));
    stores.SetMailStore(failed.get());
    std::future<bool> read = ReadAccounts(stores);
    ASSERT_EQ(read.wait_for(wait / 2), std::future_status::ready);
    EXPECT_FALSE(read.get());
    stores.SetMailStore(nullptr);
}

} // namespace
