// The real program under a private X server, started with a picture or an RTF document on its
// command line: the picture opens in an image viewer tab at the zoom that fits, stretched smoothly
// or plainly as the high-quality setting says, turns, animates, goes full screen and back, and
// saves its bytes or says that it could not; the document opens formatted in a text viewer tab.

#include <sys/xattr.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramProcessTest.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Blue = 0x0000FF;

QByteArray Encoded(const QImage& aImage, const char* aFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, aFormat, 100);
    return bytes;
}

QImage Filled(QRgb aColour) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(aColour);
    return image;
}

// The pixels within 24 of aColour on every channel: lossy formats shift flat colours a little.
QRect NearColourBox(const QImage& aScreen, QRgb aColour) {
    QRect box;
    const QImage image = aScreen.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); y += 2) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            if (std::abs(qRed(row[x]) - qRed(aColour)) <= 24 &&
                std::abs(qGreen(row[x]) - qGreen(aColour)) <= 24 &&
                std::abs(qBlue(row[x]) - qBlue(aColour)) <= 24)
                box |= QRect(x, y, 2, 2);
        }
    }
    return box;
}

QString OriginMark(const QString& aPath) {
    char value[512] = {};
    const ssize_t size =
        getxattr(QFile::encodeName(aPath).constData(), "user.xdg.origin.url", value, sizeof(value) - 1);
    return size > 0 ? QString::fromUtf8(value, size) : QString();
}

class TImageViewerProgramTest : public TProgramProcessTest {
protected:
    TImageViewerProgramTest()
        : TProgramProcessTest({.Screenshots = true,
                               .LoggingRules = QStringLiteral("corvalune.app.debug=true\n"
                                                              "corvalune.viewers.debug=true")}) {}

    QString WriteFile(const QString& aName, const QByteArray& aBytes) {
        const QString path = QDir(FHome.path()).filePath(aName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size())
            return {};
        return path;
    }

    // Starts the program on aArgument and waits for the picture's first drawing; its zoom.
    int StartOn(const QString& aArgument, const QString& aName) {
        FProcess.start(TestPath(CORVALUNE_EXE), {aArgument});
        if (FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size() != 1)
            return -1;
        const QByteArray line = "image viewer shows " + aName.toUtf8() + " ";
        if (!ReadOutputUntilText(FProcess, FOutput, line, LimitMs) ||
            !ReadOutputUntilText(FProcess, FOutput, "image viewer buttons:", LimitMs))
            return -1;
        const QRegularExpressionMatch zoom =
            QRegularExpression(QStringLiteral("image viewer shows %1 \\d+ x \\d+ at zoom (\\d+)")
                                   .arg(QRegularExpression::escape(aName)))
                .match(QString::fromUtf8(FOutput));
        return zoom.hasMatch() ? zoom.captured(1).toInt() : -1;
    }

    QPoint Button(const char* aName) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("%1 \\((\\d+),(\\d+)\\)").arg(QLatin1String(aName)))
                .match(QString::fromUtf8(FOutput));
        return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint();
    }

    // The box of aColour once aFits holds for it; the screen is kept as aShot.
    template <typename TFits> QRect WaitForBoxThat(QRgb aColour, TFits aFits, const QString& aShot) {
        QRect box;
        const QImage screen = WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                box = NearColourBox(aScreen, aColour);
                return aFits(box);
            },
            ScreenLimitMs);
        if (screen.isNull())
            return {};
        static_cast<void>(QDir().mkpath(ScreenshotsFolder()));
        static_cast<void>(screen.save(QDir(ScreenshotsFolder()).filePath(aShot)));
        return box;
    }
    // The box of aColour once its size is aSize, give or take the sampling.
    QRect WaitForBox(QRgb aColour, QSize aSize, const QString& aShot) {
        return WaitForBoxThat(
            aColour,
            [aSize](const QRect& aBox) {
                return std::abs(aBox.width() - aSize.width()) <= 2 &&
                       std::abs(aBox.height() - aSize.height()) <= 2;
            },
            aShot);
    }
    // The picture turned a quarter: as wide as it was high, and taller than wide unless the box
    // cuts it.
    QRect WaitForTurned(QRgb aColour, QSize aShown, const QString& aShot) {
        return WaitForBoxThat(
            aColour,
            [aShown](const QRect& aBox) {
                return std::abs(aBox.width() - aShown.height()) <= 2 && aBox.height() >= aBox.width() - 2;
            },
            aShot);
    }

    bool Key(const QString& aKey) const {
        return Xdotool(FEnvironment, {QStringLiteral("key"), aKey}).has_value();
    }
};

