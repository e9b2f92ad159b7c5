#include "storage/TextResourceElement.h"

TTextResourceElement::TTextResourceElement(uint32_t aID) : TResourceElement(aID) {}
