#pragma once

#include <cstdint>
#include <mutex>

#include <QByteArray>
#include <QString>

namespace plat {

// A UDP socket connected to one peer, so that only that peer's datagrams are read. Blocking with a
// time-out; Abort may be called from any thread and ends a wait in progress.
class TDatagramSocket {
public:
    TDatagramSocket() = default;
    ~TDatagramSocket();
    TDatagramSocket(const TDatagramSocket&) = delete;
    TDatagramSocket& operator=(const TDatagramSocket&) = delete;

    // Resolves aHost and connects to its first address that takes a socket. Empty when open,
    // otherwise the reason.
    [[nodiscard]] QString Open(const QString& aHost, uint16_t aPort);
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] QString Send(const QByteArray& aDatagram);
    // Waits up to aTimeoutMs for one datagram (at most 65535 bytes) into aDatagram. Empty on
    // success, otherwise the reason (a time-out, an abort or an error the peer's host reported).
    [[nodiscard]] QString Receive(QByteArray& aDatagram, int aTimeoutMs);
    void Close();
    void Abort();

private:
    mutable std::mutex FLock;
    int FSocket = -1;
    bool FAborted = false;
};

} // namespace plat
