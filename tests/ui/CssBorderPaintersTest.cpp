/*
 * Checks the CSS border painters pixel by pixel. A painter draws one side of a box on a small
 * image through a canvas, and a chosen row or column is then read back as coloured runs and
 * compared with the expected ones. A table covers the styles, widths and mitred corners; separate
 * tests cover extensions, gaps, clipping, inversion, the splitting of a width into bands and the
 * clipped background fill. Rectangles have inclusive right and bottom edges throughout, and
 * canvases are mostly closed before the image is read.
 */
#include "ui/CssBorderPainters.h"

#include <ostream>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"

using plat::RECT;
using plat::TCanvas;

namespace {

// A run of equal non-white pixels along one row or column; First and Last are both drawn.
struct TRun {
    int First = 0;
    int Last = 0;
    QRgb Color = 0;
    friend bool operator==(const TRun&, const TRun&) = default;
    // The mask drops the alpha byte, and the stream is set back to decimal because std::hex would
    // otherwise stick to whatever is printed next.
    friend std::ostream& operator<<(std::ostream& aStream, const TRun& aRun) {
        return aStream << "[" << aRun.First << ".." << aRun.Last << " #" << std::hex
                       << (aRun.Color & 0xFFFFFF) << std::dec << "]";
    }
};

// Row walks along x at a fixed y, Column walks along y at a fixed x.
enum class TAxis { Row, Column };

// The lines that the painters left on the image, read back as runs.
// Pixels of aBackground are not part of any run.
constexpr QRgb Paper = 0xFFF0F0F0;

// A run grows only while pixels are adjacent and equal in colour. Two touching bands of different
// shades therefore give two runs, such as 0 to 2 dark and 3 to 5 light, while a gap of a single
// background pixel also splits a run.
std::vector<TRun> Runs(const QImage& aImage, TAxis aAxis, int aIndex, QRgb aBackground = Paper) {
    std::vector<TRun> runs;
    const int length = aAxis == TAxis::Row ? aImage.width() : aImage.height();
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = aAxis == TAxis::Row ? aImage.pixel(i, aIndex) : aImage.pixel(aIndex, i);
        if (pixel == aBackground)
            continue;
        if (!runs.empty() && runs.back().Last == i - 1 && runs.back().Color == pixel)
            runs.back().Last = i;
        else
            runs.push_back({i, i, pixel});
    }
    return runs;
}

// The default paper is slightly grey so that white border lines, which the form-control frames
// draw, still count as runs. Pixels of this format read back with alpha 0xFF, which is why the
// expected colours carry that byte.
QImage PaperImage(int aWidth, int aHeight, QRgb aColor = Paper) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(aColor);
    return image;
}

enum class TPainter { Left, Top, Right, Bottom };

// Gives the four painters one signature so that a table row can choose the side. The canvas lives
// only inside this function, so the callers read the image after it is gone.
void Paint(TPainter aPainter, QImage& aImage, TColor aColor, uint8_t aStyle, const RECT& aBox,
           const TBorderWidths& aWidths, int32_t aStartExtension = 0, int32_t aEndExtension = 0) {
    TCanvas canvas(aImage);
    // An all-zero rectangle goes with the false flag passed below; with that flag it cuts nothing
    // off.
    const RECT noClip {};
    switch (aPainter) {
    case TPainter::Left:
        PaintBorderLeft(aColor, aStartExtension, aEndExtension, aStyle, aBox, noClip, aWidths, false, canvas);
        break;
    case TPainter::Top:
        PaintBorderTop(aColor, aStartExtension, aEndExtension, aStyle, aBox, noClip, aWidths, false, canvas);
        break;
    case TPainter::Right:
        PaintBorderRight(aColor, aStartExtension, aEndExtension, aStyle, aBox, noClip, aWidths, false,
                         canvas);
        break;
    case TPainter::Bottom:
        PaintBorderBottom(aColor, aStartExtension, aEndExtension, aStyle, aBox, noClip, aWidths, false,
                          canvas);
        break;
    }
}

