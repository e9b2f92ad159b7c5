/*
 * Runs a non-blocking socket behind blocking calls: reads, writes and handshakes are tried first
 * and, when they would block, wait in WaitFor and are tried again. ConnectAt goes through
 * ConnectTCP and, for implicit TLS, StartTLS; afterwards FTLS decides whether data takes the TLS
 * session or the bare socket. WaitFor caps its waits at FOperationEnd, so StartOperation has to
 * run before the calls it is to limit. A failed read, write or handshake goes through FailWith,
 * which closes the connection. Abort, from another thread, sets FAborted and shuts the socket
 * down, which wakes poll; FSocketLock guards the descriptor between the threads.
 */
#include "platform/net/SocketClient.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "platform/base/SwallowedError.h"
#include "platform/net/NetLog.h"

namespace plat {

// What the verify callback needs; owned by the connection so that it outlives every handshake.
struct TVerifyState {
    QString Host;
    const TSocketClient::TCertificateHook* Hook {nullptr};
    // Written by VerifyCallback and read by StartTLS; it keeps its initial value when the
    // handshake fails before a certificate is checked.
    TCertificateCheck Check;
};

// The destructor also copes with a half-built object, as StartTLS can fail before Session or even
// Context exists.
struct TSocketTLS {
    TVerifyState Verify;
    SSL_CTX* Context {nullptr};
    SSL* Session {nullptr};
    ~TSocketTLS() {
        if (Session != nullptr)
            SSL_free(Session);
        if (Context != nullptr)
            SSL_CTX_free(Context);
    }
};

namespace {

using TClock = std::chrono::steady_clock;

// OpenSSL calls this in place of its own chain check; 1 lets the handshake go on, 0 ends it. The
// hook is asked only when the check failed on a certificate that is there.
int VerifyCallback(X509_STORE_CTX* aStoreContext, void* aState) {
    auto& state = *static_cast<TVerifyState*>(aState);
    try {
        TCertificateCheck check = VerifyServerCertificate(aStoreContext, state.Host);
        if (!check.Passed() && check.Stage != TCertificateStage::NoCertificate && state.Hook != nullptr &&
            *state.Hook && (*state.Hook)(check)) {
            check.AcceptedByHook = true;
            X509_STORE_CTX_set_error(aStoreContext, X509_V_OK);
        }
        state.Check = check;
        return check.Passed() ? 1 : 0;
    } catch (...) {
        // An exception must not travel through OpenSSL's C frames, so it is logged and counts as a
        // refusal. state.Check is then left unset, and StartTLS answers TLSFailed.
        plat::LogSwallowedError(lcPlatformNet());
        return 0;
    }
}

bool IsAddressLiteral(const QByteArray& aHost) {
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, aHost.constData(), address) == 1 ||
           inet_pton(AF_INET6, aHost.constData(), address) == 1;
}

// Never negative, because poll takes a negative time-out as "wait for ever". A deadline of
// time_point::max() comes out as INT_MAX.
int RemainingMs(TClock::time_point aDeadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(aDeadline - TClock::now()).count();
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}

} // namespace

TSocketClient::TSocketClient() = default;

TSocketClient::~TSocketClient() {
    Disconnect();
}

void TSocketClient::SetConnectTimeout(int aMs) {
    FConnectTimeoutMs = aMs > 0 ? aMs : DefaultConnectTimeoutMs;
}

void TSocketClient::SetReadTimeout(int aMs) {
    FReadTimeoutMs = aMs > 0 ? aMs : DefaultReadTimeoutMs;
}

void TSocketClient::SetDeadline(int aMs) {
    FDeadlineMs = aMs > 0 ? aMs : DefaultDeadlineMs;
}

void TSocketClient::StartOperation() {
    // The earlier end wins: with a deadline of 300 s and an overall end 40 s away, the operation
    // gets 40 s.
    FOperationEnd = std::min(TClock::now() + std::chrono::milliseconds(FDeadlineMs), FOverallEnd);
}

int TSocketClient::OperationLeftMs() const {
    return RemainingMs(FOperationEnd);
}

void TSocketClient::SetCAFile(const QString& aPath) {
    FCAFile = aPath.toLocal8Bit();
}

