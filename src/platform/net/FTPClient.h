#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/net/FTPDataListener.h"
#include "platform/net/LineClient.h"
#include "platform/net/SocketClient.h"

namespace plat {

// How the client passes an FTP proxy, as the proxy settings number them: 0 none, 1 USER with the
// user name and the site joined by "@", 2 SITE site, 3 OPEN site, 4 as 1 with the proxy's own user
// name and password, 5 transparent.
enum class TFTPProxyType { None = 0, UserSite = 1, Site = 2, Open = 3, UserPass = 4, Transparent = 5 };

// What a connection asks of the server beyond the login, as the connect settings say.
struct TFTPOptions {
    // Sent with ACCT when the server asks for an account (332).
    QString Account;
    // HOST with the server's name before the login (RFC 7151), for a host among several on one address.
    bool UseHOST = false;
    // The AUTH argument: TLS, SSL, TLS-C or TLS-P.
    QByteArray AuthCommand = "TLS";
    // IPv6 only (EPSV and EPRT), else any address the name has.
    bool IPv6 = false;
    // EPSV first; off goes to PASV at once (IPv4 only).
    bool Extensions = true;
    // The ports an active data connection listens on; 0 for any.
    uint16_t DataPortMin = 0;
    uint16_t DataPortMax = 0;
    // Longest wait for the server to connect back in active mode; below 1 takes the connect time-out.
    int ListenTimeoutMs = 0;
    // With TLS: data connections in the clear (PROT C) instead of encrypted (PROT P).
    bool ClearData = false;
    // With TLS: CCC after the login, and the commands go on in the clear once the server agrees.
    bool ClearCommands = false;
};

struct TFTPProxy {
    TFTPProxyType Type = TFTPProxyType::None;
    QString Host;
    uint16_t Port = 21;
    QString Username;
    QString Password;
};

// A blocking FTP client for one worker thread: login (directly or through an FTP proxy), explicit
// TLS (AUTH TLS) or implicit TLS (TLS from the first byte), then PBSZ 0 and PROT P so that the data
// is encrypted too (PROT C when the options ask for clear data, and CCC when they ask for clear
// commands after the login), every certificate checked; binary transfers over passive connections (EPSV,
// then PASV), MDTM, SIZE, REST, LIST and MLSD, STOR, and the folder and file commands. The data connection
// always goes to the address the control connection reached, never to an address a PASV answer names nor to
// another address of the host's name. Everything but Abort belongs to the thread that connects.
class TFTPClient {
public:
    // Takes each block of a transfer; false stops it.
    using TSink = std::function<bool(const QByteArray& aBlock)>;
    // Fills the next block of an upload; an empty block ends it, false stops it.
    using TSource = std::function<bool(QByteArray& aBlock)>;
    enum class TSecurity { None, ExplicitTLS, ImplicitTLS };
    // Passive: the client connects to the server for each transfer. Active: the server connects
    // back (PORT, or EPRT for IPv6); clear data only, so with encrypted data transfers stay passive.
    enum class TDataMode { Passive, Active };

    static constexpr uint16_t DefaultPort = 21;

    // The control connection's socket, for time-outs and trust settings (the data connections copy
    // them).
    [[nodiscard]] TSocketClient& Socket() { return FControl.Socket(); }
    void SetCAFile(const QString& aPath);
    void SetCertificateHook(TSocketClient::TCertificateHook aHook);
    void SetConnectTimeout(int aMs);
    void SetReadTimeout(int aMs);
    // Longest time for connecting with the login, and for each call after it (a transfer with its
    // data connection included); below 1 takes the socket's default.
    void SetDeadline(int aMs);
    // When every call must have ended, whatever its own deadline (the whole fetch's end).
    void SetOverallEnd(std::chrono::steady_clock::time_point aEnd);
    void SetSecurity(TSecurity aSecurity) { FSecurity = aSecurity; }
    void SetProxy(const TFTPProxy& aProxy) { FProxy = aProxy; }
    void SetDataMode(TDataMode aMode) { FDataMode = aMode; }
    void SetOptions(const TFTPOptions& aOptions) { FOptions = aOptions; }