constexpr QRgb Black = 0xFF000000;
// The border colour RGB(100, 150, 200) and its two shades.
constexpr TColor Base = 0xC89664;
// TColor keeps red in the lowest byte while QRgb keeps blue there, so 0xC89664 and 0x6496C8 are
// the same colour.
constexpr QRgb BaseRgb = 0xFF6496C8;
constexpr QRgb Dark = 0xFF37526E;  // each channel less round(channel x 0.45)
// 100 - 70 + 178 = 208 (0xD0), 150 - 105 + 178 = 223 (0xDF) and 200 - 140 + 178 = 238 (0xEE).
constexpr QRgb Light = 0xFFD0DFEE; // each channel - 7 x (channel div 10) + 178

// One painted side and one line read back from it. A row of the table names only what differs from
// the defaults, which are a solid top side in the base colour read along row 0.
struct TLineCase {
    const char* Name = "";
    TPainter Painter = TPainter::Top;
    uint8_t Style = 4;
    TColor Color = Base;
    RECT Box;
    TBorderWidths Widths;
    TAxis Axis = TAxis::Row;
    // Counts from the image's edge and not from the border's: the bottom side of a 50 high box
    // with width 10 has its innermost line at row 40.
    int Index = 0;
    std::vector<TRun> Expected;
    // Makes GoogleTest show the case name on failure instead of the raw bytes of the struct.
    friend void PrintTo(const TLineCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }
};

class CssBorderLines : public testing::TestWithParam<TLineCase> {};

TEST_P(CssBorderLines, DrawsTheExpectedRuns) {
    const TLineCase& c = GetParam();
    // The image is larger than the 100 x 50 box, so a side that runs past its box shows up as a
    // longer run instead of being cut by the image.
    QImage image = PaperImage(110, 60);
    Paint(c.Painter, image, c.Color, c.Style, c.Box, c.Widths);
    EXPECT_EQ(Runs(image, c.Axis, c.Index), c.Expected);
}

// Inclusive edges: 0 to 99 is 100 pixels wide and 0 to 49 is 50 high.
const RECT Box100x50 {0, 0, 99, 49};
// The order is left, top, right, bottom. It matters in the table, where {4, 2, 0, 0} means a left
// side of 4 and a top side of 2.
const TBorderWidths All10 {10, 10, 10, 10};
const TBorderWidths All6 {6, 6, 6, 6};

