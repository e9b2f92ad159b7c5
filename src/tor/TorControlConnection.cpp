/*
 * Speaks tor's line-based control protocol over one plain TCP connection. Each command goes
 * through Send, which logs a masked form, writes the bytes and reads lines until the final one of
 * the reply. Asynchronous events that arrive in between are handed to the event sink and kept out
 * of the reply. A failed exchange gives a default-constructed reply, and malformed or oversized
 * replies also close the connection, because the next command could otherwise be paired with
 * leftover lines. An event connection uses ReadEventLine instead, which waits without a reply
 * deadline.
 */
#include "tor/TorControlConnection.h"

#include <climits>
#include <utility>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tor {

// Wraps the value in double quotes and puts a backslash before each quote or backslash, so a"b\c
// becomes "a\"b\\c". CR, LF and NUL yield nothing, since a line end would cut the command in two.
std::optional<QByteArray> QuoteTorValue(const QString& aValue) {
    const QByteArray utf8 = aValue.toUtf8();
    QByteArray quoted;
    quoted.reserve(utf8.size() + 2);
    quoted += '"';
    for (const char c : utf8) {
        if (c == '\r' || c == '\n' || c == '\0')
            return std::nullopt;
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

namespace {

// The options whose values are proxy passwords (HTTPProxyAuthenticator: the directory proxy).
constexpr QLatin1StringView SecretOptions {
    "Socks5ProxyPassword|HTTPSProxyAuthenticator|HTTPProxyAuthenticator"};

// Replaces the value of every "Option=value" naming a secret option by "...". A quoted value may
// hold blanks and escaped quotes; a plain one runs to the next blank.
QString WithoutSecretValues(QString aText) {
    // The quoted form has to be tried first: for Socks5ProxyPassword="a b", the plain form would
    // stop at the blank and leave b" in the log.
    static const QRegularExpression secret(u"\\b("_s + SecretOptions + uR"()=("(?:[^"\\]|\\.)*"|\S*))"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    return aText.replace(secret, QStringLiteral("\\1=..."));
}

} // namespace

QString TorLoggedCommand(const QByteArray& aLine) {
    // Tor takes command keywords in any case.
    if (aLine.trimmed().toUpper().startsWith("AUTHENTICATE"))
        return QStringLiteral("AUTHENTICATE...");
    return WithoutSecretValues(QString::fromUtf8(aLine));
}

QString TorLoggedReplyLine(const QString& aLine) {
    // Torrc text (GETINFO config-text) writes an option as "Option value".
    static const QRegularExpression torrcLine(u"^(\\s*(?:"_s + SecretOptions + u")\\s)\\s*\\S.*$"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    // Two passes cover both spellings. The second is anchored to the line start, which fits data
    // block lines because they carry no reply code: "Socks5ProxyPassword a b" becomes
    // "Socks5ProxyPassword ...".
    QString text = WithoutSecretValues(aLine);
    return text.replace(torrcLine, QStringLiteral("\\1..."));
}

TTorControlConnection::TTorControlConnection(TLogSink aLog, TEventSink aEvents)
    : FLog(std::move(aLog)), FEvents(std::move(aEvents)) {
    FClient.Socket().SetReadTimeout(ReplyTimeoutMs);
}

void TTorControlConnection::SetReplyDeadline(int aMs) {
    FReplyDeadlineMs = aMs > 0 ? aMs : DefaultReplyDeadlineMs;
}

bool TTorControlConnection::Connect(const QString& aHost, uint16_t aPort, int aTimeoutMs) {
    FClient.Socket().SetConnectTimeout(aTimeoutMs);
    // Lifts the deadline an earlier command may have left on this socket; Send sets a new one for
    // each command.
    FClient.Socket().SetDeadline(INT_MAX);
    return FClient.Connect(aHost, aPort, plat::TSocketClient::TTLSStart::Plain) == plat::TNetError::None;
}

void TTorControlConnection::Disconnect() {
    FClient.Disconnect();
}

bool TTorControlConnection::Connected() const {
    return FClient.Socket().Connected();
}

void TTorControlConnection::Abort() {
    FClient.Socket().Abort();
}

bool TTorControlConnection::Authenticate(const QString& aPassword) {
    const std::optional<QByteArray> quoted = QuoteTorValue(aPassword);
    if (!quoted)
        return false;
    // The second argument is what the log receives, so the password itself is not written there.
    return Send("AUTHENTICATE " + *quoted, QStringLiteral("AUTHENTICATE...")).Ok();
}

TTorReply TTorControlConnection::Command(const QByteArray& aLine) {
    // An embedded line end would make tor see two commands and send two replies, and the second
    // would be taken for the answer to the next command.
    if (aLine.contains('\r') || aLine.contains('\n') || aLine.contains('\0'))
        return {};
    return Send(aLine, TorLoggedCommand(aLine));
}

TTorReply TTorControlConnection::LoadConf(const QString& aText) {
    QByteArray wire = "+LOADCONF\r\n";
    for (QByteArray line : aText.toUtf8().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A lone CR could end the block early for a reader that takes it as a line end.
        if (line.contains('\r') || line.contains('\0'))
            return {};
        // A line holding only a dot ends the block, so leading dots are doubled: ".x" travels as
        // "..x" and tor removes the extra one.
        if (line.startsWith('.'))
            line.prepend('.');
        wire += line + "\r\n";
    }
    // Send appends the CRLF that completes this terminating line.
    wire += ".";
    return Send(wire, QStringLiteral("+LOADCONF"));
}

bool TTorControlConnection::Quit() {
    if (!Connected())
        return false;
    if (FLog)
        FLog({QStringLiteral("QUIT")});
    // True means only that the line was sent; tor's answer is not read.
    return FClient.SendLine("QUIT") == plat::TNetError::None;
}

bool TTorControlConnection::ReadEventLine(QString& aLine) {
    // An event reader waits as long as tor is quiet.
    FClient.Socket().SetReadTimeout(INT_MAX);
    FClient.Socket().SetDeadline(INT_MAX);
    FClient.StartOperation();
    QByteArray line;
    const plat::TNetError error = FClient.ReadLine(line);
    // Restored before the error check, so later commands get the reply timeout back on both paths.
    FClient.Socket().SetReadTimeout(ReplyTimeoutMs);
    if (error != plat::TNetError::None)
        return false;
    aLine = QString::fromUtf8(line);
    return true;
}

TTorReply TTorControlConnection::Send(const QByteArray& aWire, const QString& aLogged) {
    if (!Connected())
        return {};
    if (FLog)
        FLog({aLogged});
    FClient.Socket().SetDeadline(FReplyDeadlineMs);
    FClient.StartOperation();
    // Callers refused CR and LF already; only the data block of +LOADCONF holds line ends.
    if (FClient.SendRaw(aWire + "\r\n") != plat::TNetError::None)
        return {};
    TTorReply reply = ReadReply();
    if (FLog && !reply.Lines.isEmpty()) {
        QStringList logged;
        for (const QString& line : reply.Lines)
            logged << TorLoggedReplyLine(line);
        FLog(logged);
    }
    return reply;
}

void TTorControlConnection::Close(const QString& aReason) {
    FClient.Disconnect();
    if (FLog)
        FLog({aReason});
}

bool TTorControlConnection::ReadReplyLine(QByteArray& aLine) {
    const plat::TNetError error = FClient.ReadLine(aLine);
    // Closing is needed here because the rest of a late reply would still arrive and be read as
    // the answer to the next command.
    if (error == plat::TNetError::DeadlinePassed) {
        Close(QStringLiteral("tor's reply took longer than %1 s: the control connection was closed")
                  .arg(FReplyDeadlineMs / 1000.0));
        return false;
    }
    if (error != plat::TNetError::None)
        return false;
    // The 2 stands for the CRLF, which ReadLine has already removed. Both counters run across the
    // whole ReadReply call, so data lines and events arriving within a reply count towards the
    // limits too.
    FReplyBytes += aLine.size() + 2;
    if (++FReplyLines > MaxReplyLines || FReplyBytes > MaxReplyBytes) {
        Close(QStringLiteral("tor's reply was longer than %1 lines or %2 MB: the control connection was "
                             "closed")
                  .arg(MaxReplyLines)
                  .arg(MaxReplyBytes / (1024 * 1024)));
        return false;
    }
    return true;
}

bool TTorControlConnection::ReadDataBlock(QStringList* aLines) {
    for (;;) {
        QByteArray data;
        if (!ReadReplyLine(data))
            return false;
        if (data == ".")
            return true;
        // Undoes the sender's dot doubling, so "..x" is stored as ".x". With a null aLines the
        // block is still read to its end, which keeps the stream in step.
        if (aLines != nullptr)
            aLines->append(QString::fromUtf8(data.startsWith("..") ? data.mid(1) : data));
    }
}

// Collects lines until one has a blank after its code. For "250+config-text=", two data lines, "."
// and "250 OK", the reply holds four lines and code 250; the lone dot is dropped.
TTorReply TTorControlConnection::ReadReply() {
    TTorReply reply;
    FReplyLines = 0;
    FReplyBytes = 0;
    for (;;) {
        QByteArray line;
        if (!ReadReplyLine(line))
            return {};
        // The shortest valid line is three digits and a separator, and at(3) below relies on that
        // length.
        if (line.size() < 4) {
            FClient.Disconnect();
            return {};
        }
        bool numeric = false;
        const int code = line.left(3).toInt(&numeric);
        if (!numeric) {
            FClient.Disconnect();
            return {};
        }
        const char separator = line.at(3);
        // Codes 600 to 699 are events, such as 650, and may come before or between the lines of a
        // reply.
        if (code / 100 == 6) {
            if (FEvents)
                FEvents(QString::fromUtf8(line));
            // Its data lines are no reply's lines.
            if (separator == '+' && !ReadDataBlock(nullptr))
                return {};
            continue;
        }
        // Reply lines keep their code and separator, while data block lines are stored bare.
        reply.Lines << QString::fromUtf8(line);
        if (separator == '+') {
            // A data block: its lines up to the lone dot belong to this reply line.
            if (!ReadDataBlock(&reply.Lines))
                return {};
        } else if (separator == ' ') {
            // The code is taken from the final line; those of earlier lines are not compared with
            // it.
            reply.Code = code;
            return reply;
        } else if (separator != '-') {
            FClient.Disconnect();
            return {};
        }
    }
}

} // namespace tor
