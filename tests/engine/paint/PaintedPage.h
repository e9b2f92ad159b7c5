#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>
#include <QString>

#include "BoxDump.h"
#include "core/images/ImageResource.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/paint/BoxPainter.h"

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

// Answers every image of a page with one fixed image.
class TFixedImages final : public TImageLoader {
public:
    explicit TFixedImages(TImageResource& aImage) : FImage(aImage) {}
    [[nodiscard]] TImageResource* LoadImage(const QString&, bool, bool) override { return &FImage; }

private:
    TImageResource& FImage;
};

// A small page laid out with the fake font (see TBoxDump) and painted by the box painter into a
// white image of the viewport's size, at one device pixel per CSS pixel.
class TPaintedPage {
public:
    explicit TPaintedPage(const QString& aHtml, int aWidth = 200, int aHeight = 150,
                          TImageLoader* aImages = nullptr);
    [[nodiscard]] TElement& ById(const QString& aId) const { return FBoxes.ById(aId); }
    [[nodiscard]] TDocumentProcessor& Document() { return FBoxes.Document(); }
    [[nodiscard]] TLayoutPipeline& Pipeline() { return FBoxes.Pipeline(); }
    // Numbers, measures and lays the page out again, as a second run of the document does.
    void Relayout();
    // Scrolls the viewport to aPosition (its vertical bar made the first time, over a page of
    // aPageHeight) and moves the boxes with it; answers what the pipeline's scroll answers.
    std::optional<int32_t> ScrollViewport(float aPosition, float aPageHeight);
    // Paints the page again over what the image holds, within aPass's clip when it has one.
    const QImage& Paint(TDrawingClip aPass = {}, TPaintIndex* aIndex = nullptr);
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
