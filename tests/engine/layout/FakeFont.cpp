/*
 * Computes text measurements by plain arithmetic instead of asking a real font. FillTextInfo
 * stores the size in the text info, and TextWidth later reads it back to scale its widths.
 */
#include "FakeFont.h"

#include <cmath>

#include "engine/dom/TextInfo.h"

float TFakeFont::Scale(int32_t aFontSize) const {
    return FScales ? static_cast<float>(aFontSize) / 16 : 1;
}

void TFakeFont::FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) {
    // Counts calls, so a test can tell whether measurements were reused.
    ++Measured;
    const float s = Scale(aKey.FontSize);
    aInfo.FontSize_modf = aKey.FontSize;
    // The program's measurer and Chromium both round the font's ascent, descent and line gap to
    // whole pixels.
    const auto whole = [this](float aValue) { return FScales ? std::round(aValue) : aValue; };
    aInfo.Ascent = whole(12 * s);
    aInfo.Descent = whole(4 * s);
    aInfo.Height = aInfo.Ascent + aInfo.Descent;
    aInfo.ExternalLeading = whole(2 * s);
    // An odd leading leaves the extra pixel below: at 20 px it is 2.5 rounded to 3, split into 1
    // above and 2 below.
    aInfo.UpperExternalLeading = FScales ? std::trunc(aInfo.ExternalLeading / 2) : 1;
    aInfo.LowerExternalLeading = aInfo.ExternalLeading - aInfo.UpperExternalLeading;
    // Widths are not rounded; at 20 px this is 7.5.
    aInfo.xWidth = 6 * s;
    aInfo.AvgCharWidth = 8 * s;
    aInfo.SpaceWidth = 8 * s;
}

float TFakeFont::TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing, QStringView aText) {
    ++Widths;
    return static_cast<float>(aText.size()) *
           (8 * Scale(aInfo.FontSize_modf) + static_cast<float>(aLetterSpacing));
}
