#pragma once

#include <cstdint>

#include <QImage>
#include <QMutex>
#include <QString>

#include "engine/layout/NodePainter.h"

// A 32-bit image a document measures and draws text on, with its default font and the surface that
// remembers the font and colour last selected, so a run of text in one style selects its font once.
// A document keeps three small ones for measuring. Engine thread.
class TScratchBitmap {
public:
    TScratchBitmap(QString aDefaultFont, int32_t aWidth, int32_t aHeight);
    TScratchBitmap(const TScratchBitmap&) = delete;
    TScratchBitmap& operator=(const TScratchBitmap&) = delete;
    virtual ~TScratchBitmap() = default;

    // Fills the whole image with white.
    virtual void ClearBitmap();
    // Grows the image (by the request plus 100 pixels of slack) when a side is too small, or takes
    // the new size plus the slack when aForced; a grown image is made anew and cleared. Answers
    // whether the image was made anew.
    [[nodiscard]] bool SetSize(int32_t aNewWidth, int32_t aNewHeight, bool aForced);

    [[nodiscard]] int32_t Width() const { return FWidth; }
    [[nodiscard]] int32_t Height() const { return FHeight; }
    [[nodiscard]] int32_t ScanlineSize() const { return FWidth * 4; }
    [[nodiscard]] QImage& Image() { return FImage; }
    [[nodiscard]] TDrawSurface& Surface() { return FSurface; }

protected:
    // Clears the image without taking any lock.
    void ClearPixels();

private:
    void Build();

    QString FDefaultFont;
    int32_t FWidth;
    int32_t FHeight;
    QImage FImage;
    TDrawSurface FSurface {FImage};
};

// A scratch bitmap whose pixels a sub-document paints while its parent copies them out: both sides
// hold the mutex, neither waits for it longer than WaitMs.
class TScratchBitmapMutex final : public TScratchBitmap {
public:
    static constexpr int WaitMs = 2000;
    using TScratchBitmap::TScratchBitmap;

    // Clears only when the mutex is obtained in time.
    void ClearBitmap() override;
    [[nodiscard]] QMutex& Mutex() { return FMutex; }

private:
    QMutex FMutex;
};
