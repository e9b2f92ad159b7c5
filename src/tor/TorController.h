#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>

#include <QObject>
#include <QStringList>
#include <QTimer>

#include "tor/CustomTorController.h"
#include "tor/TorProcess.h"
#include "tor/TorStatusEvents.h"
#include "tor/TorThread.h"

namespace tor {

// The controller's states.
enum class TTorStatus {
    Created = 0,    // the control threads are not ready yet
    Idle = 1,       // ready, no event connection
    Starting = 2,   // StartTor was called; tor is being started and joined
    Connected = 3,  // the event connection is up
    Commanding = 4, // a command runs on the secondary thread
    Stopping = 5    // a halt, shutdown or kill was asked
};

// The one way the program uses its own tor: starts it, keeps the event connection, turns tor's
// events into signals on the thread that made the controller, sends commands and the user's
// network settings. Every operation returns whether it was handed to a thread, not whether tor
// carried it out; that comes later as a signal.
class TTorController final : public QObject, public TCustomTorController {
    Q_OBJECT
public:
    using TWorkerFactory = std::function<std::unique_ptr<TTorWorker>(TCustomTorController&, bool aIsMain)>;

    static constexpr int DefaultBootStrapTimeoutMs = 30000;

    // aProgram is the tor program, aFolder the private folder of its files.
    TTorController(const QString& aProgram, const QString& aFolder, QObject* aParent = nullptr);
    // With other control threads (tests).
    TTorController(const QString& aProgram, const QString& aFolder, TWorkerFactory aFactory,
                   QObject* aParent = nullptr);
    ~TTorController() override;

    // Makes the control threads; StartTor works once both are ready.
    void AfterCreation();

    [[nodiscard]] TTorStatus Status() const;
    void SetBootStrapTimeout(int aMs);
    void SetPendingStartTor(bool aPending) { FPendingStartTor = aPending; }
    void SetNetworkSettings(const TTorNetworkSettings& aSettings);
    [[nodiscard]] bool PendingUpdateConfig() const;

    [[nodiscard]] bool StartTor(uint32_t aEvents = DefaultTorEventMask);
    [[nodiscard]] bool ShutdownTor();
    [[nodiscard]] bool HaltTor();
    [[nodiscard]] bool KillTor();
    [[nodiscard]] bool ChangeTorIP();
    [[nodiscard]] bool SetTorConfig(const QStringList& aEntries);
    [[nodiscard]] bool ResetTorConfig(const QStringList& aKeys);
    [[nodiscard]] bool GetTorConfig(const QStringList& aKeys);
    [[nodiscard]] bool GetTorInfo(const QStringList& aKeys);
    [[nodiscard]] bool LoadTorConfig(const QStringList& aConfigLines);
    [[nodiscard]] bool SaveTorConfig(bool aForce);
    [[nodiscard]] bool ReloadTorConfig();
    // Sends the network settings now, or as soon as the event connection is up and no other command
    // runs (false then).
    [[nodiscard]] bool UpdateConfig();
    [[nodiscard]] bool StopHandlingEvents();

    // The log and the warnings keep their latest lines, the window's list of them.
    static constexpr qsizetype MaxLogLines = 5000;
    // Per event kind, the events not yet handled on the window's thread.
    static constexpr qsizetype MaxPendingEvents = 1000;

    // The reply lines of the last GETCONF or GETINFO, codes included.
    [[nodiscard]] QStringList CopyToReplies() const;
    // Why tor refused the last settings update (UpdateConfig answered false); empty when it gave
    // no reason.
    [[nodiscard]] QString Refusal() const;
    // Appends the log (or the warnings) to aLines.
    void CopyLogEntries(QStringList& aLines) const;
    void CopyWarnings(QStringList& aLines) const;
    [[nodiscard]] bool HasWarnings() const;
    void AppendWarning(const QString& aWarning);
    void ClearWarnings();

    // TCustomTorController, for the control threads.
    [[nodiscard]] TTorProcess& Process() override { return FProcess; }
    [[nodiscard]] TTorNetworkSettings NetworkSettings() const override;
    [[nodiscard]] uint16_t ControlPort() const override;
    void SetControlPort(uint16_t aPort) override;
    [[nodiscard]] QStringList CopyToParams() const override;
    void CopyFromReplies(const QStringList& aReplies) override;
    void AppendLogEntry(const QStringList& aLines) override;
    void AppendNotification(const QString& aArguments, int aIndex) override;
    void SetRefusal(const QString& aReason) override;
    void PostAnswer(TTorAnswer aAnswer, TTorTask aTask, bool aResult) override;

Q_SIGNALS:
    void ControllerStarted();
    void ControllerStopped(bool aWasUp);
    void BootStrapTimeout();
    void IPChanged(bool aResult);
    void LogUpdate();
    // The answer of SetTorConfig, GetTorInfo ... UpdateConfig, by its task.
    void CommandAnswered(tor::TTorTask aTask, bool aResult);
    void NetworkLiveness(tor::TTorNetworkLiveness aStatus);
    void BootstrapNotification(const tor::TTorStatusEvent& aEvent);
    // Every other STATUS_CLIENT and STATUS_GENERAL event.
    void StatusEvent(const tor::TTorStatusEvent& aEvent);

private:
    // Moves aFrom to aTo and posts aTask when the status is aFrom.
    [[nodiscard]] bool Request(TTorStatus aFrom, TTorStatus aTo, TTorTask aTask, uint32_t aArgument,
                               bool aMain);
    [[nodiscard]] bool Command(TTorTask aTask, const QStringList& aParams, uint32_t aArgument = 0);
    void HandleAnswer(TTorAnswer aAnswer, TTorTask aTask, bool aResult);
    // Sends the settings UpdateConfig kept for later, once the event connection is free for them.
    void SendPendingSettings();
    void HandleNotifications(int aIndex);
    void HandleLogUpdate();
    void Dispatch(int aIndex, const QString& aArguments);

    TTorProcess FProcess;
    TWorkerFactory FFactory;
    QTimer FBootstrapTimer;

    mutable std::mutex FStatusLock;
    TTorStatus FStatus {TTorStatus::Created};
    int FReadyThreads {0};
    bool FPendingUpdateConfig {false};
    TTorNetworkSettings FSettings;
    uint16_t FControlPort {0};
    bool FPendingStartTor {false};

    mutable std::mutex FParamsLock;
    QStringList FParams;
    QStringList FReplies;
    QString FRefusal;

    mutable std::mutex FNotificationsLock;
    std::array<QStringList, 31> FNotifications;
    std::array<bool, 31> FPendingNotifications {};

    mutable std::mutex FLogLock;
    QStringList FLog;
    QStringList FWarnings;
    bool FPendingLogUpdate {false};

    // Declared last: the threads end before the state they use goes.
    std::unique_ptr<TTorWorker> FMainThread;
    std::unique_ptr<TTorWorker> FSecondaryThread;
};

} // namespace tor
