#pragma once

#include <cstdint>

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
    // OpenSSL's X509_V_ERR code and its text; 0 and empty when verified. Of several failures, the
    // first one of the chain, else the name mismatch.
    int ErrorCode {0};
    QString ErrorText;
    // Every failure found, as CertTrust error status bits (the chain's), the information bits
    // (CertTrust::InfoIsSelfSigned) and the check's own failure (CertTrust::Custom...).
    uint32_t ErrorStatus {0};
    uint32_t InfoStatus {0};
    uint32_t CustomError {0};
    // A chain was built up from the server certificate, whatever its trust.
    bool ChainBuilt {false};
    // True when a failed check was accepted by the caller's certificate hook.
    bool AcceptedByHook {false};

    [[nodiscard]] bool Passed() const { return Stage == TCertificateStage::Verified || AcceptedByHook; }
};

// Reads the server certificate of aStoreContext into a record for aHost without verifying it:
// Stage None with the fingerprint and the texts filled, or NoCertificate.
[[nodiscard]] TCertificateCheck ReadServerCertificate(X509_STORE_CTX* aStoreContext, const QString& aHost);

// Verifies the chain in aStoreContext against its trust store and checks that the server
// certificate names aHost (RFC 6125 as OpenSSL's host check reads it: subject alternative names
// before the common name, a wildcard only as the whole left-most label, an address literal only
// against address entries). Every failure is collected into the status bits; the store context's
// error is left at the first one. The record carries what ReadServerCertificate reads.
[[nodiscard]] TCertificateCheck VerifyServerCertificate(X509_STORE_CTX* aStoreContext, const QString& aHost);

} // namespace plat
