#pragma once

#include <cstdint>

#include <QStringView>

// The system's 64-bit hash of a text's UTF-16 code units. It is stored in databases (cache keys,
// favicon links), so its value must never change. The empty text gives 0.
[[nodiscard]] uint64_t StringHash64(QStringView aText) noexcept;
