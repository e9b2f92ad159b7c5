#include "resources/ImageResourceElement.h"

TImageResourceElement::TImageResourceElement(uint32_t aID, bool aUseGDIPlus)
    : TResourceElement(aID), FUseGDIPlus(aUseGDIPlus) {}

void TImageResourceElement::ProcessElementNoInc() {
    const bool hasBytes = StreamSize() > 0;
    SetStatus(hasBytes ? OK : PROCESSING_ERROR);
    SetHasContents(hasBytes);
}
