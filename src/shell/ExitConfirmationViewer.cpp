/*
 * Runs the question modally and returns its answer. While exec runs, the form calls back into this
 * object: its buttons set the answer and its closing stores the setting.
 */
#include "shell/ExitConfirmationViewer.h"

#include <memory>

#include <QCheckBox>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "platform/base/SwallowedError.h"
#include "shell/ExitConfirmationFrm.h"
#include "shell/ShellLog.h"

TExitConfirmationViewer::TExitConfirmationViewer(THubAccess* aDownloadManager, QWidget* aOwner)
    : FDownloadManager(aDownloadManager), FOwner(aOwner) {}

bool TExitConfirmationViewer::Execute() {
    // Clears the answer of an earlier run, so closing without a button counts as No.
    FYesClicked = false;
    auto dialog = std::make_unique<TExitConfirmationFrm>(*this, FOwner);
    FDialog = dialog.get();
    dialog->AfterConstruction();
    // Set before the question shows, as closing writes the box back: left untouched, it stores the
    // value it started from.
    dialog->DontAskAgainChk()->setChecked(!AskCloseSeveralTabs());
    dialog->AfterCreation();
    static_cast<void>(dialog->exec());
    return FYesClicked;
}

bool TExitConfirmationViewer::AskCloseSeveralTabs() const {
    return FDownloadManager == nullptr || FDownloadManager->Settings().Values().AskCloseSeveralTabs;
}

void TExitConfirmationViewer::SetAskCloseSeveralTabs(bool aValue) {
    if (FDownloadManager != nullptr)
        static_cast<void>(
            FDownloadManager->Settings().SetValue(u"AskCloseSeveralTabs", TSettingValue(aValue)));
}
