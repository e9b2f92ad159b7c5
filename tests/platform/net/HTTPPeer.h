#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The loopback HTTP peer of the client tests: makes a test CA and server certificates with the
// openssl tool, starts tests/peers/http_peer.py with one HTTPS port per certificate, and stops it
// when destroyed. Certificates: "trusted" (signed by the CA, names localhost and 127.0.0.1),
// "expired" (the same, valid only in 2020), "wronghost" (signed by the CA, names other.example) and
// "selfsigned" (names localhost and 127.0.0.1, signed by itself).
class THTTPPeer {
public:
    THTTPPeer() = default;
    ~THTTPPeer();
    THTTPPeer(const THTTPPeer&) = delete;
    THTTPPeer& operator=(const THTTPPeer&) = delete;

    // Empty when the peer runs; otherwise what went wrong.
    [[nodiscard]] QString Start();
    // "http", "socks5" or a certificate's name; 0 when unknown.
    [[nodiscard]] int Port(const QString& aName) const { return FPorts.value(aName); }
    [[nodiscard]] QString CAFile() const { return FFolder.filePath(QStringLiteral("ca.crt")); }
    // The SHA-256 fingerprint as the openssl tool reports it, as raw bytes.
    [[nodiscard]] QByteArray Fingerprint(const QString& aCertificate) const {
        return FFingerprints.value(aCertificate);
    }

private:
    [[nodiscard]] QString RunOpenSSL(const QStringList& aArguments, QByteArray* aOutput = nullptr);
    [[nodiscard]] QString MakeCertificates();

    QTemporaryDir FFolder;
    QProcess FServer;
    QMap<QString, int> FPorts;
    QMap<QString, QByteArray> FFingerprints;
};
