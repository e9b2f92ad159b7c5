#include "shell/settings/CEFConfigDlgLauncher.h"

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/CEFConfigDlg.h"

TCEFConfigDlgLauncher::TCEFConfigDlgLauncher(THubAccess* aDownloadManagerObj, TChromiumSettingsHost* aProgram,
                                             QWidget* aParent, const TPanelIconSource* aIcons)
    : FDownloadManagerObj(aDownloadManagerObj), FProgram(aProgram), FParent(aParent), FIcons(aIcons) {}

bool TCEFConfigDlgLauncher::Execute(bool aDefaultPage, int32_t aTabIdx) {
    FResultOk = false;
    try {
        TCEFConfigDlg dialog(FParent, aDefaultPage, aTabIdx);
        dialog.AfterConstruction();
        dialog.SetOnStored([this] { FResultOk = true; });
        dialog.SetDownloadManager(FDownloadManagerObj);
        dialog.SetSettingsHost(FProgram);
        dialog.SetIconSource(FIcons);
        dialog.UpdateTranslation();
        dialog.exec();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        FResultOk = false;
    }
    return FResultOk;
}
