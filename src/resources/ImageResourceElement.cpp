#include "resources/ImageResourceElement.h"

TImageResourceElement::TImageResourceElement(uint32_t aID, bool aUseGDIPlus)
    : TResourceElement(aID), FUseGDIPlus(aUseGDIPlus) {}
