/*
 * Runs FTP sessions over one control connection, with a second connection for each transfer.
 * Commands go out as lines, and the three-digit code of the reply decides what happens next.
 * Connect takes the session through greeting, TLS, login and binary mode; Transfer then carries
 * downloads, listings and uploads alike. ReadReply leaves the text of the latest reply in
 * FLastReply, where methods that need more than the code pick it up before the next command
 * replaces it. Every command owes its reply: one left unread would be taken for the answer to the
 * next command.
 */
#include "platform/net/FTPClient.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QRegularExpression>
#include <QTimeZone>

namespace plat {

namespace {

constexpr int ReadChunk = 64 * 1024;
// A reply of more lines than this is not a reply.
constexpr int MaxReplyLines = 1000;

[[nodiscard]] bool Positive(int aCode) {
    return aCode >= 100 && aCode < 400;
}

// Runs aWait, a wait of the active data connection, for at most aMs and never past the deadline of
// the operation on aControl: the listener's socket has no deadline of its own.
template <typename TWait>
[[nodiscard]] TNetError WithinOperation(const TSocketClient& aControl, int aMs, const TWait& aWait) {
    // An operation with no time left does not start another wait.
    if (aControl.OperationLeftMs() == 0)
        return TNetError::DeadlinePassed;
    // A wait of 30000 ms with 12000 ms left of the operation is cut to 12000. A wait below 1 takes
    // the default first.
    const int waitMs =
        std::min(aMs > 0 ? aMs : TSocketClient::DefaultReadTimeoutMs, aControl.OperationLeftMs());
    const TNetError error = aWait(waitMs);
    // A time-out that used up the operation is reported as the deadline, since Transfer gives up
    // the control connection for that and not for an ordinary time-out.
    return error == TNetError::TimedOut && aControl.OperationLeftMs() == 0 ? TNetError::DeadlinePassed
                                                                           : error;
}

[[nodiscard]] QString SiteName(const QString& aHost, uint16_t aPort) {
    return aPort == TFTPClient::DefaultPort ? aHost : QStringLiteral("%1:%2").arg(aHost).arg(aPort);
}

} // namespace

// This setting and the ones below are kept in fields as well as handed to the control socket,
// because each transfer makes a new data socket that CopySettings has to equip.
void TFTPClient::SetCAFile(const QString& aPath) {
    FCAFile = aPath;
    FControl.Socket().SetCAFile(aPath);
}

void TFTPClient::SetCertificateHook(TSocketClient::TCertificateHook aHook) {
    // The copy comes first: after the move below aHook can no longer be relied on to hold the
    // hook.
    FCertificateHook = aHook;
    FControl.Socket().SetCertificateHook(std::move(aHook));
}

void TFTPClient::SetConnectTimeout(int aMs) {
    FConnectTimeoutMs = aMs;
    FControl.Socket().SetConnectTimeout(aMs);
}

void TFTPClient::SetReadTimeout(int aMs) {
    FReadTimeoutMs = aMs;
    FControl.Socket().SetReadTimeout(aMs);
}

void TFTPClient::SetDeadline(int aMs) {
    FDeadlineMs = aMs;
    FControl.Socket().SetDeadline(aMs);
}

void TFTPClient::SetOverallEnd(std::chrono::steady_clock::time_point aEnd) {
    FControl.Socket().SetOverallEnd(aEnd);
}

void TFTPClient::CopySettings(TSocketClient& aData) const {
    aData.SetCAFile(FCAFile);
    aData.SetCertificateHook(FCertificateHook);
    aData.SetConnectTimeout(FConnectTimeoutMs);
    aData.SetReadTimeout(FReadTimeoutMs);
    aData.SetDeadline(FDeadlineMs);
    // The overall end has no field of its own and is read back from the control socket.
    aData.SetOverallEnd(FControl.Socket().OverallEnd());
    aData.ShareOperation(FControl.Socket());
}

// Reads one whole reply, of one line or many. aCode stays 0 unless the result is None, and a code
// of refusal such as 550 still gives None: judging the code is up to the caller.
TNetError TFTPClient::ReadReply(int& aCode) {
    aCode = 0;
    QByteArray line;
    if (const TNetError error = FControl.ReadLine(line); error != TNetError::None)
        return error;
    static const QRegularExpression codeLine(QStringLiteral("^[1-5][0-9][0-9][ -]"));
    // The match also proves that the line has at least four characters, which the look at
    // character 3 below relies on.
    if (!codeLine.match(QString::fromLatin1(line.left(4))).hasMatch()) {
        // After a line that is no reply the place in the stream is unknown, so the connection is
        // not used further.
        FControl.Disconnect();
        return TNetError::ProtocolError;
    }
    FLastReply = QString::fromUtf8(line);
    if (line.at(3) == '-') {
        // A reply opened by "230-" runs until a line that starts with "230 ". Lines between may
        // begin with other digits and are skipped, and FLastReply ends up with the closing line.
        const QByteArray end = line.left(3) + ' ';
        for (int lines = 0;; ++lines) {
            if (lines >= MaxReplyLines) {
                FControl.Disconnect();
                return TNetError::ProtocolError;
            }
            if (const TNetError error = FControl.ReadLine(line); error != TNetError::None)
                return error;
            if (line.startsWith(end)) {
                FLastReply = QString::fromUtf8(line);
                break;
            }
        }
    }
    aCode = line.left(3).toInt();
    return TNetError::None;
}

TNetError TFTPClient::Command(const QByteArray& aCommand, int& aCode) {
    aCode = 0;
    if (const TNetError error = FControl.SendLine(aCommand); error != TNetError::None)
        return error;
    return ReadReply(aCode);
}

// Goes only as far as the server asks: a 230 to USER logs in without a password, and 332 may
// follow either USER or PASS.
TNetError TFTPClient::UserPass(const QString& aUsername, const QString& aPassword) {
    int code = 0;
    if (const TNetError error = Command("USER " + aUsername.toUtf8(), code); error != TNetError::None)
        return error;
    if (code == 331) {
        if (const TNetError error = Command("PASS " + aPassword.toUtf8(), code); error != TNetError::None)
            return error;
    }
    if (code == 332 && !FOptions.Account.isEmpty()) {
        if (const TNetError error = Command("ACCT " + FOptions.Account.toUtf8(), code);
            error != TNetError::None)
            return error;
    }
    // 202 is a success too: the server had no need of the last command.
    if (code == 230 || code == 202)
        return TNetError::None;
    // 331 or 332 left at this point means the server still wants something there is no answer for,
    // which counts as a failed login and not as a refusal.
    return code == 530 || code == 331 || code == 332 ? TNetError::LoginFailed : TNetError::ServerRefused;
}

TNetError TFTPClient::Login(const QString& aHost, uint16_t aPort, const QString& aUsername,
                            const QString& aPassword) {
    // The target as the proxy is to see it, with the port added just where it is not the default,
    // as in "host:2121".
    const QString site = SiteName(aHost, aPort);
    int code = 0;
    switch (FProxy.Type) {
    case TFTPProxyType::None:
        return UserPass(aUsername, aPassword);
    case TFTPProxyType::UserSite:
        return UserPass(aUsername + u'@' + site, aPassword);
    case TFTPProxyType::UserPass:
        // User "u" with proxy user "p" is sent as "u@p@host", and the two passwords are joined by
        // "@" in the same order.
        return UserPass(aUsername + u'@' + FProxy.Username + u'@' + site, aPassword + u'@' + FProxy.Password);
    case TFTPProxyType::Site:
    case TFTPProxyType::Open: {
        // A proxy without a user name is not logged in to; the target is named to it straight
        // away.
        if (!FProxy.Username.isEmpty()) {
            if (const TNetError error = UserPass(FProxy.Username, FProxy.Password); error != TNetError::None)
                return error;
        }
        const QByteArray verb = FProxy.Type == TFTPProxyType::Site ? "SITE " : "OPEN ";
        if (const TNetError error = Command(verb + site.toUtf8(), code); error != TNetError::None)
            return error;
        // Any code from 100 to 399 lets the login go on, so the proxy may answer with a completed
        // or an intermediate reply.
        if (!Positive(code))
            return TNetError::ServerRefused;
        return UserPass(aUsername, aPassword);
    }
    case TFTPProxyType::Transparent:
        // Two complete logins on one connection, the proxy's first; the target travels in the
        // second user name.
        if (const TNetError error = UserPass(FProxy.Username, FProxy.Password); error != TNetError::None)
            return error;
        return UserPass(aUsername + u'@' + site, aPassword);
    }
    return TNetError::ServerRefused;
}

TNetError TFTPClient::ConnectControl(const QString& aHost, uint16_t aPort) {
    const TSocketClient::TTLSStart tls = FSecurity == TSecurity::ImplicitTLS
                                             ? TSocketClient::TTLSStart::Implicit
                                             : TSocketClient::TTLSStart::Plain;
    if (!FOptions.IPv6)
        return FControl.Connect(aHost, aPort, tls);
    // The name is resolved here to force the address family. The first IPv6 address found is the
    // one tried, with no move to the next if it fails.
    addrinfo hints {};
    hints.ai_family = AF_INET6;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(aHost.toUtf8().constData(), nullptr, &hints, &found) != 0 || found == nullptr)
        return TNetError::ResolveFailed;
    char text[INET6_ADDRSTRLEN] = {};
    // The AF_INET6 hint makes the cast valid. The address is copied to text before the list that
    // owns it is freed.
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(found->ai_addr)->sin6_addr, text,
              sizeof(text));
    freeaddrinfo(found);
    FControl.Disconnect();
    FControl.StartOperation();
    return FControl.Socket().ConnectAt(QString::fromLatin1(text), aHost, aPort, tls);
}

