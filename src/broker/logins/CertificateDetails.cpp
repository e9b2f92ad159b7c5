/*
 * Reads one DER certificate with OpenSSL into text, times and a fingerprint.
 * ReadCertificateDetails fails only when parsing does; a name, time or digest that cannot be read
 * later just stays empty. GetCertSimpleName does the full read and keeps the name alone. The
 * names, times and serial number are borrowed from the X509 object, so they must be copied out
 * before its smart pointer goes.
 */
#include "broker/logins/CertificateDetails.h"

#include <memory>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include "core/text/Encodings.h"

namespace {

struct TX509Free {
    void operator()(X509* aCert) const { X509_free(aCert); }
};
struct TBIOFree {
    void operator()(BIO* aBio) const { BIO_free(aBio); }
};
using TX509Ptr = std::unique_ptr<X509, TX509Free>;

// Takes the first entry of that kind; the -1 starts the search at the beginning of the name.
QString NameEntry(const X509_NAME* aName, int aNid) {
    const int index = X509_NAME_get_index_by_NID(aName, aNid, -1);
    if (index < 0)
        return QString();
    const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(aName, index));
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0)
        return QString();
    // fromUtf8 copies the text, so OpenSSL's buffer can be freed right after.
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    // Some issuers pad with NUL characters.
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text.trimmed();
}

QString OneLine(const X509_NAME* aName) {
    const std::unique_ptr<BIO, TBIOFree> out(BIO_new(BIO_s_mem()));
    // Without the cleared flag, non-ASCII bytes would come out as backslash escapes instead of the
    // UTF-8 read below.
    if (!out || X509_NAME_print_ex(out.get(), aName, 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB) < 0)
        return QString();
    char* data = nullptr;
    // data points into the BIO's own memory and is valid only while out lives.
    const long length = BIO_get_mem_data(out.get(), &data);
    return QString::fromUtf8(data, static_cast<qsizetype>(length));
}

QDateTime TimeOf(const ASN1_TIME* aTime) {
    struct tm parts {};
    if (aTime == nullptr || ASN1_TIME_to_tm(aTime, &parts) != 1)
        return QDateTime();
    // tm counts years from 1900 and months from 0: 125 and 0 mean January 2025.
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

TX509Ptr Parse(const QByteArray& aDer) {
    // d2i_X509 moves end past what it read, while data keeps the start for the comparison below.
    const auto* data = reinterpret_cast<const unsigned char*>(aDer.constData());
    const unsigned char* end = data;
    TX509Ptr cert(d2i_X509(nullptr, &end, aDer.size()));
    // Trailing bytes mean this is not one certificate.
    if (cert && end != data + aDer.size())
        cert.reset();
    return cert;
}

} // namespace

bool ReadCertificateDetails(const QByteArray& aDer, TCertificateDetails& aDetails) {
    // Cleared first, so a failed read leaves no details of an earlier certificate.
    aDetails = {};
    const TX509Ptr cert = Parse(aDer);
    if (!cert)
        return false;
    const X509_NAME* subject = X509_get_subject_name(cert.get());
    // The first non-empty entry wins, in this order: a certificate without a common name shows its
    // organization.
    for (const int nid :
         {NID_commonName, NID_organizationName, NID_organizationalUnitName, NID_pkcs9_emailAddress}) {
        aDetails.SimpleName = NameEntry(subject, nid);
        if (!aDetails.SimpleName.isEmpty())
            break;
    }
    aDetails.Subject = OneLine(subject);
    aDetails.Issuer = OneLine(X509_get_issuer_name(cert.get()));
    aDetails.ValidFrom = TimeOf(X509_get0_notBefore(cert.get()));
    aDetails.ValidTo = TimeOf(X509_get0_notAfter(cert.get()));
    // The raw bytes, highest first and without the sign: 1000 is the two bytes 03 and E8.
    const ASN1_INTEGER* serial = X509_get0_serialNumber(cert.get());
    aDetails.SerialNumber = BytesToHexText(
        QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial)));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The digest covers the whole encoded certificate.
    if (X509_digest(cert.get(), EVP_sha256(), digest, &length) == 1)
        aDetails.SHA256Fingerprint =
            BytesToHexText(QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)));
    return true;
}

// Also false for a readable certificate whose subject has none of the four entries.
bool GetCertSimpleName(const QByteArray& aDer, QString& aName) {
    TCertificateDetails details;
    aName = ReadCertificateDetails(aDer, details) ? details.SimpleName : QString();
    return !aName.isEmpty();
}
