/*
 * Checks how a drag object turns a control, a start point and a bitmap callback into a QDrag with
 * a picture and a hot spot. The callback fills an image and two offsets; the hot spot is the start
 * point less those offsets. A callback that is absent, draws nothing or throws still yields a
 * drag, just without a picture. The picture is kept after the first successful build, and a
 * destroyed control ends the dragging.
 */
#include <functional>
#include <memory>
#include <stdexcept>

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/ControlDragObject.h"

namespace {

const QColor kBackground(0xFF, 0, 0);
const QColor kTab(0, 0, 0xFF);

// The picture of a hovered tab as a header would draw it: 40 x 20, the tab in the middle of a
// background that the drag image leaves clear.
void DrawTab(QImage& aBitmap, int32_t& XOffset, int32_t& YOffset) {
    // This format has no alpha channel, so the clear pixels found later must come from the
    // conversion and not from the callback.
    aBitmap = QImage(40, 20, QImage::Format_RGB32);
    aBitmap.fill(kBackground);
    QPainter painter(&aBitmap);
    painter.fillRect(QRect(5, 5, 30, 10), kTab);
    XOffset = 30;
    YOffset = 4;
}

TEST(ControlDragObject, TheImageComesFromTheEventAndSitsAtTheHotSpot) {
    // The hot spot of the first case is (50 - 30, 10 - 4) = (20, 6). The second case writes no
    // offsets and expects (50, 10), so both offsets have to be zero before the callback runs.
    const struct {
        const char* Name;
        TControlDragObject::TGetDragCursorBitmapEvent Event;
        QSize ImageSize;
        QPoint HotSpot;
    } cases[] = {
        // The drag began at (50, 10) in the header, the tab's picture lies at (30, 4).
        {.Name = "HoveredTab", .Event = DrawTab, .ImageSize = QSize(40, 20), .HotSpot = QPoint(20, 6)},
        {.Name = "NoOffsetsPutTheImageAtTheControlsCorner",
         .Event =
             [](QImage& aBitmap, int32_t&, int32_t&) {
                 aBitmap = QImage(8, 8, QImage::Format_RGB32);
                 aBitmap.fill(kTab);
             },
         .ImageSize = QSize(8, 8),
         .HotSpot = QPoint(50, 10)},
        {.Name = "NoEventNoImage", .Event = nullptr, .ImageSize = QSize(0, 0)},
        {.Name = "NothingDrawnNoImage",
         .Event = [](QImage&, int32_t& XOffset, int32_t&) { XOffset = 7; },
         .ImageSize = QSize(0, 0)},
        {.Name = "FailingEventNoImage",
         .Event =
             [](QImage& aBitmap, int32_t&, int32_t&) {
                 aBitmap = QImage(8, 8, QImage::Format_RGB32);
                 throw std::runtime_error("no tab under the cursor");
             },
         .ImageSize = QSize(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget header;
        header.resize(200, 30);
        TControlDragObject dragObject(&header, 50, 10);
        dragObject.SetOnGetDragCursorBitmap(c.Event);
        EXPECT_EQ(dragObject.Control(), &header);

        auto* data = new QMimeData;
        data->setText(QStringLiteral("tab"));
        // QDrag owns its mime data, so this pointer frees both. It is declared after the header
        // and therefore destroyed before it.
        const std::unique_ptr<QDrag> drag(dragObject.CreateDrag(data));
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->source(), &header);
        EXPECT_EQ(drag->mimeData(), data);
        EXPECT_EQ(drag->pixmap().size(), c.ImageSize);
        EXPECT_EQ(drag->pixmap().isNull(), c.ImageSize.isEmpty());
        // Cases without a picture leave the expected hot spot at its default, so it is not
        // compared for them.
        if (!c.ImageSize.isEmpty()) {
            EXPECT_EQ(drag->hotSpot(), c.HotSpot);
            EXPECT_EQ(dragObject.DragHotSpot(), c.HotSpot);
        }
    }
}

TEST(ControlDragObject, TheBitmapsBackgroundColourIsClearInTheImage) {
    QWidget header;
    TControlDragObject dragObject(&header, 50, 10);
    dragObject.SetOnGetDragCursorBitmap(DrawTab);
    const QImage image = dragObject.DragImage().toImage();
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(39, 19).alpha(), 0);
    // The comparison includes alpha, so the tab must stay fully opaque while the corners around it
    // become clear.
    EXPECT_EQ(image.pixelColor(20, 10), kTab);
}

TEST(ControlDragObject, TheImageIsBuiltOnceAndAFailedBuildIsTriedAgain) {
    QWidget header;
    TControlDragObject dragObject(&header, 50, 10);
    int calls = 0;
    dragObject.SetOnGetDragCursorBitmap([&](QImage& aBitmap, int32_t& XOffset, int32_t& YOffset) {
        if (++calls == 1)
            throw std::runtime_error("first call fails");
        DrawTab(aBitmap, XOffset, YOffset);
    });
    // The exception must not leave DragImage; it shows up as a null pixmap, and that result must
    // not be cached.
    EXPECT_TRUE(dragObject.DragImage().isNull());
    EXPECT_FALSE(dragObject.DragImage().isNull());
    EXPECT_EQ(dragObject.DragHotSpot(), QPoint(20, 6));
    EXPECT_FALSE(dragObject.DragImage().isNull());
    // Call one throws, call two builds the picture, and the later requests for the hot spot and
    // the image are served without a third call.
    EXPECT_EQ(calls, 2);
}

TEST(ControlDragObject, NoDragOnceTheControlIsGone) {
    auto header = std::make_unique<QWidget>();
    TControlDragObject dragObject(header.get(), 5, 5);
    dragObject.SetOnGetDragCursorBitmap(DrawTab);
    // The drag object outlives the control here, so it has to notice the destruction instead of
    // keeping a dangling pointer.
    header.reset();
    EXPECT_EQ(dragObject.Control(), nullptr);
    EXPECT_EQ(dragObject.CreateDrag(new QMimeData), nullptr);
}

} // namespace
