#pragma once

#include <cstdint>

#include <QString>

// One ICMP echo ("ping") to an IPv4 host. The request goes through an unprivileged ICMP datagram
// socket where the system allows one (net.ipv4.ping_group_range), else through a raw socket when
// the program has the right; when neither may be opened the ping fails with the system's error,
// which says so. The request carries no data, with time to live 255 and type of service 1. Blocks
// for up to Timeout plus the name look-up; one thread at a time.
class TIcmp {
public:
    // ReplyStatus of a request that was not answered in time.
    static constexpr uint32_t TimedOutStatus = 11010;

    [[nodiscard]] const QString& Host() const { return FHost; }
    void SetHost(const QString& aHost) { FHost = aHost; }
    // The dotted address the last ping resolved; empty before.
    [[nodiscard]] const QString& IP() const { return FIP; }
    [[nodiscard]] uint8_t TimeToLive() const { return FTimeToLive; }
    void SetTimeToLive(uint8_t aValue) { FTimeToLive = aValue; }
    [[nodiscard]] uint32_t Timeout() const { return FTimeout; }
    void SetTimeout(uint32_t aMs) { FTimeout = aMs; }
    // Milliseconds of the last successful ping, 0 otherwise (and under one millisecond).
    [[nodiscard]] uint32_t TripTime() const { return FTripTime; }
    // The system's error (errno, or the resolver's code) of the last failed step; 0 otherwise.
    [[nodiscard]] uint32_t ErrorCode() const { return FErrorCode; }
    // 0 for a reply, TimedOutStatus without one in time.
    [[nodiscard]] uint32_t ReplyStatus() const { return FReplyStatus; }
    // Neither kind of ICMP socket may be opened by this process.
    [[nodiscard]] bool NotAllowed() const { return FNotAllowed; }
    // Why the last ping failed, in the system's words; empty after a success or a time-out.
    [[nodiscard]] QString ErrorText() const;

    // Pings Host once; true with TripTime set when the reply came in time.
    [[nodiscard]] bool Ping();

private:
    [[nodiscard]] bool Resolve(uint32_t& aAddress);
    // A datagram socket, else a raw one; -1 with ErrorCode and NotAllowed set when neither opens.
    [[nodiscard]] int OpenSocket(bool& aRaw);

    QString FHost;
    QString FIP;
    uint8_t FTimeToLive = 255;
    uint32_t FTimeout = 3000;
    uint32_t FTripTime = 0;
    uint32_t FErrorCode = 0;
    uint32_t FReplyStatus = 0;
    bool FNotAllowed = false;
    // The resolver's code of a name that could not be looked up.
    int FResolveError = 0;
    uint16_t FSequence = 0;
};
