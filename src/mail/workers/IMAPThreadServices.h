#pragma once

#include <functional>

#include "platform/net/ProtocolAccount.h"

class TEmailDBThread;
namespace plat {
struct TCertificateCheck;
}

// What an IMAP account thread needs of the program: the mail store, the connection settings every
// mail connection shares (deadlines, trusted roots), and the certificates the user accepted, each
// for its host only.
class TIMAPThreadServices {
public:
    virtual ~TIMAPThreadServices() = default;

    // aUse's answer with the running store; false without one.
    [[nodiscard]] virtual bool WithMailStore(const std::function<bool(TEmailDBThread& aStore)>& aUse) = 0;
    [[nodiscard]] virtual plat::TProtocolAccount ConnectionBase() = 0;
    [[nodiscard]] virtual bool CertificateAccepted(const plat::TCertificateCheck& aCheck) = 0;
    // Remembers the user's yes for this certificate and host; false when it could not be kept.
    [[nodiscard]] virtual bool AcceptCertificate(const plat::TCertificateCheck& aCheck) = 0;
};