// With equal widths of 10, a line n pixels inside starts and ends n pixels further in, so row 9 of
// the top side covers 9 to 99 - 9 = 90. In the dashed case of 8 pixels, pixel 3 is the fourth unit
// and stays empty, while pixel 7 would be the next gap but is drawn as one of the last two. A
// double side of width 5 has bands at 0 to 1 and 3 to 4, leaving column 2 empty.
const TLineCase LineCases[] = {
    // Solid sides mitre 45 degrees where equal widths meet.
    {.Name = "SolidTopOuterLine",
     .Box = Box100x50,
     .Widths = All10,
     .Index = 0,
     .Expected = {{0, 99, BaseRgb}}},
    {.Name = "SolidTopInnerLine",
     .Box = Box100x50,
     .Widths = All10,
     .Index = 9,
     .Expected = {{9, 90, BaseRgb}}},
    {.Name = "SolidLeftInnerLine",
     .Painter = TPainter::Left,
     .Box = Box100x50,
     .Widths = All10,
     .Axis = TAxis::Column,
     .Index = 9,
     .Expected = {{9, 40, BaseRgb}}},
    {.Name = "SolidRightOuterLineAtRightEdge",
     .Painter = TPainter::Right,
     .Box = Box100x50,
     .Widths = All10,
     .Axis = TAxis::Column,
     .Index = 99,
     .Expected = {{0, 49, BaseRgb}}},
    {.Name = "SolidBottomInnerLine",
     .Painter = TPainter::Bottom,
     .Box = Box100x50,
     .Widths = All10,
     .Index = 40,
     .Expected = {{9, 90, BaseRgb}}},
    // Top width 2 on a left side of width 4: lines start at rows 0, 1, 1, 2.
    {.Name = "MitreRoundsHalvesUpLine1",
     .Painter = TPainter::Left,
     .Box = Box100x50,
     .Widths = {4, 2, 0, 0},
     .Axis = TAxis::Column,
     .Index = 1,
     .Expected = {{1, 49, BaseRgb}}},
    {.Name = "MitreRoundsHalvesUpLine2",
     .Painter = TPainter::Left,
     .Box = Box100x50,
     .Widths = {4, 2, 0, 0},
     .Axis = TAxis::Column,
     .Index = 2,
     .Expected = {{1, 49, BaseRgb}}},
    {.Name = "MitreRoundsHalvesUpLine3",
     .Painter = TPainter::Left,
     .Box = Box100x50,
     .Widths = {4, 2, 0, 0},
     .Axis = TAxis::Column,
     .Index = 3,
     .Expected = {{2, 49, BaseRgb}}},
    // Dotted width 3 along 20 pixels: seven units, the even ones drawn, the last cut.
    {.Name = "DottedEvenUnits",
     .Style = 2,
     .Box = {0, 0, 19, 9},
     .Widths = {0, 3, 0, 0},
     .Index = 0,
     .Expected = {{0, 2, BaseRgb}, {6, 8, BaseRgb}, {12, 14, BaseRgb}, {18, 19, BaseRgb}}},
    {.Name = "DottedInnerLineKeepsPattern",
     .Style = 2,
     .Box = {0, 0, 19, 9},
     .Widths = {0, 3, 0, 0},
     .Index = 2,
     .Expected = {{0, 2, BaseRgb}, {6, 8, BaseRgb}, {12, 14, BaseRgb}, {18, 19, BaseRgb}}},
    // Dashed width 1 along 10 pixels: units 4 and 8 are gaps, the last two always drawn.
    {.Name = "DashedEveryFourthUnitLeftOut",
     .Style = 3,
     .Box = {0, 0, 9, 9},
     .Widths = {0, 1, 0, 0},
     .Index = 0,
     .Expected = {{0, 2, BaseRgb}, {4, 6, BaseRgb}, {8, 9, BaseRgb}}},
    {.Name = "DashedLastTwoUnitsDrawn",
     .Style = 3,
     .Box = {0, 0, 7, 9},
     .Widths = {0, 1, 0, 0},
     .Index = 0,
     .Expected = {{0, 2, BaseRgb}, {4, 7, BaseRgb}}},
    {.Name = "DashedVerticalSide",
     .Painter = TPainter::Right,
     .Style = 3,
     .Box = {0, 0, 9, 9},
     .Widths = {0, 0, 1, 0},
     .Axis = TAxis::Column,
     .Index = 9,
     .Expected = {{0, 2, BaseRgb}, {4, 6, BaseRgb}, {8, 9, BaseRgb}}},
    // Double: width 1 one line, 2 two adjacent lines, 3 the edge and two inside, 5 bands of two.
    {.Name = "DoubleWidth1",
     .Painter = TPainter::Left,
     .Style = 5,
     .Box = {0, 0, 9, 9},
     .Widths = {1, 0, 0, 0},
     .Axis = TAxis::Row,
     .Index = 5,
     .Expected = {{0, 0, BaseRgb}}},
    {.Name = "DoubleWidth2",
     .Painter = TPainter::Left,
     .Style = 5,
     .Box = {0, 0, 9, 9},
     .Widths = {2, 0, 0, 0},
     .Axis = TAxis::Row,
     .Index = 5,
     .Expected = {{0, 1, BaseRgb}}},
    {.Name = "DoubleWidth3",
     .Painter = TPainter::Left,
     .Style = 5,
     .Box = {0, 0, 9, 9},
     .Widths = {3, 0, 0, 0},
     .Axis = TAxis::Row,
     .Index = 5,
     .Expected = {{0, 0, BaseRgb}, {2, 2, BaseRgb}}},
    {.Name = "DoubleWidth5",
     .Painter = TPainter::Left,
     .Style = 5,
     .Box = {0, 0, 9, 9},
     .Widths = {5, 0, 0, 0},
     .Axis = TAxis::Row,
     .Index = 5,
     .Expected = {{0, 1, BaseRgb}, {3, 4, BaseRgb}}},
    {.Name = "DoubleBandsMitreWithTheirOwnWidths",
     .Style = 5,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Row,
     .Index = 4,
     .Expected = {{4, 35, BaseRgb}}},
    // Groove, ridge, inset and outset across a width of 6 (columns across the top side).
    {.Name = "GrooveTopDarkOutsideLightInside",
     .Style = 6,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Column,
     .Index = 20,
     .Expected = {{0, 2, Dark}, {3, 5, Light}}},
    {.Name = "GrooveBottomLightOutsideDarkInside",
     .Painter = TPainter::Bottom,
     .Style = 6,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Column,
     .Index = 20,
     .Expected = {{14, 16, Dark}, {17, 19, Light}}},
    {.Name = "RidgeTopLightOutsideDarkInside",
     .Style = 7,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Column,
     .Index = 20,
     .Expected = {{0, 2, Light}, {3, 5, Dark}}},
    {.Name = "RidgeRightDarkOutsideLightInside",
     .Painter = TPainter::Right,
     .Style = 7,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Row,
     .Index = 10,
     .Expected = {{34, 36, Light}, {37, 39, Dark}}},
    {.Name = "InsetTopDark",
     .Style = 8,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Column,
     .Index = 20,
     .Expected = {{0, 5, Dark}}},
    {.Name = "InsetBottomLight",
     .Painter = TPainter::Bottom,
     .Style = 8,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Column,
     .Index = 20,
     .Expected = {{14, 19, Light}}},
    {.Name = "OutsetLeftLight",
     .Painter = TPainter::Left,
     .Style = 9,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Row,
     .Index = 10,
     .Expected = {{0, 5, Light}}},
    {.Name = "OutsetRightDark",
     .Painter = TPainter::Right,
     .Style = 9,
     .Box = {0, 0, 39, 19},
     .Widths = All6,
     .Axis = TAxis::Row,
     .Index = 10,
     .Expected = {{34, 39, Dark}}},
    // The form-control frames ignore the colour.
    {.Name = "InputTopGreyThenDark",
     .Style = 10,
     .Box = {0, 0, 39, 19},
     .Widths = {2, 2, 2, 2},
     .Axis = TAxis::Column,
     .Index = 20,
     .Expected = {{0, 0, 0xFF808080}, {1, 1, 0xFF404040}}},
    {.Name = "InputBottomWhiteThenFace",
     .Painter = TPainter::Bottom,
     .Style = 10,
     .Box = {0, 0, 39, 19},
     .Widths = {2, 2, 2, 2},
     .Axis = TAxis::Column,
     .Index = 20,
     .Expected = {{18, 18, 0xFFD4D0C8}, {19, 19, 0xFFFFFFFF}}},
    {.Name = "ButtonLeftWhiteThenFace",
     .Painter = TPainter::Left,
     .Style = 11,
     .Box = {0, 0, 39, 19},
     .Widths = {3, 0, 0, 0},
     .Axis = TAxis::Row,
     .Index = 10,
     .Expected = {{0, 0, 0xFFFFFFFF}, {1, 2, 0xFFD4D0C8}}},
    {.Name = "ButtonRightDarkThenGrey",
     .Painter = TPainter::Right,
     .Style = 11,
     .Box = {0, 0, 39, 19},
     .Widths = {0, 0, 2, 0},
     .Axis = TAxis::Row,
     .Index = 10,
     .Expected = {{38, 38, 0xFF808080}, {39, 39, 0xFF404040}}},
    // Nothing at all for these.
    {.Name = "WidthZero", .Box = Box100x50, .Widths = {10, 0, 10, 10}, .Index = 0, .Expected = {}},
    {.Name = "NotSet", .Style = 0, .Box = Box100x50, .Widths = All10, .Index = 0, .Expected = {}},
    {.Name = "NoneStyle", .Style = 1, .Box = Box100x50, .Widths = All10, .Index = 0, .Expected = {}},
    {.Name = "Hidden", .Style = 12, .Box = Box100x50, .Widths = All10, .Index = 0, .Expected = {}},
    {.Name = "UnknownCode", .Style = 200, .Box = Box100x50, .Widths = All10, .Index = 0, .Expected = {}},
};

