#include "core/images/ImageFrame.h"

#include <array>
#include <cmath>
#include <cstring>

#include <QPainter>

namespace {
using TTable = std::array<std::array<uint8_t, 256>, 256>;

TTable MakeTable(bool aBlend) {
    TTable table {};
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            table[a][c] = static_cast<uint8_t>((c * (aBlend ? 255 - a : a) * 2 + 255) / 510);
    return table;
}

const TTable& Premultiplied() {
    static const TTable table = MakeTable(false);
    return table;
}
const TTable& Blended() {
    static const TTable table = MakeTable(true);
    return table;
}

QRgb* Row(QImage& aImage, int y) {
    return reinterpret_cast<QRgb*>(aImage.scanLine(y));
}
const QRgb* Row(const QImage& aImage, int y) {
    return reinterpret_cast<const QRgb*>(aImage.constScanLine(y));
}

bool SameColour(QRgb a, QRgb b) {
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

int32_t RoundHalfAway(double aValue) {
    return static_cast<int32_t>(std::lround(aValue));
}

// Inclusive rectangles: the extents are Right - Left and Bottom - Top.
void StretchDraw(QPainter& aPainter, const QImage& aImage, const QRect& aSource, const QRect& aDest) {
    if (aSource.right() < aSource.left() || aSource.bottom() < aSource.top() ||
        aDest.right() < aDest.left() || aDest.bottom() < aDest.top())
        return;
    aPainter.save();
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform, aSource.size() != aDest.size());
    aPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    aPainter.drawImage(aDest, aImage, aSource);
    aPainter.restore();
}
} // namespace

uint8_t PremultiplyTable(uint8_t aAlpha, uint8_t aChannel) {
    return Premultiplied()[aAlpha][aChannel];
}

uint8_t BlendTable(uint8_t aAlpha, uint8_t aChannel) {
    return Blended()[aAlpha][aChannel];
}

bool TImageFrame::CreateBitmap(int32_t aWidth, int32_t aHeight) {
    FBitmap = {};
    if (aWidth <= 0 || aHeight == 0)
        return false;
    QImage bitmap(aWidth, std::abs(aHeight), QImage::Format_ARGB32);
    if (bitmap.isNull())
        return false;
    bitmap.fill(0);
    FBitmap = std::move(bitmap);
    return true;
}

bool TImageFrame::LoadFromImage(const QImage& aImage) {
    if (aImage.isNull())
        return false;
    // Straight alpha here, so that PreMultiplyBitmap does it through the table. Both 32-bit formats
    // already hold blue, green, red, alpha (opaque pixels with alpha 255) and are taken as they are,
    // which spares a large photo a conversion pass.
    const bool direct = aImage.format() == QImage::Format_RGB32 || aImage.format() == QImage::Format_ARGB32;
    FBitmap = direct ? aImage : aImage.convertToFormat(QImage::Format_ARGB32);
    if (FBitmap.isNull())
        return false;
    FTransparencyType = aImage.hasAlphaChannel() ? Alpha : Opaque;
    if (FTransparencyType == Alpha)
        PreMultiplyBitmap();
    UpdateGDI();
    return true;
}

bool TImageFrame::LoadFromImageWithKey(const QImage& aImage, QRgb aKey) {
    if (aImage.isNull())
        return false;
    FBitmap = aImage.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    if (FBitmap.isNull())
        return false;
    FTransparencyType = KeyColour;
    FTransparentColor = aKey;
    UpdateGDI();
    return true;
}

bool TImageFrame::CopyFromImageFrame(const TImageFrame* aSource) {
    if (aSource == nullptr || aSource->FBitmap.isNull())
        return false;
    FTransparencyType = aSource->FTransparencyType;
    FFullyTransparentPoints = aSource->FFullyTransparentPoints;
    FPartiallyTransparentPoints = aSource->FPartiallyTransparentPoints;
    FTransparentColor = aSource->FTransparentColor;
    FUseGDI = aSource->FUseGDI;
    FHasOpaquePoints = aSource->FHasOpaquePoints;
    FBitmap = aSource->FBitmap.copy();
    return !FBitmap.isNull();
}

