// The hub's request to rebuild the settings store's file, through a real hub whose only running
// store is the settings store, on a data folder of its own.
#include "broker/hub/DownloadManager.h"

#include <memory>
#include <optional>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "core/DataFolder.h"
#include "platform/base/MessageReceiver.h"
#include "storage/DatabaseMessages.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

class HubSettingsVacuum : public ::testing::Test {
protected:
    void SetUp() override {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        FKeys.Mode = FFolder->Mode();
        FKeys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
    }
    void TearDown() override {
        if (FHub)
            FHub->BeforeDestruction();
    }

    // A ready hub; with aSettingsStore false its settings store is left out.
    void StartHub(bool aSettingsStore) {
        FHub = std::make_unique<TDownloadManager>(
            &FCore,
            std::make_unique<TSelectedHubThreadFactory>(*FFolder, FKeys,
                                                        [aSettingsStore](THubThread aThread) {
                                                            return aSettingsStore &&
                                                                   aThread == THubThread::htSettingsStore;
                                                        }),
            TDownloadManager::TLifecycleConfig {});
        FHub->AfterCreation();
        ASSERT_TRUE(FCore.WaitFor(TBM_READY));
    }

    [[nodiscard]] QString SettingsFile() const { return FFolder->GetAppDataFolder() + u"settings.db"_s; }

    // Runs aSQL on a connection of the test's own while the store is idle.
    [[nodiscard]] bool Execute(const char* aSQL) const {
        sqlite3* db = nullptr;
        bool done = sqlite3_open_v2(SettingsFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                                    nullptr) == SQLITE_OK;
        // The store may still be writing what it does once the hub is ready.
        done = done && sqlite3_busy_timeout(db, 10000) == SQLITE_OK &&
               sqlite3_exec(db, aSQL, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return done;
    }

    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TStoredPasswordKeys FKeys;
    TFakeMainWindowCore FCore;
    std::unique_ptr<TDownloadManager> FHub;
};

TEST_F(HubSettingsVacuum, TheFileWithDeletedRowsShrinksAndTheAnswerReachesTheWindow) {
    ASSERT_NO_FATAL_FAILURE(StartHub(true));
    // Every other row of many long hosts deleted: half-empty pages, which deleting alone never gives
    // back to the file system.
    ASSERT_TRUE(Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                        "INSERT INTO adblock (adblck_host) "
                        "SELECT printf('%d.', i) || hex(randomblob(100)) || '.example' FROM n;"));
    ASSERT_TRUE(Execute("DELETE FROM adblock WHERE id % 2 = 0;"));
    const qint64 before = QFileInfo(SettingsFile()).size();

    std::optional<plat::WPARAM> answer;
    plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) -> plat::LRESULT {
        if (aMsg == DBM_VACUUM_DONE)
            answer = aWParam;
        return 0;
    });
    ASSERT_TRUE(FHub->Settings_Vacuum(window.Handle()));
    ASSERT_TRUE(SpinUntil([&] { return answer.has_value(); })) << "the store answered the window";
    EXPECT_EQ(*answer, 1u);
    // About 2,000 deleted rows of some 210 bytes each.
    EXPECT_LT(QFileInfo(SettingsFile()).size(), before - 200 * 1024) << "from " << before << " bytes";
}

TEST_F(HubSettingsVacuum, WithoutTheSettingsStoreNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(StartHub(false));
    plat::TMessageReceiver window([](plat::UINT, plat::WPARAM, plat::LPARAM) -> plat::LRESULT { return 0; });
    EXPECT_FALSE(FHub->Settings_Vacuum(window.Handle()));
}

} // namespace
