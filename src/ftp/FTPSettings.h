#pragma once

#include <cstdint>

#include <QString>

// The password an anonymous login gives, as the convention asks: an e-mail address that reaches
// nobody (the same as the bookmark store's anonymous sites).
inline constexpr const char* AnonymousFTPPassword = "guest@example.com";

// Whether aUser logs in anonymously: no name, or "anonymous" or "ftp" (RFC 1635).
[[nodiscard]] inline bool IsAnonymousFTPUser(const QString& aUser) {
    return aUser.isEmpty() || aUser.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0 ||
           aUser.compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0;
}

// Everything one FTP connection needs: the tab fills it from a bookmark or an address.
struct TFTPServerSettings {
    // 0 plain, 1 explicit TLS (AUTH TLS), 2 implicit TLS, 3 explicit TLS required.
    enum TUseTLS : int32_t { NoTLS = 0, ExplicitTLS = 1, ImplicitTLS = 2, RequireTLS = 3 };

    QString Name;
    QString Host;
    // Only the low 16 bits are used; 0 takes 21 (990 with implicit TLS).
    uint32_t Port = 0;
    // Empty: anonymous.
    QString UserName;
    QString Password;
    int32_t UseTLS = NoTLS;
    bool Passive = true;
    // Machine listings (MLSD) where the server offers them.
    bool UseMLSD = true;
    int32_t ReadTimeout = 60000;
    // Longest time for reaching the server and for a data connection to be made; 0 takes 60 s.
    int32_t ConnectTimeout = 0;
    // Longest silence of a transfer's data connection; 0 takes the read time-out.
    int32_t TransferTimeout = 0;
    // Longest time one command may take with its answer. A transfer has no such bound: it runs as
    // long as data keeps coming.
    int32_t CommandDeadline = 300000;
    // How often an idle connection is looked at, so that a server that drops it is seen at once.
    int32_t KeepAliveInterval = 15000;
    // Trusted roots instead of the system's; empty for the system's.
    QString CAFile;
    // The folder to enter first; empty for the server's.
    QString InitialDir;
    // IPv6 only (EPSV, EPRT); otherwise any address the host's name has.
    bool IPv6 = false;
    // Sent with ACCT when the server asks for an account.
    QString Account;
    // 0 automatic and 1 AUTH TLS, 2 AUTH SSL, 3 AUTH TLS-C, 4 AUTH TLS-P.
    int32_t AuthCommand = 0;
    // HOST before the login.
    bool UseHOST = false;
    // With TLS: CCC after the login, the commands then in the clear (for firewalls that must read
    // them), and the data in the clear too when ClearData.
    bool UseCCC = false;
    bool ClearData = false;
    // EPSV before PASV.
    bool UseExtensions = true;
    // The ports an active data connection listens on (both equal: a fixed one); 0 for any.
    uint16_t DataPortMin = 0;
    uint16_t DataPortMax = 0;
    // Longest wait for the server to connect back in active mode.
    int32_t ListenTimeout = 10000;
    // An FTP proxy the login goes through: 0 none, 1 USER user@site, 2 SITE, 3 OPEN, 4 USER and PASS
    // with the proxy's own login first, 5 transparent.
    int32_t ProxyType = 0;
    QString ProxyHost;
    uint32_t ProxyPort = 21;
    QString ProxyUserName;
    QString ProxyPassword;
};
