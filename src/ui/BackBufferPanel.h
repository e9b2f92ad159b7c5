#pragma once

#include <cstdint>
#include <memory>

#include <QImage>

#include "ui/WinControlEx.h"

namespace plat {
class TCanvas;
}

// A control painted from a memory image, the back buffer, that its owner draws into at any time
// through MemDC and then invalidates; painting only copies the damaged area to the screen. The
// buffer starts at the largest window size and grows in steps of 100 pixels, so ordinary resizing
// rebuilds nothing; it never shrinks on resize, only through TrimDC. After a rebuild the buffer is
// white and the owner must redraw everything.
//
// The buffer is a 32-bit image of the control's size in device pixels (Qt has already scaled for the
// screen); sizes and coordinates are the control's own pixels. Rows are stored top-down: callers that
// address rows bottom-up use MemDC()->BottomUpScanLine. GUI thread only.
class TBackBufferPanel : public TWinControlEx {
    Q_OBJECT

public:
    explicit TBackBufferPanel(QWidget* aParent = nullptr);
    ~TBackBufferPanel() override;

    // Sizes the buffer from InitialDCWidth and InitialDCHeight, creates and clears it.
    void AfterConstruction() override;

    // The drawing context on the buffer; nullptr while there is no buffer.
    [[nodiscard]] plat::TCanvas* MemDC() const { return FMemDC.get(); }
    [[nodiscard]] QImage& BkgBitmap() { return FBitMap; }
    [[nodiscard]] int32_t DCWidth() const { return FDCWidth; }
    [[nodiscard]] int32_t DCHeight() const { return FDCHeight; }
    // Bytes per buffer row and the first (top) row's pixels; 0 and nullptr without a buffer.
    [[nodiscard]] int32_t ScanlineSize() const;
    [[nodiscard]] uint8_t* BufferBits();

    // The buffer size to start with: the largest size a window can be dragged to.
    [[nodiscard]] virtual int32_t InitialDCWidth() const;
    [[nodiscard]] virtual int32_t InitialDCHeight() const;
    // Fills the whole buffer white.
    virtual void ClearBackBuffer();
    // Replaces aBitmap with a copy of the buffer's top-left area of the control's size. False, with
    // aBitmap untouched, when there is no buffer.
    [[nodiscard]] virtual bool TakeSnapshot(QImage& aBitmap);

    // Makes the buffer exactly the control's size, when it is not already.
    void TrimDC();

protected:
    // Frees the buffer and makes a new, white one of the given size; false when the buffer was left
    // as it was.
    [[nodiscard]] virtual bool RebuildBackBuffer(int32_t aWidth, int32_t aHeight);
    // Copies the damaged area from the buffer, nothing else.
    void PaintFromBuffer(QPaintEvent* aEvent);

    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateBackBuffer();
    void FreeBackBuffer();

    QImage FBitMap;
    std::unique_ptr<plat::TCanvas> FMemDC; // paints on FBitMap; goes before it
    int32_t FDCWidth = 0;
    int32_t FDCHeight = 0;
};
