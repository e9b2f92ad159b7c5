// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a page shown in the tab enters the history the address edit's list reads, and
// Ctrl+D or the star stores it as a bookmark in the folder chosen in the folder selector, which the
// address edit then offers; the configuration menu puts it on a speed-dial tile; an address with a
// fragment opens at its part; a page that refreshes itself is left with Back; a file dropped from
// another program opens in the tab. The store files are read from copies, as the program left
// them; screens go to the build folder's screenshots.

#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BookmarkFolderAnswer.h"
#include "OwnEngineProgramFixture.h"
#include "StoredRows.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

class OwnEngineVisitsProgramTest : public TOwnEngineProgramTest {
protected:
    // The shell tells when the bookmark star lights and goes out.
    OwnEngineVisitsProgramTest()
        : TOwnEngineProgramTest({.MoreLogging = QStringLiteral("corvalune.shell.debug=true")}) {}

    [[nodiscard]] QString DataFile(const char* aName) const {
        return FHome.filePath(QStringLiteral("data/Corvalune/") + QString::fromLatin1(aName));
    }
    // True once the store file aName holds a row of aQuery with aURI and aTitle.
    [[nodiscard]] bool WaitForRow(const char* aName, const char* aQuery, const QString& aURI,
                                  const QString& aTitle) {
        return SpinUntil(
            [&] {
                FOutput += FProcess.readAll();
                for (const TStoredRow& row : StoredRows(DataFile(aName), aQuery))
                    if (row.URI == aURI && row.Title == aTitle)
                        return true;
                return false;
            },
            LimitMs);
    }
    void SaveScreen(const char* aName) const { Save(ScreenImage(FXServer.Display()), aName); }

    // Where the address edit's history arrow and bookmark star stand, in the bar above aPageTop: the
    // edit ends 258 pixels left of the bar's right end (the search box of 250, the splitter of 5, a
    // gap of 3); the star (16 wide, with 3 of padding on each side) ends it, the arrow (16) comes
    // before the star.
    [[nodiscard]] static QPoint StarAt(const QRect& aWindow, int aPageTop) {
        return {aWindow.right() - 258 - 11, aPageTop - 15};
    }
    [[nodiscard]] static QPoint ArrowAt(const QRect& aWindow, int aPageTop) {
        return {aWindow.right() - 258 - 30, aPageTop - 15};
    }
    // True when a list covers the page's row aRow pixels below aPageTop, where the page shows
    // aPageColour: a list's row is 18 pixels high.
    [[nodiscard]] static bool ListCovers(const QImage& aScreen, const QRect& aWindow, int aPageTop, int aRow,
                                         QRgb aPageColour) {
        int covered = 0;
        for (int x = aWindow.left(); x <= aWindow.right(); ++x)
            covered += RgbAt(aScreen, {x, aPageTop + aRow}) != aPageColour ? 1 : 0;
        return covered > 50;
    }

    // The screen once the page area shows aColour at aAt; null when it never did.
    [[nodiscard]] QImage WaitForColourAt(QPoint aAt, QRgb aColour) {
        return WaitForProgramScreen(
            FProcess, [&](const QImage& aScreen) { return RgbAt(aScreen, aAt) == aColour; }, LimitMs);
    }
};

constexpr QRgb Green = 0x00FF00;
constexpr QRgb Blue = 0x0000FF;