void TImageFrame::MergeImageFrame(const TImageFrame& aSource) {
    if (aSource.FBitmap.size() != FBitmap.size() || FBitmap.isNull())
        return;
    if (aSource.FTransparencyType == Opaque) {
        FBitmap = aSource.FBitmap.copy();
        FTransparencyType = Opaque;
        return;
    }
    const TTable& blend = Blended();
    for (int y = 0; y < FBitmap.height(); ++y) {
        QRgb* dest = Row(FBitmap, y);
        const QRgb* source = Row(aSource.FBitmap, y);
        for (int x = 0; x < FBitmap.width(); ++x) {
            const QRgb s = source[x];
            if (aSource.FTransparencyType == KeyColour) {
                if (!SameColour(s, aSource.FTransparentColor))
                    dest[x] = (dest[x] & 0xFF000000) | (s & 0xFFFFFF);
                continue;
            }
            const int a = qAlpha(s);
            if (a == 255) {
                dest[x] = s;
            } else if (a != 0) {
                const QRgb d = dest[x];
                dest[x] = qRgba(blend[a][qRed(d)] + qRed(s), blend[a][qGreen(d)] + qGreen(s),
                                blend[a][qBlue(d)] + qBlue(s), qAlpha(d));
            }
        }
    }
}

void TImageFrame::PreMultiplyBitmap() {
    const TTable& table = Premultiplied();
    for (int y = 0; y < FBitmap.height(); ++y) {
        QRgb* row = Row(FBitmap, y);
        for (int x = 0; x < FBitmap.width(); ++x) {
            const QRgb p = row[x];
            const auto& byAlpha = table[qAlpha(p)];
            row[x] = qRgba(byAlpha[qRed(p)], byAlpha[qGreen(p)], byAlpha[qBlue(p)], qAlpha(p));
        }
    }
}

void TImageFrame::UpdateGDI() {
    FFullyTransparentPoints = 0;
    FPartiallyTransparentPoints = 0;
    const int64_t pixels = int64_t {FBitmap.width()} * FBitmap.height();
    if (FTransparencyType == KeyColour) {
        for (int y = 0; y < FBitmap.height(); ++y) {
            const QRgb* row = Row(FBitmap, y);
            for (int x = 0; x < FBitmap.width(); ++x)
                FFullyTransparentPoints += SameColour(row[x], FTransparentColor) ? 1 : 0;
        }
        if (FFullyTransparentPoints == 0) {
            FTransparencyType = Opaque;
            return;
        }
        FHasOpaquePoints = FFullyTransparentPoints < pixels;
        FUseGDI = pixels > DirectKeyColourPixels;
    } else if (FTransparencyType == Alpha) {
        for (int y = 0; y < FBitmap.height(); ++y) {
            const QRgb* row = Row(FBitmap, y);
            for (int x = 0; x < FBitmap.width(); ++x) {
                const int a = qAlpha(row[x]);
                FFullyTransparentPoints += a == 0 ? 1 : 0;
                FPartiallyTransparentPoints += a != 0 && a != 255 ? 1 : 0;
            }
        }
        if (FFullyTransparentPoints == 0 && FPartiallyTransparentPoints == 0) {
            FTransparencyType = Opaque;
            return;
        }
        FHasOpaquePoints = FPartiallyTransparentPoints > 0 || FFullyTransparentPoints < pixels;
        FUseGDI = pixels > DirectAlphaPixels;
    }
}

QImage TImageFrame::Drawable() const {
    switch (FTransparencyType) {
    case Alpha:
        // The pixels already are premultiplied; only the format says so.
        return QImage(FBitmap.constBits(), FBitmap.width(), FBitmap.height(), FBitmap.bytesPerLine(),
                      QImage::Format_ARGB32_Premultiplied);
    case KeyColour: {
        QImage keyed = FBitmap.copy();
        for (int y = 0; y < keyed.height(); ++y) {
            QRgb* row = Row(keyed, y);
            for (int x = 0; x < keyed.width(); ++x)
                row[x] = SameColour(row[x], FTransparentColor) ? 0 : (row[x] | 0xFF000000);
        }
        return keyed;
    }
    default:
        return FBitmap.convertToFormat(QImage::Format_RGB32);
    }
}

