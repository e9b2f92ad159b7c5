// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: boxes on a table cell's line. An inline-block alone in a cell sits on the
// line's baseline and the cell is as high as the line box; a taller cell moves that line box, not
// the box alone, to its middle or bottom.

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr QRgb Blue = 0x0000FF;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Green = 0x00FF00;
constexpr QRgb Magenta = 0xFF00FF;
constexpr QRgb Yellow = 0xFFFF00;
constexpr QRgb Cyan = 0x00FFFF;

// A table of one cell with lines 20 pixels high (in a standards-mode page: in quirks mode a line of
// boxes alone is only as high as they are), of the background aTable, holding a 100 x 8
// inline-block of colour aBox; aCell is the cell's own style.
QString CellTable(const char* aTable, const char* aBox, const char* aCell) {
    return QStringLiteral("<table style=\"border-spacing:0;background:%1;margin-bottom:10px\"><tr>"
                          "<td style=\"padding:0;font:16px/20px sans-serif;%3\"><span "
                          "style=\"display:inline-block;width:100px;height:8px;background:%2\"></span>"
                          "</td></tr></table>")
        .arg(QLatin1String(aTable), QLatin1String(aBox), QLatin1String(aCell));
}

class OwnEngineTablesProgramTest : public TOwnEngineProgramTest {};

TEST_F(OwnEngineTablesProgramTest, ABoxAloneInACellSitsOnItsLine) {
    const QString body = QStringLiteral("<!DOCTYPE html><body style=\"margin:0;background:#ffffff\">") +
                         CellTable("#0000ff", "#ff0000", "") +
                         CellTable("#00ff00", "#ff00ff", "height:60px;vertical-align:bottom") +
                         CellTable("#ffff00", "#00ffff", "height:60px;vertical-align:middle") +
                         QStringLiteral("</body>");
    const QRect window = Start(Page(body));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const auto shown = [&](const QImage& aScreen) {
        return !ColourBox(aScreen, window, Blue).isNull() && !ColourBox(aScreen, window, Yellow).isNull() &&
               !ColourBox(aScreen, window, Cyan).isNull();
    };
    const QImage screen = WaitForProgramScreen(FProcess, shown, LimitMs);
    ASSERT_FALSE(screen.isNull()) << "the tables never showed\n" << FOutput.constData();
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-cell-line.png"))));

    const QRect blue = ColourBox(screen, window, Blue);
    const QRect red = ColourBox(screen, window, Red);
    EXPECT_EQ(blue.size(), QSize(100, 20)) << "as high as the line box";
    EXPECT_EQ(red.size(), QSize(100, 8));
    const int onLine = red.top() - blue.top(); // where the baseline puts the box on its line
    EXPECT_GT(onLine, 0) << "on the baseline, not at the line's top";
    EXPECT_LE(red.bottom(), blue.bottom());

    const QRect green = ColourBox(screen, window, Green);
    const QRect magenta = ColourBox(screen, window, Magenta);
    EXPECT_EQ(green.height(), 60);
    EXPECT_EQ(magenta.top() - green.top(), 40 + onLine) << "the line box at the bottom";

    const QRect yellow = ColourBox(screen, window, Yellow);
    const QRect cyan = ColourBox(screen, window, Cyan);
    EXPECT_EQ(yellow.height(), 60);
    EXPECT_EQ(cyan.top() - yellow.top(), 20 + onLine) << "the line box in the middle";
}

} // namespace
