#pragma once

#include <memory>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/SettingsStore.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "core/text/DateUtils.h"
#include "i18n/TranslationList.h"
#include "platform/base/MessageReceiver.h"
#include "storage/settings/SettingsMessages.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

// A hub whose only running store is the settings store, on folders that outlive it, so that a test
// can stop it and start the next run as the program would: settings loaded from the registry file
// before the threads start, saved after they stop.
class TSettingsStoreHub {
public:
    TSettingsStoreHub() {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        (void)QDir().mkpath(FFolder->GetAppDataFolder());
        FKeys.Mode = FFolder->Mode();
        FKeys.ProtectionKeyFile = FData.filePath(QStringLiteral("protection.key"));
        TStartupSettingsSource source;
        source.RegistryFile = FData.filePath(QStringLiteral("registry.ini"));
        FStore = std::make_unique<TSettingsStore>(source, FKeys);
    }
    ~TSettingsStoreHub() { Stop(); }
    TSettingsStoreHub(const TSettingsStoreHub&) = delete;
    TSettingsStoreHub& operator=(const TSettingsStoreHub&) = delete;

    // Starts a run; true once the hub is ready.
    [[nodiscard]] bool Start() {
        Stop();
        FHub = std::make_unique<TDownloadManager>(
            nullptr,
            std::make_unique<TSelectedHubThreadFactory>(
                *FFolder, FKeys, [](THubThread aThread) { return aThread == THubThread::htSettingsStore; }),
            TDownloadManager::TLifecycleConfig {});
        if (FHub->Settings().LoadConfiguration(*FStore, UTCNow()).Outcome ==
            TSettingsLoadResult::TOutcome::WrongKind)
            return false;
        FHub->AfterCreation();
        return SpinUntil([this] { return FHub->Status() != TDownloadManager::DMSTATUS_STARTING; },
                         StartLimitMs) &&
               FHub->Status() == TDownloadManager::DMSTATUS_READY;
    }
    // Ends the run and keeps its settings, as the main window does when it closes.
    void Stop() {
        if (!FHub)
            return;
        FHub->BeforeDestruction();
        (void)FHub->Settings().SaveConfiguration(*FStore);
        FHub.reset();
    }

    [[nodiscard]] TDownloadManager* Hub() const { return FHub.get(); }
    [[nodiscard]] QString DataPath() const { return FData.path(); }

    // The stored languages with their ids, read through the hub as the language manager reads them.
    [[nodiscard]] bool ReadLanguages(TTranslationList& aList) {
        bool answered = false;
        bool read = false;
        plat::TMessageReceiver window(
            [&](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) -> plat::LRESULT {
                if (aMsg == SDBM_ALL_LANGUAGES_READ) {
                    answered = true;
                    read = aWParam != 0;
                }
                return 0;
            });
        if (!FHub->Settings_GetAllLanguages(window.Handle()) || !SpinUntil([&] { return answered; }))
            return false;
        return read && FHub->Settings_CopyToTranslationsList(aList);
    }
    // The id of the first stored language of that name; -1 when there is none.
    [[nodiscard]] int32_t LanguageID(const QString& aName) {
        TTranslationList list;
        if (!ReadLanguages(list))
            return -1;
        const int32_t index = list.SearchTranslation(aName);
        return index < 0 ? -1 : list.Items[size_t(index)]->LangID();
    }

private:
    // Only keeps a broken start from hanging; a start ends long before.
    static constexpr int StartLimitMs = 120000;

    // The settings store seeds its content types from the name tables, which the program makes first.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TStoredPasswordKeys FKeys;
    std::unique_ptr<TSettingsStore> FStore;
    std::unique_ptr<TDownloadManager> FHub;
};
