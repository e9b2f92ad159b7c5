#include "shell/settings/CEFConfigDlgLauncher.h"

#include "shell/settings/CEFConfigDlg.h"

TCEFConfigDlgLauncher::TCEFConfigDlgLauncher(THubAccess* aDownloadManagerObj, TChromiumSettingsHost* aProgram,
                                             QWidget* aParent, const TPanelIconSource* aIcons)
    : FDownloadManagerObj(aDownloadManagerObj), FProgram(aProgram), FParent(aParent), FIcons(aIcons) {}

bool TCEFConfigDlgLauncher::Execute(bool aDefaultPage, int32_t aTabIdx) {
    return RunEngineConfigDlg([&] {
        auto dialog = std::make_unique<TCEFConfigDlg>(FParent, aDefaultPage, aTabIdx);
        dialog->AfterConstruction();
        dialog->SetDownloadManager(FDownloadManagerObj);
        dialog->SetSettingsHost(FProgram);
        dialog->SetIconSource(FIcons);
        return dialog;
    });
}
