/*
 * Paints on small in-memory images through TCanvas and checks the pixels, sizes and return values
 * against the conventions of GDI. Three tables drive the parameterised tests: a row's Draw
 * function or blend settings are applied to a fresh image, which is then probed at chosen points
 * or compared whole. The single tests below them cover overlapping copies, refused calls, null
 * images, saved states, text measuring and threads. A canvas paints into the QImage it was built
 * on, so the image has to outlive it and is what the checks read.
 */
#include "platform/gui/Canvas.h"

#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace plat;

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

// The fill is needed because a new QImage holds uninitialised pixels, and the shape tests count
// white as "not painted".
QImage WhiteImage(int aWidth = 16, int aHeight = 16) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Four single-colour quadrants, 2 x 2 pixels each.
QImage Quadrants() {
    QImage image(4, 4, QImage::Format_RGB32);
    // Top left is red, top right green, bottom left blue and bottom right black. The copy rows
    // below take the blue quadrant as their probe: source pixel (0, 2) has y >= 2 and x < 2, so it
    // is blue.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y,
                           y < 2 ? (x < 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                 : (x < 2 ? qRgb(0, 0, 255) : qRgb(0, 0, 0)));
    return image;
}

// Goes channel by channel because the two types order their bytes differently: pure red is
// 0xFFFF0000 as a QRgb and 0x000000FF as a COLORREF. The alpha byte is dropped.
COLORREF PixelOf(const QImage& aImage, int aX, int aY) {
    const QRgb pixel = aImage.pixel(aX, aY);
    return RGB(uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel)));
}

// One drawing on a white 16 x 16 image and the points that prove it. Points have to lie within 0
// to 15, since reading a pixel outside a QImage has no defined result. Either list may be empty: a
// null pen paints nothing, and a lifted clip leaves nothing untouched.
struct TShapeCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    // The default suits rows that select no pen and rely on the canvas starting with a black one,
    // and rows that fill with COLORREF 0.
    COLORREF Color = Black;
    std::vector<POINT> Painted;   // must have Color afterwards
    std::vector<POINT> Untouched; // must still be white
};

