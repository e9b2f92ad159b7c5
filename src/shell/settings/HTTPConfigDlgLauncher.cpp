#include "shell/settings/HTTPConfigDlgLauncher.h"

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/HTTPConfigDlg.h"

THTTPConfigDlgLauncher::THTTPConfigDlgLauncher(TEngineSettingsAccess* aDownloadManagerObj,
                                               TStoreRequestAccess* aStoreRequests, QWidget* aParent,
                                               const TPanelIconSource* aIcons)
    : FDownloadManagerObj(aDownloadManagerObj), FStoreRequests(aStoreRequests), FParent(aParent),
      FIcons(aIcons) {}

bool THTTPConfigDlgLauncher::Execute(bool aDefaultPage, int32_t aTabIdx) {
    FResultOk = false;
    try {
        THTTPConfigDlg dialog(FParent, aDefaultPage, aTabIdx);
        dialog.AfterConstruction();
        dialog.SetViewer(this);
        dialog.SetDownloadManager(FDownloadManagerObj);
        dialog.SetStoreRequests(FStoreRequests);
        dialog.SetIconSource(FIcons);
        dialog.UpdateTranslation();
        dialog.exec();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        FResultOk = false;
    }
    return FResultOk;
}
