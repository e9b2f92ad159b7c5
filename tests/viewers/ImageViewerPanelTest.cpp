/*
 * Drives an image viewer panel inside a real window and checks what it decodes, draws, saves and
 * shows on the full screen. The fixture builds the panel in a scroll box of known size, and the
 * zoom figures in the tests are worked out from that size. Pictures come from fixture files or are
 * painted and encoded in memory, then go in as bytes. Decoding and drawing finish later, so a test
 * spins the event loop until the panel reports a decoded picture or a render count before it reads
 * the bitmap.
 */
#include <sys/xattr.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreadFactory.h"
#include "broker/settings/HubSettings.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "viewers/FSImage.h"
#include "viewers/FSImageViewer.h"
#include "viewers/ImageViewerPanel.h"

namespace {

// A file that cannot be opened gives an empty array, just as an empty file would, so the format
// test asserts that the bytes are not empty before it loads them.
QByteArray Fixture(const char* aName) {
    QFile file(QDir(TestPath(IMAGE_FIXTURES)).filePath(QString::fromLatin1(aName)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The buffer writes straight into bytes through the pointer it holds, so bytes is complete once
// save returns.
QByteArray Encoded(const QImage& aImage, const char* aFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, aFormat);
    return bytes;
}

// A picture with a red left column, so a turn shows where it went.
QByteArray MarkedPNG(int aWidth, int aHeight) {
    // One column in one colour is enough to tell the four directions apart: after a turn the red
    // line lies along exactly one edge.
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < aHeight; ++y)
        image.setPixel(0, y, qRgb(255, 0, 0));
    return Encoded(image, "PNG");
}

// Gives an empty string when the attribute is missing or cannot be read, since getxattr then
// returns -1. One byte of the array is held back, so a value of more than 511 bytes also counts as
// unreadable.
QString OriginMark(const QString& aPath) {
    char value[512] = {};
    const ssize_t size =
        getxattr(QFile::encodeName(aPath).constData(), "user.xdg.origin.url", value, sizeof(value) - 1);
    return size > 0 ? QString::fromUtf8(value, size) : QString();
}

// A panel whose scroll box is 800 by 500, as the image viewer tab would have it.
class ImageViewerPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window is the panel's parent and deletes it, so the fixture has no TearDown and must
        // not delete FPanel itself.
        FPanel = new TImageViewerPanel(&FWindow);
        FPanel->AfterCreation();
        // Of the 528 pixels of height, 28 go to the rest of the panel and 500 stay for the scroll
        // box.
        FWindow.resize(800, 528);
        FPanel->setGeometry(0, 0, 800, 528);
        FWindow.show();
        // Lays the panel out now instead of at the next layout event. The exact box size is
        // asserted because the zooms expected below, such as 417, follow from it.
        FPanel->layout()->activate();
        ASSERT_TRUE(SpinUntil([this] { return FPanel->ScrollBox()->size() == QSize(800, 500); }))
            << FPanel->ScrollBox()->width() << "x" << FPanel->ScrollBox()->height();
    }

    // Sets the name and the origin before the bytes, so a later save has both. False means either
    // that the bytes were refused at once or that no picture was decoded before the wait ran out.
    bool Load(const QByteArray& aBytes, const QString& aName = QStringLiteral("picture.png")) {
        FPanel->SetFileName(aName);
        FPanel->SetOrigin(QStringLiteral("https://photos.example/") + aName);
        return FPanel->LoadFromBytes(aBytes, QString()) && SpinUntil([this] { return FPanel->Decoded(); });
    }
    // The count runs from the panel's creation and the load itself is render 1, so the first turn
    // after a load waits for 2. Asking for at least aCount lets an extra render pass.
    bool WaitForRenders(int aCount) {
        return SpinUntil([this, aCount] { return FPanel->RenderCount() >= aCount; });
    }

    QWidget FWindow;
    TImageViewerPanel* FPanel = nullptr;
};

