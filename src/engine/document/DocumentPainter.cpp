/*
 * Measures the link bar and changes the back buffer's pixels, either by shifting rows already
 * there or by a white fill, the node callback and the bar, in that order. Both buffer operations
 * take the timed mutex first, and a guard then releases it on every way out. Measuring and drawing
 * share one font helper, so the text fits the rectangle computed for it.
 */
#include "engine/document/DocumentPainter.h"

#include <chrono>
#include <mutex>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "engine/paint/PixelScroll.h"

namespace {

QFont BarFont(const QString& aFace) {
    QFont font(aFace);
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

QRect TLinkInfoBar::Measure(const QString& aText, const QString& aFontFace, int32_t aViewPortHeight) {
    const int32_t bottom = aViewPortHeight - 1;
    if (aText.isEmpty())
        return QRect(QPoint(0, bottom), QPoint(0, bottom));
    const QFontMetrics metrics(BarFont(aFontFace));
    // Both corners are inclusive: a viewport 600 high and a font 12 high give rows 588 to 599.
    return QRect(QPoint(0, aViewPortHeight - metrics.height()),
                 QPoint(metrics.horizontalAdvance(aText), bottom));
}

std::optional<QRect> TDocumentPainter::ShiftElements(const QRect& aArea, int32_t aDown) {
    if (FBackBuffer == nullptr || FMutex == nullptr ||
        !FMutex->try_lock_for(std::chrono::milliseconds(FWaitMs)))
        return std::nullopt;
    const std::unique_lock buffer(*FMutex, std::adopt_lock);
    return TPixelScroll::Shift(*FBackBuffer, aArea, aDown);
}

bool TDocumentPainter::DrawElements(const QRect& aClip, bool aUseClip, const TPaintNodes& aPaintNodes,
                                    const TLinkInfoBar& aLinkInfo) {
    if (FBackBuffer == nullptr || FMutex == nullptr ||
        !FMutex->try_lock_for(std::chrono::milliseconds(FWaitMs))) {
        ++FSkippedCount;
        return false;
    }
    // The timed wait has already locked the mutex, so the guard adopts it instead of locking
    // again.
    const std::unique_lock buffer(*FMutex, std::adopt_lock);
    {
        // This scope ends the painter before the callback gets the same image, because a QImage
        // takes one active painter at a time.
        QPainter painter(FBackBuffer);
        painter.fillRect(aUseClip ? aClip : FBackBuffer->rect(), Qt::white);
    }
    if (aPaintNodes)
        aPaintNodes(*FBackBuffer);
    if (!aLinkInfo.Text.isEmpty()) {
        QPainter painter(FBackBuffer);
        painter.fillRect(aLinkInfo.Rect, Qt::white);
        painter.setPen(Qt::black);
        painter.setFont(BarFont(aLinkInfo.FontFace));
        painter.drawText(aLinkInfo.Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, aLinkInfo.Text);
    }
    ++FPaintCount;
    return true;
}
