#pragma once

#include <cstdint>

class QWidget;
class TEngineSettingsAccess;
class TPanelIconSource;
class TStoreRequestAccess;

// Runs the own engine's settings dialog for the hub, modally, and tells whether the settings were
// stored with OK.
class THTTPConfigDlgLauncher {
public:
    THTTPConfigDlgLauncher(TEngineSettingsAccess* aDownloadManagerObj, TStoreRequestAccess* aStoreRequests,
                           QWidget* aParent, const TPanelIconSource* aIcons = nullptr);

    // Opens on the first page with aDefaultPage, else on page aTabIdx ("Mime types" below 0).
    [[nodiscard]] bool Execute(bool aDefaultPage, int32_t aTabIdx);

private:
    TEngineSettingsAccess* FDownloadManagerObj;
    TStoreRequestAccess* FStoreRequests;
    QWidget* FParent;
    const TPanelIconSource* FIcons;
};