// Colour is the value expected at pixel (2, 1), a point that lies inside even the smallest fixture
// of 5 by 3.
struct TFormatCase {
    const char* Name;
    QByteArray Bytes;
    QSize Size;
    QRgb Colour;
};

TEST_F(ImageViewerPanelTest, EachFormatOpensAtTheZoomThatFits) {
    // A fresh panel per format: each is loaded once.
    const TFormatCase cases[] = {
        {"still.png", Fixture("still.png"), {6, 4}, qRgb(0x33, 0x66, 0xcc)},
        {"still.jpg", Fixture("still.jpg"), {6, 4}, qRgb(0x33, 0x66, 0xcc)},
        {"still.webp", Fixture("still.webp"), {6, 4}, qRgb(0x33, 0x66, 0xcc)},
        {"three.gif", Fixture("three.gif"), {5, 3}, qRgb(255, 0, 0)},
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(c.Bytes.isEmpty());
        // This panel stands beside the fixture's own one in the same window, and is deleted at the
        // end of the round so that the next format starts with no picture and no earlier zoom.
        TImageViewerPanel* panel = new TImageViewerPanel(&FWindow);
        panel->AfterCreation();
        panel->setGeometry(0, 0, 800, 528);
        panel->show();
        panel->layout()->activate();
        ASSERT_TRUE(panel->LoadFromBytes(c.Bytes, QString()));
        ASSERT_TRUE(SpinUntil([panel] { return panel->Decoded(); }));
        EXPECT_EQ(panel->ImageSize(), c.Size);
        // The zoom counts in thousandths, so 1000 is 100 %.
        EXPECT_EQ(panel->Zoom(), 1000); // small pictures keep their size
        EXPECT_EQ(panel->ShownSize(), c.Size);
        const QRgb pixel = panel->Bitmap().pixel(2, 1);
        // Lossy compression shifts colours a little, so each channel may be off by 8.
        EXPECT_NEAR(qRed(pixel), qRed(c.Colour), 8);
        EXPECT_NEAR(qGreen(pixel), qGreen(c.Colour), 8);
        EXPECT_NEAR(qBlue(pixel), qBlue(c.Colour), 8);
        delete panel;
    }
}

TEST_F(ImageViewerPanelTest, TurnsKeepTheZoomAndFourTurnsGiveTheUprightPicture) {
    ASSERT_TRUE(Load(MarkedPNG(1600, 1200)));
    // The height decides: 500 / 1200 gives 416.67, rounded to 417, while the width would allow 800
    // / 1600, which is 500.
    ASSERT_EQ(FPanel->Zoom(), 417);
    // 1600 x 0.417 is 667.2 and 1200 x 0.417 is 500.4, both rounded to whole pixels.
    ASSERT_EQ(FPanel->ShownSize(), QSize(667, 500));

    FPanel->RotateRightBtnClick();
    ASSERT_TRUE(WaitForRenders(2));
    EXPECT_EQ(FPanel->ImageSize(), QSize(1200, 1600));
    // Fitting the turned picture again would divide 500 by 1600 and give a zoom of about 312, so
    // 417 can only be the old zoom kept. The shown size is therefore the earlier one with its
    // sides swapped.
    EXPECT_EQ(FPanel->Zoom(), 417) << "a turn does not fit again";
    EXPECT_EQ(FPanel->ShownSize(), QSize(500, 667));
    // A quarter turn right brings the left column to the top.
    EXPECT_EQ(FPanel->Bitmap().pixel(600, 0), qRgb(255, 0, 0));
    // The bottom row is the former right column, which was blue.
    EXPECT_EQ(FPanel->Bitmap().pixel(600, 1599), qRgb(0, 0, 255));

    // Each turn waits for its own render, 3 to 5, before the next click, so the bitmap read after
    // the loop is the one from the fourth turn.
    for (int turn = 0; turn < 3; ++turn) {
        FPanel->RotateRightBtnClick();
        ASSERT_TRUE(WaitForRenders(3 + turn));
    }
    EXPECT_EQ(FPanel->ImageSize(), QSize(1600, 1200));
    EXPECT_EQ(FPanel->Bitmap().pixel(0, 600), qRgb(255, 0, 0));

    FPanel->RotateLeftBtnClick();
    // Render 6 is the load, four turns right and this turn left.
    ASSERT_TRUE(WaitForRenders(6));
    // A quarter turn left brings the left column to the bottom.
    EXPECT_EQ(FPanel->Bitmap().pixel(600, 1599), qRgb(255, 0, 0));
}

