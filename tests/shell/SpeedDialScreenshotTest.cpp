// The speed dial drawn by a real X server (Xvfb): a second run of this test program shows it there,
// on a hub with entries, and saves its picture beside the build.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include "../app/XServer.h"
#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "shell/GDISpeedDialItem.h"
#include "shell/SpeedDialPanel.h"
#include "storage/SpeedDialItem.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

const char* const FolderVariable = "CORVALUNE_SPEED_DIAL_SCREENSHOT_DIR";
// Only keeps a broken run from hanging; the run ends long before.
constexpr int RunLimitMs = 120000;
constexpr QSize WindowSize {1000, 700};

QString PictureFile(const QString& aFolder) {
    return aFolder + u"/speed-dial.png"_s;
}

QByteArray BitmapFile(QColor aColour) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST(SpeedDialScreenshot, SpeedDialIsDrawnUnderXvfb) {
    const TXServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    const QString folder = TestPath(CORVALUNE_BUILD_DIR) + u"/screenshots"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::remove(PictureFile(folder));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, server.Display());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(QString::fromLatin1(FolderVariable), folder);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {u"--gtest_filter=SpeedDialScreenshot.ChildProcessShowAndSave"_s});
    ASSERT_TRUE(run.waitForFinished(RunLimitMs));
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.constData();
    ASSERT_EQ(run.exitCode(), 0) << output.constData();

    const QImage picture(PictureFile(folder));
    ASSERT_EQ(picture.size(), WindowSize);
    // Large tiles in a 4 x 3 grid: margins (1000 - 1100) / 2 = -50 and (700 - 680) / 2 = 10, so the
    // first tile starts at (-30, 30) and its red favicon sits in its middle; the second is empty and
    // its centre shows the plus sign in black.
    EXPECT_EQ(picture.pixel(95, 125), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(365, 120), qRgb(0, 0, 0));
    // Between the tiles the white page shows.
    EXPECT_EQ(picture.pixel(230, 15), qRgb(255, 255, 255));
}

// Run by the test above, on the X server it started.
TEST(SpeedDialScreenshot, ChildProcessShowAndSave) {
    const QString folder = qEnvironmentVariable(FolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    TStoreHub store({});
    ASSERT_TRUE(store.Ready());
    TDownloadManager* hub = store.Hub();
    ASSERT_TRUE(hub->Settings().SetValue(u"SpeedDialItemSize", int32_t(2)));
    ASSERT_TRUE(hub->Settings().SetValue(u"SpeedDialItemAlfa", int32_t(255)));
    // Only the entries below: the store's own first entries go.
    ASSERT_TRUE(hub->SetSpeedDialList({}));
    ASSERT_TRUE(hub->SetSpeedDialInfo(0, u"https://alpha.example/"_s, u"Alpha"_s, {}, BitmapFile(Qt::red), {},
                                      TSpeedDialItem::USEDIMG_FAVICON));
    ASSERT_TRUE(hub->SetSpeedDialInfo(2, u"https://beta.example/a/long/address/of/a/page"_s, QString(),
                                      BitmapFile(Qt::blue), {}, {}, TSpeedDialItem::USEDIMG_SNAPSHOT));
    ASSERT_TRUE(hub->SetSpeedDialInfo(6, u"https://gamma.example/"_s,
                                      u"Gamma, whose caption is far too long for one line of its tile"_s, {},
                                      BitmapFile(Qt::darkGreen), {}, TSpeedDialItem::USEDIMG_FAVICON));

    TSpeedDialPanel panel;
    panel.setWindowTitle(u"Speed dial"_s);
    panel.AfterConstruction();
    panel.resize(WindowSize);
    panel.SetDownloadManager(hub);
    panel.AfterCreation();
    panel.ShowSpeedDial();
    panel.show();
    ASSERT_TRUE(
        SpinUntil([&] { return panel.windowHandle() != nullptr && panel.windowHandle()->isExposed(); }));
    ASSERT_EQ(panel.size(), WindowSize);
    ASSERT_TRUE(panel.grab().toImage().save(PictureFile(folder), "PNG"));
}

} // namespace
