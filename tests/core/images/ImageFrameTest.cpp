/*
 * Checks TImageFrame from loading to drawing and export. Loading classifies the pixels as opaque,
 * alpha or key colour, and merging then works by that kind. Most pictures are a few pixels wide,
 * so that expected values can be worked out by hand. Drawing goes through a QPainter onto a white
 * canvas, which is read back pixel by pixel once the painter has ended.
 */
#include "core/images/ImageFrame.h"

#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Filled(int aWidth, int aHeight, QRgb aColour, QImage::Format aFormat = QImage::Format_ARGB32) {
    QImage image(aWidth, aHeight, aFormat);
    image.fill(aColour);
    return image;
}

// Alpha is the first index and the channel value the second. For alpha 51 and value 200 the tables
// give 40 and 160, the two shares of a blend. A product divided by 255 never falls exactly on a
// half, so the rounding of ties does not matter. Both steps, 17 and 5, reach 255, so the ends of
// the tables are covered.
TEST(ImageFrame, TablesRoundToTheNearestValue) {
    for (int a = 0; a < 256; a += 17)
        for (int c = 0; c < 256; c += 5) {
            EXPECT_EQ(PremultiplyTable(a, c), std::lround(c * a / 255.0)) << a << " " << c;
            EXPECT_EQ(BlendTable(a, c), std::lround(c * (255 - a) / 255.0)) << a << " " << c;
        }
}

struct TClassifyCase {
    const char* Name;
    QImage Picture;
    // Selects loading with the key colour (1, 2, 3) instead of by alpha.
    bool Keyed;
    int32_t Kind;
    // Counts pixels of alpha 0, or pixels equal to the key for a keyed picture.
    int32_t Full;
    int32_t Partial;
    // False only where no pixel is visible: the frame filled with alpha 10 has no pixel of alpha
    // 255 and still expects true.
    bool HasOpaquePoints;
    bool UseGDI;
};

TEST(ImageFrame, ClassificationSettlesTheKindAndCounts) {
    // Pixel 0 is fully transparent, pixel 1 half transparent, and pixels 2 and 3 stay opaque,
    // hence the counts 1 and 1.
    QImage half = Filled(4, 1, qRgba(0, 0, 255, 255));
    half.setPixel(0, 0, qRgba(0, 0, 0, 0));
    half.setPixel(1, 0, qRgba(0, 0, 255, 128));
    QImage keyed = Filled(3, 1, qRgb(1, 2, 3));
    keyed.setPixel(2, 0, qRgb(9, 9, 9));
    // The kind follows from the pixels, not from the format or the way of loading: an alpha
    // channel of nothing but 255 and a keyed picture without a key pixel both end up opaque.
    // UseGDI is expected for opaque frames of a few pixels, but for transparent ones just in the
    // large cases, 31 x 30 = 930 pixels with alpha and 101 x 100 = 10100 with a key.
    const std::vector<TClassifyCase> cases {
        {"alpha all 255 becomes opaque", Filled(2, 2, qRgba(5, 5, 5, 255)), false, TImageFrame::Opaque, 0, 0,
         true, true},
        {"no alpha channel", Filled(2, 2, qRgb(5, 5, 5), QImage::Format_RGB32), false, TImageFrame::Opaque, 0,
         0, true, true},
        {"mixed alpha", half, false, TImageFrame::Alpha, 1, 1, true, false},
        {"all transparent", Filled(2, 2, 0), false, TImageFrame::Alpha, 4, 0, false, false},
        {"large alpha frame", Filled(31, 30, qRgba(0, 0, 0, 10)), false, TImageFrame::Alpha, 0, 930, true,
         true},
        {"key colour present", keyed, true, TImageFrame::KeyColour, 2, 0, true, false},
        {"every pixel the key", Filled(2, 1, qRgb(1, 2, 3)), true, TImageFrame::KeyColour, 2, 0, false,
         false},
        {"no key pixel", Filled(2, 1, qRgb(7, 7, 7)), true, TImageFrame::Opaque, 0, 0, true, true},
        {"large keyed frame", Filled(101, 100, qRgb(1, 2, 3)), true, TImageFrame::KeyColour, 10100, 0, false,
         true},
    };
    for (const TClassifyCase& c : cases) {
        TImageFrame frame;
        ASSERT_TRUE(c.Keyed ? frame.LoadFromImageWithKey(c.Picture, qRgb(1, 2, 3))
                            : frame.LoadFromImage(c.Picture))
            << c.Name;
        EXPECT_EQ(frame.TransparencyType(), c.Kind) << c.Name;
        EXPECT_EQ(frame.FullyTransparentPoints(), c.Full) << c.Name;
        EXPECT_EQ(frame.PartiallyTransparentPoints(), c.Partial) << c.Name;
        EXPECT_EQ(frame.HasOpaquePoints(), c.HasOpaquePoints) << c.Name;
        EXPECT_EQ(frame.UseGDI(), c.UseGDI) << c.Name;
    }
}

