#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// An "irc://[nick@]host[:port][/target[,flags]]" address taken apart. The target is a channel, or
// a user when a flag is "isnick"; a target with characters the protocol cannot carry (CR, LF, NUL,
// blanks, commas) makes the whole address unusable rather than reach the server.
struct TIRCAddress {
    QString Host;
    uint16_t Port = 6667;
    QString Nickname; // the user part when it is a valid nickname
    QString Target;   // empty: connect only
    bool TargetIsNick = false;
    bool UseTLS = false; // ircs: TLS from the start, port 6697 unless one is given

    [[nodiscard]] static std::optional<TIRCAddress> Parse(const QString& aURI);
};
