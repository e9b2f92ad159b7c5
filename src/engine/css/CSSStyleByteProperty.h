#pragma once

#include <cstdint>

#include "engine/css/CSSStyleNumberProperty.h"

// A keyword code.
using TCSSStyleByteProperty = TCSSStyleNumberProperty<uint8_t>;