void TSocketClient::SetCertificateHook(TCertificateHook aHook) {
    FCertificateHook = std::move(aHook);
}

TNetError TSocketClient::Connect(const QString& aHost, uint16_t aPort, TTLSStart aTLS) {
    return ConnectAt(aHost, aHost, aPort, aTLS);
}

// aAddress serves the TCP connection alone; aHost is kept in FHost, which StartTLS uses for the
// server name and the certificate check.
TNetError TSocketClient::ConnectAt(const QString& aAddress, const QString& aHost, uint16_t aPort,
                                   TTLSStart aTLS) {
    Disconnect();
    // An earlier Abort leaves the flag set, and WaitFor would refuse every wait on the new
    // connection.
    FAborted = false;
    FCertificate = {};
    FHost = aHost;
    if (const TNetError error = ConnectTCP(aAddress, aPort); error != TNetError::None)
        return error;
    FConnected = true;
    return aTLS == TTLSStart::Implicit ? StartTLS() : TNetError::None;
}

QString TSocketClient::PeerAddress() const {
    if (!FConnected)
        return {};
    sockaddr_storage peer {};
    socklen_t size = sizeof(peer);
    char text[NI_MAXHOST] = {};
    if (getpeername(FSocket, reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
        getnameinfo(reinterpret_cast<const sockaddr*>(&peer), size, text, sizeof(text), nullptr, 0,
                    NI_NUMERICHOST) != 0)
        return {};
    return QString::fromLatin1(text);
}

TNetError TSocketClient::ConnectTCP(const QString& aHost, uint16_t aPort) {
    const auto deadline = TClock::now() + std::chrono::milliseconds(FConnectTimeoutMs);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    const QByteArray host = aHost.toUtf8();
    // A numeric address is taken as it is: the address-configuration filter would drop ::1 on a host
    // whose only IPv6 address is the loopback.
    in6_addr numeric {};
    const bool isNumeric = inet_pton(AF_INET6, host.constData(), &numeric) == 1 ||
                           inet_pton(AF_INET, host.constData(), &numeric) == 1;
    // AI_NUMERICHOST rules out a name lookup for a literal address; AI_NUMERICSERV does the same
    // for the port, which is always digits here.
    hints.ai_flags = (isNumeric ? AI_NUMERICHOST : AI_ADDRCONFIG) | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const QByteArray port = QByteArray::number(aPort);
    if (host.isEmpty() || getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 ||
        found == nullptr)
        return TNetError::ResolveFailed;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);

    TNetError error = TNetError::ConnectFailed;
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
        // Non-blocking, so that the time is spent in WaitFor's poll, where time-outs and Abort
        // take effect.
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                              address->ai_protocol);
        if (fd < 0)
            continue;
        {
            const std::lock_guard lock(FSocketLock);
            FSocket = fd;
        }
        // An Abort that came before FSocket was stored found nothing to shut down; its flag is
        // caught here.
        if (FAborted)
            return FailWith(TNetError::Aborted);
        if (connect(fd, address->ai_addr, address->ai_addrlen) == 0 || errno == EINPROGRESS) {
            // The time left is shared by all addresses: with 60 s in all, an address that refuses
            // after 10 s leaves 50 s for the next.
            error = WaitFor(true, RemainingMs(deadline));
            int soError = 0;
            socklen_t size = sizeof(soError);
            // Writable only means that the attempt is over; SO_ERROR tells how it ended. A refused
            // connection also wakes poll, but with ECONNREFUSED here.
            if (error == TNetError::None && getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &size) == 0 &&
                soError == 0) {
                // Without TCP_NODELAY a small command could be held back until the peer
                // acknowledges earlier data.
                const int on = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
                return TNetError::None;
            }
            if (error == TNetError::None)
                error = TNetError::ConnectFailed;
        }
        // Closes this attempt's descriptor before the next round overwrites FSocket, which would
        // leak it.
        Disconnect();
        // Trying another address makes no sense after these: the user aborted, or the shared time
        // is used up.
        if (error == TNetError::Aborted || error == TNetError::TimedOut || error == TNetError::DeadlinePassed)
            return error;
    }
    return error;
}

