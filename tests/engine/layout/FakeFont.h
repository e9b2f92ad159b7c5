#pragma once

#include "engine/layout/FontMeasurer.h"

// A font of fixed metrics, so that positions are exact numbers: every glyph 8 px wide, ascent 12,
// descent 4, external leading 2 (1 above, 1 below), at any size; or, when it scales, those at
// 16 px and in proportion at other sizes (ascent, descent and leading in whole pixels), as the
// program's measurer gives the fake font file's. Counts the fonts it
// measured.
class TFakeFont final : public TFontMeasurer {
public:
    explicit TFakeFont(bool aScales = false) : FScales(aScales) {}

    void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) override;
    // 8 pixels and the letter spacing per character.
    [[nodiscard]] float TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing, QStringView aText) override;
    int Measured = 0;
    int Widths = 0; // texts measured

private:
    [[nodiscard]] float Scale(int32_t aFontSize) const;
    bool FScales = false;
};
