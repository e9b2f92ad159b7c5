#include "ui/DrawingRoutines.h"

#include <functional>

#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "support/Printers.h"

using plat::POINT;
using plat::RECT;
using plat::TCanvas;

namespace {

constexpr QRgb Magenta = 0xFFFF00FF;

QImage WhiteImage(int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A bitmap in one colour (two halves for a two-glyph bitmap) whose transparent colour, its
// bottom-left pixel, appears nowhere else.
QImage SolidBitmap(int aWidth, int aHeight, QRgb aLeft, QRgb aRight) {
    QImage bitmap(aWidth, aHeight, QImage::Format_RGB32);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
            bitmap.setPixel(x, y, x < aWidth / 2 ? aLeft : aRight);
    bitmap.setPixel(0, aHeight - 1, Magenta);
    return bitmap;
}

// Where anything other than white was drawn.
QRect DrawnBounds(const QImage& aImage) {
    QRect bounds;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if ((aImage.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

struct TShadeCase {
    const char* Name;
    std::function<TColor()> Shade;
    TColor Expected;
};

const TShadeCase ShadeCases[] = {
    {.Name = "StronglyWhite", .Shade = [] { return DarkenColorStrongly(clWhite); }, .Expected = 0x8C8C8C},
    {.Name = "SlightlyWhite", .Shade = [] { return DarkenColorSlightly(clWhite); }, .Expected = 0xE5E5E5},
    {.Name = "ScaledByAQuarter",
     .Shade = [] { return ScaleColorChannels(TColor(plat::RGB(200, 100, 0)), 0.25f); },
     .Expected = TColor(plat::RGB(150, 75, 0))},
    // 5 / 10 is a half, which rounds away from zero; 2.25 rounds down.
    {.Name = "HalvesRoundAwayFromZero",
     .Shade = [] { return DarkenColorSlightly(TColor(plat::RGB(5, 15, 25))); },
     .Expected = TColor(plat::RGB(4, 13, 22))},
    {.Name = "StronglyRoundsEachChannel",
     .Shade = [] { return DarkenColorStrongly(TColor(plat::RGB(5, 10, 1))); },
     .Expected = TColor(plat::RGB(3, 5, 1))},
    {.Name = "SystemColourResolvedFirst",
     .Shade = [] { return DarkenColorSlightly(clBtnFace); },
     .Expected = 0xD8D8D8},
    {.Name = "NeverBelowZero",
     .Shade = [] { return ScaleColorChannels(TColor(plat::RGB(200, 100, 3)), 1.5f); },
     .Expected = 0},
    {.Name = "BlackStaysBlack", .Shade = [] { return DarkenColorStrongly(clBlack); }, .Expected = 0},
};

class ColourShades : public ::testing::TestWithParam<TShadeCase> {};

TEST_P(ColourShades, DarkenEachChannel) {
    EXPECT_EQ(GetParam().Shade(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourShades, ::testing::ValuesIn(ShadeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TFitCase {
    const char* Name;
    QImage Bitmap;
    std::function<void(TCanvas&, const QImage&)> Draw;
    QRect Drawn;     // bounds of what was drawn; empty for nothing
    QRgb Colour = 0; // the colour at the centre of the drawn area, when given
};

const TFitCase FitCases[] = {
    {.Name = "GlyphKeepsItsSizeInASmallButton",
     .Bitmap = SolidBitmap(32, 16, qRgb(255, 0, 0), qRgb(0, 0, 255)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawButtonGlyph(RECT {0, 0, 23, 23}, c, b, false);
         },
     .Drawn = QRect(4, 4, 16, 16),
     .Colour = qRgb(255, 0, 0)},
    {.Name = "GlyphGrowsInALargeButton",
     .Bitmap = SolidBitmap(32, 16, qRgb(255, 0, 0), qRgb(0, 0, 255)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawButtonGlyph(RECT {0, 0, 39, 39}, c, b, false);
         },
     .Drawn = QRect(6, 6, 28, 28),
     .Colour = qRgb(255, 0, 0)},
    {.Name = "DisabledGlyphIsTheRightHalf",
     .Bitmap = SolidBitmap(32, 16, qRgb(255, 0, 0), qRgb(0, 0, 255)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawButtonGlyph(RECT {0, 0, 23, 23}, c, b, true);
         },
     .Drawn = QRect(4, 4, 16, 16),
     .Colour = qRgb(0, 0, 255)},
    {.Name = "WideGlyphShrinksToTheInnerWidth",
     .Bitmap = SolidBitmap(80, 20, qRgb(255, 0, 0), qRgb(0, 0, 255)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawButtonGlyph(RECT {0, 0, 23, 23}, c, b, false);
         },
     .Drawn = QRect(2, 7, 20, 10)},
    {.Name = "ButtonWithoutInnerAreaDrawsNothing",
     .Bitmap = SolidBitmap(32, 16, qRgb(255, 0, 0), qRgb(0, 0, 255)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawButtonGlyph(RECT {0, 0, 3, 3}, c, b, false);
         }},
    {.Name = "WideBitmapFittedIntoASquare",
     .Bitmap = SolidBitmap(20, 10, qRgb(0, 128, 0), qRgb(0, 128, 0)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawBitmapFitted(b, c, RECT {0, 0, 9, 9}, false);
         },
     .Drawn = QRect(0, 2, 10, 5),
     .Colour = qRgb(0, 128, 0)},
    {.Name = "TallBitmapFittedIntoASquare",
     .Bitmap = SolidBitmap(10, 20, qRgb(0, 128, 0), qRgb(0, 128, 0)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawBitmapFitted(b, c, RECT {10, 10, 29, 29}, false);
         },
     .Drawn = QRect(15, 10, 10, 20)},
    {.Name = "SmallBitmapCentredAtItsSize",
     .Bitmap = SolidBitmap(6, 4, qRgb(0, 128, 0), qRgb(0, 128, 0)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawBitmapFitted(b, c, RECT {0, 0, 19, 9}, true);
         },
     .Drawn = QRect(7, 3, 6, 4)},
    {.Name = "SmallBitmapStretchedWithoutCentreFlag",
     .Bitmap = SolidBitmap(6, 6, qRgb(0, 128, 0), qRgb(0, 128, 0)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawBitmapFitted(b, c, RECT {0, 0, 19, 9}, false);
         },
     .Drawn = QRect(5, 0, 10, 10)},
    {.Name = "SecondSquareOfAStrip",
     .Bitmap = SolidBitmap(16, 8, qRgb(255, 0, 0), qRgb(0, 0, 255)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawSquareBitmapFitted(b, c, RECT {0, 0, 15, 15}, true, false);
         },
     .Drawn = QRect(0, 0, 16, 16),
     .Colour = qRgb(0, 0, 255)},
    {.Name = "InvertedRectangleDrawsNothing",
     .Bitmap = SolidBitmap(16, 8, qRgb(255, 0, 0), qRgb(0, 0, 255)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawBitmapFitted(b, c, RECT {9, 9, 0, 0}, false);
         }},
    {.Name = "ClippedBitmapOnlyInTheOverlap",
     .Bitmap = SolidBitmap(10, 10, qRgb(255, 0, 0), qRgb(255, 0, 0)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             EXPECT_TRUE(DrawClippedTransparentBitmap(c, RECT {5, 5, 14, 14}, RECT {8, 0, 30, 11}, b));
         },
     .Drawn = QRect(8, 5, 7, 7),
     .Colour = qRgb(255, 0, 0)},
    {.Name = "ClippedBitmapOutsideTheClipDrawsNothing",
     .Bitmap = SolidBitmap(10, 10, qRgb(255, 0, 0), qRgb(255, 0, 0)),
     .Draw =
         [](TCanvas& c, const QImage& b) {
             EXPECT_FALSE(DrawClippedTransparentBitmap(c, RECT {5, 5, 14, 14}, RECT {20, 20, 30, 30}, b));
         }},
    {.Name = "EmptyBitmapDrawsNothing",
     .Draw =
         [](TCanvas& c, const QImage& b) {
             DrawBitmapFitted(b, c, RECT {0, 0, 9, 9}, false);
         }},
};

class FitRoutines : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FitRoutines, PlaceTheBitmap) {
    const TFitCase& row = GetParam();
    QImage image = WhiteImage(48, 48);
    {
        TCanvas canvas(image);
        row.Draw(canvas, row.Bitmap);
    }
    EXPECT_EQ(DrawnBounds(image), row.Drawn);
    if (row.Colour != 0) {
        EXPECT_EQ(image.pixel(row.Drawn.center()), row.Colour);
    }
    EXPECT_EQ(image.pixel(row.Drawn.isEmpty() ? QPoint(0, 0) : row.Drawn.bottomLeft()) == Magenta, false)
        << "the transparent colour was drawn";
}

INSTANTIATE_TEST_SUITE_P(Table, FitRoutines, ::testing::ValuesIn(FitCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The bar's colours are told apart in the middle row of a bar 10 pixels high.
constexpr QRgb Centre = 0xFFFF0000;
constexpr QRgb Inner = 0xFFFFFFFF;
constexpr QRgb Outer = 0xFF00FF00;
constexpr QRgb Border = 0xFF000000;

struct TProgressCase {
    const char* Name;
    int64_t Minimum;
    int64_t Maximum;
    int64_t Position;
    int FilledTo; // last filled column; -1 for none
};

const TProgressCase ProgressCases[] = {
    {.Name = "FullAtTheMaximum", .Minimum = 0, .Maximum = 100, .Position = 100, .FilledTo = 97},
    {.Name = "HalfWay", .Minimum = 0, .Maximum = 100, .Position = 50, .FilledTo = 49},
    {.Name = "HalfWayOfARangeNotFromZero", .Minimum = 50, .Maximum = 150, .Position = 100, .FilledTo = 49},
    {.Name = "AtTheMinimumOfARangeNotFromZero",
     .Minimum = 1000,
     .Maximum = 2000,
     .Position = 1000,
     .FilledTo = -1},
    {.Name = "PastTheMaximumStopsAtTheBorder", .Minimum = 0, .Maximum = 10, .Position = 30, .FilledTo = 97},
    {.Name = "BelowTheMinimumFillsNothing", .Minimum = 10, .Maximum = 20, .Position = 0, .FilledTo = -1},
    {.Name = "EmptyRangeOnlyBackgroundAndBorder", .Minimum = 5, .Maximum = 5, .Position = 5, .FilledTo = -1},
    {.Name = "OneColumnIsTooLittleToShow", .Minimum = 0, .Maximum = 96, .Position = 1, .FilledTo = -1},
    {.Name = "LargeSixtyFourBitRange",
     .Minimum = 0,
     .Maximum = int64_t(1) << 40,
     .Position = int64_t(1) << 39,
     .FilledTo = 49},
};

class GradientProgressBar : public ::testing::TestWithParam<TProgressCase> {};

TEST_P(GradientProgressBar, FillsTheShareDone) {
    const TProgressCase& row = GetParam();
    QImage image = WhiteImage(100, 12);
    {
        TCanvas canvas(image);
        // Bar 0..99 x 0..9; insets of 1 leave the outer background around the border at 1 and 98.
        DrawGradientProgressBar(canvas, RECT {0, 0, 100, 10}, TProgressInsets {1, 1, 1, 1}, row.Maximum,
                                row.Minimum, row.Position, TColor(0x0000FF), TColor(0xFF0000),
                                TColor(0x000000), TColor(0xFFFFFF), TColor(0x00FF00));
    }
    EXPECT_EQ(image.pixel(0, 5), Outer);
    EXPECT_EQ(image.pixel(99, 5), Outer);
    EXPECT_EQ(image.pixel(1, 5), Border);
    EXPECT_EQ(image.pixel(98, 5), Border);
    EXPECT_EQ(image.pixel(50, 1), Border);
    EXPECT_EQ(image.pixel(50, 8), Border);
    EXPECT_EQ(image.pixel(50, 10), 0xFFFFFFFFu) << "drew below the bar";
    for (int x = 2; x <= 97; ++x)
        EXPECT_EQ(image.pixel(x, 5), x <= row.FilledTo ? Centre : Inner) << "column " << x;
}

INSTANTIATE_TEST_SUITE_P(Table, GradientProgressBar, ::testing::ValuesIn(ProgressCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(GradientProgressBar, BandsRunFromEdgeToCentreAndBack) {
    QImage image = WhiteImage(40, 22);
    {
        TCanvas canvas(image);
        DrawGradientProgressBar(canvas, RECT {0, 0, 40, 22}, TProgressInsets {}, 10, 0, 10, TColor(0x0000FF),
                                TColor(0xFF0000), clNone, TColor(0xFFFFFF), TColor(0xFFFFFF));
    }
    // Rows 0..21, band 4.6 high: edge to centre in rows 0..8, centre in 9..13, back to the edge below.
    for (const int row : {0, 21}) {
        EXPECT_GE(qBlue(image.pixel(20, row)), 250) << "row " << row << " in the edge colour";
        EXPECT_LE(qRed(image.pixel(20, row)), 5) << "row " << row << " in the edge colour";
    }
    EXPECT_EQ(image.pixel(20, 9), Centre);
    EXPECT_EQ(image.pixel(20, 12), Centre);
    EXPECT_GT(qRed(image.pixel(20, 6)), qRed(image.pixel(20, 2)))
        << "upper band turns towards the centre colour";
}

struct TLineCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    std::vector<POINT> Painted;
    std::vector<POINT> Untouched;
};

const TLineCase LineCases[] = {
    {.Name = "LineLeavesOutItsEnd",
     .Draw =
         [](TCanvas& c) {
             DrawLine(POINT {2, 2}, POINT {8, 2}, clBlack, c);
         },
     .Painted = {{2, 2}, {7, 2}},
     .Untouched = {{8, 2}}},
    {.Name = "OutlineDrawsAllFourEdges",
     .Draw =
         [](TCanvas& c) {
             DrawRectOutline(c, RECT {2, 2, 8, 6}, clBlack);
         },
     .Painted = {{2, 2}, {8, 2}, {8, 6}, {2, 6}, {5, 6}, {8, 4}},
     .Untouched = {{9, 6}, {2, 7}, {5, 4}}},
    {.Name = "ClippedLineCutAtBothEnds",
     .Draw =
         [](TCanvas& c) {
             DrawClippedLine(POINT {0, 3}, POINT {15, 3}, RECT {4, 0, 9, 10}, clBlack, c);
         },
     .Painted = {{4, 3}, {9, 3}},
     .Untouched = {{3, 3}, {10, 3}}},
    {.Name = "ClippedLineBackwardsLeavesOutItsEnd",
     .Draw =
         [](TCanvas& c) {
             DrawClippedLine(POINT {6, 9}, POINT {6, 1}, RECT {0, 0, 15, 15}, clBlack, c);
         },
     .Painted = {{6, 9}, {6, 2}},
     .Untouched = {{6, 1}, {6, 10}}},
    {.Name = "ClippedLineWhollyOutsideDrawsNothing",
     .Draw =
         [](TCanvas& c) {
             DrawClippedLine(POINT {0, 12}, POINT {15, 12}, RECT {0, 0, 15, 10}, clBlack, c);
         },
     .Untouched = {{0, 12}, {7, 12}}},
    {.Name = "SolidRectIncludesItsEdges",
     .Draw =
         [](TCanvas& c) {
             FillSolidRect(c, RECT {3, 3, 5, 5}, clBlack);
         },
     .Painted = {{3, 3}, {5, 5}},
     .Untouched = {{6, 5}, {5, 6}}},
    {.Name = "HighlightClippedToItsClipRect",
     .Draw =
         [](TCanvas& c) {
             FillHighlightRect(RECT {0, 0, 15, 15}, RECT {2, 2, 4, 4}, c, true);
         },
     .Painted = {{2, 2}, {4, 4}},
     .Untouched = {{5, 4}, {1, 1}}},
    {.Name = "ClipIsGivenBackAfterwards",
     .Draw =
         [](TCanvas& c) {
             DrawClippedFocusRect(RECT {1, 1, 5, 5}, RECT {0, 0, 2, 2}, c, true);
             FillSolidRect(c, RECT {10, 10, 12, 12}, clBlack);
         },
     .Painted = {{10, 10}, {12, 12}}},
};

class LineRoutines : public ::testing::TestWithParam<TLineCase> {};

TEST_P(LineRoutines, DrawWhereTheyShould) {
    const TLineCase& row = GetParam();
    QImage image = WhiteImage(16, 16);
    {
        TCanvas canvas(image);
        row.Draw(canvas);
    }
    for (const POINT& at : row.Painted)
        EXPECT_NE(image.pixel(at.x, at.y), 0xFFFFFFFFu) << "painted (" << at.x << ", " << at.y << ")";
    for (const POINT& at : row.Untouched)
        EXPECT_EQ(image.pixel(at.x, at.y), 0xFFFFFFFFu) << "untouched (" << at.x << ", " << at.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, LineRoutines, ::testing::ValuesIn(LineCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TArrowCase {
    const char* Name;
    int32_t Direction;
    int ShiftX; // where the triangle's weight lies from the centre: -1 left, 1 right
    int ShiftY; // -1 up, 1 down
};

const TArrowCase ArrowCases[] = {
    {.Name = "Left", .Direction = 0, .ShiftX = 1, .ShiftY = 0},
    {.Name = "Up", .Direction = 1, .ShiftX = 0, .ShiftY = 1},
    {.Name = "Right", .Direction = 2, .ShiftX = -1, .ShiftY = 0},
    {.Name = "Down", .Direction = 3, .ShiftX = 0, .ShiftY = -1},
};

class SupersampledTriangle : public ::testing::TestWithParam<TArrowCase> {};

// A triangle's weight lies towards its base, away from the point it points to.
TEST_P(SupersampledTriangle, PointsItsWayWithSmoothEdges) {
    QImage image = WhiteImage(21, 21);
    {
        TCanvas canvas(image);
        DrawSupersampledTriangle(canvas, RECT {0, 0, 20, 20}, clBlack, GetParam().Direction);
    }
    double weight = 0, sumX = 0, sumY = 0;
    bool someGrey = false;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const double dark = 255 - qGray(image.pixel(x, y));
            weight += dark;
            sumX += dark * x;
            sumY += dark * y;
            someGrey = someGrey || (dark > 20 && dark < 235);
        }
    ASSERT_GT(weight, 0);
    const double shiftX = sumX / weight - 10;
    const double shiftY = sumY / weight - 10;
    EXPECT_TRUE(someGrey) << "edges not smoothed";
    const auto sign = [](double aShift) { return aShift > 0.5 ? 1 : aShift < -0.5 ? -1 : 0; };
    EXPECT_EQ(sign(shiftX), GetParam().ShiftX) << shiftX;
    EXPECT_EQ(sign(shiftY), GetParam().ShiftY) << shiftY;
}

INSTANTIATE_TEST_SUITE_P(Table, SupersampledTriangle, ::testing::ValuesIn(ArrowCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(SupersampledTriangle, UnknownDirectionAndEmptyRectDrawNothing) {
    QImage image = WhiteImage(21, 21);
    {
        TCanvas canvas(image);
        DrawSupersampledTriangle(canvas, RECT {0, 0, 20, 20}, clBlack, 4);
        DrawSupersampledTriangle(canvas, RECT {10, 10, 5, 5}, clBlack, 2);
    }
    EXPECT_EQ(image, WhiteImage(21, 21));
}

TEST(ArrowGlyph, DrawsOnlyInsideItsClipRect) {
    QImage image = WhiteImage(30, 30);
    {
        TCanvas canvas(image);
        DrawArrowGlyph(canvas, RECT {0, 0, 29, 29}, RECT {0, 0, 14, 29}, 2, clBlack);
    }
    const QRect drawn = DrawnBounds(image);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_LE(drawn.right(), 14);
    EXPECT_GE(drawn.left(), 4) << "the triangle keeps 4 pixels from the glyph's edge";
}

TEST(TextRoutines, SelectTextFontCutsTheFaceNameAndSetsTheHeight) {
    QImage image = WhiteImage(8, 8);
    TCanvas canvas(image);
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    ASSERT_TRUE(SelectTextFont(canvas, clBlack, 0, true, false, longName, 14));
    EXPECT_EQ(canvas.CurrentFont().FaceName, longName.left(31));
    EXPECT_EQ(canvas.CurrentFont().Height, -14);
    EXPECT_EQ(canvas.CurrentFont().Weight, plat::FW_BOLD);
}

TEST(TextRoutines, MeasureFontIsLargeAndGivesBackThePreviousFont) {
    QImage image = WhiteImage(8, 8);
    TCanvas canvas(image);
    const plat::TFontSpec small {.Height = -9, .FaceName = QStringLiteral("Tahoma")};
    canvas.SelectFont(small);
    const plat::TFontSpec previous = SelectMeasureFont(QStringLiteral("Arial"), canvas);
    EXPECT_EQ(previous, small);
    EXPECT_EQ(canvas.CurrentFont().Height, -104);
    EXPECT_GT(canvas.GetTextMetrics().tmHeight, 100);
}

TEST(TextRoutines, InvertedTextInvertsOnlyItsPixelsAndUndoesItself) {
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(qRgb(30, 60, 90));
    const QImage original = image.copy();
    const plat::TFontSpec font {.Height = -14, .FaceName = QStringLiteral("Arial")};
    {
        TCanvas canvas(image);
        DrawInvertedText(canvas, RECT {5, 2, 54, 17}, font, plat::DT_SINGLELINE, QString {});
    }
    EXPECT_EQ(image, original) << "empty text drew";
    {
        TCanvas canvas(image);
        DrawInvertedText(canvas, RECT {5, 2, 54, 17}, font, plat::DT_SINGLELINE, QStringLiteral("Mm"));
    }
    int inverted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != original.pixel(x, y)) {
                EXPECT_EQ(pixel, qRgb(225, 195, 165))
                    << "a pixel neither kept nor inverted at " << x << ", " << y;
                EXPECT_TRUE(x >= 5 && x <= 54 && y >= 2 && y <= 17) << "outside the rectangle";
                ++inverted;
            }
        }
    EXPECT_GT(inverted, 20);
    {
        TCanvas canvas(image);
        DrawInvertedText(canvas, RECT {5, 2, 54, 17}, font, plat::DT_SINGLELINE, QStringLiteral("Mm"));
    }
    EXPECT_EQ(image, original);
}

TEST(TextRoutines, TransparentTextKeepsTheBackground) {
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(qRgb(0, 200, 0));
    {
        TCanvas canvas(image);
        canvas.SetBkColor(plat::RGB(255, 0, 0));
        DrawTransparentText(canvas, QStringLiteral("x"), RECT {0, 0, 60, 20}, plat::DT_SINGLELINE);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_NE(image.pixel(x, y), qRgb(255, 0, 0)) << "background painted at " << x << ", " << y;
}

} // namespace