    // Connects, secures and logs in; an empty user name logs in as "anonymous" with aPassword.
    [[nodiscard]] TNetError Connect(const QString& aHost, uint16_t aPort, const QString& aUsername,
                                    const QString& aPassword);
    [[nodiscard]] bool Connected() { return FControl.Socket().Connected(); }
    // The server's modification time of aPath (UTC).
    [[nodiscard]] TNetError FileDate(const QString& aPath, QDateTime& aDate);
    [[nodiscard]] TNetError Size(const QString& aPath, int64_t& aSize);
    // Retrieves aPath from byte aOffset on (REST) into aSink; a transfer over aMaxBytes fails with
    // TooLarge.
    [[nodiscard]] TNetError Retrieve(const QString& aPath, int64_t aOffset, int64_t aMaxBytes,
                                     const TSink& aSink);
    // The server's listing of the folder aPath, as it sends it, at most aMaxBytes.
    [[nodiscard]] TNetError List(const QString& aPath, int64_t aMaxBytes, QByteArray& aListing);
    // The server's machine listing (MLSD) of the folder aPath; ServerRefused when it has none.
    [[nodiscard]] TNetError ListMachine(const QString& aPath, int64_t aMaxBytes, QByteArray& aListing);
    // Stores what aSource gives as aPath (STOR), replacing a file of that name on the server.
    [[nodiscard]] TNetError Store(const QString& aPath, const TSource& aSource);
    [[nodiscard]] TNetError ChangeDir(const QString& aPath);
    [[nodiscard]] TNetError ChangeDirUp();
    [[nodiscard]] TNetError MakeDir(const QString& aPath);
    [[nodiscard]] TNetError RemoveDir(const QString& aPath);
    [[nodiscard]] TNetError Delete(const QString& aPath);
    // RNFR then RNTO.
    [[nodiscard]] TNetError Rename(const QString& aOldPath, const QString& aNewPath);
    // Whether the server's FEAT answer names aFeature (MLST, UTF8 ...); false when it has no FEAT.
    [[nodiscard]] bool HasFeature(const QByteArray& aFeature);
    // For a connection between commands: None while it stands. A server that closed it, or that
    // sent anything unasked (its 421 goodbye), ends it here; its words become the last reply.
    [[nodiscard]] TNetError CheckIdle();
    // Says goodbye (QUIT) when aNotify, then closes.
    void Disconnect(bool aNotify);
    // From any thread: ends the call in progress and the connection at once.
    void Abort();

    // The last reply of the server, code and text, for error messages.
    [[nodiscard]] const QString& LastReply() const { return FLastReply; }

private:
    // Reads one reply, multi-line ones to their end; aCode is 0 when it cannot be read.
    [[nodiscard]] TNetError ReadReply(int& aCode);
    // Sends aCommand and reads its reply.
    [[nodiscard]] TNetError Command(const QByteArray& aCommand, int& aCode);
    [[nodiscard]] TNetError Login(const QString& aHost, uint16_t aPort, const QString& aUsername,
                                  const QString& aPassword);
    [[nodiscard]] TNetError UserPass(const QString& aUsername, const QString& aPassword);
    [[nodiscard]] TNetError OpenDataConnection(TSocketClient& aData);
    [[nodiscard]] TNetError OpenActiveListener(TFTPDataListener& aListener);
    // Runs aCommand over a new data connection into aSink, or from aSource when given, and reads
    // the closing reply.
    [[nodiscard]] TNetError Transfer(const QByteArray& aCommand, int64_t aMaxBytes, const TSink& aSink,
                                     const TSource& aSource = {});
    // One command whose positive answer is aExpected (any 2xx when 0).
    [[nodiscard]] TNetError Simple(const QByteArray& aCommand, int aExpected = 0);
    [[nodiscard]] bool Secured() const { return FSecurity != TSecurity::None; }
    [[nodiscard]] bool DataEncrypted() const { return Secured() && !FOptions.ClearData; }
    // PBSZ and PROT after a secured login, then CCC when asked.
    [[nodiscard]] TNetError ProtectAfterLogin();
    // Reaches aHost:aPort over IPv6 when the options ask for it, else at any of its addresses.
    [[nodiscard]] TNetError ConnectControl(const QString& aHost, uint16_t aPort);
    // Gives a data connection the control connection's settings and its operation's deadline.
    void CopySettings(TSocketClient& aData) const;

    TLineClient FControl;
    TSocketClient* FData = nullptr;
    TFTPDataListener* FListener = nullptr;
    std::mutex FDataLock;
    QString FHost;
    // The numeric address of the control connection's peer, where data connections go.
    QString FPeerAddress;
    QString FCAFile;
    TSocketClient::TCertificateHook FCertificateHook;
    int FConnectTimeoutMs = TSocketClient::DefaultConnectTimeoutMs;
    int FReadTimeoutMs = TSocketClient::DefaultReadTimeoutMs;
    int FDeadlineMs = TSocketClient::DefaultDeadlineMs;
    TSecurity FSecurity = TSecurity::None;
    TDataMode FDataMode = TDataMode::Passive;
    TFTPProxy FProxy;
    TFTPOptions FOptions;
    bool FEPSVFailed = false;
    QString FLastReply;
    // The FEAT answer's lines, upper case; read once per connection.
    QList<QByteArray> FFeatures;
    bool FFeaturesRead = false;
};

} // namespace plat
