#include "mail/workers/HubIMAPThreadServices.h"

#include "broker/hub/DownloadManager.h"
#include "storage/messages/EmailDBThread.h"

bool THubIMAPThreadServices::WithMailStore(const std::function<bool(TEmailDBThread& aStore)>& aUse) {
    return FHub.MessageStores().WithMail(false, aUse);
}

bool THubIMAPThreadServices::CertificateAccepted(const plat::TCertificateCheck& aCheck) {
    return FHub.Cert_CheckVerified(aCheck);
}

bool THubIMAPThreadServices::AcceptCertificate(const plat::TCertificateCheck& aCheck) {
    return FHub.Cert_SetVerified(aCheck);
}
