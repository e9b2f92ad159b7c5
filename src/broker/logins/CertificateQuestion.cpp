#include "broker/logins/CertificateQuestion.h"

#include <openssl/x509_vfy.h>

#include "core/UITextSource.h"
#include "platform/net/CertificateCheck.h"

namespace {

constexpr int32_t TextCertificateProblem = 6;
constexpr int32_t TextContinue = 7;

QString Translated(int32_t aIndex, const char* aEnglish) {
    const QString text = UIText(aIndex);
    return text.isEmpty() ? QString::fromLatin1(aEnglish) : text;
}

} // namespace

QStringList TCertificateQuestion::Faults(const plat::TCertificateCheck& aCheck) {
    switch (aCheck.Stage) {
    case plat::TCertificateStage::None:
    case plat::TCertificateStage::Verified:
        return {};
    case plat::TCertificateStage::NoCertificate:
        return {QStringLiteral("The server sent no certificate.")};
    case plat::TCertificateStage::HostMismatch:
        return {QStringLiteral("The certificate is not made out to %1.").arg(aCheck.Host)};
    case plat::TCertificateStage::Chain:
        break;
    }
    switch (aCheck.ErrorCode) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return {QStringLiteral("The certificate has expired.")};
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return {QStringLiteral("The certificate is not valid yet.")};
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return {QStringLiteral("The certificate is self-signed.")};
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        return {QStringLiteral("The certificate's issuer is not trusted.")};
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return {QStringLiteral("The certificate is not made out to %1.").arg(aCheck.Host)};
    default:
        return {aCheck.ErrorText.isEmpty() ? QStringLiteral("The certificate could not be verified.")
                                           : aCheck.ErrorText};
    }
}

QString TCertificateQuestion::Text(const plat::TCertificateCheck& aCheck) {
    return Translated(TextCertificateProblem, "There is a problem with the certificate.") +
           QStringLiteral("\r\n\r\n") + Faults(aCheck).join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\n") + Translated(TextContinue, "Are you sure you want to continue?");
}