TEST_F(ImageViewerPanelTest, TransparentAreasShowWhite) {
    // The right half stays fully transparent, with all its channels at zero. Merely dropping the
    // alpha would show it black, so white at (30, 5) proves that a white ground was painted under
    // the picture.
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(0, 128, 0));
    ASSERT_TRUE(Load(Encoded(image, "PNG")));
    EXPECT_EQ(FPanel->Bitmap().pixel(5, 5), qRgb(0, 128, 0));
    EXPECT_EQ(FPanel->Bitmap().pixel(30, 5), qRgb(255, 255, 255));
}

TEST_F(ImageViewerPanelTest, TheAnimationAdvancesToItsNextFrame) {
    // Connected before the load, so that the very first frame is recorded too. Each entry is the
    // colour of one drawn frame at pixel (2, 1).
    std::vector<QRgb> shown;
    QObject::connect(FPanel, &TImageViewerPanel::ImageDrawn,
                     [this, &shown] { shown.push_back(FPanel->Bitmap().pixel(2, 1)); });
    ASSERT_TRUE(Load(Fixture("three.gif"), QStringLiteral("three.gif")));
    // The first frame stays 0.1 s, the second 0.02 s, the third 10 s: green or blue follows red.
    ASSERT_TRUE(SpinUntil([&shown] { return shown.size() >= 2; }));
    EXPECT_EQ(shown[0], qRgb(255, 0, 0));
    // A frame of 0.02 s may be passed over when the event loop is late, and blue is then the
    // second one drawn.
    EXPECT_TRUE(shown[1] == qRgb(0, 255, 0) || shown[1] == qRgb(0, 0, 255));
    EXPECT_EQ(FPanel->Zoom(), 1000) << "frames keep the zoom";
}

TEST_F(ImageViewerPanelTest, AnUnreadablePictureLeavesTheTabEmpty) {
    // True only says that the bytes were taken for decoding. That they hold no picture shows
    // later, when the panel goes idle without a decoded picture.
    ASSERT_TRUE(FPanel->LoadFromBytes("no picture at all", QStringLiteral("image/png")));
    // The worker answers; nothing is taken.
    ASSERT_TRUE(SpinUntil([this] { return FPanel->Status() == TTabContentsPanel::StatusIdle; }));
    EXPECT_FALSE(FPanel->Decoded());
    EXPECT_TRUE(FPanel->Bitmap().isNull());
}

TEST_F(ImageViewerPanelTest, SaveWritesTheLoadedBytesWithTheirOriginAlsoAfterATurn) {
    const QByteArray bytes = MarkedPNG(40, 30);
    ASSERT_TRUE(Load(bytes));
    // The turn comes before the save on purpose: it changes the bitmap, and the file must still
    // hold the loaded bytes.
    FPanel->RotateRightBtnClick();
    ASSERT_TRUE(WaitForRenders(2));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("picture.png"));
    // The file does not exist yet, so this save has nothing to replace.
    ASSERT_TRUE(FPanel->SaveToFile(path).Saved);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Equal bytes mean that the picture was not encoded again from the turned bitmap.
    EXPECT_EQ(saved.readAll(), bytes);
    EXPECT_EQ(OriginMark(path), QStringLiteral("https://photos.example/picture.png"));

    // Replacing asks first; yes writes.
    QStringList asked;
    // The question gets the full path. The list must hold it exactly once, so the panel asks a
    // single time for each file it replaces.
    FPanel->SaveAction().SetReplaceQuestion([&asked](const QString& aFileName) {
        asked << aFileName;
        return true;
    });
    EXPECT_TRUE(FPanel->SaveToFile(path).Saved);
    EXPECT_EQ(asked, QStringList {path});
}