TEST_F(OwnEngineVisitsProgramTest, AShownPageEntersTheHistoryAndCtrlDBookmarksIt) {
    // A red icon: the completion list shows it on the bookmark's row; nothing red is on the page.
    const QString icon = QStringLiteral("http://127.0.0.1:%1/box.png?w=16&h=16&c=ff0000")
                             .arg(FPeer.Port(QStringLiteral("http")));
    const QString page = Page(QStringLiteral("<html><head><title>Visited page</title>"
                                             "<link rel=\"icon\" href=\"%1\"></head>"
                                             "<body style=\"background:#00ff00\">visited</body></html>")
                                  .arg(icon.toHtmlEscaped()));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    EXPECT_TRUE(WaitForRow("cache.db", "SELECT his_uri, his_title FROM history;", page,
                           QStringLiteral("Visited page")))
        << "the page never entered the history\n"
        << FOutput.constData();

    // The page has the keyboard: Ctrl+D reaches the tab through the document window.
    ASSERT_TRUE(ClickAt({window.left() + window.width() / 2, window.top() + 300}));
    // Ctrl+D asks for the folder: the first under the top one, the program's own.
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+d")}));
    ASSERT_TRUE(AnswerBookmarkFolderSelector(
        *FWatcher, FEnvironment, FWindows.front(),
        [this] { return WaitForLog(QStringLiteral("the bookmark folder selector shows the folders")); },
        QStringLiteral("Down Return"), LimitMs))
        << "Ctrl+D asked for no folder\n"
        << FOutput.constData();
    EXPECT_TRUE(WaitForRow("bookmarks.db", "SELECT bk_uri, bk_name FROM bookmarks WHERE bk_type=2;", page,
                           QStringLiteral("Visited page")))
        << "Ctrl+D stored no bookmark\n"
        << FOutput.constData();
    EXPECT_TRUE(WaitForRow("bookmarks.db",
                           "SELECT b.bk_uri, f.bk_name FROM bookmarks AS b JOIN bookmarks AS f "
                           "ON f.id=b.bk_parent_id WHERE b.bk_type=2;",
                           page, QStringLiteral("Corvalune")))
        << "the bookmark is not in the chosen folder\n"
        << FOutput.constData();
    SaveScreen("own-engine-bookmarked.png");

    // Typing part of its title into the address edit offers it: the list opens over the page's
    // top with the typed text on its first row and the page on the second.
    const int pageTop =
        FirstRowOf(ScreenImage(FXServer.Display()), window, window.center().x(), Green).value_or(-1);
    ASSERT_GE(pageTop, 0);
    // The second row, which offers the page.
    const auto listShows = [&](const QImage& aScreen) {
        return ListCovers(aScreen, window, pageTop, 24, Green);
    };
    ASSERT_FALSE(listShows(ScreenImage(FXServer.Display())));
    for (const char* key : {"ctrl+l", "ctrl+a"})
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QString::fromLatin1(key)}));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                         QStringLiteral("Visited pa")}));
    EXPECT_FALSE(WaitForProgramScreen(FProcess, listShows, LimitMs).isNull()) << "no completion list\n"
                                                                              << FOutput.constData();
    EXPECT_TRUE(WaitForLog(QStringLiteral("the auto-complete list shows 2 rows, 1 with an icon")))
        << FOutput.constData();
    // The bookmark's row, the second, twice as high as a line: its icon over the page's top.
    const auto iconShows = [&](const QImage& aScreen) {
        for (int y = pageTop; y < pageTop + 80; ++y)
            for (int x = window.left(); x <= window.right(); ++x)
                if (RgbAt(aScreen, {x, y}) == 0xFF0000)
                    return true;
        return false;
    };
    EXPECT_FALSE(WaitForProgramScreen(FProcess, iconShows, LimitMs).isNull())
        << "the completion list shows no icon\n"
        << FOutput.constData();
    SaveScreen("own-engine-completion.png");
    Close();
}