struct TFormatCase {
    const char* Name;
    const char* Format;
    QRgb Colour;
};

class ImageViewerFormatsTest : public TImageViewerProgramTest,
                               public ::testing::WithParamInterface<TFormatCase> {};

TEST_P(ImageViewerFormatsTest, APictureOnTheCommandLineOpensAtTheZoomThatFits) {
    const TFormatCase& c = GetParam();
    const QString name = QStringLiteral("picture.") + QLatin1String(c.Name);
    const QByteArray bytes = Encoded(Filled(c.Colour), c.Format);
    ASSERT_FALSE(bytes.isEmpty()) << "no writer for " << c.Format;
    const QString path = WriteFile(name, bytes);
    const int zoom = StartOn(QUrl::fromLocalFile(path).toString(), name);
    ASSERT_GT(zoom, 0) << FOutput.toStdString();
    const QSize shown(qRound(400 * zoom / 1000.0), qRound(300 * zoom / 1000.0));
    EXPECT_TRUE(WaitForBox(c.Colour, shown, QStringLiteral("image-viewer-%1.png").arg(QLatin1String(c.Name)))
                    .isValid())
        << "zoom " << zoom;
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageViewerFormatsTest,
                         ::testing::Values(TFormatCase {"png", "PNG", Red}, TFormatCase {"jpg", "JPEG", Blue},
                                           TFormatCase {"webp", "WEBP", Red}),
                         [](const ::testing::TestParamInfo<TFormatCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

// An icon keeps its size: fitting only ever shrinks a picture.
TEST_F(TImageViewerProgramTest, ASixteenPixelPictureIsShownAtItsOwnSize) {
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Red);
    const QString path = WriteFile(QStringLiteral("icon.png"), Encoded(icon, "PNG"));
    EXPECT_EQ(StartOn(path, QStringLiteral("icon.png")), 1000) << FOutput.toStdString();
    EXPECT_TRUE(WaitForBox(Red, QSize(16, 16), QStringLiteral("image-viewer-icon.png")).isValid());
}

TEST_F(TImageViewerProgramTest, AnAnimatedPictureAdvancesTurnsAndGoesFullScreenAndBack) {
    if (!QFile::exists(QStringLiteral("/usr/bin/convert")))
        GTEST_SKIP() << "ImageMagick (scripts/install-deps.sh) makes the animation";
    const QString path = QDir(FHome.path()).filePath(QStringLiteral("blink.gif"));
    QProcess convert;
    convert.start(QStringLiteral("/usr/bin/convert"),
                  {QStringLiteral("-delay"), QStringLiteral("40"), QStringLiteral("-size"),
                   QStringLiteral("400x300"), QStringLiteral("xc:red"), QStringLiteral("xc:blue"),
                   QStringLiteral("-loop"), QStringLiteral("0"), path});
    ASSERT_TRUE(convert.waitForFinished(LimitMs) && convert.exitCode() == 0)
        << convert.readAllStandardError().toStdString();

    const int zoom = StartOn(path, QStringLiteral("blink.gif"));
    ASSERT_GT(zoom, 0) << FOutput.toStdString();
    const QSize shown(qRound(400 * zoom / 1000.0), qRound(300 * zoom / 1000.0));
    // Both frames come round.
    const QRect red = WaitForBox(Red, shown, QStringLiteral("image-viewer-gif-red.png"));
    ASSERT_TRUE(red.isValid());
    ASSERT_TRUE(WaitForBox(Blue, shown, QStringLiteral("image-viewer-gif-blue.png")).isValid());

    // A quarter turn shows it upright at the same zoom.
    ASSERT_TRUE(Click(Button("rotate right")));
    ASSERT_TRUE(WaitForTurned(Red, shown, QStringLiteral("image-viewer-turned.png")).isValid())
        << FOutput.toStdString();

    // Full screen: the turned picture as high as the screen; a key brings the tab back.
    ASSERT_TRUE(Click(Button("full screen")));
    const QImage screen = ScreenImage(FXServer.Display());
    ASSERT_FALSE(screen.isNull());
    const QRect full = WaitForBox(Red, QSize(qRound(screen.height() * 300.0 / 400.0), screen.height()),
                                  QStringLiteral("image-viewer-full-screen.png"));
    ASSERT_TRUE(full.isValid());
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    EXPECT_TRUE(WaitForTurned(Red, shown, QStringLiteral("image-viewer-back.png")).isValid());
}

// Save: the dialog takes a name, the file gets the bytes and their origin; a read-only folder gets
// a message instead of silence.
TEST_F(TImageViewerProgramTest, SaveWritesTheBytesWithTheirOriginOrSaysItFailed) {
    const QByteArray bytes = Encoded(Filled(Red), "PNG");
    const QString path = WriteFile(QStringLiteral("picture.png"), bytes);
    ASSERT_GT(StartOn(path, QStringLiteral("picture.png")), 0) << FOutput.toStdString();
    const QString copy = QDir(FHome.path()).filePath(QStringLiteral("copy.png"));

    // Types the name into the save dialog and waits for the dialog to go.
    const auto saveAs = [&](const QString& aTarget) {
        if (!Click(Button("save")))
            return false;
        const std::vector<uint32_t> dialog =
            FWatcher->WaitForMapped(QStringLiteral("Save \u2014 Corvalune"), 1, LimitMs);
        if (dialog.size() != 1)
            return false;
        return Key(QStringLiteral("ctrl+a")) &&
               Xdotool(FEnvironment,
                       {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), aTarget})
                   .has_value() &&
               Key(QStringLiteral("Return")) && FWatcher->WaitForUnmapped(dialog.front(), LimitMs);
    };
    // Saves as aTarget and answers what the viewer said of it. On a loaded machine a key typed into
    // the dialog can go to its completer's list as that opens; a save under another name than the
    // one typed is dismissed and done again.
    const auto saveAndWait = [&](const QString& aTarget) {
        const QByteArray target = aTarget.toUtf8();
        for (int attempt = 0; attempt < 3; ++attempt) {
            const qsizetype mark = FOutput.size();
            if (!saveAs(aTarget))
                return QByteArray();
            QByteArray said;
            if (!ReadOutputUntil(
                    FProcess, FOutput,
                    [&] {
                        said = FOutput.mid(mark);
                        return said.contains("saved ") || said.contains("could not save ");
                    },
                    LimitMs))
                return QByteArray();
            if (said.contains("saved " + target) || said.contains("could not save " + target + " "))
                return said;
            if (said.contains("could not save ")) {
                const std::vector<uint32_t> box =
                    FWatcher->WaitForMapped(QStringLiteral("Saving image file \u2014 Corvalune"), 1, LimitMs);
                if (box.size() != 1 || !Key(QStringLiteral("Return")) ||
                    !FWatcher->WaitForUnmapped(box.front(), LimitMs))
                    return QByteArray();
            }
        }
        return QByteArray();
    };
    ASSERT_TRUE(saveAndWait(copy).contains("saved " + copy.toUtf8())) << FOutput.toStdString();
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    EXPECT_EQ(OriginMark(copy), QUrl::fromLocalFile(path).toString());

    // A read-only folder; the superuser writes anywhere unless the folder is also immutable.
    const QString readOnly = QDir(FHome.path()).filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool immutable = geteuid() == 0;
    if (immutable)
        ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), readOnly}), 0);
    const auto writable = qScopeGuard([&] {
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), readOnly});
        QFile::setPermissions(readOnly,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    const QString refused = QDir(readOnly).filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(saveAndWait(refused).contains("could not save " + refused.toUtf8())) << FOutput.toStdString();
    ASSERT_EQ(
        FWatcher->WaitForMapped(QStringLiteral("Saving image file \u2014 Corvalune"), 1, LimitMs).size(), 1U)
        << FOutput.toStdString();
    EXPECT_TRUE(Output().contains("could not save " + refused.toUtf8()));
    EXPECT_FALSE(QFile::exists(refused));
    const QImage screen = ScreenImage(FXServer.Display());
    static_cast<void>(QDir().mkpath(ScreenshotsFolder()));
    EXPECT_TRUE(
        screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("image-viewer-save-failed.png"))));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
}

