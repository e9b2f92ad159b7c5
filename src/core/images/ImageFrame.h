#pragma once

#include <cstdint>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRgb>

class QPainter;

// One decoded picture of an image: 32-bit pixels in blue, green, red, alpha order, premultiplied
// when the frame has per-pixel alpha, with the transparency kind and the counts that decide how
// it is drawn.
class TImageFrame {
public:
    enum TTransparency : int32_t { Opaque = 0, KeyColour = 1, Alpha = 2 };
    // Small transparent frames are composited by direct pixel loops, larger ones by the painter.
    static constexpr int64_t DirectKeyColourPixels = 10000;
    static constexpr int64_t DirectAlphaPixels = 900;

    // A frame of that size with every pixel 0; false (and an empty frame) when it cannot be made.
    [[nodiscard]] bool CreateBitmap(int32_t aWidth, int32_t aHeight);
    // Takes a decoded picture: kind Alpha when it carries an alpha channel, else Opaque; then
    // classified. False for an empty picture.
    [[nodiscard]] bool LoadFromImage(const QImage& aImage);
    // Kind KeyColour: pixels whose colour is aKey are transparent; then classified.
    [[nodiscard]] bool LoadFromImageWithKey(const QImage& aImage, QRgb aKey);
    [[nodiscard]] bool CopyFromImageFrame(const TImageFrame* aSource);
    // Draws aSource, of exactly this frame's size, over it; nothing for another size.
    void MergeImageFrame(const TImageFrame& aSource);
    // Colour channels multiplied by alpha through the premultiply table.
    void PreMultiplyBitmap();
    // Counts transparent pixels and settles the kind: a key-colour frame without any key pixel and
    // an alpha frame whose pixels are all opaque become Opaque.
    void UpdateGDI();

    // The whole frame into aDest; clipped to aClip (both in device pixels, aRatio device pixels per
    // CSS pixel) when aIsClipped, drawing only the part of the picture that falls inside.
    void DrawImage(QPainter& aPainter, const QRect& aDest, double aRatio, bool aIsClipped,
                   const QRect& aClip) const;
    // Centred in aDest less 2 pixels on each side, never enlarged, keeping the aspect ratio.
    void FitImageOnRect(QPainter& aPainter, const QRect& aDest) const;
    // Covers aArea (inclusive, device pixels) with tiles laid from aOffset in both directions, each
    // the frame scaled by aRatio; only aArea is written. A transparent frame without any opaque
    // pixel draws nothing.
    void TileBitmap(QPainter& aPainter, QPoint aOffset, double aRatio, const QRect& aArea) const;

    // The picture as a new 32-bit image, mirrored or turned counter-clockwise (90 and 270 swap width
    // and height); its pixels as drawn, transparent ones with alpha 0. Null for an empty frame.
    [[nodiscard]] QImage VerticalFlipToBitmap() const;
    [[nodiscard]] QImage HorizontalFlipToBitmap() const;
    [[nodiscard]] QImage Rotate0ToBitmap() const;
    [[nodiscard]] QImage Rotate90ToBitmap() const;
    [[nodiscard]] QImage Rotate180ToBitmap() const;
    [[nodiscard]] QImage Rotate270ToBitmap() const;

    // How the alpha bytes of a raw buffer are to be read.
    enum class TAlphaFormat : uint8_t { Ignored, Defined, Premultiplied };
    // Fills a frame made with CreateBitmap from top-down rows of 4-byte blue, green, red, alpha
    // pixels of its width: Defined premultiplies (kind Alpha), Premultiplied takes them as they are
    // (kind Alpha), Ignored gives kind KeyColour with aKey when aTransparent, else Opaque. False,
    // changing nothing, when the buffer is shorter than the frame.
    [[nodiscard]] bool LoadFromBuffer(const QByteArray& aBuffer, TAlphaFormat aAlphaFormat, QRgb aKey,
                                      bool aTransparent);
    // The frame's raw pixels, top-down rows of 4 bytes each; empty for an empty frame.
    [[nodiscard]] QByteArray SaveBufferBits() const;

    [[nodiscard]] float GetAspectRatio() const;
    [[nodiscard]] int32_t Width() const { return FBitmap.width(); }
    [[nodiscard]] int32_t Height() const { return FBitmap.height(); }
    [[nodiscard]] int32_t TransparencyType() const { return FTransparencyType; }
    [[nodiscard]] QRgb TransparentColor() const { return FTransparentColor; }
    [[nodiscard]] int32_t FullyTransparentPoints() const { return FFullyTransparentPoints; }
    [[nodiscard]] int32_t PartiallyTransparentPoints() const { return FPartiallyTransparentPoints; }
    [[nodiscard]] bool HasOpaquePoints() const { return FHasOpaquePoints; }
    [[nodiscard]] bool UseGDI() const { return FUseGDI; }
    // 32-bit blue, green, red, alpha: premultiplied for kind Alpha, alpha 255 where opaque.
    [[nodiscard]] const QImage& Bitmap() const { return FBitmap; }
    [[nodiscard]] int64_t BufferSize() const { return FBitmap.sizeInBytes(); }

private:
    // The picture as drawn: key-colour pixels transparent.
    [[nodiscard]] QImage Drawable() const;

    QImage FBitmap;
    int32_t FTransparencyType = Opaque;
    QRgb FTransparentColor = 0;
    int32_t FFullyTransparentPoints = 0;
    int32_t FPartiallyTransparentPoints = 0;
    bool FHasOpaquePoints = true;
    bool FUseGDI = true;
};

// round(c * a / 255) and round(c * (255 - a) / 255), indexed [alpha][channel].
[[nodiscard]] uint8_t PremultiplyTable(uint8_t aAlpha, uint8_t aChannel);
[[nodiscard]] uint8_t BlendTable(uint8_t aAlpha, uint8_t aChannel);
