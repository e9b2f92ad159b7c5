/*
 * Completion goes out as one message carrying the request's id and status.
 */
#include "resources/EmailCheckerResourceElement.h"

void TEmailCheckerResourceElement::OwnerSetCompleted() {
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, ID(), Status()));
}
