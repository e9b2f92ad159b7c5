#pragma once

#include "shell/settings/ChromiumSettingsHost.h"

class THubAccess;

// The program's side of the Chromium settings dialog: the hub's settings go to the Chromium
// profile that every Chromium tab and the background browser share and to the program's Tor
// client, which starts or stops, and the profile's cookies are shown. GUI thread.
class TProgramChromiumSettings final : public TChromiumSettingsHost {
public:
    explicit TProgramChromiumSettings(THubAccess& aHub) : FHub(aHub) {}

    void ApplyChromiumSettings() override;
    void StartTor() override;
    void ShutdownTor() override;
    void ShowCookieViewer(QWidget* aOwner) override;

private:
    THubAccess& FHub;
};
