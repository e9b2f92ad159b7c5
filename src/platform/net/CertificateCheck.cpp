/*
 * Turns OpenSSL's verification of one server certificate into a TCertificateCheck.
 * VerifyServerCertificate has ReadServerCertificate fill in the descriptive fields, sets the host
 * to match, then runs X509_verify_cert with CollectFailure as its callback. The callback passes
 * each reported error to a TFailures on the verifying function's stack, which it reaches through a
 * thread-local pointer. Stage, error code and status bits are then derived from what was
 * collected, and the chosen error is written back to the store context.
 */
#include "platform/net/CertificateCheck.h"

#include "platform/net/CertificateTrust.h"

#include <arpa/inet.h>

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace plat {
namespace {

// Decides between OpenSSL's address match and its name match. The buffer has the size of an IPv6
// address, which also holds the 4 bytes of IPv4. An IPv6 literal in brackets is not recognised, so
// the host has to come without them.
bool IsAddressLiteral(const QByteArray& aHost) {
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, aHost.constData(), address) == 1 ||
           inet_pton(AF_INET6, aHost.constData(), address) == 1;
}

QString HexText(const unsigned char* aBytes, int aSize) {
    if (aBytes == nullptr || aSize <= 0)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(aBytes), aSize).toHex().toUpper());
}

// ASN1_INTEGER stores the magnitude as bytes and the sign in its type, so the sign is added by
// hand: bytes 0A 1B give "0A1B", or "-0A1B" for the negative type.
QString SerialNumberText(const ASN1_INTEGER* aSerial) {
    if (aSerial == nullptr)
        return {};
    const QString magnitude = HexText(ASN1_STRING_get0_data(aSerial), ASN1_STRING_length(aSerial));
    return ASN1_STRING_type(aSerial) == V_ASN1_NEG_INTEGER ? u'-' + magnitude : magnitude;
}

// The encoded bytes still belong to aName, so they are copied into the text and not freed.
QString EncodedNameText(const X509_NAME* aName) {
    const unsigned char* encoded = nullptr;
    size_t size = 0;
    if (aName == nullptr || X509_NAME_get0_der(aName, &encoded, &size) != 1)
        return {};
    return HexText(encoded, static_cast<int>(size));
}

QString OneLineNameText(const X509_NAME* aName) {
    if (aName == nullptr)
        return {};
    // Given no buffer, OpenSSL allocates the line itself, and it has to be released with
    // OPENSSL_free.
    char* line = X509_NAME_oneline(aName, nullptr, 0);
    if (line == nullptr)
        return {};
    QString text = QString::fromUtf8(line);
    OPENSSL_free(line);
    return text;
}

// The failures of one verification, collected by CollectFailure while X509_verify_cert runs on
// this thread.
struct TFailures {
    uint32_t ErrorStatus = 0;
    int FirstChainError = X509_V_OK;
    int NameMismatch = X509_V_OK;

    // The first error of each kind is kept, while every chain error adds its bit. Expiry followed
    // by a self-signed root gives ErrorStatus 0x01 | 0x20 = 0x21, with the expiry as
    // FirstChainError.
    void Add(int aError) {
        if (CertTrust::IsNameMismatch(aError)) {
            if (NameMismatch == X509_V_OK)
                NameMismatch = aError;
            return;
        }
        ErrorStatus |= CertTrust::ErrorStatusBit(aError);
        if (FirstChainError == X509_V_OK)
            FirstChainError = aError;
    }
    [[nodiscard]] bool Empty() const { return FirstChainError == X509_V_OK && NameMismatch == X509_V_OK; }
};

// Set only around X509_verify_cert; while it is null, CollectFailure passes OpenSSL's verdict on
// unchanged. Being per thread, it keeps verifications on different threads from mixing their
// errors.
thread_local TFailures* tFailures = nullptr;

// Notes each failure and lets the verification go on, so that every failure is found; the result
// is decided from the collected failures, not from X509_verify_cert's answer alone.
int CollectFailure(int aOK, X509_STORE_CTX* aStoreContext) {
    if (aOK != 1 && tFailures != nullptr) {
        tFailures->Add(X509_STORE_CTX_get_error(aStoreContext));
        return 1;
    }
    return aOK;
}

} // namespace

