#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the certificate windows show of one X.509 certificate given in DER.
struct TCertificateDetails {
    // The subject's simple display name: its common name, else its organisation, organisational
    // unit or e-mail address, the first one present.
    QString SimpleName;
    // The names in OpenSSL's one-line form ("C=DE, O=Example, CN=example.com").
    QString Subject;
    QString Issuer;
    QDateTime ValidFrom;
    QDateTime ValidTo;
    // Upper-case hex, two digits a byte.
    QString SerialNumber;
    QString SHA256Fingerprint;
};

// False, with the record empty, when aDer is not one whole certificate.
[[nodiscard]] bool ReadCertificateDetails(const QByteArray& aDer, TCertificateDetails& aDetails);
// The simple display name, trimmed; false when the certificate cannot be read or the name is empty.
[[nodiscard]] bool GetCertSimpleName(const QByteArray& aDer, QString& aName);
