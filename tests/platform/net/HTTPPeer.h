#pragma once

#include <QByteArray>
#include <QString>

#include "support/PeerProcess.h"
#include "support/TestCertificates.h"

// The loopback HTTP peer of the client tests: tests/peers/http_peer.py with one HTTPS port for each
// of the test certificates, stopped when destroyed.
class THTTPPeer {
public:
    // Empty when the peer runs; otherwise what went wrong.
    [[nodiscard]] QString Start();
    // "http", "socks5" or a certificate's name; 0 when unknown.
    [[nodiscard]] int Port(const QString& aName) const { return FServer.Port(aName); }
    [[nodiscard]] QString CAFile() const { return FCertificates.CAFile(); }
    // The SHA-256 fingerprint as the openssl tool reports it, as raw bytes.
    [[nodiscard]] QByteArray Fingerprint(const QString& aCertificate) const {
        return FCertificates.Fingerprint(aCertificate);
    }

private:
    TTestCertificates FCertificates;
    // Declared last: the peer stops before its certificates go.
    TPeerProcess FServer;
};
