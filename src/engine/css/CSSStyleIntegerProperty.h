#pragma once

#include <cstdint>

#include "engine/css/CSSStyleNumberProperty.h"

// A whole number: font-family, 1 + the index of the family in the document's font names.
using TCSSStyleIntegerProperty = TCSSStyleNumberProperty<int32_t>;
