#include "broker/logins/CertificateTrustTexts.h"

#include "core/UITextSource.h"
#include "platform/net/CertificateTrust.h"

namespace {

namespace T = plat::CertTrust;

struct TBitText {
    uint32_t Bit;
    int32_t Text;
};

constexpr TBitText ErrorTexts[] = {
    {T::IsNotTimeValid, 1070},
    {T::IsRevoked, 1071},
    {T::IsNotSignatureValid, 1072},
    {T::IsNotValidForUsage, 1073},
    {T::IsUntrustedRoot, 1074},
    {T::RevocationStatusUnknown, 1075},
    {T::IsCyclic, 1076},
    {T::InvalidExtension, 1077},
    {T::InvalidPolicyConstraints, 1078},
    {T::InvalidBasicConstraints, 1079},
    {T::InvalidNameConstraints, 1080},
    {T::HasNotSupportedNameConstraint, 1081},
    {T::HasNotDefinedNameConstraint, 1082},
    {T::HasNotPermittedNameConstraint, 1083},
    {T::HasExcludedNameConstraint, 1084},
    {T::IsOfflineRevocation, 1085},
    {T::NoIssuanceChainPolicy, 1086},
    {T::IsExplicitDistrust, 1087},
    {T::HasNotSupportedCriticalExt, 1088},
    {T::HasWeakSignature, 1089},
    {T::IsPartialChain, 1090},
    {T::CtlIsNotTimeValid, 1091},
    {T::CtlIsNotSignatureValid, 1092},
    {T::CtlIsNotValidForUsage, 1093},
};

constexpr int32_t TextSelfSigned = 1094;

constexpr TBitText CustomTexts[] = {
    {T::CustomLoadFailed, 1095},
    {T::CustomUntrustedStore, 1096},
    {T::CustomHostMismatch, 1097},
};

template <size_t N> QString TextOf(const TBitText (&aTable)[N], uint32_t aValue) {
    for (const TBitText& row : aTable)
        if (row.Bit == aValue)
            return UIText(row.Text);
    return {};
}

} // namespace

QString CertTrustErrorToText(uint32_t aValue) {
    return TextOf(ErrorTexts, aValue);
}

QString CertTrustInfoToText(uint32_t aValue) {
    return aValue == T::InfoIsSelfSigned ? UIText(TextSelfSigned) : QString();
}

QString CertCheckErrorToText(uint32_t aValue) {
    return TextOf(CustomTexts, aValue);
}
