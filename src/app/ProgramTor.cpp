#include "app/ProgramTor.h"

#include <algorithm>

#include <QDir>
#include <QStandardPaths>

#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "tor/FreeLoopbackPort.h"

namespace {

constexpr int32_t TextTorNetwork = 1772;
constexpr int32_t TextConnected = 1774;
constexpr int32_t TextConnectionError = 1775;
constexpr int32_t TextConnectError = 1776;
constexpr int32_t TextDisconnected = 1777;
constexpr int32_t TextTimedOut = 1778;
constexpr int32_t TextIPChanged = 1788;
constexpr int32_t TextIPChangeError = 1789;
constexpr int32_t FullProgress = 100;

// tor is a system program; Debian puts it in /usr/sbin, which a user's PATH may leave out.
QString TorProgram() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("tor"));
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(QStringLiteral("tor"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

tor::TTorNetworkSettings NetworkSettingsOf(const TTorControllerCfg& aCfg) {
    return {aCfg.AllowedPorts, aCfg.Bridges,       aCfg.ProxyServer,  aCfg.ProxyPort,
            aCfg.ProxyScheme,  aCfg.ProxyUsername, aCfg.ProxyPassword};
}

bool ValidPort(int32_t aPort) {
    return aPort > 0 && aPort <= 65535;
}

} // namespace

int32_t EnsureTorSocksPort(THubSettings& aSettings) {
    const int32_t stored = aSettings.Values().Tor.SocksPort;
    if (ValidPort(stored))
        return stored;
    const std::optional<uint16_t> port = tor::FreeLoopbackPort();
    if (!port)
        return 0;
    static_cast<void>(aSettings.SetValue(u"TorSocksPort", TSettingValue(static_cast<int32_t>(*port))));
    return aSettings.Values().Tor.SocksPort;
}

TProgramTor::TProgramTor(const QString& aDataFolder, TSettingsReader aSettings, bool aStartNow,
                         TProgramTorView aView)
    : TProgramTor(std::make_unique<tor::TTorController>(TorProgram(),
                                                        QDir(aDataFolder).filePath(QStringLiteral("tor"))),
                  std::move(aSettings), aStartNow, std::move(aView)) {}

TProgramTor::TProgramTor(std::unique_ptr<tor::TTorController> aController, TSettingsReader aSettings,
                         bool aStartNow, TProgramTorView aView)
    : FSettings(std::move(aSettings)), FView(std::move(aView)), FController(std::move(aController)) {
    CopySettings();
    FWanted = aStartNow;
    if (aStartNow)
        FState = TTorState::Starting;
    FController->SetPendingStartTor(aStartNow);
    Watch();
    FController->AfterCreation();
    TCoreTor::SetProgramTor(this);
}

TProgramTor::~TProgramTor() {
    if (TCoreTor::ProgramTor() == this)
        TCoreTor::SetProgramTor(nullptr);
}

void TProgramTor::Watch() {
    tor::TTorController* controller = FController.get();
    QObject::connect(controller, &tor::TTorController::ControllerStarted, controller, [this] {
        // Tor chosen away while it was starting: it goes as soon as it is up.
        if (!FWanted) {
            static_cast<void>(FController->ShutdownTor());
            return;
        }
        SetState(TTorState::Starting, 0);
    });
    QObject::connect(controller, &tor::TTorController::ControllerStopped, controller, [this](bool aWasUp) {
        FConnected = false;
        // An end the user asked for is no failure, whether or not tor was up yet.
        if (!aWasUp && FWanted)
            Failed();
        else
            SetState(TTorState::Stopped, 0);
    });
    QObject::connect(controller, &tor::TTorController::BootStrapTimeout, controller, [this] {
        FConnected = false;
        if (FWanted && FState == TTorState::Starting)
            Failed();
    });
    QObject::connect(
        controller, &tor::TTorController::BootstrapNotification, controller,
        [this](const tor::TTorStatusEvent& aEvent) {
            const QString warning = aEvent.Text(QStringLiteral("WARNING"));
            if ((aEvent.Severity == tor::TTorStatusSeverity::Warning ||
                 aEvent.Severity == tor::TTorStatusSeverity::Error) &&
                !warning.isEmpty()) {
                if (FView.Announce)
                    FView.Announce(GlobalTranslations().GetItem(TextTorNetwork), warning);
                return;
            }
            if (!FWanted)
                return;
            const int32_t progress = std::clamp(aEvent.Integer(QStringLiteral("PROGRESS")), 0, FullProgress);
            SetState(progress == FullProgress ? TTorState::Running : TTorState::Starting, progress);
            if (progress == FullProgress)
                Settle();
        });
    QObject::connect(controller, &tor::TTorController::NetworkLiveness, controller,
                     [this](tor::TTorNetworkLiveness aStatus) {
                         if (FView.Closing && FView.Closing())
                             return;
                         FConnected = aStatus != tor::TTorNetworkLiveness::Down;
                         Announce(TextTorNetwork, FConnected ? TextConnected : TextDisconnected);
                         if (FView.Changed)
                             FView.Changed();
                     });
    QObject::connect(controller, &tor::TTorController::IPChanged, controller, [this](bool aResult) {
        Announce(TextTorNetwork, aResult ? TextIPChanged : TextIPChangeError);
    });
    QObject::connect(controller, &tor::TTorController::CommandAnswered, controller,
                     [this](tor::TTorTask aTask, bool aResult) {
                         if (aTask != tor::TTorTask::UpdateConfig)
                             return;
                         FRefused = !aResult;
                         if (FRefused)
                             Refused(FController->Refusal());
                     });
}

void TProgramTor::Refused(const QString& aReason) {
    // tor kept the settings it had: what the user asked for is not in force, and the user is told.
    FController->AppendWarning(aReason);
    // A tor on its way out, or a closing browser, has nothing to tell.
    if (!FWanted || (FView.Closing && FView.Closing()))
        return;
    if (FView.Announce)
        FView.Announce(GlobalTranslations().GetItem(TextTorNetwork),
                       aReason.isEmpty() ? GlobalTranslations().GetItem(TextConnectionError) : aReason);
}

void TProgramTor::SetState(TTorState aState, int32_t aProgress) {
    if (FState == aState && FProgress == aProgress)
        return;
    FState = aState;
    FProgress = aProgress;
    if (FView.Changed)
        FView.Changed();
}

void TProgramTor::Announce(int32_t aTitle, int32_t aText) {
    if (FView.Announce)
        FView.Announce(GlobalTranslations().GetItem(aTitle), GlobalTranslations().GetItem(aText));
}

void TProgramTor::Failed() {
    SetState(TTorState::Failed, 0);
    Announce(TextTimedOut, TextConnectError);
    Settle();
}

void TProgramTor::Settle() {
    if (FView.Settled)
        FView.Settled();
}

void TProgramTor::CopySettings() {
    const TTorControllerCfg cfg = FSettings ? FSettings() : TTorControllerCfg {};
    FController->SetNetworkSettings(NetworkSettingsOf(cfg));
    FController->Process().SetSocksPort(ValidPort(cfg.SocksPort) ? static_cast<uint16_t>(cfg.SocksPort) : 0);
    // A tor started before keeps what it was given in its torrc, but not what changed while it
    // did not run: the next event connection sends them all.
    static_cast<void>(FController->UpdateConfig());
}

void TProgramTor::SyncSettings() {
    const TTorControllerCfg cfg = FSettings ? FSettings() : TTorControllerCfg {};
    // The port counts as well: a proxy moved to another port is another proxy. Settings tor
    // refused are not in force, so confirming them again sends them again.
    if (!FRefused && FController->NetworkSettings() == NetworkSettingsOf(cfg))
        return;
    FController->SetNetworkSettings(NetworkSettingsOf(cfg));
    // Outside a connection, or while another command runs, the controller keeps them pending.
    static_cast<void>(FController->UpdateConfig());
}

void TProgramTor::StartTor() {
    FWanted = true;
    CopySettings();
    switch (FController->Status()) {
    case tor::TTorStatus::Created:
        FController->SetPendingStartTor(true);
        SetState(TTorState::Starting, 0);
        break;
    case tor::TTorStatus::Idle:
        if (FController->StartTor())
            SetState(TTorState::Starting, 0);
        else
            Failed();
        break;
    default:
        break;
    }
}

void TProgramTor::ShutdownTor() {
    FWanted = false;
    FConnected = false;
    FController->SetPendingStartTor(false);
    if (FController->Status() == tor::TTorStatus::Connected)
        static_cast<void>(FController->ShutdownTor());
    else
        // Starting, or busy with a command: ending the event connection ends tor, which it owns.
        static_cast<void>(FController->StopHandlingEvents());
    SetState(TTorState::Stopped, 0);
}

bool TProgramTor::ChangeIP() {
    // Only a tor that joined the network has circuits to change.
    return FConnected && FController->ChangeTorIP();
}

QStringList TProgramTor::LogLines() const {
    QStringList lines;
    FController->CopyLogEntries(lines);
    return lines;
}

QStringList TProgramTor::WarningLines() const {
    QStringList lines;
    FController->CopyWarnings(lines);
    return lines;
}