// The case name becomes part of the test name, so it has to be unique in the table and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Styles, CssBorderLines, testing::ValuesIn(LineCases),
                         [](const testing::TestParamInfo<TLineCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

TEST(CssBorderPainters, ExtensionsBridgeBeyondTheBoxWithStraightEnds) {
    QImage image = PaperImage(40, 20);
    // The box starts at 10 and ends at 29, so extensions of 3 and 2 give 7 to 31. All four rows
    // share that run: the mitre that the side widths of 4 would cause does not apply at extended
    // ends.
    Paint(TPainter::Top, image, clBlack, 4, {10, 5, 29, 14}, {4, 4, 4, 4}, 3, 2);
    for (int row = 5; row < 9; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Runs(image, TAxis::Row, row), (std::vector<TRun> {{7, 31, Black}}));
    }
}

TEST(CssBorderPainters, TopGapLeavesTheLegendSpaceEmpty) {
    QImage image = PaperImage(110, 20);
    {
        TCanvas canvas(image);
        // The pixels at 20 and 40 are still drawn, so the gap itself is 21 to 39. Its ends are
        // straight, while the outer ends keep their mitre: row 2 covers 2 to 20 and 40 to 97.
        PaintBorderTop(clBlack, 0, 0, 4, {0, 0, 99, 9}, {}, {3, 3, 3, 3}, false, canvas, 20, 40);
    }
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Runs(image, TAxis::Row, row),
                  (std::vector<TRun> {{row, 20, Black}, {40, 99 - row, Black}}));
    }
}

