/*
 * Gives each error value a short fixed text, which the protocol clients put in brackets after what
 * they were doing.
 */
#include "platform/net/NetError.h"

namespace plat {

// The result points to a string literal, valid for the whole run and not to be freed.
const char* NetErrorName(TNetError aError) {
    // Without a default label, compilers that check enum switches can warn when a new value has no
    // text.
    switch (aError) {
    case TNetError::None:
        return "no error";
    case TNetError::ResolveFailed:
        return "host not found";
    case TNetError::ConnectFailed:
        return "connection failed";
    case TNetError::TimedOut:
        return "timed out";
    case TNetError::TLSFailed:
        return "TLS handshake failed";
    case TNetError::CertificateRejected:
        return "server certificate rejected";
    case TNetError::Closed:
        return "connection closed";
    case TNetError::Aborted:
        return "aborted";
    case TNetError::LineTooLong:
        return "line too long";
    case TNetError::ProtocolError:
        return "protocol error";
    case TNetError::ServerRefused:
        return "refused by the server";
    case TNetError::TLSUnavailable:
        return "no TLS";
    case TNetError::LoginFailed:
        return "login failed";
    case TNetError::TooLarge:
        return "answer too large";
    case TNetError::DeadlinePassed:
        return "the server took longer than the deadline";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "unknown error";
}

} // namespace plat
