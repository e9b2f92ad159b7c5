/*
 * Asks a WHOIS server and, when its answer names another, that one too. WhoIs runs QueryServer for
 * FHost, gives the new bytes to ReferralServer and, if a different server comes back, appends
 * Separator and runs QueryServer again; a referral in the second answer is not followed. Both
 * queries share FSocket, the port, the time-out and the size cap, and run one after the other.
 */
#include "platform/net/Whois.h"

#include <chrono>

#include <QRegularExpression>
#include <QStringList>

namespace plat {

namespace {

constexpr int ReadChunk = 16384;
const QByteArray Separator = QByteArray("\r\n\r\n") + QByteArray(77, '*') + QByteArray("\r\n\r\n");

} // namespace

TWhois::TWhois() {
    SetConnector({});
}

// An empty connector brings back the direct one, so FConnector can always be called.
void TWhois::SetConnector(TConnector aConnector) {
    if (aConnector) {
        FConnector = std::move(aConnector);
        return;
    }
    FConnector = [](TSocketClient& aSocket, const QString& aHost, uint16_t aPort) {
        return aSocket.Connect(aHost, aPort, TSocketClient::TTLSStart::Plain);
    };
}

// Works on a lower-case copy, so case does not matter: "Domain Name: EXAMPLE.COM" followed by
// "Registrar WHOIS Server: whois.example.net" gives "whois.example.net".
QString TWhois::ReferralServer(const QByteArray& aAnswer) {
    const QString text = QString::fromUtf8(aAnswer).toLower();
    const qsizetype domain = text.indexOf(QStringLiteral("domain name:"));
    if (domain < 0)
        return {};
    const QString key = QStringLiteral("whois server:");
    const qsizetype server = text.indexOf(key, domain);
    if (server < 0)
        return {};
    const qsizetype start = server + key.size();
    qsizetype end = start;
    while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
        ++end;
    const QString name = text.mid(start, end - start).trimmed();
    // Only a host name with a label that holds "whois": an answer must not send the client to any
    // host it likes, such as an address inside the user's network.
    static const QRegularExpression hostName(QStringLiteral(
        "^(?=.{1,253}$)([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\\.)+[a-z]([a-z0-9-]{0,61}[a-z0-9])?$"));
    if (!hostName.match(name).hasMatch())
        return {};
    const QStringList labels = name.split(u'.');
    const bool named = std::any_of(labels.begin(), labels.end(), [](const QString& aLabel) {
        return aLabel.contains(QStringLiteral("whois"));
    });
    return named ? name : QString();
}

// Appends as it reads, so an error midway leaves the bytes received so far in aDestStream.
TNetError TWhois::QueryServer(const QString& aHost, const QString& aQuery, QByteArray& aDestStream,
                              bool& aCut) {
    aCut = false;
    FSocket.SetConnectTimeout(FTimeoutMs);
    FSocket.SetReadTimeout(FTimeoutMs);
    TNetError error = FConnector(FSocket, aHost, FPort);
    if (error == TNetError::None)
        error = FSocket.Write(aQuery.toUtf8() + "\r\n");
    // The whole answer has one time-out, so a server that trickles bytes cannot hold the thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FTimeoutMs);
    int64_t read = 0;
    while (error == TNetError::None) {
        if (std::chrono::steady_clock::now() > deadline) {
            error = TNetError::TimedOut;
            break;
        }
        QByteArray chunk;
        error = FSocket.Read(chunk, ReadChunk);
        // A WHOIS server ends its answer by closing, so Closed is success here; from connecting or
        // writing it stays an error.
        if (error == TNetError::Closed) {
            error = TNetError::None;
            break;
        }
        if (error != TNetError::None)
            break;
        // With a cap of 1048576 and 1040000 bytes read, a chunk of 16384 is trimmed to 8576. An
        // answer of exactly the cap counts as cut too.
        if (read + chunk.size() >= FMaxAnswerSize) {
            aDestStream.append(chunk.left(FMaxAnswerSize - read));
            aCut = true;
            break;
        }
        read += chunk.size();
        aDestStream.append(chunk);
    }
    FSocket.Disconnect();
    return error;
}

bool TWhois::WhoIs(const QString& aDomain, QByteArray& aDestStream, QString& aError) {
    // aDestStream may hold earlier text, which must not be searched for a referral.
    const qsizetype start = aDestStream.size();
    bool cut = false;
    const TNetError error = QueryServer(FHost, aDomain, aDestStream, cut);
    if (error != TNetError::None) {
        aError = QStringLiteral("%1: %2").arg(FHost, QString::fromLatin1(NetErrorName(error)));
        return false;
    }
    // A cut answer is not read for a referral: its end is unknown.
    const QString referral = cut ? QString() : ReferralServer(aDestStream.mid(start));
    // A server that names itself is not asked twice.
    if (referral.isEmpty() || referral.compare(FHost, Qt::CaseInsensitive) == 0)
        return true;
    aDestStream.append(Separator);
    // A leading "=" goes to the first server only: for "=example.com" the referral is asked about
    // "example.com".
    const QString query = aDomain.startsWith(u'=') ? aDomain.mid(1) : aDomain;
    // A referral that fails leaves the first answer and the separator.
    static_cast<void>(QueryServer(referral, query, aDestStream, cut));
    return true;
}

} // namespace plat