TEST(CssBorderPainters, GapKeepsTheDashPatternOrigin) {
    QImage image = PaperImage(20, 5);
    {
        TCanvas canvas(image);
        // The first dot after the gap is at 10, as it would be without a gap. A pattern restarted
        // at the gap's end would put it at 9.
        PaintBorderTop(clBlack, 0, 0, 2, {0, 0, 15, 3}, {}, {0, 1, 0, 0}, false, canvas, 3, 9);
    }
    // Dots on even pixels; the gap takes 4 to 8.
    EXPECT_EQ(Runs(image, TAxis::Row, 0),
              (std::vector<TRun> {
                  {0, 0, Black}, {2, 2, Black}, {10, 10, Black}, {12, 12, Black}, {14, 14, Black}}));
}

TEST(CssBorderPainters, ClipCutsSegmentsOnTheirCoordinates) {
    QImage image = PaperImage(60, 30);
    {
        TCanvas canvas(image);
        // Unclipped, row 1 would run from 1 to 48. The clip's inclusive columns 10 to 30 shorten
        // it, and its top edge at 1 removes row 0.
        PaintBorderTop(clBlack, 0, 0, 4, {0, 0, 49, 19}, {10, 1, 30, 20}, {4, 4, 4, 4}, true, canvas);
        PaintBorderLeft(clBlack, 0, 0, 4, {0, 0, 49, 19}, {10, 1, 30, 20}, {4, 4, 4, 4}, true, canvas);
    }
    EXPECT_TRUE(Runs(image, TAxis::Row, 0).empty());
    EXPECT_EQ(Runs(image, TAxis::Row, 1), (std::vector<TRun> {{10, 30, Black}}));
    EXPECT_TRUE(Runs(image, TAxis::Column, 3).empty()) << "the left side lies wholly outside the clip";
}

