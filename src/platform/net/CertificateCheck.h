#pragma once

#include <QByteArray>
#include <QString>

using X509_STORE_CTX = struct x509_store_ctx_st;

namespace plat {

// Where a server certificate check stopped.
enum class TCertificateStage {
    None,          // no check ran (plain http, or a reused connection's check was reset)
    Verified,      // the chain reaches a trusted root and the certificate names the host
    NoCertificate, // the server sent no certificate that could be read
    Chain,         // the chain failed: unknown issuer, self-signed, expired, revoked, ...
    HostMismatch   // the chain is sound but the certificate names other hosts
};

// The outcome of the check of one TLS connection's server certificate.
struct TCertificateCheck {
    TCertificateStage Stage {TCertificateStage::None};
    // The host the certificate had to name (an address literal without brackets).
    QString Host;
    // SHA-256 over the server certificate's DER bytes (32 bytes; empty without a certificate). It
    // alone tells certificates apart: the texts below are for showing the certificate.
    QByteArray Fingerprint;
    // The serial number (its magnitude, "-" before a negative one), the DER-encoded issuer and the
    // DER-encoded subject, each as upper-case hex; empty without a certificate.
    QString SerialNumber;
    QString Issuer;
    QString Subject;
    // The subject in OpenSSL's one-line form ("/C=DE/O=Example/CN=example.com").
    QString SubjectName;
    // OpenSSL's X509_V_ERR code and its text; 0 and empty when verified.
    int ErrorCode {0};
    QString ErrorText;
    // True when a failed check was accepted by the caller's certificate hook.
    bool AcceptedByHook {false};

    [[nodiscard]] bool Passed() const { return Stage == TCertificateStage::Verified || AcceptedByHook; }
};

// Reads the server certificate of aStoreContext into a record for aHost without verifying it:
// Stage None with the fingerprint and the texts filled, or NoCertificate.
[[nodiscard]] TCertificateCheck ReadServerCertificate(X509_STORE_CTX* aStoreContext, const QString& aHost);

// Verifies the chain in aStoreContext against its trust store and checks that the server
// certificate names aHost (a DNS name or an address literal; partial wildcards are not honoured).
// Leaves the store context's error as OpenSSL set it. The record carries what
// ReadServerCertificate reads.
[[nodiscard]] TCertificateCheck VerifyServerCertificate(X509_STORE_CTX* aStoreContext, const QString& aHost);

} // namespace plat
