#include <algorithm>
#include <optional>
#include <vector>

#include <QPainter>

#include <gtest/gtest.h>

#include "PaintedPage.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/layout/LayoutGeneration.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Blue = 0x0000FF;
constexpr uint32_t Yellow = 0xFFFF00;

QString Page(const QString& aBody) {
    return u"<!DOCTYPE html><html><body style=\"margin:8px\">"_s + aBody + u"</body></html>"_s;
}

QRect BorderRect(const TPaintedPage& aPage, const QString& aId) {
    const TIntRect r = TNodeBoxes::GetFinalBorderRect(aPage.ById(aId));
    return {QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)};
}

// The number of pixels that differ between two paints.
int Differences(const QImage& aFirst, const QImage& aSecond) {
    int count = 0;
    for (int y = 0; y < aFirst.height(); ++y)
        for (int x = 0; x < aFirst.width(); ++x)
            count += aFirst.pixel(x, y) != aSecond.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

// Reference pages: each page must paint pixel for pixel as its simpler reference does.
TEST(BoxPainterTest, ReferencePagesPaintAsTheirReferences) {
    struct TCase {
        const char* Name;
        QString Test;
        QString Reference;
    };
    const TCase cases[] = {
        {"a solid border is a filled block around a white one",
         Page(u"<div style=\"width:20px;height:20px;border:10px solid #00ff00\"></div>"_s),
         Page(u"<div style=\"width:20px;height:20px;padding:10px;background:#00ff00\">"
              "<div style=\"width:20px;height:20px;background:#ffffff\"></div></div>"_s)},
        {"nested blocks paint as one block",
         Page(u"<div style=\"width:40px;background:#ff0000\"><div style=\"height:15px\"></div>"
              "<div style=\"height:15px\"></div></div>"_s),
         Page(u"<div style=\"width:40px;height:30px;background:#ff0000\"></div>"_s)},
        {"a higher z-index paints over a later sibling",
         Page(u"<div style=\"position:absolute;left:10px;top:10px;width:30px;height:30px;background:#0000ff;"
              "z-index:2\"></div><div style=\"position:absolute;left:20px;top:20px;width:30px;height:30px;"
              "background:#ff0000;z-index:1\"></div>"_s),
         Page(
             u"<div style=\"position:absolute;left:20px;top:20px;width:30px;height:30px;background:#ff0000\">"
             "</div><div style=\"position:absolute;left:10px;top:10px;width:30px;height:30px;"
             "background:#0000ff\"></div>"_s)},
        {"a negative z-index paints below the flow",
         Page(u"<div style=\"position:absolute;z-index:-1;left:8px;top:8px;width:40px;height:40px;"
              "background:#ff0000\"></div><div style=\"width:40px;height:40px;background:#00ff00\"></div>"_s),
         Page(u"<div style=\"width:40px;height:40px;background:#00ff00\"></div>"_s)},
        {"overflow hidden clips its content to the padding box",
         Page(u"<div style=\"width:20px;height:20px;overflow:hidden\">"
              "<div style=\"width:50px;height:50px;background:#ff0000\"></div></div>"_s),
         Page(u"<div style=\"width:20px;height:20px;background:#ff0000\"></div>"_s)},
        {"a hidden box paints nothing of its own",
         Page(u"<div style=\"visibility:hidden;width:20px;height:20px;background:#ff0000;"
              "border:2px solid #0000ff;outline:2px solid #00ff00\"></div>"_s),
         Page(u"<div style=\"width:24px;height:24px\"></div>"_s)},
        {"border styles none and hidden paint nothing",
         Page(u"<div style=\"width:20px;height:20px;border-top:5px hidden #ff0000;"
              "border-bottom:5px none #ff0000\"></div>"_s),
         Page(u"<div style=\"width:20px;height:20px\"></div>"_s)},
    };
    for (const TCase& c : cases) {
        TPaintedPage test(c.Test);
        TPaintedPage reference(c.Reference);
        EXPECT_EQ(Differences(test.Paint(), reference.Paint()), 0) << c.Name;
        EXPECT_GT(test.Count(QRect(0, 0, 200, 150), White), 0) << c.Name;
    }
}

// The border painters by style: where the band, the gaps and the shades fall on a 9-pixel side.
TEST(BoxPainterTest, BorderStylesPaintTheirPatterns) {
    struct TCase {
        const char* Style;
        int TopBandColoured; // coloured pixels of the 9 in the top side's middle column
        bool Gaps;           // the top side's second row has white pixels
        bool Shaded;         // top and bottom sides differ in colour
    };
    const TCase cases[] = {
        {"solid", 9, false, false},  {"double", 6, false, false}, {"dotted", -1, true, false},
        {"dashed", -1, true, false}, {"groove", 9, false, true},  {"ridge", 9, false, true},
        {"inset", 9, false, true},   {"outset", 9, false, true},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(Page(u"<div id=b style=\"width:60px;height:30px;border:9px "_s +
                               QLatin1String(c.Style) + u" #0000ff\"></div>"_s));
        page.Paint();
        const QRect box = BorderRect(page, u"b"_s);
        ASSERT_EQ(box.width(), 78) << c.Style;
        const int middle = box.left() + box.width() / 2;
        int coloured = 0;
        for (int y = box.top(); y < box.top() + 9; ++y)
            coloured += page.Rgb(middle, y) != White ? 1 : 0;
        if (c.TopBandColoured >= 0)
            EXPECT_EQ(coloured, c.TopBandColoured) << c.Style;
        int white = 0;
        int painted = 0;
        for (int x = box.left() + 9; x < box.right() - 9; ++x) {
            const bool isWhite = page.Rgb(x, box.top() + 1) == White;
            white += isWhite ? 1 : 0;
            painted += isWhite ? 0 : 1;
        }
        EXPECT_EQ(white > 0, c.Gaps) << c.Style;
        EXPECT_GT(painted, 0) << c.Style;
        EXPECT_EQ(page.Rgb(middle, box.top()) != page.Rgb(middle, box.bottom()), c.Shaded) << c.Style;
        // Nothing outside the border box.
        EXPECT_EQ(page.Rgb(box.left() - 1, box.top() + 10), White) << c.Style;
        EXPECT_EQ(page.Rgb(box.right() + 1, box.top() + 10), White) << c.Style;
    }
}

// A 2 x 2 tile with one red pixel at its top left, tiled by repeat and position from the padding
// edge of a box with a 2-pixel border.
TEST(BoxPainterTest, BackgroundImagesTileFromTheirPosition) {
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(QColor(0x00, 0xFF, 0x00));
    tile.setPixel(0, 0, qRgb(0xFF, 0, 0));
    const TFixedImage image(tile);
    struct TCase {
        const char* Repeat;
        const char* Position;
        int Reds;        // red pixels in the box
        QPoint FirstRed; // from the padding edge
        int Greens;
    };
    // The padding box is 20 x 12: 10 x 6 tiles.
    const TCase cases[] = {
        {"repeat", "0px 0px", 60, {0, 0}, 180},
        {"repeat", "-1px -1px", 60, {1, 1}, 180},
        {"repeat-x", "0px 4px", 10, {0, 4}, 30},
        {"repeat-y", "6px 0px", 6, {6, 0}, 18},
        {"no-repeat", "3px 5px", 1, {3, 5}, 3},
        {"repeat-x", "0px 40px", 0, {-1, -1}, 0}, // the row lies below the box
    };
    for (const TCase& c : cases) {
        TPaintedPage page(Page(u"<div id=b style=\"width:20px;height:12px;border:2px solid #0000ff;"
                               "background-color:#ffff00;background-repeat:"_s +
                               QLatin1String(c.Repeat) + u";background-position:"_s +
                               QLatin1String(c.Position) + u"\"></div>"_s));
        page.ById(u"b"_s).BG_ImageElement = const_cast<TFixedImage*>(&image);
        page.Paint();
        const QRect padding = BorderRect(page, u"b"_s).adjusted(2, 2, -2, -2);
        ASSERT_EQ(padding.size(), QSize(20, 12)) << c.Repeat;
        EXPECT_EQ(page.Count(padding, Red), c.Reds) << c.Repeat << ' ' << c.Position;
        EXPECT_EQ(page.Count(padding, Green), c.Greens) << c.Repeat << ' ' << c.Position;
        EXPECT_EQ(page.Count(padding, Yellow), 240 - c.Reds - c.Greens) << c.Repeat << ' ' << c.Position;
        if (c.Reds > 0)
            EXPECT_EQ(page.Rgb(padding.left() + c.FirstRed.x(), padding.top() + c.FirstRed.y()), Red)
                << c.Repeat;
        // The image covers the border box only, the borders paint over it.
        EXPECT_EQ(page.Count(BorderRect(page, u"b"_s), Blue), 24 * 16 - 20 * 12) << c.Repeat;
    }
}

// A row's, row group's or column group's image is placed in that element's box and runs on across
// its cells: each pixel of a cell shows the image pixel its place in that box gives, also after the
// page is laid out again. The image's red channel counts its columns, its green its rows.
TEST(BoxPainterTest, TablePartImagesRunOnAcrossTheirCells) {
    QImage picture(64, 16, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(4 * x, 8 * y + 10, 0x40));
    const TFixedImage image(picture);
    const QString cell = u"<td id=c%1 style=\"width:20px;height:8px;padding:0\"></td>"_s;
    const auto row = [&](int aFirst, int aCount) {
        QString cells;
        for (int i = aFirst; i < aFirst + aCount; ++i)
            cells += cell.arg(i);
        return cells;
    };
    struct TCase {
        const char* Name;
        QString Html;
        const char* Source; // the element that shows the image
        QPoint Position;
        bool RepeatX;
        int Cells;
    };
    const QString img = u"background-image:url(r.png);"_s;
    const TCase cases[] = {
        {"a row, no spacing",
         u"<table style=\"border-spacing:0\"><tr id=s style=\""_s + img +
             u"background-repeat:no-repeat\">"_s + row(0, 3) + u"</table>"_s,
         "s",
         {0, 0},
         false,
         3},
        {"a row with spacing and an offset",
         u"<table style=\"border-spacing:4px\"><tr id=s style=\""_s + img +
             u"background-repeat:no-repeat;background-position:5px 2px\">"_s + row(0, 3) + u"</table>"_s,
         "s",
         {5, 2},
         false,
         3},
        {"a row tiled across",
         u"<table style=\"border-spacing:0\"><tr id=s style=\""_s + img + u"background-repeat:repeat-x\">"_s +
             row(0, 4) + u"</table>"_s,
         "s",
         {0, 0},
         true,
         4},
        {"a column group over two columns and rows",
         u"<table style=\"border-spacing:0\"><colgroup id=s span=2 style=\""_s + img +
             u"background-repeat:no-repeat\"></colgroup><tr>"_s + row(0, 2) + u"<tr>"_s + row(2, 2) +
             u"</table>"_s,
         "s",
         {0, 0},
         false,
         4},
        {"a row group over two rows",
         u"<table style=\"border-spacing:0\"><tbody id=s style=\""_s + img +
             u"background-repeat:no-repeat\"><tr>"_s + row(0, 2) + u"<tr>"_s + row(2, 2) + u"</table>"_s,
         "s",
         {0, 0},
         false,
         4},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(Page(c.Html));
        page.ById(QLatin1String(c.Source)).BG_ImageElement = const_cast<TFixedImage*>(&image);
        const auto check = [&](const char* aWhen) {
            const QPoint origin = BorderRect(page, QLatin1String(c.Source)).topLeft() + c.Position;
            int imagePixels = 0;
            for (int i = 0; i < c.Cells; ++i) {
                const QRect box = BorderRect(page, u"c%1"_s.arg(i));
                ASSERT_EQ(box.size(), QSize(20, 8)) << c.Name;
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x) {
                        int ix = x - origin.x();
                        const int iy = y - origin.y();
                        if (c.RepeatX)
                            ix = ((ix % 64) + 64) % 64;
                        const bool inside = ix >= 0 && ix < 64 && iy >= 0 && iy < 16;
                        const uint32_t want = inside ? picture.pixel(ix, iy) & 0xFFFFFFu : White;
                        imagePixels += inside ? 1 : 0;
                        ASSERT_EQ(page.Rgb(x, y), want)
                            << c.Name << ' ' << aWhen << " cell " << i << " at " << x << ',' << y;
                    }
            }
            EXPECT_GT(imagePixels, 20 * 8 * (c.Cells - 1)) << c.Name;
        };
        page.Paint();
        check("first layout");
        page.Relayout();
        page.MutableImage().fill(Qt::white);
        page.Paint();
        check("laid out again");
    }
}

