#pragma once

#include <QStringList>

#include "engine/layout/FontMeasurer.h"

// Measures fonts with Qt's font metrics on the engine thread: the family of the name index in the
// document's font list (the default font for an index outside it), at the size in device pixels.
class TQtFontMeasurer final : public TFontMeasurer {
public:
    TQtFontMeasurer(QStringList aFontNames, QString aDefaultFont, float aPPIRatio);
    void FillTextInfo(const TTextInfoKey& aKey, TTextInfo& aInfo) override;

private:
    QStringList FFontNames;
    QString FDefaultFont;
    float FPPIRatio;
};
