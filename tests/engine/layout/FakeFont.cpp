#include "FakeFont.h"

#include "engine/dom/TextInfo.h"

void TFakeFont::FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) {
    ++Measured;
    aInfo.FontSize_modf = aKey.FontSize;
    aInfo.Ascent = 12;
    aInfo.Descent = 4;
    aInfo.Height = 16;
    aInfo.ExternalLeading = 2;
    aInfo.UpperExternalLeading = 1;
    aInfo.LowerExternalLeading = 1;
    aInfo.xWidth = 6;
    aInfo.AvgCharWidth = 8;
    aInfo.SpaceWidth = 8;
}

float TFakeFont::TextWidth(const TTextInfo& /*aInfo*/, int32_t aLetterSpacing, QStringView aText) {
    ++Widths;
    return static_cast<float>(aText.size() * (8 + aLetterSpacing));
}
