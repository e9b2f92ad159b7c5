/*
 * Drives the list of accepted certificates with real X.509 certificates built in memory. Each
 * recipe is turned into a signed certificate, a check turns that and a host name into a record,
 * and the record is what the list stores and looks up. An entry matches only when both certificate
 * and host agree, so the recipes differ from one another in a single property. The two signing
 * keys are shared by the whole suite and must exist before a certificate is made.
 */
#include "broker/logins/CertificateInfoList.h"

#include <memory>
#include <string>

#include <QByteArray>
#include <QString>

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include "TestCertificateRecords.h"
#include "platform/net/CertificateCheck.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// What a test certificate is made of; subject and issuer are organisation and common name.
struct CertificateRecipe {
    // Raw big-endian bytes, which may include zeros, so the length comes from the array and not
    // from a terminator.
    QByteArray Serial;
    const char* Subject;
    const char* Issuer;
    int Key; // 0 or 1: which of the suite's two keys signs and is certified
};

// Appends to the name in place. The first -1 lets OpenSSL measure the string, the second puts the
// entry at the end, and 0 starts a new name component. Organisation before common name gives the
// order "/O=.../CN=..." that the readable text is compared with.
void AddName(X509_NAME* aName, const char* aCommonName) {
    X509_NAME_add_entry_by_txt(aName, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Corvalune Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(aName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(aCommonName),
                               -1, -1, 0);
}

class CertificateInfoListTest : public ::testing::Test {
protected:
    // The keys are generated once for all tests and released in TearDownTestSuite, so index 0
    // means the same key throughout the suite.
    static void SetUpTestSuite() {
        for (TTestKey& key : Keys)
            key.reset(EVP_EC_gen("P-256"));
    }
    static void TearDownTestSuite() {
        for (TTestKey& key : Keys)
            key.reset();
    }

    // A self-made certificate; verification fails for it, which is the case the list is for.
    static TTestCertificate Make(const CertificateRecipe& aRecipe) {
        TTestCertificate cert(X509_new());
        // X.509 versions count from zero: 2 stands for version 3.
        X509_set_version(cert.get(), 2);
        BIGNUM* serial = BN_bin2bn(reinterpret_cast<const unsigned char*>(aRecipe.Serial.constData()),
                                   static_cast<int>(aRecipe.Serial.size()), nullptr);
        // X509_get_serialNumber returns the certificate's own integer, which is filled in place,
        // so the BIGNUM can be freed right after. The bytes 01 00 05 become the number 65541.
        BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert.get()));
        BN_free(serial);
        AddName(X509_get_subject_name(cert.get()), aRecipe.Subject);
        AddName(X509_get_issuer_name(cert.get()), aRecipe.Issuer);
        // Signing comes last because the signature covers the serial and the names set above;
        // changing them afterwards would invalidate it. The last argument is 30 days in seconds,
        // 2592000.
        SignTestCertificate(cert.get(), Keys[aRecipe.Key].get(), 86400L * 30);
        return cert;
    }

    // The record a TLS worker's check makes of aCert (nullptr: the server sent none) for aHost.
    static plat::TCertificateCheck Check(X509* aCert, const QString& aHost) {
        return CheckTestCertificate(aCert, aHost);
    }
    static plat::TCertificateCheck Check(const CertificateRecipe& aRecipe, const QString& aHost) {
        // The temporary certificate lives until the end of the full expression, so it outlasts the
        // call that reads it.
        return Check(Make(aRecipe).get(), aHost);
    }

    static inline TTestKey Keys[2];
};

// The explicit length 3 is needed: without it QByteArray would stop at the zero byte and keep only
// 01, and the cases about bytes after a zero would test nothing.
const CertificateRecipe Plain {QByteArray("\x01\x00\x05", 3), "a.example", "Test CA", 0};

// Signatures are randomised: a certificate made twice from one recipe is two certificates.
const CertificateRecipe OtherSerial {QByteArray("\x02", 1), "a.example", "Test CA", 0};
// Serial numbers that agree up to a zero byte are still different certificates.
const CertificateRecipe SerialDiffersAfterZero {QByteArray("\x01\x00\x07", 3), "a.example", "Test CA", 0};
// A forged certificate copies serial, issuer and subject but cannot copy the signed bytes.
const CertificateRecipe OtherKey {QByteArray("\x01\x00\x05", 3), "a.example", "Test CA", 1};
const CertificateRecipe OtherSubject {QByteArray("\x01\x00\x05", 3), "c.example", "Test CA", 0};

// SameEntry decides every expectation for the second record: when true it is found at index 0 and
// the count stays 1, when false it is added at index 1 and the count becomes 2.
struct SecondCertificateCase {
    const char* Name;
    const CertificateRecipe* Second; // nullptr: the first certificate once more
    QString SecondHost;
    bool SameEntry;
};

