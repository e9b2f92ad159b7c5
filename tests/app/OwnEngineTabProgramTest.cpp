// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: the tab shows the page's icon; a link without a type whose answer is a zip
// file lands in the downloads folder while the page stays; the page menu inside a frame opens the
// frame's page in a tab of its own and opens the DOM inspector.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

// A point of the page area, under the window's bars.
constexpr int PageTop = 250;
// The tabs and the button bar lie within this many rows of the window's top.
constexpr int BarsHeight = 80;
// The frames' background.
constexpr QRgb Yellow = 0xFFFF00;
// The empty zip file the peer sends.
const QByteArray EmptyZip = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

class OwnEngineTabProgramTest : public TOwnEngineProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TOwnEngineProgramTest::SetUp());
        // The downloads window would stand over the page.
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("ShowDownloadForm"), 0));
        FDownloads = MakeDownloadsFolder(FHome.path());
        ASSERT_FALSE(FDownloads.isEmpty());
    }

    [[nodiscard]] QString Peer(const QString& aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FPeer.Port(QStringLiteral("http"))).arg(aPath);
    }
    // The page menu at aAt, once the document asked for it with aFlags; aKey picks its item. The
    // holding page is laid out once its frame's page is parsed, but the frame takes no click until
    // its own layout, which aFrameColour showing at aAt tells.
    [[nodiscard]] bool MenuItem(QPoint aAt, QRgb aFrameColour, const QString& aFlags, const QString& aKey) {
        const QImage shown = WaitForProgramScreen(
            FProcess, [&](const QImage& aScreen) { return RgbAt(aScreen, aAt) == aFrameColour; }, LimitMs);
        return !shown.isNull() && ClickAt(aAt, 3) && WaitForLog(QStringLiteral("context menu ") + aFlags) &&
               Xdotool({QStringLiteral("key"), aKey}) &&
               Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
    // A frame page of aColour 300 pixels high across the top of the page.
    [[nodiscard]] QString FramedPage(const QString& aFrame) const {
        return Page(QStringLiteral("<body style=\"margin:0\"><iframe name=\"main\" src=\"%1\" width=\"2000\" "
                                   "height=\"400\" frameborder=\"0\"></iframe></body>")
                        .arg(aFrame.toHtmlEscaped()));
    }

    QString FDownloads;
};

// How many pixels of aColour the rows [aTop, aBottom) of the window's columns show.
int CountInRows(const QImage& aScreen, const QRect& aWindow, int aTop, int aBottom, QRgb aColour) {
    int count = 0;
    for (int y = std::max(0, aTop); y < aBottom && y < aScreen.height(); ++y)
        for (int x = std::max(0, aWindow.left()); x <= aWindow.right() && x < aScreen.width(); ++x)
            count += (aScreen.pixel(x, y) & 0xFFFFFF) == aColour ? 1 : 0;
    return count;
}

TEST_F(OwnEngineTabProgramTest, TheTabShowsThePagesIcon) {
    // A red 16 by 16 icon; nothing else of the window is red.
    const QString page = Page(QStringLiteral("<html><head><title>icon</title><link rel=\"icon\" href=\"%1\">"
                                             "</head><body><p>a page with an icon</p></body></html>")
                                  .arg(Peer(QStringLiteral("/box.png?w=16&h=16&c=ff0000")).toHtmlEscaped()));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return CountInRows(aScreen, window, window.top(), window.top() + BarsHeight, 0xFF0000) >= 100;
        },
        LimitMs);
    if (shown.isNull()) {
        const QImage last = ScreenImage(FXServer.Display());
        static_cast<void>(
            last.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-tab-no-icon.png"))));
        FAIL() << "no icon on the tab\n" << FOutput.constData();
    }
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-tab-icon.png"))));
    // Only the tab shows it: the page itself is not red.
    EXPECT_EQ(CountInRows(shown, window, window.top() + BarsHeight, window.bottom(), 0xFF0000), 0);
}

TEST_F(OwnEngineTabProgramTest, ALinkToAZipLandsInTheDownloadsAndThePageStays) {
    const QString archive = Peer(QStringLiteral("/archive"));
    const QString page = Page(QStringLiteral("<body style=\"margin:0\"><a href=\"%1\" style=\"display:block;"
                                             "width:3000px;height:3000px\">archive</a></body>")
                                  .arg(archive.toHtmlEscaped()));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(ClickAt({window.left() + window.width() / 2, window.top() + PageTop}, 1));
    ASSERT_TRUE(WaitForLog(QStringLiteral("went to the downloads; the page before it stays")))
        << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("shows \"%1\" again").arg(page))) << FOutput.constData();
    // The file arrives whole in the downloads folder.
    const QDeadlineTimer deadline(LimitMs);
    QByteArray saved;
    while (!deadline.hasExpired() && saved != EmptyZip) {
        for (const QString& name : QDir(FDownloads).entryList(QDir::Files)) {
            QFile file(QDir(FDownloads).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                saved = file.readAll();
        }
        FWatcher->Drain(250);
    }
    EXPECT_EQ(saved, EmptyZip) << QDir(FDownloads).entryList().join(u' ').toStdString() << "\n"
                               << FOutput.constData();
    EXPECT_FALSE(FOutput.contains(QStringLiteral("laid out \"%1\"").arg(archive).toUtf8()));
}

TEST_F(OwnEngineTabProgramTest, TheMenuInAFrameOpensTheFrameInATabOfItsOwn) {
    const QString frame =
        Page(QStringLiteral("<body style=\"margin:0;background:yellow\"><p>framed</p></body>"));
    const QString page = FramedPage(frame);
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    // Page, frame and served page: "Open frame in a new tab" leads the menu.
    ASSERT_TRUE(MenuItem({window.left() + 200, window.top() + PageTop}, Yellow, QStringLiteral("0x1880"),
                         QStringLiteral("Down")))
        << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(frame))) << FOutput.constData();
}

TEST_F(OwnEngineTabProgramTest, TheMenuInAFrameOpensTheInspector) {
    const QString page =
        FramedPage(Page(QStringLiteral("<body style=\"margin:0;background:yellow\"><p>framed</p></body>")));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    // "Inspect element" ends the menu.
    ASSERT_TRUE(MenuItem({window.left() + 200, window.top() + PageTop}, Yellow, QStringLiteral("0x1880"),
                         QStringLiteral("Up")))
        << FOutput.constData();
    // The inspector shows the page that holds the frame.
    EXPECT_TRUE(WaitForLog(QStringLiteral("inspector opens for document"))) << FOutput.constData();
}

} // namespace
