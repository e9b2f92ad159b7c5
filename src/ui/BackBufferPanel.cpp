/*
 * Holds an image and a canvas that paints on it, and copies the damaged parts to the widget on
 * paint events. AfterConstruction makes the first buffer; resizeEvent and TrimDC replace it
 * through the virtual RebuildBackBuffer, so a subclass can guard or refuse the replacement.
 * FDCWidth and FDCHeight hold the requested size in control pixels, while the image is scaled by
 * the device pixel ratio.
 */
#include "ui/BackBufferPanel.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include "platform/gui/Canvas.h"

namespace {

// How far the buffer grows past the control, so that dragging a window larger rebuilds it rarely.
constexpr int32_t GrowthStep = 100;

} // namespace

TBackBufferPanel::TBackBufferPanel(QWidget* aParent) : TWinControlEx(aParent) {
    SetEraseBkg(false);
}

TBackBufferPanel::~TBackBufferPanel() {
    FreeBackBuffer();
}

void TBackBufferPanel::AfterConstruction() {
    TWinControlEx::AfterConstruction();
    // These calls are virtual, so they belong here and not in the constructor, where a derived
    // class's override would not be reached.
    FDCWidth = InitialDCWidth();
    FDCHeight = InitialDCHeight();
    CreateBackBuffer();
    ClearBackBuffer();
}

int32_t TBackBufferPanel::ScanlineSize() const {
    return FMemDC ? int32_t(FBitMap.bytesPerLine()) : 0;
}

uint8_t* TBackBufferPanel::BufferBits() {
    return FMemDC ? FBitMap.bits() : nullptr;
}

int32_t TBackBufferPanel::InitialDCWidth() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The virtual size spans the whole desktop: two screens of 1920 pixels side by side give 3840.
    // Without a screen the 0 means that no buffer is made yet.
    return screen != nullptr ? screen->virtualSize().width() : 0;
}

int32_t TBackBufferPanel::InitialDCHeight() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->virtualSize().height() : 0;
}

void TBackBufferPanel::ClearBackBuffer() {
    if (FMemDC)
        static_cast<void>(FMemDC->PatBlt(0, 0, FDCWidth, FDCHeight, plat::WHITENESS));
}

bool TBackBufferPanel::TakeSnapshot(QImage& aBitmap) {
    if (!FMemDC)
        return false;
    QImage snapshot(width(), height(), QImage::Format_RGB32);
    snapshot.fill(Qt::white);
    {
        plat::TCanvas canvas(snapshot);
        if (!canvas.BitBlt(0, 0, width(), height(), FBitMap, 0, 0, plat::SRCCOPY))
            return false;
    }
    // Assigned only after the copy succeeded and the canvas has ended, so a failure leaves the
    // caller's image alone.
    aBitmap = snapshot;
    return true;
}

void TBackBufferPanel::TrimDC() {
    if (FDCWidth != width() || FDCHeight != height())
        static_cast<void>(RebuildBackBuffer(width(), height()));
}

bool TBackBufferPanel::RebuildBackBuffer(int32_t aWidth, int32_t aHeight) {
    FreeBackBuffer();
    FDCWidth = aWidth;
    FDCHeight = aHeight;
    CreateBackBuffer();
    ClearBackBuffer();
    return true;
}

void TBackBufferPanel::CreateBackBuffer() {
    if (FDCWidth <= 0 || FDCHeight <= 0)
        return;
    // At a ratio of 1.5, a buffer of 800 by 600 becomes an image of 1200 by 900. Setting the ratio
    // on the image lets painters keep using control pixels.
    const qreal ratio = devicePixelRatioF();
    QImage buffer(QSize(FDCWidth, FDCHeight) * ratio, QImage::Format_RGB32);
    // The image is null when its memory cannot be had; after a rebuild MemDC is then nullptr and
    // painting copies nothing.
    if (buffer.isNull())
        return;
    buffer.setDevicePixelRatio(ratio);
    // The old canvas still paints on the old image: end it before the image goes.
    FMemDC.reset();
    // Moved, not shared: the painter would copy a shared image whole before its first stroke.
    FBitMap = std::move(buffer);
    FMemDC = std::make_unique<plat::TCanvas>(FBitMap);
}

void TBackBufferPanel::FreeBackBuffer() {
    FMemDC.reset();
    FBitMap = QImage();
}

void TBackBufferPanel::PaintFromBuffer(QPaintEvent* aEvent) {
    if (!FMemDC)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = FBitMap.devicePixelRatio();
    for (const QRect& rect : aEvent->region()) {
        // The source is given in image pixels, the target in control pixels: at ratio 2 the area
        // at 10,20 of size 30 by 40 is read from 20,40 with size 60 by 80.
        const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
        painter.drawImage(QRectF(rect), FBitMap, source);
    }
}

void TBackBufferPanel::paintEvent(QPaintEvent* aEvent) {
    PaintFromBuffer(aEvent);
}

void TBackBufferPanel::resizeEvent(QResizeEvent* aEvent) {
    int32_t newWidth = FDCWidth;
    int32_t newHeight = FDCHeight;
    // Each direction grows by itself: a buffer 1000 wide meeting a width of 1001 becomes 1101
    // wide, and the next rebuild for width comes at 1102.
    if (width() > FDCWidth)
        newWidth = width() + GrowthStep;
    if (height() > FDCHeight)
        newHeight = height() + GrowthStep;
    // The recorded size changes only inside the rebuild, so if an override refuses it, the next
    // resize event compares against the old size and tries again.
    if (newWidth != FDCWidth || newHeight != FDCHeight)
        static_cast<void>(RebuildBackBuffer(newWidth, newHeight));
    TWinControlEx::resizeEvent(aEvent);
}
