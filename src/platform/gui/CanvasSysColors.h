#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"

namespace plat {

// The system colours the classic frames and the drawing routines use: the standard light scheme,
// fixed so that drawings look the same on every desktop and on worker threads. Unknown indexes
// give black. Safe on any thread.
[[nodiscard]] COLORREF GetSysColor(int32_t aIndex);

} // namespace plat
