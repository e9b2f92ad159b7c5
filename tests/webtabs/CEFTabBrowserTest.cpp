// The Chromium tab on the real runtime, in a process of its own under a private X server, against
// the loopback HTTP peer: a page's address, caption, progress, icon and history follow it, back and
// forward, a close in the middle of a load, and private tabs that share their cookies with each
// other and not with an ordinary tab, as the peer sees them. Each test runs one scenario of the probe.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/cef/Xvfb.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestPath.h"

namespace {

// Generous bound for a loaded machine; the run ends on its own long before.
constexpr int RunLimitMs = 240000;

struct TPeers {
    TXvfb XServer;
    TPeerProcess Peer;
    QString Error;

    TPeers() {
        if (XServer.Display().isEmpty()) {
            Error = QStringLiteral("Xvfb did not start");
            return;
        }
        Error = Peer.Start(TestPath(HTTP_PEER_SCRIPT), {});
    }
};

class CEFTabBrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FPeers = new TPeers; }
    static void TearDownTestSuite() {
        delete FPeers;
        FPeers = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(FPeers->Error.isEmpty()) << FPeers->Error.toStdString();
        ASSERT_TRUE(FHome.isValid());
    }

    // Runs the probe's aScenario; its lines without the scenario's name, in order.
    void Run(const QString& aScenario) {
        const QString runtime = FHome.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), FHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), FHome.filePath(QStringLiteral("share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), FHome.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("DISPLAY"), FPeers->XServer.Display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(TestPath(CEF_TAB_PROBE_EXE), {FHome.filePath(QStringLiteral("data")),
                                                  QString::number(FPeers->Peer.Port(QStringLiteral("http"))),
                                                  ScreenshotPath(), aScenario});
        ASSERT_TRUE(probe.waitForStarted(RunLimitMs));
        const bool ended = probe.waitForFinished(RunLimitMs);
        if (!ended) {
            probe.kill();
            probe.waitForFinished(RunLimitMs);
        }
        FOutput = QString::fromUtf8(probe.readAllStandardOutput());
        FErrors = QString::fromUtf8(probe.readAllStandardError());
        ASSERT_TRUE(ended) << "the probe did not end" << Log();
        ASSERT_EQ(probe.exitCode(), 0) << Log();
        const QString prefix = aScenario + QLatin1Char(' ');
        for (const QString& line : FOutput.split(QLatin1Char('\n'))) {
            if (line.startsWith(prefix))
                FLines.append(line.mid(prefix.size()));
        }
        ASSERT_TRUE(FLines.contains(QStringLiteral("done"))) << Log();
    }

    [[nodiscard]] QStringList Starting(const QString& aStart) const {
        QStringList lines;
        for (const QString& line : FLines) {
            if (line.startsWith(aStart))
                lines << line;
        }
        return lines;
    }
    // The lines of the run but for the history entries the tab wrote.
    [[nodiscard]] QStringList WithoutHistory() const {
        QStringList lines = FLines;
        lines.removeIf([](const QString& aLine) { return aLine.startsWith(QLatin1String("history ")); });
        return lines;
    }
    [[nodiscard]] std::string Log() const {
        return (FOutput + QStringLiteral("\n--- stderr\n") + FErrors).toStdString();
    }
    // Beside the test program, where the build keeps what tests leave to look at.
    [[nodiscard]] static QString ScreenshotPath() {
        return QDir::current().filePath(QStringLiteral("cef-tab-page.png"));
    }

    static TPeers* FPeers;
    QTemporaryDir FHome;
    QString FOutput;
    QString FErrors;
    QStringList FLines;
};

TPeers* CEFTabBrowserTest::FPeers = nullptr;

