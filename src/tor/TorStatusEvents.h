#pragma once

#include <cstdint>
#include <optional>

#include <QMap>
#include <QString>
#include <QStringList>

namespace tor {

enum class TTorStatusSeverity { Notice, Warning, Error, Unknown };
enum class TTorNetworkLiveness { Up, Down, Unknown };
enum class TTorRecommendation { Ignore, Warn, Unknown };
enum class TTorCircuitNotEstablishedReason { ExternalAddress, DirAllUnreachable, ClockJumped, Unknown };
enum class TTorDangerousPortResult { Reject, Warning, Unknown };
enum class TTorDangerousSocksProtocol { Socks4, Socks5, Unknown };
enum class TTorDangerousVersionReason { New, Obsolete, Unrecommended, Unknown };
enum class TTorBadLibEventBadness { Broken, Buggy, Slow, Unknown };

// The event names tor reports, sorted; a subscription mask selects name i with bit 2^i.
[[nodiscard]] const QStringList& TorEventNames();
// Index of aName in TorEventNames (any case), or -1.
[[nodiscard]] int TorEventIndex(const QString& aName);
// The names a mask selects, in table order.
[[nodiscard]] QStringList TorEventNamesOfMask(uint32_t aMask);

inline constexpr uint32_t DefaultTorEventMask = 0x43021000; // ERR, NETWORK_LIVENESS, STATUS_*, WARN
inline constexpr int NetworkLivenessEvent = 17;
inline constexpr int StatusClientEvent = 24;
inline constexpr int StatusGeneralEvent = 25;
inline constexpr int StatusServerEvent = 26;

// A "650 NAME arguments" line split into the name's index and the argument text; nothing for
// other lines, for 650 lines continued with "-" or "+", and for names not in the table.
struct TTorEventLine {
    int Index {-1};
    QString Arguments;
};
[[nodiscard]] std::optional<TTorEventLine> SplitTorEventLine(const QString& aLine);

[[nodiscard]] TTorNetworkLiveness TorNetworkLiveness(const QString& aText);

enum class TTorStatusAction {
    // STATUS_CLIENT
    Bootstrap,
    EnoughDirInfo,
    NotEnoughDirInfo,
    CircuitEstablished,
    CircuitNotEstablished,
    DangerousPort,
    DangerousSocks,
    SocksUnknownProtocol,
    SocksBadHostname,
    // STATUS_GENERAL
    ClockJumped,
    DangerousVersion,
    TooManyConnections,
    Bug,
    ClockSkew,
    BadLibEvent,
    DirAllUnreachable,
    ConsensusArrived
};

// One status event as read: the action, its severity and the values of the keys the action knows
// (upper-case keys; a key that did not occur is absent and reads as its default).
struct TTorStatusEvent {
    TTorStatusAction Action {TTorStatusAction::Bootstrap};
    TTorStatusSeverity Severity {TTorStatusSeverity::Unknown};
    QMap<QString, QString> Values;

    [[nodiscard]] QString Text(const QString& aKey) const { return Values.value(aKey); }
    // Digits with an optional sign; anything else is 0.
    [[nodiscard]] int Integer(const QString& aKey) const;
    [[nodiscard]] TTorRecommendation Recommendation() const;
    [[nodiscard]] TTorCircuitNotEstablishedReason CircuitReason() const;
    [[nodiscard]] TTorDangerousPortResult PortResult() const;
    [[nodiscard]] TTorDangerousSocksProtocol SocksProtocol() const;
    [[nodiscard]] TTorDangerousVersionReason VersionReason() const;
    [[nodiscard]] TTorBadLibEventBadness Badness() const;
    [[nodiscard]] bool Recovered() const;
};

// Reads the argument text of a STATUS_CLIENT or STATUS_GENERAL event (aIndex); nothing for
// another kind, a text without an action, an action that kind does not have, or STATUS_SERVER.
[[nodiscard]] std::optional<TTorStatusEvent> ParseTorStatusEvent(int aIndex, const QString& aText);

} // namespace tor
