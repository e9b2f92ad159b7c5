#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A test CA and server certificates made with the openssl tool in a temporary folder:
// "trusted" (signed by the CA, names localhost and 127.0.0.1), "expired" (the same, valid only in
// 2020), "wronghost" (signed by the CA, names other.example) and "selfsigned" (names localhost and
// 127.0.0.1, signed by itself).
class TTestCertificates {
public:
    // Empty when every certificate was made; otherwise what went wrong.
    [[nodiscard]] QString Make();
    [[nodiscard]] QString CAFile() const { return FFolder.filePath(QStringLiteral("ca.crt")); }
    // The SHA-256 fingerprint as the openssl tool reports it, as raw bytes; empty when unknown.
    [[nodiscard]] QByteArray Fingerprint(const QString& aCertificate) const {
        return FFingerprints.value(aCertificate);
    }
    // "--tls NAME CERTFILE KEYFILE" for each certificate, as the loopback peers take them.
    [[nodiscard]] QStringList TLSArguments() const;

private:
    [[nodiscard]] QString RunOpenSSL(const QStringList& aArguments, QByteArray* aOutput = nullptr);

    QTemporaryDir FFolder;
    QMap<QString, QByteArray> FFingerprints;
};
