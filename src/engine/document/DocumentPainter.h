#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include <QImage>
#include <QRect>
#include <QString>

#include "platform/base/TimedMutex.h"

// The address of the link under the pointer, shown at the bottom left of the viewport, and the
// device-pixel rectangle it takes.
struct TLinkInfoBar {
    QString Text;
    QRect Rect;
    // The face of the bar's 10-pixel font.
    QString FontFace;

    // The rectangle of aText at the bottom left of a viewport aViewPortHeight high; an empty text
    // takes a zero-width strip on the last row.
    [[nodiscard]] static QRect Measure(const QString& aText, const QString& aFontFace,
                                       int32_t aViewPortHeight);
};

// Paints a document into its host's back buffer: white over the area to paint, the nodes (the
// document's stacking lists in paint order), then the link-information bar. The buffer's mutex is held while
// painting and waited for at most the host's limit; a busy or missing mutex skips the paint, never the status
// steps.
class TDocumentPainter {
public:
    TDocumentPainter(QImage* aBackBuffer, plat::TTimedMutex* aMutex, uint32_t aWaitMs)
        : FBackBuffer(aBackBuffer), FMutex(aMutex), FWaitMs(aWaitMs) {}

    // Paints the nodes into the buffer it is given, after the white fill.
    using TPaintNodes = std::function<void(QImage& aBuffer)>;
    // aClip empty with aUseClip off: the whole buffer. False when nothing was painted.
    bool DrawElements(const QRect& aClip, bool aUseClip, const TPaintNodes& aPaintNodes,
                      const TLinkInfoBar& aLinkInfo = {});
    // Moves the page's pixels in aArea aDown rows, as a scroll of the viewport by whole device
    // pixels moved every box, and answers the strip left to paint; nullopt, with nothing moved,
    // when the buffer was busy or missing.
    [[nodiscard]] std::optional<QRect> ShiftElements(const QRect& aArea, int32_t aDown);
    [[nodiscard]] int32_t PaintCount() const { return FPaintCount.load(); }
    [[nodiscard]] int32_t SkippedCount() const { return FSkippedCount.load(); }

private:
    QImage* FBackBuffer;
    plat::TTimedMutex* FMutex;
    uint32_t FWaitMs;
    std::atomic<int32_t> FPaintCount = 0;
    std::atomic<int32_t> FSkippedCount = 0;
};
