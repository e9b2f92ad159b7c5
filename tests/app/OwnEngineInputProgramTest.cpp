// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a right click on a link opens the page menu and its first item opens the link
// in a new tab; Ctrl+F asks for a word and selects it further down the page, and says when a word
// is not there; a link aimed at a frame of the page loads in that frame.

#include <QDir>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

// A point of the page area, under the window's bars.
constexpr int PageTop = 250;

using OwnEngineInputProgramTest = TOwnEngineProgramTest;

TEST_F(OwnEngineInputProgramTest, TheMenuOfALinkOpensItInANewTab) {
    const QString target = Page(QStringLiteral("<p>the target</p>"));
    const QString linked =
        Page(QStringLiteral("<body style=\"margin:0\"><a href=\"%1\" style=\"display:block;"
                            "width:3000px;height:3000px\">link</a></body>")
                 .arg(target.toHtmlEscaped()));
    const QRect window = StartLaidOut(linked);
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
    const QRect window = StartLaidOut(page);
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
    const QRect window = StartLaidOut(framed);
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
