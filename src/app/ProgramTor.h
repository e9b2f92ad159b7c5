#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "core/BrowserConfigRecords.h"
#include "tor/TorController.h"
#include "webtabs/CoreTor.h"

class THubSettings;

// What the main window core lends its Tor client to show what tor does.
struct TProgramTorView {
    // An announcement: the title and the text, both as the user reads them.
    std::function<void(const QString& aTitle, const QString& aText)> Announce;
    // The state or the bootstrap progress changed; the tabs redraw their Tor icon and text.
    std::function<void()> Changed;
    // Tor no longer holds the start-up: it joined the network or failed.
    std::function<void()> Settled;
    // The browser is closing; tor's network news is no longer told.
    std::function<bool()> Closing;
};

// The SOCKS port of the program's own tor as the settings keep it. None stored yet: a free one is
// chosen and stored, once, so that every later run, Chromium's proxy and the torrc name the same.
[[nodiscard]] int32_t EnsureTorSocksPort(THubSettings& aSettings);

// The main window core's one Tor client: the program's own tor in the data folder's "tor"
// folder, started when the Chromium proxy is Tor and stopped when another proxy is chosen. The
// hub points the browsers' proxy at tor's SOCKS port, the one the settings keep. Every tor that
// comes up gets the user's bridges, upstream proxy and allowed ports first.
class TProgramTor final : public TCoreTor {
public:
    using TSettingsReader = std::function<TTorControllerCfg()>;

    // aStartNow: Tor is the chosen proxy at start-up.
    TProgramTor(const QString& aDataFolder, TSettingsReader aSettings, bool aStartNow,
                TProgramTorView aView = {});
    // With another controller (tests); AfterCreation is called here.
    TProgramTor(std::unique_ptr<tor::TTorController> aController, TSettingsReader aSettings, bool aStartNow,
                TProgramTorView aView);
    ~TProgramTor() override;

    void StartTor() override;
    void ShutdownTor() override;
    [[nodiscard]] TTorState State() const override { return FState; }
    [[nodiscard]] int32_t BootstrapProgress() const override { return FProgress; }
    [[nodiscard]] bool TorConnected() const override { return FConnected; }
    [[nodiscard]] bool ChangeIP() override;
    [[nodiscard]] QStringList LogLines() const override;
    [[nodiscard]] QStringList WarningLines() const override;

    // The user's Tor settings changed: when the proxy, bridges or ports differ from what tor was
    // given, tor gets them, at once when connected, else as soon as it is.
    void SyncSettings() override;

    [[nodiscard]] tor::TTorController& Controller() { return *FController; }

private:
    void CopySettings();
    void Watch();
    void SetState(TTorState aState, int32_t aProgress);
    void Announce(int32_t aTitle, int32_t aText);
    void Failed();
    void Settle();
    // tor refused the settings update; aReason is its own, empty when it gave none.
    void Refused(const QString& aReason);

    TSettingsReader FSettings;
    TProgramTorView FView;
    bool FWanted {false};
    TTorState FState {TTorState::Stopped};
    int32_t FProgress {0};
    bool FConnected {false};
    // The last settings update was refused: tor keeps what it had before.
    bool FRefused {false};
    std::unique_ptr<tor::TTorController> FController;
};
