#include "tor/TorThread.h"

#include <chrono>
#include <exception>

#include <QDebug>
#include <QRegularExpression>

#include "tor/TorControlConnection.h"
#include "tor/TorLog.h"
#include "tor/TorProcess.h"
#include "tor/TorStatusEvents.h"

namespace tor {

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int ControlPortWaitMs = 30000;

// A configuration key or information name: no blank, quote or line end can split the command.
bool PlainKey(const QString& aKey) {
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z0-9_/\-.:]+$)"));
    return plain.match(aKey).hasMatch();
}

// "SETCONF" entries: a bare key, or key=value with the value quoted. Nothing when one is unsafe.
std::optional<QByteArray> KeyList(const QStringList& aParams, bool aValues) {
    QByteArray list;
    for (const QString& param : aParams) {
        const qsizetype equals = aValues ? param.indexOf(QLatin1Char('=')) : -1;
        const QString key = equals < 0 ? param : param.left(equals);
        if (!PlainKey(key))
            return std::nullopt;
        list += ' ' + key.toUtf8();
        if (equals >= 0) {
            const std::optional<QByteArray> value = QuoteTorValue(param.mid(equals + 1));
            if (!value)
                return std::nullopt;
            list += '=' + *value;
        }
    }
    return list;
}

// The text of a refusing reply without its codes ("552 Unrecognized option" gives "Unrecognized
// option"), masked as the log masks it; empty when tor sent nothing.
QString RefusalOf(const TTorReply& aReply) {
    QStringList texts;
    for (const QString& line : aReply.Lines) {
        const QString text = TorLoggedReplyLine(line.size() > 4 ? line.mid(4) : QString()).trimmed();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(QLatin1Char(' '));
}

} // namespace

TTorThread::TTorThread(TCustomTorController& aController, bool aIsMain)
    : FController(aController), FIsMain(aIsMain), FThread([this] { Run(); }) {}

TTorThread::~TTorThread() {
    {
        std::lock_guard lock(FLock);
        FQuit = true;
        if (FReading != nullptr)
            FReading->Abort();
    }
    FWake.notify_all();
    FThread.join();
}

bool TTorThread::Post(TTorTask aTask, uint32_t aArgument) {
    {
        std::lock_guard lock(FLock);
        if (FQuit)
            return false;
        FQueue.push_back({aTask, aArgument});
    }
    FWake.notify_all();
    return true;
}

bool TTorThread::TryStopReading() {
    std::lock_guard lock(FLock);
    if (FReading == nullptr || FStopAsked)
        return false;
    FStopAsked = true;
    FReading->Abort();
    return true;
}

void TTorThread::Run() {
    FController.PostAnswer(TTorAnswer::ThreadReady, TTorTask::StartEvents, FIsMain);
    for (;;) {
        TQueued task {};
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FQuit || !FQueue.empty(); });
            if (FQuit)
                return;
            task = FQueue.front();
            FQueue.pop_front();
        }
        RunTask(task);
    }
}

void TTorThread::RunTask(const TQueued& aTask) {
    bool result = false;
    try {
        result = aTask.Task == TTorTask::StartEvents ? EventConnection(aTask.Argument)
                                                     : OneShot(aTask.Task, aTask.Argument);
    } catch (const std::exception& error) {
        qWarning() << "Tor control task failed:" << error.what();
    }
    if (aTask.Task == TTorTask::StartEvents)
        FController.PostAnswer(TTorAnswer::EventsEnded, aTask.Task, result);
    else
        FController.PostAnswer(TTorAnswer::TaskDone, aTask.Task, result);
}

std::unique_ptr<TTorControlConnection> TTorThread::NewConnection() {
    return std::make_unique<TTorControlConnection>(
        [this](const QStringList& aLines) { FController.AppendLogEntry(aLines); },
        [this](const QString& aLine) {
            if (const std::optional<TTorEventLine> event = SplitTorEventLine(aLine))
                FController.AppendNotification(event->Arguments, event->Index);
        });
}

