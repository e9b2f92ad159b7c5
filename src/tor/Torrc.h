#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

namespace tor {

// A torrc line this program needs: key and the value as written.
struct TTorrcLine {
    QString Key;
    QString Value;
};

// The lines the program's own tor must run with: its private data folder, a control port on
// loopback that tor picks and writes into aPortFile, the hash of the control password, client only,
// and its SOCKS port on loopback: aSocksPort, or one tor picks when it is 0. Never tor's default
// 9050, which a tor of the system may hold.
[[nodiscard]] QList<TTorrcLine> ForcedTorrcLines(const QString& aDataDirectory, const QString& aPortFile,
                                                 const QString& aHashedPassword, uint16_t aSocksPort);

// Makes aLines hold every forced line: a line of a forced key (any case) with another value is
// replaced, keeping its comment; a key that occurs nowhere is appended. True when a line changed.
[[nodiscard]] bool PatchTorrc(QStringList& aLines, const QList<TTorrcLine>& aForced);

// Reads aPath (missing: no lines), patches it and writes it back when a line changed.
[[nodiscard]] bool PrepareTorrcFile(const QString& aPath, const QList<TTorrcLine>& aForced);

// The user's network settings as tor options.
struct TTorNetworkSettings {
    QString AllowedPorts;
    QString Bridges;
    QString ProxyServer;
    int ProxyPort {80};
    int ProxyScheme {0}; // 0 HTTPS, 1 SOCKS4, 2 SOCKS5
    QString ProxyUsername;
    QString ProxyPassword;

    bool operator==(const TTorNetworkSettings&) const = default;
};

// The RESETCONF keys and the SETCONF entries (key=quoted value) that carry the settings into tor.
struct TTorConfigUpdate {
    QStringList Reset;
    QList<QByteArray> Set;
};

// Nothing when a value holds CR or LF, which no option may.
[[nodiscard]] std::optional<TTorConfigUpdate> BuildTorConfigUpdate(const TTorNetworkSettings& aSettings);

} // namespace tor
