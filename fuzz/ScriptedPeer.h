#pragma once

// A loopback server for the fuzz targets of network clients: each Serve accepts one connection,
// sends the script as the server's whole side of the conversation, ends its sending and reads
// what the client sends until the client closes, so that the client meets the script and then
// the end of the connection, never a reset it did not cause.

#include <cstdint>
#include <thread>

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class TScriptedPeer {
public:
    TScriptedPeer() {
        FListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (FListener < 0 || bind(FListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(FListener, 4) != 0 ||
            getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        FPort = ntohs(address.sin_port);
    }
    ~TScriptedPeer() {
        if (FListener >= 0)
            close(FListener);
    }
    TScriptedPeer(const TScriptedPeer&) = delete;
    TScriptedPeer& operator=(const TScriptedPeer&) = delete;

    // 0 when the server could not listen.
    [[nodiscard]] uint16_t Port() const { return FPort; }

    // Serves aScript to the next connection on a thread of its own; End waits for it.
    void Serve(QByteArray aScript) {
        FThread = std::thread([this, script = std::move(aScript)] { Converse(script); });
    }
    void End() {
        if (FThread.joinable())
            FThread.join();
    }

private:
    // The longest the server waits for the client to connect or to speak.
    static constexpr int WaitMs = 5000;

    void Converse(const QByteArray& aScript) const {
        pollfd listening {FListener, POLLIN, 0};
        if (poll(&listening, 1, WaitMs) != 1)
            return;
        const int connection = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        qsizetype sent = 0;
        while (sent < aScript.size()) {
            const ssize_t n = send(connection, aScript.constData() + sent,
                                   static_cast<size_t>(aScript.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        shutdown(connection, SHUT_WR);
        char sink[4096];
        pollfd reading {connection, POLLIN, 0};
        while (poll(&reading, 1, WaitMs) == 1 && recv(connection, sink, sizeof(sink), 0) > 0) {
        }
        close(connection);
    }

    int FListener {-1};
    uint16_t FPort {0};
    std::thread FThread;
};