TCertificateCheck ReadServerCertificate(X509_STORE_CTX* aStoreContext, const QString& aHost) {
    TCertificateCheck check;
    check.Host = aHost;
    // Borrowed from the store context, which goes on owning it.
    X509* certificate = aStoreContext != nullptr ? X509_STORE_CTX_get0_cert(aStoreContext) : nullptr;
    if (certificate == nullptr) {
        check.Stage = TCertificateStage::NoCertificate;
        check.CustomError = CertTrust::CustomLoadFailed;
        check.ErrorCode = X509_V_ERR_UNSPECIFIED;
        check.ErrorText = QStringLiteral("no server certificate");
        return check;
    }

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    // If the digest fails, Fingerprint stays empty although a certificate was read.
    if (X509_digest(certificate, EVP_sha256(), digest, &digestSize) == 1)
        check.Fingerprint = QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(digestSize));
    check.SerialNumber = SerialNumberText(X509_get0_serialNumber(certificate));
    check.Issuer = EncodedNameText(X509_get_issuer_name(certificate));
    check.Subject = EncodedNameText(X509_get_subject_name(certificate));
    check.SubjectName = OneLineNameText(X509_get_subject_name(certificate));
    return check;
}

TCertificateCheck VerifyServerCertificate(X509_STORE_CTX* aStoreContext, const QString& aHost) {
    TCertificateCheck check = ReadServerCertificate(aStoreContext, aHost);
    if (check.Stage == TCertificateStage::NoCertificate) {
        if (aStoreContext != nullptr)
            X509_STORE_CTX_set_error(aStoreContext, X509_V_ERR_UNSPECIFIED);
        return check;
    }
    X509* certificate = X509_STORE_CTX_get0_cert(aStoreContext);
    // This compares names and extensions without checking the signature, and the bit is
    // information only: it has no influence on Stage.
    if (X509_check_issued(certificate, certificate) == X509_V_OK)
        check.InfoStatus |= CertTrust::InfoIsSelfSigned;

    // The host check runs inside the chain verification, so one pass finds both kinds of failure.
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(aStoreContext);
    // With this flag "*.example.com" can match, but "w*.example.com" cannot.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    const QByteArray host = aHost.toUtf8();
    const bool isAddress = IsAddressLiteral(host);
    // The empty host has to be excluded here: OpenSSL takes an empty name as a request to clear
    // the host list, and would then verify without any name check.
    const bool hostSet = !host.isEmpty() &&
                         (isAddress ? X509_VERIFY_PARAM_set1_ip_asc(param, host.constData())
                                    : X509_VERIFY_PARAM_set1_host(param, host.constData(), host.size())) == 1;

    TFailures failures;
    // Without a host that could be set nothing can match; the chain is still built for its status.
    if (!hostSet)
        failures.Add(X509_V_ERR_HOSTNAME_MISMATCH);
    X509_STORE_CTX_set_verify_cb(aStoreContext, CollectFailure);
    tFailures = &failures;
    const int verified = X509_verify_cert(aStoreContext);
    // The record is a local of this function, so the pointer must not outlive the call.
    tFailures = nullptr;
    const STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(aStoreContext);
    check.ChainBuilt = verified >= 0 && chain != nullptr && sk_X509_num(chain) > 0;
    // Both conditions are needed. CollectFailure answers 1 to each error, so X509_verify_cert can
    // return 1 for an expired certificate; the collected errors then show the failure.
    if (verified == 1 && failures.Empty()) {
        check.Stage = TCertificateStage::Verified;
        return check;
    }
    if (failures.Empty()) // a failure without a reason is still a failure
        failures.Add(X509_V_ERR_UNSPECIFIED);

    check.ErrorStatus = failures.ErrorStatus;
    if (failures.NameMismatch != X509_V_OK)
        check.CustomError = CertTrust::CustomHostMismatch;
    // A chain error outranks a name mismatch. An expired certificate for the wrong host gets the
    // expiry code and Stage Chain, while CustomError still records the mismatch.
    check.ErrorCode =
        failures.FirstChainError != X509_V_OK ? failures.FirstChainError : failures.NameMismatch;
    check.ErrorText = QString::fromUtf8(X509_verify_cert_error_string(check.ErrorCode));
    check.Stage =
        failures.FirstChainError != X509_V_OK ? TCertificateStage::Chain : TCertificateStage::HostMismatch;
    X509_STORE_CTX_set_error(aStoreContext, check.ErrorCode);
    return check;
}

} // namespace plat
