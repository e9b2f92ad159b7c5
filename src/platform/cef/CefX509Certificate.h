#pragma once

#include <cstddef>
#include <memory>

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include "platform/cef/CefBinaryValue.h"

namespace plat {

class TCefX509CertPrincipal;
class TCefX509Certificate;
using ICefX509CertPrincipal = std::shared_ptr<TCefX509CertPrincipal>;
using ICefX509Certificate = std::shared_ptr<TCefX509Certificate>;

// The subject or the issuer of a certificate, by the names of its distinguished name.
class TCefX509CertPrincipal {
public:
    TCefX509CertPrincipal(QSslCertificate aCertificate, bool aIssuer)
        : FCertificate(std::move(aCertificate)), FIssuer(aIssuer) {}

    // The common name, else the first organization, else the first organizational unit.
    [[nodiscard]] QString GetDisplayName() const;
    [[nodiscard]] QString GetCommonName() const;
    [[nodiscard]] QString GetLocalityName() const;
    [[nodiscard]] QString GetStateOrProvinceName() const;
    [[nodiscard]] QString GetCountryName() const;
    // Each appends the names to aList; nothing happens without a list.
    void GetStreetAddresses(QStringList* aList) const;
    void GetOrganizationNames(QStringList* aList) const;
    void GetOrganizationUnitNames(QStringList* aList) const;
    void GetDomainComponents(QStringList* aList) const;

private:
    [[nodiscard]] QStringList Names(const QByteArray& aAttribute) const;

    QSslCertificate FCertificate;
    bool FIssuer;
};

// A certificate with the chain of its issuers, in the order the server sent them.
class TCefX509Certificate {
public:
    explicit TCefX509Certificate(QList<QSslCertificate> aChain) : FChain(std::move(aChain)) {}
    // The certificate of a DER chain; null for an empty or unreadable one.
    [[nodiscard]] static ICefX509Certificate FromDERChain(const QList<QByteArray>& aChain);

    [[nodiscard]] ICefX509CertPrincipal GetSubject() const;
    [[nodiscard]] ICefX509CertPrincipal GetIssuer() const;
    // The serial number's bytes, most significant first.
    [[nodiscard]] ICefBinaryValue GetSerialNumber() const;
    // In UTC.
    [[nodiscard]] QDateTime GetValidStart() const;
    [[nodiscard]] QDateTime GetValidExpiry() const;
    [[nodiscard]] ICefBinaryValue GetDerEncoded() const;
    [[nodiscard]] ICefBinaryValue GetPemEncoded() const;
    [[nodiscard]] size_t GetIssuerChainSize() const;
    // Up to aCount issuers into aChain, which takes their number; with aCount 0 or no issuer
    // aChain is left as it was.
    void GetDEREncodedIssuerChain(size_t aCount, QList<ICefBinaryValue>& aChain) const;
    void GetPEMEncodedIssuerChain(size_t aCount, QList<ICefBinaryValue>& aChain) const;

private:
    void IssuerChain(size_t aCount, QList<ICefBinaryValue>& aChain, QSsl::EncodingFormat aFormat) const;

    QList<QSslCertificate> FChain;
};

} // namespace plat
