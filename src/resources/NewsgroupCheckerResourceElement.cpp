/*
 * Finishes the job at once as OK with contents, then tells the owners through the base class's
 * NotifyOwners.
 */
#include "resources/NewsgroupCheckerResourceElement.h"

void TNewsgroupCheckerResourceElement::ProcessElement() {
    // Set before the notice, because OwnerSetCompleted sends the status along.
    SetStatus(OK);
    SetHasContents(true);
    OwnerSetCompleted();
}

void TNewsgroupCheckerResourceElement::OwnerSetCompleted() {
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, ID(), Status()));
}