void TImageFrame::DrawImage(QPainter& aPainter, const QRect& aDest, double aRatio, bool aIsClipped,
                            const QRect& aClip) const {
    if (FBitmap.isNull())
        return;
    const QImage image = Drawable();
    if (!aIsClipped) {
        StretchDraw(aPainter, image, QRect(0, 0, Width(), Height()), aDest);
        return;
    }
    if (aDest.right() < aClip.left() || aClip.right() < aDest.left() || aDest.bottom() < aClip.top() ||
        aClip.bottom() < aDest.top())
        return;
    const bool unscaled = aRatio == 1.0;
    const int64_t w = unscaled ? Width() : RoundHalfAway(aRatio * Width());
    const int64_t h = unscaled ? Height() : RoundHalfAway(aRatio * Height());
    const int64_t dw = aDest.width();
    const int64_t dh = aDest.height();
    if (dw <= 0 || dh <= 0)
        return;
    int64_t left = aDest.left() < aClip.left() ? w * (aClip.left() - aDest.left()) / dw : 0;
    int64_t top = aDest.top() < aClip.top() ? h * (aClip.top() - aDest.top()) / dh : 0;
    int64_t right = aClip.right() < aDest.right() ? w - w * (aDest.right() - aClip.right()) / dw - 1 : w - 1;
    int64_t bottom =
        aClip.bottom() < aDest.bottom() ? h - h * (aDest.bottom() - aClip.bottom()) / dh - 1 : h - 1;
    if (!unscaled) {
        left = static_cast<int64_t>(static_cast<double>(left) / aRatio);
        top = static_cast<int64_t>(static_cast<double>(top) / aRatio);
        right = static_cast<int64_t>(static_cast<double>(right) / aRatio);
        bottom = static_cast<int64_t>(static_cast<double>(bottom) / aRatio);
    }
    const QRect source(QPoint(static_cast<int>(left), static_cast<int>(top)),
                       QPoint(static_cast<int>(right), static_cast<int>(bottom)));
    StretchDraw(aPainter, image, source, aDest.intersected(aClip));
}

void TImageFrame::FitImageOnRect(QPainter& aPainter, const QRect& aDest) const {
    if (FBitmap.isNull())
        return;
    const QRect inset = aDest.adjusted(2, 2, -2, -2);
    const float ratio = GetAspectRatio();
    const float rectRatio = inset.height() != 0 ? static_cast<float>(inset.width()) / inset.height() : 0.0F;
    if (std::abs(ratio) <= 0.015F || std::abs(rectRatio) <= 0.015F || inset.width() <= 0 ||
        inset.height() <= 0)
        return;
    int32_t width = 0;
    int32_t height = 0;
    if (rectRatio >= ratio) {
        height = std::min(inset.height(), Height());
        width = RoundHalfAway(ratio * height);
    } else {
        width = std::min(inset.width(), Width());
        height = RoundHalfAway(width / ratio);
    }
    const QRect target(inset.left() + (inset.width() - width) / 2,
                       inset.top() + (inset.height() - height) / 2, width, height);
    StretchDraw(aPainter, Drawable(), QRect(0, 0, Width(), Height()), target);
}

float TImageFrame::GetAspectRatio() const {
    return Height() != 0 ? static_cast<float>(Width()) / static_cast<float>(Height()) : 0.0F;
}

