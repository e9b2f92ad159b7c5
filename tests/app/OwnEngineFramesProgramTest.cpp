// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a frame-set page whose right frame holds an inline frame shows each page in
// its own colour in its box, and a click on a link inside the left frame loads its target in that
// frame while the rest of the page stays.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

// Rows of the page area looked at, under the window's bars.
constexpr int PageBandTop = 200;
constexpr int PageBandHeight = 300;
// The left frame's width in the frame set.
constexpr int LeftFrameWidth = 300;

class OwnEngineFramesProgramTest : public TOwnEngineProgramTest {
protected:
    // The peer's page of aBody, as an address relative to the peer (Page gives it absolute).
    [[nodiscard]] static QString Path(const QString& aBody) {
        return QStringLiteral("/html?b=") + QString::fromLatin1(QUrl::toPercentEncoding(aBody));
    }
    // Colour names, so that no "#" has to survive the addresses' several encodings.
    [[nodiscard]] static QString Tinted(const char* aColour, const QString& aContent = {}) {
        return QStringLiteral("<body style=\"margin:0;background:%1\">%2</body>")
            .arg(QLatin1String(aColour), aContent);
    }
};

// How many pixels of aColour the window shows anywhere.
int CountInWindow(const QImage& aScreen, const QRect& aWindow, QRgb aColour) {
    int count = 0;
    for (int y = std::max(0, aWindow.top()); y <= aWindow.bottom() && y < aScreen.height(); y += 2)
        for (int x = std::max(0, aWindow.left()); x <= aWindow.right() && x < aScreen.width(); x += 2)
            count += (aScreen.pixel(x, y) & 0xFFFFFF) == aColour ? 1 : 0;
    return count;
}

// How many pixels of aColour lie in the columns [aLeft, aRight] of the page band.
int CountInBand(const QImage& aScreen, int aWindowTop, int aLeft, int aRight, QRgb aColour) {
    int count = 0;
    for (int y = aWindowTop + PageBandTop;
         y < aWindowTop + PageBandTop + PageBandHeight && y < aScreen.height(); y += 2)
        for (int x = std::max(0, aLeft); x <= aRight && x < aScreen.width(); x += 2)
            count += (aScreen.pixel(x, y) & 0xFFFFFF) == aColour ? 1 : 0;
    return count;
}

TEST_F(OwnEngineFramesProgramTest, FramesShowTheirPagesAndALinkLoadsInItsFrame) {
    const QString green = Tinted("lime");
    // The left page is one link that covers it, so that any point of the frame is on the link.
    const QString left = Tinted("red", QStringLiteral("<a href=\"%1\" style=\"display:block;height:3000px\">"
                                                      "to green</a>")
                                           .arg(Path(green).toHtmlEscaped()));
    const QString right =
        Tinted("blue", QStringLiteral("<iframe name=\"inner\" src=\"%1\" width=\"200\" height=\"150\" "
                                      "frameborder=\"0\"></iframe>")
                           .arg(Path(Tinted("yellow")).toHtmlEscaped()));
    const QString frameset =
        QStringLiteral("<html><head><title>frames</title></head><frameset cols=\"%1,*\">"
                       "<frame name=\"left\" src=\"%2\" frameborder=\"0\">"
                       "<frame name=\"right\" src=\"%3\" frameborder=\"0\"></frameset></html>")
            .arg(LeftFrameWidth)
            .arg(Path(left).toHtmlEscaped(), Path(right).toHtmlEscaped());
    const QString address = Page(frameset);
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_GT(window.width(), LeftFrameWidth + 300);
    const int leftFrame = window.left() + LeftFrameWidth - 1;

    // Red in the left frame's columns, blue in the right frame's, the inline frame's yellow inside
    // the right frame.
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return CountInBand(aScreen, window.top(), window.left() + 20, leftFrame - 20, 0xFF0000) > 2000 &&
                   CountInBand(aScreen, window.top(), leftFrame + 250, window.right() - 30, 0x0000FF) >
                       2000 &&
                   CountInWindow(aScreen, window, 0xFFFF00) > 3000;
        },
        LimitMs);
    if (shown.isNull()) {
        // What the window showed instead, for the failure's reader.
        const QImage last = ScreenImage(FXServer.Display());
        EXPECT_TRUE(
            last.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-frames-failed.png"))));
        FAIL() << "the frames never showed: red "
               << CountInBand(last, window.top(), window.left() + 20, leftFrame - 20, 0xFF0000) << " blue "
               << CountInBand(last, window.top(), leftFrame + 250, window.right() - 30, 0x0000FF)
               << " yellow " << CountInWindow(last, window, 0xFFFF00) << " window " << window.left() << ","
               << window.top() << " " << window.width() << "x" << window.height() << "\n"
               << FOutput.constData();
    }
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-frames.png"))));
    EXPECT_EQ(CountInBand(shown, window.top(), window.left() + 20, leftFrame - 20, 0x0000FF), 0)
        << "the right page stays out of the left frame";

    // A click inside the left frame: its link loads there; the top page and the right frame stay.
    const QPoint at(window.left() + LeftFrameWidth / 2, window.top() + PageBandTop + PageBandHeight / 2);
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    const QImage followed = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return CountInBand(aScreen, window.top(), window.left() + 20, leftFrame - 20, 0x00FF00) > 2000 &&
                   CountInBand(aScreen, window.top(), leftFrame + 250, window.right() - 30, 0x0000FF) > 2000;
        },
        LimitMs);
    ASSERT_FALSE(followed.isNull()) << "the link did not load in its frame\n" << FOutput.constData();
    EXPECT_TRUE(
        followed.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-frame-link.png"))));
    EXPECT_FALSE(FOutput.contains(QStringLiteral("follows").toUtf8())) << "the tab did not load it as a page";

    FWatcher->Close(FWindows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

} // namespace
