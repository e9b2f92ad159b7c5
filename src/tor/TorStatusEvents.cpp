#include "tor/TorStatusEvents.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace tor {

namespace {

template <typename TEnum, std::size_t N>
TEnum WordOf(const QString& aWord, const std::array<const char*, N>& aWords) {
    for (std::size_t i = 0; i < N; ++i) {
        if (aWord.compare(QLatin1String(aWords[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TEnum>(i);
    }
    return static_cast<TEnum>(N);
}

enum class TValueKind { Plain, Quoted };

struct TKey {
    const char* Name;
    TValueKind Kind;
};

struct TActionRow {
    const char* Name;
    int EventIndex;
    TTorStatusAction Action;
    std::vector<TKey> Keys;
};

constexpr TValueKind P = TValueKind::Plain;
constexpr TValueKind Q = TValueKind::Quoted;

const std::array<TActionRow, 17>& Actions() {
    static const std::array<TActionRow, 17> rows {{
        {"BOOTSTRAP",
         StatusClientEvent,
         TTorStatusAction::Bootstrap,
         {{"PROGRESS", P},
          {"TAG", P},
          {"SUMMARY", Q},
          {"WARNING", Q},
          {"REASON", P},
          {"COUNT", P},
          {"RECOMMENDATION", P},
          {"HOST", Q},
          {"HOSTADDR", Q}}},
        {"ENOUGH_DIR_INFO", StatusClientEvent, TTorStatusAction::EnoughDirInfo, {}},
        {"NOT_ENOUGH_DIR_INFO", StatusClientEvent, TTorStatusAction::NotEnoughDirInfo, {}},
        {"CIRCUIT_ESTABLISHED", StatusClientEvent, TTorStatusAction::CircuitEstablished, {}},
        {"CIRCUIT_NOT_ESTABLISHED",
         StatusClientEvent,
         TTorStatusAction::CircuitNotEstablished,
         {{"REASON", P}}},
        {"DANGEROUS_PORT", StatusClientEvent, TTorStatusAction::DangerousPort, {{"PORT", P}, {"RESULT", P}}},
        {"DANGEROUS_SOCKS",
         StatusClientEvent,
         TTorStatusAction::DangerousSocks,
         {{"PROTOCOL", P}, {"ADDRESS", P}}},
        {"SOCKS_UNKNOWN_PROTOCOL", StatusClientEvent, TTorStatusAction::SocksUnknownProtocol, {{"DATA", P}}},
        {"SOCKS_BAD_HOSTNAME", StatusClientEvent, TTorStatusAction::SocksBadHostname, {{"HOSTNAME", Q}}},
        {"CLOCK_JUMPED", StatusGeneralEvent, TTorStatusAction::ClockJumped, {{"TIME", P}}},
        {"DANGEROUS_VERSION",
         StatusGeneralEvent,
         TTorStatusAction::DangerousVersion,
         {{"CURRENT", P}, {"REASON", P}, {"RECOMMENDED", Q}}},
        {"TOO_MANY_CONNECTIONS", StatusGeneralEvent, TTorStatusAction::TooManyConnections, {{"CURRENT", P}}},
        {"BUG", StatusGeneralEvent, TTorStatusAction::Bug, {{"REASON", P}}},
        {"CLOCK_SKEW",
         StatusGeneralEvent,
         TTorStatusAction::ClockSkew,
         {{"SKEW", P}, {"MIN_SKEW", P}, {"SOURCE", P}}},
        {"BAD_LIBEVENT",
         StatusGeneralEvent,
         TTorStatusAction::BadLibEvent,
         {{"METHOD", P}, {"VERSION", P}, {"BADNESS", P}, {"RECOVERED", P}}},
        {"DIR_ALL_UNREACHABLE", StatusGeneralEvent, TTorStatusAction::DirAllUnreachable, {}},
        {"CONSENSUS_ARRIVED", StatusGeneralEvent, TTorStatusAction::ConsensusArrived, {}},
    }};
    return rows;
}

// Splits aText at its first blank: the part before goes to aHead, aText keeps the rest.
bool CutAtBlank(QString& aText, QString& aHead) {
    const qsizetype blank = aText.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        aHead = aText;
        aText.clear();
        return false;
    }
    aHead = aText.left(blank);
    aText = aText.mid(blank + 1);
    return true;
}

// The byte a C escape stands for, from its letter or digits at aText[aAt], and how many bytes it
// takes; tor writes the text of its events with these escapes.
char EscapedByte(const QByteArray& aText, qsizetype aAt, qsizetype& aLength) {
    aLength = 1;
    switch (const char c = aText.at(aAt)) {
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'x':
        if (aAt + 2 < aText.size() && std::isxdigit(static_cast<unsigned char>(aText.at(aAt + 1))) &&
            std::isxdigit(static_cast<unsigned char>(aText.at(aAt + 2)))) {
            aLength = 3;
            return static_cast<char>(aText.mid(aAt + 1, 2).toInt(nullptr, 16));
        }
        return c;
    default:
        if (c < '0' || c > '7')
            return c;
        int value = 0;
        aLength = 0;
        while (aLength < 3 && aAt + aLength < aText.size() && aText.at(aAt + aLength) >= '0' &&
               aText.at(aAt + aLength) <= '7')
            value = value * 8 + (aText.at(aAt + aLength++) - '0');
        return static_cast<char>(value);
    }
}

// Reads a quoted value from the start of aText; false when it does not start with a quote or has
// no closing one.
bool ReadQuoted(QString& aText, QString& aValue) {
    if (!aText.startsWith(QLatin1Char('"')))
        return false;
    // Bytes: an escape may stand for one byte of a UTF-8 sequence.
    const QByteArray text = aText.toUtf8();
    QByteArray value;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\\') {
            if (++i < text.size()) {
                qsizetype length = 1;
                value += EscapedByte(text, i, length);
                i += length - 1;
            }
        } else if (c == '"') {
            aValue = QString::fromUtf8(value);
            aText = QString::fromUtf8(text.mid(i + 1)).trimmed();
            return true;
        } else {
            value += c;
        }
    }
    return false;
}

QMap<QString, QString> ReadArguments(QString aText, const std::vector<TKey>& aKeys) {
    QMap<QString, QString> values;
    while (!aText.isEmpty()) {
        QString key;
        const qsizetype equals = aText.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            key = aText.left(equals);
            aText = aText.mid(equals + 1);
        } else {
            CutAtBlank(aText, key);
        }
        if (key.isEmpty())
            break;
        key = key.toUpper();
        const auto known = std::find_if(aKeys.begin(), aKeys.end(),
                                        [&](const TKey& k) { return key == QLatin1String(k.Name); });
        const bool quoted = known != aKeys.end() ? known->Kind == Q : aText.startsWith(QLatin1Char('"'));
        if (aText.isEmpty())
            break;
        QString value;
        if (quoted) {
            if (!ReadQuoted(aText, value))
                break;
        } else {
            CutAtBlank(aText, value);
            if (value.isEmpty())
                continue;
        }
        if (known != aKeys.end() && !values.contains(key))
            values.insert(key, value);
    }
    return values;
}

} // namespace

