#include "tor/Torrc.h"

#include <algorithm>

#include <QFile>
#include <QSaveFile>

#include "tor/TorControlConnection.h"

namespace tor {

namespace {

// A path in the torrc: quoted when it holds a blank, a quote, a backslash or a "#".
QString TorrcValue(const QString& aValue) {
    static const QString special = QStringLiteral(" \t\"\\#");
    for (const QChar c : aValue) {
        if (special.contains(c))
            return QString::fromUtf8(QuoteTorValue(aValue).value_or(QByteArray()));
    }
    return aValue;
}

// A torrc line cut into its key, its value and its comment (from its "#" on). Blanks and tabs
// around the key and the value are not theirs; a "#" inside a quoted value starts no comment.
struct TTorrcEntry {
    QString Key;
    QString Value;
    QString Comment;
};

TTorrcEntry ReadTorrcLine(const QString& aLine) {
    TTorrcEntry entry;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < aLine.size() && (aLine.at(i) == QLatin1Char(' ') || aLine.at(i) == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    const qsizetype keyStart = i;
    while (i < aLine.size() && aLine.at(i) != QLatin1Char(' ') && aLine.at(i) != QLatin1Char('\t') &&
           aLine.at(i) != QLatin1Char('#'))
        ++i;
    entry.Key = aLine.mid(keyStart, i - keyStart);
    skipBlanks();
    const qsizetype valueStart = i;
    if (i < aLine.size() && aLine.at(i) == QLatin1Char('"')) {
        for (++i; i < aLine.size() && aLine.at(i) != QLatin1Char('"'); ++i) {
            if (aLine.at(i) == QLatin1Char('\\'))
                ++i;
        }
        i = std::min(i + 1, aLine.size());
    }
    const qsizetype hash = aLine.indexOf(QLatin1Char('#'), i);
    const qsizetype end = hash < 0 ? aLine.size() : hash;
    entry.Value = aLine.mid(valueStart, end - valueStart).trimmed();
    if (hash >= 0)
        entry.Comment = aLine.mid(hash);
    return entry;
}

} // namespace

QList<TTorrcLine> ForcedTorrcLines(const QString& aDataDirectory, const QString& aPortFile,
                                   const QString& aHashedPassword, uint16_t aSocksPort) {
    return {
        {QStringLiteral("HashedControlPassword"), aHashedPassword},
        {QStringLiteral("ControlPort"), QStringLiteral("127.0.0.1:auto")},
        {QStringLiteral("ControlPortWriteToFile"), TorrcValue(aPortFile)},
        {QStringLiteral("DataDirectory"), TorrcValue(aDataDirectory)},
        {QStringLiteral("CookieAuthentication"), QStringLiteral("0")},
        {QStringLiteral("ClientOnly"), QStringLiteral("1")},
        {QStringLiteral("AvoidDiskWrites"), QStringLiteral("1")},
        {QStringLiteral("SocksPort"),
         QStringLiteral("127.0.0.1:") +
             (aSocksPort == 0 ? QStringLiteral("auto") : QString::number(aSocksPort))},
    };
}

bool PatchTorrc(QStringList& aLines, const QList<TTorrcLine>& aForced) {
    bool changed = false;
    QList<bool> seen(aForced.size(), false);
    for (QString& line : aLines) {
        const TTorrcEntry entry = ReadTorrcLine(line);
        for (qsizetype i = 0; i < aForced.size(); ++i) {
            if (entry.Key.compare(aForced.at(i).Key, Qt::CaseInsensitive) != 0)
                continue;
            seen[i] = true;
            if (entry.Value != aForced.at(i).Value) {
                line = aForced.at(i).Key + QLatin1Char(' ') + aForced.at(i).Value + entry.Comment;
                changed = true;
            }
        }
    }
    for (qsizetype i = 0; i < aForced.size(); ++i) {
        if (!seen.at(i)) {
            aLines << aForced.at(i).Key + QLatin1Char(' ') + aForced.at(i).Value;
            changed = true;
        }
    }
    return changed;
}

bool PrepareTorrcFile(const QString& aPath, const QList<TTorrcLine>& aForced) {
    QStringList lines;
    QFile file(aPath);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QString& line : lines) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        }
    }
    if (!PatchTorrc(lines, aForced))
        return true;
    QSaveFile out(aPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return out.commit();
}

std::optional<TTorConfigUpdate> BuildTorConfigUpdate(const TTorNetworkSettings& aSettings) {
    TTorConfigUpdate update;
    bool valid = true;
    const auto set = [&](const char* aKey, const QString& aValue) {
        const std::optional<QByteArray> quoted = QuoteTorValue(aValue);
        if (!quoted)
            valid = false;
        else
            update.Set << QByteArray(aKey) + '=' + *quoted;
    };
    const auto reset = [&](std::initializer_list<const char*> aKeys) {
        for (const char* key : aKeys)
            update.Reset << QString::fromLatin1(key);
    };

    QStringList reachable;
    for (const QString& item : QString(aSettings.AllowedPorts)
                                   .replace(QLatin1Char(','), QLatin1Char('\n'))
                                   .split(QLatin1Char('\n'))) {
        const QString port = item.trimmed();
        bool ok = false;
        const int number = port.toInt(&ok);
        if (ok && number >= 1 && number <= 65535)
            reachable << QStringLiteral("*:") + port;
    }
    if (!reachable.isEmpty())
        set("ReachableAddresses", reachable.join(QLatin1Char(',')));
    else
        reset({"ReachableAddresses"});

    const QString bridges = aSettings.Bridges.trimmed();
    if (!bridges.isEmpty()) {
        update.Set << "UseBridges=1";
        for (QString line : bridges.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            if (!line.isEmpty())
                set("Bridge", line);
        }
    } else {
        reset({"UseBridges", "Bridge"});
    }

    const QString server = aSettings.ProxyServer.trimmed();
    const QString user = aSettings.ProxyUsername.trimmed();
    const QString password = aSettings.ProxyPassword.trimmed();
    const QString address = server + QLatin1Char(':') + QString::number(aSettings.ProxyPort);
    if (server.isEmpty()) {
        reset({"HTTPSProxy", "HTTPSProxyAuthenticator", "Socks4Proxy", "Socks5Proxy", "Socks5ProxyUsername",
               "Socks5ProxyPassword"});
    } else if (aSettings.ProxyScheme == 1) {
        reset({"HTTPSProxy", "HTTPSProxyAuthenticator", "Socks5Proxy", "Socks5ProxyUsername",
               "Socks5ProxyPassword"});
        set("Socks4Proxy", address);
    } else if (aSettings.ProxyScheme == 2) {
        reset({"HTTPSProxy", "HTTPSProxyAuthenticator", "Socks4Proxy"});
        set("Socks5Proxy", address);
        if (!user.isEmpty())
            set("Socks5ProxyUsername", user);
        else
            reset({"Socks5ProxyUsername"});
        if (!password.isEmpty())
            set("Socks5ProxyPassword", password);
        else
            reset({"Socks5ProxyPassword"});
    } else {
        reset({"Socks4Proxy", "Socks5Proxy", "Socks5ProxyUsername", "Socks5ProxyPassword"});
        set("HTTPSProxy", address);
        if (!user.isEmpty() && !password.isEmpty())
            set("HTTPSProxyAuthenticator", user + QLatin1Char(':') + password);
        else
            reset({"HTTPSProxyAuthenticator"});
    }
    if (!valid)
        return std::nullopt;
    return update;
}

} // namespace tor
