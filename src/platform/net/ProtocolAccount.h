#pragma once

#include <chrono>
#include <cstdint>

#include <QString>

#include "platform/net/LineClient.h"

namespace plat {

// How a mail or news client secures its connection.
enum class TTLSUse {
    Plain,      // no TLS
    Implicit,   // TLS from the first byte
    Required,   // upgraded on the connection; a server that cannot upgrade fails the connection
    WhenOffered // upgraded when the server offers it
};

// How a mail client logs in.
enum class TAuthMethod {
    Default, // the protocol's plain login (POP3 USER/PASS, IMAP LOGIN, SMTP the best offered)
    APOP,    // POP3 only
    Plain,   // SASL PLAIN (IMAP, SMTP)
    CRAMMD5, // SASL CRAM-MD5: the password itself does not travel
    Login,   // SASL LOGIN
    None     // SMTP only: send without logging in
};

// One server of an account: where it is, who logs in and how the connection is secured. The
// password is kept only here and is never written to a log or an error text.
struct TProtocolAccount {
    QString Host;
    uint16_t Port {0};
    QString User;
    QString Password;
    TTLSUse TLS {TTLSUse::WhenOffered};
    TAuthMethod Auth {TAuthMethod::Default};
    // Lets a password travel over a connection without TLS; off unless the user chose it for the
    // account.
    bool AllowPlainTextPassword {false};
    int ConnectTimeoutMs {TSocketClient::DefaultConnectTimeoutMs};
    int ReadTimeoutMs {TSocketClient::DefaultReadTimeoutMs};
    // Longest time for connecting with the greeting and login, and for each command after it.
    int DeadlineMs {TSocketClient::DefaultDeadlineMs};
    // When everything done on the connection must have ended (the whole fetch's deadline).
    std::chrono::steady_clock::time_point OverallEnd {std::chrono::steady_clock::time_point::max()};
    // Trusted roots instead of the system store (tests); empty for the system store.
    QString CAFile;
    TSocketClient::TCertificateHook CertificateHook;

    // Whether a mechanism that sends the password itself (not a digest of it) may run over a
    // connection in this state.
    [[nodiscard]] bool MaySendPassword(bool aEncrypted) const { return aEncrypted || AllowPlainTextPassword; }
};

// Connects aLine to the account's server with its time-outs, deadline and certificate settings, with TLS
// from the first byte when the account says Implicit.
[[nodiscard]] TNetError ConnectAccount(TLineClient& aLine, const TProtocolAccount& aAccount);

// Why a password is not sent over a connection without TLS. A server that offered the upgrade the
// account did not take is named, so that the user knows to choose TLS rather than doubt the server.
[[nodiscard]] QString UnencryptedPasswordRefusal(bool aServerOffersTLS);

} // namespace plat
