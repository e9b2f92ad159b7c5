#pragma once

// A real hub in temporary program and data folders, started and ready, with the documents' link to
// it: for the tests that load pages through the whole request road. Header only, for the programs
// that link the hub and the document's hub link.

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "engine/document/DocumentHubLink.h"
#include "support/SpinUntil.h"

struct TDocumentHubRun {
    QTemporaryDir Program;
    QTemporaryDir Data;
    std::unique_ptr<TDataFolder> Folder;
    std::unique_ptr<TDownloadManager> Hub;
    std::unique_ptr<TDocumentHubLink> Link;

    // Empty when the hub is ready; else what went wrong. aLimitMs only keeps a broken start from hanging.
    [[nodiscard]] QString Start(int aLimitMs = 60000) {
        if (!Program.isValid() || !Data.isValid())
            return QStringLiteral("no temporary folder");
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program.path();
        environment.LocalAppDataFolder = Data.path();
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data.filePath(QStringLiteral("protection.key"));
        Hub = std::make_unique<TDownloadManager>(nullptr,
                                                 std::make_unique<TDefaultHubThreadFactory>(*Folder, keys),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        if (!SpinUntil([&] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, aLimitMs))
            return QStringLiteral("the hub did not become ready");
        if (Hub->Status() != TDownloadManager::DMSTATUS_READY)
            return QStringLiteral("the hub failed to start");
        Link = std::make_unique<TDocumentHubLink>(*Hub);
        return {};
    }
};
