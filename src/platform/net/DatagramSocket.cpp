/*
 * Sends and receives single datagrams over a socket connected to one peer. Open resolves the host
 * and publishes the descriptor; Send and Receive copy it under the lock and then work without the
 * lock, so Abort can get in while they wait. Results are texts, with an empty one meaning success.
 */
#include "platform/net/DatagramSocket.h"

#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr int MaxDatagram = 65535;

// Reads errno, so it must be called before anything else can change it.
[[nodiscard]] QString ErrnoText(const char* aWhat) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(aWhat),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

TDatagramSocket::~TDatagramSocket() {
    Close();
}

QString TDatagramSocket::Open(const QString& aHost, uint16_t aPort) {
    Close();
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const QByteArray host = aHost.toUtf8();
    const QByteArray port = QByteArray::number(aPort);
    if (const int rc = getaddrinfo(host.constData(), port.constData(), &hints, &found); rc != 0)
        return QStringLiteral("%1: %2").arg(aHost, QString::fromLocal8Bit(gai_strerror(rc)));
    // This text is returned only if the list is empty; otherwise the last address's failure
    // replaces it.
    QString error = QStringLiteral("%1: no address").arg(aHost);
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = ErrnoText("socket");
            continue;
        }
        // Connecting a UDP socket sends nothing. It fixes the peer, and the kernel then drops
        // datagrams from others.
        if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            // The text is taken before close, which may set errno itself.
            error = ErrnoText("connect");
            ::close(fd);
            continue;
        }
        const std::lock_guard lock(FLock);
        FSocket = fd;
        // Opening again ends the effect of an earlier Abort.
        FAborted = false;
        error.clear();
        break;
    }
    freeaddrinfo(found);
    return error;
}

bool TDatagramSocket::IsOpen() const {
    const std::lock_guard lock(FLock);
    return FSocket >= 0;
}

QString TDatagramSocket::Send(const QByteArray& aDatagram) {
    int fd = -1;
    {
        const std::lock_guard lock(FLock);
        if (FAborted)
            return QStringLiteral("Aborted");
        fd = FSocket;
    }
    if (fd < 0)
        return QStringLiteral("Not connected");
    if (send(fd, aDatagram.constData(), static_cast<size_t>(aDatagram.size()), MSG_NOSIGNAL) !=
        aDatagram.size())
        return ErrnoText("send");
    return {};
}

QString TDatagramSocket::Receive(QByteArray& aDatagram, int aTimeoutMs) {
    int fd = -1;
    {
        const std::lock_guard lock(FLock);
        if (FAborted)
            return QStringLiteral("Aborted");
        fd = FSocket;
    }
    if (fd < 0)
        return QStringLiteral("Not connected");
    pollfd wait {fd, POLLIN, 0};
    const int ready = poll(&wait, 1, aTimeoutMs);
    if (ready < 0)
        return ErrnoText("poll");
    if (ready == 0)
        return QStringLiteral("Read timed out");
    {
        // The shutdown in Abort also makes the socket readable, so the flag tells an abort from a
        // datagram.
        const std::lock_guard lock(FLock);
        if (FAborted)
            return QStringLiteral("Aborted");
    }
    aDatagram.resize(MaxDatagram);
    // A datagram that poll announced may be gone by now, for instance over a bad checksum; without
    // MSG_DONTWAIT the call could block beyond the time-out.
    const ssize_t read = recv(fd, aDatagram.data(), MaxDatagram, MSG_DONTWAIT);
    if (read < 0) {
        aDatagram.clear();
        // ECONNREFUSED: the peer's host said nothing listens on that port.
        return ErrnoText("recv");
    }
    // A datagram of no bytes is a success with an empty aDatagram.
    aDatagram.resize(static_cast<qsizetype>(read));
    return {};
}

void TDatagramSocket::Close() {
    const std::lock_guard lock(FLock);
    if (FSocket >= 0)
        ::close(FSocket);
    // Reset under the same lock as the close, so Abort cannot shut down a descriptor number that
    // has since been given to something else.
    FSocket = -1;
}

void TDatagramSocket::Abort() {
    const std::lock_guard lock(FLock);
    FAborted = true;
    // Wakes a poll in progress on the connected socket.
    if (FSocket >= 0)
        shutdown(FSocket, SHUT_RDWR);
}

} // namespace plat
