// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a page shown in the tab enters the history the address edit's list reads, and
// Ctrl+D stores it as a bookmark, which the address edit then offers; an address with a fragment
// opens at its part; a page that refreshes itself is left with Back. The store files are read from
// copies, as the program left them; screens go to the build folder's screenshots.

#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"
#include "StoredRows.h"
#include "support/SpinUntil.h"

namespace {

class OwnEngineVisitsProgramTest : public TOwnEngineProgramTest {
protected:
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

    // The screen once the page area shows aColour at aAt; null when it never did.
    [[nodiscard]] QImage WaitForColourAt(QPoint aAt, QRgb aColour) {
        return WaitForProgramScreen(
            FProcess, [&](const QImage& aScreen) { return RgbAt(aScreen, aAt) == aColour; }, LimitMs);
    }
};

constexpr QRgb Green = 0x00FF00;
constexpr QRgb Blue = 0x0000FF;

TEST_F(OwnEngineVisitsProgramTest, AShownPageEntersTheHistoryAndCtrlDBookmarksIt) {
    const QString page = Page(QStringLiteral("<html><head><title>Visited page</title></head>"
                                             "<body style=\"background:#00ff00\">visited</body></html>"));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    EXPECT_TRUE(WaitForRow("cache.db", "SELECT his_uri, his_title FROM history;", page,
                           QStringLiteral("Visited page")))
        << "the page never entered the history\n"
        << FOutput.constData();

    // The page has the keyboard: Ctrl+D reaches the tab through the document window.
    ASSERT_TRUE(ClickAt({window.left() + window.width() / 2, window.top() + 300}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+d")}));
    EXPECT_TRUE(WaitForRow("bookmarks.db", "SELECT bk_uri, bk_name FROM bookmarks WHERE bk_type=2;", page,
                           QStringLiteral("Visited page")))
        << "Ctrl+D stored no bookmark\n"
        << FOutput.constData();
    SaveScreen("own-engine-bookmarked.png");

    // Typing part of its title into the address edit offers it: the list opens over the page's
    // top with the typed text on its first row and the page on the second.
    const int pageTop =
        FirstRowOf(ScreenImage(FXServer.Display()), window, window.center().x(), Green).value_or(-1);
    ASSERT_GE(pageTop, 0);
    const auto listShows = [&](const QImage& aScreen) {
        int covered = 0;
        for (int x = window.left(); x <= window.right(); ++x)
            covered += RgbAt(aScreen, {x, pageTop + 24}) != Green ? 1 : 0;
        return covered > 50;
    };
    ASSERT_FALSE(listShows(ScreenImage(FXServer.Display())));
    for (const char* key : {"ctrl+l", "ctrl+a"})
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QString::fromLatin1(key)}));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                         QStringLiteral("Visited pa")}));
    EXPECT_FALSE(WaitForProgramScreen(FProcess, listShows, LimitMs).isNull()) << "no completion list\n"
                                                                              << FOutput.constData();
    SaveScreen("own-engine-completion.png");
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

} // namespace
