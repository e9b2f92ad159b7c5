/*
 * Decodes fixture files and in-memory documents through DecodeImage() and checks the frames,
 * delays, disposal methods and cap flag it puts into a TDecodedImage. Pixels are read back through
 * Pixel(), which undoes premultiplication. GIF composition is checked against expected colours and
 * against Qt's own reader. The last tests cover DetectImageFileType(), whose result is the type
 * that DecodeImage() takes as an argument, and the names and extensions of the types.
 */
#include "core/images/ImageDecoder.h"

#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include "core/images/ImageFileType.h"
#include "support/TestPath.h"

namespace {

// A file that cannot be opened gives an empty array, which then shows as a failed check in the
// calling test.
QByteArray Fixture(const char* aName) {
    QFile file(TestPath(IMAGE_FIXTURES "/") + QLatin1StringView(aName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Bytes(std::initializer_list<int> aBytes) {
    QByteArray bytes;
    for (const int b : aBytes)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// The pixel at (x, y) of a decoded frame as straight 0xAARRGGBB; frames hold premultiplied pixels.
QRgb Pixel(const TImageFrame& aFrame, int x, int y) {
    const QRgb p = aFrame.Bitmap().pixel(x, y);
    // Alpha 0 and 255 survive the round trip exactly. A half-transparent red stored as (128, 0, 0,
    // 128) comes back as (255, 0, 0, 128).
    return aFrame.TransparencyType() == TImageFrame::Alpha ? qUnpremultiply(p) : p;
}

struct TFixtureCase {
    const char* File;
    TImageFileType Type;
    int32_t Width;
    int32_t Height;
    int32_t Kind;
    // One entry per frame, so its size is also the expected frame count. The values are unclamped:
    // 20 and 20000 lie outside the range that ClampedFrameDelay() holds delays to.
    std::vector<uint32_t> Delays;
};

TEST(ImageDecoder, FixturesOfEveryFormatDecodeToTheirSizeKindFramesAndDelays) {
    using T = TImageFileType;
    constexpr int32_t Opaque = TImageFrame::Opaque;
    const std::vector<TFixtureCase> cases {
        {"still.png", T::PNG, 6, 4, Opaque, {0}},  {"alpha.png", T::PNG, 6, 4, TImageFrame::Alpha, {0}},
        {"still.jpg", T::JPEG, 6, 4, Opaque, {0}}, {"still.bmp", T::BMP, 6, 4, Opaque, {0}},
        {"still.ico", T::ICO, 6, 4, Opaque, {0}},  {"still.webp", T::WebP, 6, 4, Opaque, {0}},
        {"still.gif", T::GIF, 6, 4, Opaque, {0}},  {"three.gif", T::GIF, 5, 3, Opaque, {100, 20, 20000}},
    };
    for (const TFixtureCase& c : cases) {
        const QByteArray data = Fixture(c.File);
        ASSERT_FALSE(data.isEmpty()) << c.File;
        // With an empty content type and no name, the bytes alone must settle the type.
        EXPECT_EQ(DetectImageFileType(data, {}, QString()), c.Type) << c.File;
        TDecodedImage image;
        ASSERT_TRUE(DecodeImage(data, c.Type, {}, image)) << c.File;
        EXPECT_EQ(image.Width, c.Width) << c.File;
        EXPECT_EQ(image.Height, c.Height) << c.File;
        // An assertion, because Frames[0] is read below and would be out of range for an empty
        // list.
        ASSERT_EQ(image.Frames.size(), c.Delays.size()) << c.File;
        EXPECT_EQ(image.FrameDelays, c.Delays) << c.File;
        EXPECT_EQ(image.Frames[0]->TransparencyType(), c.Kind) << c.File;
        EXPECT_FALSE(image.Capped) << c.File;
    }
}

TEST(ImageDecoder, AnimationFramesKeepTheirOwnPictures) {
    TDecodedImage image;
    ASSERT_TRUE(DecodeImage(Fixture("three.gif"), TImageFileType::GIF, {}, image));
    ASSERT_EQ(image.Frames.size(), 3U);
    // (2, 1) is the middle of the 5 by 3 picture. A frame list that shared one bitmap would show
    // the same colour three times.
    EXPECT_EQ(Pixel(*image.Frames[0], 2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(*image.Frames[1], 2, 1), qRgb(0, 255, 0));
    EXPECT_EQ(Pixel(*image.Frames[2], 2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.DispMethods.size(), 3U);
}

struct TDisposalCase {
    const char* File;
    // The method of the second frame, which decides what lies under the third.
    uint8_t Method;
    // What the third frame shows where the second frame was.
    QRgb Left;
};

TEST(ImageDecoder, GifFramesAreComposedByEachDisposalMethod) {
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    // The first frame is red, the second puts green over an area that includes (2, 2) and (3, 3),
    // and the third puts blue at (0, 0). Methods 0 and 1 both leave the green, 2 clears the area
    // to transparent, and 3 brings back the red from before the second frame.
    const std::vector<TDisposalCase> cases {
        {"dispose-Undefined.gif", 0, green},
        {"dispose-None.gif", 1, green},
        {"dispose-Background.gif", 2, qRgba(0, 0, 0, 0)},
        {"dispose-Previous.gif", 3, red},
    };
    for (const TDisposalCase& c : cases) {
        TDecodedImage image;
        ASSERT_TRUE(DecodeImage(Fixture(c.File), TImageFileType::GIF, {}, image)) << c.File;
        ASSERT_EQ(image.Frames.size(), 3U) << c.File;
        ASSERT_EQ(image.DispMethods.size(), 3U) << c.File;
        // Index 1, since a frame's disposal takes effect only when the next frame is composed.
        EXPECT_EQ(image.DispMethods[1], c.Method) << c.File;
        const TImageFrame& second = *image.Frames[1];
        const TImageFrame& third = *image.Frames[2];
        // A composed frame has the full width of the screen, not that of the patch the GIF stores
        // for it.
        EXPECT_EQ(second.Width(), 4) << c.File;
        EXPECT_EQ(Pixel(second, 3, 3), green) << c.File;
        EXPECT_EQ(Pixel(second, 0, 0), red) << c.File << ": the first frame is kept below";
        EXPECT_EQ(Pixel(third, 0, 0), qRgb(0, 0, 255)) << c.File;
        EXPECT_EQ(Pixel(third, 1, 3), red) << c.File << ": untouched by any disposal";
        EXPECT_EQ(Pixel(third, 3, 3), c.Left) << c.File;
        EXPECT_EQ(Pixel(third, 2, 2), c.Left) << c.File;
    }
}

TEST(ImageDecoder, GifFramesMatchQtsOwnReaderWhereNothingIsDisposed) {
    for (const char* name : {"gradient.gif", "interlaced.gif", "three.gif"}) {
        const QByteArray data = Fixture(name);
        TDecodedImage image;
        ASSERT_TRUE(DecodeImage(data, TImageFileType::GIF, {}, image)) << name;
        QBuffer buffer;
        // The data must be set while the buffer is closed, as QBuffer ignores setData() once it is
        // open.
        buffer.setData(data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer, "gif");
        std::size_t index = 0;
        // read() returns false after the last frame, which ends the loop with index equal to the
        // number of frames Qt delivered.
        for (QImage expected; reader.read(&expected); ++index) {
            // Checked before Frames[index] is used, in case Qt finds more frames than
            // DecodeImage() did.
            ASSERT_LT(index, image.Frames.size()) << name;
            const QImage ours = image.Frames[index]->Bitmap();
            ASSERT_EQ(ours.size(), expected.size()) << name;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x)
                    ASSERT_EQ(ours.pixel(x, y), expected.pixel(x, y))
                        << name << " frame " << index << " at " << x << "," << y;
        }
        // Catches the opposite case, frames beyond those Qt read, and also a reader that delivered
        // none at all.
        EXPECT_EQ(index, image.Frames.size()) << name;
    }
}

TEST(ImageDecoder, CapsStopAnAnimationButKeepWhatWasRead) {
    const QByteArray three = Fixture("three.gif");
    struct TCapCase {
        const char* Name;
        TImageLimits Limits;
        std::size_t Frames;
        bool Decodes;
    };
    // The three limits act as pixels per frame, pixels over all frames, and frame count. A frame
    // here has 5 x 3 = 15 pixels: a total cap of 40 admits two frames (30) but not three (45), and
    // a frame cap of 14 refuses the first. Caps are inclusive, as 15, 45 and 3 let the whole
    // animation through.
    const std::vector<TCapCase> cases {
        {"frame count", {100, 1000, 2}, 2, true},
        {"total pixels", {100, 40, 100}, 2, true},
        {"one frame too large", {14, 1000, 100}, 0, false},
        {"within every cap", {15, 45, 3}, 3, true},
    };
    for (const TCapCase& c : cases) {
        TDecodedImage image;
        EXPECT_EQ(DecodeImage(three, TImageFileType::GIF, c.Limits, image), c.Decodes) << c.Name;
        EXPECT_EQ(image.Frames.size(), c.Frames) << c.Name;
        // Capped marks a shortened result, so it stays false when the decode fails as well as when
        // all three frames fit.
        EXPECT_EQ(image.Capped, c.Decodes && c.Frames < 3) << c.Name;
    }
}

TEST(ImageDecoder, AHugeLogicalScreenIsRefusedBeforeDecoding) {
    // 65535 by 65535 in the header, one 1 by 1 image.
    const QByteArray data = QByteArray("GIF89a") + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}) +
                            Bytes({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B});
    // The screen size gives 65535 x 65535 = 4,294,836,225 pixels, more than a signed 32-bit count
    // can hold. The image block itself is tiny, so the refusal has to come from the header's size.
    TDecodedImage image;
    EXPECT_FALSE(DecodeImage(data, TImageFileType::GIF, {}, image));
    EXPECT_TRUE(image.Frames.empty());
}

TEST(ImageDecoder, RefusesWhatGivesNoPicture) {
    // One result object serves all four calls, since none of them should succeed.
    TDecodedImage image;
    // The bytes are a good PNG, but the type passed in decides: DecodeImage() does not detect it
    // again.
    EXPECT_FALSE(DecodeImage(Fixture("still.png"), TImageFileType::Unknown, {}, image));
    EXPECT_FALSE(DecodeImage(QByteArray(), TImageFileType::PNG, {}, image));
    EXPECT_FALSE(DecodeImage(QByteArray("GIF89a garbage"), TImageFileType::GIF, {}, image));
    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so 30 bytes end inside the header
    // chunk.
    EXPECT_FALSE(DecodeImage(Fixture("still.png").left(30), TImageFileType::PNG, {}, image));
}

struct TSvgCase {
    const char* Name;
    const char* Document;
    int64_t MaxPixels;
    bool Decodes;
    // Width and Height are compared only for documents that decode.
    int Width;
    int Height;
};

// An SVG is drawn once at its own size: the width and height it gives, its view box's, or 300 by
// 150; within the pixel cap, and only when it reads nothing from outside.
TEST(ImageDecoder, SvgIsDrawnAtItsOwnSize) {
    // Ends with the closing svg tag, so the root strings below supply just the opening one.
    const char* square = R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)";
    const auto svg = [&](const char* aRoot) { return std::string(aRoot) + square; };
    const std::string sized = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="16">)");
    // The height of 12.5 is expected to become 13 whole pixels, so the lower edge is not cut off.
    const std::string boxed = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 12.5">)");
    const std::string bare = svg(R"(<svg xmlns="http://www.w3.org/2000/svg">)");
    // 20000 x 20000 is 400,000,000 pixels, four times the cap used with it.
    const std::string huge = svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000">)");
    // The link names a path instead of a fragment, which must make the whole document fail, not
    // just leave the image out.
    const std::string outside =
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="8" )"
        R"(height="8"><image xlink:href="/etc/hostname.png" width="8" height="8"/></svg>)";
    // The link is a fragment that points at an element in the same document, so nothing has to be
    // loaded and the drawing goes ahead.
    const std::string inside =
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="8" )"
        R"(height="8"><defs><rect id="r" width="8" height="8" fill="#00ff00"/></defs><use xlink:href="#r"/></svg>)";
    // The small caps sit on either side of 30 x 16 = 480: a cap of 480 still draws and 479
    // refuses, so the limit is inclusive. The c_str() pointers stay valid because the strings
    // outlive the loop.
    const TSvgCase cases[] = {
        {"width and height", sized.c_str(), 100'000'000, true, 30, 16},
        {"view box only", boxed.c_str(), 100'000'000, true, 20, 13},
        {"neither", bare.c_str(), 100'000'000, true, 300, 150},
        {"beyond the pixel cap", huge.c_str(), 100'000'000, false, 0, 0},
        {"within a small cap", sized.c_str(), 480, true, 30, 16},
        {"beyond a small cap", sized.c_str(), 479, false, 0, 0},
        {"an image by address", outside.c_str(), 100'000'000, false, 0, 0},
        {"a reference inside the document", inside.c_str(), 100'000'000, true, 8, 8},
        {"no SVG", "<html><body>x</body></html>", 100'000'000, false, 0, 0},
        {"cut short", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\"", 100'000'000, false, 0, 0},
    };
    for (const TSvgCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TImageLimits limits;
        limits.MaxPixels = c.MaxPixels;
        TDecodedImage image;
        // Stops the test at the first wrong outcome; the trace set above tells which case it was.
        ASSERT_EQ(DecodeImage(QByteArray(c.Document), TImageFileType::SVG, limits, image), c.Decodes);
        if (!c.Decodes)
            continue;
        EXPECT_EQ(image.FileType, TImageFileType::SVG);
        EXPECT_EQ(image.Width, c.Width);
        EXPECT_EQ(image.Height, c.Height);
        ASSERT_EQ(image.Frames.size(), 1u);
        // The square is drawn, and the rest of the picture stays transparent.
        EXPECT_EQ(Pixel(*image.Frames.front(), 2, 2), 0xFF00FF00u);
        // The 10 by 10 square does not reach the last corner of the larger pictures. The 8 by 8
        // one is green all over, so it has no transparent corner to look at.
        if (c.Width > 12)
            EXPECT_EQ(qAlpha(Pixel(*image.Frames.front(), c.Width - 1, c.Height - 1)), 0);
    }
}