void TImageFrame::TileBitmap(QPainter& aPainter, QPoint aOffset, double aRatio, const QRect& aArea) const {
    if (FBitmap.isNull() || aArea.isEmpty())
        return;
    if (FTransparencyType != Opaque && !FHasOpaquePoints)
        return;
    const bool unscaled = aRatio == 1.0;
    const int32_t tileW = unscaled ? Width() : RoundHalfAway(aRatio * Width());
    const int32_t tileH = unscaled ? Height() : RoundHalfAway(aRatio * Height());
    if (tileW <= 0 || tileH <= 0)
        return;
    QImage tile = Drawable();
    if (!unscaled)
        tile = tile.scaled(tileW, tileH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The first tile starts at the offset's phase at or before the area's edge, so that tiles
    // line up with the offset whichever side of the area it lies.
    const auto firstStart = [](int32_t aEdge, int32_t aOffsetAt, int32_t aSize) {
        const int32_t phase = ((aOffsetAt - aEdge) % aSize + aSize) % aSize;
        return aEdge + phase - (phase != 0 ? aSize : 0);
    };
    aPainter.save();
    aPainter.setClipRect(aArea, Qt::IntersectClip);
    for (int32_t y = firstStart(aArea.top(), aOffset.y(), tileH); y <= aArea.bottom(); y += tileH)
        for (int32_t x = firstStart(aArea.left(), aOffset.x(), tileW); x <= aArea.right(); x += tileW)
            aPainter.drawImage(QPoint(x, y), tile);
    aPainter.restore();
}

namespace {

// Each pixel of the result taken from the picture at aSource(x, y).
template <class TSource>
QImage Transformed(const QImage& aPicture, int32_t aWidth, int32_t aHeight, TSource aSource) {
    QImage result(aWidth, aHeight, aPicture.format());
    if (result.isNull())
        return {};
    for (int32_t y = 0; y < aHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int32_t x = 0; x < aWidth; ++x) {
            const QPoint from = aSource(x, y);
            row[x] = aPicture.pixel(from);
        }
    }
    return result;
}

} // namespace

QImage TImageFrame::VerticalFlipToBitmap() const {
    const int32_t w = Width();
    const int32_t h = Height();
    return FBitmap.isNull()
               ? QImage()
               : Transformed(Drawable(), w, h, [h](int32_t x, int32_t y) { return QPoint(x, h - 1 - y); });
}

QImage TImageFrame::HorizontalFlipToBitmap() const {
    const int32_t w = Width();
    return FBitmap.isNull() ? QImage() : Transformed(Drawable(), w, Height(), [w](int32_t x, int32_t y) {
        return QPoint(w - 1 - x, y);
    });
}

QImage TImageFrame::Rotate0ToBitmap() const {
    return FBitmap.isNull() ? QImage() : Drawable().copy();
}

QImage TImageFrame::Rotate90ToBitmap() const {
    const int32_t w = Width();
    return FBitmap.isNull() ? QImage() : Transformed(Drawable(), Height(), w, [w](int32_t x, int32_t y) {
        return QPoint(w - 1 - y, x);
    });
}

QImage TImageFrame::Rotate180ToBitmap() const {
    const int32_t w = Width();
    const int32_t h = Height();
    return FBitmap.isNull() ? QImage() : Transformed(Drawable(), w, h, [w, h](int32_t x, int32_t y) {
        return QPoint(w - 1 - x, h - 1 - y);
    });
}

QImage TImageFrame::Rotate270ToBitmap() const {
    const int32_t h = Height();
    return FBitmap.isNull() ? QImage() : Transformed(Drawable(), h, Width(), [h](int32_t x, int32_t y) {
        return QPoint(y, h - 1 - x);
    });
}

bool TImageFrame::LoadFromBuffer(const QByteArray& aBuffer, TAlphaFormat aAlphaFormat, QRgb aKey,
                                 bool aTransparent) {
    if (FBitmap.isNull() || aBuffer.size() < FBitmap.sizeInBytes())
        return false;
    const auto rowBytes = static_cast<std::size_t>(Width()) * 4;
    for (int32_t y = 0; y < Height(); ++y)
        std::memcpy(FBitmap.scanLine(y), aBuffer.constData() + rowBytes * static_cast<std::size_t>(y),
                    rowBytes);
    switch (aAlphaFormat) {
    case TAlphaFormat::Defined:
        PreMultiplyBitmap();
        FTransparencyType = Alpha;
        break;
    case TAlphaFormat::Premultiplied:
        FTransparencyType = Alpha;
        break;
    case TAlphaFormat::Ignored:
        FTransparencyType = aTransparent ? KeyColour : Opaque;
        FTransparentColor = aKey;
        break;
    }
    UpdateGDI();
    return true;
}

QByteArray TImageFrame::SaveBufferBits() const {
    QByteArray bits;
    if (FBitmap.isNull())
        return bits;
    const auto rowBytes = static_cast<qsizetype>(Width()) * 4;
    bits.reserve(rowBytes * Height());
    for (int32_t y = 0; y < Height(); ++y)
        bits.append(reinterpret_cast<const char*>(FBitmap.constScanLine(y)), rowBytes);
    return bits;
}