// Edges are half open throughout: a line leaves out its end point and a rectangle its right column
// and bottom row. MoveTo(1, 1) with LineTo(6, 1) paints x 1 to 5, so (5, 1) must be black and (6,
// 1) white. Most rows probe the last pixel inside and the first one outside, where an error of one
// pixel shows.
const TShapeCase ShapeCases[] = {
    {.Name = "LineRightLeavesOutEndPoint",
     .Draw = [](TCanvas& c) { c.MoveTo(1, 1), c.LineTo(6, 1); },
     .Painted = {{1, 1}, {5, 1}},
     .Untouched = {{0, 1}, {6, 1}}},
    {.Name = "LineLeftLeavesOutEndPoint",
     .Draw = [](TCanvas& c) { c.MoveTo(6, 1), c.LineTo(1, 1); },
     .Painted = {{6, 1}, {2, 1}},
     .Untouched = {{1, 1}, {7, 1}}},
    {.Name = "LineUpLeavesOutEndPoint",
     .Draw = [](TCanvas& c) { c.MoveTo(3, 9), c.LineTo(3, 2); },
     .Painted = {{3, 9}, {3, 3}},
     .Untouched = {{3, 2}, {3, 10}}},
    {.Name = "DiagonalLineLeavesOutEndPoint",
     .Draw = [](TCanvas& c) { c.MoveTo(1, 1), c.LineTo(6, 6); },
     .Painted = {{1, 1}, {3, 3}, {5, 5}},
     .Untouched = {{6, 6}, {0, 0}}},
    {.Name = "ReversedDiagonalLeavesOutItsOwnEndPoint",
     .Draw = [](TCanvas& c) { c.MoveTo(6, 6), c.LineTo(1, 1); },
     .Painted = {{6, 6}, {2, 2}},
     .Untouched = {{1, 1}, {7, 7}}},
    {.Name = "LineToMovesThePosition",
     .Draw = [](TCanvas& c) { c.MoveTo(1, 1), c.LineTo(4, 1), c.LineTo(4, 4); },
     .Painted = {{1, 1}, {4, 1}, {4, 3}},
     .Untouched = {{4, 4}, {5, 1}}},
    {.Name = "NullPenDrawsNoLine",
     .Draw = [](TCanvas& c) { c.SelectPen({.Style = PS_NULL}), c.MoveTo(1, 1), c.LineTo(6, 1); },
     .Untouched = {{1, 1}, {3, 1}}},
    {.Name = "RectangleOutlineLeavesOutRightAndBottom",
     .Draw =
         [](TCanvas& c) {
             // The outline runs over columns 2 to 7 and rows 2 to 5. Without a brush the inside
             // keeps what was there, which (4, 4) checks.
             c.SelectBrush({.Null = true}), c.Rectangle(RECT {2, 2, 8, 6});
         },
     .Painted = {{2, 2}, {7, 2}, {7, 5}, {2, 5}, {4, 2}, {2, 4}},
     .Untouched = {{8, 2}, {2, 6}, {4, 4}, {1, 1}}},
    {.Name = "RectangleFillsInsideWithTheBrush",
     .Draw =
         [](TCanvas& c) {
             // The default pen still draws the border in black on columns 2 and 7 and rows 2 and
             // 5, so the red of the brush is looked for from (3, 3) to (6, 4) only.
             c.SelectBrush({.Color = RGB(255, 0, 0)}), c.Rectangle(RECT {2, 2, 8, 6});
         },
     .Color = Red,
     .Painted = {{3, 3}, {6, 4}},
     .Untouched = {{8, 3}, {3, 6}}},
    {.Name = "FillRectLeavesOutRightAndBottom",
     .Draw =
         [](TCanvas& c) {
             // Covers columns 2 to 4 and rows 3 to 6. No pen takes part, so the corner pixels
             // themselves must be red, unlike with Rectangle.
             c.FillRect(RECT {2, 3, 5, 7}, RGB(255, 0, 0));
         },
     .Color = Red,
     .Painted = {{2, 3}, {4, 6}},
     .Untouched = {{5, 3}, {2, 7}, {1, 3}, {2, 2}}},
    {.Name = "ClipRectCutsAFill",
     .Draw =
         [](TCanvas& c) {
             // The fill asks for the whole image and the clip lets through columns and rows 4 to
             // 7. The clip has to be set first, as it acts on later painting only.
             c.IntersectClipRect(RECT {4, 4, 8, 8}), c.FillRect(RECT {0, 0, 16, 16}, 0);
         },
     .Painted = {{4, 4}, {7, 7}},
     .Untouched = {{3, 4}, {8, 7}, {4, 8}}},
    {.Name = "ClipRegionOfTwoRectangles",
     .Draw =
         [](TCanvas& c) {
             // QRegion takes a position and a size, not edges as RECT does: the second part covers
             // 10 and 11 in both directions, so (12, 12) stays white. The point (5, 5) lies
             // between the parts and would turn black if the clip used the region's bounding
             // rectangle.
             const QRegion region = QRegion(0, 0, 2, 2) + QRegion(10, 10, 2, 2);
             c.SelectClipRegion(&region);
             c.FillRect(RECT {0, 0, 16, 16}, 0);
         },
     .Painted = {{0, 0}, {1, 1}, {11, 11}},
     .Untouched = {{2, 2}, {5, 5}, {12, 12}}},
    {.Name = "ExcludedRectangleStaysUnpainted",
     .Draw =
         [](TCanvas& c) {
             // The reverse of the clip above: the fill reaches everything but columns and rows 4
             // to 7, so (3, 3) and (8, 8) are the nearest painted corners.
             c.ExcludeClipRect(RECT {4, 4, 8, 8}), c.FillRect(RECT {0, 0, 16, 16}, 0);
         },
     .Painted = {{3, 3}, {8, 8}, {0, 15}},
     .Untouched = {{4, 4}, {7, 7}}},
    {.Name = "RestoreDCTakesTheClipAway",
     .Draw =
         [](TCanvas& c) {
             // The save must come before the clip, or the restore would bring the clip back. With
             // the one-pixel clip still in force the fill would stop at (0, 0), and (15, 15) would
             // stay white.
             const int32_t saved = c.SaveDC();
             c.IntersectClipRect(RECT {0, 0, 1, 1});
             (void)c.RestoreDC(saved);
             c.FillRect(RECT {0, 0, 16, 16}, 0);
         },
     .Painted = {{0, 0}, {15, 15}}},
    {.Name = "ClipAppliesToLines",
     .Draw =
         [](TCanvas& c) {
             // Unclipped, the line would cover x 0 to 9. The clip ends after column 2, so (3, 5)
             // and (8, 5) have to stay white.
             c.IntersectClipRect(RECT {0, 0, 3, 16}), c.MoveTo(0, 5), c.LineTo(10, 5);
         },
     .Painted = {{0, 5}, {2, 5}},
     .Untouched = {{3, 5}, {8, 5}}},
    {.Name = "StretchedCopyKeepsQuadrants",
     .Draw =
         [](TCanvas& c) {
             (void)c.StretchBlt(RECT {0, 0, 8, 8}, Quadrants(), RECT {0, 0, 4, 4}, SRCCOPY);
         },
     .Color = Blue,
     .Painted = {{0, 4}, {3, 7}},
     .Untouched = {{8, 8}, {0, 8}}},
    {.Name = "StretchedCopyOfOnePixelFillsTheTarget",
     .Draw =
         [](TCanvas& c) {
             (void)c.StretchBlt(RECT {5, 5, 10, 9}, Quadrants(), RECT {0, 2, 1, 3}, SRCCOPY);
         },
     .Color = Blue,
     .Painted = {{5, 5}, {9, 8}},
     .Untouched = {{10, 8}, {9, 9}, {4, 5}}},
    {.Name = "BitBltCopiesAtItsPlace",
     .Draw = [](TCanvas& c) { (void)c.BitBlt(10, 10, 2, 2, Quadrants(), 0, 2, SRCCOPY); },
     .Color = Blue,
     .Painted = {{10, 10}, {11, 11}},
     .Untouched = {{12, 12}, {9, 10}}},
    {.Name = "TransparentCopyLeavesOutItsColour",
     .Draw =
         [](TCanvas& c) {
             (void)c.TransparentBlt(RECT {0, 0, 4, 4}, Quadrants(), RECT {0, 0, 4, 4}, RGB(255, 0, 0));
         },
     .Color = Blue,
     .Painted = {{0, 2}, {1, 3}},
     .Untouched = {{0, 0}, {1, 1}}},
    {.Name = "TextOutOpaqueFillsExactlyItsExtent",
     .Draw =
         [](TCanvas& c) {
             // A negative height asks for a character height of 12 pixels, which keeps a single
             // "W" well inside the 16-pixel image.
             c.SelectFont({.Height = -12, .FaceName = QStringLiteral("Arial")});
             // No background mode is set, so the row relies on the canvas starting with opaque
             // text, as a GDI device context does.
             c.SetBkColor(RGB(255, 0, 0));
             const SIZE size = c.GetTextExtent(QStringLiteral("W"));
             // The bounds keep the probes meaningful: an extent of at most 14 covers columns 0 to
             // 13, so column 15 is certain to lie outside the filled background.
             ASSERT_GT(size.cx, 2);
             ASSERT_LT(size.cx, 15);
             (void)c.TextOut(0, 0, QStringLiteral("W"));
         },
     .Color = Red,
     .Painted = {{0, 0}},
     .Untouched = {{15, 0}}},
};

