#pragma once

#include <memory>

#include <QImage>
#include <QString>

#include "BoxDump.h"
#include "engine/images/ImageResource.h"
#include "engine/layout/NodeBoxes.h"

class TElement;

// An image of fixed frames, standing where the hub's image would.
class TFixedImage final : public TImageResource {
public:
    explicit TFixedImage(const QImage& aPicture);
    [[nodiscard]] uint32_t ImageID() const override { return 1; }
    [[nodiscard]] bool HasImage() const override { return FFrame != nullptr; }
    [[nodiscard]] int32_t ImageWidth() const override { return FFrame ? FFrame->Width() : 0; }
    [[nodiscard]] int32_t ImageHeight() const override { return FFrame ? FFrame->Height() : 0; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return FFrame ? 0 : -1; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return FFrame; }
    [[nodiscard]] QString GetInfoString() const override { return QStringLiteral("fixed"); }

private:
    std::shared_ptr<TImageFrame> FFrame;
};

// A small page laid out with the fake font (see TBoxDump) and painted by the box painter into a
// white image of the viewport's size, at one device pixel per CSS pixel.
class TPaintedPage {
public:
    explicit TPaintedPage(const QString& aHtml, int aWidth = 200, int aHeight = 150);
    [[nodiscard]] TElement& ById(const QString& aId) const { return FBoxes.ById(aId); }
    // Paints the page again over what the image holds, within aPass's clip when it has one.
    const QImage& Paint(TDrawingClip aPass = {});
    [[nodiscard]] const QImage& Image() const { return FImage; }
    [[nodiscard]] QImage& MutableImage() { return FImage; }
    // The colour at (x, y) as 0xRRGGBB.
    [[nodiscard]] uint32_t Rgb(int aX, int aY) const;
    // How many pixels of aRect (inclusive) have the colour aRgb.
    [[nodiscard]] int Count(const QRect& aRect, uint32_t aRgb) const;

private:
    TBoxDump FBoxes;
    QImage FImage;
    int FWidth;
    int FHeight;
};
