/*
 * Works out where things go on a printed page and asks the user for the printer.
 * ViewerPrinterMargins gives pixels at 96 dots per inch, while PrintedImageRect expects device
 * pixels, so margins must pass through DeviceMargins in between.
 */
#include "viewers/ViewerPrinting.h"

#include <cmath>

#include <QPrintDialog>
#include <QPrinter>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"

namespace {

constexpr int ScreenDpi = 96;

int Scaled(int aValue, double aRatio) {
    return static_cast<int>(std::round(aValue * aRatio));
}

} // namespace

QMargins ViewerPrinterMargins(THubAccess* aHub) {
    if (aHub == nullptr)
        return {50, 50, 50, 50};
    const TSettingRect margins = aHub->Settings().Values().PrinterMargins;
    return {margins.Left, margins.Top, margins.Right, margins.Bottom};
}

QMargins DeviceMargins(const QMargins& aMargins, int aDpi) {
    // On a 600 dpi device the ratio is 6.25, so a margin of 50 becomes 312.5 and rounds to 313.
    const double ratio = static_cast<double>(aDpi) / ScreenDpi;
    return {Scaled(aMargins.left(), ratio), Scaled(aMargins.top(), ratio), Scaled(aMargins.right(), ratio),
            Scaled(aMargins.bottom(), ratio)};
}

QRect PrintedImageRect(QSize aPage, const QMargins& aMargins, int aTop, QSize aImage) {
    const int usableWidth = aPage.width() - aMargins.left() - aMargins.right();
    // aTop stands in for aMargins.top(), which is not read here.
    const int usableHeight = aPage.height() - aTop - aMargins.bottom();
    if (aImage.isEmpty() || usableWidth <= 0 || usableHeight <= 0)
        return {};
    if (aImage.width() < usableWidth && aImage.height() < usableHeight)
        return {aMargins.left(), aTop, aImage.width(), aImage.height()};
    const double usableRatio = static_cast<double>(usableWidth) / usableHeight;
    const double imageRatio = static_cast<double>(aImage.width()) / aImage.height();
    // With 1000 x 500 usable, a 4000 x 1000 picture keeps the width and gets a height of 250; a
    // 1000 x 1000 one keeps the height and gets a width of 500.
    QSize size(usableWidth, usableHeight);
    if (usableRatio < imageRatio)
        size.setHeight(static_cast<int>(std::round(usableWidth / imageRatio)));
    else if (usableRatio > imageRatio)
        size.setWidth(static_cast<int>(std::round(usableHeight * imageRatio)));
    return {QPoint(aMargins.left(), aTop), size};
}

bool AskPrinter(QWidget* aParent, QPrinter& aPrinter) {
    QPrintDialog dialog(&aPrinter, aParent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setMinMax(1, 1);
    dialog.setFromTo(1, 1);
    // The dialog works on aPrinter itself, so the caller prints with the same object to use the
    // choices made.
    return dialog.exec() == QDialog::Accepted;
}