TEST(CssBorderPainters, InvertTwiceRestoresThePixelsAndLeavesThePen) {
    QImage image = PaperImage(30, 20, 0xFFFFFFFF);
    // One pixel that is neither black nor white shows that colours are really inverted: 0x123456
    // becomes 0xEDCBA9.
    image.setPixel(5, 0, 0xFF123456);
    const QImage before = image.copy();
    {
        TCanvas canvas(image);
        const TCanvas::TPenSpec pen {.Style = plat::PS_SOLID, .Width = 1, .Color = plat::RGB(1, 2, 3)};
        canvas.SelectPen(pen);
        // Inverting works only if a pixel is touched once per call. One that two lines both
        // crossed would come out unchanged.
        PaintBorderTop(clInvert, 0, 0, 4, {0, 0, 19, 9}, {}, {2, 2, 2, 2}, false, canvas);
        EXPECT_EQ(Runs(canvas.Image(), TAxis::Row, 1, 0xFFFFFFFF), (std::vector<TRun> {{1, 18, Black}}));
        EXPECT_EQ(canvas.Image().pixel(5, 0), 0xFFEDCBA9u);
        PaintBorderTop(clInvert, 0, 0, 4, {0, 0, 19, 9}, {}, {2, 2, 2, 2}, false, canvas);
        // Selecting a pen returns the one before it, so this shows that the painter put the
        // caller's pen back.
        EXPECT_EQ(canvas.SelectPen({}), pen);
        // The draw mode is checked in the same way: the call returns the earlier mode, which must
        // not be left on inversion.
        EXPECT_EQ(canvas.SetROP2(plat::R2_COPYPEN), plat::R2_COPYPEN);
    }
    EXPECT_EQ(image, before);
}

// The inner offset is the distance from the outer edge to the start of the inner band. A double
// width of 5 gives 2 + 1 empty + 2 with offset 3, and a groove of 5 gives 2 + 3 with offset 2. At
// width 1 the double style keeps only the outer band, the groove only the inner one.
TEST(CssBorderPainters, SplitBorderWidthBands) {
    struct TCase {
        const char* Name;
        uint8_t Style;
        int32_t Width;
        TBorderBands Expected;
    };
    const TCase cases[] = {
        {"DoubleZero", 5, 0, {0, 0, 0}},  {"DoubleOne", 5, 1, {1, 0, 0}},  {"DoubleTwo", 5, 2, {1, 1, 1}},
        {"DoubleThree", 5, 3, {1, 1, 2}}, {"DoubleFive", 5, 5, {2, 2, 3}}, {"GrooveOne", 6, 1, {0, 1, 0}},
        {"GrooveFive", 6, 5, {2, 3, 2}},  {"RidgeSix", 7, 6, {3, 3, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBorderBands bands = SplitBorderWidth(c.Style, c.Width);
        EXPECT_EQ(bands.Outer, c.Expected.Outer);
        EXPECT_EQ(bands.Inner, c.Expected.Inner);
        EXPECT_EQ(bands.InnerOffset, c.Expected.InnerOffset);
    }
}

// The fill covers what the box and the clip share, and also the second rectangle when the flag is
// set. Columns 5 to 25 cut with 0 to 14 leave 5 to 14. A box whose left edge exceeds its right
// one, or that starts at 26 just past the clip, fills nothing.
TEST(CssBorderPainters, FillClippedBackgroundFillsTheIntersection) {
    struct TCase {
        const char* Name;
        RECT Box;
        bool UseSecond;
        std::vector<TRun> Row10;
    };
    const RECT clip {5, 0, 25, 29};
    const RECT second {0, 0, 14, 29};
    const TCase cases[] = {
        {"ClipOnly", {0, 0, 29, 29}, false, {{5, 25, Black}}},
        {"BothClips", {0, 0, 29, 29}, true, {{5, 14, Black}}},
        {"InvertedBox", {20, 0, 10, 29}, false, {}},
        {"OutsideClip", {26, 0, 29, 29}, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image = PaperImage(40, 30);
        {
            TCanvas canvas(image);
            // The second rectangle is passed in every case. The first case fills up to 25 and not
            // 14, which shows that it is ignored while the flag is false.
            FillClippedBackground(c.Box, second, clip, canvas, c.UseSecond, clBlack);
        }
        EXPECT_EQ(Runs(image, TAxis::Row, 10), c.Row10);
    }
}

} // namespace
