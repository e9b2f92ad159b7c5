#include <optional>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "PaintedPage.h"
#include "engine/layout/LayoutGeneration.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/paint/PixelScroll.h"
#include "engine/parser/Element.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Each row of a 10 x 8 image in a colour of its own.
QImage Rows() {
    QImage image(10, 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(y * 20, x * 20, 100));
    return image;
}

} // namespace

// The pixels of the area move by the rows asked, those outside it stay, and the strip the move
// uncovers is answered.
TEST(PixelScrollTest, MovesTheAreasRowsAndAnswersTheUncoveredStrip) {
    struct TCase {
        const char* Name;
        QRect Area;
        int Down;
        QRect Strip;
    };
    const TCase cases[] = {
        {"the page up", QRect(0, 0, 10, 8), -3, QRect(0, 5, 10, 3)},
        {"the page down", QRect(0, 0, 10, 8), 2, QRect(0, 0, 10, 2)},
        {"part of the page up", QRect(2, 1, 4, 6), -2, QRect(2, 5, 4, 2)},
        {"part of the page down", QRect(2, 1, 4, 6), 1, QRect(2, 1, 4, 1)},
        {"an area beyond the image", QRect(0, 4, 10, 10), -1, QRect(0, 7, 10, 1)},
        {"farther than the area is high", QRect(0, 0, 10, 8), 8, QRect(0, 0, 10, 8)},
        {"not at all", QRect(0, 0, 10, 8), 0, QRect()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage before = Rows();
        QImage image = before;
        EXPECT_EQ(TPixelScroll::Shift(image, c.Area, c.Down), c.Strip);
        const QRect area = c.Area & image.rect();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QPoint at(x, y);
                if (c.Strip.contains(at))
                    continue;
                const bool moved = area.contains(at);
                ASSERT_EQ(image.pixel(at), before.pixel(moved ? at - QPoint(0, c.Down) : at))
                    << "at " << x << ',' << y;
            }
    }
}

// A wheel step that moves the painted pixels with the page and paints only the strip they uncover
// shows what a whole paint at the new position shows; where a box stays with the viewport, or a
// step moves by a fraction of a pixel, the pixels may not move and the page is painted whole. The
// first step walks the boxes, the later ones move them through the list that walk kept.
TEST(PixelScrollTest, AShiftedPaintShowsWhatAWholePaintShows) {
    QImage picture(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(0, 0x80 + y * 16, x * 16));
    TFixedImage image(picture);
    TFixedImages images(image);
    QString lines;
    for (int i = 0; i < 60; ++i)
        lines += u"<div style=\"border-bottom:1px solid #0000ff\">line %1 <span style=\"background:#ffff00\">"
                 "marked words</span></div>"_s.arg(i);
    // Boxes whose bottom edges fall between device pixels round apart as they cross the top of
    // the viewport.
    QString halves;
    for (int i = 0; i < 60; ++i)
        halves += u"<div style=\"height:%1px;border-bottom:1px solid #0000ff;background:#ffc0ff\">%2</div>"_s
                      .arg(i % 2 == 0 ? u"10.5"_s : u"11.5"_s)
                      .arg(i);
    struct TCase {
        const char* Name;
        QString Body;
        // Whether whole-pixel steps move the pixels; nullopt where it depends on the step.
        std::optional<bool> Shifts;
        // The element whose background image stays with the viewport.
        const char* FixedBackground;
    };
    const TCase cases[] = {
        {"flowing boxes", lines, true, nullptr},
        {"a sticky box", u"<div style=\"position:sticky;top:0;background:#ff00ff\">held</div>"_s + lines,
         false, nullptr},
        {"a background fixed to the viewport",
         u"<div id=f style=\"height:900px;background:#c0c0c0 url(f.png) fixed\">"_s + lines + u"</div>"_s,
         false, "f"},
        {"boxes between device pixels", halves, std::nullopt, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString html =
            u"<!DOCTYPE html><html><body style=\"margin:8px\">"_s + c.Body + u"</body></html>"_s;
        TPaintedPage shifted(html, 200, 150, &images);
        TPaintedPage whole(html, 200, 150, &images);
        if (c.FixedBackground != nullptr) {
            shifted.ById(QLatin1String(c.FixedBackground)).BG_ImageElement = &image;
            whole.ById(QLatin1String(c.FixedBackground)).BG_ImageElement = &image;
        }
        TPaintIndex index;
        shifted.Paint({}, &index);
        for (const float position : {100.0f, 137.0f, 60.0f, 37.5f, 400.0f, 0.0f}) {
            const uint64_t before = TLayoutGeneration::Current();
            const std::optional<int32_t> down = shifted.ScrollViewport(position, 1500);
            ASSERT_TRUE(down.has_value() || c.Shifts != true);
            // To 37.5 and from there to 400 the page moves by half a pixel.
            const bool wholePixels = position != 37.5f && position != 400.0f;
            if (c.Shifts) {
                EXPECT_EQ(shifted.Pipeline().ScrollShiftsPixels(), *c.Shifts && wholePixels)
                    << "at " << position;
            }
            if (down)
                index.Moved(before, *down);
            if (down && shifted.Pipeline().ScrollShiftsPixels()) {
                const QRect strip =
                    TPixelScroll::Shift(shifted.MutableImage(), shifted.Image().rect(), *down);
                QPainter(&shifted.MutableImage()).fillRect(strip, Qt::white);
                shifted.Paint({true, {strip.left(), strip.top(), strip.right(), strip.bottom()}}, &index);
            } else {
                shifted.MutableImage().fill(Qt::white);
                shifted.Paint({}, &index);
            }
            static_cast<void>(whole.ScrollViewport(position, 1500));
            whole.MutableImage().fill(Qt::white);
            EXPECT_EQ(whole.Paint(), shifted.Image()) << "at " << position;
        }
    }
}
