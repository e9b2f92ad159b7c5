#pragma once

#include <cstdint>
#include <mutex>

#include <QString>

#include "platform/net/DNSMessage.h"
#include "platform/net/DatagramSocket.h"

namespace plat {

// Asks one DNS server one question at a time: over UDP, and again over TCP when the server says the
// answer did not fit in a datagram. Only an answer from the server's address with the query's ID
// and question is taken. Blocking; Abort may be called from any thread.
class TDNSClient {
public:
    static constexpr uint16_t DefaultPort = 53;
    static constexpr int DefaultTimeoutMs = 5000;

    TDNSClient() = default;
    ~TDNSClient();
    TDNSClient(const TDNSClient&) = delete;
    TDNSClient& operator=(const TDNSClient&) = delete;

    void SetServer(const QString& aHost, uint16_t aPort = DefaultPort);
    // Milliseconds for each exchange (UDP, then TCP); values below 1 take the default.
    void SetTimeout(int aMs);

    // The decoded answer; its Error says why there is none (a time-out, a malformed answer).
    [[nodiscard]] TDNSAnswer Query(const QString& aName, uint16_t aType, bool aRecursionDesired = true);
    void Abort();

private:
    // aQuestion is aQuery read back as an answer: the ID and question a reply must repeat.
    [[nodiscard]] TDNSAnswer QueryUDP(const QByteArray& aQuery, const TDNSAnswer& aQuestion);
    [[nodiscard]] TDNSAnswer QueryTCP(const QByteArray& aQuery, const TDNSAnswer& aQuestion);

    QString FHost;
    uint16_t FPort = DefaultPort;
    int FTimeoutMs = DefaultTimeoutMs;
    TDatagramSocket FDatagram;
    std::mutex FLock;
    int FStream = -1;
    bool FAborted = false;
};

} // namespace plat
