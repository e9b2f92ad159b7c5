#include "shell/settings/TridentConfigDlgLauncher.h"

#include "shell/settings/TridentConfigDlg.h"

TTridentConfigDlgLauncher::TTridentConfigDlgLauncher(THubAccess* aDownloadManagerObj, QWidget* aParent,
                                                     const TPanelIconSource* aIcons)
    : FDownloadManagerObj(aDownloadManagerObj), FParent(aParent), FIcons(aIcons) {}

bool TTridentConfigDlgLauncher::Execute(bool aDefaultPage, int32_t aTabIdx) {
    return RunEngineConfigDlg([&] {
        auto dialog = std::make_unique<TTridentConfigDlg>(FParent, aDefaultPage, aTabIdx);
        dialog->AfterConstruction();
        dialog->SetDownloadManager(FDownloadManagerObj);
        dialog->SetIconSource(FIcons);
        return dialog;
    });
}
