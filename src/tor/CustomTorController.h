#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "tor/Torrc.h"

namespace tor {

class TTorProcess;

// The tasks a control thread runs, and the answer each posts back.
enum class TTorTask {
    StartEvents, // main thread: start tor, authenticate, take ownership, subscribe, read events
    NewIdentity,
    Halt,
    Shutdown,
    Kill,
    LoadConf,
    SetConf,
    ResetConf,
    GetConf,
    SaveConf,
    ReloadConf,
    GetInfo,
    UpdateConfig
};

enum class TTorAnswer {
    ThreadReady,
    EventsUp,    // the event connection is up
    EventsEnded, // the event connection ended; result: it had been up
    TaskDone     // a one-shot task's answer
};

// The controller as its control threads see it; every call is safe from any thread.
class TCustomTorController {
public:
    virtual ~TCustomTorController() = default;

    [[nodiscard]] virtual TTorProcess& Process() = 0;
    [[nodiscard]] virtual TTorNetworkSettings NetworkSettings() const = 0;
    // The control port of the running event connection's tor; 0 when none runs.
    [[nodiscard]] virtual uint16_t ControlPort() const = 0;
    virtual void SetControlPort(uint16_t aPort) = 0;
    [[nodiscard]] virtual QStringList CopyToParams() const = 0;
    virtual void CopyFromReplies(const QStringList& aReplies) = 0;
    virtual void AppendLogEntry(const QStringList& aLines) = 0;
    virtual void AppendNotification(const QString& aArguments, int aIndex) = 0;
    // Why tor refused the last settings update, as its reply says it with secrets masked; empty
    // when it gave no reason (the connection failed) or took them.
    virtual void SetRefusal(const QString& aReason) = 0;
    // Hands a thread's answer to the controller's thread.
    virtual void PostAnswer(TTorAnswer aAnswer, TTorTask aTask, bool aResult) = 0;
};

} // namespace tor
