#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include <QList>
#include <QSslCertificate>

#include "platform/cef/CefTypes.h"

class QUrl;

namespace plat {

// The security of a navigation's connection. Qt WebEngine reports a certificate only when it has
// errors, and neither the protocol version nor mixed content: a connection of a secure scheme is
// secure, its status holds the errors of a certificate the owner accepted for its host (CERT_STATUS_*
// bits; test them with IsCertStatusError, never as a range of numbers), and its certificate is the
// one of those errors, null otherwise.
class TCefSSLStatus {
public:
    TCefSSLStatus(bool aSecure, uint32_t aCertStatus, QList<QSslCertificate> aChain)
        : FSecure(aSecure), FCertStatus(aCertStatus), FChain(std::move(aChain)) {}

    // The CERT_STATUS_* bit of one of Qt's certificate errors (the runtime's network error numbers);
    // CERT_STATUS_INVALID for an error it does not know.
    [[nodiscard]] static uint32_t CertStatusOfError(int32_t aNetError);
    // Secure for https and wss.
    [[nodiscard]] static bool IsSecureScheme(const QUrl& aUrl);

    [[nodiscard]] bool IsSecureConnection() const { return FSecure; }
    [[nodiscard]] uint32_t GetCertStatus() const { return FCertStatus; }
    [[nodiscard]] TCefSSLVersion GetSSLVersion() const {
        return TCefSSLVersion::SSL_CONNECTION_VERSION_UNKNOWN;
    }
    [[nodiscard]] uint32_t GetContentStatus() const { return SSL_CONTENT_NORMAL_CONTENT; }
    // The server's certificate, first of its chain; null when Qt gave none.
    [[nodiscard]] QSslCertificate GetX509Certificate() const { return FChain.value(0); }
    [[nodiscard]] const QList<QSslCertificate>& Chain() const { return FChain; }

private:
    bool FSecure;
    uint32_t FCertStatus;
    QList<QSslCertificate> FChain;
};

using ICefSSLStatus = std::shared_ptr<TCefSSLStatus>;

} // namespace plat
