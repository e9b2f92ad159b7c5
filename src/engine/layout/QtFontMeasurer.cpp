#include "engine/layout/QtFontMeasurer.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>

#include "engine/css/DeviceRounding.h"
#include "engine/css/GlyphBlackBox.h"
#include "engine/dom/TextInfo.h"

TQtFontMeasurer::TQtFontMeasurer(QStringList aFontNames, QString aDefaultFont, float aPPIRatio)
    : FFontNames(std::move(aFontNames)), FDefaultFont(std::move(aDefaultFont)), FPPIRatio(aPPIRatio) {}

QFont TQtFontMeasurer::MakeFont(int32_t aNameIdx, int32_t aPixels, bool aBold, bool aItalic) const {
    const bool known = aNameIdx >= 0 && aNameIdx < FFontNames.size();
    QFont font(known ? FFontNames.at(aNameIdx) : FDefaultFont);
    font.setPixelSize(std::clamp(aPixels, 1, MaxFontPixels));
    font.setBold(aBold);
    font.setItalic(aItalic);
    return font;
}

void TQtFontMeasurer::FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) {
    aInfo.FontSize_modf = std::max(1, DeviceRound(static_cast<float>(aKey.FontSize) * FPPIRatio));
    const QFont font = MakeFont(aKey.FontNameIdx, aInfo.FontSize_modf, aKey.Bold, aKey.Italic);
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
    // The average of the Latin letters, from which line breaking estimates where a line ends.
    const qreal letters =
        metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    aInfo.AvgCharWidth = letters > 0 ? static_cast<float>(letters / (FPPIRatio * 52)) : 10;
    aInfo.SpaceWidth = static_cast<float>(metrics.horizontalAdvance(QLatin1Char(' ')) / FPPIRatio);
}

float TQtFontMeasurer::TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing, QStringView aText) {
    if (aText.isEmpty())
        return 0;
    const TMadeFont made {{aInfo.FontNameIdx, aInfo.FontSize_refr, aInfo.FontWeight, aInfo.FontStyle},
                          aInfo.FontSize_modf,
                          aLetterSpacing};
    if (FSelected == nullptr || made != FSelectedKey) {
        std::unique_ptr<TWordAdvances>& font = FFonts[made];
        if (font == nullptr) {
            QFont qfont = MakeFont(aInfo.FontNameIdx, aInfo.FontSize_modf, aInfo.FontWeight, aInfo.FontStyle);
            qfont.setLetterSpacing(QFont::AbsoluteSpacing, aLetterSpacing);
            font = std::make_unique<TWordAdvances>(QFontMetricsF(qfont));
            ++FFontSelections;
        }
        FSelected = font.get();
        FSelectedKey = made;
    }
    ++FMeasurements;
    // Glyphs are placed at fractional advances: widths rounded per run to whole pixels would add up
    // to pixels off over a line or a table's columns.
    const qreal device = LaidOutAdvance(FSelected->Advance(aText));
    return static_cast<float>(device / FPPIRatio);
}

qreal TQtFontMeasurer::LaidOutAdvance(qreal aDevice) {
    constexpr qreal Steps = 64;
    // The tolerance keeps an advance that is a whole number of steps from a step more.
    return std::ceil(aDevice * Steps - 1e-6) / Steps;
}

float TQtFontMeasurer::GlyphHeight(const TTextInfo& aInfo, QChar aChar) {
    const QFont font = MakeFont(aInfo.FontNameIdx, aInfo.FontSize_modf, aInfo.FontWeight, aInfo.FontStyle);
    return static_cast<float>(GetGlyphBlackBox(font, aChar).Height) / FPPIRatio;
}
