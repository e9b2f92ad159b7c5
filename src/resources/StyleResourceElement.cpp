#include "resources/StyleResourceElement.h"

TStyleResourceElement::TStyleResourceElement(uint32_t aID) : TTextResourceElement(aID) {}

void TStyleResourceElement::ProcessElement() {
    SetIsCacheCopy(false);
    ProcessElementNoInc();
    OwnerSetCompleted();
}