// Painting culls to the dirty rectangle: what lies outside it keeps its pixels.
TEST(BoxPainterTest, PaintingKeepsToTheDirtyRectangle) {
    TPaintedPage page(
        Page(u"<div style=\"width:100px;height:60px;background:#ff0000;border:3px solid #0000ff\">"
             "x</div>"_s));
    page.MutableImage().fill(Qt::black);
    page.Paint({true, {20, 20, 39, 29}});
    EXPECT_EQ(page.Count(QRect(20, 20, 20, 10), Red), 200);
    EXPECT_EQ(page.Count(QRect(0, 0, 200, 150), 0x000000), 200 * 150 - 200);
}

// An inline element broken over lines: its left border only on the first fragment, its right
// border only on the last.
TEST(BoxPainterTest, InlineBoxesPaintTheirEdgesOnTheFirstAndLastLine) {
    TPaintedPage page(
        Page(u"<div style=\"width:60px\"><span style=\"border-left:3px solid #ff0000;"
             "border-right:3px solid #0000ff;color:#ffffff\">aaaa bbbb cccc dddd</span></div>"_s),
        200, 150);
    page.Paint();
    int redTop = 1000;
    int redBottom = -1;
    int blueTop = 1000;
    int blueBottom = -1;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            if (page.Rgb(x, y) == Red) {
                redTop = std::min(redTop, y);
                redBottom = std::max(redBottom, y);
            } else if (page.Rgb(x, y) == Blue) {
                blueTop = std::min(blueTop, y);
                blueBottom = std::max(blueBottom, y);
            }
        }
    ASSERT_GE(redBottom, 0);
    ASSERT_GE(blueBottom, 0);
    EXPECT_LT(redBottom, blueTop) << "the left edge lies on the first line, the right one on the last";
    EXPECT_GT(blueBottom - redTop, 2 * (redBottom - redTop)) << "the span runs over more than two lines";
}