TNetError TSocketClient::StartTLS() {
    if (!FConnected || FTLS != nullptr)
        return FTLS != nullptr ? TNetError::TLSFailed : TNetError::Closed;
    // The handshake gets the connect time-out afresh, apart from what ConnectTCP used; the
    // operation's deadline still limits both.
    const auto deadline = TClock::now() + std::chrono::milliseconds(FConnectTimeoutMs);
    auto tls = std::make_unique<TSocketTLS>();
    tls->Context = SSL_CTX_new(TLS_client_method());
    if (tls->Context == nullptr || SSL_CTX_set_min_proto_version(tls->Context, TLS1_2_VERSION) != 1)
        return FailWith(TNetError::TLSFailed);
    const bool roots = FCAFile.isEmpty()
                           ? SSL_CTX_set_default_verify_paths(tls->Context) == 1
                           : SSL_CTX_load_verify_locations(tls->Context, FCAFile.constData(), nullptr) == 1;
    if (!roots)
        return FailWith(TNetError::TLSFailed);
    // Chain and host are checked in one place, where the hook may still accept a failing certificate.
    tls->Verify = {.Host = FHost, .Hook = &FCertificateHook, .Check = {}};
    // Stays valid after tls moves into FTLS, since only the pointer moves and the object keeps its
    // place on the heap.
    TVerifyState& verify = tls->Verify;
    // With SSL_VERIFY_NONE a client would carry on after VerifyCallback returns 0; SSL_VERIFY_PEER
    // makes that 0 end the handshake.
    SSL_CTX_set_verify(tls->Context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(tls->Context, &VerifyCallback, &verify);
    SSL_CTX_set_options(tls->Context, SSL_OP_NO_RENEGOTIATION);
    // OpenSSL writes to the socket without MSG_NOSIGNAL: a peer that hangs up while an alert or
    // close_notify goes out would end the whole program with SIGPIPE instead of an error here.
    static const bool pipeSignalIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    static_cast<void>(pipeSignalIgnored);
    tls->Session = SSL_new(tls->Context);
    if (tls->Session == nullptr || SSL_set_fd(tls->Session, FSocket) != 1)
        return FailWith(TNetError::TLSFailed);
    const QByteArray host = FHost.toUtf8();
    // The server name extension carries DNS names only, so an address literal is left out.
    if (!IsAddressLiteral(host))
        SSL_set_tlsext_host_name(tls->Session, host.constData());

    for (;;) {
        // SSL_get_error looks at the thread's error queue too. An old entry left there would turn
        // a plain WANT_READ into a fatal error, hence the clearing before each TLS call.
        ERR_clear_error();
        const int result = SSL_connect(tls->Session);
        if (result == 1)
            break;
        const int reason = SSL_get_error(tls->Session, result);
        if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
            if (const TNetError error = WaitFor(reason == SSL_ERROR_WANT_WRITE, RemainingMs(deadline));
                error != TNetError::None)
                return FailWith(error);
            continue;
        }
        // Copied before FailWith, so that Certificate() can still explain the refusal once the
        // connection is gone.
        FCertificate = verify.Check;
        if (FAborted)
            return FailWith(TNetError::Aborted);
        // A check that ran and did not pass means the certificate was refused. No check, or one
        // that passed, means the handshake broke for another reason, such as no common protocol
        // version.
        return FailWith(verify.Check.Stage != TCertificateStage::None && !verify.Check.Passed()
                            ? TNetError::CertificateRejected
                            : TNetError::TLSFailed);
    }
    FCertificate = verify.Check;
    // Set only after a complete handshake, so Encrypted() is never true for a half-made session.
    FTLS = std::move(tls);
    return TNetError::None;
}

