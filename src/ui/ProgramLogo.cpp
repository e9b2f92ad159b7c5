#include "ui/ProgramLogo.h"

#include <cmath>

#include <QPainter>
#include <QSvgRenderer>

#include "platform/gui/CanvasTypes.h"

namespace {

const QString LogoResource = QStringLiteral(":/logo/corvalune.svg");

} // namespace

QImage ProgramLogo::Draw(int32_t aLogicalSize, double aDevicePixelRatio, TColor aBkgColor) {
    if (aLogicalSize <= 0 || aDevicePixelRatio <= 0.0)
        return {};
    QSvgRenderer renderer(LogoResource);
    if (!renderer.isValid())
        return {};
    const auto side = static_cast<int>(std::lround(aLogicalSize * aDevicePixelRatio));
    QImage logo(side, side, QImage::Format_ARGB32_Premultiplied);
    if (aBkgColor == clNone) {
        logo.fill(Qt::transparent);
    } else {
        const auto rgb = plat::COLORREF(ColorToRGB(aBkgColor));
        logo.fill(QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb)));
    }
    {
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    logo.setDevicePixelRatio(aDevicePixelRatio);
    return logo;
}
