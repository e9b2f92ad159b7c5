/*
 * Checks how a rounded tile places itself, picks its colours and paints. Tests of geometry and
 * colour give the shape a null canvas and read its results directly, while painting tests draw
 * through a canvas onto an in-memory picture and then read single pixels. Shapes keep a raw canvas
 * pointer in these tests, so the picture is declared first and outlives them. Several tests start
 * from a fresh shape and rely on its defaults: position (0, 0), size 200 x 150, corner 15, silver
 * at alpha 120.
 */
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "shell/GDIRoundShape.h"
#include "support/Printers.h"

namespace {

// The red and blue bytes differ, so a mix-up of this byte order with that of QRgb would show in
// the pixel checks.
constexpr TColor Blue = 0xFF0000; // 0x00BBGGRR

// A shape that counts how often its rectangles are worked out.
class TCountingShape : public TGDIRoundShape {
public:
    using TGDIRoundShape::TGDIRoundShape;
    int32_t Updates = 0;

protected:
    // The base version still runs, so a test can check both the number of updates and the
    // rectangles they produce.
    void UpdateRects() override {
        ++Updates;
        TGDIRoundShape::UpdateRects();
    }
};

// A white picture to paint on, with its canvas.
struct TPicture {
    // The fill is needed because QImage leaves the pixels of a new picture uninitialised. The
    // canvas is made last, on the finished image.
    explicit TPicture(int aWidth = 300, int aHeight = 200) : Image(aWidth, aHeight, QImage::Format_RGB32) {
        Image.fill(Qt::white);
        Canvas = std::make_unique<plat::TCanvas>(Image);
    }
    // Declared before the canvas that paints on it, so it is destroyed after the canvas.
    QImage Image;
    std::unique_ptr<plat::TCanvas> Canvas;
};

struct TRectCase {
    const char* Name;
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    int32_t Radius;
    int32_t Padding;
    QRectF Inner;
};

// Padding is the radius halved in whole numbers, and it comes off all four sides. For a radius of
// 9 it is 4: left -5 + 4 = -1, top 3 + 4 = 7, width 50 - 8 = 42, height 40 - 8 = 32.
TEST(GDIRoundShapeTest, PaddingIsHalfTheCornerAndShrinksTheInnerRectangle) {
    const TRectCase cases[] = {
        {.Name = "Defaults",
         .Left = 0,
         .Top = 0,
         .Width = 200,
         .Height = 150,
         .Radius = 15,
         .Padding = 7,
         .Inner = QRectF(7, 7, 186, 136)},
        {.Name = "NoCorners",
         .Left = 10,
         .Top = 20,
         .Width = 140,
         .Height = 70,
         .Radius = 0,
         .Padding = 0,
         .Inner = QRectF(10, 20, 140, 70)},
        {.Name = "OddCornerRoundsDown",
         .Left = -5,
         .Top = 3,
         .Width = 50,
         .Height = 40,
         .Radius = 9,
         .Padding = 4,
         .Inner = QRectF(-1, 7, 42, 32)},
        {.Name = "LargeTile",
         .Left = 70,
         .Top = 80,
         .Width = 250,
         .Height = 200,
         .Radius = 30,
         .Padding = 15,
         .Inner = QRectF(85, 95, 220, 170)},
    };
    for (const TRectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGDIRoundShape shape(nullptr);
        shape.SetLeft(c.Left);
        shape.SetTop(c.Top);
        shape.SetWidth(c.Width);
        shape.SetHeight(c.Height);
        shape.SetRadius(c.Radius);
        EXPECT_EQ(shape.Padding(), c.Padding);
        EXPECT_EQ(shape.InnerRect(), c.Inner);
    }
}

// The first five calls repeat the default values and so must cost no update. The next three each
// change one value and must cost one update apiece.
TEST(GDIRoundShapeTest, RectanglesAreWorkedOutOnlyWhenPlacementChanges) {
    TCountingShape shape(nullptr);
    shape.SetLeft(0);
    shape.SetTop(0);
    shape.SetWidth(200);
    shape.SetHeight(150);
    shape.SetRadius(15);
    EXPECT_EQ(shape.Updates, 0);
    shape.SetLeft(5);
    shape.SetHeight(100);
    shape.SetRadius(8);
    EXPECT_EQ(shape.Updates, 3);
    // The new corner of 8 gives a padding of 4: left 5 + 4 = 9, top 0 + 4 = 4, width 200 - 8 =
    // 192, height 100 - 8 = 92.
    EXPECT_EQ(shape.InnerRect(), QRectF(9, 4, 192, 92));
}

struct TColourCase {
    const char* Name;
    TColor Background;
    TColor Highlight;
    TColor Contrast;
};

// The expected highlights fit c + 178 - 7 * (c / 10) per component in whole numbers, capped at
// 255: 192 gives 192 + 178 - 133 = 237, which is 0xED, and 255 would give 258, so it stays 255.
// The caption turns black once the average of the components is above 126.
TEST(GDIRoundShapeTest, HighlightIsLighterAndCaptionContrasts) {
    const TColourCase cases[] = {
        {.Name = "Silver", .Background = 0xC0C0C0, .Highlight = 0xEDEDED, .Contrast = clBlack},
        {.Name = "WhiteStaysWhite", .Background = 0xFFFFFF, .Highlight = 0xFFFFFF, .Contrast = clBlack},
        {.Name = "Black", .Background = 0x000000, .Highlight = 0xB2B2B2, .Contrast = clWhite},
        {.Name = "AverageAbove126", .Background = 0x7F7F7F, .Highlight = 0xDDDDDD, .Contrast = clBlack},
        {.Name = "Average126", .Background = 0x7E7E7E, .Highlight = 0xDCDCDC, .Contrast = clWhite},
        // Red: 255 -> 255, 0 -> 178; the average 85 is dark.
        {.Name = "PureRed", .Background = 0x0000FF, .Highlight = 0xB2B2FF, .Contrast = clWhite},
        // 9 -> 187, 10 -> 181: the tens digit of each component darkens the step.
        {.Name = "NearTen", .Background = 0x0A0909, .Highlight = 0xB5BBBB, .Contrast = clWhite},
    };
    for (const TColourCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TGDIRoundShape::HighlightColor(c.Background), c.Highlight);
        EXPECT_EQ(TGDIRoundShape::ContrastColor(c.Background), c.Contrast);
        TGDIRoundShape shape(nullptr);
        shape.SetBkgColor(c.Background);
        // The shape's own highlight must follow SetBkgColor without a further call.
        EXPECT_EQ(shape.HLBkgColor(), c.Highlight);
    }
}