// An in-line element split around a block, with edges on one side only: the piece on the line of
// those edges paints the element's background and its borders above and below as well, and the
// block it holds shows none of them.
TEST(BoxPainterTest, OneSidedEdgesOfASplitElementPaintOnTheirLine) {
    struct TCase {
        const char* Name;
        const char16_t* Body;
        QRect EdgeLine;  // where the piece of the element is
        QRect BlockLine; // the block's line, away from the piece's borders
    };
    const QString look =
        u"border-top:3px solid #ff0000;border-bottom:3px solid #ff0000;background:#00ff00;"_s;
    const TCase cases[] = {
        {"left edges before the block",
         u"<span style='border-left:4px solid #0000ff;padding-left:6px;%1'>"
         u"<div>bb</div></span>",
         QRect(0, 0, 200, 26), QRect(0, 30, 200, 14)},
        {"right edges after the block",
         u"<span style='border-right:4px solid #0000ff;padding-right:6px;%1'>"
         u"<div>bb</div></span>",
         QRect(0, 26, 200, 26), QRect(0, 8, 200, 14)},
        {"left edges after text outside",
         u"aa <span style='border-left:4px solid #0000ff;padding-left:6px;%1'>"
         u"<div>bb</div></span>",
         QRect(32, 0, 168, 26), QRect(0, 30, 200, 14)},
        {"right edges before text outside",
         u"<span style='border-right:4px solid #0000ff;padding-right:6px;%1'><div>bb</div></span> cc",
         QRect(0, 26, 20, 26), QRect(0, 8, 200, 14)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPaintedPage page(
            Page(u"<div style=\"color:#ffffff\">"_s + QString::fromUtf16(c.Body).arg(look) + u"</div>"_s),
            200, 150);
        page.Paint();
        EXPECT_GT(page.Count(c.EdgeLine, Blue), 0) << "the side border";
        EXPECT_GT(page.Count(c.EdgeLine, Red), 0) << "the borders above and below";
        EXPECT_GT(page.Count(c.EdgeLine, Green), 0) << "the background in the padding";
        EXPECT_EQ(page.Count(c.BlockLine, Green), 0) << "no background behind the block";
        EXPECT_EQ(page.Count(c.BlockLine, Blue), 0);
    }
}

// Under rules="cols" a cell below the first row paints no top border.
TEST(BoxPainterTest, TableRulesDecideTheCellSides) {
    TPaintedPage page(Page(u"<table border=\"1\" rules=\"cols\" cellspacing=\"4\">"
                           "<tr><td id=a style=\"width:20px;height:10px\"></td></tr>"
                           "<tr><td id=b style=\"width:20px;height:10px\"></td></tr></table>"_s));
    page.Paint();
    const QRect first = BorderRect(page, u"a"_s);
    const QRect second = BorderRect(page, u"b"_s);
    const auto paintedOnTop = [&](const QRect& aCell) {
        int painted = 0;
        for (int x = aCell.left() + 2; x < aCell.right() - 1; ++x)
            painted += page.Rgb(x, aCell.top()) != White ? 1 : 0;
        return painted;
    };
    EXPECT_GT(paintedOnTop(first), 0);
    EXPECT_EQ(paintedOnTop(second), 0);
    EXPECT_NE(page.Rgb(second.left(), second.top() + 5), White) << "the left side stays";
}

// Text runs are painted, and an underline runs under the whole run.
TEST(BoxPainterTest, TextAndItsDecorationsArePainted) {
    TPaintedPage page(
        Page(u"<p id=p style=\"margin:0;text-decoration:underline;color:#000000\">abcdef</p>"_s));
    page.Paint();
    const QRect box = BorderRect(page, u"p"_s);
    EXPECT_GT(page.Count(QRect(8, 8, 48, box.height()), 0x000000), 20);
    int longest = 0;
    for (int y = box.top(); y <= box.bottom() + 4; ++y) {
        int run = 0;
        for (int x = 0; x < 200; ++x) {
            run = page.Rgb(x, y) == 0x000000 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_EQ(longest, 48) << "six fake glyphs of 8 pixels";
}

// A paint that passes over runs of nodes outside the painted rows paints the same pixels as one that
// looks at every node, keeps its runs while the layout stands still and makes them again after.
TEST(BoxPainterTest, RunsOutsideThePaintedRowsArePassedOverWithoutChange) {
    QString body;
    for (int i = 0; i < 120; ++i)
        body += u"<div style=\"border-bottom:1px solid #0000ff\">line %1 <span style=\"background:#ffff00;"
                "border:1px solid #ff0000\">marked words that wrap over lines</span></div>"_s.arg(i);
    body += u"<ul><li>item<li>item</ul><div style=\"float:right;width:30px;height:30px;background:#00ff00\">"
            "</div><div style=\"position:absolute;top:60px;left:100px;width:40px;height:40px;"
            "background:#ff00ff\"></div>"_s;
    for (const TDrawingClip pass : {TDrawingClip {}, TDrawingClip {true, {0, 40, 199, 90}}}) {
        TPaintedPage every(Page(body));
        TPaintedPage indexed(Page(body));
        TPaintIndex index;
        EXPECT_EQ(Differences(every.Paint(pass), indexed.Paint(pass, &index)), 0);
        EXPECT_GT(indexed.Count(QRect(0, 0, 200, 150), Yellow), 0);
        const int32_t made = index.Builds();
        EXPECT_GT(made, 0);
        indexed.Paint(pass, &index);
        EXPECT_EQ(index.Builds(), made) << "a repaint keeps the runs";
        indexed.Relayout();
        indexed.Paint(pass, &index);
        EXPECT_EQ(index.Builds(), 2 * made) << "a layout makes them again";
    }
}

// A scroll of the viewport moves the runs with the page instead of making them again, and a paint
// after it shows what a paint looking at every node shows; a fixed box stays where it is, so its
// page makes the runs again.
TEST(BoxPainterTest, RunsMoveWithTheViewportsScroll) {
    QString body;
    for (int i = 0; i < 60; ++i)
        body += u"<div style=\"border-bottom:1px solid #0000ff\">line %1 <span style=\"background:#ffff00\">"
                "marked words that wrap over lines</span></div>"_s.arg(i);
    struct TCase {
        const char* Name;
        QString Extra;
        bool RunsKept;
    };
    const TCase cases[] = {
        {"flowing boxes only", QString(), true},
        {"a fixed box",
         u"<div style=\"position:fixed;top:20px;left:20px;width:30px;height:30px;"
         "background:#ff00ff\"></div>"_s,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPaintedPage every(Page(body + c.Extra));
        TPaintedPage indexed(Page(body + c.Extra));
        TPaintIndex index;
        indexed.Paint({}, &index);
        const int32_t made = index.Builds();
        // The indexed page scrolls and paints first: a layout change in any document, the other
        // page's scroll too, makes runs again.
        const float positions[] = {100.0f, 37.5f, 400.0f, 0.0f};
        std::vector<QImage> painted;
        for (const float position : positions) {
            const uint64_t before = TLayoutGeneration::Current();
            const std::optional<int32_t> down = indexed.ScrollViewport(position, 3000);
            EXPECT_EQ(down.has_value(), c.RunsKept);
            if (down)
                index.Moved(before, *down);
            indexed.MutableImage().fill(Qt::white);
            painted.push_back(indexed.Paint({}, &index));
        }
        EXPECT_EQ(index.Builds() == made, c.RunsKept);
        for (std::size_t i = 0; i < painted.size(); ++i) {
            static_cast<void>(every.ScrollViewport(positions[i], 3000));
            every.MutableImage().fill(Qt::white);
            EXPECT_EQ(Differences(every.Paint(), painted[i]), 0) << "at " << positions[i];
        }
    }
}

// An IMG paints its box, then its image stretched over its content box.
TEST(BoxPainterTest, ImagesPaintTheirFrameInsideTheirBorder) {
    QImage picture(10, 6, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0, 0));
    TFixedImage image(picture);
    TFixedImages images(image);
    struct TCase {
        const char* Name;
        const char* Size;
        int Reds;
    };
    const TCase cases[] = {{"its own size", "width:10px;height:6px;", 60},
                           {"stretched", "width:20px;height:12px;", 240}};
    for (const TCase& c : cases) {
        TPaintedPage page(Page(u"<img id=i src=\"a.png\" style=\""_s + QLatin1String(c.Size) +
                               u"border:2px solid #0000ff\">"_s),
                          200, 150, &images);
        page.Paint();
        const QRect box = BorderRect(page, u"i"_s);
        EXPECT_EQ(page.Count(box, Red), c.Reds) << c.Name;
        EXPECT_EQ(page.Count(box, Blue), box.width() * box.height() - c.Reds) << c.Name;
    }
}

// The root's background covers the canvas; the body's does too when the root has none, else the
// body paints only its own box.
TEST(BoxPainterTest, RootAndBodyBackgroundsCoverTheCanvas) {
    struct TCase {
        const char* Name;
        QString Html;
        uint32_t Corner;     // the viewport's bottom right pixel, below the short page
        uint32_t InsideBody; // a pixel of the body's box
    };
    const TCase cases[] = {
        {"a body background alone",
         u"<!DOCTYPE html><html><body style=\"margin:8px;background:#00ff00\"><div style=\"height:10px\">"
         "</div></body></html>"_s,
         Green, Green},
        {"a root background under a body background",
         u"<!DOCTYPE html><html style=\"background:#0000ff\"><body style=\"margin:8px;background:#00ff00\">"
         "<div style=\"height:10px\"></div></body></html>"_s,
         Blue, Green},
        {"no background",
         u"<!DOCTYPE html><html><body style=\"margin:8px\"><div style=\"height:10px\"></div>"
         "</body></html>"_s,
         White, White},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(c.Html);
        page.MutableImage().fill(Qt::white);
        page.Paint();
        EXPECT_EQ(page.Rgb(199, 149), c.Corner) << c.Name;
        EXPECT_EQ(page.Rgb(0, 0), c.Corner) << c.Name;
        EXPECT_EQ(page.Rgb(20, 12), c.InsideBody) << c.Name;
    }
}
