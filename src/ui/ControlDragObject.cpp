/*
 * Builds the drag image on demand, caches it and hands it to a QDrag. Building the image also sets
 * the hot spot, so DragHotSpot gives (0, 0) until DragImage has succeeded.
 */
#include "ui/ControlDragObject.h"

#include <memory>

#include <QBitmap>
#include <QDrag>
#include <QMimeData>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TControlDragObject::TControlDragObject(QWidget* aControl, int32_t X, int32_t Y)
    : FControl(aControl), FX(X), FY(Y) {}

const QPixmap& TControlDragObject::DragImage() {
    if (!FDragImage.isNull() || !FOnGetDragCursorBitmap)
        return FDragImage;
    try {
        QImage bitmap;
        int32_t xOffset = 0;
        int32_t yOffset = 0;
        FOnGetDragCursorBitmap(bitmap, xOffset, yOffset);
        if (bitmap.isNull())
            return FDragImage;
        QPixmap image = QPixmap::fromImage(bitmap);
        const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
        image.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(transparent, Qt::MaskInColor)));
        // Grabbed at (50, 20) with the bitmap placed at (40, 15), the image is held at (10, 5).
        FHotSpot = QPoint(FX - xOffset, FY - yOffset);
        FDragImage = std::move(image);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
        // Leaving the image null is what makes the next call try again.
        FDragImage = QPixmap();
        FHotSpot = QPoint();
    }
    return FDragImage;
}

QDrag* TControlDragObject::CreateDrag(QMimeData* aData) {
    // Owned from the start, so the data is freed when the control is gone.
    std::unique_ptr<QMimeData> data(aData);
    if (FControl == nullptr)
        return nullptr;
    // Parented to the control, which frees it should it never run.
    auto* drag = new QDrag(FControl);
    drag->setMimeData(data.release());
    // DragImage must run before FHotSpot is read below.
    if (const QPixmap& image = DragImage(); !image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(FHotSpot);
    }
    return drag;
}