TEST_F(OwnEngineVisitsProgramTest, TheArrowListsTheShownPageAndTheStarBookmarksIt) {
    const QString page = Page(QStringLiteral("<html><head><title>Listed page</title></head>"
                                             "<body style=\"background:#00ff00\">listed</body></html>"));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(WaitForRow("cache.db", "SELECT his_uri, his_title FROM history;", page,
                           QStringLiteral("Listed page")))
        << "the page never entered the history\n"
        << FOutput.constData();
    const int pageTop =
        FirstRowOf(ScreenImage(FXServer.Display()), window, window.center().x(), Green).value_or(-1);
    ASSERT_GE(pageTop, 0);
    // The history's one row, the page's.
    const auto listShows = [&](const QImage& aScreen) {
        return ListCovers(aScreen, window, pageTop, 8, Green);
    };
    ASSERT_FALSE(listShows(ScreenImage(FXServer.Display())));

    // The arrow opens the history list over the page's top.
    ASSERT_TRUE(ClickAt(ArrowAt(window, pageTop)));
    EXPECT_FALSE(WaitForProgramScreen(FProcess, listShows, LimitMs).isNull()) << "no history list\n"
                                                                              << FOutput.constData();
    EXPECT_TRUE(WaitForLog(QStringLiteral("the history list shows 1 rows in three columns")))
        << FOutput.constData();
    SaveScreen("own-engine-history-list.png");
    // A pointer already at the point never reports a move, which a synchronous move waits for
    // until it gives up: the second click is a little to the side, still on the arrow.
    ASSERT_TRUE(ClickAt(ArrowAt(window, pageTop) + QPoint(2, 0)));
    ASSERT_FALSE(WaitForProgramScreen(
                     FProcess, [&](const QImage& aScreen) { return !listShows(aScreen); }, LimitMs)
                     .isNull())
        << "the arrow did not close the history list\n"
        << FOutput.constData();

    // The lit star stores the page as a bookmark and goes out.
    ASSERT_TRUE(WaitForLog(QStringLiteral("bookmark star lit for \"%1\"").arg(page))) << FOutput.constData();
    ASSERT_TRUE(ClickAt(StarAt(window, pageTop)));
    ASSERT_TRUE(AnswerBookmarkFolderSelector(
        *FWatcher, FEnvironment, FWindows.front(),
        [this] { return WaitForLog(QStringLiteral("the bookmark folder selector shows the folders")); },
        QStringLiteral("Return"), LimitMs))
        << "the star asked for no folder\n"
        << FOutput.constData();
    EXPECT_TRUE(WaitForRow("bookmarks.db", "SELECT bk_uri, bk_name FROM bookmarks WHERE bk_type=2;", page,
                           QStringLiteral("Listed page")))
        << "the star stored no bookmark\n"
        << FOutput.constData();
    EXPECT_TRUE(WaitForLog(QStringLiteral("bookmark star out for \"%1\"").arg(page))) << FOutput.constData();
    SaveScreen("own-engine-star.png");
    Close();
}

TEST_F(OwnEngineVisitsProgramTest, AddThisPageToTheSpeedDialFillsTheChosenTile) {
    const QString page = Page(QStringLiteral("<html><head><title>Dialled page</title></head>"
                                             "<body style=\"background:#00ff00\">dialled</body></html>"));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) { return !ConfigurationButton(aScreen, window, Green).isNull(); },
        LimitMs);
    ASSERT_FALSE(shown.isNull()) << FOutput.constData();
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(ClickAt(ConfigurationButton(shown, window, Green)));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups) << FOutput.constData();
    // Open file, save as, save as image, settings, print, print to PDF, search, the developer's
    // tools, then the speed dial's submenu, whose first entry is the first tile.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Right")}));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 2, LimitMs).size(), popups + 1) << FOutput.constData();
    SaveScreen("own-engine-speed-dial-menu.png");
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(WaitForRow("bookmarks.db", "SELECT spd_uri, spd_title FROM speeddial WHERE spd_position=0;",
                           page, QStringLiteral("Dialled page")))
        << "the first tile does not hold the page\n"
        << FOutput.constData();
    Close();
}

TEST_F(OwnEngineVisitsProgramTest, AnAddressWithAFragmentOpensAtItsPart) {
    // The part stands far below the first screen; above it all is green, from it on blue.
    const QString page =
        Page(QStringLiteral("<body style=\"margin:0\"><div style=\"height:4000px;"
                            "background:#00ff00\">top</div><div id=\"part\" "
                            "style=\"height:4000px;background:#0000ff\">part</div></body>")) +
        QStringLiteral("#part");
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QPoint middle(window.left() + window.width() / 2, window.top() + 300);
    const QImage shown = WaitForColourAt(middle, Blue);
    SaveScreen("own-engine-fragment.png");
    ASSERT_FALSE(shown.isNull()) << "the page did not open at its part\n" << FOutput.constData();
    // The part's top is the page area's top: no green above it.
    EXPECT_FALSE(FirstRowOf(shown, window, middle.x(), Green).has_value());
}

