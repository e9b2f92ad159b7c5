#pragma once

#include <QByteArray>
#include <QString>

#include "support/PeerProcess.h"
#include "support/TestCertificates.h"

// The scripted line peer of the socket and line client tests: tests/peers/line_peer.py with a plain
// port ("plain", STARTTLS with the trusted certificate) and one implicit-TLS port per test
// certificate, stopped when destroyed.
class TLinePeer {
public:
    // Empty when the peer runs; otherwise what went wrong.
    [[nodiscard]] QString Start();
    // "plain" or a certificate's name; 0 when unknown.
    [[nodiscard]] int Port(const QString& aName) const { return FServer.Port(aName); }
    [[nodiscard]] QString CAFile() const { return FCertificates.CAFile(); }
    [[nodiscard]] QByteArray Fingerprint(const QString& aCertificate) const {
        return FCertificates.Fingerprint(aCertificate);
    }

private:
    TTestCertificates FCertificates;
    // Declared last: the peer stops before its certificates go.
    TPeerProcess FServer;
};
