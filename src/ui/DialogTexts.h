#pragma once

#include <cstdint>

#include <QString>

// The translated text of aIndex, or aFallback while no translation is loaded (tests, early start).
[[nodiscard]] QString DialogText(int32_t aIndex, const char* aFallback);

// Text numbers the small dialogs use.
inline constexpr int32_t TextCancel = 186;
inline constexpr int32_t TextOk = 187;
