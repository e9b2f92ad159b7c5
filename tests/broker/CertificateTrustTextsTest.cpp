/*
 * Checks the sentences that explain certificate trust results, with the built-in English texts
 * installed as the text source for each test. Single error bits, information bits and the
 * program's own failure codes each go through their own lookup function. A value without a
 * sentence gives an empty string, so callers can tell it from a known one.
 */
#include "broker/logins/CertificateTrustTexts.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "i18n/BuiltInTexts.h"
#include "platform/net/CertificateTrust.h"
#include "support/Printers.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

class TEnglishTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        return BuiltInText(BuiltInEnglishCode, aIndex);
    }
};

class CertificateTrustTexts : public ::testing::Test {
protected:
    TEnglishTexts Texts;
    // Declared after Texts because it takes its address; members are destroyed in reverse order,
    // so the source is still alive when this scope ends.
    TScopedUITextSource UseTexts {&Texts};
};

TEST_F(CertificateTrustTexts, EachErrorBitHasItsOwnSentenceAndMasksHaveNone) {
    namespace T = plat::CertTrust;
    EXPECT_EQ(CertTrustErrorToText(T::IsUntrustedRoot),
              u"The certificate or certificate chain is based on an untrusted root."_s);
    EXPECT_EQ(CertTrustErrorToText(T::IsPartialChain), u"The certificate chain is not complete."_s);
    EXPECT_EQ(CertTrustErrorToText(T::IsNotTimeValid),
              u"This certificate or one of the certificates in the certificate chain is not time valid."_s);
    EXPECT_EQ(CertTrustErrorToText(T::HasWeakSignature), u"The certificate has a weak signature."_s);
    EXPECT_EQ(CertTrustErrorToText(T::IsExplicitDistrust), u"The certificate is explicitly distrusted."_s);

    QSet<QString> sentences;
    int withText = 0;
    // Walks all 32 bits, with an unsigned 1 so that the shift into bit 31 is well defined.
    for (int bit = 0; bit < 32; ++bit) {
        const QString text = CertTrustErrorToText(1U << bit);
        if (!text.isEmpty()) {
            ++withText;
            sentences.insert(text);
        }
    }
    // Bits 0 to 20 without bit 1 make 20, and bits 24 to 27 make 4 more, hence 24. A new sentence
    // for another bit has to raise both counts.
    EXPECT_EQ(withText, 24) << "every bit but 0x2 up to 0x00100000, and 0x01000000 to 0x08000000";
    EXPECT_EQ(sentences.size(), 24) << "no two bits share a sentence";
    EXPECT_TRUE(CertTrustErrorToText(0x2).isEmpty());
    EXPECT_TRUE(CertTrustErrorToText(0).isEmpty());
    // Two known bits together match no sentence, so a combined mask has to be split and looked up
    // bit by bit.
    EXPECT_TRUE(CertTrustErrorToText(T::IsUntrustedRoot | T::IsNotTimeValid).isEmpty());
}

TEST_F(CertificateTrustTexts, InformationAndOwnFailureSentences) {
    namespace T = plat::CertTrust;
    EXPECT_EQ(CertTrustInfoToText(T::InfoIsSelfSigned), u"This certificate is self-signed."_s);
    EXPECT_TRUE(CertTrustInfoToText(0).isEmpty());
    EXPECT_TRUE(CertTrustInfoToText(9).isEmpty());
    EXPECT_EQ(CertCheckErrorToText(T::CustomLoadFailed), u"There was an error loading the certificate."_s);
    EXPECT_EQ(CertCheckErrorToText(T::CustomUntrustedStore),
              u"There was an error creating the untrusted store."_s);
    EXPECT_EQ(CertCheckErrorToText(T::CustomHostMismatch), u"There was an error verifying the hostname."_s);
    EXPECT_TRUE(CertCheckErrorToText(T::CustomNone).isEmpty());
    EXPECT_TRUE(CertCheckErrorToText(4).isEmpty());
}

} // namespace
