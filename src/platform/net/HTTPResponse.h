#pragma once

#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/net/CertificateCheck.h"

namespace plat {

// Why a request ended without a complete response. The caller decides what an HTTP status means.
enum class THTTPError {
    None,
    InvalidRequest,    // the address cannot be parsed
    UnsupportedScheme, // not http or https
    ResolveFailed,
    ConnectFailed,
    ConnectTimeout,
    ProxyFailed,
    TLSFailed,           // the handshake failed for another reason than the certificate
    CertificateRejected, // see THTTPResponse::Certificate
    SendFailed,
    ReceiveFailed,       // the connection broke while the answer was read
    ReadTimeout,         // nothing arrived for the read time-out
    DeadlinePassed,      // the whole request took longer than its deadline
    ProtocolError,       // the answer is not HTTP, or its headers are too large
    DecompressionFailed, // the body did not inflate
    BodyTooLarge,        // the body passed the size cap
    BodyWriteFailed,     // the body stream refused bytes
    StoppedByHeaderHook,
    Aborted, // Abort from another thread, or the work hook said stop
    Failed
};

enum class THTTPVersion { Unknown, HTTP10, HTTP11, HTTP2 };

struct THTTPResponse {
    THTTPError Error {THTTPError::None};
    QString ErrorText;

    // From the status line of the final response; 0 and empty when none arrived.
    int Code {0};
    QString ReasonPhrase;
    THTTPVersion Version {THTTPVersion::Unknown};
    // In the order received, names as the server spelled them; folded lines are joined.
    QList<QPair<QByteArray, QByteArray>> Headers;
    // Whether the server lets the connection stay open after this answer.
    bool KeepAlive {false};

    // For a 3xx with a Location: the absolute target and its lower-case scheme. Never fetched.
    QString RedirectURL;
    QString RedirectScheme;

    // Body bytes handed to the stream (after inflating).
    int64_t BodySize {0};
    // The check of the connection's server certificate (https only).
    TCertificateCheck Certificate;

    [[nodiscard]] bool Completed() const { return Error == THTTPError::None; }
    // The first value of the header aName (case-insensitive), trimmed; empty when absent.
    [[nodiscard]] QByteArray HeaderValue(QByteArrayView aName) const;
    // Every value of the header aName, trimmed, in order (Set-Cookie comes many times).
    [[nodiscard]] QList<QByteArray> HeaderValues(QByteArrayView aName) const;
};

} // namespace plat