TNetError TFTPClient::Connect(const QString& aHost, uint16_t aPort, const QString& aUsername,
                              const QString& aPassword) {
    // PASV names IPv4 ports only in the servers' own view; over IPv6 EPSV is the way.
    FEPSVFailed = !FOptions.Extensions && !FOptions.IPv6;
    FLastReply.clear();
    FFeatures.clear();
    FFeaturesRead = false;
    // A proxy counts only with both a type and a host. The connection then goes to the proxy,
    // while Login below still gets the real target.
    const bool proxied = FProxy.Type != TFTPProxyType::None && !FProxy.Host.isEmpty();
    FHost = proxied ? FProxy.Host : aHost;
    const uint16_t port =
        proxied ? (FProxy.Port != 0 ? FProxy.Port : DefaultPort) : (aPort != 0 ? aPort : DefaultPort);
    TNetError error = ConnectControl(FHost, port);
    // Data connections go to this address, so they reach the same machine as the control
    // connection even if the name has several addresses.
    FPeerAddress = FControl.Socket().PeerAddress();
    int code = 0;
    while (error == TNetError::None) {
        error = ReadReply(code);
        // 120: the server will be ready later; its 220 follows.
        if (code != 120)
            break;
    }
    // From here on each step runs only while error is None, so the first failure passes down to
    // the single Disconnect at the end.
    if (error == TNetError::None && code != 220)
        error = TNetError::ServerRefused;
    // A server that does not know HOST (500, 502) serves its only host: the login goes on.
    if (error == TNetError::None && FOptions.UseHOST)
        error = Command("HOST " + aHost.toUtf8(), code);
    // TLS starts before the login so that the user name and password are sent encrypted. A server
    // that does not accept it ends the attempt; there is no falling back to clear text.
    if (error == TNetError::None && FSecurity == TSecurity::ExplicitTLS) {
        error = Command("AUTH " + (FOptions.AuthCommand.isEmpty() ? QByteArray("TLS") : FOptions.AuthCommand),
                        code);
        if (error == TNetError::None && code != 234)
            error = TNetError::TLSUnavailable;
        if (error == TNetError::None)
            error = FControl.StartTLS();
    }
    if (error == TNetError::None)
        error = Login(aHost, aPort != 0 ? aPort : DefaultPort,
                      aUsername.isEmpty() ? QStringLiteral("anonymous") : aUsername, aPassword);
    if (error == TNetError::None && Secured())
        error = ProtectAfterLogin();
    if (error == TNetError::None) {
        // Binary type keeps the server from converting line ends, so that the bytes received are
        // those of the file.
        error = Command("TYPE I", code);
        if (error == TNetError::None && code != 200)
            error = TNetError::ServerRefused;
    }
    if (error != TNetError::None)
        FControl.Disconnect();
    return error;
}

