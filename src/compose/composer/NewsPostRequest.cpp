/*
 * Passes a finished post's id, success and response to its callback.
 */
#include "compose/composer/NewsPostRequest.h"

void TNewsPostRequest::OwnerSetCompleted() {
    if (Stopping() || !FDone)
        return;
    FDone(ID(), Status() == OK, ResponseText());
}
