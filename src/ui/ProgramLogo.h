#pragma once

#include <cstdint>

#include <QImage>

#include "ui/Colors.h"

// The program's logo, drawn from the picture the executable carries: the large one of the loader
// and the About box, and the small one of the loader's tab. Sizes are in logical pixels; the image
// has aDevicePixelRatio device pixels per logical pixel and carries that ratio.
namespace ProgramLogo {
inline constexpr int32_t LargeSize = 128;
inline constexpr int32_t SmallSize = 16;

// The logo on aBkgColor, or on transparency for clNone; null when the picture cannot be drawn.
[[nodiscard]] QImage Draw(int32_t aLogicalSize, double aDevicePixelRatio, TColor aBkgColor);
} // namespace ProgramLogo
