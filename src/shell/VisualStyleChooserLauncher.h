#pragma once

class QWidget;
class THubAccess;

// Opens the "Change appearance" dialog on the hub's settings and, on OK, stores the chosen style
// and icon set as the hub's choice for the next start. The caller then asks whether to restart.
class TVisualStyleChooserLauncher {
public:
    // Modal; false without a hub or when the user cancelled.
    [[nodiscard]] static bool Execute(THubAccess* aDownloadManager, QWidget* aOwner = nullptr);
};