TNetError TSocketClient::EndTLS() {
    if (!FConnected || FTLS == nullptr)
        return FConnected ? TNetError::TLSFailed : TNetError::Closed;
    for (;;) {
        ERR_clear_error();
        const int result = SSL_shutdown(FTLS->Session);
        // 0: ours is sent, the peer's is still to come.
        if (result == 1)
            break;
        // The next call reads the peer's close_notify. A usual run is 0, then WANT_READ and a
        // wait, then 1.
        if (result == 0)
            continue;
        const int reason = SSL_get_error(FTLS->Session, result);
        if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE)
            return FailWith(FAborted ? TNetError::Aborted : TNetError::Closed);
        if (const TNetError error = WaitFor(reason == SSL_ERROR_WANT_WRITE, FReadTimeoutMs);
            error != TNetError::None)
            return FailWith(error);
    }
    // Freeing the session sends nothing and leaves the socket open.
    FTLS.reset();
    return TNetError::None;
}

// Empty data succeeds without sending. After a failure part of aData may already be out, and the
// connection is closed.
TNetError TSocketClient::Write(const QByteArray& aData) {
    if (!FConnected)
        return TNetError::Closed;
    qsizetype sent = 0;
    while (sent < aData.size()) {
        // Checked on each round, as a peer that takes a few bytes at a time never lets a single
        // wait run out.
        if (TClock::now() >= FOperationEnd)
            return FailWith(TNetError::DeadlinePassed);
        const auto chunk = aData.size() - sent;
        if (FTLS != nullptr) {
            ERR_clear_error();
            size_t written = 0;
            // After WANT_READ or WANT_WRITE OpenSSL expects the same bytes again; sent has not
            // moved, so the retry passes them unchanged.
            if (SSL_write_ex(FTLS->Session, aData.constData() + sent, static_cast<size_t>(chunk), &written) ==
                1) {
                sent += static_cast<qsizetype>(written);
                continue;
            }
            const int reason = SSL_get_error(FTLS->Session, 0);
            if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE)
                return FailWith(FAborted ? TNetError::Aborted : TNetError::Closed);
            if (const TNetError error = WaitFor(reason == SSL_ERROR_WANT_WRITE, FReadTimeoutMs);
                error != TNetError::None)
                return FailWith(error);
            continue;
        }
        const ssize_t written =
            send(FSocket, aData.constData() + sent, static_cast<size_t>(chunk), MSG_NOSIGNAL);
        if (written > 0) {
            // send may take only part: of 100000 bytes it may accept 60000, and the next round
            // offers the other 40000.
            sent += written;
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (const TNetError error = WaitFor(true, FReadTimeoutMs); error != TNetError::None)
                return FailWith(error);
            continue;
        }
        return FailWith(FAborted ? TNetError::Aborted : TNetError::Closed);
    }
    return TNetError::None;
}

TNetError TSocketClient::Read(QByteArray& aBuffer, int aMax) {
    return ReadWaiting(aBuffer, aMax, FReadTimeoutMs, true);
}

TNetError TSocketClient::ReadSome(QByteArray& aBuffer, int aMax, int aWaitMs) {
    return ReadWaiting(aBuffer, aMax, aWaitMs, false);
}

TNetError TSocketClient::ReadWaiting(QByteArray& aBuffer, int aMax, int aWaitMs, bool aSilenceFails) {
    if (!FConnected)
        return TNetError::Closed;
    // A recv of 0 bytes returns 0, which would look like the peer closing.
    if (aMax < 1)
        aMax = 1;
    // Bytes already in aBuffer stay. With 10 there and aMax 4096 it grows to 4106, then shrinks to
    // 110 if 100 arrive, or back to 10 if none do.
    const qsizetype start = aBuffer.size();
    for (;;) {
        // Checked before every read too, as a server that keeps sending never lets a wait end.
        if (TClock::now() >= FOperationEnd)
            return FailWith(TNetError::DeadlinePassed);
        aBuffer.resize(start + aMax);
        if (FTLS != nullptr) {
            ERR_clear_error();
            size_t got = 0;
            // Reading comes before waiting because the session may hold decrypted bytes that poll
            // on the socket cannot see.
            if (SSL_read_ex(FTLS->Session, aBuffer.data() + start, static_cast<size_t>(aMax), &got) == 1) {
                aBuffer.resize(start + static_cast<qsizetype>(got));
                return TNetError::None;
            }
            aBuffer.resize(start);
            const int reason = SSL_get_error(FTLS->Session, 0);
            if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE)
                return FailWith(FAborted ? TNetError::Aborted : TNetError::Closed);
            // For ReadSome a quiet wait leaves the connection open, but a passed operation
            // deadline still closes it. TLS may need to write in order to read, so the direction
            // follows the reason.
            if (const TNetError error = WaitFor(reason == SSL_ERROR_WANT_WRITE, aWaitMs);
                error != TNetError::None)
                return error == TNetError::TimedOut && !aSilenceFails ? TNetError::None : FailWith(error);
            continue;
        }
        const ssize_t got = recv(FSocket, aBuffer.data() + start, static_cast<size_t>(aMax), 0);
        if (got > 0) {
            aBuffer.resize(start + got);
            return TNetError::None;
        }
        aBuffer.resize(start);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (const TNetError error = WaitFor(false, aWaitMs); error != TNetError::None)
                return error == TNetError::TimedOut && !aSilenceFails ? TNetError::None : FailWith(error);
            continue;
        }
        // recv returning 0 is the peer's orderly end; it is reported as Closed, like a broken
        // connection.
        return FailWith(FAborted ? TNetError::Aborted : TNetError::Closed);
    }
}