class CanvasShapes : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(CanvasShapes, PaintWhereGDIPaints) {
    const TShapeCase& row = GetParam();
    QImage image = WhiteImage();
    {
        // The inner scope ends the canvas before the pixels are read, so the checks see the image
        // as it is left once the canvas is gone.
        TCanvas canvas(image);
        row.Draw(canvas);
    }
    for (const POINT& point : row.Painted)
        EXPECT_EQ(PixelOf(image, point.x, point.y), row.Color)
            << "painted (" << point.x << ", " << point.y << ")";
    for (const POINT& point : row.Untouched)
        EXPECT_EQ(PixelOf(image, point.x, point.y), White)
            << "untouched (" << point.x << ", " << point.y << ")";
}

// The row's Name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CanvasShapes, ::testing::ValuesIn(ShapeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A drawing that must be its own inverse. It also has to change at least one pixel of the gradient
// it is run on.
struct TInvertCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
};

// These operations combine the target with a fixed value by XOR or NOT, so a second run cancels
// the first. For example 0 XOR 200 gives 200, and 200 XOR 200 gives 0 again.
const TInvertCase InvertCases[] = {
    {.Name = "InvertRect",
     .Draw =
         [](TCanvas& c) {
             c.InvertRect(RECT {2, 2, 12, 9});
         }},
    {.Name = "DstInvert", .Draw = [](TCanvas& c) { (void)c.PatBlt(1, 1, 5, 14, DSTINVERT); }},
    {.Name = "FocusRect",
     .Draw =
         [](TCanvas& c) {
             c.DrawFocusRect(RECT {1, 1, 11, 8});
         }},
    {.Name = "FocusRectOneRowHigh",
     .Draw =
         [](TCanvas& c) {
             // Top and bottom edge fall on the same row here. Inverting that row once for each
             // edge would cancel out within one call, which the check for a changed image would
             // catch.
             c.DrawFocusRect(RECT {1, 4, 11, 5});
         }},
    {.Name = "XorCopy", .Draw = [](TCanvas& c) { (void)c.BitBlt(3, 3, 4, 4, Quadrants(), 0, 0, SRCINVERT); }},
    {.Name = "PatternXor",
     .Draw =
         [](TCanvas& c) {
             // At (0, 0) the gradient is black, so the first run leaves the brush colour (12, 200,
             // 77) there and the second brings back black.
             c.SelectBrush({.Color = RGB(12, 200, 77)}), (void)c.PatBlt(0, 0, 9, 9, PATINVERT);
         }},
    {.Name = "NotPenLine", .Draw = [](TCanvas& c) { c.SetROP2(R2_NOT), c.MoveTo(0, 0), c.LineTo(13, 7); }},
    {.Name = "XorPenRectangle",
     .Draw =
         [](TCanvas& c) {
             // The raster operation would apply to the brush as well as to the pen, so the null
             // brush confines the change to the outline.
             c.SetROP2(R2_XORPEN);
             c.SelectPen({.Color = RGB(90, 1, 255)});
             c.SelectBrush({.Null = true});
             c.Rectangle(RECT {1, 1, 9, 9});
         }},
};