bool TTorThread::EventConnection(uint32_t aMask) {
    TTorProcess& process = FController.Process();
    // Each failure also goes to the program's log: the tor log window is gone with the program.
    const auto fail = [this](const QString& aWhy) {
        FController.AppendLogEntry({aWhy});
        qCWarning(lcTor).noquote() << aWhy;
        return false;
    };
    if (!process.Start())
        return fail(QStringLiteral("tor could not be started"));
    const std::optional<uint16_t> port = process.WaitForControlPort(ControlPortWaitMs);
    if (!port)
        return fail(QStringLiteral("tor opened no control port"));
    const std::unique_ptr<TTorControlConnection> connection = NewConnection();
    if (!connection->Connect(QStringLiteral("127.0.0.1"), *port, ConnectTimeoutMs))
        return fail(QStringLiteral("tor's control port took no connection"));
    const QStringList names = TorEventNamesOfMask(aMask);
    if (!connection->Authenticate(process.Password()))
        return fail(QStringLiteral("tor refused the controller's login"));
    if (!connection->Command("TAKEOWNERSHIP").Ok() || names.isEmpty() ||
        !connection->Command("SETEVENTS " + names.join(QLatin1Char(' ')).toUtf8()).Ok())
        return fail(QStringLiteral("tor refused the controller's events"));

    {
        std::lock_guard lock(FLock);
        if (FQuit)
            return false;
        FReading = connection.get();
        FStopAsked = false;
    }
    FController.SetControlPort(*port);
    FController.PostAnswer(TTorAnswer::EventsUp, TTorTask::StartEvents, true);
    QString line;
    while (connection->ReadEventLine(line)) {
        FController.AppendLogEntry({TorLoggedReplyLine(line)});
        if (const std::optional<TTorEventLine> event = SplitTorEventLine(line))
            FController.AppendNotification(event->Arguments, event->Index);
    }
    FController.SetControlPort(0);
    std::lock_guard lock(FLock);
    FReading = nullptr;
    return true;
}

bool TTorThread::OneShot(TTorTask aTask, uint32_t aArgument) {
    if (aTask == TTorTask::Kill)
        return FController.Process().Kill();
    const uint16_t port = FController.ControlPort();
    if (port == 0)
        return false;

    QByteArray command;
    const QStringList params = FController.CopyToParams();
    std::optional<QByteArray> keys;
    switch (aTask) {
    case TTorTask::NewIdentity:
        command = "SIGNAL NEWNYM";
        break;
    case TTorTask::Halt:
        command = "SIGNAL HALT";
        break;
    case TTorTask::Shutdown:
        command = "SIGNAL SHUTDOWN";
        break;
    case TTorTask::ReloadConf:
        command = "SIGNAL RELOAD";
        break;
    case TTorTask::SaveConf:
        command = aArgument != 0 ? "SAVECONF FORCE" : "SAVECONF";
        break;
    case TTorTask::SetConf:
        keys = KeyList(params, true);
        command = "SETCONF";
        break;
    case TTorTask::ResetConf:
        keys = KeyList(params, false);
        command = "RESETCONF";
        break;
    case TTorTask::GetConf:
        keys = KeyList(params, false);
        command = "GETCONF";
        break;
    case TTorTask::GetInfo:
        keys = KeyList(params, false);
        command = "GETINFO";
        break;
    default:
        break;
    }
    if (aTask == TTorTask::SetConf || aTask == TTorTask::ResetConf || aTask == TTorTask::GetConf ||
        aTask == TTorTask::GetInfo) {
        if (!keys || params.isEmpty())
            return false;
        command += *keys;
    }

    if (aTask == TTorTask::UpdateConfig)
        FController.SetRefusal({});
    const std::unique_ptr<TTorControlConnection> connection = NewConnection();
    if (!connection->Connect(QStringLiteral("127.0.0.1"), port, ConnectTimeoutMs) ||
        !connection->Authenticate(FController.Process().Password()))
        return false;

    if (aTask == TTorTask::UpdateConfig) {
        const std::optional<TTorConfigUpdate> update = BuildTorConfigUpdate(FController.NetworkSettings());
        if (!update)
            return false;
        // tor takes a SETCONF whole or not at all: a refused one leaves the settings it had.
        const auto sent = [&](const QByteArray& aCommand) {
            const TTorReply reply = connection->Command(aCommand);
            if (!reply.Ok())
                FController.SetRefusal(RefusalOf(reply));
            return reply.Ok();
        };
        if (!update->Reset.isEmpty() && !sent("RESETCONF " + update->Reset.join(QLatin1Char(' ')).toUtf8()))
            return false;
        if (!update->Set.isEmpty() && !sent("SETCONF " + update->Set.join(' ')))
            return false;
        return sent("SAVECONF FORCE");
    }

    TTorReply reply;
    if (aTask == TTorTask::LoadConf)
        reply = connection->LoadConf(params.join(QLatin1Char('\n')));
    else
        reply = connection->Command(command);
    if (!reply.Ok())
        return false;
    if (aTask == TTorTask::GetConf || aTask == TTorTask::GetInfo)
        FController.CopyFromReplies(reply.Lines);
    return connection->Quit();
}

} // namespace tor