TEST(ImageFrame, AlphaPixelsAreKeptPremultiplied) {
    TImageFrame frame;
    ASSERT_TRUE(frame.LoadFromImage(Filled(1, 1, qRgba(200, 100, 50, 128))));
    // Each channel is multiplied by 128 / 255 and rounded: 200 becomes 100, 100 becomes 50 and 50
    // becomes 25. The alpha itself is unchanged.
    EXPECT_EQ(frame.Bitmap().pixel(0, 0), qRgba(100, 50, 25, 128));
}

TEST(ImageFrame, MergeDrawsTheSourceByItsKind) {
    TImageFrame below;
    ASSERT_TRUE(below.LoadFromImage(Filled(2, 1, qRgb(200, 0, 0))));

    QImage halfBlue = Filled(2, 1, qRgba(0, 0, 255, 0));
    halfBlue.setPixel(1, 0, qRgba(0, 0, 255, 255));
    TImageFrame alpha;
    ASSERT_TRUE(alpha.LoadFromImage(halfBlue));
    TImageFrame merged;
    // Merging changes the target in place, so merged is copied afresh from below ahead of each
    // merge.
    ASSERT_TRUE(merged.CopyFromImageFrame(&below));
    merged.MergeImageFrame(alpha);
    EXPECT_EQ(merged.Bitmap().pixel(0, 0), qRgb(200, 0, 0)) << "alpha 0 leaves the pixel";
    EXPECT_EQ(merged.Bitmap().pixel(1, 0), qRgb(0, 0, 255)) << "alpha 255 replaces it";

    TImageFrame translucent;
    ASSERT_TRUE(translucent.LoadFromImage(Filled(2, 1, qRgba(0, 0, 255, 51))));
    ASSERT_TRUE(merged.CopyFromImageFrame(&below));
    merged.MergeImageFrame(translucent);
    // The source is stored premultiplied, so its blue is already 255 x 51 / 255 = 51. The red
    // beneath keeps 200 x 204 / 255 = 160, and the two are added.
    EXPECT_EQ(merged.Bitmap().pixel(0, 0), qRgb(160, 0, 51)) << "blended through the tables";

    QImage keyedPicture = Filled(2, 1, qRgb(1, 2, 3));
    keyedPicture.setPixel(1, 0, qRgb(0, 255, 0));
    TImageFrame keyed;
    // Pixel 0 equals the key and must let the red through; pixel 1 differs from it and replaces
    // what is below.
    ASSERT_TRUE(keyed.LoadFromImageWithKey(keyedPicture, qRgb(1, 2, 3)));
    ASSERT_TRUE(merged.CopyFromImageFrame(&below));
    merged.MergeImageFrame(keyed);
    EXPECT_EQ(merged.Bitmap().pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(merged.Bitmap().pixel(1, 0), qRgb(0, 255, 0));

    TImageFrame otherSize;
    ASSERT_TRUE(otherSize.LoadFromImage(Filled(3, 1, qRgb(0, 255, 0))));
    ASSERT_TRUE(merged.CopyFromImageFrame(&below));
    merged.MergeImageFrame(otherSize);
    EXPECT_EQ(merged.Bitmap().pixel(0, 0), qRgb(200, 0, 0)) << "another size changes nothing";
}

TEST(ImageFrame, CopyAndAspectRatio) {
    TImageFrame empty;
    TImageFrame copy;
    EXPECT_FALSE(copy.CopyFromImageFrame(nullptr));
    // A frame that never got a bitmap is refused like a null pointer.
    EXPECT_FALSE(copy.CopyFromImageFrame(&empty));
    // Without a bitmap there is no height to divide by, and the ratio is given as 0.
    EXPECT_EQ(empty.GetAspectRatio(), 0.0F);
    TImageFrame frame;
    ASSERT_TRUE(frame.LoadFromImage(Filled(6, 4, qRgb(1, 1, 1))));
    EXPECT_FLOAT_EQ(frame.GetAspectRatio(), 1.5F);
    EXPECT_FALSE(frame.CreateBitmap(0, 3));
    // A negative height is accepted and counts by its absolute value, whereas a width of 0 is
    // refused.
    EXPECT_TRUE(frame.CreateBitmap(3, -2));
    EXPECT_EQ(frame.Height(), 2);
}

// Draws a 4 by 4 frame whose columns are 10, 20, 30 and 40 in red into a white canvas.
QImage Drawn(const QRect& aDest, bool aIsClipped, const QRect& aClip, double aRatio = 1.0) {
    QImage picture(4, 4, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            picture.setPixel(x, y, qRgb(10 * (x + 1), 0, 0));
    TImageFrame frame;
    // EXPECT instead of ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns an image.
    EXPECT_TRUE(frame.LoadFromImage(picture));
    QImage canvas = Filled(20, 20, qRgb(255, 255, 255), QImage::Format_RGB32);
    QPainter painter(&canvas);
    frame.DrawImage(painter, aDest, aRatio, aIsClipped, aClip);
    // The painter has to let go of the canvas before the canvas is returned and read.
    painter.end();
    return canvas;
}

TEST(ImageFrame, DrawImageClipsToTheClipRectangle) {
    // Covers x and y from 2 to 5, so canvas column 5 shows picture column 3, whose red is 40.
    const QRect dest(2, 2, 4, 4);
    const QImage whole = Drawn(dest, false, {});
    EXPECT_EQ(whole.pixel(2, 2), qRgb(10, 0, 0));
    EXPECT_EQ(whole.pixel(5, 5), qRgb(40, 0, 0));

    // A clip that only touches the destination's last column draws exactly that column.
    const QImage lastColumn = Drawn(dest, true, QRect(5, 0, 10, 20));
    EXPECT_EQ(lastColumn.pixel(5, 3), qRgb(40, 0, 0));
    // Column 4 belongs to the destination but lies left of the clip, so it keeps the white of the
    // canvas.
    EXPECT_EQ(lastColumn.pixel(4, 3), qRgb(255, 255, 255));

    // Clip and destination do not meet. Nothing is painted, not even inside the clip, where (10,
    // 10) stays white.
    const QImage apart = Drawn(dest, true, QRect(10, 10, 2, 2));
    EXPECT_EQ(apart.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(apart.pixel(10, 10), qRgb(255, 255, 255));

    // Twice the size: the clip's left half shows the picture's left half.
    const QImage scaled = Drawn(QRect(0, 0, 8, 8), true, QRect(0, 0, 4, 8), 2.0);
    EXPECT_EQ(scaled.pixel(0, 0), qRgb(10, 0, 0));
    // At ratio 2, canvas column 3 comes from picture column 3 / 2 = 1, whose red is 20. Squeezing
    // the whole picture into the clip would give 40 here.
    EXPECT_EQ(scaled.pixel(3, 0), qRgb(20, 0, 0));
    EXPECT_EQ(scaled.pixel(4, 0), qRgb(255, 255, 255));
}

TEST(ImageFrame, FitImageOnRectKeepsTwoPixelsFree) {
    TImageFrame frame;
    ASSERT_TRUE(frame.LoadFromImage(Filled(3, 3, qRgb(0, 0, 0), QImage::Format_RGB32)));
    struct TFitCase {
        int Size;
        // The side of the black square expected on the canvas, not its area.
        int Painted;
    };
    // Two pixels stay free at each edge: size 5 leaves 5 - 4 = 1, and size 4 leaves nothing to
    // paint. Size 9 leaves 5, but the picture is not enlarged beyond its own 3.
    for (const TFitCase c : {TFitCase {4, 0}, TFitCase {5, 1}, TFitCase {9, 3}, TFitCase {20, 3}}) {
        QImage canvas = Filled(20, 20, qRgb(255, 255, 255), QImage::Format_RGB32);
        QPainter painter(&canvas);
        frame.FitImageOnRect(painter, QRect(0, 0, c.Size, c.Size));
        painter.end();
        int painted = 0;
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                painted += canvas.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        EXPECT_EQ(painted, c.Painted * c.Painted) << c.Size;
    }
}

} // namespace

// A 3 x 2 picture whose pixels are all different: (x, y) has red 10 x + 1 and green 10 y + 1.
QImage Numbered() {
    QImage picture(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(10 * x + 1, 10 * y + 1, 0));
    return picture;
}

// The exports: which picture pixel each result pixel takes, turning counter-clockwise.
TEST(ImageFrame, FlipsAndTurnsTakeTheirPixels) {
    TImageFrame frame;
    ASSERT_TRUE(frame.LoadFromImage(Numbered()));
    struct TCase {
        const char* Name;
        QImage Result;
        QSize Size;
        // Lambdas without captures convert to this plain function pointer.
        QPoint (*Source)(int aX, int aY); // the picture pixel of result pixel (x, y)
    };
    // For 90, result pixel (0, 0) takes (2, 0): the top right corner moves to the top left, a turn
    // counter-clockwise. For 270 it takes (0, 1), the bottom left corner. Both swap width and
    // height, so a 3 by 2 picture gives 2 by 3.
    const TCase cases[] = {
        {"0", frame.Rotate0ToBitmap(), {3, 2}, [](int x, int y) { return QPoint(x, y); }},
        {"vertical flip",
         frame.VerticalFlipToBitmap(),
         {3, 2},
         [](int x, int y) { return QPoint(x, 1 - y); }},
        {"horizontal flip",
         frame.HorizontalFlipToBitmap(),
         {3, 2},
         [](int x, int y) { return QPoint(2 - x, y); }},
        {"180", frame.Rotate180ToBitmap(), {3, 2}, [](int x, int y) { return QPoint(2 - x, 1 - y); }},
        {"90", frame.Rotate90ToBitmap(), {2, 3}, [](int x, int y) { return QPoint(2 - y, x); }},
        {"270", frame.Rotate270ToBitmap(), {2, 3}, [](int x, int y) { return QPoint(y, 1 - x); }},
    };
    const QImage picture = Numbered();
    for (const TCase& c : cases) {
        ASSERT_EQ(c.Result.size(), c.Size) << c.Name;
        for (int y = 0; y < c.Size.height(); ++y)
            for (int x = 0; x < c.Size.width(); ++x)
                EXPECT_EQ(c.Result.pixel(x, y) & 0xFFFFFF, picture.pixel(c.Source(x, y)) & 0xFFFFFF)
                    << c.Name << " at " << x << ',' << y;
    }
    // A frame without a picture exports a null image.
    EXPECT_TRUE(TImageFrame().Rotate90ToBitmap().isNull());
}

// Raw buffers: top-down rows in, the same rows out, the alpha format deciding the kind.
TEST(ImageFrame, RawBuffersKeepTheirRowsAndSetTheKind) {
    QByteArray rows;
    // The bytes of a pixel run blue, green, red, alpha, so all four pixels have the colour (50,
    // 100, 200) and differ just in alpha.
    for (const uint8_t alpha : {255, 128, 0, 255})
        rows.append(char(200)).append(char(100)).append(char(50)).append(char(alpha));
    struct TCase {
        TImageFrame::TAlphaFormat Format;
        bool Transparent;
        int32_t Kind;
        uint8_t SecondBlue; // the second pixel's blue after loading
    };
    // The second pixel has alpha 128. Defined means straight alpha, so loading premultiplies its
    // blue: 200 x 128 / 255 rounds to 100. Premultiplied data is taken as it stands, and with
    // Ignored the transparent flag alone chooses between opaque and key colour.
    const TCase cases[] = {
        {TImageFrame::TAlphaFormat::Defined, false, TImageFrame::Alpha, 100},       // premultiplied by 128
        {TImageFrame::TAlphaFormat::Premultiplied, false, TImageFrame::Alpha, 200}, // as given
        {TImageFrame::TAlphaFormat::Ignored, false, TImageFrame::Opaque, 200},
        {TImageFrame::TAlphaFormat::Ignored, true, TImageFrame::KeyColour, 200},
    };
    for (const TCase& c : cases) {
        TImageFrame frame;
        ASSERT_TRUE(frame.CreateBitmap(2, 2));
        // The key passed here equals the colour of all four pixels, so the keyed case finds key
        // pixels and gets its kind.
        ASSERT_TRUE(frame.LoadFromBuffer(rows, c.Format, qRgb(50, 100, 200), c.Transparent));
        EXPECT_EQ(frame.TransparencyType(), c.Kind);
        const QByteArray out = frame.SaveBufferBits();
        // 2 x 2 pixels of 4 bytes, with no padding between the rows.
        ASSERT_EQ(out.size(), 16);
        EXPECT_EQ(uint8_t(out[4]), c.SecondBlue);
        // Defined is left out because premultiplying changed the colours. For the other formats
        // the alpha bytes come back too, even where they were ignored on loading.
        if (c.Format != TImageFrame::TAlphaFormat::Defined)
            EXPECT_EQ(out, rows) << "rows stay top-down";
    }
    TImageFrame small;
    ASSERT_TRUE(small.CreateBitmap(2, 2));
    // 12 bytes are one pixel short of the 16 that the bitmap needs.
    EXPECT_FALSE(small.LoadFromBuffer(rows.left(12), TImageFrame::TAlphaFormat::Ignored, 0, false));
}

// Tiling covers only the area, with tiles laid from the offset in both directions.
TEST(ImageFrame, TilesLieFromTheOffsetWithinTheArea) {
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 0, 255));
    // One red pixel marks the top left corner of each tile, so counting reds counts the tile
    // corners inside the area.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    TImageFrame frame;
    ASSERT_TRUE(frame.LoadFromImage(picture));
    struct TCase {
        QPoint Offset;
        QRect Area;
        double Ratio;
        // A negative number means that the reds are not counted.
        int Reds;
        QPoint FirstRed;
    };
    // Tiles of 4 pixels put 4 x 2 = 8 corners into a 16 by 8 area. From offset -3 the corners fall
    // at x = 1, 5, 9, 13 and y = 1, 5, again 8. From offset 2 they fall at 2, 6, 10 across and 2,
    // 6 down, and the area starting at (4, 4) keeps just (6, 6) and (10, 6).
    const TCase cases[] = {
        {{0, 0}, {0, 0, 16, 8}, 1.0, 8, {0, 0}},
        {{-3, -3}, {0, 0, 16, 8}, 1.0, 8, {1, 1}}, // an offset left of and above the area
        {{2, 2}, {4, 4, 8, 4}, 1.0, 2, {6, 6}},
        {{0, 0}, {0, 0, 16, 16}, 2.0, -1, {0, 0}}, // tiles of 8 pixels cover the whole area
    };
    for (const TCase& c : cases) {
        QImage target(24, 24, QImage::Format_RGB32);
        target.fill(Qt::white);
        {
            // The inner block ends the painter before the target is read.
            QPainter painter(&target);
            frame.TileBitmap(painter, c.Offset, c.Ratio, c.Area);
        }
        int reds = 0;
        int outside = 0;
        int blank = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const QRgb pixel = target.pixel(x, y) & 0xFFFFFF;
                reds += pixel == 0xFF0000u ? 1 : 0;
                outside += !c.Area.contains(x, y) && pixel != 0xFFFFFF ? 1 : 0;
                // The tile has no white pixel, so white inside the area is a gap between tiles.
                blank += c.Area.contains(x, y) && pixel == 0xFFFFFF ? 1 : 0;
            }
        EXPECT_EQ(outside, 0) << c.Area.x() << ',' << c.Offset.x();
        EXPECT_EQ(blank, 0) << c.Area.x() << ',' << c.Offset.x();
        if (c.Reds < 0)
            continue;
        EXPECT_EQ(reds, c.Reds) << c.Area.x() << ',' << c.Offset.x();
        EXPECT_EQ(target.pixel(c.FirstRed) & 0xFFFFFF, 0xFF0000u);
    }
}