class CanvasInverting : public ::testing::TestWithParam<TInvertCase> {};

TEST_P(CanvasInverting, TwiceRestoresTheImage) {
    QImage image(16, 16, QImage::Format_RGB32);
    // Red and green encode the column and the row, so no two pixels are alike and a misplaced
    // write shows. The values stay within a byte: 15 * 16 is 240 and 15 * 15 is 225. Pixel (3, 2)
    // becomes (48, 32, 6).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 16, (x * y) % 256));
    // A deep copy with its own buffer, so painting into the image cannot reach the reference.
    const QImage original = image.copy();
    {
        TCanvas canvas(image);
        GetParam().Draw(canvas);
    }
    // Without this check a drawing that does nothing would pass the final comparison.
    EXPECT_NE(image, original) << "the first call changed nothing";
    {
        // A new canvas starts from the default pen, brush and raster operation, so both runs draw
        // under the same conditions.
        TCanvas canvas(image);
        GetParam().Draw(canvas);
    }
    EXPECT_EQ(image, original);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasInverting, ::testing::ValuesIn(InvertCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// One uniform source blended over one uniform background. Source and Background are written as
// 0xAARRGGBB, while Expected is a COLORREF.
struct TBlendCase {
    const char* Name;
    QRgb Source; // raw 32-bit source pixel
    QImage::Format Format;
    // Members a row leaves out are zero. Without AC_SRC_ALPHA in AlphaFormat, the alpha bytes of
    // the source are not to be used.
    BLENDFUNCTION Blend;
    QRgb Background;
    COLORREF Expected;
};

// A constant alpha of 128 over white leaves 255 * (255 - 128) / 255 = 127 of the background. In
// the premultiplied row the source red of 128 is already scaled by its alpha and is added as it
// is: 128 + 127 = 255 for red, and 0 + 127 for green and blue.
const TBlendCase BlendCases[] = {
    {.Name = "ConstantHalfOfBlackOnWhite",
     .Source = 0xFF000000,
     .Format = QImage::Format_RGB32,
     .Blend = {.SourceConstantAlpha = 128},
     .Background = 0xFFFFFFFF,
     .Expected = RGB(127, 127, 127)},
    {.Name = "PremultipliedHalfRedOnWhite",
     .Source = 0x80800000,
     .Format = QImage::Format_ARGB32_Premultiplied,
     .Blend = {.SourceConstantAlpha = 255, .AlphaFormat = AC_SRC_ALPHA},
     .Background = 0xFFFFFFFF,
     .Expected = RGB(255, 127, 127)},
    {.Name = "TransparentSourceLeavesTheTarget",
     .Source = 0x00000000,
     .Format = QImage::Format_ARGB32_Premultiplied,
     .Blend = {.SourceConstantAlpha = 255, .AlphaFormat = AC_SRC_ALPHA},
     .Background = 0xFF102030,
     .Expected = RGB(0x10, 0x20, 0x30)},
    {.Name = "WithoutSourceAlphaTheBytesCountAsOpaque",
     .Source = 0x00FF0000,
     .Format = QImage::Format_ARGB32,
     .Blend = {.SourceConstantAlpha = 255},
     .Background = 0xFF000000,
     .Expected = RGB(255, 0, 0)},
    {.Name = "ZeroConstantAlphaDrawsNothing",
     .Source = 0xFF00FF00,
     .Format = QImage::Format_RGB32,
     .Blend = {.SourceConstantAlpha = 0},
     .Background = 0xFF000000,
     .Expected = RGB(0, 0, 0)},
};

class CanvasAlphaBlend : public ::testing::TestWithParam<TBlendCase> {};

TEST_P(CanvasAlphaBlend, MixesAsGDIDoes) {
    const TBlendCase& row = GetParam();
    QImage source(2, 2, row.Format);
    source.fill(Qt::black);
    // Writes both pixels of each row through scanLine, so the bytes reach the source just as the
    // table states them. The row with 0x00FF0000 depends on its zero alpha byte being kept.
    for (int y = 0; y < 2; ++y)
        reinterpret_cast<QRgb*>(source.scanLine(y))[0] = row.Source,
        reinterpret_cast<QRgb*>(source.scanLine(y))[1] = row.Source;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(row.Background);
    {
        TCanvas canvas(image);
        // Stretches 2 x 2 pixels to 4 x 4. All source pixels are equal, so the way of scaling
        // cannot alter the colour. The call has to report success even for a constant alpha of
        // zero, where nothing changes.
        ASSERT_TRUE(canvas.AlphaBlend(RECT {2, 2, 6, 6}, source, RECT {0, 0, 2, 2}, row.Blend));
    }
    // The first and the last pixel of the half-open target, which covers 2 to 5 in both
    // directions.
    for (const POINT at : {POINT {2, 2}, POINT {5, 5}}) {
        const COLORREF got = PixelOf(image, at.x, at.y);
        // A difference of 1 is allowed for rounding in the blend.
        EXPECT_NEAR(GetRValue(got), GetRValue(row.Expected), 1);
        EXPECT_NEAR(GetGValue(got), GetGValue(row.Expected), 1);
        EXPECT_NEAR(GetBValue(got), GetBValue(row.Expected), 1);
    }
    // The nearest pixel diagonally outside the target. The alpha byte is forced to opaque on both
    // sides, as it carries no meaning in an RGB32 image.
    const QRgb outside = image.pixel(6, 6);
    EXPECT_EQ(outside | 0xFF000000, row.Background | 0xFF000000) << "blend reached past its target";
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasAlphaBlend, ::testing::ValuesIn(BlendCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(Canvas, CopyWithinItsOwnImageReadsTheSourceFirst) {
    QImage image = WhiteImage(8, 1);
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, qRgb(x * 10, 0, 0));
    {
        TCanvas canvas(image);
        // Overlapping: a copy that read as it wrote would smear the first pixel along.
        ASSERT_TRUE(canvas.BitBlt(1, 0, 4, 1, image, 0, 0, SRCCOPY));
    }
    // Pixels 0 to 3 began with red values 0, 10, 20 and 30, and the copy moves them one to the
    // right: x = 4 must hold 30. A smearing copy would leave 0 in all four.
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(PixelOf(image, x, 0), RGB(uint8_t((x - 1) * 10), 0, 0)) << "x " << x;
}

TEST(Canvas, RefusesWhatItCannotCopy) {
    QImage image = WhiteImage();
    TCanvas canvas(image);
    EXPECT_FALSE(canvas.BitBlt(0, 0, 4, 4, QImage(), 0, 0, SRCCOPY));
    // An unknown raster operation has to be refused, not replaced by a plain copy.
    EXPECT_FALSE(canvas.BitBlt(0, 0, 4, 4, Quadrants(), 0, 0, 0x12345678));
    EXPECT_FALSE(canvas.PatBlt(0, 0, 4, 4, 0x12345678));
    EXPECT_FALSE(canvas.StretchBlt(RECT {0, 0, 0, 4}, Quadrants(), RECT {0, 0, 4, 4}, SRCCOPY));
    // Compares the whole image after all four calls, so a refusal must come before the first pixel
    // is written.
    EXPECT_EQ(image, WhiteImage()) << "a refused copy painted";
}

TEST(Canvas, ANullImageDrawsNothingAndReportsFailure) {
    QImage image;
    TCanvas canvas(image);
    EXPECT_FALSE(canvas.IsActive());
    // FillRect gives no result to check; the call has to return without touching the missing
    // pixels.
    canvas.FillRect(RECT {0, 0, 4, 4}, 0);
    EXPECT_FALSE(canvas.TextOut(0, 0, QStringLiteral("x")));
    EXPECT_FALSE(canvas.BitBlt(0, 0, 4, 4, Quadrants(), 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.BottomUpScanLine(0), nullptr);
}

TEST(Canvas, BottomUpRowsCountFromTheLastRow) {
    QImage image = WhiteImage(3, 5);
    TCanvas canvas(image);
    EXPECT_EQ(canvas.BottomUpScanLine(0), image.scanLine(4));
    EXPECT_EQ(canvas.BottomUpScanLine(4), image.scanLine(0));
    EXPECT_EQ(canvas.BottomUpScanLine(5), nullptr);
    EXPECT_EQ(canvas.BottomUpScanLine(-1), nullptr);
}

TEST(Canvas, RestoreDCRefusesADepthItNeverSaved) {
    QImage image = WhiteImage();
    TCanvas canvas(image);
    // A negative number counts back from the latest save, and there is none yet.
    EXPECT_FALSE(canvas.RestoreDC(-1));
    const int32_t first = canvas.SaveDC();
    canvas.SetTextColor(Red);
    (void)canvas.SaveDC();
    // Two saves exist, so there is no third depth. The refusal must leave both of them in place,
    // as the next restore needs the first.
    EXPECT_FALSE(canvas.RestoreDC(3));
    EXPECT_TRUE(canvas.RestoreDC(first));
    // SetTextColor returns the colour it replaces, so this call reads the current one: black, as
    // it was before the first save.
    EXPECT_EQ(canvas.SetTextColor(Black), Black) << "restoring to the first save brings back its text colour";
    EXPECT_FALSE(canvas.RestoreDC(-1)) << "restoring to a depth drops the saves above it";
}

TEST(Canvas, CellHeightAndCharacterHeightGiveTheirSizes) {
    QImage image = WhiteImage();
    TCanvas canvas(image);
    // A positive height is that of the whole cell, ascent plus descent. A negative one is the
    // character height without the internal leading, so the same 20 gives a taller cell further
    // down.
    canvas.SelectFont({.Height = 20, .FaceName = QStringLiteral("Arial")});
    const TEXTMETRIC cell = canvas.GetTextMetrics();
    EXPECT_NEAR(cell.tmAscent + cell.tmDescent, 20, 1);
    canvas.SelectFont({.Height = -20, .FaceName = QStringLiteral("Arial")});
    const TEXTMETRIC character = canvas.GetTextMetrics();
    EXPECT_GT(character.tmAscent + character.tmDescent, cell.tmAscent + cell.tmDescent)
        << "a character height leaves the internal leading outside";
}

TEST(Canvas, DrawTextCalcRectMeasuresWithoutPainting) {
    QImage image = WhiteImage(64, 64);
    TCanvas canvas(image);
    canvas.SelectFont({.Height = -12, .FaceName = QStringLiteral("Tahoma")});
    // Starts empty, as DT_CALCRECT makes DrawText write the measured size back into the rectangle.
    RECT single {5, 5, 5, 5};
    const int32_t height = canvas.DrawText(QStringLiteral("Hello"), single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single.Width(), canvas.GetTextExtent(QStringLiteral("Hello")).cx);
    EXPECT_EQ(height, single.Height());
    // Here the width of 40 is an input: it is the limit at which DT_WORDBREAK breaks the lines,
    // and the height grows to fit them.
    RECT wrapped {0, 0, 40, 0};
    (void)canvas.DrawText(QStringLiteral("one two three four"), wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_LE(wrapped.Width(), 40);
    EXPECT_GE(wrapped.Height(), 2 * canvas.GetTextMetrics().tmHeight) << "words broke onto several lines";
    EXPECT_EQ(image, WhiteImage(64, 64));
}

// The own HTML engine measures and paints on its own threads while the interface does the same.
TEST(Canvas, TextMeasuresAlikeOnTheGUIThreadAndFourWorkers) {
    const std::vector<TFontSpec> fonts = {
        {.Height = -11, .FaceName = QStringLiteral("Tahoma")},
        {.Height = -13, .Weight = FW_BOLD, .FaceName = QStringLiteral("Arial")},
        {.Height = 16, .Italic = true, .FaceName = QStringLiteral("Times New Roman")},
        {.Height = -12, .FaceName = QStringLiteral("Courier New")},
        {.Height = -9, .FaceName = QStringLiteral("MS Shell Dlg")},
    };
    const std::vector<QString> texts = {QStringLiteral("Corvalune"), QStringLiteral("The quick brown fox"),
                                        QStringLiteral("Ünïcødé € ß"), QStringLiteral("iiiiWWWW  1234")};
    // Each call has its own image and canvas and only reads the shared fonts and texts, so threads
    // meet nowhere but in the code under test. The sizes come font by font: with four texts, index
    // 6 is the second font with the third text.
    const auto measure = [&] {
        std::vector<SIZE> sizes;
        QImage image = WhiteImage(256, 32);
        TCanvas canvas(image);
        for (const TFontSpec& font : fonts) {
            canvas.SelectFont(font);
            for (const QString& text : texts) {
                sizes.push_back(canvas.GetTextExtent(text));
                // Painting on the worker as well, so that a thread-unsafe engine shows up here.
                (void)canvas.TextOut(0, 0, text);
            }
        }
        return sizes;
    };
    // The reference is taken before any worker exists. The fatal assertion after it may therefore
    // return without leaving threads unjoined.
    const std::vector<SIZE> onGui = measure();
    for (const SIZE& size : onGui)
        ASSERT_GT(size.cx, 0);
    // Sized before the threads start and not resized afterwards, so the reference each worker
    // holds to its own element stays valid and no lock is needed.
    std::vector<std::vector<SIZE>> onWorkers(4);
    // Lets the workers begin together, so their measuring overlaps. The count must equal the
    // number of threads started; a higher one would leave them waiting for good.
    std::latch start(4);
    std::vector<std::thread> workers;
    for (auto& result : onWorkers)
        workers.emplace_back([&] {
            start.arrive_and_wait();
            // Repeats to give clashes more chances. Only the sizes of the last round are kept and
            // compared.
            for (int round = 0; round < 5; ++round)
                result = measure();
        });
    // Joining comes before the results are read and before the locals that the workers refer to go
    // out of scope.
    for (std::thread& worker : workers)
        worker.join();
    for (size_t i = 0; i < onWorkers.size(); ++i) {
        SCOPED_TRACE(i);
        // Fatal, because the loop below indexes both lists with the same j.
        ASSERT_EQ(onWorkers[i].size(), onGui.size());
        for (size_t j = 0; j < onGui.size(); ++j) {
            EXPECT_EQ(onWorkers[i][j].cx, onGui[j].cx) << "measure " << j;
            EXPECT_EQ(onWorkers[i][j].cy, onGui[j].cy) << "measure " << j;
        }
    }
}

} // namespace
