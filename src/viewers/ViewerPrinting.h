#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QPrinter;
class QWidget;
class THubAccess;

// The printer margins of the settings, in pixels at 96 dots per inch; 50 each without a hub.
[[nodiscard]] QMargins ViewerPrinterMargins(THubAccess* aHub);

// aMargins (96 dots per inch) on a device of aDpi, each rounded half away from zero.
[[nodiscard]] QMargins DeviceMargins(const QMargins& aMargins, int aDpi);

// Where a picture of aImage device pixels goes on a page of aPage device pixels whose usable area
// starts at aMargins.left() and at aTop, and ends aMargins.right() and aMargins.bottom() before the
// edges: at its size when it fits, else as large as fits with its proportions kept. Empty when
// nothing fits or the picture is empty.
[[nodiscard]] QRect PrintedImageRect(QSize aPage, const QMargins& aMargins, int aTop, QSize aImage);

// The print dialog for one page, printing to a file left out; false when not confirmed.
[[nodiscard]] bool AskPrinter(QWidget* aParent, QPrinter& aPrinter);
