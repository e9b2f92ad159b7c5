#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QString>

#include "core/BaseThread.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"

class TTelnetConnection;
class TTelnetSessionSource;

// The worker of a Telnet tab: holds the tab's connection, takes the tab's requests (connect,
// disconnect, send a line) from its queue and answers each with a message to the tab's window; it
// also reports the connection's statuses, its start and end, and received text, which it stores
// in the tab before the message that announces it. Received text comes from the connection's
// reading thread. Created suspended; the tab starts it and stops it with Stop.
class TTelnetThread final : public TBaseThread {
public:
    static constexpr plat::UINT ConnectMsg = 0x81D0;
    static constexpr plat::UINT ConnectDoneMsg = 0x81D1; // wParam 1 success, 0 failure
    static constexpr plat::UINT DisconnectMsg = 0x81D2;  // wParam non-zero: tell the server
    static constexpr plat::UINT DisconnectDoneMsg = 0x81D3;
    static constexpr plat::UINT SendMsg = 0x81D4;
    static constexpr plat::UINT SendDoneMsg = 0x81D5;
    static constexpr plat::UINT StatusMsg = 0x81D6; // wParam the status code
    static constexpr plat::UINT DataMsg = 0x81D7;
    static constexpr plat::UINT ConnectedMsg = 0x81D8;
    static constexpr plat::UINT DisconnectedMsg = 0x81D9;
    static constexpr plat::UINT ServerEchoMsg = 0x81DB; // wParam 1: the server holds the echo
    static constexpr plat::UINT ThreadReadyMsg = 0x81E0;

    // aSource is used until ReleaseUIReferences; aWindow receives the answers.
    TTelnetThread(TTelnetSessionSource* aSource, plat::HWND aWindow);
    ~TTelnetThread() override;

    // 1 from construction until the message loop starts, then 0.
    [[nodiscard]] int32_t Status();
    // "telnet://host" with ":port" unless the port is 23; empty while not connected.
    [[nodiscard]] QString URI() const;
    // Posts a request; false before the queue exists or once the thread has ended.
    [[nodiscard]] bool Post(plat::UINT aMsg, plat::WPARAM aWParam = 0);
    // Terminate, WM_QUIT and wait: an open connection is closed without an answer.
    void Stop();

    void ReleaseUIReferences() override;

protected:
    void Execute() override;
    void TerminatedSet() override;

private:
    void DoConnect();
    void DoDisconnect(bool aNotifyPeer);
    void DoSend();
    bool PostToOwner(plat::UINT aMsg, plat::WPARAM aWParam = 0);

    TCriticalSectionWrapper StatusCS;
    int32_t FStatus = 1;
    std::atomic<TTelnetSessionSource*> FSource;
    const plat::HWND FCompHandle;
    std::unique_ptr<TTelnetConnection> FConnection;
    // The server of the open connection, for URI from the window's thread.
    mutable TCriticalSectionWrapper FURICS;
    QString FURI;
};
