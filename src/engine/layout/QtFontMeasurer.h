#pragma once

#include <QFont>
#include <QStringList>

#include "engine/layout/FontMeasurer.h"

// Measures fonts with Qt's font metrics on the engine thread: the family of the name index in the
// document's font list (the default font for an index outside it), at the size in device pixels.
class TQtFontMeasurer final : public TFontMeasurer {
public:
    TQtFontMeasurer(QStringList aFontNames, QString aDefaultFont, float aPPIRatio);
    void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) override;
    // Keeps the font of the last measurement and makes a new one only when the font or the letter
    // spacing changes.
    [[nodiscard]] float TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing,
                                  const QString& aText) override;
    // The black box of the glyph in device pixels, divided back by the ratio.
    [[nodiscard]] float GlyphHeight(const TTextInfo& aInfo, QChar aChar) override;

    // What measuring has cost so far: texts measured and fonts made for them.
    [[nodiscard]] int64_t Measurements() const { return FMeasurements; }
    [[nodiscard]] int64_t FontSelections() const { return FFontSelections; }

private:
    [[nodiscard]] QFont MakeFont(int32_t aNameIdx, int32_t aPixels, bool aBold, bool aItalic) const;

    QStringList FFontNames;
    QString FDefaultFont;
    float FPPIRatio;
    // The font selected for measuring and what it was made from.
    QFont FSelected;
    bool FHasSelected = false;
    TTextInfoKey FSelectedKey;
    int32_t FSelectedPixels = 0;
    int32_t FSelectedSpacing = 0;
    int64_t FMeasurements = 0;
    int64_t FFontSelections = 0;
};
