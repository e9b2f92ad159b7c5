#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QString>

#include "platform/net/CertificateCheck.h"
#include "platform/net/NetError.h"

namespace plat {

struct TSocketTLS;

// A blocking TCP connection for one worker thread, plain or with TLS on OpenSSL. Connecting and
// every read wait at most their time-out, and all of an operation at most its deadline, so that a
// server trickling its bytes or sending without end cannot hold the thread. TLS is 1.2 or later and verifies
// the chain against the system's trusted roots (or a given file) and the host name; the certificate hook may
// accept a certificate that fails. TLS starts with the connection (implicit) or later on it (StartTLS).
// Everything but Abort belongs to the thread that connects.
class TSocketClient {
public:
    // Called inside the handshake for a certificate that failed its check; true accepts it for
    // this connection.
    using TCertificateHook = std::function<bool(const TCertificateCheck& aCheck)>;

    enum class TTLSStart { Plain, Implicit };

    static constexpr int DefaultConnectTimeoutMs = 60000;
    static constexpr int DefaultReadTimeoutMs = 60000;
    static constexpr int DefaultDeadlineMs = 300000;

    TSocketClient();
    ~TSocketClient();
    TSocketClient(const TSocketClient&) = delete;
    TSocketClient& operator=(const TSocketClient&) = delete;

    // Milliseconds for resolving aside, the TCP connection and a TLS handshake; below 1 takes the
    // default.
    void SetConnectTimeout(int aMs);
    // Longest silence while bytes are awaited; below 1 takes the default.
    void SetReadTimeout(int aMs);
    // Milliseconds one operation may take in all; below 1 takes the default. It counts from
    // StartOperation.
    void SetDeadline(int aMs);
    // Starts an operation (connecting, or a command and its answer): from now on every call fails
    // with DeadlinePassed, and closes the connection, once the deadline has passed. Before the first
    // operation nothing has a deadline.
    void StartOperation();
    // No operation runs past aEnd, whatever its own deadline: the end of the whole fetch the
    // connection serves, so that a server answering each command just in time cannot hold it.
    void SetOverallEnd(std::chrono::steady_clock::time_point aEnd) { FOverallEnd = aEnd; }
    [[nodiscard]] std::chrono::steady_clock::time_point OverallEnd() const { return FOverallEnd; }
    // Ends this socket's operation with aOther's: a connection that serves another one's command.
    void ShareOperation(const TSocketClient& aOther) { FOperationEnd = aOther.FOperationEnd; }
    // Milliseconds left of the operation; 0 once its deadline has passed.
    [[nodiscard]] int OperationLeftMs() const;
    // A PEM file of trusted roots used instead of the system store; empty restores the system store.
    void SetCAFile(const QString& aPath);
    void SetCertificateHook(TCertificateHook aHook);

    // Closes any connection, then connects to aHost:aPort (TLS at once with Implicit).
    [[nodiscard]] TNetError Connect(const QString& aHost, uint16_t aPort, TTLSStart aTLS);
    // As Connect, but reaches aHost at aAddress, the numeric address another connection found it at,
    // so that a name that resolves anew cannot lead elsewhere; TLS checks the certificate for aHost.
    [[nodiscard]] TNetError ConnectAt(const QString& aAddress, const QString& aHost, uint16_t aPort,
                                      TTLSStart aTLS);
    // Starts TLS on the plain connection, checking the certificate against the host connected to.
    [[nodiscard]] TNetError StartTLS();
    // Ends TLS and keeps the connection, plain from now on: a close_notify each way.
    [[nodiscard]] TNetError EndTLS();
    // Sends all of aData.
    [[nodiscard]] TNetError Write(const QByteArray& aData);
    // Waits for bytes and appends what arrived (at most aMax) to aBuffer.
    [[nodiscard]] TNetError Read(QByteArray& aBuffer, int aMax);
    // As Read, but waits at most aWaitMs, and none arriving by then is no failure (None with
    // nothing appended): for a connection that also has other work, such as a chat that sends
    // whenever the user types.
    [[nodiscard]] TNetError ReadSome(QByteArray& aBuffer, int aMax, int aWaitMs);
    void Disconnect();
    // Ends the connection politely: with TLS, a close_notify first, so that what was sent counts as
    // complete.
    void Close();
    // Drops the connection at once with whatever is still unsent (a reset): the peer learns at once
    // that what it got is incomplete.
    void Reset();
    // From any thread: ends the call in progress and the connection at once.
    void Abort();

    [[nodiscard]] bool Connected() const { return FConnected; }
    [[nodiscard]] bool Encrypted() const { return FTLS != nullptr; }
    [[nodiscard]] const QString& Host() const { return FHost; }
    // The numeric address of the peer connected to; empty without a connection.
    [[nodiscard]] QString PeerAddress() const;
    // The check of the last TLS handshake's server certificate; Stage None before one.
    [[nodiscard]] const TCertificateCheck& Certificate() const { return FCertificate; }

private:
    [[nodiscard]] TNetError ConnectTCP(const QString& aHost, uint16_t aPort);
    // Read's body: a wait that ends without bytes fails with aSilenceFails, else answers None.
    [[nodiscard]] TNetError ReadWaiting(QByteArray& aBuffer, int aMax, int aWaitMs, bool aSilenceFails);
    // Waits until the socket is readable (aForWrite false) or writable, at most aMs and never past
    // the operation's deadline.
    [[nodiscard]] TNetError WaitFor(bool aForWrite, int aMs);
    [[nodiscard]] TNetError FailWith(TNetError aError);

    int FConnectTimeoutMs {DefaultConnectTimeoutMs};
    int FReadTimeoutMs {DefaultReadTimeoutMs};
    int FDeadlineMs {DefaultDeadlineMs};
    std::chrono::steady_clock::time_point FOperationEnd {std::chrono::steady_clock::time_point::max()};
    std::chrono::steady_clock::time_point FOverallEnd {std::chrono::steady_clock::time_point::max()};
    QByteArray FCAFile;
    TCertificateHook FCertificateHook;
    QString FHost;
    // Abort shuts the socket down from another thread; the lock keeps it from reaching a number
    // that was closed and handed out again.
    std::mutex FSocketLock;
    int FSocket {-1};
    std::atomic<bool> FAborted {false};
    bool FConnected {false};
    std::unique_ptr<TSocketTLS> FTLS;
    TCertificateCheck FCertificate;
};

} // namespace plat
