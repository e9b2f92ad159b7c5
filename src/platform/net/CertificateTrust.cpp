/*
 * Translates one OpenSSL verification error at a time into the project's trust bits, without
 * keeping state. IsNameMismatch separates host failures from chain failures, and ErrorStatusBit
 * gives 0 for the same codes. The two lists have to agree: a mismatch code known only to
 * ErrorStatusBit would be recorded as a chain failure with no bit set.
 */
#include "platform/net/CertificateTrust.h"

#include <openssl/x509_vfy.h>

namespace plat::CertTrust {

bool IsNameMismatch(int aX509Error) {
    return aX509Error == X509_V_ERR_HOSTNAME_MISMATCH || aX509Error == X509_V_ERR_IP_ADDRESS_MISMATCH ||
           aX509Error == X509_V_ERR_EMAIL_MISMATCH;
}

// One code yields at most one bit; the caller joins the bits of several failures with |.
uint32_t ErrorStatusBit(int aX509Error) {
    switch (aX509Error) {
    case X509_V_OK:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
    case X509_V_ERR_EMAIL_MISMATCH:
        return 0;
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
    case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
        return IsNotTimeValid;
    case X509_V_ERR_CERT_REVOKED:
        return IsRevoked;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
    case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY:
    case X509_V_ERR_SIGNATURE_ALGORITHM_MISMATCH:
        return IsNotSignatureValid;
    case X509_V_ERR_INVALID_PURPOSE:
    case X509_V_ERR_CERT_UNTRUSTED:
    case X509_V_ERR_KEYUSAGE_NO_CERTSIGN:
        return IsNotValidForUsage;
    // The chain is complete here but ends in a root that is not in the trust store, unlike
    // IsPartialChain, where an issuer is missing.
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return IsUntrustedRoot;
    // A missing or outdated revocation list leaves the question open, so these must not count as
    // IsRevoked.
    case X509_V_ERR_UNABLE_TO_GET_CRL:
    case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
    case X509_V_ERR_DIFFERENT_CRL_SCOPE:
    case X509_V_ERR_CRL_NOT_YET_VALID:
    case X509_V_ERR_CRL_HAS_EXPIRED:
        return RevocationStatusUnknown;
    case X509_V_ERR_INVALID_EXTENSION:
        return InvalidExtension;
    case X509_V_ERR_INVALID_POLICY_EXTENSION:
    case X509_V_ERR_NO_EXPLICIT_POLICY:
        return InvalidPolicyConstraints;
    case X509_V_ERR_INVALID_CA:
    case X509_V_ERR_PATH_LENGTH_EXCEEDED:
    case X509_V_ERR_PROXY_PATH_LENGTH_EXCEEDED:
    case X509_V_ERR_INVALID_NON_CA:
        return InvalidBasicConstraints;
    case X509_V_ERR_PERMITTED_VIOLATION:
        return HasNotPermittedNameConstraint;
    case X509_V_ERR_EXCLUDED_VIOLATION:
        return HasExcludedNameConstraint;
    case X509_V_ERR_SUBTREE_MINMAX:
    case X509_V_ERR_UNSUPPORTED_CONSTRAINT_TYPE:
    case X509_V_ERR_UNSUPPORTED_CONSTRAINT_SYNTAX:
    case X509_V_ERR_UNSUPPORTED_NAME_SYNTAX:
        return HasNotSupportedNameConstraint;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    // The signature could not be checked for lack of the issuer's certificate, which is a gap in
    // the chain and not a bad signature.
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return IsPartialChain;
    case X509_V_ERR_CA_KEY_TOO_SMALL:
    case X509_V_ERR_EE_KEY_TOO_SMALL:
    case X509_V_ERR_CA_MD_TOO_WEAK:
        return HasWeakSignature;
    case X509_V_ERR_CERT_REJECTED:
        return IsExplicitDistrust;
    case X509_V_ERR_UNHANDLED_CRITICAL_EXTENSION:
        return HasNotSupportedCriticalExt;
    // X509_V_ERR_UNSPECIFIED, which VerifyServerCertificate adds for a failure without a reason,
    // ends up here and gives 0x10.
    default:
        return IsNotValidForUsage;
    }
}

} // namespace plat::CertTrust