TEST_F(CEFTabBrowserTest, APageLoadsAndItsAddressCaptionProgressIconAndHistoryFollow) {
    QFile::remove(ScreenshotPath());
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("browse")));
    const QStringList addresses = Starting(QStringLiteral("address "));
    const QStringList captions = Starting(QStringLiteral("caption "));
    ASSERT_EQ(addresses.size(), 5) << Log();
    ASSERT_EQ(captions.size(), 5) << Log();
    const QString first = addresses.at(0).mid(8);
    const QString second = addresses.at(1).mid(8);
    EXPECT_TRUE(first.startsWith(QLatin1String("http://127.0.0.1:"))) << Log();
    EXPECT_EQ(captions.at(0), QStringLiteral("caption First page")) << Log();
    EXPECT_EQ(captions.at(1), QStringLiteral("caption Second page")) << Log();
    // Back shows the second page again, forward the untitled one, which is captioned by its address.
    EXPECT_EQ(addresses.at(2), QStringLiteral("address ") + second) << Log();
    EXPECT_EQ(captions.at(2), QStringLiteral("caption Second page")) << Log();
    EXPECT_EQ(captions.at(3), QStringLiteral("caption ") + addresses.at(3).mid(8)) << Log();
    EXPECT_TRUE(addresses.at(3).contains(QLatin1String("untitled"))) << Log();
    EXPECT_EQ(captions.at(4), QStringLiteral("caption ")) << "a blank page has no caption" << Log();
    for (const QString& progress : Starting(QStringLiteral("progress ")))
        EXPECT_EQ(progress, QStringLiteral("progress 1")) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("favicon 1"))) << Log();
    // One entry per navigation with a title of its own; none for the untitled or the blank page.
    const QStringList expectedHistory {QStringLiteral("history ") + first + QStringLiteral(" First page"),
                                       QStringLiteral("history ") + second + QStringLiteral(" Second page"),
                                       QStringLiteral("history ") + second + QStringLiteral(" Second page")};
    EXPECT_EQ(Starting(QStringLiteral("history ")), expectedHistory) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("close 0"))) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("unloadable 1"))) << Log();

    ASSERT_TRUE(FLines.contains(QStringLiteral("screenshot 1"))) << Log();
    const QImage shot(ScreenshotPath());
    ASSERT_FALSE(shot.isNull());
    // The page's blue background fills most of the view.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 20).name(), QStringLiteral("#2050c0"));
}

TEST_F(CEFTabBrowserTest, TheButtonBarLoadsATypedAddressAndItsButtonsGoBackAndForward) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("bar")));
    // The new tab starts on a blank page, so back is possible from the first typed address on.
    const QStringList expected {
        QStringLiteral("start back 0 forward 0"),
        QStringLiteral("first edit follows back 1 forward 0 loading 0 lock 0"),
        QStringLiteral("second edit follows back 1 forward 0 loading 0 lock 0"),
        QStringLiteral("back edit follows back 1 forward 1 loading 0 lock 0"),
        QStringLiteral("forward edit follows back 1 forward 0 loading 0 lock 0"),
    };
    EXPECT_EQ(Starting(QStringLiteral("start ")) + Starting(QStringLiteral("first ")) +
                  Starting(QStringLiteral("second ")) + Starting(QStringLiteral("back ")) +
                  Starting(QStringLiteral("forward ")),
              expected)
        << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("caption Typed two"))) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("focus was in the edit 1"))) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("focus in the page 1"))) << Log();
}

TEST_F(CEFTabBrowserTest, TheStatusBarFindBarAndDeveloperToolsShareTheTabWithThePage) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("bars")));
    const QStringList expected {
        QStringLiteral("status bar at the bottom 1 below the page 1 progress 1"),
        QStringLiteral("find typed 1 / 3"),
        QStringLiteral("find next 2 / 3"),
        QStringLiteral("find bar below the page 1"),
        QStringLiteral("find bar above the page 1"),
        QStringLiteral("find bar closed 1"),
        QStringLiteral("devtools open 1 page beside them 1"),
        QStringLiteral("devtools closed 1 page whole again 1"),
        QStringLiteral("done"),
    };
    const QStringList observed = WithoutHistory();
    EXPECT_EQ(observed, expected) << Log();
}

TEST_F(CEFTabBrowserTest, CtrlAndTheWheelZoomThePageOneStepThroughTheMainWindowsCommandOnly) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("wheel")));
    // The status bar tells the new zoom in the interface's language.
    const QStringList expected {QStringLiteral("before 100"), QStringLiteral("after 110"),
                                QStringLiteral("status Zoom : 110%"), QStringLiteral("done")};
    const QStringList observed = WithoutHistory();
    EXPECT_EQ(observed, expected) << Log();
}

TEST_F(CEFTabBrowserTest, APageThatSoundsHasTheSpeakerIconWhileItSounds) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("audible")));
    const QStringList expected {QStringLiteral("before 0"), QStringLiteral("sounding 1"),
                                QStringLiteral("quiet 0"), QStringLiteral("done")};
    EXPECT_EQ(WithoutHistory(), expected) << Log();
}

// Chromium keeps a page's own full-screen mode until it is told: the main window leaving full
// screen tells the tab's page.
TEST_F(CEFTabBrowserTest, APagesOwnFullScreenEndsWhenTheWindowLeavesFullScreen) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("pagefullscreen")));
    const QStringList expected {QStringLiteral("tab page full screen 1"),
                                QStringLiteral("tab page windowed 1"), QStringLiteral("done")};
    const QStringList observed = WithoutHistory();
    EXPECT_EQ(observed, expected) << Log();
}

// The keyboard held in the address edit while the browser starts goes to the page it opens, so that
// the page's autofocused input gets it; an empty tab keeps it in the edit for an address.
TEST_F(CEFTabBrowserTest, ThePageTakesTheKeyboardTheAddressEditHeldWhileTheBrowserStarted) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("keyboard")));
    const QStringList expected {QStringLiteral("page: address edit first 1, then the page 1"),
                                QStringLiteral("empty: address edit first 1, then the page 0"),
                                QStringLiteral("done")};
    const QStringList observed = WithoutHistory();
    EXPECT_EQ(observed, expected) << Log();
}

