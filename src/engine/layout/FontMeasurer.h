#pragma once

#include <cstdint>

#include <QChar>
#include <QString>
#include <QStringView>

#include "engine/dom/TextInfo.h"

// The largest pixel height a font is made with: a page may nest relative sizes without limit, and
// a font of millions of pixels would make the font engine rasterise glyphs of that size.
inline constexpr int32_t MaxFontPixels = 4096;

// The font a text-info record stands for.
struct TTextInfoKey {
    int32_t FontNameIdx = 0;
    int32_t FontSize = 1; // CSS pixels
    bool Bold = false;
    bool Italic = false;
    friend auto operator<=>(const TTextInfoKey&, const TTextInfoKey&) = default;
};

// Measures a document's font into a text-info record; the document's canvas in the program, a font
// of fixed metrics in tests.
class TFontMeasurer {
public:
    virtual ~TFontMeasurer() = default;
    virtual void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) = 0;
    // The advance of aText in CSS pixels in the font of aInfo, with aLetterSpacing device pixels
    // after every character; 0 for an empty text.
    [[nodiscard]] virtual float TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing,
                                          QStringView aText) = 0;
    // The height in CSS pixels of the inked part of aChar's glyph (list bullets are sized by "W");
    // a font that cannot tell answers its ascent.
    [[nodiscard]] virtual float GlyphHeight(const TTextInfo& aInfo, QChar /*aChar*/) { return aInfo.Ascent; }
};
