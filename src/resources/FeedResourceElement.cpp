#include "resources/FeedResourceElement.h"

TFeedResourceElement::TFeedResourceElement(uint32_t aID) : TTextResourceElement(aID) {}
