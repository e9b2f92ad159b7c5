/*
 * Listens on a local port for the one data connection an FTP server opens back in active mode,
 * then reads from it. Listen picks the local address and port, PortCommand words them for the
 * server, Accept takes the server's connection and Read drains it, in that order. The two sockets
 * and the abort flag are shared with Abort under FLock. The waits run on a copy of the descriptor
 * with the lock released, so that Abort can get in while a call is blocked.
 */
#include "platform/net/FTPDataListener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

// The address bytes of aAddress (4 or 16), for comparing peers.
[[nodiscard]] QByteArray AddressBytes(const sockaddr_storage& aAddress) {
    // The port is left out, because the server's data connection need not come from the port the
    // name was resolved with. IPv4 gives 4 bytes and IPv6 16, so addresses of different families
    // never compare equal.
    if (aAddress.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(aAddress);
        return {reinterpret_cast<const char*>(&v4.sin_addr), 4};
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(aAddress);
    return {reinterpret_cast<const char*>(&v6.sin6_addr), 16};
}

[[nodiscard]] TNetError WaitReadable(int aSocket, int aTimeoutMs) {
    pollfd wait {aSocket, POLLIN, 0};
    for (;;) {
        const int ready = poll(&wait, 1, aTimeoutMs);
        // A hang-up or socket error also counts as ready; the accept4 or recv that follows finds
        // out which it was.
        if (ready > 0)
            return TNetError::None;
        if (ready == 0)
            return TNetError::TimedOut;
        if (errno != EINTR)
            return TNetError::Closed;
    }
}

} // namespace

TFTPDataListener::~TFTPDataListener() {
    Close();
}

