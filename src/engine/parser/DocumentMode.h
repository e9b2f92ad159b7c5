#pragma once

#include <cstdint>

// How a document is laid out, as decided by its document type.
namespace DocumentMode {
constexpr uint8_t Almost = 0; // almost standards
constexpr uint8_t Strict = 1; // standards
constexpr uint8_t Loose = 2;  // quirks
} // namespace DocumentMode