struct TSniffCase {
    const char* Name;
    QByteArray Head;
    TImageContentType ContentType;
    const char* FileName;
    TImageFileType Expected;
};

TEST(ImageFileType, BytesFirstThenContentTypeThenExtension) {
    using T = TImageFileType;
    // No flag is set, which stands for a content type that tells nothing.
    const TImageContentType none;
    TImageContentType jpeg;
    jpeg.JPEG = true;
    TImageContentType png;
    png.PNG = true;
    TImageContentType svg;
    svg.SVG = true;
    // Two flags at once, to settle which one wins when the bytes are unknown: GIF is taken before
    // WebP.
    TImageContentType webpAndGif;
    webpAndGif.GIF = true;
    webpAndGif.WebP = true;
    // Matching bytes beat both other hints, as in the first case. A JPEG needs FF D8 FF, whatever
    // marker follows; WebP needs its own tag at offset 8, since other formats share the RIFF
    // start. An XML declaration does not prove an SVG, so there the content type or name must
    // decide. Extensions match in either letter case. Literals with embedded zeros pass their
    // length, because QByteArray would otherwise stop at the first zero.
    const std::vector<TSniffCase> cases {
        {"GIF bytes under a .png name", QByteArray("GIF89a"), png, "a.png", T::GIF},
        {"PNG signature", Bytes({0x89, 'P', 'N', 'G', 13, 10}), none, "", T::PNG},
        {"JPEG with a JFIF segment", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}), none, "",
         T::JPEG},
        {"JPEG with another first marker", Bytes({0xFF, 0xD8, 0xFF, 0xDB, 0, 0x43, 0}), none, "", T::JPEG},
        {"JPEG with an Exif segment", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0, 8, 'E', 'x', 'i', 'f', 0, 0}), none,
         "", T::JPEG},
        {"start-of-image marker alone is not enough", Bytes({0xFF, 0xD8, 0x00}), none, "", T::Unknown},
        {"BMP", QByteArray("BM\x36\0\0\0", 6), none, "", T::BMP},
        {"WebP", QByteArray("RIFF\x10\0\0\0WEBPVP8L", 16), none, "", T::WebP},
        {"RIFF that is not WebP", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), none, "", T::Unknown},
        {"ICO", Bytes({0, 0, 1, 0, 1, 0}), none, "", T::ICO},
        {"unknown bytes, JPEG content type", QByteArray("????"), jpeg, "a.gif", T::JPEG},
        {"content types in their order", QByteArray("????"), webpAndGif, "", T::GIF},
        {"unknown bytes and type, .jfif name", QByteArray("????"), none, "photo.JFIF", T::JPEG},
        {"name with .jpe", QByteArray(), none, "a.b.jpe", T::JPEG},
        {"name with .webp", QByteArray(), none, "x.webp", T::WebP},
        {"nothing known", QByteArray("????"), none, "page.html", T::Unknown},
        {"no extension", QByteArray(), none, "image", T::Unknown},
        {"SVG root element", QByteArray("\n <svg xmlns"), none, "", T::SVG},
        {"XML declaration, SVG content type", QByteArray("<?xml versio"), svg, "", T::SVG},
        {"XML declaration alone is no SVG", QByteArray("<?xml versio"), none, "", T::Unknown},
        {"name with .svg", QByteArray("<?xml versio"), none, "_static/py.SVG", T::SVG},
    };
    for (const TSniffCase& c : cases)
        EXPECT_EQ(DetectImageFileType(c.Head, c.ContentType, QString::fromLatin1(c.FileName)), c.Expected)
            << c.Name;
}

TEST(ImageFileType, ExtensionsAndNames) {
    EXPECT_EQ(ImageFileExtension(TImageFileType::JPEG), QStringLiteral(".jpg"));
    EXPECT_EQ(ImageFileExtension(TImageFileType::WebP), QStringLiteral(".webp"));
    // An unknown type has no extension, so appending the result to a name leaves the name as it
    // was; the type name, in contrast, is never empty.
    EXPECT_EQ(ImageFileExtension(TImageFileType::Unknown), QString());
    EXPECT_EQ(ImageFileExtension(TImageFileType::SVG), QStringLiteral(".svg"));
    EXPECT_EQ(ImageFileTypeName(TImageFileType::SVG), QStringLiteral("SVG"));
    EXPECT_EQ(ImageFileTypeName(TImageFileType::ICO), QStringLiteral("ICO"));
    EXPECT_EQ(ImageFileTypeName(TImageFileType::Unknown), QStringLiteral("UNKNOWN"));
}

} // namespace
