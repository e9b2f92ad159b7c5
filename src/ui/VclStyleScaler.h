#pragma once

#include <array>
#include <cstdint>

#include <QImage>
#include <QRect>
#include <QString>

#include "ui/VisualStyle.h"

// Rescales a style's geometry and bitmap from 96 dots per inch to aPixelsPerInch: every object's
// position and size (left and top rounded up, right and bottom down, inclusive edges), margins and
// the first three text margins (to the nearest, halves away from zero), every bitmap link, and the
// style bitmap, resampled smoothly except inside the window-frame masks, which keep hard edges. A
// style is scaled at most once per run, keyed by its name.
//
// Qt already scales what the program draws for the screen, so the program scales its styles at 96
// (no change); a style file sized for another resolution is what this serves.
class TVclStyleScaler {
public:
    // The scaled rectangles of a window frame, recorded while the object tree is scaled.
    struct TMaskInfo {
        QRect Mask;
        QRect NormalLeftBorder;
        QRect ActiveLeftBorder;
        QRect NormalRightBorder;
        QRect ActiveRightBorder;
        QRect NormalBottomBorder;
        QRect ActiveBottomBorder;
        QRect NormalTitle;
        QRect ActiveTitle;
    };

    explicit TVclStyleScaler(int32_t aPixelsPerInch) : FPixelsPerInch(aPixelsPerInch) {}

    // False when nothing was done: no style, 96 dots per inch, a name already scaled, or a style
    // without exactly one bitmap.
    bool ScaleStyle(TVisualStyle* aStyle);

    [[nodiscard]] const TMaskInfo& FormInfo() const { return FFormInfo; }
    [[nodiscard]] const TMaskInfo& ToolWindowInfo() const { return FToolWindowInfo; }

    // Forgets which styles were scaled in this run; for tests that scale again.
    static void ForgetScaledStyles();

private:
    void ScaleObject(TVisualStyle::TObject& aObject, int aParentState);
    void ScaleGeometry(TVisualStyle::TObject& aObject) const;
    QRect ScaleLink(TVisualStyle::TObject& aObject, const QString& aLinkName) const;
    [[nodiscard]] QImage ScaleBitmap(const QImage& aBitmap, int aWidth, int aHeight) const;
    [[nodiscard]] int32_t Ceil(int32_t aValue) const;
    [[nodiscard]] int32_t Floor(int32_t aValue) const;
    [[nodiscard]] int32_t Nearest(int32_t aValue) const;

    int32_t FPixelsPerInch;
    TMaskInfo FFormInfo;
    TMaskInfo FToolWindowInfo;
};
