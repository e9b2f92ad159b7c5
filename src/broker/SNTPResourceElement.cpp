/*
 * Settles the element's status from DateTime(), zero counting as a processing error, and only then
 * notifies the owners, on success and failure alike.
 */
#include "broker/SNTPResourceElement.h"

TSNTPResourceElement::TSNTPResourceElement(uint32_t aID) : TResourceElement(aID) {
    SetSaveToCache(false);
}

void TSNTPResourceElement::ProcessElement() {
    if (DateTime() != 0) {
        SetTickCount();
        SetStatus(OK);
        SetHasContents(true);
    } else {
        SetStatus(PROCESSING_ERROR);
        SetHasContents(false);
    }
    OwnerSetCompleted();
}

void TSNTPResourceElement::OwnerSetCompleted() {
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, 0, 0));
}
