// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a right click on a link opens the page menu and its first item opens the link
// in a new tab; Ctrl+F asks for a word and selects it further down the page, and says when a word
// is not there; a link aimed at a frame of the page loads in that frame.

#include <QDir>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The settings' engine of new web tabs: 0 the own engine.
constexpr int32_t OwnEngine = 0;
// A point of the page area, under the window's bars.
constexpr int PageTop = 250;

class OwnEngineInputProgramTest : public TProgramTestBase {
protected:
    OwnEngineInputProgramTest()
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

    // The peer's page of aBody.
    [[nodiscard]] QString Page(const QString& aBody) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(aBody)));
    }

    // Starts the program on aAddress and waits until the page is laid out; the window's frame.
    [[nodiscard]] QRect Start(const QString& aAddress) {
        FProcess.start(QStringLiteral(CORVALUNE_EXE), {aAddress});
        if (!FProcess.waitForStarted(LimitMs))
            return {};
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        if (windows.size() != 1 || !WaitForLog(QStringLiteral("laid out \"%1\"").arg(aAddress)))
            return {};
        FWindow = windows.front();
        static_cast<void>(
            Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(FWindow)}));
        return XWindowGeometry(FEnvironment, FWindow);
    }
    void Close() {
        FWatcher->Close(FWindow);
        EXPECT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
        EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
    }

    [[nodiscard]] bool WaitForLog(const QString& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText.toUtf8()); }, LimitMs);
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool MoveTo(QPoint aAt) const {
        return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aAt.x()),
                        QString::number(aAt.y())});
    }

    QProcess FProcess;
    QByteArray FOutput;
    uint32_t FWindow = 0;
};

TEST_F(OwnEngineInputProgramTest, TheMenuOfALinkOpensItInANewTab) {
    const QString target = Page(QStringLiteral("<p>the target</p>"));
    const QString linked =
        Page(QStringLiteral("<body style=\"margin:0\"><a href=\"%1\" style=\"display:block;"
                            "width:3000px;height:3000px\">link</a></body>")
                 .arg(target.toHtmlEscaped()));
    const QRect window = Start(linked);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(MoveTo({window.left() + window.width() / 2, window.top() + PageTop}));
    ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    // Link, page and served page: the link's items lead the menu.
    ASSERT_TRUE(WaitForLog(QStringLiteral("context menu 0x1180"))) << FOutput.constData();
    const QImage menu = WaitForProgramScreen(
        FProcess, [](const QImage&) { return true; }, LimitMs);
    EXPECT_TRUE(menu.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-link-menu.png"))));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    // "Open link in a new tab": a second own-engine tab loads the target; the first keeps its page.
    ASSERT_TRUE(WaitForLog(QStringLiteral("loads \"%1\"").arg(target))) << FOutput.constData();
    EXPECT_FALSE(FOutput.contains(QStringLiteral("follows \"%1\"").arg(target).toUtf8()));
    // Two tabs ask before they close: the program is stopped instead.
}

TEST_F(OwnEngineInputProgramTest, FindSelectsAWordFurtherDownAndSaysWhenOneIsMissing) {
    const QString page = Page(QStringLiteral("<body style=\"font-size:32px\"><p>top of the page</p>"
                                             "<div style=\"height:3000px\"></div><p>the needle is here</p>"
                                             "</body>"));
    const QRect window = Start(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(MoveTo({window.left() + window.width() / 2, window.top() + PageTop}));
    ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    for (const auto& [word, answer] : {std::pair {QStringLiteral("needle"), QStringLiteral("found")},
                                       std::pair {QStringLiteral("haystack"), QStringLiteral("not found")}}) {
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+f")}));
        // The search box takes the word.
        ASSERT_TRUE(WaitForLog(QStringLiteral("asks for a search"))) << FOutput.constData();
        FOutput.replace("asks for a search", "asked");
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), word}));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        ASSERT_TRUE(WaitForLog(QStringLiteral("search of \"%1\" %2").arg(word, answer)))
            << FOutput.constData();
        if (answer == QStringLiteral("found")) {
            // The page scrolled to the word, whose selection shows as a dark block: a row of the page
            // area holds a run of dark pixels longer than any glyph's stroke.
            const auto selected = [&](const QImage& aScreen) {
                for (int y = window.top() + PageTop - 100; y < window.bottom() && y < aScreen.height(); ++y) {
                    int run = 0;
                    for (int x = window.left(); x < window.right() && x < aScreen.width(); ++x) {
                        run = qGray(aScreen.pixel(x, y)) < 30 ? run + 1 : 0;
                        if (run >= 40)
                            return true;
                    }
                }
                return false;
            };
            const QImage shown = WaitForProgramScreen(FProcess, selected, LimitMs);
            ASSERT_FALSE(shown.isNull()) << "the match never showed";
            EXPECT_TRUE(
                shown.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-found.png"))));
        }
    }
    Close();
}

TEST_F(OwnEngineInputProgramTest, ALinkAimedAtAFrameLoadsInTheFrame) {
    const QString inFrame = Page(QStringLiteral("<p>in the frame</p>"));
    const QString framed =
        Page(QStringLiteral("<body style=\"margin:0\"><iframe name=\"main\" src=\"%1\" style=\"display:block;"
                            "border:0;width:400px;height:100px\"></iframe><a href=\"%2\" target=\"main\" "
                            "style=\"display:block;width:3000px;height:3000px\">to the frame</a></body>")
                 .arg(Page(QStringLiteral("<p>first</p>")).toHtmlEscaped(), inFrame.toHtmlEscaped()));
    const QRect window = Start(framed);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    // Below the frame's 100 pixels, on the link.
    ASSERT_TRUE(MoveTo({window.left() + window.width() / 2, window.top() + PageTop + 150}));
    ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("opens \"%1\" in frame \"main\"").arg(inFrame)))
        << FOutput.constData();
    // The page stays: no new page is loaded for the link.
    EXPECT_FALSE(FOutput.contains(QStringLiteral("loads \"%1\"").arg(inFrame).toUtf8()));
    Close();
}

} // namespace
