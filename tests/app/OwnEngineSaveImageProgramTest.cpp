// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a right click on the image an OBJECT shows offers "Save image" in the page's
// menu, and on a page's background image "Save background image"; choosing either hands the
// image's address to the downloads. The click and the keys go
// through the X server's test extension (xdotool); a picture of the menu goes to the build
// folder's screenshots.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr QRgb ObjectRed = 0xFF0000;
// The menu item "Save image" (TDocMenuItem::SaveImage), as the program logs it.
constexpr int SaveImageItem = 24;
constexpr int SaveBackgroundImageItem = 25;

using OwnEngineSaveImageProgramTest = TOwnEngineProgramTest;

TEST_F(OwnEngineSaveImageProgramTest, TheImageOfAnObjectIsSavedFromThePageMenu) {
    const QString image = QStringLiteral("http://127.0.0.1:%1/box.png?w=160&h=100&c=ff0000")
                              .arg(FPeer.Port(QStringLiteral("http")));
    const QString body =
        QStringLiteral(
            "<body style=\"margin:0;background:#ffffff\"><p>an object:</p>"
            "<object data=\"%1\" type=\"image/png\" width=\"160\" height=\"100\">no picture</object>"
            "</body>")
            .arg(image.toHtmlEscaped());
    const QString address = QStringLiteral("http://127.0.0.1:%1/html?b=%2")
                                .arg(FPeer.Port(QStringLiteral("http")))
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(body)));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QImage page = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return ColourBox(aScreen, window, ObjectRed).size() == QSize(160, 100);
        },
        LimitMs);
    ASSERT_FALSE(page.isNull()) << "the object's image never showed\n" << FOutput.constData();

    // A right click on the picture: the menu offers to save it.
    const QRect picture = ColourBox(page, window, ObjectRed);
    const QPoint at = picture.topLeft() + QPoint(20, 20);
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("context menu 0x"))) << FOutput.constData();
    const QImage menu = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return (aScreen.pixel(at.x() + 30, at.y() + 30) & 0xFFFFFF) != ObjectRed;
        },
        LimitMs);
    ASSERT_FALSE(menu.isNull()) << "no menu over the picture\n" << FOutput.constData();
    EXPECT_TRUE(
        menu.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-save-image-menu.png"))));

    // Search in page, print, allow automatic reload, view source, save source, then save image; the
    // keys wait for the menu.
    ASSERT_FALSE(FWatcher->WaitForPopups(1, LimitMs).empty()) << FOutput.constData();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("menu item %1").arg(SaveImageItem))) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("downloads \"%1\"").arg(image))) << FOutput.constData();
}

TEST_F(OwnEngineSaveImageProgramTest, ThePagesBackgroundImageIsSavedFromThePageMenu) {
    const QString image = QStringLiteral("http://127.0.0.1:%1/box.png?w=50&h=50&c=ff0000")
                              .arg(FPeer.Port(QStringLiteral("http")));
    const QString body =
        QStringLiteral("<body style=\"margin:0;background:url(%1)\"><p>text over a picture</p>"
                       "</body>")
            .arg(image.toHtmlEscaped());
    const QString address = QStringLiteral("http://127.0.0.1:%1/html?b=%2")
                                .arg(FPeer.Port(QStringLiteral("http")))
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(body)));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QPoint at(window.center().x(), window.top() + 400);
    ASSERT_FALSE(WaitForProgramScreen(
                     FProcess,
                     [&](const QImage& aScreen) { return (aScreen.pixel(at) & 0xFFFFFF) == ObjectRed; },
                     LimitMs)
                     .isNull())
        << "the background image never showed\n"
        << FOutput.constData();

    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("context menu 0x"))) << FOutput.constData();
    ASSERT_FALSE(FWatcher->WaitForPopups(1, LimitMs).empty()) << FOutput.constData();
    Save(ScreenImage(FXServer.Display()), "own-engine-save-background-menu.png");
    // Search in page, print, allow automatic reload, view source, save source, then save background
    // image.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("menu item %1").arg(SaveBackgroundImageItem)))
        << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("downloads \"%1\"").arg(image))) << FOutput.constData();
}

} // namespace