// The first certificate is always Plain for "a.example".
const SecondCertificateCase SecondCertificateCases[] = {
    {"SameCertificateAndHost", nullptr, u"a.example"_s, true},
    {"HostInOtherLetterCase", nullptr, u"A.Example"_s, true},
    {"SameCertificateForAnotherHost", nullptr, u"b.example"_s, false},
    {"OtherSerialWithEqualSubjectAndIssuer", &OtherSerial, u"a.example"_s, false},
    {"SerialDiffersOnlyAfterAZeroByte", &SerialDiffersAfterZero, u"a.example"_s, false},
    {"SameSerialAndNamesWithAnotherKey", &OtherKey, u"a.example"_s, false},
    {"OtherSubject", &OtherSubject, u"a.example"_s, false},
};

TEST_F(CertificateInfoListTest, SecondCertificateIsKnownOnlyWhenSameCertificateAndHost) {
    for (const SecondCertificateCase& c : SecondCertificateCases) {
        SCOPED_TRACE(c.Name);
        TCertificateInfoList list;
        // Kept in a variable because the cases with a null Second check this very certificate
        // again; another Make(Plain) would be signed anew and count as a different one.
        const TTestCertificate firstCert = Make(Plain);
        const plat::TCertificateCheck first = Check(firstCert.get(), u"a.example"_s);
        ASSERT_FALSE(first.Passed());
        ASSERT_TRUE(list.AddItem(first));
        EXPECT_EQ(list.SearchItem(first), 0);

        const plat::TCertificateCheck second =
            c.Second != nullptr ? Check(*c.Second, c.SecondHost) : Check(firstCert.get(), c.SecondHost);
        // Has to be asked before AddItem: once the second record is added, it would be found in
        // every case.
        EXPECT_EQ(list.ItemExists(second), c.SameEntry);
        EXPECT_EQ(list.AddItem(second), !c.SameEntry);
        EXPECT_EQ(list.Count(), c.SameEntry ? 1 : 2);
        EXPECT_EQ(list.SearchItem(second), c.SameEntry ? 0 : 1);
        EXPECT_TRUE(list.ItemExists(first));
    }
}

TEST_F(CertificateInfoListTest, RecordsWithoutCertificateOrHostAreRefused) {
    const TTestCertificate cert = Make(Plain);
    struct Case {
        const char* Name;
        plat::TCertificateCheck Record;
    };
    const Case cases[] = {
        {"ServerSentNoCertificate", Check(nullptr, u"a.example"_s)},
        {"EmptyRecord", plat::TCertificateCheck {}},
        {"NoHost", Check(cert.get(), QString())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCertificateInfoList list;
        // AddItem also returns false for a duplicate, so the empty list and the index -1 below are
        // what show that the record itself was refused.
        EXPECT_FALSE(list.AddItem(c.Record));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.SearchItem(c.Record), -1);
        EXPECT_FALSE(list.ItemExists(c.Record));
    }
}

// A worker asks the list before it verifies, with the certificate read from the same connection.
TEST_F(CertificateInfoListTest, CertificateReadBeforeVerificationFindsTheAcceptedOne) {
    const TTestCertificate cert = Make(Plain);
    TCertificateInfoList list;
    ASSERT_TRUE(list.AddItem(Check(cert.get(), u"a.example"_s)));

    // Passing the reading step in place of the default check leaves Stage at None, so the match
    // can't depend on how verification ended.
    const plat::TCertificateCheck read =
        CheckTestCertificate(cert.get(), u"a.example"_s, plat::ReadServerCertificate);
    EXPECT_EQ(read.Stage, plat::TCertificateStage::None);
    EXPECT_TRUE(list.ItemExists(read));
}

TEST_F(CertificateInfoListTest, EntryShowsTheCertificateAsReadableTexts) {
    const TTestCertificate cert = Make(Plain);
    TCertificateInfoList list;
    ASSERT_TRUE(list.AddItem(Check(cert.get(), u"a.example"_s)));
    const TCertificateInfo* info = list.Item(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(list.Item(1), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);

    EXPECT_EQ(info->Host, u"a.example"_s);
    EXPECT_EQ(info->Fingerprint.size(), 32);
    // Two hex digits per byte, with leading and inner zeros kept: 01 00 05 reads "010005", not
    // "105" or "10005".
    EXPECT_EQ(info->serialNumber, u"010005"_s);
    EXPECT_EQ(info->Name, u"/O=Corvalune Test/CN=a.example"_s);
    // With a null pointer, i2d_X509_NAME allocates the buffer itself. QByteArray copies the bytes,
    // so the buffer is released with OPENSSL_free before the text is built.
    const auto encoded = [](const X509_NAME* aName) {
        unsigned char* der = nullptr;
        const int size = i2d_X509_NAME(aName, &der);
        QByteArray bytes(reinterpret_cast<const char*>(der), size);
        OPENSSL_free(der);
        return QString::fromLatin1(bytes.toHex().toUpper());
    };
    // Unlike Name, which is a readable line, issuer and subject hold the DER encoding of the name
    // in upper-case hex.
    EXPECT_EQ(info->issuer, encoded(X509_get_issuer_name(cert.get())));
    EXPECT_EQ(info->subject, encoded(X509_get_subject_name(cert.get())));
    EXPECT_NE(info->issuer, info->subject);
}

} // namespace
