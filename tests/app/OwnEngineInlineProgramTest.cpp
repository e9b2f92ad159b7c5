// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: lines of atomic boxes. A line holding only an inline-block is as high as its
// strut, so text wrapping after it starts a full line lower; touching inline-blocks wrap where
// they meet.

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr QRgb Blue = 0x0000FF;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Green = 0x00FF00;
constexpr QRgb Magenta = 0xFF00FF;
constexpr QRgb Cyan = 0x00FFFF;
constexpr QRgb Yellow = 0xFFFF00;

class OwnEngineInlineProgramTest : public TOwnEngineProgramTest {};

TEST_F(OwnEngineInlineProgramTest, LinesOfAtomicBoxes) {
    // Lines 20 pixels high. The first block: a box filling its first line, then text that wraps onto
    // a second line (white on white, so that only the block's colour shows). The second block:
    // three touching boxes 40 wide in a block 100 wide.
    const QString body = QStringLiteral(
        "<!DOCTYPE html><body style=\"margin:0;background:#ffffff;font:16px/20px sans-serif\">"
        "<div style=\"width:100px;background:#0000ff;color:#0000ff;margin-bottom:10px\"><span "
        "style=\"display:inline-block;width:100px;height:8px;background:#ff0000\"></span> ab</div>"
        "<div style=\"width:100px;background:#ffff00\"><span style=\"display:inline-block;width:40px;"
        "height:8px;background:#00ff00\"></span><span style=\"display:inline-block;width:40px;height:8px;"
        "background:#ff00ff\"></span><span style=\"display:inline-block;width:40px;height:8px;"
        "background:#00ffff\"></span></div></body>");
    const QRect window = Start(Page(body));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const auto shown = [&](const QImage& aScreen) {
        return !ColourBox(aScreen, window, Red).isNull() && !ColourBox(aScreen, window, Cyan).isNull();
    };
    const QImage screen = WaitForProgramScreen(FProcess, shown, LimitMs);
    ASSERT_FALSE(screen.isNull()) << "the page never showed\n" << FOutput.constData();
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-inline-lines.png"))));

    const QRect blue = ColourBox(screen, window, Blue);
    const QRect red = ColourBox(screen, window, Red);
    EXPECT_EQ(red.size(), QSize(100, 8));
    EXPECT_EQ(blue.height(), 40) << "two whole lines: the box's line reaches the strut's descent";
    EXPECT_GT(red.top(), blue.top()) << "the box sits on the baseline";

    const QRect yellow = ColourBox(screen, window, Yellow);
    const QRect green = ColourBox(screen, window, Green);
    const QRect magenta = ColourBox(screen, window, Magenta);
    const QRect cyan = ColourBox(screen, window, Cyan);
    EXPECT_EQ(yellow.height(), 40) << "two lines";
    EXPECT_EQ(magenta.top(), green.top()) << "the second box fits beside the first";
    EXPECT_EQ(magenta.left(), green.right() + 1);
    EXPECT_EQ(cyan.top() - green.top(), 20) << "the third box wraps to the next line";
    EXPECT_EQ(cyan.left(), green.left());
}

} // namespace
