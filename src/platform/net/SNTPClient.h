#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

#include "platform/net/DatagramSocket.h"

namespace plat {

// Asks an SNTP server for the time: one request, one answer that must echo the request's transmit
// time, come from a synchronised server and be a server's answer. Blocking; Abort may be called
// from any thread.
class TSNTPClient {
public:
    static constexpr uint16_t DefaultPort = 123;
    static constexpr int DefaultTimeoutMs = 5000;

    void SetHost(const QString& aHost, uint16_t aPort = DefaultPort);
    // Milliseconds to wait for the answer; values below 1 take the default.
    void SetReceiveTimeout(int aMs);

    // The server's time now (UTC), corrected by half the round trip. Empty when it worked,
    // otherwise the reason; aTime is left as it was then.
    [[nodiscard]] QString GetTime(QDateTime& aTime);
    void Abort() { FSocket.Abort(); }

private:
    QString FHost;
    uint16_t FPort = DefaultPort;
    int FTimeoutMs = DefaultTimeoutMs;
    TDatagramSocket FSocket;
};

} // namespace plat