TEST_F(CEFTabBrowserTest, AnAddressOpenedEarlyIsNeitherReplacedByTheNewTabsPageNorDropped) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("earlyaddress")));
    const QStringList expected {QStringLiteral("shows the address 1"),
                                QStringLiteral("then shows the next address 1"), QStringLiteral("done")};
    EXPECT_EQ(WithoutHistory(), expected) << Log();
}

TEST_F(CEFTabBrowserTest, PrivateTabsShareTheirCookiesAndAnOrdinaryTabDoesNot) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("private")));
    EXPECT_TRUE(FLines.contains(QStringLiteral("second Cookie: a=1; b=2"))) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("ordinary none"))) << Log();
    EXPECT_TRUE(Starting(QStringLiteral("history ")).isEmpty()) << "private tabs write no history" << Log();
}

TEST_F(CEFTabBrowserTest, APrivateTabsPopUpStaysPrivateAndAnOrdinaryTabsDoesNot) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("privatepopup")));
    const QStringList expected {
        QStringLiteral("private pop-up private 1 off the record 1 opener's profile 1"),
        QStringLiteral("private pop-up Cookie: a=1; b=2"),
        QStringLiteral("ordinary pop-up private 0 off the record 0 opener's profile 1"),
        QStringLiteral("ordinary pop-up none"), QStringLiteral("done")};
    const QStringList lines = WithoutHistory();
    EXPECT_EQ(lines, expected) << Log();
}

// The pop-up's context menu on a real page: the zoom steps, the sound, the developer tools (whose
// look-ups open in the main window's tabs), a picture copied, a link saved through the engine.
TEST_F(CEFTabBrowserTest, APopUpsMenuZoomsMutesInspectsCopiesAndSavesOnItsPage) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("popupmenu")));
    const QStringList expected {QStringLiteral("zoom in 1"),
                                QStringLiteral("zoom out 1"),
                                QStringLiteral("zoom reset 1"),
                                QStringLiteral("muted 1 then offers unmute 1"),
                                QStringLiteral("unmuted 1"),
                                QStringLiteral("developer tools 1, inspect offered 0"),
                                QStringLiteral("whois 127.0.0.1"),
                                QStringLiteral("dns 127.0.0.1"),
                                QStringLiteral("developer tools closed 1"),
                                QStringLiteral("F12 developer tools 1"),
                                QStringLiteral("F12 developer tools 0"),
                                QStringLiteral("picture copied 1"),
                                QStringLiteral("link saved 1"),
                                QStringLiteral("done")};
    const QStringList lines = WithoutHistory();
    EXPECT_EQ(lines, expected) << Log();
}

// A pop-up's script questions show in boxes of the pop-up's own, and the page gets each answer.
TEST_F(CEFTabBrowserTest, APopUpsPageAsksInBoxesOfItsOwnAndGetsTheAnswers) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("popupquestions")));
    const QStringList expected {QStringLiteral("box asks owned by the pop-up 1"),
                                QStringLiteral("box asks owned by the pop-up 1"),
                                QStringLiteral("box asks owned by the pop-up 1"),
                                QStringLiteral("title answers true false"), QStringLiteral("done")};
    const QStringList lines = WithoutHistory();
    EXPECT_EQ(lines, expected) << Log();
}

// The page's head is scanned in the script world of the tab's own: its feeds reach the tab, made
// absolute against the page's address, and go with the page.
TEST_F(CEFTabBrowserTest, APagesHeadFeedsReachTheTabAndGoWithThePage) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("headscan")));
    const QStringList expected {QStringLiteral("feed 0 News ~/news.xml"),
                                QStringLiteral("feed 1 All ~/all.atom"),
                                QStringLiteral("feed 2  "),
                                QStringLiteral("find All 1"),
                                QStringLiteral("after the next page none"),
                                QStringLiteral("done")};
    const QStringList lines = WithoutHistory();
    EXPECT_EQ(lines, expected) << Log();
}

TEST_F(CEFTabBrowserTest, PrivateTabsBrowseInTheProgramsOneOffTheRecordProfile) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("programprivate")));
    const QStringList expected {QStringLiteral("first private is the program's 1"),
                                QStringLiteral("second private is the program's 1"),
                                QStringLiteral("ordinary is the program's 0"),
                                QStringLiteral("private off the record 1"),
                                QStringLiteral("refused has a browser 0 idle 1"),
                                QStringLiteral("done")};
    EXPECT_EQ(FLines, expected) << Log();
}