// Leaves the socket open on failure; closing is up to the caller.
TNetError TSocketClient::WaitFor(bool aForWrite, int aMs) {
    if (FAborted)
        return TNetError::Aborted;
    pollfd entry {};
    entry.fd = FSocket;
    entry.events = aForWrite ? POLLOUT : POLLIN;
    const auto waitEnd = TClock::now() + std::chrono::milliseconds(aMs);
    // Tells which limit comes first, and so which error to give: 2 s left of the operation against
    // a 60 s read time-out ends as DeadlinePassed after 2 s.
    const bool operationEnds = FOperationEnd <= waitEnd;
    const auto deadline = operationEnds ? FOperationEnd : waitEnd;
    for (;;) {
        const int ready = poll(&entry, 1, RemainingMs(deadline));
        // Looked at before the result, since Abort's shutdown makes the socket ready and would
        // pass for success.
        if (FAborted)
            return TNetError::Aborted;
        if (ready > 0)
            return TNetError::None; // errors and hang-ups surface in the following call
        if (ready == 0)
            return operationEnds ? TNetError::DeadlinePassed : TNetError::TimedOut;
        // An interrupted poll starts again with the time that is left, not the full wait.
        if (errno != EINTR)
            return TNetError::Closed;
    }
}

TNetError TSocketClient::FailWith(TNetError aError) {
    Disconnect();
    return aError;
}

// May be called repeatedly. Closing and setting -1 happen under one lock, so that Abort sees
// either an open descriptor or none. FHost and FCertificate stay readable.
void TSocketClient::Disconnect() {
    FTLS.reset(); // without a close_notify: the connection is dropped, not ended politely
    const std::lock_guard lock(FSocketLock);
    if (FSocket >= 0)
        close(FSocket);
    FSocket = -1;
    FConnected = false;
}

void TSocketClient::Close() {
    // The close_notify tells a receiving peer that everything arrived, not that the line broke.
    if (FTLS != nullptr && FConnected) {
        ERR_clear_error();
        // One call sends our close_notify; unlike EndTLS, nothing waits for the peer's, and a
        // failure is ignored.
        static_cast<void>(SSL_shutdown(FTLS->Session));
    }
    Disconnect();
}

void TSocketClient::Reset() {
    {
        // The inner block releases the lock before Disconnect takes it again; the mutex is not
        // recursive, so holding it would deadlock.
        const std::lock_guard lock(FSocketLock);
        if (FSocket >= 0) {
            // Lingering switched on with 0 seconds makes close discard unsent data and send a
            // reset.
            const linger now {1, 0};
            static_cast<void>(setsockopt(FSocket, SOL_SOCKET, SO_LINGER, &now, sizeof(now)));
        }
    }
    Disconnect();
}

void TSocketClient::Abort() {
    // The flag goes first, so that the thread woken by the shutdown finds it set. The descriptor
    // is only shut down here; closing it is left to the owning thread.
    FAborted = true;
    const std::lock_guard lock(FSocketLock);
    if (FSocket >= 0)
        shutdown(FSocket, SHUT_RDWR);
}

} // namespace plat