const QStringList& TorEventNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const char* name : {"ADDRMAP",
                                 "BUILDTIMEOUT_SET",
                                 "BW",
                                 "CELL_STATS",
                                 "CIRC",
                                 "CIRC_BW",
                                 "CIRC_MINOR",
                                 "CLIENTS_SEEN",
                                 "CONF_CHANGED",
                                 "CONN_BW",
                                 "DEBUG",
                                 "DESCCHANGED",
                                 "ERR",
                                 "GUARD",
                                 "HS_DESC",
                                 "HS_DESC_CONTENT",
                                 "INFO",
                                 "NETWORK_LIVENESS",
                                 "NEWCONSENSUS",
                                 "NEWDESC",
                                 "NOTICE",
                                 "NS",
                                 "ORCONN",
                                 "SIGNAL",
                                 "STATUS_CLIENT",
                                 "STATUS_GENERAL",
                                 "STATUS_SERVER",
                                 "STREAM",
                                 "STREAM_BW",
                                 "TRANSPORT_LAUNCHED",
                                 "WARN"})
            list << QString::fromLatin1(name);
        return list;
    }();
    return names;
}

int TorEventIndex(const QString& aName) {
    const QString upper = aName.toUpper();
    const QStringList& names = TorEventNames();
    const auto it = std::lower_bound(names.begin(), names.end(), upper);
    return it != names.end() && *it == upper ? static_cast<int>(it - names.begin()) : -1;
}

