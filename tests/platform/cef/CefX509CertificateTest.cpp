#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/cef/CefSslInfo.h"
#include "platform/cef/CefX509Certificate.h"
#include "support/TestCertificates.h"

using namespace Qt::StringLiterals;
using plat::ICefBinaryValue;
using plat::ICefX509Certificate;
using plat::TCefX509Certificate;

namespace {

// A self-signed certificate with every name a principal reads, made by the openssl tool.
QSslCertificate NamedCertificate(const QTemporaryDir& aFolder) {
    QProcess openssl;
    openssl.setWorkingDirectory(aFolder.path());
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-keyout"_s, u"named.key"_s, u"-out"_s,
                   u"named.crt"_s, u"-days"_s, u"2"_s, u"-set_serial"_s, u"0x0102A0FF"_s, u"-subj"_s,
                   u"/DC=example/DC=test/C=FR/ST=Ile-de-France/L=Paris/street=1 Rue Une/street=2 Rue Deux"
                   "/O=Org One/O=Org Two/OU=Unit/CN=Named Site"_s});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return {};
    QFile file(aFolder.filePath(u"named.crt"_s));
    return file.open(QIODevice::ReadOnly) ? QSslCertificate(file.readAll(), QSsl::Pem) : QSslCertificate();
}

TEST(CefX509Certificate, PrincipalsReadEveryNameOfTheSubjectAndIssuer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QSslCertificate named = NamedCertificate(folder);
    ASSERT_FALSE(named.isNull());
    const TCefX509Certificate certificate({named});
    for (const plat::ICefX509CertPrincipal& principal : {certificate.GetSubject(), certificate.GetIssuer()}) {
        ASSERT_NE(principal, nullptr);
        EXPECT_EQ(principal->GetDisplayName(), u"Named Site"_s);
        EXPECT_EQ(principal->GetCommonName(), u"Named Site"_s);
        EXPECT_EQ(principal->GetLocalityName(), u"Paris"_s);
        EXPECT_EQ(principal->GetStateOrProvinceName(), u"Ile-de-France"_s);
        EXPECT_EQ(principal->GetCountryName(), u"FR"_s);
        struct TList {
            void (plat::TCefX509CertPrincipal::*Read)(QStringList*) const;
            QStringList Expected;
        };
        const TList lists[] = {
            {&plat::TCefX509CertPrincipal::GetStreetAddresses, {u"1 Rue Une"_s, u"2 Rue Deux"_s}},
            {&plat::TCefX509CertPrincipal::GetOrganizationNames, {u"Org One"_s, u"Org Two"_s}},
            {&plat::TCefX509CertPrincipal::GetOrganizationUnitNames, {u"Unit"_s}},
            {&plat::TCefX509CertPrincipal::GetDomainComponents, {u"example"_s, u"test"_s}},
        };
        for (const TList& list : lists) {
            QStringList names {u"kept"_s};
            ((*principal).*list.Read)(&names);
            EXPECT_EQ(names, QStringList {u"kept"_s} + list.Expected);
            ((*principal).*list.Read)(nullptr);
        }
    }
    const ICefBinaryValue serial = certificate.GetSerialNumber();
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->Bytes(), QByteArray::fromHex("0102A0FF"));
    EXPECT_EQ(certificate.GetValidStart().timeSpec(), Qt::UTC);
    EXPECT_EQ(certificate.GetValidStart().daysTo(certificate.GetValidExpiry()), 2);
    EXPECT_EQ(certificate.GetDerEncoded()->Bytes(), named.toDer());
    EXPECT_EQ(certificate.GetPemEncoded()->Bytes(), named.toPem());
}

TEST(CefX509Certificate, IssuerChainsFillTheCallersListOnlyWhenThereIsSomethingToGive) {
    TTestCertificates made;
    ASSERT_TRUE(made.Make().isEmpty());
    const QStringList tls = made.TLSArguments();
    const qsizetype trusted = tls.indexOf(u"trusted"_s);
    ASSERT_GE(trusted, 0);
    QFile serverFile(tls.at(trusted + 1));
    QFile caFile(made.CAFile());
    ASSERT_TRUE(serverFile.open(QIODevice::ReadOnly) && caFile.open(QIODevice::ReadOnly));
    const QSslCertificate server(serverFile.readAll(), QSsl::Pem);
    const QSslCertificate ca(caFile.readAll(), QSsl::Pem);
    ASSERT_FALSE(server.isNull() || ca.isNull());

    const plat::TCefSslInfo info({server.toDer(), ca.toDer()});
    const ICefX509Certificate chain = info.GetX509Certificate();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetIssuerChainSize(), 1U);
    EXPECT_EQ(chain->GetIssuer()->GetCommonName(), u"Corvalune Test CA"_s);
    const ICefX509Certificate alone = TCefX509Certificate::FromDERChain({server.toDer()});
    struct TCase {
        const char* Name;
        ICefX509Certificate Certificate;
        size_t Count;
        bool Pem;
        // The list's size afterwards; it starts with three stale entries.
        qsizetype Size;
    };
    const TCase cases[] = {
        {"a count of 0 asks nothing", chain, 0, false, 3},
        {"one issuer asked", chain, 1, false, 1},
        {"more asked than there are", chain, 5, true, 1},
        {"no issuer to give", alone, 2, false, 3},
    };
    for (const TCase& c : cases) {
        QList<ICefBinaryValue> list {nullptr, nullptr, nullptr};
        if (c.Pem)
            c.Certificate->GetPEMEncodedIssuerChain(c.Count, list);
        else
            c.Certificate->GetDEREncodedIssuerChain(c.Count, list);
        ASSERT_EQ(list.size(), c.Size) << c.Name;
        if (c.Size == 1)
            EXPECT_EQ(list.first()->Bytes(), c.Pem ? ca.toPem() : ca.toDer()) << c.Name;
    }
    EXPECT_EQ(plat::TCefSslInfo({}).GetX509Certificate(), nullptr);
    EXPECT_EQ(TCefX509Certificate::FromDERChain({"not a certificate"}), nullptr);
}

} // namespace
