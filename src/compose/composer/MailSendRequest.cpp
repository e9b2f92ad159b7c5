#include "compose/composer/MailSendRequest.h"

void TMailSendRequest::OwnerSetCompleted() {
    if (Stopping() || !FDone)
        return;
    FDone(ID(), Status() == OK, ResponseText());
}

void TMailSendRequest::OwnerSendStatus(uint8_t aStatus) {
    if (!Stopping() && FProgress)
        FProgress(ID(), aStatus);
}