TEST_F(ImageViewerPanelTest, ASaveIntoAFolderThatTakesNoFileTellsTheUser) {
    ASSERT_TRUE(Load(MarkedPNG(40, 30)));
    QStringList reports;
    // Takes the place of the usual failure message and collects the file names instead.
    FPanel->SaveAction().SetFailureReport(
        [&reports](const QString& aFileName, const QString& /*aError*/) { reports << aFileName; });
    QTemporaryDir folder;
    const QString readOnly = QDir(folder.path()).filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Without the owner's write permission no file can be created in the folder. The execute
    // permission stays so that the folder can still be entered.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The superuser writes into read-only folders; a folder that is a file refuses everybody.
    const QString target = geteuid() == 0
                               ? QDir(folder.path()).filePath(QStringLiteral("picture.png/inside.png"))
                               : QDir(readOnly).filePath(QStringLiteral("picture.png"));
    // The empty file picture.png takes the place of a folder, so the path picture.png/inside.png
    // can never be created.
    if (geteuid() == 0) {
        QFile blocker(QDir(folder.path()).filePath(QStringLiteral("picture.png")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(FPanel->SaveToFile(target).Saved);
    EXPECT_EQ(reports, QStringList {target});
    EXPECT_FALSE(QFile::exists(target));
    // Gives the write permission back before the temporary folder is cleared away at the end of
    // the test.
    static_cast<void>(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
}

TEST_F(ImageViewerPanelTest, FullScreenShowsThePictureAloneUntilAKeyIsReleased) {
    ASSERT_TRUE(Load(MarkedPNG(100, 100)));
    FPanel->FullScreenBtnClick();
    // The viewer object outlives its form: after the view closes, the same pointer is asked again
    // and Form() is null until the next click.
    TFSImageViewer* viewer = FPanel->FullScreenViewer();
    ASSERT_TRUE(viewer->ShowingForm());
    TFSImage* form = viewer->Form();
    // The picture's rectangle is empty until the form has been laid out on the screen.
    ASSERT_TRUE(SpinUntil([form] { return !form->PictureRect().isEmpty(); }));
    const QSize screen = form->size();
    // The height limits a square on a screen that is wider than high. At 1920 by 1080 the picture
    // is 1080 on each side and starts at 420, which is (1920 - 1080) / 2.
    EXPECT_EQ(form->PictureRect().height(), screen.height());
    EXPECT_EQ(form->PictureRect().width(), screen.height()) << "a square stays square";
    EXPECT_EQ(form->PictureRect().left(), (screen.width() - screen.height()) / 2);

    // Frames and turns are drawn there while it shows.
    const int rendersBefore = FPanel->RenderCount();
    FPanel->RotateRightBtnClick();
    ASSERT_TRUE(WaitForRenders(rendersBefore + 1));
    EXPECT_TRUE(viewer->ShowingForm());

    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(form, &press);
    EXPECT_TRUE(viewer->ShowingForm()) << "the press alone keeps it";
    QApplication::sendEvent(form, &release);
    // The form goes away through the event loop, not inside sendEvent, so both its hiding and the
    // cleared pointer are waited for.
    ASSERT_TRUE(SpinUntil([viewer] { return !viewer->ShowingForm() && viewer->Form() == nullptr; }));

    // The next click opens a new view; a click closes it.
    FPanel->FullScreenBtnClick();
    ASSERT_TRUE(viewer->ShowingForm());
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // For the mouse the press alone closes the view, unlike a key, which closes it on release.
    QApplication::sendEvent(viewer->Form(), &click);
    ASSERT_TRUE(SpinUntil([viewer] { return viewer->Form() == nullptr; }));
}

// A picture of single red and blue pixels in a checker board: shrunk smoothly it turns purple,
// shrunk plainly it keeps pure colours.
QByteArray CheckerPNG(int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
            image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return Encoded(image, "PNG");
}

// The share of aLabel's picture that mixes red and blue, in percent.
int BlendedPercent(const QLabel* aLabel) {
    // A missing label or an empty picture gives -1, which fails the checks for more than 90 as
    // well as those for exactly 0.
    const QImage shown = aLabel != nullptr ? aLabel->pixmap().toImage() : QImage();
    if (shown.isNull())
        return -1;
    qint64 blended = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            // Pure red has no blue and pure blue no red, so only a mixed pixel passes both limits.
            // A block of two red and two blue pixels averages to about 127 in each channel.
            blended += qRed(pixel) > 40 && qBlue(pixel) > 40 ? 1 : 0;
        }
    // The division drops the fraction: 3999 mixed pixels out of 400000 still count as 0 percent.
    return static_cast<int>(blended * 100 / (qint64(shown.width()) * shown.height()));
}

// The hub's "High quality image viewer" chooses smooth or plain stretching, in the tab and in its
// full-screen view, and a change reaches the open viewer when the tab reads its settings again.
TEST_F(ImageViewerPanelTest, TheHighQualitySettingReachesTheOpenViewersDrawing) {
    TDownloadManager hub(nullptr, nullptr, {});
    hub.SetStatus(TDownloadManager::DMSTATUS_READY);
    FPanel->SetDownloadManager(&hub);
    // Declared after the hub, so it runs first, also when an assertion leaves the test early. The
    // panel lives on in the fixture and must not keep a pointer to a hub that is gone.
    const auto forget = qScopeGuard([this] { FPanel->SetDownloadManager(nullptr); });
    // A failed assertion in here leaves only the lambda, and the test goes on after the call.
    const auto setHQ = [&hub](bool aValue) {
        static_cast<void>(hub.Settings().SetValue(u"HQImageViewer", TSettingValue(aValue)));
        ASSERT_EQ(hub.Settings().Values().HQImageViewer, aValue);
    };
    // At half size each shown pixel stands for a block of 2 by 2, always two red and two blue.
    // Smooth shrinking therefore mixes nearly everywhere, while plain shrinking picks one pure
    // pixel.
    ASSERT_TRUE(Load(CheckerPNG(1600, 1000)));
    const auto* shown = FPanel->findChild<QLabel*>(QStringLiteral("Image"));
    ASSERT_EQ(FPanel->ShownSize(), QSize(800, 500)) << "shrunk to half";
    EXPECT_GT(BlendedPercent(shown), 90) << "smooth by default";

    setHQ(false);
    EXPECT_GT(BlendedPercent(shown), 90) << "drawn again only when the tab reads its settings";
    FPanel->UpdateCfg();
    EXPECT_EQ(BlendedPercent(shown), 0);

    FPanel->FullScreenBtnClick();
    TFSImage* form = FPanel->FullScreenViewer()->Form();
    ASSERT_NE(form, nullptr);
    const auto* picture = form->findChild<QLabel*>();
    ASSERT_TRUE(SpinUntil([form] { return !form->PictureRect().isEmpty(); }));
    // The picture has to be shrunk here as well, since the checker board tells smooth from plain
    // only when pixels are merged.
    ASSERT_LT(form->PictureRect().width(), 1600) << "the screen is smaller than the picture";
    EXPECT_EQ(BlendedPercent(picture), 0) << "the full-screen view opens plain";
    setHQ(true);
    // The one call on the panel also redraws the open full-screen view, which has no settings call
    // of its own in this test.
    FPanel->UpdateCfg();
    EXPECT_GT(BlendedPercent(picture), 90) << "and follows the setting while it shows";
    form->close();
}

} // namespace
