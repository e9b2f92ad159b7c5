#pragma once

#include <QString>
#include <QStringList>

namespace plat {
struct TCertificateCheck;
}

// What the user is told about a server certificate that failed its check.
class TCertificateQuestion {
public:
    // One sentence per fault: expired, not yet valid, self-signed, untrusted issuer, another host,
    // no certificate; OpenSSL's own text for any other fault. Empty for a verified certificate.
    [[nodiscard]] static QStringList Faults(const plat::TCertificateCheck& aCheck);
    // The whole question: the problem, its faults one a line, and whether to go on.
    [[nodiscard]] static QString Text(const plat::TCertificateCheck& aCheck);
};
