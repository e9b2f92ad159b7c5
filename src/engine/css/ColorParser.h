#pragma once

#include <cstdint>

#include <QString>

class TSystemColorSnapshot;

// The colour of a colour text (ColorCode::NoColor when it is none): "#rgb" and "#rrggbb",
// "rgb(r, g, b)" with numbers or percentages, the names of the colour list (system colours taken
// from aSystemColors) and, only in loose mode, three or six hexadecimal digits without "#".
// Components beyond 255 count as 255. aText must not be empty.
[[nodiscard]] int32_t StrToColor(const QString& aText, bool aLooseMode,
                                 const TSystemColorSnapshot& aSystemColors);
