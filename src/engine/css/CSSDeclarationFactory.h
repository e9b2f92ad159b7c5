#pragma once

#include <cstdint>
#include <memory>

#include "engine/css/CSSStyleProperty.h"

// A fresh declaration of the class that carries the property aPropertyNumber (a keyword, integer,
// colour, length, pair of lengths or text); nullptr for a property the readers do not store.
[[nodiscard]] std::unique_ptr<TCSSStyleProperty> CreateDeclaration(uint8_t aPropertyNumber);