// The area is half open: x runs from 10 to 39, since 10 + 30 = 40 is already outside, and y from
// 20 to 59.
TEST(GDIRoundShapeTest, PointInsideIncludesLeftAndTopEdgesOnly) {
    TGDIRoundShape shape(nullptr);
    shape.SetLeft(10);
    shape.SetTop(20);
    shape.SetWidth(30);
    shape.SetHeight(40);
    const struct {
        const char* Name;
        QPoint Point;
        bool Inside;
    } cases[] = {
        {"TopLeftCorner", {10, 20}, true}, {"BottomRightPixel", {39, 59}, true},
        {"RightEdge", {40, 30}, false},    {"BottomEdge", {20, 60}, false},
        {"LeftOfIt", {9, 30}, false},      {"AboveIt", {20, 19}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(shape.PointInControl(c.Point), c.Inside);
    }
}

TEST(GDIRoundShapeTest, PaintsARoundedRectangleInItsColour) {
    TPicture picture;
    TGDIRoundShape shape(picture.Canvas.get());
    shape.SetLeft(50);
    shape.SetTop(40);
    shape.SetWidth(100);
    shape.SetHeight(80);
    shape.SetRadius(20);
    // Full opacity lets the pixels be compared exactly; at the default alpha the white below would
    // show through.
    shape.SetAlphaValue(255);
    shape.SetBkgColor(Blue);
    shape.Paint(false);
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(picture.Image.pixel(100, 80), blue);
    // The figure covers its pixels from the left and top edge to the last column and row.
    EXPECT_EQ(picture.Image.pixel(50, 80), blue);
    // The last column is 50 + 100 - 1 = 149 and the last row 40 + 80 - 1 = 119.
    EXPECT_EQ(picture.Image.pixel(149, 80), blue);
    EXPECT_EQ(picture.Image.pixel(100, 40), blue);
    EXPECT_EQ(picture.Image.pixel(100, 119), blue);
    // Outside the shape and in its cut-off corners the picture stays white.
    EXPECT_EQ(picture.Image.pixel(150, 80), qRgb(255, 255, 255));
    EXPECT_EQ(picture.Image.pixel(49, 80), qRgb(255, 255, 255));
    EXPECT_EQ(picture.Image.pixel(50, 40), qRgb(255, 255, 255));
    EXPECT_EQ(picture.Image.pixel(149, 119), qRgb(255, 255, 255));

    // Painting with true uses the highlight colour. The picture need not be cleared first, as the
    // opaque fill covers the earlier blue.
    shape.Paint(true);
    EXPECT_EQ(picture.Image.pixel(100, 80), qRgb(178, 178, 255));

    // Without corner arcs the corners are square, not missing.
    shape.SetRadius(0);
    // This pass must turn the lightened centre blue again and also fill the corner pixels that the
    // rounded figure left white.
    shape.Paint(false);
    EXPECT_EQ(picture.Image.pixel(50, 40), blue);
    EXPECT_EQ(picture.Image.pixel(149, 119), blue);
    EXPECT_EQ(picture.Image.pixel(100, 80), blue);
    EXPECT_EQ(picture.Image.pixel(150, 120), qRgb(255, 255, 255));
}

TEST(GDIRoundShapeTest, BackgroundIsTranslucentByItsAlphaValue) {
    TPicture picture;
    TGDIRoundShape shape(picture.Canvas.get());
    // Silver at 120 of 255 over white: 255 - (255 - 192) x 120 / 255 = 225.4 in each component.
    shape.Paint(false);
    // The middle of the default 200 x 150 tile, far from its edges and corners.
    const QColor centre = picture.Image.pixelColor(100, 75);
    // One step of tolerance allows for rounding in the blend.
    EXPECT_NEAR(centre.red(), 225, 1);
    EXPECT_NEAR(centre.green(), 225, 1);
    EXPECT_NEAR(centre.blue(), 225, 1);
    // Only the low byte counts: 0x1FF is fully opaque.
    shape.SetAlphaValue(0x1FF);
    shape.Paint(false);
    // An opaque fill leaves nothing of the first translucent pass, so the exact silver is
    // expected, 0xC0 being 192.
    EXPECT_EQ(picture.Image.pixel(100, 75), qRgb(192, 192, 192));
}

TEST(GDIRoundShapeTest, DrawsNothingWhenInvisibleEmptyOrWithoutCanvas) {
    TPicture picture;
    // A deep copy with its own pixels, so later painting on the picture cannot change it.
    const QImage before = picture.Image.copy();
    TGDIRoundShape hidden(picture.Canvas.get());
    // Opaque on purpose: if the hidden shape were painted, it would leave a clear mark.
    hidden.SetAlphaValue(255);
    hidden.SetVisible(false);
    hidden.Paint(false);
    TGDIRoundShape flat(picture.Canvas.get());
    // A zero height alone makes the shape empty; its width is still the default 200.
    flat.SetHeight(0);
    flat.Paint(true);
    TGDIRoundShape nowhere(nullptr);
    nowhere.Paint(false);
    // One comparison covers all the shapes, so a failure does not tell which of them painted.
    EXPECT_EQ(picture.Image, before);
}

} // namespace
