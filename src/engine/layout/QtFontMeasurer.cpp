#include "engine/layout/QtFontMeasurer.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>

#include "engine/css/DeviceRounding.h"
#include "engine/dom/TextInfo.h"

TQtFontMeasurer::TQtFontMeasurer(QStringList aFontNames, QString aDefaultFont, float aPPIRatio)
    : FFontNames(std::move(aFontNames)), FDefaultFont(std::move(aDefaultFont)), FPPIRatio(aPPIRatio) {}

void TQtFontMeasurer::FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) {
    const bool known = aKey.FontNameIdx >= 0 && aKey.FontNameIdx < FFontNames.size();
    QFont font(known ? FFontNames.at(aKey.FontNameIdx) : FDefaultFont);
    aInfo.FontSize_modf = std::max(1, DeviceRound(static_cast<float>(aKey.FontSize) * FPPIRatio));
    font.setPixelSize(std::min(aInfo.FontSize_modf, MaxFontPixels));
    font.setBold(aKey.Bold);
    font.setItalic(aKey.Italic);
    const QFontMetricsF metrics(font);
    // Layout works in CSS pixels: device measures are divided back by the ratio.
    const auto css = [this](qreal aDevice) { return static_cast<float>(std::round(aDevice) / FPPIRatio); };
    aInfo.Ascent = css(metrics.ascent());
    aInfo.Descent = css(metrics.descent());
    aInfo.Height = aInfo.Ascent + aInfo.Descent;
    aInfo.ExternalLeading = css(metrics.leading());
    aInfo.UpperExternalLeading = std::trunc(aInfo.ExternalLeading / 2);
    aInfo.LowerExternalLeading = aInfo.ExternalLeading - aInfo.UpperExternalLeading;
    aInfo.xWidth = css(metrics.xHeight());
    aInfo.AvgCharWidth = static_cast<float>(metrics.averageCharWidth() / FPPIRatio);
    aInfo.SpaceWidth = static_cast<float>(metrics.horizontalAdvance(QLatin1Char(' ')) / FPPIRatio);
}