// An RTF document on the command line shows formatted in a text viewer tab.
TEST_F(TImageViewerProgramTest, AnRTFDocumentOpensFormattedInATextViewerTab) {
    const QString path = WriteFile(QStringLiteral("letter.rtf"),
                                   "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}{\\colortbl;\\red255\\green0\\blue0;}"
                                   "\\f0\\fs96 Dear {\\b\\cf1 caf\\'e9} friends\\par}");
    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "text viewer shows letter.rtf formatted", LimitMs))
        << FOutput.toStdString();
    // The bold red word is drawn red.
    const QImage screen = WaitForProgramScreen(
        FProcess, [](const QImage& aScreen) { return NearColourBox(aScreen, Red).width() > 20; },
        ScreenLimitMs);
    ASSERT_FALSE(screen.isNull());
    static_cast<void>(QDir().mkpath(ScreenshotsFolder()));
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("text-viewer-rtf.png"))));
}

// A plain text file opens in the text viewer, not in a web tab.
TEST_F(TImageViewerProgramTest, APlainTextFileOpensInATextViewerTab) {
    const QString path = WriteFile(QStringLiteral("notes.txt"), "Caf\xc3\xa9 notes\nsecond line\n");
    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    EXPECT_TRUE(ReadOutputUntilText(FProcess, FOutput, "text viewer shows notes.txt as text", LimitMs))
        << FOutput.toStdString();
}

