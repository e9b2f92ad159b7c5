#include "FakeFont.h"

#include "engine/dom/TextInfo.h"

float TFakeFont::Scale(int32_t aFontSize) const {
    return FScales ? static_cast<float>(aFontSize) / 16 : 1;
}

void TFakeFont::FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) {
    ++Measured;
    const float s = Scale(aKey.FontSize);
    aInfo.FontSize_modf = aKey.FontSize;
    aInfo.Ascent = 12 * s;
    aInfo.Descent = 4 * s;
    aInfo.Height = 16 * s;
    aInfo.ExternalLeading = 2 * s;
    aInfo.UpperExternalLeading = 1 * s;
    aInfo.LowerExternalLeading = 1 * s;
    aInfo.xWidth = 6 * s;
    aInfo.AvgCharWidth = 8 * s;
    aInfo.SpaceWidth = 8 * s;
}

float TFakeFont::TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing, QStringView aText) {
    ++Widths;
    return static_cast<float>(aText.size()) *
           (8 * Scale(aInfo.FontSize_modf) + static_cast<float>(aLetterSpacing));
}
