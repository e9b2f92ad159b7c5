/*
 * Draws the glyphs of a library tab strip into small images and reads pixels back to learn which
 * icon was used, whether it was grey and where drawing stopped. Every test prepares the default
 * set on disk first, then builds the library and the painter on top of it. The last test leaves
 * the icons out and expects the same picture as from TPlainTabGlyphPainter.
 */
#include "ui/LibraryTabGlyphPainter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "ui/ImgLibrary.h"

namespace {

// Opaque and unlike any icon colour, so a pixel that still has this value was not painted. Full
// opacity also keeps it exact in the premultiplied format.
constexpr QRgb Sentinel = 0xFF102030;
constexpr TColor White = 0xFFFFFF;
constexpr TColor ButtonFace = 0xC0C0C0;

// A data folder whose default set holds the strip's icons, each in a colour of its own.
class LibraryTabGlyphPainterTest : public ::testing::Test {
protected:
    // Icons are not written here, because one test needs a default set that lacks them.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    void WriteIcons() const {
        const QString folder = FDir.path() + QStringLiteral("/ImgResources/Fugue/");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const auto& [number, colour] : Colours) {
            // Transparent round a solid square, as icons are: the corners become the background
            // colour, which the strip leaves out.
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(Qt::transparent);
            for (int y = 4; y < 12; ++y)
                for (int x = 4; x < 12; ++x)
                    icon.setPixel(x, y, colour);
            ASSERT_TRUE(icon.save(folder + TImgLibrary::IconFileName(number), "PNG"));
        }
    }

    [[nodiscard]] TImgLibrary Library(int32_t aPixelsPerInch = 96) const {
        TImgLibrary library(FDir.path() + u'/');
        library.SetPixelsPerInch(aPixelsPerInch);
        return library;
    }

    static QImage Blank() {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Sentinel);
        return image;
    }

    // Icon numbers with their test colours, in this order: close, menu, then the arrows left, up,
    // right and down.
    static constexpr std::pair<int32_t, QRgb> Colours[] = {
        {50, 0xFFFF0000}, {145, 0xFF00FF00}, {23, 0xFF0000FF},
        {72, 0xFFFFFF00}, {118, 0xFF00FFFF}, {53, 0xFFFF00FF},
    };

    QTemporaryDir FDir;
};

TEST_F(LibraryTabGlyphPainterTest, CloseIconIsColouredOnlyUnderThePointerAndKeepsToTheClip) {
    WriteIcons();
    const TImgLibrary library = Library();
    TLibraryTabGlyphPainter painter(library, White, ButtonFace);
    ASSERT_EQ(painter.CloseIconSize(), 12);
    // The corners are inclusive: 10 to 21 covers 12 pixels, which matches CloseIconSize.
    const plat::RECT icon {10, 10, 21, 21};
    const struct {
        const char* Name;
        bool Hovered;
        plat::RECT Clip;
        bool Grey;
    } cases[] = {
        {"Hovered", true, {0, 0, 39, 39}, false},
        {"NotHoveredIsTheGreyCopy", false, {0, 0, 39, 39}, true},
        {"ClippedToTheLeftHalf", true, {0, 0, 15, 39}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image = Blank();
        {
            plat::TCanvas canvas(image);
            painter.DrawCloseIcon(canvas, icon, c.Clip, c.Hovered);
        }
        // Scaled from 16 to 12 pixels, the solid square runs from about 13 to 18 in the image.
        // Columns 14 and 17 both lie inside it, on either side of the clip edge at 15.
        const QRgb inside = image.pixel(14, 15);
        if (c.Grey) {
            EXPECT_EQ(qRed(inside), qGreen(inside));
            EXPECT_EQ(qGreen(inside), qBlue(inside));
            // Equal channels would also hold for the white background, so white is excluded to
            // prove that the icon itself was drawn.
            EXPECT_NE(inside, 0xFFFFFFFFu);
        } else {
            EXPECT_EQ(inside, 0xFFFF0000u);
        }
        const bool rightDrawn = image.pixel(17, 15) != Sentinel;
        // With the clip ending at 15, column 17 must keep the sentinel; with 39 it must be
        // painted.
        EXPECT_EQ(rightDrawn, c.Clip.right >= 17);
        EXPECT_EQ(image.pixel(25, 15), Sentinel) << "nothing outside the icon";
    }
}

TEST_F(LibraryTabGlyphPainterTest, ArrowsAndMenuComeFromTheirIcons) {
    WriteIcons();
    const TImgLibrary library = Library();
    TLibraryTabGlyphPainter painter(library, White, ButtonFace);
    const struct {
        const char* Name;
        int32_t Direction; // -1 for the menu glyph
        QRgb Colour;
    } cases[] = {
        {"Left", 0, 0xFF0000FF}, {"Up", 1, 0xFFFFFF00},    {"Right", 2, 0xFF00FFFF},
        {"Down", 3, 0xFFFF00FF}, {"Menu", -1, 0xFF00FF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image = Blank();
        {
            plat::TCanvas canvas(image);
            if (c.Direction < 0)
                painter.DrawMenuGlyph(canvas, {4, 4, 35, 35});
            else
                painter.DrawSkipArrow(canvas, {4, 4, 35, 35}, c.Direction);
        }
        // The area spans 4 to 35, so this is its middle, where the solid square of a centred icon
        // lies.
        EXPECT_EQ(image.pixel(20, 20), c.Colour);
    }
}

TEST_F(LibraryTabGlyphPainterTest, SizesFollowTheLibrarysScreen) {
    WriteIcons();
    const TImgLibrary library = Library(144);
    TLibraryTabGlyphPainter painter(library, White, ButtonFace);
    // 12 pixels at 96 dots per inch become 12 x 144 / 96 = 18.
    EXPECT_EQ(painter.CloseIconSize(), 18);
}

TEST_F(LibraryTabGlyphPainterTest, GlyphsTheSetsLackAreDrawnPlainly) {
    // The default set exists without the strip's icons: its record says the user removed them,
    // so they are not given again.
    const QString folder = FDir.path() + QStringLiteral("/ImgResources/Fugue");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile record(folder + QStringLiteral("/.written"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    for (const auto& [number, colour] : Colours)
        record.write(QByteArray::number(number) + "\tremoved\t16\t0\n");
    // Closing flushes the record, so it is complete on disk before the library is built.
    record.close();
    const TImgLibrary library = Library();
    TLibraryTabGlyphPainter painter(library, White, ButtonFace);
    TPlainTabGlyphPainter plain;
    EXPECT_EQ(painter.CloseIconSize(), plain.CloseIconSize());
    // Takes the base type, so both painters receive exactly the same calls. The three areas do not
    // overlap, which lets one image comparison cover every glyph.
    const auto draw = [](TTabGlyphPainter& aPainter) {
        QImage image = Blank();
        plat::TCanvas canvas(image);
        aPainter.DrawCloseIcon(canvas, {2, 2, 17, 17}, {0, 0, 39, 39}, true);
        aPainter.DrawSkipArrow(canvas, {20, 2, 35, 17}, 2);
        aPainter.DrawMenuGlyph(canvas, {2, 20, 17, 35});
        return image;
    };
    EXPECT_EQ(draw(painter), draw(plain));
}

} // namespace
