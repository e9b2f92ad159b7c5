#pragma once

#include "broker/logins/CertificateInfoList.h"
#include "core/CriticalSectionWrapper.h"

namespace plat {
struct TCertificateCheck;
}

// Server certificates the user accepted in this run, under their own lock. Any thread; both calls
// answer false when the lock cannot be taken.
class TAcceptedCertificates {
public:
    TAcceptedCertificates() = default;
    TAcceptedCertificates(const TAcceptedCertificates&) = delete;
    TAcceptedCertificates& operator=(const TAcceptedCertificates&) = delete;

    // Whether the certificate was accepted for its host.
    [[nodiscard]] bool CheckVerified(const plat::TCertificateCheck& aCheck);
    // Remembers it; false when it was known already or could not be kept.
    [[nodiscard]] bool SetVerified(const plat::TCertificateCheck& aCheck);

private:
    TCriticalSectionWrapper FLock;
    TCertificateInfoList FList;
};
