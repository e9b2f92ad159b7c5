#pragma once

#include <cstdint>

class QWidget;

// What the program does for the Chromium settings dialog: after OK, hands the stored settings to
// the Chromium profile and tabs and starts or stops the local Tor client; on its button, shows the
// Chromium profile's cookies. The program implements it above the shell; the dialog and its
// callers only borrow it.
class TChromiumSettingsHost {
public:
    TChromiumSettingsHost(const TChromiumSettingsHost&) = delete;
    TChromiumSettingsHost& operator=(const TChromiumSettingsHost&) = delete;

    virtual void ApplyChromiumSettings() = 0;
    virtual void StartTor() = 0;
    virtual void ShutdownTor() = 0;
    // The cookie viewer of the Chromium profile, modal over aOwner.
    virtual void ShowCookieViewer(QWidget* aOwner) = 0;

protected:
    TChromiumSettingsHost() = default;
    ~TChromiumSettingsHost() = default;
};

// Starts Tor when the proxy type became Tor, stops it when it stopped being Tor, else nothing.
void ApplyProxyTypeChange(TChromiumSettingsHost& aHost, int32_t aOldType, int32_t aNewType);
