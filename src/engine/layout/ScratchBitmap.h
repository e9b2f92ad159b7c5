#pragma once

#include <chrono>
#include <cstdint>

#include <QImage>
#include <QString>

#include "engine/layout/NodePainter.h"
#include "platform/base/TimedMutex.h"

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
    [[nodiscard]] virtual bool SetSize(int32_t aNewWidth, int32_t aNewHeight, bool aForced);

    [[nodiscard]] int32_t Width() const { return FWidth; }
    [[nodiscard]] int32_t Height() const { return FHeight; }
    [[nodiscard]] int32_t ScanlineSize() const { return FWidth * 4; }
    [[nodiscard]] QImage& Image() { return FImage; }
    [[nodiscard]] TDrawSurface& Surface() { return FSurface; }

protected:
    // Clears the image without taking any lock.
    void ClearPixels();
    // The sizes SetSize takes, and the image made anew at them, uncleared; whether it was.
    [[nodiscard]] bool Rebuild(int32_t aNewWidth, int32_t aNewHeight, bool aForced);

private:
    void Build();

    QString FDefaultFont;
    int32_t FWidth;
    int32_t FHeight;
    QImage FImage;
    TDrawSurface FSurface {FImage};
};

// A scratch bitmap whose pixels a sub-document paints while its parent copies them out: both sides
// hold the mutex, neither waits for it longer than the bitmap's wait. The mutex is the type a
// document host's back buffer is guarded by, so the bitmap can be a document's back buffer.
class TScratchBitmapMutex final : public TScratchBitmap {
public:
    static constexpr uint32_t WaitMs = 2000;
    TScratchBitmapMutex(QString aDefaultFont, int32_t aWidth, int32_t aHeight, uint32_t aWaitMs = WaitMs)
        : TScratchBitmap(std::move(aDefaultFont), aWidth, aHeight), FWait(aWaitMs) {}

    // Clears only when the mutex is obtained in time.
    void ClearBitmap() override;
    // As the base, but the image is made anew and cleared under one hold of the mutex, so the side
    // that copies it out never sees it half made; changes nothing when the mutex is not obtained.
    [[nodiscard]] bool SetSize(int32_t aNewWidth, int32_t aNewHeight, bool aForced) override;
    [[nodiscard]] plat::TTimedMutex& Mutex() { return FMutex; }
    [[nodiscard]] std::chrono::milliseconds Wait() const { return FWait; }

private:
    const std::chrono::milliseconds FWait;
    plat::TTimedMutex FMutex;
};
