#pragma once

#include <cstdint>

// The trust status of a server certificate check as bit masks, in the values of the Windows chain
// engine's trust status, so that stored and shown values keep one meaning on every system.
namespace plat::CertTrust {

// Error status bits.
constexpr uint32_t IsNotTimeValid = 0x00000001;
constexpr uint32_t IsRevoked = 0x00000004;
constexpr uint32_t IsNotSignatureValid = 0x00000008;
constexpr uint32_t IsNotValidForUsage = 0x00000010;
constexpr uint32_t IsUntrustedRoot = 0x00000020;
constexpr uint32_t RevocationStatusUnknown = 0x00000040;
constexpr uint32_t IsCyclic = 0x00000080;
constexpr uint32_t InvalidExtension = 0x00000100;
constexpr uint32_t InvalidPolicyConstraints = 0x00000200;
constexpr uint32_t InvalidBasicConstraints = 0x00000400;
constexpr uint32_t InvalidNameConstraints = 0x00000800;
constexpr uint32_t HasNotSupportedNameConstraint = 0x00001000;
constexpr uint32_t HasNotDefinedNameConstraint = 0x00002000;
constexpr uint32_t HasNotPermittedNameConstraint = 0x00004000;
constexpr uint32_t HasExcludedNameConstraint = 0x00008000;
constexpr uint32_t IsPartialChain = 0x00010000;
constexpr uint32_t CtlIsNotTimeValid = 0x00020000;
constexpr uint32_t CtlIsNotSignatureValid = 0x00040000;
constexpr uint32_t CtlIsNotValidForUsage = 0x00080000;
constexpr uint32_t HasWeakSignature = 0x00100000;
constexpr uint32_t IsOfflineRevocation = 0x01000000;
constexpr uint32_t NoIssuanceChainPolicy = 0x02000000;
constexpr uint32_t IsExplicitDistrust = 0x04000000;
constexpr uint32_t HasNotSupportedCriticalExt = 0x08000000;

// Information status bits.
constexpr uint32_t InfoIsSelfSigned = 0x00000008;

// The check's own failures (not trust bits).
constexpr uint32_t CustomNone = 0;
constexpr uint32_t CustomLoadFailed = 1;     // no certificate that could be read
constexpr uint32_t CustomUntrustedStore = 2; // the server's chain could not be taken
constexpr uint32_t CustomHostMismatch = 3;   // the certificate does not name the host

// The error status bit of one OpenSSL verification error (an X509_V_ERR_ code); 0 for X509_V_OK
// and for the name mismatches, which are CustomHostMismatch instead. An error without a bit of its
// own counts as IsNotValidForUsage, so that no failure goes unreported.
[[nodiscard]] uint32_t ErrorStatusBit(int aX509Error);
// Whether aX509Error is a host name, address or e-mail mismatch.
[[nodiscard]] bool IsNameMismatch(int aX509Error);

} // namespace plat::CertTrust
