/*
 * Passes progress on to the news owners; the end goes out as the same message as a batch, with
 * LastReport as its position.
 */
#include "resources/NNTPHeadersResourceElement.h"

void TNNTPHeadersResourceElement::SendHeadersAvailable(int32_t aPosition) {
    PostToNewsOwners(HeadersAvailableMsg, ID(), aPosition);
}

void TNNTPHeadersResourceElement::ProcessElement() {
    SetStatus(OK);
    SetHasContents(true);
    OwnerSetCompleted();
}

void TNNTPHeadersResourceElement::OwnerSetCompleted() {
    SendHeadersAvailable(LastReport);
}
