#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"

// The toolkit's colour values: an RGB colour (0x00BBGGRR), a system colour (the index with the top
// byte 0xFF), or one of the marks below.
using TColor = int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;   // no colour
inline constexpr TColor clInvert = 0x21000000; // the border painters' invert colour
inline constexpr TColor clSystemColor = int32_t(0xFF000000);
inline constexpr TColor clBtnFace = clSystemColor | plat::COLOR_BTNFACE;
inline constexpr TColor clBtnShadow = clSystemColor | plat::COLOR_BTNSHADOW;
inline constexpr TColor clBtnText = clSystemColor | plat::COLOR_BTNTEXT;
inline constexpr TColor clHighlight = clSystemColor | plat::COLOR_HIGHLIGHT;
inline constexpr TColor clHighlightText = clSystemColor | plat::COLOR_HIGHLIGHTTEXT;
inline constexpr TColor clWindow = clSystemColor | plat::COLOR_WINDOW;
inline constexpr TColor clWindowText = clSystemColor | plat::COLOR_WINDOWTEXT;
inline constexpr TColor clGrayText = clSystemColor | plat::COLOR_GRAYTEXT;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// A system colour becomes the RGB colour it stands for; any other value is returned as it is.
[[nodiscard]] TColor ColorToRGB(TColor aColor);
