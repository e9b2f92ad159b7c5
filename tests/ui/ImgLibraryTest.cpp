/*
 * Checks how TImgLibrary finds icons by number, fits them to a size and places them on a
 * background. The generated icons are plain colours, red or blue in Fugue and green in FatCow, so
 * a single pixel tells which file was used. Tests take their library from a helper that fixes the
 * resolution at 96 dots per inch, where a logical pixel equals an image pixel. One test then
 * raises it to 144 to check the scaling.
 */
#include "ui/ImgLibrary.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr TColor WhiteBkg = 0xFFFFFF;
// TColor keeps blue in the highest of its three bytes, the reverse of QRgb. 0xFF0000 is therefore
// blue here, though the same digits mean red in a QRgb.
constexpr TColor BlueBkg = 0xFF0000;

QImage Solid(int aWidth, int aHeight, QRgb aColor) {
    QImage image(aWidth, aHeight, QImage::Format_ARGB32);
    image.fill(aColor);
    return image;
}

// Two icon sets, "Fugue" (the default) and "FatCow", of generated PNG files.
class ImgLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FData.isValid());
        // The numbers are chosen by where they exist: 123 only in Fugue, 124 only in FatCow, 200
        // in both, and 126 as a PNG in Fugue but an SVG in FatCow. Icons 300 and 301 are wide and
        // tall, for the tests of proportions.
        WritePng(QStringLiteral("Fugue"), 123, Solid(16, 16, Red));
        WritePng(QStringLiteral("Fugue"), 126, Solid(16, 16, Blue));
        WritePng(QStringLiteral("Fugue"), 200, Solid(16, 16, Red));
        WritePng(QStringLiteral("Fugue"), 300, Solid(32, 16, Red));
        WritePng(QStringLiteral("Fugue"), 301, Solid(8, 16, Red));
        WritePng(QStringLiteral("FatCow"), 124, Solid(16, 16, Green));
        WritePng(QStringLiteral("FatCow"), 200, Solid(16, 16, Green));
        WriteText(QStringLiteral("FatCow/126.svg"), SvgSquare);
        // SVG data under a PNG name is no icon either (a number the default set is never given).
        WriteText(QStringLiteral("FatCow/997.png"), SvgSquare);
    }

    // A failed ASSERT leaves only this helper, so SetUp goes on to the next icon. googletest then
    // skips the test body, because a fatal failure has been recorded.
    void WritePng(const QString& aSet, int32_t aIndex, const QImage& aImage) {
        const QString folder = DataFolder() + QStringLiteral("ImgResources/") + aSet + u'/';
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(aImage.save(folder + TImgLibrary::IconFileName(aIndex), "PNG"));
    }

    void WriteText(const QString& aRelativeName, const char* aText) {
        QFile file(DataFolder() + QStringLiteral("ImgResources/") + aRelativeName);
        // QFile does not create missing folders, so the folder must exist before the file is
        // opened.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aText);
    }

    [[nodiscard]] QString DataFolder() const { return FData.path() + u'/'; }

    // At 96 dots per inch whatever the screen of the test run.
    [[nodiscard]] TImgLibrary Library() const {
        TImgLibrary library(DataFolder());
        library.SetPixelsPerInch(96);
        return library;
    }

    // The square is red, so if the SVG were used for icon 126, the test would see red where it
    // expects the blue of the default set.
    static constexpr const char* SvgSquare =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
        "height=\"16\"><rect width=\"16\" height=\"16\" fill=\"red\"/></svg>";

    QTemporaryDir FData;
};

