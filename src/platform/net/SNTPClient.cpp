#include "platform/net/SNTPClient.h"

#include <QRandomGenerator>

namespace plat {

namespace {

constexpr int PacketSize = 48;
constexpr int OriginateAt = 24;
constexpr int ReceiveAt = 32;
constexpr int TransmitAt = 40;
// Seconds from 1900-01-01 (the protocol's era 0) to 1970-01-01.
constexpr int64_t EraToUnixSeconds = 2208988800LL;
constexpr uint8_t ModeClient = 3;
constexpr uint8_t ModeServer = 4;
constexpr uint8_t Version = 4;
// The leap indicator a server sends while its own clock is not synchronised.
constexpr uint8_t LeapAlarm = 3;

[[nodiscard]] uint64_t ReadTimestamp(const QByteArray& aPacket, int aAt) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | static_cast<uint8_t>(aPacket.at(aAt + i));
    return value;
}

// Milliseconds since 1970. Seconds with the top bit clear belong to the era that starts in 2036.
[[nodiscard]] int64_t TimestampToUnixMs(uint64_t aTimestamp) {
    int64_t seconds = static_cast<int64_t>(aTimestamp >> 32);
    if ((seconds & 0x80000000LL) == 0)
        seconds += int64_t {1} << 32;
    const auto fractionMs = static_cast<int64_t>(((aTimestamp & 0xFFFFFFFFULL) * 1000) >> 32);
    return (seconds - EraToUnixSeconds) * 1000 + fractionMs;
}

} // namespace

void TSNTPClient::SetHost(const QString& aHost, uint16_t aPort) {
    FHost = aHost;
    FPort = aPort != 0 ? aPort : DefaultPort;
}

void TSNTPClient::SetReceiveTimeout(int aMs) {
    FTimeoutMs = aMs > 0 ? aMs : DefaultTimeoutMs;
}

QString TSNTPClient::GetTime(QDateTime& aTime) {
    if (FHost.isEmpty())
        return QStringLiteral("No time server is set.");
    if (QString error = FSocket.Open(FHost, FPort); !error.isEmpty())
        return error;
    // The transmit field carries random bits instead of our clock: the server echoes it, so an
    // answer that does not is not for this request, and our clock is not disclosed.
    QByteArray request(PacketSize, '\0');
    request[0] = static_cast<char>(Version << 3 | ModeClient);
    const quint64 nonce = QRandomGenerator::system()->generate64();
    for (int i = 0; i < 8; ++i)
        request[TransmitAt + i] = static_cast<char>(nonce >> (56 - 8 * i));
    const int64_t sentMs = QDateTime::currentMSecsSinceEpoch();
    QString error = FSocket.Send(request);
    QByteArray reply;
    if (error.isEmpty())
        error = FSocket.Receive(reply, FTimeoutMs);
    const int64_t receivedMs = QDateTime::currentMSecsSinceEpoch();
    FSocket.Close();
    if (!error.isEmpty())
        return error;
    if (reply.size() < PacketSize)
        return QStringLiteral("The time server's answer is too short.");
    const auto leap = static_cast<uint8_t>(static_cast<uint8_t>(reply.at(0)) >> 6);
    const auto stratum = static_cast<uint8_t>(reply.at(1));
    if ((reply.at(0) & 0x07) != ModeServer || ReadTimestamp(reply, OriginateAt) != nonce)
        return QStringLiteral("The time server's answer is not for this request.");
    if (leap == LeapAlarm || stratum == 0 || stratum > 15 || ReadTimestamp(reply, TransmitAt) == 0)
        return QStringLiteral("The time server is not synchronised.");
    const int64_t serverReceivedMs = TimestampToUnixMs(ReadTimestamp(reply, ReceiveAt));
    const int64_t serverSentMs = TimestampToUnixMs(ReadTimestamp(reply, TransmitAt));
    // The clock offset of RFC 4330 with the originate time taken locally.
    const int64_t offsetMs = ((serverReceivedMs - sentMs) + (serverSentMs - receivedMs)) / 2;
    aTime = QDateTime::fromMSecsSinceEpoch(receivedMs + offsetMs, Qt::UTC);
    return {};
}

} // namespace plat
