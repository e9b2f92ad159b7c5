// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a frame set whose left frame asks for scroll bars always shows both on its
// short page, while the right frame's long page hides them with overflow on its body; the program
// logs the frame-set page as laid out; and the address of a link under the pointer inside a frame
// shows at the foot of the top page, not of the frame.

#include <optional>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr int LeftFrameWidth = 300;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Blue = 0x0000FF;

// The pixels of aArea whose colour is not aRgb.
int CountOther(const QImage& aScreen, const QRect& aArea, QRgb aRgb) {
    int count = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            count += RgbAt(aScreen, {x, y}) != aRgb ? 1 : 0;
    return count;
}

// The pixels of aArea that differ between two screens.
int CountChanged(const QImage& aBefore, const QImage& aAfter, const QRect& aArea) {
    int count = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            count += RgbAt(aBefore, {x, y}) != RgbAt(aAfter, {x, y}) ? 1 : 0;
    return count;
}

// Where the frames lie on the screen: the red left page's box and the blue right page's, each the
// extent of its colour inside aWindow.
struct TFrameBoxes {
    QRect Left;
    QRect Right;
};

std::optional<TFrameBoxes> FindFrames(const QImage& aScreen, const QRect& aWindow) {
    QRect red;
    QRect blue;
    for (int y = std::max(0, aWindow.top()); y <= aWindow.bottom() && y < aScreen.height(); ++y)
        for (int x = std::max(0, aWindow.left()); x <= aWindow.right() && x < aScreen.width(); ++x) {
            const QRgb rgb = RgbAt(aScreen, {x, y});
            if (rgb == Red)
                red = red.united(QRect(x, y, 1, 1));
            else if (rgb == Blue)
                blue = blue.united(QRect(x, y, 1, 1));
        }
    if (red.width() < 100 || red.height() < 100 || blue.width() < 100 || blue.height() < 100)
        return std::nullopt;
    return TFrameBoxes {red, blue};
}

class OwnEngineFrameBarsProgramTest : public TOwnEngineProgramTest {
protected:
    [[nodiscard]] static QString Path(const QString& aBody) {
        return QStringLiteral("/html?b=") + QString::fromLatin1(QUrl::toPercentEncoding(aBody));
    }
};

TEST_F(OwnEngineFrameBarsProgramTest, FramesShowTheBarsTheyAskForAndTheTopPageTheirLinks) {
    // Colour names, so that no "#" has to survive the addresses' several encodings.
    const QString left = QStringLiteral("<body style=\"margin:0;background:red\">short</body>");
    const QString right = QStringLiteral("<body style=\"margin:0;background:blue;overflow:hidden\">"
                                         "<a href=\"/t.html\" style=\"display:block;"
                                         "height:3000px\">a long page of one link</a></body>");
    const QString frameset =
        QStringLiteral("<html><head><title>bars</title></head><frameset cols=\"%1,*\">"
                       "<frame name=\"left\" src=\"%2\" scrolling=\"yes\" frameborder=\"0\">"
                       "<frame name=\"right\" src=\"%3\" frameborder=\"0\"></frameset></html>")
            .arg(LeftFrameWidth)
            .arg(Path(left).toHtmlEscaped(), Path(right).toHtmlEscaped());
    const QString address = Page(frameset);
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("laid out \"%1\"").arg(address))) << FOutput.constData();

    // The left frame's page stops short of its frame's right and bottom edges by a bar each; the
    // right frame's page reaches the window's edge and the foot of the page area.
    std::optional<TFrameBoxes> frames;
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            frames = FindFrames(aScreen, window);
            return frames.has_value() && frames->Left.right() < frames->Right.left() - 8 &&
                   frames->Left.bottom() < frames->Right.bottom() - 8;
        },
        LimitMs);
    if (shown.isNull()) {
        const QImage last = ScreenImage(FXServer.Display());
        Save(last, "own-engine-frame-bars-failed.png");
        const std::optional<TFrameBoxes> seen = FindFrames(last, window);
        FAIL() << "the frames' bars never showed as asked: "
               << (seen ? QStringLiteral("red %1,%2 to %3,%4, blue %5,%6 to %7,%8")
                              .arg(seen->Left.left())
                              .arg(seen->Left.top())
                              .arg(seen->Left.right())
                              .arg(seen->Left.bottom())
                              .arg(seen->Right.left())
                              .arg(seen->Right.top())
                              .arg(seen->Right.right())
                              .arg(seen->Right.bottom())
                              .toStdString()
                        : std::string("no frames"))
               << "\n"
               << FOutput.constData();
    }
    Save(shown, "own-engine-frame-bars.png");
    const QRect l = frames->Left;
    const QRect r = frames->Right;
    EXPECT_EQ(l.left() + LeftFrameWidth, r.left()) << "the right frame starts where the left one's bar ends";
    const int middle = (r.top() + r.bottom()) / 2;
    EXPECT_GT(CountOther(shown, QRect(l.right() + 1, middle - 20, r.left() - l.right() - 1, 40), Red), 200)
        << "the left frame's vertical bar";
    EXPECT_GT(r.right(), window.right() - 8) << "no bar beside the long right page";

    // The pointer on the right frame's link: its address shows at the foot of the top page, over
    // the left frame, and nothing at the foot of the right frame.
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                         QString::number(r.left() + 200), QString::number(middle)}));
    const QRect topFoot(l.left(), r.bottom() - 14, 200, 15);
    const QRect frameFoot(r.left() + 60, r.bottom() - 14, 200, 15);
    const QImage hovered = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return CountChanged(shown, aScreen, topFoot) > 50; }, LimitMs);
    ASSERT_FALSE(hovered.isNull()) << "no link bar at the foot of the top page\n" << FOutput.constData();
    Save(hovered, "own-engine-frame-link-bar.png");
    EXPECT_EQ(CountOther(hovered, frameFoot, Blue), 0) << "the frame paints no bar of its own";

    FWatcher->Close(FWindows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

} // namespace
