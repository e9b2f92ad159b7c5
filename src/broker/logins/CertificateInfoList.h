#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

namespace plat {
struct TCertificateCheck;
}

// One server certificate the user accepted for one host although it failed verification.
struct TCertificateInfo {
    // What identifies the acceptance: the SHA-256 fingerprint of the certificate and the host.
    QByteArray Fingerprint;
    QString Host;
    // For showing the certificate: serial number, encoded issuer and encoded subject as hex, and
    // the one-line subject name.
    QString serialNumber;
    QString issuer;
    QString subject;
    QString Name;

    [[nodiscard]] bool SameAs(const plat::TCertificateCheck& aCert) const;
};

// The certificates the user accepted, kept until the program ends. Not thread-safe: the hub guards
// it with its own lock.
class TCertificateInfoList {
public:
    TCertificateInfoList() = default;
    TCertificateInfoList(const TCertificateInfoList&) = delete;
    TCertificateInfoList& operator=(const TCertificateInfoList&) = delete;

    // Remembers the certificate of aCert for its host. False when the record has no certificate or
    // no host, or when the certificate is already there for that host.
    [[nodiscard]] bool AddItem(const plat::TCertificateCheck& aCert);
    // The index of the entry with aCert's fingerprint and host (letter case of the host ignored);
    // -1 when there is none or aCert has no certificate.
    [[nodiscard]] int32_t SearchItem(const plat::TCertificateCheck& aCert) const;
    [[nodiscard]] bool ItemExists(const plat::TCertificateCheck& aCert) const;

    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // nullptr for an index outside 0 .. Count() - 1.
    [[nodiscard]] const TCertificateInfo* Item(int32_t aIndex) const;

private:
    std::vector<std::unique_ptr<TCertificateInfo>> FItems;
};
