// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: an inline frame that scrolls as needed, holding a page taller than itself,
// shows the vertical bar alone. The page is laid out again in the room the bar leaves, so nothing
// reaches under a horizontal bar.

#include <optional>

#include <QImage>
#include <QRect>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr int FrameWidth = 300;
constexpr int FrameHeight = 200;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Blue = 0x0000FF;

// The extent of aRgb inside aWindow; null when there is none.
QRect ExtentOf(const QImage& aScreen, const QRect& aWindow, QRgb aRgb) {
    QRect extent;
    for (int y = std::max(0, aWindow.top()); y <= aWindow.bottom() && y < aScreen.height(); ++y)
        for (int x = std::max(0, aWindow.left()); x <= aWindow.right() && x < aScreen.width(); ++x)
            if (RgbAt(aScreen, {x, y}) == aRgb)
                extent = extent.united(QRect(x, y, 1, 1));
    return extent;
}

class OwnEngineTallFrameProgramTest : public TOwnEngineProgramTest {};

TEST_F(OwnEngineTallFrameProgramTest, ATallPageInAFrameShowsTheVerticalBarAlone) {
    const QString inner =
        QStringLiteral("<body style=\"margin:0;background:red\"><div style=\"height:3000px\">"
                       "a tall page</div></body>");
    const QString top =
        QStringLiteral("<body style=\"margin:20px;background:blue\"><iframe src=\"%1\" "
                       "width=\"%2\" height=\"%3\" scrolling=\"auto\" frameborder=\"0\">"
                       "</iframe></body>")
            // In one pass: the inner address holds "%" escapes of its own.
            .arg(Page(inner).toHtmlEscaped(), QString::number(FrameWidth), QString::number(FrameHeight));
    const QRect window = StartLaidOut(Page(top));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();

    // The red page fills its frame but for the bar at its right: it reaches the frame's foot, where
    // the blue top page goes on, and stops short of the frame's right edge, where the bar is.
    QRect red;
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            red = ExtentOf(aScreen, window, Red);
            return red.width() > FrameWidth / 2 && red.height() > FrameHeight / 2 &&
                   RgbAt(aScreen, {red.right() + 1, red.center().y()}) != Blue;
        },
        LimitMs);
    if (shown.isNull()) {
        Save(ScreenImage(FXServer.Display()), "own-engine-tall-frame-failed.png");
        FAIL() << "the frame's page never showed with its bar\n" << FOutput.constData();
    }
    Save(shown, "own-engine-tall-frame.png");
    const int bar = FrameWidth - red.width();
    EXPECT_GT(bar, 8) << "the vertical bar takes the frame's right edge";
    EXPECT_LT(bar, 40);
    EXPECT_EQ(red.height(), FrameHeight) << "no horizontal bar takes the frame's foot";
    EXPECT_EQ(RgbAt(shown, {red.center().x(), red.bottom() + 1}), Blue)
        << "the top page right below the frame";
    EXPECT_NE(RgbAt(shown, {red.right() + bar / 2, red.bottom() - 2}), Red)
        << "the bar reaches down to the foot of the frame";
}

} // namespace
