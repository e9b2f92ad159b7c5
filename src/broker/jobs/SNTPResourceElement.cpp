/*
 * Ends the time query, counting a date of 0 as failure, and then tells the owners it finished.
 */
#include "broker/jobs/SNTPResourceElement.h"

TSNTPResourceElement::TSNTPResourceElement(uint32_t aID) : TResourceElement(aID) {
    SetSaveToCache(false);
}

void TSNTPResourceElement::ProcessElement() {
    EndProcessing(DateTime() != 0);
    OwnerSetCompleted();
}

void TSNTPResourceElement::OwnerSetCompleted() {
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, 0, 0));
}
