#include "shell/settings/TridentConfigDlgLauncher.h"

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/TridentConfigDlg.h"

TTridentConfigDlgLauncher::TTridentConfigDlgLauncher(THubAccess* aDownloadManagerObj, QWidget* aParent,
                                                     const TPanelIconSource* aIcons)
    : FDownloadManagerObj(aDownloadManagerObj), FParent(aParent), FIcons(aIcons) {}

bool TTridentConfigDlgLauncher::Execute(bool aDefaultPage, int32_t aTabIdx) {
    FResultOk = false;
    try {
        TTridentConfigDlg dialog(FParent, aDefaultPage, aTabIdx);
        dialog.AfterConstruction();
        dialog.SetOnStored([this] { FResultOk = true; });
        dialog.SetDownloadManager(FDownloadManagerObj);
        dialog.SetIconSource(FIcons);
        dialog.UpdateTranslation();
        dialog.exec();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        FResultOk = false;
    }
    return FResultOk;
}
