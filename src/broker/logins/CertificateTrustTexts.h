#pragma once

#include <cstdint>

#include <QString>

// The sentences, in the user's language, of the status values a server certificate check reports
// (plat::TCertificateCheck), for the warnings and the server information window.

// The sentence of one error status bit (plat::CertTrust); empty for 0, for a mask of several bits
// and for a bit without a sentence.
[[nodiscard]] QString CertTrustErrorToText(uint32_t aValue);
// The sentence of the information value CertTrust::InfoIsSelfSigned; empty otherwise.
[[nodiscard]] QString CertTrustInfoToText(uint32_t aValue);
// The sentence of the check's own failure (CertTrust::CustomLoadFailed ...); empty otherwise.
[[nodiscard]] QString CertCheckErrorToText(uint32_t aValue);
