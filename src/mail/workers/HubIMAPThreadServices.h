#pragma once

#include "mail/workers/IMAPThreadServices.h"

class TDownloadManager;

// The IMAP account threads' services on the hub: its mail store, and the certificates the user
// accepted in this run, each for its host.
class THubIMAPThreadServices final : public TIMAPThreadServices {
public:
    explicit THubIMAPThreadServices(TDownloadManager& aHub) : FHub(aHub) {}

    [[nodiscard]] bool WithMailStore(const std::function<bool(TEmailDBThread& aStore)>& aUse) override;
    [[nodiscard]] plat::TProtocolAccount ConnectionBase() override { return {}; }
    [[nodiscard]] bool CertificateAccepted(const plat::TCertificateCheck& aCheck) override;
    [[nodiscard]] bool AcceptCertificate(const plat::TCertificateCheck& aCheck) override;

private:
    TDownloadManager& FHub;
};
