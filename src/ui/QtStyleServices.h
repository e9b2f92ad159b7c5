#pragma once

#include "ui/StyleServices.h"

class QStyle;
class QPalette;

// The style services of the Qt style in use ("Windows" is Qt's own style) and its palette: the
// elements are drawn with QStyle primitives and controls into a transparent image and blended onto
// the canvas, the colours come from the palette. Reads the application's style and palette at each
// call. GUI thread only.
class TQtStyleServices final : public TStyleServices {
public:
    bool DrawElement(plat::TCanvas& aCanvas, TThemedElement aElement, const plat::RECT& aRect,
                     const plat::RECT* aClip) override;
    bool DrawText(plat::TCanvas& aCanvas, TThemedElement aElement, const plat::RECT& aRect,
                  const QString& aText, uint32_t aFlags, TColor aColor) override;
    bool GetElementColor(TThemedElement aElement, TElementColor aKind, TColor& aColor) override;
    TColor GetStyleColor(TStyleColor aColor) override;
    TColor GetStyleFontColor(TStyleFont aFont) override;
    TColor GetSystemColor(TColor aColor) override;
    bool GetElementSize(TThemedElement aElement, plat::SIZE& aSize) override;
    bool HasTransparentParts(TThemedElement aElement) override;
    void DrawParentBackground(uint32_t aHandle, plat::TCanvas& aCanvas, const plat::RECT& aRect) override;
};
