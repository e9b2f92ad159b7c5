#pragma once

#include <memory>

#include <QTemporaryDir>

#include "broker/hub/DownloadManager.h"
#include "broker/jobs/JobAddresses.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

// A hub whose only running thread is the settings store, on a private data folder, with the service
// addresses a test gives (none by default, as in the program).
class TSettingsHub {
public:
    explicit TSettingsHub(const TJobAddresses& aAddresses = {}) {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(QStringLiteral("protection.key"));
        TDownloadManager::TLifecycleConfig config;
        config.JobAddresses = aAddresses;
        FHub = std::make_unique<TDownloadManager>(
            nullptr,
            std::make_unique<TSelectedHubThreadFactory>(
                *FFolder, keys, [](THubThread aThread) { return aThread == THubThread::htSettingsStore; }),
            std::move(config));
        FHub->AfterCreation();
        FReady = SpinUntil([this] { return FHub->Status() != TDownloadManager::DMSTATUS_STARTING; },
                           StartLimitMs) &&
                 FHub->Status() == TDownloadManager::DMSTATUS_READY;
    }
    ~TSettingsHub() { FHub->BeforeDestruction(); }
    TSettingsHub(const TSettingsHub&) = delete;
    TSettingsHub& operator=(const TSettingsHub&) = delete;

    [[nodiscard]] bool Ready() const { return FReady; }
    [[nodiscard]] TDownloadManager* Hub() const { return FHub.get(); }

private:
    // Only keeps a broken start from hanging; a start ends long before.
    static constexpr int StartLimitMs = 120000;

    // The settings store seeds its content types from the name tables, which the program makes first.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    std::unique_ptr<TDownloadManager> FHub;
    bool FReady = false;
};
