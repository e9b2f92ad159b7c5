#include "LoginStoresHub.h"

#include <QDir>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

namespace {

bool WantedStore(THubThread aThread) {
    return aThread == THubThread::htCookiesStore || aThread == THubThread::htWebStore;
}

} // namespace

TLoginStoresHub::TLoginStoresHub()
    : FWindow([](plat::UINT, plat::WPARAM, plat::LPARAM) -> plat::LRESULT { return 0; }) {
    if (!FProgram.isValid() || !FData.isValid())
        return;
    TInstallationEnvironment environment;
    environment.ProgramFolder = FProgram.path();
    environment.LocalAppDataFolder = FData.path();
    FFolder = std::make_unique<TDataFolder>(environment);
    if (!QDir().mkpath(FFolder->GetAppDataFolder()))
        return;
    TStoredPasswordKeys keys;
    keys.Mode = FFolder->Mode();
    keys.ProtectionKeyFile = FData.filePath(QStringLiteral("protection.key"));
    FHub = std::make_unique<TDownloadManager>(
        this, std::make_unique<TSelectedHubThreadFactory>(*FFolder, keys, WantedStore),
        TDownloadManager::TLifecycleConfig {});
    FHub->AfterCreation();
    FReady = SpinUntil([&] { return FHub->Status() != THubReadiness::Starting; }, 60000) &&
             FHub->Status() == THubReadiness::Ready;
}

TLoginStoresHub::~TLoginStoresHub() = default;
