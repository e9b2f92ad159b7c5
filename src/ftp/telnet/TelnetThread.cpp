#include "ftp/telnet/TelnetThread.h"

#include "core/CriticalSectionLock.h"
#include "ftp/telnet/TelnetConnection.h"
#include "ftp/telnet/TelnetLog.h"
#include "ftp/telnet/TelnetSessionSource.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"

TTelnetThread::TTelnetThread(TTelnetSessionSource* aSource, plat::HWND aWindow)
    : FSource(aSource), FCompHandle(aWindow) {
    TTelnetConnection::TEvents events;
    events.OnStatus = [this](int32_t aStatus) { PostToOwner(StatusMsg, static_cast<plat::WPARAM>(aStatus)); };
    events.OnConnected = [this] {
        {
            const TCriticalSectionLock lock(FURICS);
            const uint16_t port = FConnection->Port();
            FURI = QStringLiteral("telnet://") + FConnection->Host() +
                   (port != TTelnetConnection::DefaultPort ? u':' + QString::number(port) : QString());
        }
        PostToOwner(ConnectedMsg);
    };
    events.OnDisconnected = [this] {
        {
            const TCriticalSectionLock lock(FURICS);
            FURI.clear();
        }
        PostToOwner(DisconnectedMsg);
    };
    events.OnServerEcho = [this](bool aServerEchoes) { PostToOwner(ServerEchoMsg, aServerEchoes ? 1 : 0); };
    events.OnData = [this](const QString& aText) {
        TTelnetSessionSource* source = FSource;
        if (Terminated() || source == nullptr)
            return;
        source->AddDataString(aText);
        PostToOwner(DataMsg);
    };
    FConnection = std::make_unique<TTelnetConnection>(std::move(events));
}

TTelnetThread::~TTelnetThread() {
    Stop();
    FConnection.reset();
}

int32_t TTelnetThread::Status() {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : 0;
}

QString TTelnetThread::URI() const {
    if (!FConnection->Connected())
        return {};
    const TCriticalSectionLock lock(FURICS);
    return lock.Owned() ? FURI : QString();
}

bool TTelnetThread::Post(plat::UINT aMsg, plat::WPARAM aWParam) {
    return Started() && !Finished() && plat::PostThreadMessage(ThreadID(), aMsg, aWParam, 0);
}

void TTelnetThread::Stop() {
    if (!Started() || Finished())
        return;
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

void TTelnetThread::ReleaseUIReferences() {
    FSource = nullptr;
    TBaseThread::ReleaseUIReferences();
}

void TTelnetThread::TerminatedSet() {
    // A connect waiting for its server and the reading thread end at once.
    if (FConnection)
        FConnection->Abort();
    TBaseThread::TerminatedSet();
}

void TTelnetThread::Execute() {
    try {
        plat::MSG msg {};
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        {
            const TCriticalSectionLock lock(StatusCS);
            if (lock.Owned())
                FStatus = 0;
        }
        PostToOwner(ThreadReadyMsg);
        while (plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
            if (msg.message == ConnectMsg)
                DoConnect();
            else if (msg.message == DisconnectMsg)
                DoDisconnect(msg.wParam != 0);
            else if (msg.message == SendMsg)
                DoSend();
        }
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
    // The connection closes here, on the thread that owns it, without answers.
    try {
        FConnection->Disconnect(false);
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
}

void TTelnetThread::DoConnect() {
    bool ok = false;
    try {
        TTelnetSessionSource* source = FSource;
        if (!Terminated() && source != nullptr) {
            const TTelnetServerInfo server = source->ConnectionInfo();
            qCDebug(lcTelnet) << "connects to" << server.Address << server.Port;
            ok = FConnection->Connect(server.Address, static_cast<uint16_t>(server.Port));
        }
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
        ok = false;
    }
    PostToOwner(ConnectDoneMsg, ok ? 1 : 0);
}

void TTelnetThread::DoDisconnect(bool aNotifyPeer) {
    bool ok = false;
    try {
        FConnection->Disconnect(aNotifyPeer);
        ok = true;
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
    PostToOwner(DisconnectDoneMsg, ok ? 1 : 0);
}

void TTelnetThread::DoSend() {
    bool ok = false;
    try {
        TTelnetSessionSource* source = FSource;
        if (!Terminated() && source != nullptr && FConnection->Connected())
            ok = FConnection->Send(source->Command());
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
        ok = false;
    }
    PostToOwner(SendDoneMsg, ok ? 1 : 0);
}

bool TTelnetThread::PostToOwner(plat::UINT aMsg, plat::WPARAM aWParam) {
    try {
        return !Terminated() && FCompHandle != 0 && plat::PostMessage(FCompHandle, aMsg, aWParam, 0);
    } catch (...) {
        return false;
    }
}