// "High quality image viewer" as the settings store holds it: never set, on or off.
struct TStretchCase {
    const char* Name;
    // Nothing stored when below 0.
    int32_t Stored;
    bool Smooth;
};

class ImageViewerStretchingTest : public TImageViewerProgramTest,
                                  public ::testing::WithParamInterface<TStretchCase> {};

// A checker board of single red and blue pixels, shrunk to fit the tab: stretched smoothly its
// pixels blend into purple on the screen, stretched plainly they stay pure red and blue.
TEST_P(ImageViewerStretchingTest, TheHighQualitySettingChoosesHowTheViewerStretches) {
    const TStretchCase& c = GetParam();
    if (c.Stored >= 0) {
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("HQImageViewer"), c.Stored));
    }
    QImage checker(1800, 1400, QImage::Format_RGB32);
    for (int y = 0; y < checker.height(); ++y)
        for (int x = 0; x < checker.width(); ++x)
            checker.setPixel(x, y, (x + y) % 2 == 0 ? Red : Blue);
    const QString path = WriteFile(QStringLiteral("checker.png"), Encoded(checker, "PNG"));
    const int zoom = StartOn(path, QStringLiteral("checker.png"));
    ASSERT_GT(zoom, 0) << FOutput.toStdString();
    ASSERT_LT(zoom, 1000) << "the picture is shrunk";
    const qint64 area = qint64(qRound(1800 * zoom / 1000.0)) * qRound(1400 * zoom / 1000.0);
    qint64 pure = 0;
    qint64 blended = 0;
    const QImage screen = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            pure = 0;
            blended = 0;
            const QImage image = aScreen.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const int red = qRed(row[x]);
                    const int blue = qBlue(row[x]);
                    if (qGreen(row[x]) > 40)
                        continue;
                    if ((red > 215 && blue < 40) || (blue > 215 && red < 40))
                        ++pure;
                    else if (red > 60 && blue > 60)
                        ++blended;
                }
            }
            // Drawn once nearly the whole picture shows in one kind or the other.
            return (c.Smooth ? blended : pure) > area * 9 / 10;
        },
        ScreenLimitMs);
    ASSERT_FALSE(screen.isNull()) << "pure " << pure << ", blended " << blended << " of " << area;
    static_cast<void>(
        screen.save(QDir(ScreenshotsFolder())
                        .filePath(QStringLiteral("image-viewer-stretch-%1.png").arg(QLatin1String(c.Name)))));
    EXPECT_LT(c.Smooth ? pure : blended, area / 100) << "pure " << pure << ", blended " << blended;
}

INSTANTIATE_TEST_SUITE_P(HQImageViewer, ImageViewerStretchingTest,
                         ::testing::Values(TStretchCase {"NeverSet", -1, true}, TStretchCase {"On", 1, true},
                                           TStretchCase {"Off", 0, false}),
                         [](const ::testing::TestParamInfo<TStretchCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

} // namespace