TEST_F(OwnEngineVisitsProgramTest, APageThatRefreshesItselfIsLeftWithBack) {
    const QString refreshing =
        Page(QStringLiteral("<head><meta http-equiv=\"refresh\" content=\"1\"></head>"
                            "<body style=\"margin:0;background:#0000ff\">again</body>"));
    const QString first = Page(
        QStringLiteral("<body style=\"margin:0;background:#00ff00\"><a href=\"%1\" style=\"display:block;"
                       "width:3000px;height:3000px\">go</a></body>")
            .arg(refreshing.toHtmlEscaped()));
    const QRect window = StartLaidOut(first);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QPoint middle(window.left() + window.width() / 2, window.top() + 300);
    ASSERT_TRUE(ClickAt(middle));
    // The page reloads itself in its place.
    ASSERT_TRUE(WaitForLog(QStringLiteral("refreshes \""))) << FOutput.constData();
    ASSERT_FALSE(WaitForColourAt(middle, Blue).isNull()) << FOutput.constData();
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("XF86Back")}));
    EXPECT_TRUE(WaitForLog(QStringLiteral("shows \"%1\" again").arg(first))) << FOutput.constData();
    const QImage back = WaitForColourAt(middle, Green);
    SaveScreen("own-engine-refresh-back.png");
    EXPECT_FALSE(back.isNull()) << "Back did not leave the refreshing page\n" << FOutput.constData();
}

TEST_F(OwnEngineVisitsProgramTest, AFileDroppedOnThePageOpensInTheTab) {
    const QString file = FHome.filePath(QStringLiteral("dropped page.html"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) &&
                    out.write("<html><head><title>Dropped</title></head>"
                              "<body style=\"margin:0;background:#0000ff\">dropped</body></html>") > 0);
    }
    const QRect window =
        StartLaidOut(Page(QStringLiteral("<body style=\"margin:0;background:#00ff00\">drop here</body>")));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QPoint middle(window.left() + window.width() / 2, window.top() + 300);
    ASSERT_FALSE(WaitForColourAt(middle, Green).isNull()) << FOutput.constData();

    // Another program's window over the page offers the file; it stays after the drop, as the
    // page reads the dragged address only then.
    const QPoint corner = middle + QPoint(100, 60);
    QProcess source;
    PrepareProgramProcess(source, FEnvironment);
    source.start(TestPath(DRAG_SOURCE_PROBE_EXE),
                 {file, QString::number(corner.x()), QString::number(corner.y()), QStringLiteral("stay")});
    ASSERT_EQ(FWatcher->WaitForMapped(QStringLiteral("Drag source"), 1, LimitMs).size(), 1U);
    ASSERT_FALSE(
        WaitForProgramScreen(
            source,
            [&](const QImage& aScreen) { return RgbAt(aScreen, corner + QPoint(50, 50)) == 0xFF00FF; },
            LimitMs)
            .isNull())
        << "the drag source never showed";
    ASSERT_TRUE(DragWithLeftButton(FEnvironment, *FWatcher, corner + QPoint(50, 50), middle));
    EXPECT_TRUE(WaitForLog(QStringLiteral("opens the dropped file \"%1\"").arg(file))) << FOutput.constData();
    source.kill();
    ASSERT_TRUE(source.waitForFinished(LimitMs));
    const QImage opened = WaitForColourAt(middle, Blue);
    SaveScreen("own-engine-dropped-file.png");
    EXPECT_FALSE(opened.isNull()) << "the dropped file did not show in the tab\n" << FOutput.constData();
}

} // namespace
