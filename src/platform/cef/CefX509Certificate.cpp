/*
 * Reads certificates through Qt's QSslCertificate and hands their parts on as strings, UTC dates
 * and binary values. FromDERChain parses a chain whose first entry is the certificate itself and
 * whose later entries are its issuers. GetSubject and GetIssuer both wrap that first entry in a
 * principal, which holds its own certificate object and so does not depend on the chain object. An
 * empty chain gives null, an invalid date or zero rather than a read of a first entry.
 */
#include "platform/cef/CefX509Certificate.h"

#include <algorithm>

namespace plat {

namespace {

ICefBinaryValue Binary(const QByteArray& aBytes) {
    return TCefBinaryValue::New(aBytes.constData(), static_cast<size_t>(aBytes.size()));
}

} // namespace

// FIssuer, fixed at construction, picks the side of the certificate that is read. An attribute the
// certificate lacks gives an empty list.
QStringList TCefX509CertPrincipal::Names(const QByteArray& aAttribute) const {
    QStringList names = FIssuer ? FCertificate.issuerInfo(aAttribute) : FCertificate.subjectInfo(aAttribute);
    // Qt answers the names of one attribute last first; the certificate's order is kept.
    std::reverse(names.begin(), names.end());
    return names;
}

QString TCefX509CertPrincipal::GetDisplayName() const {
    // The array order is the order of preference. An empty first name counts as missing: with CN
    // "" and O "Example" the answer is "Example", and a second CN is not tried.
    for (const char* attribute : {"CN", "O", "OU"}) {
        const QStringList names = Names(attribute);
        if (!names.isEmpty() && !names.first().isEmpty())
            return names.first();
    }
    return {};
}

QString TCefX509CertPrincipal::GetCommonName() const {
    // value(0) gives an empty string for an empty list, where first() would need an entry.
    return Names("CN").value(0);
}

QString TCefX509CertPrincipal::GetLocalityName() const {
    return Names("L").value(0);
}

QString TCefX509CertPrincipal::GetStateOrProvinceName() const {
    return Names("ST").value(0);
}

QString TCefX509CertPrincipal::GetCountryName() const {
    return Names("C").value(0);
}

void TCefX509CertPrincipal::GetStreetAddresses(QStringList* aList) const {
    if (aList != nullptr)
        aList->append(Names("street"));
}

void TCefX509CertPrincipal::GetOrganizationNames(QStringList* aList) const {
    if (aList != nullptr)
        aList->append(Names("O"));
}

void TCefX509CertPrincipal::GetOrganizationUnitNames(QStringList* aList) const {
    if (aList != nullptr)
        aList->append(Names("OU"));
}

void TCefX509CertPrincipal::GetDomainComponents(QStringList* aList) const {
    if (aList != nullptr)
        aList->append(Names("DC"));
}

ICefX509Certificate TCefX509Certificate::FromDERChain(const QList<QByteArray>& aChain) {
    QList<QSslCertificate> chain;
    for (const QByteArray& der : aChain) {
        const QSslCertificate certificate(der, QSsl::Der);
        // Reading ends at the first bad entry, so good, bad, good gives a chain of one. Skipping
        // the bad one would make neighbours of certificates that were not.
        if (certificate.isNull())
            break;
        chain.append(certificate);
    }
    return chain.isEmpty() ? nullptr : std::make_shared<TCefX509Certificate>(std::move(chain));
}

ICefX509CertPrincipal TCefX509Certificate::GetSubject() const {
    return FChain.isEmpty() ? nullptr : std::make_shared<TCefX509CertPrincipal>(FChain.first(), false);
}

ICefX509CertPrincipal TCefX509Certificate::GetIssuer() const {
    return FChain.isEmpty() ? nullptr : std::make_shared<TCefX509CertPrincipal>(FChain.first(), true);
}

// A serial of "01:0A:FF" becomes the three bytes 1, 10 and 255.
ICefBinaryValue TCefX509Certificate::GetSerialNumber() const {
    // Qt gives the serial as hexadecimal bytes parted by colons.
    return FChain.isEmpty() ? nullptr
                            : Binary(QByteArray::fromHex(FChain.first().serialNumber().replace(':', "")));
}

QDateTime TCefX509Certificate::GetValidStart() const {
    return FChain.isEmpty() ? QDateTime() : FChain.first().effectiveDate().toUTC();
}

QDateTime TCefX509Certificate::GetValidExpiry() const {
    return FChain.isEmpty() ? QDateTime() : FChain.first().expiryDate().toUTC();
}

ICefBinaryValue TCefX509Certificate::GetDerEncoded() const {
    return FChain.isEmpty() ? nullptr : Binary(FChain.first().toDer());
}

ICefBinaryValue TCefX509Certificate::GetPemEncoded() const {
    return FChain.isEmpty() ? nullptr : Binary(FChain.first().toPem());
}

// A chain of three has two issuers. The empty case is split off because 0 - 1 cast to size_t would
// be a huge number.
size_t TCefX509Certificate::GetIssuerChainSize() const {
    return FChain.isEmpty() ? 0 : static_cast<size_t>(FChain.size() - 1);
}

void TCefX509Certificate::GetDEREncodedIssuerChain(size_t aCount, QList<ICefBinaryValue>& aChain) const {
    IssuerChain(aCount, aChain, QSsl::Der);
}

void TCefX509Certificate::GetPEMEncodedIssuerChain(size_t aCount, QList<ICefBinaryValue>& aChain) const {
    IssuerChain(aCount, aChain, QSsl::Pem);
}

void TCefX509Certificate::IssuerChain(size_t aCount, QList<ICefBinaryValue>& aChain,
                                      QSsl::EncodingFormat aFormat) const {
    const size_t count = std::min(aCount, GetIssuerChainSize());
    if (count == 0)
        return;
    aChain.clear();
    // Entry 0 is the certificate itself and is skipped. The last index is at most size - 1, as
    // count never exceeds the issuers there are.
    for (size_t i = 1; i <= count; ++i) {
        const QSslCertificate& issuer = FChain.at(static_cast<qsizetype>(i));
        aChain.append(Binary(aFormat == QSsl::Der ? issuer.toDer() : issuer.toPem()));
    }
}

} // namespace plat
