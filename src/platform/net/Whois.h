#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QString>

#include "platform/net/SocketClient.h"

namespace plat {

// A WHOIS client: sends one query line to a server and reads its answer until the server closes
// the connection, the answer reaches its cap or the time-out passes. When the answer names a
// registrar's WHOIS server ("domain name:" and, after it, "whois server:"), that server is asked
// once too, provided its name looks like a WHOIS server's: a host name (not an address) with a
// label that holds "whois". Blocking; Abort may be called from any thread.
class TWhois {
public:
    // Opens aSocket to aHost:aPort; the default connects there directly.
    using TConnector = std::function<TNetError(TSocketClient& aSocket, const QString& aHost, uint16_t aPort)>;

    static constexpr uint16_t DefaultPort = 43;
    static constexpr int64_t DefaultMaxAnswerSize = 1024 * 1024;
    static constexpr int DefaultTimeoutMs = 30000;

    TWhois();

    void SetHost(const QString& aHost) { FHost = aHost; }
    [[nodiscard]] const QString& Host() const { return FHost; }
    // The port of both servers; 0 takes the default.
    void SetPort(uint16_t aPort) { FPort = aPort != 0 ? aPort : DefaultPort; }
    // Bytes kept of each answer; reading stops there.
    void SetMaxAnswerSize(int64_t aBytes) { FMaxAnswerSize = aBytes > 0 ? aBytes : DefaultMaxAnswerSize; }
    // Milliseconds for connecting and for reading each answer as a whole; below 1 takes the default.
    void SetTimeout(int aMs) { FTimeoutMs = aMs > 0 ? aMs : DefaultTimeoutMs; }
    void SetConnector(TConnector aConnector);

    // Asks the server about aDomain and appends its answer to aDestStream, then the referral's
    // answer after a line of asterisks. True when the first answer was read (also when it was cut at
    // the cap); aError says why not.
    [[nodiscard]] bool WhoIs(const QString& aDomain, QByteArray& aDestStream, QString& aError);
    void Abort() { FSocket.Abort(); }

    // The WHOIS server an answer refers to, trimmed; empty when it names none or the name does not
    // look like a WHOIS server's.
    [[nodiscard]] static QString ReferralServer(const QByteArray& aAnswer);

private:
    [[nodiscard]] TNetError QueryServer(const QString& aHost, const QString& aQuery, QByteArray& aDestStream,
                                        bool& aCut);

    QString FHost;
    uint16_t FPort = DefaultPort;
    int64_t FMaxAnswerSize = DefaultMaxAnswerSize;
    int FTimeoutMs = DefaultTimeoutMs;
    TConnector FConnector;
    TSocketClient FSocket;
};

} // namespace plat
