/*
 * Checks how a failed certificate check is worded for the user. Each table row gives a stage and
 * an OpenSSL error code, from which the test builds a record by hand, with no connection or
 * certificate involved. The fault list is compared first, then the full question that wraps the
 * fault between a fixed opening and a closing question. A verified record must give no fault, and
 * its row ends there.
 */
#include <openssl/x509_vfy.h>

#include <gtest/gtest.h>

#include "broker/logins/CertificateQuestion.h"
#include "platform/net/CertificateCheck.h"

namespace {

struct TFaultCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* Name;
    plat::TCertificateStage Stage;
    int ErrorCode;
    // Empty: no fault.
    const char* Fault;
};

const TFaultCase FaultCases[] = {
    {"Verified", plat::TCertificateStage::Verified, 0, ""},
    {"Expired", plat::TCertificateStage::Chain, X509_V_ERR_CERT_HAS_EXPIRED, "The certificate has expired."},
    {"NotYetValid", plat::TCertificateStage::Chain, X509_V_ERR_CERT_NOT_YET_VALID,
     "The certificate is not valid yet."},
    {"SelfSigned", plat::TCertificateStage::Chain, X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT,
     "The certificate is self-signed."},
    {"UnknownIssuer", plat::TCertificateStage::Chain, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY,
     "The certificate's issuer is not trusted."},
    {"WrongHost", plat::TCertificateStage::HostMismatch, X509_V_ERR_HOSTNAME_MISMATCH,
     "The certificate is not made out to shop.example."},
    {"OtherFaultGivesOpenSSLsText", plat::TCertificateStage::Chain, X509_V_ERR_CERT_REVOKED,
     "certificate revoked"},
    {"NoCertificate", plat::TCertificateStage::NoCertificate, X509_V_ERR_UNSPECIFIED,
     "The server sent no certificate."},
};

class CertificateQuestionFaults : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(CertificateQuestionFaults, QuestionNamesTheFault) {
    const TFaultCase& c = GetParam();
    plat::TCertificateCheck check;
    check.Stage = c.Stage;
    // The WrongHost row quotes this host in its sentence, so the two must be changed together.
    check.Host = QStringLiteral("shop.example");
    check.ErrorCode = c.ErrorCode;
    // Left empty for code 0, for which OpenSSL would return "ok". The revoked row relies on this
    // text, as its expected fault is OpenSSL's own wording.
    check.ErrorText =
        c.ErrorCode != 0 ? QString::fromUtf8(X509_verify_cert_error_string(c.ErrorCode)) : QString();

    const QStringList faults = TCertificateQuestion::Faults(check);
    if (*c.Fault == 0) {
        EXPECT_TRUE(faults.isEmpty());
        return;
    }
    // Comparing the whole list also proves that a single fault is reported, with no second, more
    // general one beside it.
    EXPECT_EQ(faults, QStringList {QString::fromLatin1(c.Fault)});
    const QString text = TCertificateQuestion::Text(check);
    EXPECT_TRUE(text.startsWith(QStringLiteral("There is a problem with the certificate.\r\n\r\n")));
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.Fault)));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nAre you sure you want to continue?")));
}

INSTANTIATE_TEST_SUITE_P(Cases, CertificateQuestionFaults, ::testing::ValuesIn(FaultCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
