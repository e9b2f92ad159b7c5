#pragma once

#include <map>
#include <memory>

#include <QFont>
#include <QStringList>

#include "engine/layout/FontMeasurer.h"
#include "engine/layout/WordAdvances.h"

// Measures fonts with Qt's font metrics on the engine thread: the family of the name index in the
// document's font list (the default font for an index outside it), at the size in device pixels.
class TQtFontMeasurer final : public TFontMeasurer {
public:
    TQtFontMeasurer(QStringList aFontNames, QString aDefaultFont, float aPPIRatio);
    void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) override;
    // Makes each font and letter spacing once, and keeps the advances of the words measured in it.
    [[nodiscard]] float TextWidth(const TTextInfo& aInfo, int32_t aLetterSpacing, QStringView aText) override;
    // A text's advance in device pixels as layout keeps it: in steps of 1/64 pixel, as Chromium
    // lays text out, rounded up so that a box sized to its text never wraps it.
    [[nodiscard]] static qreal LaidOutAdvance(qreal aDevice);
    // The black box of the glyph in device pixels, divided back by the ratio.
    [[nodiscard]] float GlyphHeight(const TTextInfo& aInfo, QChar aChar) override;

    // What measuring has cost so far: texts measured and fonts made for them.
    [[nodiscard]] int64_t Measurements() const { return FMeasurements; }
    [[nodiscard]] int64_t FontSelections() const { return FFontSelections; }

private:
    // A font as measuring makes it: the run's font, its size in device pixels and letter spacing.
    struct TMadeFont {
        TTextInfoKey Key;
        int32_t Pixels = 0;
        int32_t Spacing = 0;
        friend auto operator<=>(const TMadeFont&, const TMadeFont&) = default;
    };

    [[nodiscard]] QFont MakeFont(int32_t aNameIdx, int32_t aPixels, bool aBold, bool aItalic) const;

    QStringList FFontNames;
    QString FDefaultFont;
    float FPPIRatio;
    std::map<TMadeFont, std::unique_ptr<TWordAdvances>> FFonts;
    // The font of the last measurement, looked up again only when the run's font changes.
    TMadeFont FSelectedKey;
    TWordAdvances* FSelected = nullptr;
    int64_t FMeasurements = 0;
    int64_t FFontSelections = 0;
};
