/*
 * Drives tor through two workers and a status: the main worker gets the start task, the secondary
 * one the commands and the stops. A request moves the status under FStatusLock and posts a task;
 * the worker's answer returns as a queued call to HandleAnswer, which moves the status on and
 * emits the matching signal. Log lines and events are stored under locks of their own and
 * announced by queued calls too, so signals are emitted on the controller's thread. AfterCreation
 * has to run first, since requests are refused while there are no workers.
 */
#include "tor/TorController.h"

#include <QDateTime>
#include <QLocale>

namespace tor {
namespace {

// Drops the oldest entries beyond aCount.
void KeepLast(QStringList& aList, qsizetype aCount) {
    if (aList.size() > aCount)
        aList.remove(0, aList.size() - aCount);
}

} // namespace

TTorController::TTorController(const QString& aProgram, const QString& aFolder, QObject* aParent)
    : TTorController(
          aProgram, aFolder,
          [](TCustomTorController& aController, bool aIsMain) -> std::unique_ptr<TTorWorker> {
              return std::make_unique<TTorThread>(aController, aIsMain);
          },
          aParent) {}

// Makes no workers yet: the factory is kept for AfterCreation, and the status stays Created until
// both have reported ready.
TTorController::TTorController(const QString& aProgram, const QString& aFolder, TWorkerFactory aFactory,
                               QObject* aParent)
    : QObject(aParent), FProcess(aProgram, aFolder), FFactory(std::move(aFactory)) {
    FBootstrapTimer.setSingleShot(true);
    FBootstrapTimer.setInterval(DefaultBootStrapTimeoutMs);
    connect(&FBootstrapTimer, &QTimer::timeout, this, [this] {
        // The status may have moved on by the time the timeout is handled, so a start that has
        // already ended is not reported as late.
        if (Status() == TTorStatus::Starting)
            Q_EMIT BootStrapTimeout();
    });
}

TTorController::~TTorController() {
    FSecondaryThread.reset();
    FMainThread.reset();
}

// The workers may report ready before both pointers are set. That does no harm when this runs on
// the controller's thread, because PostAnswer queues the answer until control is back in the event
// loop.
void TTorController::AfterCreation() {
    FMainThread = FFactory(*this, true);
    FSecondaryThread = FFactory(*this, false);
}

TTorStatus TTorController::Status() const {
    std::lock_guard lock(FStatusLock);
    return FStatus;
}

void TTorController::SetBootStrapTimeout(int aMs) {
    FBootstrapTimer.setInterval(aMs);
}

void TTorController::SetNetworkSettings(const TTorNetworkSettings& aSettings) {
    std::lock_guard lock(FStatusLock);
    FSettings = aSettings;
}

bool TTorController::PendingUpdateConfig() const {
    std::lock_guard lock(FStatusLock);
    return FPendingUpdateConfig;
}

TTorNetworkSettings TTorController::NetworkSettings() const {
    std::lock_guard lock(FStatusLock);
    return FSettings;
}

uint16_t TTorController::ControlPort() const {
    std::lock_guard lock(FStatusLock);
    return FControlPort;
}

void TTorController::SetControlPort(uint16_t aPort) {
    std::lock_guard lock(FStatusLock);
    FControlPort = aPort;
}

// The status is compared and changed under one lock, so of two callers that both want to leave
// Idle or Connected just one gets through. The new status is set before the task is posted, so it
// is in place before the task's answer can be handled.
bool TTorController::Request(TTorStatus aFrom, TTorStatus aTo, TTorTask aTask, uint32_t aArgument,
                             bool aMain) {
    TTorWorker* worker = aMain ? FMainThread.get() : FSecondaryThread.get();
    std::lock_guard lock(FStatusLock);
    if (FStatus != aFrom || worker == nullptr)
        return false;
    FStatus = aTo;
    return worker->Post(aTask, aArgument);
}

bool TTorController::StartTor(uint32_t aEvents) {
    // Looked at before the warnings are cleared, so that a refused start leaves them as they are.
    // Request compares the status again under its lock, and that comparison is the one that
    // decides.
    if (Status() != TTorStatus::Idle)
        return false;
    ClearWarnings();
    if (!Request(TTorStatus::Idle, TTorStatus::Starting, TTorTask::StartEvents, aEvents, true))
        return false;
    FBootstrapTimer.start();
    return true;
}

bool TTorController::ShutdownTor() {
    FBootstrapTimer.stop();
    // Stops go to the secondary worker because the main one is busy reading events while the
    // status is Connected.
    return Request(TTorStatus::Connected, TTorStatus::Stopping, TTorTask::Shutdown, 0, false);
}

bool TTorController::HaltTor() {
    FBootstrapTimer.stop();
    return Request(TTorStatus::Connected, TTorStatus::Stopping, TTorTask::Halt, 0, false);
}

bool TTorController::KillTor() {
    FBootstrapTimer.stop();
    return Request(TTorStatus::Connected, TTorStatus::Stopping, TTorTask::Kill, 0, false);
}

bool TTorController::ChangeTorIP() {
    return Command(TTorTask::NewIdentity, {});
}
bool TTorController::SetTorConfig(const QStringList& aEntries) {
    return Command(TTorTask::SetConf, aEntries);
}
bool TTorController::ResetTorConfig(const QStringList& aKeys) {
    return Command(TTorTask::ResetConf, aKeys);
}
bool TTorController::GetTorConfig(const QStringList& aKeys) {
    return Command(TTorTask::GetConf, aKeys);
}
bool TTorController::GetTorInfo(const QStringList& aKeys) {
    return Command(TTorTask::GetInfo, aKeys);
}
bool TTorController::LoadTorConfig(const QStringList& aConfigLines) {
    return Command(TTorTask::LoadConf, aConfigLines);
}
bool TTorController::SaveTorConfig(bool aForce) {
    return Command(TTorTask::SaveConf, {}, aForce ? 1 : 0);
}
bool TTorController::ReloadTorConfig() {
    return Command(TTorTask::ReloadConf, {});
}

// Outside Connected the wish is only noted. Called during Commanding, for example, it sets the
// flag and returns false; when that command's TaskDone arrives, HandleAnswer sets Connected and
// SendPendingSettings calls this again, which clears the flag and posts the task.
bool TTorController::UpdateConfig() {
    {
        std::lock_guard lock(FStatusLock);
        if (FStatus != TTorStatus::Connected) {
            FPendingUpdateConfig = true;
            return false;
        }
        FPendingUpdateConfig = false;
    }
    return Command(TTorTask::UpdateConfig, {});
}

bool TTorController::Command(TTorTask aTask, const QStringList& aParams, uint32_t aArgument) {
    // Without this check a command refused during Commanding would still replace FParams, which
    // the running command may not have read yet.
    if (Status() != TTorStatus::Connected)
        return false;
    {
        // Stored before the task is posted, so the worker finds the parameters when it starts.
        // This lock is released before Request takes FStatusLock; the two are not held together.
        std::lock_guard lock(FParamsLock);
        FParams = aParams;
    }
    return Request(TTorStatus::Connected, TTorStatus::Commanding, aTask, aArgument, false);
}

// True when the main worker agreed to stop reading. HandleAnswer relies on this to tell whether an
// EventsEnded answer will follow.
bool TTorController::StopHandlingEvents() {
    return FMainThread != nullptr && FMainThread->TryStopReading();
}

QStringList TTorController::CopyToParams() const {
    std::lock_guard lock(FParamsLock);
    return FParams;
}

void TTorController::CopyFromReplies(const QStringList& aReplies) {
    std::lock_guard lock(FParamsLock);
    FReplies = aReplies;
}

QStringList TTorController::CopyToReplies() const {
    std::lock_guard lock(FParamsLock);
    return FReplies;
}

void TTorController::SetRefusal(const QString& aReason) {
    std::lock_guard lock(FParamsLock);
    FRefusal = aReason;
}

QString TTorController::Refusal() const {
    std::lock_guard lock(FParamsLock);
    return FRefusal;
}

void TTorController::CopyLogEntries(QStringList& aLines) const {
    std::lock_guard lock(FLogLock);
    aLines << FLog;
}

void TTorController::CopyWarnings(QStringList& aLines) const {
    std::lock_guard lock(FLogLock);
    aLines << FWarnings;
}

bool TTorController::HasWarnings() const {
    std::lock_guard lock(FLogLock);
    return !FWarnings.isEmpty();
}

void TTorController::AppendWarning(const QString& aWarning) {
    if (aWarning.isEmpty())
        return;
    std::lock_guard lock(FLogLock);
    FWarnings << aWarning;
    KeepLast(FWarnings, MaxLogLines);
}

void TTorController::ClearWarnings() {
    std::lock_guard lock(FLogLock);
    FWarnings.clear();
}

void TTorController::AppendLogEntry(const QStringList& aLines) {
    // Taken once per call, so the lines of one batch carry the same time, in UTC.
    const QString stamp = QLocale::system().toString(QDateTime::currentDateTimeUtc(), QLocale::ShortFormat);
    std::lock_guard lock(FLogLock);
    for (const QString& line : aLines) {
        if (!line.isEmpty())
            FLog << QLatin1Char('[') + stamp + QStringLiteral("] ") + line;
    }
    KeepLast(FLog, MaxLogLines);
    // A queued HandleLogUpdate that has not run yet will cover these lines as well, so a burst
    // gives one LogUpdate instead of hundreds.
    if (FPendingLogUpdate)
        return;
    FPendingLogUpdate = true;
    QMetaObject::invokeMethod(
        this, [this] { HandleLogUpdate(); }, Qt::QueuedConnection);
}

void TTorController::AppendNotification(const QString& aArguments, int aIndex) {
    // There are 31 slots, so indexes 0 to 30 are taken and others are dropped without a word. The
    // array's size never changes, which is why it can be read before the lock.
    if (aIndex < 0 || aIndex >= static_cast<int>(FNotifications.size()))
        return;
    std::lock_guard lock(FNotificationsLock);
    FNotifications[aIndex] << aArguments;
    // Events tor sends faster than the window takes them: the latest tell the state.
    KeepLast(FNotifications[aIndex], MaxPendingEvents);
    // One message per event kind until it is handled: a burst of lines costs one, not one each.
    if (FPendingNotifications[aIndex])
        return;
    FPendingNotifications[aIndex] = true;
    QMetaObject::invokeMethod(
        this, [this, aIndex] { HandleNotifications(aIndex); }, Qt::QueuedConnection);
}

void TTorController::PostAnswer(TTorAnswer aAnswer, TTorTask aTask, bool aResult) {
    QMetaObject::invokeMethod(
        this, [this, aAnswer, aTask, aResult] { HandleAnswer(aAnswer, aTask, aResult); },
        Qt::QueuedConnection);
}

void TTorController::HandleLogUpdate() {
    {
        std::lock_guard lock(FLogLock);
        // Cleared before the signal: a line appended while the slots run then queues another
        // update, where clearing it afterwards could leave that line unannounced.
        FPendingLogUpdate = false;
    }
    Q_EMIT LogUpdate();
}

void TTorController::HandleNotifications(int aIndex) {
    {
        std::lock_guard lock(FNotificationsLock);
        // Cleared before the list is emptied, so an event added after the last look at the list
        // queues a new call. At worst that call finds the list already empty and returns.
        FPendingNotifications[aIndex] = false;
    }
    for (;;) {
        QString arguments;
        {
            std::lock_guard lock(FNotificationsLock);
            if (FNotifications[aIndex].isEmpty())
                return;
            // One event is taken per turn and the lock let go before Dispatch, so slots can take
            // their time, or call back into the controller, without holding up the worker that
            // appends.
            arguments = FNotifications[aIndex].takeFirst();
        }
        Dispatch(aIndex, arguments);
    }
}

void TTorController::Dispatch(int aIndex, const QString& aArguments) {
    if (aIndex == NetworkLivenessEvent) {
        // A brief drop of the network is tor's to ride out; the event connection stays.
        Q_EMIT NetworkLiveness(TorNetworkLiveness(aArguments));
        return;
    }
    const std::optional<TTorStatusEvent> event = ParseTorStatusEvent(aIndex, aArguments);
    // An event that does not parse is dropped without a signal.
    if (!event)
        return;
    if (event->Action == TTorStatusAction::Bootstrap) {
        // Bootstrap trouble is also kept as a warning, so it can still be read through
        // CopyWarnings after the signal has passed.
        if (event->Severity == TTorStatusSeverity::Warning || event->Severity == TTorStatusSeverity::Error)
            AppendWarning(event->Text(QStringLiteral("WARNING")));
        Q_EMIT BootstrapNotification(*event);
    } else {
        Q_EMIT StatusEvent(*event);
    }
}

// Moves the status on for what a worker reports. The three lifecycle answers return from inside
// the switch; TaskDone leaves it and is sorted by task below. The locks are held in inner blocks
// because the signals and StartTor lead to code that takes FStatusLock again, and std::mutex would
// deadlock.
void TTorController::HandleAnswer(TTorAnswer aAnswer, TTorTask aTask, bool aResult) {
    switch (aAnswer) {
    case TTorAnswer::ThreadReady: {
        {
            std::lock_guard lock(FStatusLock);
            // The first of the two workers to report leaves the status at Created; the second
            // makes it Idle.
            if (++FReadyThreads < 2)
                return;
            FStatus = TTorStatus::Idle;
        }
        if (FPendingStartTor) {
            // Cleared first, so one pending wish leads to one start.
            FPendingStartTor = false;
            static_cast<void>(StartTor());
        }
        return;
    }
    case TTorAnswer::EventsUp: {
        {
            std::lock_guard lock(FStatusLock);
            FStatus = TTorStatus::Connected;
        }
        FBootstrapTimer.stop();
        Q_EMIT ControllerStarted();
        // Settings changed while tor was starting were noted by UpdateConfig and go out now.
        SendPendingSettings();
        return;
    }
    case TTorAnswer::EventsEnded: {
        {
            std::lock_guard lock(FStatusLock);
            FStatus = TTorStatus::Idle;
        }
        FBootstrapTimer.stop();
        Q_EMIT ControllerStopped(aResult);
        return;
    }
    case TTorAnswer::TaskDone:
        break;
    }

    if (aTask == TTorTask::Halt || aTask == TTorTask::Shutdown || aTask == TTorTask::Kill) {
        // Without an event connection being read nothing else will move the status.
        if (!StopHandlingEvents()) {
            std::lock_guard lock(FStatusLock);
            FStatus = TTorStatus::Idle;
        }
        return;
    }
    {
        std::lock_guard lock(FStatusLock);
        // Set before the signals below, so a slot may send its next command at once. If it does,
        // the status is Commanding again, and SendPendingSettings leaves the flag for that
        // command's answer.
        FStatus = TTorStatus::Connected;
    }
    if (aTask == TTorTask::NewIdentity)
        Q_EMIT IPChanged(aResult);
    else
        Q_EMIT CommandAnswered(aTask, aResult);
    // Settings changed while a command ran have waited for it.
    SendPendingSettings();
}

void TTorController::SendPendingSettings() {
    bool send = false;
    {
        std::lock_guard lock(FStatusLock);
        send = FStatus == TTorStatus::Connected && FPendingUpdateConfig;
    }
    // Called with the lock released, because UpdateConfig takes it again. UpdateConfig also checks
    // the status anew and sets the flag again if it is no longer Connected.
    if (send)
        static_cast<void>(UpdateConfig());
}

} // namespace tor
