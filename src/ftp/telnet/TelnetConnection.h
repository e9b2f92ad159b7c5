#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include <QString>

#include "ftp/telnet/TelnetProtocol.h"
#include "ftp/telnet/TelnetTextCodec.h"

// One Telnet connection: a TCP socket, the Telnet negotiation and the session's character set.
// While connected a reading thread of its own takes what the server sends, answers the negotiation
// at once and hands the text to OnData; OnStatus, OnConnected and OnDisconnected tell how the
// connection goes. Connect, Send and Disconnect belong to one thread (the session's worker); Abort
// may be called from any thread. The events run on the thread that causes them: the worker for
// connecting and disconnecting, the reading thread for data and for a server that closes.
class TTelnetConnection {
public:
    // The status codes of OnStatus.
    enum TStatus : int32_t { stResolving, stConnecting, stConnected, stDisconnecting, stDisconnected };

    struct TEvents {
        std::function<void(int32_t aStatus)> OnStatus;
        std::function<void()> OnConnected;
        std::function<void()> OnDisconnected;
        std::function<void(const QString& aText)> OnData;
        // The server took the echo (true: it echoes what is typed, or keeps it unseen) or gave it back.
        std::function<void(bool aServerEchoes)> OnServerEcho;
    };

    static constexpr uint16_t DefaultPort = 23;
    static constexpr int ConnectTimeoutMs = 30000;

    explicit TTelnetConnection(TEvents aEvents);
    // Closes a connection that is still open, without events: the reading thread has ended when it
    // returns.
    ~TTelnetConnection();
    TTelnetConnection(const TTelnetConnection&) = delete;
    TTelnetConnection& operator=(const TTelnetConnection&) = delete;

    // Closes any connection, then connects; false when the host cannot be resolved or reached in
    // time, or when Abort was called meanwhile.
    [[nodiscard]] bool Connect(const QString& aHost, uint16_t aPort);
    // Sends aText in the session's character set; each CR ends a line. False when not connected
    // or when the connection broke.
    [[nodiscard]] bool Send(const QString& aText);
    // Closes the connection (aNotifyPeer: the server is told by an orderly shutdown first); the
    // disconnected event follows unless the server had closed already.
    void Disconnect(bool aNotifyPeer);
    // Ends a Connect in progress and wakes the reading thread; later calls fail until Connect.
    void Abort();

    [[nodiscard]] bool Connected() const { return FConnected; }
    [[nodiscard]] const QString& Host() const { return FHost; }
    [[nodiscard]] uint16_t Port() const { return FPort; }

private:
    [[nodiscard]] int ConnectSocket(const QString& aHost, uint16_t aPort);
    void ReadLoop();
    [[nodiscard]] bool WriteAll(const QByteArray& aBytes);
    // Once per connection, from whichever side notices first.
    void ReportDisconnected();
    void CloseSocket();

    TEvents FEvents;
    TTelnetProtocol FProtocol;
    TTelnetTextCodec FCodec;
    // Guards the socket's writes and the protocol and codec state the writer reads.
    std::mutex FWriteLock;
    std::thread FReader;
    int FSocket = -1;
    // Written to wake the reading thread and any wait of Connect.
    int FWake = -1;
    std::atomic<bool> FConnected {false};
    std::atomic<bool> FAborted {false};
    std::atomic<bool> FDisconnectReported {true};
    // Reading thread only, while it runs.
    bool FServerEchoes = false;
    QString FHost;
    uint16_t FPort = 0;
};
