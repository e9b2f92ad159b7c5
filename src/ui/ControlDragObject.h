#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QDrag;
class QMimeData;

// The drag of a control: its image comes from the owner's event, which draws a bitmap and says where
// its top-left corner lies in the control, and the cursor holds it at the hot spot where the drag
// began. Without the event, or when the event fails or draws nothing, the control drags without an
// image.
class TControlDragObject {
public:
    // aBitmap starts empty and both offsets at 0; the handler draws into (or replaces) the bitmap
    // and sets the offsets to the bitmap's place in the control's client coordinates.
    using TGetDragCursorBitmapEvent =
        std::function<void(QImage& aBitmap, int32_t& XOffset, int32_t& YOffset)>;

    // A drag of aControl held at (X, Y) in its client coordinates; the image is built when first asked.
    TControlDragObject(QWidget* aControl, int32_t X, int32_t Y);

    [[nodiscard]] QWidget* Control() const { return FControl; }
    void SetOnGetDragCursorBitmap(TGetDragCursorBitmapEvent aHandler) {
        FOnGetDragCursorBitmap = std::move(aHandler);
    }

    // The image, built once from the event: the bitmap with the colour of its bottom-left pixel
    // clear. A null pixmap when there is none; a failed build is tried again at the next call.
    [[nodiscard]] const QPixmap& DragImage();
    // Where the cursor holds the image, in the image's own coordinates.
    [[nodiscard]] QPoint DragHotSpot() const { return FHotSpot; }

    // A drag from the control carrying aData (which it takes), with the image at its hot spot when
    // there is one; exec() runs it. Null when the control is gone.
    [[nodiscard]] QDrag* CreateDrag(QMimeData* aData);

private:
    QPointer<QWidget> FControl;
    int32_t FX = 0;
    int32_t FY = 0;
    TGetDragCursorBitmapEvent FOnGetDragCursorBitmap;
    QPixmap FDragImage;
    QPoint FHotSpot;
};