TEST_F(ImgLibraryTest, FileNamesHaveAtLeastThreeDigits) {
    // Three digits are a minimum, not a fixed width: 5 is padded to 005, while 1000 keeps its four
    // digits.
    const struct {
        int32_t Index;
        const char* Name;
    } cases[] = {{5, "005.png"}, {7, "007.png"}, {42, "042.png"}, {1000, "1000.png"}, {1234, "1234.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(TImgLibrary::IconFileName(c.Index), QString::fromLatin1(c.Name));
    }
}

TEST_F(ImgLibraryTest, LooksUpTheCurrentSetThenTheDefaultSet) {
    struct TCase {
        const char* Name;
        const char16_t* Library;
        int32_t Index;
        bool Found;
        QRgb Color;
    };
    const TCase cases[] = {
        {"CurrentSetFirst", u"FatCow", 200, true, Green},
        {"MissingInCurrentSetComesFromDefault", u"FatCow", 123, true, Red},
        {"SvgOnlyInCurrentSetComesFromDefault", u"FatCow", 126, true, Blue},
        {"SvgDataUnderPngNameIsNoIcon", u"FatCow", 997, false, 0},
        {"DefaultSetIsNotAskedTwice", u"Fugue", 124, false, 0},
        {"MissingEverywhere", u"FatCow", 999, false, 0},
        {"NegativeNumber", u"FatCow", -1, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new library for each case keeps anything loaded earlier from answering a later lookup.
        TImgLibrary library = Library();
        library.SetLibraryName(QString::fromUtf16(c.Library));
        // The 3 by 3 size differs from the 16 by 16 of a successful load, so both a replaced and
        // an untouched image can be recognised.
        QImage result = Solid(3, 3, White);
        ASSERT_EQ(library.LoadImage(c.Index, result, WhiteBkg, false, 16, 16), c.Found);
        if (c.Found) {
            EXPECT_EQ(result.size(), QSize(16, 16));
            EXPECT_EQ(result.pixel(8, 8), c.Color);
        } else {
            EXPECT_EQ(result.size(), QSize(3, 3)) << "a failed lookup leaves the bitmap as it was";
        }
    }
}

TEST_F(ImgLibraryTest, DefaultLibraryIgnoresAsciiCase) {
    TImgLibrary library = Library();
    EXPECT_TRUE(library.DefaultLibrary());
    library.SetLibraryName(QStringLiteral("fUGUE"));
    EXPECT_TRUE(library.DefaultLibrary());
    library.SetLibraryName(QStringLiteral("FatCow"));
    EXPECT_FALSE(library.DefaultLibrary());
    EXPECT_EQ(library.ImgResourcesPath(), DataFolder() + QStringLiteral("ImgResources/FatCow/"));
    EXPECT_EQ(library.DefaultImgResourcesPath(), DataFolder() + QStringLiteral("ImgResources/Fugue/"));
}

TEST_F(ImgLibraryTest, At144DpiTheGreyPairIsScaledOnce) {
    TImgLibrary library = Library();
    library.SetPixelsPerInch(144);
    QImage result;
    ASSERT_TRUE(library.LoadImage(123, result, WhiteBkg, true, 16, 16));
    // The scale is 144 / 96 = 1.5, so a 16 pixel cell becomes 24, and the coloured and grey copies
    // side by side take 48 by 24. Scaling twice would give a cell of 36.
    EXPECT_EQ(result.size(), QSize(48, 24));
    EXPECT_DOUBLE_EQ(result.devicePixelRatio(), 1.5);
    EXPECT_EQ(result.deviceIndependentSize(), QSizeF(32, 16)) << "painted at its logical size";
    // Column 12 is the middle of the coloured cell, and column 24 + 12 = 36 the middle of the grey
    // one.
    EXPECT_EQ(result.pixel(12, 12), Red);
    // The luminance of pure red: round(0.299 x 255).
    EXPECT_EQ(result.pixel(36, 12), qRgb(76, 76, 76));
}

TEST_F(ImgLibraryTest, FitsIconsIntoTheirCellKeepingProportions) {
    TImgLibrary library = Library();
    QImage wide;
    ASSERT_TRUE(library.LoadImage(300, wide, WhiteBkg, false, 16, 16));
    for (int y = 0; y < 16; ++y) {
        SCOPED_TRACE(y);
        // The 32 by 16 icon is halved to 16 by 8 and centred, leaving (16 - 8) / 2 = 4 rows of
        // background above and below. Red therefore fills rows 4 to 11.
        EXPECT_EQ(wide.pixel(8, y), y >= 4 && y < 12 ? Red : White);
    }
    QImage tall;
    ASSERT_TRUE(library.LoadImage(301, tall, WhiteBkg, true, 16, 16));
    // The grey copy starts at column 16. The 8 by 16 icon already fits the height and is not
    // widened, so with 4 columns of margin it covers columns 20 to 27.
    for (int x = 16; x < 32; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(tall.pixel(x, 8), x >= 20 && x < 28 ? qRgb(76, 76, 76) : White);
    }
}

TEST_F(ImgLibraryTest, IndexedPngKeepsItsTransparentEntry) {
    QImage indexed(4, 4, QImage::Format_Indexed8);
    // Entry 0 is fully transparent and fills the left two columns; entry 1 is red and fills the
    // right two.
    indexed.setColorTable({qRgba(0, 0, 0, 0), Red});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            indexed.setPixel(x, y, x < 2 ? 0 : 1);
    WritePng(QStringLiteral("Fugue"), 5, indexed);

    const QImage decoded =
        TImgLibrary::DecodeIconFile(DataFolder() + QStringLiteral("ImgResources/Fugue/005.png"));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
    EXPECT_EQ(decoded.pixel(3, 0), Red);

    TImgLibrary library = Library();
    QImage result;
    // The cell has the size of the icon, so pixels map one to one. The transparent entry is black
    // underneath, so a lost alpha channel would show black instead of the blue background.
    ASSERT_TRUE(library.LoadImage(5, result, BlueBkg, false, 4, 4));
    EXPECT_EQ(result.pixel(0, 2), Blue) << "the transparent entry shows the background";
    EXPECT_EQ(result.pixel(3, 2), Red);
}

TEST_F(ImgLibraryTest, StretchLoadersDifferInFallbackAndProportions) {
    TImgLibrary library = Library();
    library.SetLibraryName(QStringLiteral("FatCow"));

    QImage fitted = Solid(16, 16, White);
    // Icon 123 exists only in Fugue. The longer LoadImage overload finds it from FatCow, but this
    // loader stays within the current set.
    EXPECT_FALSE(library.LoadImageAndStretch(123, fitted)) << "no fallback to the default set";
    EXPECT_TRUE(library.LoadImageAndStretch(200, fitted));
    EXPECT_EQ(fitted.pixel(8, 8), Green);

    library.SetLibraryName(QStringLiteral("Fugue"));
    // The image passed in supplies the target size, and its white pixels must not survive in the
    // margins.
    QImage wide = Solid(16, 16, White);
    ASSERT_TRUE(library.LoadImageAndStretch(300, wide));
    EXPECT_EQ(qAlpha(wide.pixel(8, 0)), 0) << "filled with the transparent colour";
    EXPECT_EQ(wide.pixel(8, 8), Red);

    // Keeping proportions would shrink 32 by 16 to 8 by 4 and leave columns 0 and 9 uncovered. Red
    // in both opposite corners shows that the whole area is filled.
    QImage stretched = Solid(10, 4, White);
    ASSERT_TRUE(library.LoadImage(300, stretched));
    EXPECT_EQ(stretched.pixel(0, 0), Red) << "stretched without keeping proportions";
    EXPECT_EQ(stretched.pixel(9, 3), Red);
    // A null image has no size to stretch to, so the load fails even though icon 300 exists.
    QImage empty;
    EXPECT_FALSE(library.LoadImage(300, empty));
}

} // namespace
