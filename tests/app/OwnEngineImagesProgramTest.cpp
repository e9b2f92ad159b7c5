// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: an image of a given size shows at that size in the own-engine tab, and a page
// whose head asks for a refresh moves on to the address it names.

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"
#include "ScreenColours.h"

namespace {

using OwnEngineImagesProgramTest = TOwnEngineProgramTest;

// The image names no size: it shows at its own 300 by 120 pixels, and one with only a height keeps
// its aspect ratio.
TEST_F(OwnEngineImagesProgramTest, AnImageShowsAtItsOwnSize) {
    const QString port = QString::number(FPeer.Port(QStringLiteral("http")));
    const QString address = Page(
        QStringLiteral("<body style=\"margin:0;background:#ffffff\"><p style=\"margin:0\">"
                       "<img src=\"http://127.0.0.1:%1/box.png?w=300&amp;h=120&amp;c=ff0000\"></p>"
                       "<img src=\"http://127.0.0.1:%1/box.png?w=300&amp;h=120&amp;c=0000ff\" height=\"60\">"
                       "</body>")
            .arg(port));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const auto shown = [&](const QImage& aScreen) {
        return ColourBox(aScreen, window, 0xFF0000).size() == QSize(300, 120) &&
               ColourBox(aScreen, window, 0x0000FF).size() == QSize(150, 60);
    };
    const QImage screen = WaitForProgramScreen(FProcess, shown, LimitMs);
    ASSERT_FALSE(screen.isNull()) << "the images never showed at their sizes\n" << FOutput.constData();
    Save(screen, "own-engine-images.png");
    const QRect red = ColourBox(screen, window, 0xFF0000);
    const QRect blue = ColourBox(screen, window, 0x0000FF);
    EXPECT_EQ(blue.left(), red.left()) << "both at the page's left edge";
    EXPECT_GT(blue.top(), red.bottom()) << "the second below the first";
    Close();
}

// The head's refresh of no delay loads the address it names in the same tab.
TEST_F(OwnEngineImagesProgramTest, ARefreshingPageMovesOn) {
    const QString target = Page(QStringLiteral("refreshed"));
    const QString address =
        Page(QStringLiteral("<html><head><meta http-equiv=\"refresh\" content=\"0; url=%1\"></head>"
                            "<body>moving on</body></html>")
                 .arg(target));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(target))) << FOutput.constData();
    Close();
}

} // namespace
