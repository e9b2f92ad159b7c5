#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "shell/GDIRoundLabel.h"

class QSizeF;

// A rounded label with an image fitted, proportions kept, into the inner area above its caption.
class TGDIRoundImageLabel : public TGDIRoundLabel {
public:
    explicit TGDIRoundImageLabel(plat::TCanvas* aDC);

    // The inner area above the caption, less one padding.
    [[nodiscard]] const QRectF& ImgRect() const { return FImgRect; }
    // How smoothly the image is scaled: 0 the fastest way, any other value smoothed.
    [[nodiscard]] int32_t BkgQuality() const { return FBkgQuality; }
    void SetBkgQuality(int32_t aValue) { FBkgQuality = aValue; }
    // A null image when there is none.
    [[nodiscard]] const QImage& Image() const { return FImage; }

    // Replaces the image with a copy of aBitmap; nullptr or a null image leaves none. True when the
    // label has an image afterwards.
    [[nodiscard]] bool AssignBitmap(const QImage* aBitmap);
    // Replaces the image with a copy of raw pixels: aHeight rows of aStride bytes, top row first, in
    // aFormat. False, leaving no image, unless width, height and stride are above 0 and the buffer
    // holds every row.
    [[nodiscard]] bool AssignBitmap(int32_t aWidth, int32_t aHeight, int32_t aStride, QImage::Format aFormat,
                                    std::span<const uint8_t> aBuffer);

    // An image of aImage's size fitted into aArea keeping its proportions: the full width and
    // centred vertically when it is relatively wider than the area, else the full height and centred
    // horizontally.
    [[nodiscard]] static QRectF FitRect(const QSizeF& aImage, const QRectF& aArea);

protected:
    void UpdateTextHeight() override;
    void PaintShape(QPainter& aPainter, bool aHighlight) override;
    void PaintImage(QPainter& aPainter) const;

private:
    QImage FImage;
    QRectF FImgRect;
    int32_t FBkgQuality = 1;
};
