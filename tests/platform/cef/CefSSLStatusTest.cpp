// The certificate status of a connection: which of Qt's certificate errors sets which bit, and which
// statuses count as errors (a set of bits, so a status above the old error range can still be one).

#include <QUrl>

#include <gtest/gtest.h>

#include "platform/cef/CefSSLStatus.h"

namespace {

using namespace plat;

struct TErrorRow {
    const char* Name;
    int32_t NetError;
    uint32_t Bit;
};

TEST(CefSSLStatus, EachCertificateErrorSetsItsOwnBitAndEveryOneIsAnError) {
    const TErrorRow rows[] = {
        {.Name = "PinnedKey", .NetError = -150, .Bit = CERT_STATUS_PINNED_KEY_MISSING},
        {.Name = "CommonName", .NetError = -200, .Bit = CERT_STATUS_COMMON_NAME_INVALID},
        {.Name = "Date", .NetError = -201, .Bit = CERT_STATUS_DATE_INVALID},
        {.Name = "Authority", .NetError = -202, .Bit = CERT_STATUS_AUTHORITY_INVALID},
        {.Name = "Revoked", .NetError = -206, .Bit = CERT_STATUS_REVOKED},
        {.Name = "ValidityTooLong", .NetError = -213, .Bit = CERT_STATUS_VALIDITY_TOO_LONG},
        {.Name = "TransparencyRequired",
         .NetError = -214,
         .Bit = CERT_STATUS_CERTIFICATE_TRANSPARENCY_REQUIRED},
        {.Name = "SymantecLegacy", .NetError = -215, .Bit = CERT_STATUS_SYMANTEC_LEGACY},
        {.Name = "InterceptionBlocked", .NetError = -217, .Bit = CERT_STATUS_KNOWN_INTERCEPTION_BLOCKED},
        {.Name = "ObsoleteVersion", .NetError = -218, .Bit = CERT_STATUS_LEGACY_TLS},
        {.Name = "UnknownErrorIsInvalid", .NetError = -299, .Bit = CERT_STATUS_INVALID},
    };
    for (const TErrorRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TCefSSLStatus::CertStatusOfError(row.NetError), row.Bit);
        EXPECT_TRUE(IsCertStatusError(TCefSSLStatus::CertStatusOfError(row.NetError)));
    }
}

struct TStatusRow {
    const char* Name;
    uint32_t Status;
    bool Error;
};

TEST(CefSSLStatus, AStatusIsAnErrorByItsBitsNotByItsSize) {
    const TStatusRow rows[] = {
        {.Name = "None", .Status = CERT_STATUS_NONE, .Error = false},
        {.Name = "ExtendedValidationOnly", .Status = CERT_STATUS_IS_EV, .Error = false},
        {.Name = "GoodCertificateFacts",
         .Status = CERT_STATUS_IS_EV | CERT_STATUS_REV_CHECKING_ENABLED | CERT_STATUS_SHA1_SIGNATURE_PRESENT,
         .Error = false},
        {.Name = "LowestErrorBit", .Status = CERT_STATUS_COMMON_NAME_INVALID, .Error = true},
        {.Name = "HighestLowErrorBit", .Status = CERT_STATUS_VALIDITY_TOO_LONG, .Error = true},
        // Above 0x8000, yet an error.
        {.Name = "HighErrorBit", .Status = CERT_STATUS_SYMANTEC_LEGACY, .Error = true},
        {.Name = "ErrorBesideAFact", .Status = CERT_STATUS_IS_EV | CERT_STATUS_DATE_INVALID, .Error = true},
    };
    for (const TStatusRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(IsCertStatusError(row.Status), row.Error);
    }
}

TEST(CefSSLStatus, OnlySecureSchemesMakeASecureConnection) {
    EXPECT_TRUE(TCefSSLStatus::IsSecureScheme(QUrl(QStringLiteral("https://example.org/"))));
    EXPECT_TRUE(TCefSSLStatus::IsSecureScheme(QUrl(QStringLiteral("wss://example.org/"))));
    EXPECT_FALSE(TCefSSLStatus::IsSecureScheme(QUrl(QStringLiteral("http://example.org/"))));
    EXPECT_FALSE(TCefSSLStatus::IsSecureScheme(QUrl(QStringLiteral("data:text/html,x"))));
    const TCefSSLStatus plain(false, CERT_STATUS_NONE, {});
    EXPECT_TRUE(plain.GetX509Certificate().isNull());
    EXPECT_EQ(plain.GetSSLVersion(), TCefSSLVersion::SSL_CONNECTION_VERSION_UNKNOWN);
}

} // namespace
