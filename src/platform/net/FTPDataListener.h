#pragma once

#include <cstdint>
#include <mutex>

#include <QByteArray>
#include <QString>

#include "platform/net/NetError.h"

namespace plat {

// The listening side of an active FTP data connection: a socket on the local address that reaches
// the server, which takes one connection from that server's address and reads it to its end.
// Plain only. Abort may be called from any thread.
class TFTPDataListener {
public:
    TFTPDataListener() = default;
    ~TFTPDataListener();
    TFTPDataListener(const TFTPDataListener&) = delete;
    TFTPDataListener& operator=(const TFTPDataListener&) = delete;

    // Listens on a free port of the local address used to reach aServerHost: any port when aMinPort
    // is 0, else the first free one from aMinPort to aMaxPort (a fixed port when they are equal).
    [[nodiscard]] TNetError Listen(const QString& aServerHost, uint16_t aMinPort = 0, uint16_t aMaxPort = 0);
    // "PORT h1,h2,h3,h4,p1,p2" for IPv4, "EPRT |2|address|port|" for IPv6.
    [[nodiscard]] QByteArray PortCommand() const;
    // Waits up to aTimeoutMs for the server's connection; one from another address is refused.
    [[nodiscard]] TNetError Accept(int aTimeoutMs);
    // Appends up to aMax bytes; Closed once the server has sent everything.
    [[nodiscard]] TNetError Read(QByteArray& aBuffer, int aMax, int aTimeoutMs);
    void Close();
    void Abort();

private:
    std::mutex FLock;
    int FListener = -1;
    int FData = -1;
    bool FAborted = false;
    int FFamily = 0;
    QString FLocalAddress;
    QByteArray FServerAddress;
    uint16_t FPort = 0;
};

} // namespace plat