// The protocol wants PBSZ before PROT, with 0 as its value under TLS. Its code is not looked at;
// the reply to PROT decides.
TNetError TFTPClient::ProtectAfterLogin() {
    int code = 0;
    if (const TNetError error = Command("PBSZ 0", code); error != TNetError::None)
        return error;
    if (const TNetError error = Command(FOptions.ClearData ? "PROT C" : "PROT P", code);
        error != TNetError::None)
        return error;
    if (code != 200)
        return TNetError::TLSUnavailable;
    // CCC takes the encryption off the control connection, so it makes sense only where that is
    // encrypted. By now the password has been sent.
    if (!FOptions.ClearCommands || !FControl.Socket().Encrypted())
        return TNetError::None;
    if (const TNetError error = Command("CCC", code); error != TNetError::None)
        return error;
    // A server that refuses keeps the commands encrypted, which is no reason to give up.
    return code == 200 ? FControl.EndTLS() : TNetError::None;
}

TNetError TFTPClient::FileDate(const QString& aPath, QDateTime& aDate) {
    FControl.StartOperation();
    int code = 0;
    if (const TNetError error = Command("MDTM " + aPath.toUtf8(), code); error != TNetError::None)
        return error;
    if (code != 213)
        return TNetError::ServerRefused;
    // "213 YYYYMMDDhhmmss", maybe with a fraction of seconds. Read as UTC throughout: a time read in
    // the local zone first could fall into its spring gap and move.
    static const QRegularExpression stamp(QStringLiteral("^213 ([0-9]{8})([0-9]{6})(?:\\.[0-9]+)?$"));
    // The closing line is matched as a whole, code included, so trailing text makes the reply
    // unusable.
    const QRegularExpressionMatch match = stamp.match(FLastReply.trimmed());
    if (!match.hasMatch())
        return TNetError::ProtocolError;
    const QDate day = QDate::fromString(match.captured(1), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(match.captured(2), QStringLiteral("hhmmss"));
    // The pattern checks digits only; month 13 or hour 25 is caught here.
    if (!day.isValid() || !time.isValid())
        return TNetError::ProtocolError;
    aDate = QDateTime(day, time, Qt::UTC);
    return TNetError::None;
}

TNetError TFTPClient::Size(const QString& aPath, int64_t& aSize) {
    FControl.StartOperation();
    int code = 0;
    if (const TNetError error = Command("SIZE " + aPath.toUtf8(), code); error != TNetError::None)
        return error;
    if (code != 213)
        return TNetError::ServerRefused;
    bool ok = false;
    // Skips the code and the blank: "213 1024" gives 1024. On any failure aSize keeps the value it
    // had.
    const qlonglong size = FLastReply.mid(4).trimmed().toLongLong(&ok);
    if (!ok || size < 0)
        return TNetError::ProtocolError;
    aSize = size;
    return TNetError::None;
}

// Asks the server for a port and connects to it. The data connection starts plain even in an
// encrypted session, as Transfer starts TLS after the command.
TNetError TFTPClient::OpenDataConnection(TSocketClient& aData) {
    int code = 0;
    uint16_t port = 0;
    if (!FEPSVFailed) {
        if (const TNetError error = Command("EPSV", code); error != TNetError::None)
            return error;
        // The port stands between delimiters, three before and one after, all the same printable
        // character: "(|||6446|)" gives 6446.
        static const QRegularExpression epsv(QStringLiteral("\\(([!-~])\\1\\1([0-9]{1,5})\\1\\)"));
        if (code == 229) {
            const QRegularExpressionMatch match = epsv.match(FLastReply);
            if (!match.hasMatch())
                return TNetError::ProtocolError;
            const uint number = match.captured(2).toUInt();
            // Five digits can reach 99999, so the range is checked before the cast, which would
            // wrap.
            if (number > 65535)
                return TNetError::ProtocolError;
            port = static_cast<uint16_t>(number);
        } else {
            // Remembered until the next Connect, so later transfers go straight to PASV.
            FEPSVFailed = true;
        }
    }
    // Not an else branch: a refusal of EPSV just above has to lead into PASV within the same call.
    if (FEPSVFailed) {
        if (const TNetError error = Command("PASV", code); error != TNetError::None)
            return error;
        if (code != 227)
            return TNetError::ServerRefused;
        // The address is not taken: a server could point the client anywhere with it.
        // Whole numbers only: a longer one cut to its first digits would name another port.
        static const QRegularExpression pasv(
            QStringLiteral("(?<![0-9])([0-9]+),([0-9]+),([0-9]+),([0-9]+),([0-9]+),([0-9]+)(?![0-9])"));
        const QRegularExpressionMatch match = pasv.match(FLastReply);
        if (!match.hasMatch())
            return TNetError::ProtocolError;
        // Each of the six numbers is one byte; a larger one would wrap the port to another one.
        for (int i = 1; i <= 6; ++i)
            if (match.capturedView(i).size() > 3 || match.captured(i).toUInt() > 255)
                return TNetError::ProtocolError;
        // The last two numbers are the high and low byte of the port: 4,210 gives 4 * 256 + 210 =
        // 1234.
        port = static_cast<uint16_t>(match.captured(5).toUInt() * 256 + match.captured(6).toUInt());
    }
    if (port == 0)
        return TNetError::ProtocolError;
    CopySettings(aData);
    return aData.ConnectAt(FPeerAddress, FHost, port, TSocketClient::TTLSStart::Plain);
}

// Sends one command that needs no data connection. An aExpected of 0 accepts any code from 200 to
// 299; another value accepts that code alone.
TNetError TFTPClient::Simple(const QByteArray& aCommand, int aExpected) {
    FControl.StartOperation();
    int code = 0;
    if (const TNetError error = Command(aCommand, code); error != TNetError::None)
        return error;
    const bool good = aExpected != 0 ? code == aExpected : code >= 200 && code < 300;
    return good ? TNetError::None : TNetError::ServerRefused;
}

TNetError TFTPClient::OpenActiveListener(TFTPDataListener& aListener) {
    // Listening comes first because the command has to name the port that was obtained.
    if (const TNetError error = aListener.Listen(FPeerAddress, FOptions.DataPortMin, FOptions.DataPortMax);
        error != TNetError::None)
        return error;
    int code = 0;
    if (const TNetError error = Command(aListener.PortCommand(), code); error != TNetError::None)
        return error;
    return code == 200 ? TNetError::None : TNetError::ServerRefused;
}

// Carries one transfer from the data connection to the closing reply. A source makes it an upload,
// otherwise blocks go to the sink. Either callback returns false to stop, which is reported as
// Aborted. aMaxBytes limits downloads only.
TNetError TFTPClient::Transfer(const QByteArray& aCommand, int64_t aMaxBytes, const TSink& aSink,
                               const TSource& aSource) {
    TSocketClient data;
    TFTPDataListener listener;
    {
        const std::lock_guard lock(FDataLock);
        // Makes the two local objects reachable for Abort on another thread while this call runs.
        FData = &data;
        FListener = &listener;
    }
    // The active listener only reads, and only clear data: uploads and encrypted data go passive.
    const bool active = FDataMode == TDataMode::Active && !DataEncrypted() && !aSource;
    // Either way the data connection is arranged before the command is sent, as the server needs
    // to know where the data will go.
    TNetError error = active ? OpenActiveListener(listener) : OpenDataConnection(data);
    int code = 0;
    if (error == TNetError::None)
        error = Command(aCommand, code);
    if (error == TNetError::None && code != 125 && code != 150)
        error = TNetError::ServerRefused;
    // A closing reply is owed only once the server has announced the transfer; waiting for one
    // after a refusal would hang until the time-out.
    const bool started = error == TNetError::None;
    // The server connects back after it has the command, so the accept cannot come earlier.
    if (started && active)
        error = WithinOperation(FControl.Socket(),
                                FOptions.ListenTimeoutMs > 0 ? FOptions.ListenTimeoutMs : FConnectTimeoutMs,
                                [&listener](int aMs) { return listener.Accept(aMs); });
    // The server starts TLS on the data connection once it has the command.
    if (started && !active && DataEncrypted())
        error = data.StartTLS();
    int64_t received = 0;
    bool stopped = false;
    while (error == TNetError::None && aSource) {
        QByteArray block;
        if (!aSource(block)) {
            stopped = true;
            break;
        }
        // An empty block is the source's way to say that the data is complete, while returning
        // false gives up the upload.
        if (block.isEmpty())
            break;
        error = data.Write(block);
    }
    while (error == TNetError::None && !aSource && !stopped) {
        QByteArray block;
        error = active ? WithinOperation(FControl.Socket(), FReadTimeoutMs,
                                         [&](int aMs) { return listener.Read(block, ReadChunk, aMs); })
                       : data.Read(block, ReadChunk);
        // The peer closing the data connection is how the end of a download is marked, so it is no
        // error here.
        if (error == TNetError::Closed) {
            error = TNetError::None;
            break;
        }
        if (error != TNetError::None)
            break;
        received += block.size();
        // Checked before the block is handed on, so the sink gets no more than aMaxBytes. With a
        // limit of 100000 and two blocks of 65536, the second brings the sum to 131072 and is
        // withheld.
        if (received > aMaxBytes) {
            error = TNetError::TooLarge;
            break;
        }
        if (!aSink(block)) {
            stopped = true;
            break;
        }
    }
    // The close tells the server that the upload is complete, so it must come before the wait for
    // the closing reply.
    if (aSource && error == TNetError::None && !stopped)
        data.Close();
    else if (aSource)
        data.Reset(); // an upload cut short: the server must not wait for the rest
    else
        data.Disconnect();
    listener.Close();
    {
        const std::lock_guard lock(FDataLock);
        // Withdrawn under the lock before the locals go out of scope, so Abort cannot reach a
        // destroyed object.
        FData = nullptr;
        FListener = nullptr;
    }
    // The reply is read even if the transfer failed, to keep later commands in step with their
    // replies. It changes the result only if nothing went wrong before.
    if (started && FControl.Socket().Connected()) {
        // The closing reply; after a transfer cut short the server may report it as failed.
        const TNetError reply = ReadReply(code);
        if (error == TNetError::None && !stopped) {
            if (reply != TNetError::None)
                error = reply;
            else if (code != 226 && code != 250)
                error = TNetError::ServerRefused;
        }
    }
    if (stopped && error == TNetError::None)
        error = TNetError::Aborted;
    // With the time used up the closing reply may still be on its way, so the connection cannot
    // serve another command.
    if (error == TNetError::DeadlinePassed)
        FControl.Disconnect();
    return error;
}

// REST applies to the transfer command that follows, so it is sent first. aMaxBytes counts the
// bytes of this transfer, not those skipped by aOffset.
TNetError TFTPClient::Retrieve(const QString& aPath, int64_t aOffset, int64_t aMaxBytes, const TSink& aSink) {
    FControl.StartOperation();
    int code = 0;
    if (aOffset > 0) {
        if (const TNetError error =
                Command("REST " + QByteArray::number(static_cast<qlonglong>(aOffset)), code);
            error != TNetError::None)
            return error;
        if (code != 350)
            return TNetError::ServerRefused;
    }
    return Transfer("RETR " + aPath.toUtf8(), aMaxBytes, aSink);
}

// The listing is gathered in memory, with aMaxBytes as its bound. If the transfer fails midway,
// aListing holds the part that had arrived.
TNetError TFTPClient::List(const QString& aPath, int64_t aMaxBytes, QByteArray& aListing) {
    FControl.StartOperation();
    aListing.clear();
    const QByteArray command = aPath.isEmpty() ? QByteArray("LIST") : "LIST " + aPath.toUtf8();
    return Transfer(command, aMaxBytes, [&aListing](const QByteArray& aBlock) {
        aListing.append(aBlock);
        return true;
    });
}

TNetError TFTPClient::ListMachine(const QString& aPath, int64_t aMaxBytes, QByteArray& aListing) {
    FControl.StartOperation();
    aListing.clear();
    const QByteArray command = aPath.isEmpty() ? QByteArray("MLSD") : "MLSD " + aPath.toUtf8();
    return Transfer(command, aMaxBytes, [&aListing](const QByteArray& aBlock) {
        aListing.append(aBlock);
        return true;
    });
}

TNetError TFTPClient::Store(const QString& aPath, const TSource& aSource) {
    FControl.StartOperation();
    // The limit of 0 and the empty sink are not used, since a source selects the upload loop.
    return Transfer("STOR " + aPath.toUtf8(), 0, {}, aSource);
}

TNetError TFTPClient::ChangeDir(const QString& aPath) {
    return Simple("CWD " + aPath.toUtf8());
}

TNetError TFTPClient::ChangeDirUp() {
    return Simple("CDUP");
}

TNetError TFTPClient::MakeDir(const QString& aPath) {
    return Simple("MKD " + aPath.toUtf8(), 257);
}

TNetError TFTPClient::RemoveDir(const QString& aPath) {
    return Simple("RMD " + aPath.toUtf8());
}

TNetError TFTPClient::Delete(const QString& aPath) {
    return Simple("DELE " + aPath.toUtf8());
}

TNetError TFTPClient::Rename(const QString& aOldPath, const QString& aNewPath) {
    // 350 means that the server has taken the old name and waits for the new one. RNTO must be the
    // very next command.
    if (const TNetError error = Simple("RNFR " + aOldPath.toUtf8(), 350); error != TNetError::None)
        return error;
    return Simple("RNTO " + aNewPath.toUtf8());
}

bool TFTPClient::HasFeature(const QByteArray& aFeature) {
    if (!FFeaturesRead) {
        // Set before asking, so a server that fails or refuses is asked once per Connect and later
        // calls answer from the empty list.
        FFeaturesRead = true;
        FControl.StartOperation();
        if (FControl.SendLine("FEAT") != TNetError::None)
            return false;
        // The feature lines are inside a multi-line 211 answer, which ReadReply skips: read here.
        QByteArray line;
        if (FControl.ReadLine(line) != TNetError::None || !line.startsWith("211"))
            return false;
        if (line.size() > 3 && line.at(3) == '-') {
            for (int lines = 0; lines < MaxReplyLines; ++lines) {
                if (FControl.ReadLine(line) != TNetError::None)
                    return false;
                if (line.startsWith("211 "))
                    break;
                // Trimmed because feature lines are indented, and in upper case because the
                // comparison below is exact.
                FFeatures.append(line.trimmed().toUpper());
            }
        }
    }
    const QByteArray wanted = aFeature.toUpper();
    return std::any_of(FFeatures.cbegin(), FFeatures.cend(), [&wanted](const QByteArray& aLine) {
        // The blank keeps a name from matching a longer one: "MLST" fits "MLST TYPE*;SIZE*;" but
        // not "MLSTX".
        return aLine == wanted || aLine.startsWith(wanted + ' ');
    });
}

// Looks without waiting whether the server has closed the connection or sent something unasked,
// such as a 421 farewell. Such text would be taken for the reply to the next command, so it is
// kept in FLastReply and the connection is dropped.
TNetError TFTPClient::CheckIdle() {
    if (!Connected())
        return TNetError::Closed;
    // The last command's deadline has nothing to do with a look at a quiet connection.
    FControl.StartOperation();
    QByteArray unasked;
    const TNetError error = FControl.Socket().ReadSome(unasked, ReadChunk, 0);
    if (error == TNetError::None && unasked.isEmpty())
        return TNetError::None;
    if (!unasked.isEmpty())
        FLastReply = QString::fromUtf8(unasked).trimmed();
    FControl.Disconnect();
    return error != TNetError::None ? error : TNetError::Closed;
}

void TFTPClient::Disconnect(bool aNotify) {
    if (aNotify && FControl.Socket().Connected()) {
        FControl.StartOperation();
        int code = 0;
        // The reply is awaited but its outcome is ignored, as the connection is closed in any
        // case.
        static_cast<void>(Command("QUIT", code));
    }
    FControl.Disconnect();
}

// Meant for another thread than the one in Transfer. Holding the lock during the calls keeps
// Transfer from returning, and its local objects alive, until both are done.
void TFTPClient::Abort() {
    FControl.Socket().Abort();
    const std::lock_guard lock(FDataLock);
    if (FData != nullptr)
        FData->Abort();
    if (FListener != nullptr)
        FListener->Abort();
}

} // namespace plat
