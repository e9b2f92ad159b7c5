// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: an image of a given size shows at that size in the own-engine tab, and a page
// whose head asks for a refresh moves on to the address it names.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "ScreenColours.h"
#include "XServer.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The settings' engine of new web tabs: 0 the own engine.
constexpr int32_t OwnEngine = 0;

class OwnEngineImagesProgramTest : public TProgramTestBase {
protected:
    OwnEngineImagesProgramTest()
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

    // The peer's page of the given markup.
    [[nodiscard]] QString Page(const QString& aMarkup) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(aMarkup)));
    }

    [[nodiscard]] bool WaitForLog(const QString& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText.toUtf8()); }, LimitMs);
    }

    // Starts the program on aAddress; the geometry of its main window, null when none showed.
    [[nodiscard]] QRect Start(const QString& aAddress) {
        FProcess.start(QStringLiteral(CORVALUNE_EXE), {aAddress});
        if (!FProcess.waitForStarted(LimitMs))
            return {};
        FWindows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        return FWindows.size() == 1 ? XWindowGeometry(FEnvironment, FWindows.front()) : QRect();
    }

    void Close() {
        FWatcher->Close(FWindows.front());
        ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
        EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
    }

    QProcess FProcess;
    QByteArray FOutput;
    std::vector<uint32_t> FWindows;
};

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
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-images.png"))));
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
