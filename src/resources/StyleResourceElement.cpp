/*
 * Clears the cache-copy flag, processes the sheet and only then signals completion; a joining
 * document is registered through its AddStyle.
 */
#include "resources/StyleResourceElement.h"

#include "resources/ResourceOwner.h"

TStyleResourceElement::TStyleResourceElement(uint32_t aID) : TTextResourceElement(aID) {}

void TStyleResourceElement::ProcessElement() {
    SetIsCacheCopy(false);
    ProcessElementNoInc();
    OwnerSetCompleted();
}

uint8_t TStyleResourceElement::CheckDownloadStatus(TResourceOwner* aDocument) {
    return JoinAsPending(aDocument, &TResourceOwner::AddStyle);
}
