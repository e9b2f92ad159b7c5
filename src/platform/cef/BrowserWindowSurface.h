#pragma once

class QWidget;

namespace plat {

// Gives a top-level window the drawing surface that browser views need before it is first shown.
// Without it the window's native window is destroyed and made again when its first browser view
// appears: the window flickers, and whatever knew the old native window (the desktop, other
// programs) loses it.
void PrepareWindowForBrowserViews(QWidget& aTopLevel);

} // namespace plat
