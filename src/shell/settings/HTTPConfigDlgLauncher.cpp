/*
 * Supplies RunEngineConfigDlg with a lambda that builds the dialog and connects it to the
 * launcher's pointers; Execute returns whatever that function answers.
 */
#include "shell/settings/HTTPConfigDlgLauncher.h"

#include "shell/settings/HTTPConfigDlg.h"

THTTPConfigDlgLauncher::THTTPConfigDlgLauncher(TEngineSettingsAccess* aDownloadManagerObj,
                                               TStoreRequestAccess* aStoreRequests, QWidget* aParent,
                                               const TPanelIconSource* aIcons)
    : FDownloadManagerObj(aDownloadManagerObj), FStoreRequests(aStoreRequests), FParent(aParent),
      FIcons(aIcons) {}

bool THTTPConfigDlgLauncher::Execute(bool aDefaultPage, int32_t aTabIdx) {
    // The lambda captures by reference, so it has to run before Execute returns.
    return RunEngineConfigDlg([&] {
        auto dialog = std::make_unique<THTTPConfigDlg>(FParent, aDefaultPage, aTabIdx);
        dialog->AfterConstruction();
        // The launcher passes its pointers on without checking them for null.
        dialog->SetDownloadManager(FDownloadManagerObj);
        dialog->SetStoreRequests(FStoreRequests);
        dialog->SetIconSource(FIcons);
        return dialog;
    });
}
