/*
 * Adds a picture above the text of a rounded label. The AssignBitmap overloads keep a copy of
 * their own, UpdateTextHeight reserves the area over the text, and painting fits the picture into
 * that area without distorting it.
 */
#include "shell/GDIRoundImageLabel.h"

#include <QPainter>
#include <QSizeF>

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

TGDIRoundImageLabel::TGDIRoundImageLabel(plat::TCanvas* aDC) : TGDIRoundLabel(aDC) {
    // While the base constructor runs, virtual calls do not reach this class, so the picture's
    // area is worked out here.
    TGDIRoundImageLabel::UpdateTextHeight();
}

bool TGDIRoundImageLabel::AssignBitmap(const QImage* aBitmap) {
    // The old picture goes first: a refused one leaves the label without any.
    FImage = QImage();
    if (aBitmap == nullptr || aBitmap->isNull())
        return false;
    FImage = aBitmap->copy();
    return !FImage.isNull();
}

bool TGDIRoundImageLabel::AssignBitmap(int32_t aWidth, int32_t aHeight, int32_t aStride,
                                       QImage::Format aFormat, std::span<const uint8_t> aBuffer) {
    FImage = QImage();
    if (aBuffer.data() == nullptr || aWidth <= 0 || aHeight <= 0 || aStride <= 0 ||
        aFormat == QImage::Format_Invalid)
        return false;
    // Wraps the caller's bytes without copying them, to learn the format's depth for the checks.
    // 10 pixels of 24 bits need (240 + 7) / 8 = 30 bytes a row.
    const QImage view(aBuffer.data(), aWidth, aHeight, aStride, aFormat);
    // A row shorter than the pixels it must hold, or a buffer shorter than its rows, is refused
    // rather than read past.
    if (view.isNull() || aStride < (qsizetype(aWidth) * view.depth() + 7) / 8 ||
        aBuffer.size() < size_t(aStride) * size_t(aHeight))
        return false;
    // The deep copy ends the dependence on aBuffer, which the caller may then release.
    FImage = view.copy();
    return !FImage.isNull();
}

// The largest rectangle of the image's proportions, centred in aArea; small images are enlarged.
// 200 x 100 in an area of 100 x 100 has ratio 2 against 1, so it becomes 100 x 50, moved down by
// 25.
QRectF TGDIRoundImageLabel::FitRect(const QSizeF& aImage, const QRectF& aArea) {
    if (aImage.isEmpty() || aArea.isEmpty())
        return {};
    const qreal imageRatio = aImage.width() / aImage.height();
    const qreal areaRatio = aArea.width() / aArea.height();
    if (imageRatio > areaRatio) {
        const qreal height = aArea.width() / imageRatio;
        return {aArea.left(), aArea.top() + (aArea.height() - height) / 2, aArea.width(), height};
    }
    if (imageRatio < areaRatio) {
        const qreal width = aArea.height() * imageRatio;
        return {aArea.left() + (aArea.width() - width) / 2, aArea.top(), width, aArea.height()};
    }
    return aArea;
}

void TGDIRoundImageLabel::UpdateTextHeight() {
    TGDIRoundLabel::UpdateTextHeight();
    const QRectF inner = InnerRect();
    // Runs after the base class, whose text position it uses. If the text leaves no room, the
    // height is 0 or less and PaintImage draws nothing.
    FImgRect = QRectF(inner.left(), inner.top(), inner.width(), TextRect().top() - Padding() - inner.top());
}

void TGDIRoundImageLabel::PaintShape(QPainter& aPainter, bool aHighlight) {
    // The base shape comes first, or it would cover the picture.
    TGDIRoundLabel::PaintShape(aPainter, aHighlight);
    PaintImage(aPainter);
}

void TGDIRoundImageLabel::PaintImage(QPainter& aPainter) const {
    if (FImage.isNull())
        return;
    const QRectF target = FitRect(QSizeF(FImage.size()) / FImage.devicePixelRatio(), FImgRect);
    if (target.isEmpty())
        return;
    // Keeps the changed smoothing hint from affecting what is painted next.
    aPainter.save();
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform, FBkgQuality != 0);
    aPainter.drawImage(target, FImage);
    aPainter.restore();
}
