#pragma once

#include <cstdint>

class QWidget;
class TChromiumSettingsHost;
class THubAccess;
class TPanelIconSource;

// Runs the Chromium settings dialog for the hub, modally, and tells whether the settings were
// stored with OK.
class TCEFConfigDlgLauncher {
public:
    // aProgram shows the Chromium cookies for the dialog (may be null: then it offers none).
    TCEFConfigDlgLauncher(THubAccess* aDownloadManagerObj, TChromiumSettingsHost* aProgram, QWidget* aParent,
                          const TPanelIconSource* aIcons = nullptr);

    // Opens on "General" with aDefaultPage, else on page aTabIdx ("Network" below 0).
    [[nodiscard]] bool Execute(bool aDefaultPage, int32_t aTabIdx);

private:
    THubAccess* FDownloadManagerObj;
    TChromiumSettingsHost* FProgram;
    QWidget* FParent;
    const TPanelIconSource* FIcons;
};
