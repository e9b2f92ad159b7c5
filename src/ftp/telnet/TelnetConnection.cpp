#include "ftp/telnet/TelnetConnection.h"

#include <array>
#include <cerrno>
#include <memory>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ftp/telnet/TelnetLog.h"
#include "platform/base/SwallowedError.h"

namespace {

constexpr int ReadChunk = 4096;

} // namespace

TTelnetConnection::TTelnetConnection(TEvents aEvents)
    : FEvents(std::move(aEvents)), FWake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

TTelnetConnection::~TTelnetConnection() {
    // The reading thread ends before anything it may use goes; once aborted it calls no event.
    Abort();
    CloseSocket();
    if (FWake >= 0)
        close(FWake);
}

bool TTelnetConnection::Connect(const QString& aHost, uint16_t aPort) {
    CloseSocket();
    FAborted = false;
    if (FWake >= 0) {
        uint64_t drained = 0;
        static_cast<void>(read(FWake, &drained, sizeof(drained)));
    }
    FProtocol = {};
    FCodec = {};
    FServerEchoes = false;
    FHost = aHost;
    FPort = aPort;
    const int socket = ConnectSocket(aHost, aPort);
    if (socket < 0)
        return false;
    FSocket = socket;
    FConnected = true;
    FDisconnectReported = false;
    if (FEvents.OnStatus)
        FEvents.OnStatus(stConnected);
    if (FEvents.OnConnected)
        FEvents.OnConnected();
    FReader = std::thread([this] { ReadLoop(); });
    return true;
}

int TTelnetConnection::ConnectSocket(const QString& aHost, uint16_t aPort) {
    if (FEvents.OnStatus)
        FEvents.OnStatus(stResolving);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const QByteArray host = aHost.toUtf8();
    const QByteArray port = QByteArray::number(aPort);
    if (host.isEmpty() || getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 ||
        found == nullptr)
        return -1;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
    if (FEvents.OnStatus)
        FEvents.OnStatus(stConnecting);
    for (const addrinfo* address = found; address != nullptr && !FAborted; address = address->ai_next) {
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                              address->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, address->ai_addr, address->ai_addrlen) == 0 || errno == EINPROGRESS) {
            std::array<pollfd, 2> entries {
                {{.fd = fd, .events = POLLOUT, .revents = 0}, {.fd = FWake, .events = POLLIN, .revents = 0}}};
            int ready = 0;
            do
                ready = poll(entries.data(), entries.size(), ConnectTimeoutMs);
            while (ready < 0 && errno == EINTR);
            int error = 0;
            socklen_t size = sizeof(error);
            if (ready > 0 && !FAborted && (entries[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0 &&
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
                const int on = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
                return fd;
            }
        }
        close(fd);
    }
    return -1;
}

void TTelnetConnection::ReadLoop() {
    try {
        QByteArray buffer(ReadChunk, Qt::Uninitialized);
        for (;;) {
            std::array<pollfd, 2> entries {{{.fd = FSocket, .events = POLLIN, .revents = 0},
                                            {.fd = FWake, .events = POLLIN, .revents = 0}}};
            const int ready = poll(entries.data(), entries.size(), -1);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0 || FAborted || (entries[1].revents & POLLIN) != 0)
                return;
            const ssize_t got = recv(FSocket, buffer.data(), static_cast<size_t>(buffer.size()), 0);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (got <= 0)
                break;
            QString text;
            bool serverEchoes = false;
            {
                const std::lock_guard lock(FWriteLock);
                const TTelnetProtocol::TReceived received = FProtocol.Receive(buffer.left(got));
                if (!received.Answers.isEmpty() && !WriteAll(received.Answers))
                    break;
                text = FCodec.Decode(received.Data);
                serverEchoes = FProtocol.ServerOption(TTelnetProtocol::OptEcho);
            }
            if (FAborted)
                return;
            // Told before the text, so that a password prompt never meets an unmasked box.
            if (serverEchoes != FServerEchoes) {
                FServerEchoes = serverEchoes;
                if (FEvents.OnServerEcho)
                    FEvents.OnServerEcho(serverEchoes);
            }
            if (!text.isEmpty() && FEvents.OnData)
                FEvents.OnData(text);
        }
        if (FAborted)
            return;
        // The server closed the connection, or it broke.
        if (FConnected.exchange(false) && FEvents.OnStatus)
            FEvents.OnStatus(stDisconnected);
        ReportDisconnected();
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
}

bool TTelnetConnection::Send(const QString& aText) {
    if (!FConnected)
        return false;
    const std::lock_guard lock(FWriteLock);
    return WriteAll(FProtocol.Encode(FCodec.Encode(aText)));
}

bool TTelnetConnection::WriteAll(const QByteArray& aBytes) {
    qsizetype sent = 0;
    while (sent < aBytes.size()) {
        if (FAborted || FSocket < 0)
            return false;
        const ssize_t written =
            send(FSocket, aBytes.constData() + sent, static_cast<size_t>(aBytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            std::array<pollfd, 2> entries {{{.fd = FSocket, .events = POLLOUT, .revents = 0},
                                            {.fd = FWake, .events = POLLIN, .revents = 0}}};
            if (poll(entries.data(), entries.size(), ConnectTimeoutMs) <= 0 ||
                (entries[1].revents & POLLIN) != 0)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

void TTelnetConnection::Disconnect(bool aNotifyPeer) {
    // A connection the server closed already has told its end.
    const bool wasConnected = FConnected.exchange(false);
    if (wasConnected && FEvents.OnStatus)
        FEvents.OnStatus(stDisconnecting);
    if (wasConnected && aNotifyPeer && FSocket >= 0)
        shutdown(FSocket, SHUT_WR);
    CloseSocket();
    if (wasConnected) {
        if (FEvents.OnStatus)
            FEvents.OnStatus(stDisconnected);
        ReportDisconnected();
    }
}

void TTelnetConnection::ReportDisconnected() {
    if (!FDisconnectReported.exchange(true) && FEvents.OnDisconnected)
        FEvents.OnDisconnected();
}

void TTelnetConnection::Abort() {
    FAborted = true;
    if (FWake >= 0) {
        const uint64_t one = 1;
        static_cast<void>(write(FWake, &one, sizeof(one)));
    }
}

void TTelnetConnection::CloseSocket() {
    if (FReader.joinable()) {
        Abort();
        FReader.join();
    }
    if (FSocket >= 0)
        close(FSocket);
    FSocket = -1;
    FConnected = false;
}