TEST_F(CEFTabBrowserTest, ATabClosedInTheMiddleOfALoadClosesCleanly) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("closemid")));
    const QStringList expected {QStringLiteral("busy 1"), QStringLiteral("close 0"),
                                QStringLiteral("unloadable 1"), QStringLiteral("close again 1"),
                                QStringLiteral("done")};
    EXPECT_EQ(FLines, expected) << Log();
}

} // namespace

TEST_F(CEFTabBrowserTest, APageBehindALoginLoadsOnceTheUserAnswersAndItsRealmIsNotAskedAgain) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("login")));
    // The https login of the same host, port and realm is not sent to plain http: the user is asked.
    // The wrong password is asked for again rather than sent once more.
    const QStringList dialogs {QStringLiteral("dialog https 127.0.0.1 corvalune remember 0"),
                               QStringLiteral("dialog http 127.0.0.1 corvalune remember 1"),
                               QStringLiteral("dialog http 127.0.0.1 corvalune remember 1")};
    EXPECT_EQ(Starting(QStringLiteral("dialog ")), dialogs) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("first welcome"))) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("again welcome"))) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("private welcome"))) << Log();
    EXPECT_TRUE(FLines.contains(QStringLiteral("replies left 0"))) << Log();
}

TEST_F(CEFTabBrowserTest, ClearingTheHistoryKeepsTheEnginesCookiesAndClearingCookiesRemovesThem) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("privatedata")));
    const QString failed = QStringLiteral("There was an error clearing the Private data.");
    const QStringList expected {
        QStringLiteral("before cookies 1"),        QStringLiteral("history box ") + failed,
        QStringLiteral("after-history cookies 1"), QStringLiteral("cookies box ") + failed,
        QStringLiteral("after-cookies cookies 0"), QStringLiteral("done")};
    // The tab's history entries aside.
    const QRegularExpression steps(QStringLiteral("^(before|after-|history box|cookies box|done)"));
    EXPECT_EQ(FLines.filter(steps), expected) << Log();
}

TEST_F(CEFTabBrowserTest, ClearingCookiesEmptiesTheHubsCookieStoreAndTheEngines) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("storedcookies")));
    const QStringList expected {QStringLiteral("before engine 1 hub [stored=1; session=1]"),
                                QStringLiteral("box Private data cleared successfully."),
                                QStringLiteral("after engine 0 hub []"), QStringLiteral("done")};
    const QRegularExpression steps(QStringLiteral("^(before|after|box|done|hub|not)"));
    EXPECT_EQ(FLines.filter(steps), expected) << Log();
}

// The tabs' icons and the connection box's address are fetched the way the pages are, with their
// method, headers and body and the cookies the profile's pages got; an error answer and a
// cancelled fetch fail and end once.
TEST_F(CEFTabBrowserTest, FetchesThroughTheProfileCarryItsCookiesAndEndOnce) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("profilefetch")));
    const QStringList expected {
        QStringLiteral("echo succeeded 1 completions 1 cookies 1 id echo method GET sent 1 body 0"),
        QStringLiteral("posted succeeded 1 completions 1 cookies 1 id posted method POST sent 1 body 1"),
        QStringLiteral("missing succeeded 0 completions 1 cookies 0 id missing method  sent 0 body 0"),
        QStringLiteral(
            "postmissing succeeded 0 completions 1 cookies 0 id postmissing method  sent 0 body 0"),
        QStringLiteral("cancelled succeeded 0 completions 1 cookies 0 id cancelled method  sent 0 body 0"),
        QStringLiteral("refused 3 running 0"),
        QStringLiteral("done")};
    EXPECT_EQ(WithoutHistory(), expected) << Log();
}

TEST_F(CEFTabBrowserTest, TheHubsChromiumSettingsReachTheRequestsTheProxyAndTheProfileAtRunTime) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("engineconfig")));
    const QStringList expected {
        QStringLiteral("agent 1"), QStringLiteral("dnt 1"),        QStringLiteral("serif DejaVu Serif"),
        QStringLiteral("size 23"), QStringLiteral("javascript 0"), QStringLiteral("proxy 1"),
        QStringLiteral("done")};
    const QRegularExpression steps(QStringLiteral("^(agent|dnt|serif|size|javascript|proxy|done)"));
    EXPECT_EQ(FLines.filter(steps), expected) << Log();
}

// A page on a speed-dial tile gives the tile the large icon its head names, through the tab's icon
// worker, and the picture of the page as the shown tab shows it; the tile keeps its title and the
// picture it shows.
TEST_F(CEFTabBrowserTest, APageOnASpeedDialTileGivesItsPictureAndLargeIcon) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("speeddial")));
    const QStringList expected {QStringLiteral("picture 1 green 1 icon 1 title My tile shows 0"),
                                QStringLiteral("done")};
    EXPECT_EQ(WithoutHistory(), expected) << Log();
}
