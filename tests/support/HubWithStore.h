#pragma once

#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include "broker/FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "support/SelectedHubThreadFactory.h"

// A hub running only one of its threads (a bookmark store), on a data folder of its own.
class THubWithStore {
public:
    explicit THubWithStore(THubThread aThread) {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        static_cast<void>(QDir().mkpath(FFolder->GetAppDataFolder()));
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(QStringLiteral("protection.key"));
        auto factory = std::make_unique<TSelectedHubThreadFactory>(
            *FFolder, keys, [aThread](THubThread aRunning) { return aRunning == aThread; });
        Hub = std::make_unique<TDownloadManager>(&FCore, std::move(factory),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        Started = FCore.WaitFor(TBM_READY);
    }

private:
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TFakeMainWindowCore FCore;

public:
    // Last: the hub goes before what it uses.
    std::unique_ptr<TDownloadManager> Hub;
    bool Started = false;
};