TNetError TFTPDataListener::Listen(const QString& aServerHost, uint16_t aMinPort, uint16_t aMaxPort) {
    Close();
    addrinfo hints {};
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // Only the first address found is used. The port merely completes the address for the probe
    // below: connecting a datagram socket sends nothing.
    if (getaddrinfo(aServerHost.toUtf8().constData(), "21", &hints, &found) != 0 || found == nullptr)
        return TNetError::ResolveFailed;
    // A datagram socket "connected" to the server shows which local address the route uses.
    sockaddr_storage local {};
    socklen_t localSize = sizeof(local);
    const int probe = socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool routed = probe >= 0 && connect(probe, found->ai_addr, found->ai_addrlen) == 0 &&
                        getsockname(probe, reinterpret_cast<sockaddr*>(&local), &localSize) == 0;
    if (probe >= 0)
        ::close(probe);
    sockaddr_storage server {};
    std::memcpy(&server, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (!routed)
        return TNetError::ConnectFailed;
    // Accept compares each caller with these bytes.
    FServerAddress = AddressBytes(server);
    FFamily = local.ss_family;
    const auto setPort = [&local, this](uint16_t aPort) {
        if (FFamily == AF_INET)
            reinterpret_cast<sockaddr_in&>(local).sin_port = htons(aPort);
        else
            reinterpret_cast<sockaddr_in6&>(local).sin6_port = htons(aPort);
    };
    const int listener = socket(FFamily, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return TNetError::ConnectFailed;
    // With aMinPort 0 the loop runs once with port 0, and the system picks a free port. A maximum
    // below the minimum tries the minimum alone: 5000 and 0 give last = 5000. The counter is 32
    // bits wide so that it can pass 65535 and end the loop.
    const uint32_t last = aMinPort == 0 ? 0 : std::max(aMinPort, aMaxPort);
    bool bound = false;
    for (uint32_t port = aMinPort; !bound && port <= last; ++port) {
        setPort(static_cast<uint16_t>(port));
        bound = bind(listener, reinterpret_cast<sockaddr*>(&local), localSize) == 0;
    }
    // The address is read back because a bind to port 0 leaves the real port known only to the
    // system.
    if (!bound || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) {
        ::close(listener);
        return TNetError::ConnectFailed;
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (FFamily == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(local);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        FPort = ntohs(v4.sin_port);
    } else {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(local);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        FPort = ntohs(v6.sin6_port);
    }
    FLocalAddress = QString::fromLatin1(text);
    const std::lock_guard lock(FLock);
    FListener = listener;
    FAborted = false;
    return TNetError::None;
}

// Needs a successful Listen before it. PORT takes commas throughout and the port as two bytes,
// high first: 50000 becomes 195,80, as 195 * 256 + 80 = 50000. EPRT takes address and port as
// plain text, with 2 standing for IPv6.
QByteArray TFTPDataListener::PortCommand() const {
    if (FFamily == AF_INET6)
        return QStringLiteral("EPRT |2|%1|%2|").arg(FLocalAddress).arg(FPort).toLatin1();
    QString address = FLocalAddress;
    address.replace(u'.', u',');
    return QStringLiteral("PORT %1,%2,%3").arg(address).arg(FPort >> 8).arg(FPort & 0xFF).toLatin1();
}

TNetError TFTPDataListener::Accept(int aTimeoutMs) {
    int listener = -1;
    {
        const std::lock_guard lock(FLock);
        if (FAborted)
            return TNetError::Aborted;
        listener = FListener;
    }
    if (listener < 0)
        return TNetError::Closed;
    for (;;) {
        if (const TNetError error = WaitReadable(listener, aTimeoutMs); error != TNetError::None)
            return error;
        sockaddr_storage peer {};
        socklen_t peerSize = sizeof(peer);
        const int data =
            accept4(listener, reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_CLOEXEC | SOCK_NONBLOCK);
        // Taken after accept4, so an Abort that came during the wait is seen before the new socket
        // is stored; that socket is then closed here, as no field owns it yet.
        const std::lock_guard lock(FLock);
        if (FAborted) {
            if (data >= 0)
                ::close(data);
            return TNetError::Aborted;
        }
        if (data < 0) {
            // The caller may be gone between poll and accept4. The listener is non-blocking, so
            // this shows as an error instead of a hang, and the wait goes on.
            if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED)
                continue;
            return TNetError::ConnectFailed;
        }
        // Only the server may deliver the data.
        if (AddressBytes(peer) != FServerAddress) {
            ::close(data);
            continue;
        }
        // One listener serves one transfer: once the server is connected the port is given up, and
        // FData belongs to this object until Close.
        FData = data;
        ::close(FListener);
        FListener = -1;
        return TNetError::None;
    }
}

TNetError TFTPDataListener::Read(QByteArray& aBuffer, int aMax, int aTimeoutMs) {
    int data = -1;
    {
        const std::lock_guard lock(FLock);
        if (FAborted)
            return TNetError::Aborted;
        data = FData;
    }
    if (data < 0)
        return TNetError::Closed;
    for (;;) {
        if (const TNetError error = WaitReadable(data, aTimeoutMs); error != TNetError::None)
            return error;
        const qsizetype start = aBuffer.size();
        // Appends to what aBuffer holds: it grows by aMax, then shrinks to the bytes received.
        // With 100 bytes held, aMax 4096 and 500 received, it ends at 600; without data it returns
        // to 100.
        aBuffer.resize(start + aMax);
        const ssize_t got = recv(data, aBuffer.data() + start, static_cast<size_t>(aMax), 0);
        if (got > 0) {
            aBuffer.resize(start + got);
            return TNetError::None;
        }
        aBuffer.resize(start);
        // The peer ended its sending side in order, which is how an FTP server marks the end of
        // the data.
        if (got == 0)
            return TNetError::Closed;
        if (errno != EAGAIN && errno != EINTR) {
            // Not an end: a reset connection may have lost data.
            const std::lock_guard lock(FLock);
            return FAborted ? TNetError::Aborted : TNetError::ConnectFailed;
        }
    }
}

void TFTPDataListener::Close() {
    const std::lock_guard lock(FLock);
    if (FListener >= 0)
        ::close(FListener);
    if (FData >= 0)
        ::close(FData);
    FListener = -1;
    FData = -1;
}

void TFTPDataListener::Abort() {
    const std::lock_guard lock(FLock);
    FAborted = true;
    // Shut down but not closed: this wakes a poll in another thread, while the descriptor number
    // stays reserved until Close, so it cannot come to mean another socket under that thread.
    if (FListener >= 0)
        shutdown(FListener, SHUT_RDWR);
    if (FData >= 0)
        shutdown(FData, SHUT_RDWR);
}

} // namespace plat