QStringList TorEventNamesOfMask(uint32_t aMask) {
    QStringList selected;
    const QStringList& names = TorEventNames();
    for (int i = 0; i < names.size(); ++i) {
        if (aMask & (1u << i))
            selected << names.at(i);
    }
    return selected;
}

std::optional<TTorEventLine> SplitTorEventLine(const QString& aLine) {
    const QString line = aLine.trimmed();
    if (!line.startsWith(QLatin1String("650 ")))
        return std::nullopt;
    QString rest = line.mid(4).trimmed();
    QString name;
    if (!CutAtBlank(rest, name))
        return std::nullopt;
    const int index = TorEventIndex(name);
    if (index < 0)
        return std::nullopt;
    return TTorEventLine {index, rest.trimmed()};
}

TTorNetworkLiveness TorNetworkLiveness(const QString& aText) {
    return WordOf<TTorNetworkLiveness>(aText.trimmed(), std::array {"UP", "DOWN"});
}

int TTorStatusEvent::Integer(const QString& aKey) const {
    bool ok = false;
    const int value = Values.value(aKey).toInt(&ok);
    return ok ? value : 0;
}

TTorRecommendation TTorStatusEvent::Recommendation() const {
    return WordOf<TTorRecommendation>(Text(QStringLiteral("RECOMMENDATION")), std::array {"ignore", "warn"});
}

TTorCircuitNotEstablishedReason TTorStatusEvent::CircuitReason() const {
    return WordOf<TTorCircuitNotEstablishedReason>(
        Text(QStringLiteral("REASON")),
        std::array {"EXTERNAL_ADDRESS", "DIR_ALL_UNREACHABLE", "CLOCK_JUMPED"});
}

TTorDangerousPortResult TTorStatusEvent::PortResult() const {
    return WordOf<TTorDangerousPortResult>(Text(QStringLiteral("RESULT")), std::array {"REJECT", "WARN"});
}

TTorDangerousSocksProtocol TTorStatusEvent::SocksProtocol() const {
    return WordOf<TTorDangerousSocksProtocol>(Text(QStringLiteral("PROTOCOL")),
                                              std::array {"SOCKS4", "SOCKS5"});
}

TTorDangerousVersionReason TTorStatusEvent::VersionReason() const {
    return WordOf<TTorDangerousVersionReason>(Text(QStringLiteral("REASON")),
                                              std::array {"NEW", "OBSOLETE", "UNRECOMMENDED"});
}

TTorBadLibEventBadness TTorStatusEvent::Badness() const {
    return WordOf<TTorBadLibEventBadness>(Text(QStringLiteral("BADNESS")),
                                          std::array {"BROKEN", "BUGGY", "SLOW"});
}

bool TTorStatusEvent::Recovered() const {
    return Text(QStringLiteral("RECOVERED")).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

std::optional<TTorStatusEvent> ParseTorStatusEvent(int aIndex, const QString& aText) {
    if (aIndex != StatusClientEvent && aIndex != StatusGeneralEvent && aIndex != StatusServerEvent)
        return std::nullopt;
    QString text = aText.trimmed();
    QString severityWord;
    if (!CutAtBlank(text, severityWord))
        return std::nullopt;
    text = text.trimmed();
    QString action;
    CutAtBlank(text, action);
    if (action.isEmpty() || aIndex == StatusServerEvent)
        return std::nullopt;
    for (const TActionRow& row : Actions()) {
        if (row.EventIndex != aIndex || action.compare(QLatin1String(row.Name), Qt::CaseInsensitive) != 0)
            continue;
        TTorStatusEvent event;
        event.Action = row.Action;
        event.Severity = WordOf<TTorStatusSeverity>(severityWord, std::array {"NOTICE", "WARN", "ERR"});
        event.Values = ReadArguments(text.trimmed(), row.Keys);
        return event;
    }
    return std::nullopt;
}

} // namespace tor
