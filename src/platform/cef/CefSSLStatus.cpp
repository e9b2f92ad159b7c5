/*
 * Turns certificate error numbers into CERT_STATUS_* bits through a fixed table, and tells from
 * its scheme whether an address is secure.
 */
#include "platform/cef/CefSSLStatus.h"

#include <array>
#include <utility>

#include <QUrl>

namespace plat {
namespace {

// The array size must match the rows: a spare slot would hold {0, 0} and make error 0 answer with
// no bit at all.
constexpr std::array<std::pair<int32_t, uint32_t>, 18> ErrorBits {{
    {-150, CERT_STATUS_PINNED_KEY_MISSING},
    {-200, CERT_STATUS_COMMON_NAME_INVALID},
    {-201, CERT_STATUS_DATE_INVALID},
    {-202, CERT_STATUS_AUTHORITY_INVALID},
    {-203, CERT_STATUS_INVALID},
    {-204, CERT_STATUS_NO_REVOCATION_MECHANISM},
    {-205, CERT_STATUS_UNABLE_TO_CHECK_REVOCATION},
    {-206, CERT_STATUS_REVOKED},
    {-207, CERT_STATUS_INVALID},
    {-208, CERT_STATUS_WEAK_SIGNATURE_ALGORITHM},
    {-210, CERT_STATUS_NON_UNIQUE_NAME},
    {-211, CERT_STATUS_WEAK_KEY},
    {-212, CERT_STATUS_NAME_CONSTRAINT_VIOLATION},
    {-213, CERT_STATUS_VALIDITY_TOO_LONG},
    {-214, CERT_STATUS_CERTIFICATE_TRANSPARENCY_REQUIRED},
    {-215, CERT_STATUS_SYMANTEC_LEGACY},
    {-217, CERT_STATUS_KNOWN_INTERCEPTION_BLOCKED},
    {-218, CERT_STATUS_LEGACY_TLS},
}};

} // namespace

uint32_t TCefSSLStatus::CertStatusOfError(int32_t aNetError) {
    for (const auto& [error, bit] : ErrorBits) {
        if (error == aNetError)
            return bit;
    }
    // An error without a row, such as -209, ends here and gets the same bit that -203 and -207
    // have in the table.
    return CERT_STATUS_INVALID;
}

bool TCefSSLStatus::IsSecureScheme(const QUrl& aUrl) {
    return aUrl.scheme() == QLatin1String("https") || aUrl.scheme() == QLatin1String("wss");
}

} // namespace plat
