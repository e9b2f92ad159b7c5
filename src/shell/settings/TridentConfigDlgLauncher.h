#pragma once

#include <cstdint>

class QWidget;
class THubAccess;
class TPanelIconSource;

// Runs the third engine's settings dialog for the hub, modally, and tells whether the settings were
// stored with OK.
class TTridentConfigDlgLauncher {
public:
    TTridentConfigDlgLauncher(THubAccess* aDownloadManagerObj, QWidget* aParent,
                              const TPanelIconSource* aIcons = nullptr);

    // Opens on "General" with aDefaultPage, else on page aTabIdx ("Network" below 0).
    [[nodiscard]] bool Execute(bool aDefaultPage, int32_t aTabIdx);

private:
    THubAccess* FDownloadManagerObj;
    QWidget* FParent;
    const TPanelIconSource* FIcons;
};
