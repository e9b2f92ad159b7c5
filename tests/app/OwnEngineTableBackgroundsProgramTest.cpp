// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a table row's background image is placed in the row's box and runs on across
// its cells, as the screen shows.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr int32_t OwnEngine = 0;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Blue = 0x0000FF;

// The bounding box of the pixels of exactly aColour inside aArea of aScreen; null for none.
QRect ColourBox(const QImage& aScreen, const QRect& aArea, QRgb aColour) {
    QRect box;
    const QRect area = aArea.intersected(aScreen.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((aScreen.pixel(x, y) & 0xFFFFFF) == aColour)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

class OwnEngineTableBackgroundsProgramTest : public TProgramTestBase {
protected:
    OwnEngineTableBackgroundsProgramTest()
        : TProgramTestBase({.HTTPPeer = true,
                            .Screenshots = true,
                            .LoggingRules = QStringLiteral(
                                "corvalune.app.debug=true\ncorvalune.engine.view.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), OwnEngine));
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    QProcess FProcess;
    QByteArray FOutput;
};

// A red image 100 pixels wide, not repeated, in a row of three 60-pixel cells under a blue row of
// the same cells: it covers the first cell and 40 pixels of the second, and leaves the third
// white. Placed from each cell's own box it would start again in every cell.
TEST_F(OwnEngineTableBackgroundsProgramTest, ARowsImageRunsOnAcrossItsCells) {
    const QString port = QString::number(FPeer.Port(QStringLiteral("http")));
    QString cells;
    for (int i = 0; i < 3; ++i)
        cells += QStringLiteral("<td style=\"width:60px;height:20px;padding:0\"></td>");
    const QString body =
        QStringLiteral("<body style=\"margin:0;background:#ffffff\"><table style=\"border-spacing:0\">"
                       "<tr style=\"background:#0000ff\">%2"
                       "<tr style=\"background:url(http://127.0.0.1:%1/box.png?w=100&amp;h=20&amp;c=ff0000) "
                       "no-repeat\">%2</table></body>")
            .arg(port, cells);
    const QString address = QStringLiteral("http://127.0.0.1:%1/html?b=%2")
                                .arg(port, QString::fromLatin1(QUrl::toPercentEncoding(body)));
    FProcess.start(QStringLiteral(CORVALUNE_EXE), {address});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << FOutput.constData();
    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    ASSERT_FALSE(window.isNull());
    const auto shown = [&](const QImage& aScreen) {
        return ColourBox(aScreen, window, Blue).size() == QSize(180, 20) &&
               !ColourBox(aScreen, window, Red).isNull();
    };
    const QImage screen = WaitForProgramScreen(FProcess, shown, LimitMs);
    ASSERT_FALSE(screen.isNull()) << "the rows never showed\n" << FOutput.constData();
    EXPECT_TRUE(
        screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-row-background.png"))));
    const QRect blue = ColourBox(screen, window, Blue);
    const QRect red = ColourBox(screen, window, Red);
    EXPECT_EQ(red.size(), QSize(100, 20));
    EXPECT_EQ(red.left(), blue.left()) << "from the row's left edge";
    EXPECT_EQ(red.top(), blue.bottom() + 1) << "in the second row";
}

} // namespace
