#pragma once

namespace plat {

// Why a socket or protocol client call failed.
enum class TNetError {
    None,
    ResolveFailed,       // the host name has no address
    ConnectFailed,       // refused or unreachable
    TimedOut,            // connecting, or the server stayed silent longer than the read time-out
    TLSFailed,           // the handshake failed, or TLS was asked of a plain connection twice
    CertificateRejected, // the server certificate failed its check and the hook did not accept it
    Closed,              // the server closed the connection, or the call needed a connection
    Aborted,             // Abort was called
    LineTooLong,         // a line longer than the cap; the connection is out of step and closed
    ProtocolError,       // an answer the client cannot read, or data injected before a TLS upgrade
    ServerRefused,       // the server answered with an error code
    TLSUnavailable,      // the connection lacks the TLS it needs: the server offers no upgrade the
                         // account demands, or a password would travel unencrypted
    LoginFailed,         // the server refused the user name or password
    TooLarge,            // an answer over its size cap; dropped, and read to its end where the
                         // connection goes on
    DeadlinePassed       // the operation took longer than its deadline; the connection is closed
};

// A short English name of aError for logs and error texts.
[[nodiscard]] const char* NetErrorName(TNetError aError);

} // namespace plat
