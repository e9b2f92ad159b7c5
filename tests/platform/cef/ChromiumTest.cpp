// The browser component on the real runtime, in a process of its own under a private X server,
// against the loopback HTTP and HTTPS peers: its events in order, dialogs, pop-ups, log-ins,
// certificate errors, downloads, cancelled navigations, its close states, and browsers created
// and closed in a loop without leaving helper processes behind. Each test runs one scenario of the
// probe and reads its lines.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"
#include "Xvfb.h"

namespace {

// Generous bound for a loaded machine; the run ends on its own long before.
constexpr int RunLimitMs = 180000;

// The X server, certificates and peer of the suite.
struct TPeers {
    TXvfb XServer;
    TTestCertificates Certificates;
    TPeerProcess Peer;
    QString Error;

    TPeers() {
        if (XServer.Display().isEmpty()) {
            Error = QStringLiteral("Xvfb did not start");
            return;
        }
        Error = Certificates.Make();
        if (Error.isEmpty())
            Error = Peer.Start(TestPath(HTTP_PEER_SCRIPT), Certificates.TLSArguments());
    }
};

class ChromiumTest : public ::testing::Test {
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
        ASSERT_TRUE(QDir().mkpath(FHome.filePath(QStringLiteral("data/downloads"))));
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
        probe.start(TestPath(CHROMIUM_PROBE_EXE),
                    {FHome.filePath(QStringLiteral("data")), QString::number(HttpPort()),
                     QString::number(FPeers->Peer.Port(QStringLiteral("selfsigned"))), aScenario});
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

    // The index of the first line that starts with aStart from aFrom on; -1 when none does.
    [[nodiscard]] qsizetype IndexOf(const QString& aStart, qsizetype aFrom = 0) const {
        for (qsizetype i = aFrom; i < FLines.size(); ++i) {
            if (FLines.at(i).startsWith(aStart))
                return i;
        }
        return -1;
    }
    [[nodiscard]] bool Said(const QString& aLine) const { return FLines.contains(aLine); }
    [[nodiscard]] std::string Log() const {
        return (FOutput + QStringLiteral("\n--- stderr\n") + FErrors).toStdString();
    }
    [[nodiscard]] static int HttpPort() { return FPeers->Peer.Port(QStringLiteral("http")); }

    static TPeers* FPeers;
    QTemporaryDir FHome;
    QString FOutput;
    QString FErrors;
    QStringList FLines;
};

TPeers* ChromiumTest::FPeers = nullptr;

TEST_F(ChromiumTest, APageWithAnIconReportsAddressTitleIconProgressAndLoadingInOrderAndFinds) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("events")));
    const QStringList& lines = FLines;
    const QString url = lines.value(IndexOf(QStringLiteral("url "))).mid(4);
    const qsizetype loading = IndexOf(QStringLiteral("loadingstate 1"));
    const qsizetype start = IndexOf(QStringLiteral("loadstart"));
    const qsizetype address = lines.indexOf(QStringLiteral("address ") + url);
    const qsizetype title = lines.indexOf(QStringLiteral("title Iconic"));
    const qsizetype end = lines.indexOf(QStringLiteral("loadend 200"));
    const qsizetype loaded = IndexOf(QStringLiteral("loadingstate 0"), end);
    const qsizetype icon = IndexOf(QStringLiteral("favicon "));
    ASSERT_GE(loading, 0) << Log();
    EXPECT_LT(loading, start) << Log();
    EXPECT_LT(start, address) << Log();
    EXPECT_LT(address, end) << Log();
    EXPECT_LT(title, end) << Log();
    EXPECT_GT(title, start) << Log();
    EXPECT_LT(end, loaded) << Log();
    EXPECT_EQ(lines.value(icon),
              QStringLiteral("favicon ") + url.section(QLatin1Char('/'), 0, 2) + QStringLiteral("/icon.png"))
        << Log();
    // Progress rises to the full page, never back.
    double last = -1;
    int steps = 0;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("progress ")))
            continue;
        const double progress = line.mid(9).toDouble();
        EXPECT_GE(progress, last) << line.toStdString();
        last = progress;
        ++steps;
    }
    EXPECT_GT(steps, 0) << Log();
    EXPECT_EQ(last, 1.0) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("find 7 count=3 active=1 final=1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("beforeclose"))) << Log();
}

TEST_F(ChromiumTest, JavaScriptDialogsWaitForTheOwnersAnswerAndAreDroppedWhenTheBrowserCloses) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("dialogs")));
    const QStringList& lines = FLines;
    const QStringList expected {
        QStringLiteral("jsdialog 0 hello default="),    QStringLiteral("dialogclosed"),
        QStringLiteral("jsdialog 1 sure? default="),    QStringLiteral("dialogclosed"),
        QStringLiteral("jsdialog 2 name? default=def"), QStringLiteral("dialogclosed"),
        QStringLiteral("title answers true typed")};
    EXPECT_EQ(lines.mid(0, expected.size()), expected) << Log();
    // The held dialog was given up at the close, the next one never raised, and the page went.
    EXPECT_TRUE(lines.contains(QStringLiteral("jsdialog 0 hold default="))) << Log();
    EXPECT_FALSE(lines.contains(QStringLiteral("jsdialog 0 late default="))) << Log();
    EXPECT_LT(lines.indexOf(QStringLiteral("resetdialogstate")), lines.indexOf(QStringLiteral("beforeclose")))
        << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("held pending=0"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("page gone=1"))) << Log();
}

TEST_F(ChromiumTest, APopUpRequestCarriesItsTargetAndDispositionAndOpensInTheOwnersClient) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("popup")));
    const QStringList& lines = FLines;
    const QString popup = lines.value(IndexOf(QStringLiteral("beforepopup ")));
    // WOD_NEW_POPUP (5): a window.open with a size.
    EXPECT_TRUE(popup.startsWith(
        QStringLiteral("beforepopup http://127.0.0.1:%1/html?b=popped disposition=5").arg(HttpPort())))
        << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("child popup=1 text=popped"))) << Log();
}

TEST_F(ChromiumTest, ABasicLogInRaisesItsEventAndTheOwnersAnswerLoadsThePage) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("auth")));
    const QStringList& lines = FLines;
    const int port = HttpPort();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("credentials origin=http://127.0.0.1:%1/ proxy=0 host=127.0.0.1 "
                                      "port=%1 realm=corvalune")
                           .arg(port)))
        << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("text welcome"))) << Log();
}

TEST_F(ChromiumTest, ALogInLeftOpenKeepsItsPageAliveUntilTheWaitEndsWhenTheBrowserGoes) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("authclose")));
    for (const QString how : {QStringLiteral("close"), QStringLiteral("delete")}) {
        SCOPED_TRACE(how.toStdString());
        EXPECT_TRUE(Said(how + QStringLiteral(" credentials"))) << Log();
        EXPECT_TRUE(Said(how + QStringLiteral(" page destroyed insignal=0"))) << Log();
        EXPECT_TRUE(Said(how + QStringLiteral(" held pending=0"))) << "the wait was given up" << Log();
    }
}

TEST_F(ChromiumTest, ASelfSignedPeerRaisesACertificateErrorThatTheOwnerMayAccept) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("certificate")));
    const QStringList& lines = FLines;
    // ERR_CERT_AUTHORITY_INVALID.
    EXPECT_TRUE(lines.contains(QStringLiteral("certificateerror -202 https://127.0.0.1:%1/html?b=secured")
                                   .arg(FPeers->Peer.Port(QStringLiteral("selfsigned")))))
        << Log();
    // The error carries the peer's own certificate, the whole chain of a self-signed one.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("sslinfo chain=1 site=") +
        QString::fromLatin1(FPeers->Certificates.Fingerprint(QStringLiteral("selfsigned")).toHex())))
        << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("text secured"))) << Log();
    // The accepted error stays with the connection's status, and so does the certificate.
    EXPECT_TRUE(lines.contains(QStringLiteral("sslstatus secure=1 error=1 authority=1 cert=1"))) << Log();
}

TEST_F(ChromiumTest, ADownloadHasItsSuggestedNameAndReportsProgressToTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("download")));
    const QStringList& lines = FLines;
    // The peer sends no length before the body, so the total is known only as it arrives.
    EXPECT_TRUE(lines.contains(QStringLiteral("beforedownload big total=-1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("updated 100 received=300000 complete=1"))) << Log();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("path ") + FHome.filePath(QStringLiteral("data/downloads/saved.bin"))))
        << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("file size=300000"))) << Log();
}

// A pause or resume asked from another thread is done on the download's own thread, and told done
// there only once the engine has paused or resumed the download.
TEST_F(ChromiumTest, APauseAskedFromAnotherThreadIsToldOnlyOnceTheEngineHasPaused) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("pausefromworker")));
    const QStringList expected {QStringLiteral("asked told=0"), QStringLiteral("pause gui=1 paused=1"),
                                QStringLiteral("resume gui=1 paused=0"), QStringLiteral("beforeclose"),
                                QStringLiteral("done")};
    QStringList lines = FLines;
    lines.removeIf([](const QString& aLine) { return aLine.startsWith(QLatin1String("loadend ")); });
    EXPECT_EQ(lines, expected) << Log();
}

// The engine may no longer know the page of a download whose browser went at once; the profile's
// other browser must pass it by, not read the lost page.
TEST_F(ChromiumTest, ADownloadWhoseBrowserWentAtOnceIsLeftByTheOtherBrowsers) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("orphan")));
    EXPECT_TRUE(Said(QStringLiteral("requested 1 offered 0"))) << Log();
}

// The download comes from another address than the one asked for, and the engine no longer knows
// its page once the browser went; asking it took the program down.
TEST_F(ChromiumTest, ARedirectedDownloadWhoseBrowserWentAtOnceIsLeftByTheOtherBrowsers) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("orphanredirect")));
    EXPECT_TRUE(Said(QStringLiteral("requested 1 offered 0"))) << Log();
}

// The page's content started a download that came before the one it asked for; had that one used
// up the asked one's place, the engine would have been asked for the page that went.
TEST_F(ChromiumTest, ADownloadAskedForBeforeAContentOneAndLeftByItsBrowserIsNobodys) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("afteracontentone")));
    EXPECT_TRUE(Said(QStringLiteral("content 1 asked 1 offered 0"))) << Log();
}

// Neither download comes under the address asked for; the one of the browser that stays comes
// first and must reach it, and the other must not be taken for it nor take the program down.
TEST_F(ChromiumTest, TwoRedirectedDownloadsAskedAtOnceEachReachTheirOwnBrowser) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("tworedirected")));
    EXPECT_TRUE(Said(QStringLiteral("first 1 offered 1"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("second 1 offered 1"))) << Log();
}

TEST_F(ChromiumTest, APagesRedirectedLinkAndBlobDownloadsAreOfferedToItsBrowserAlone) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("owndownloads")));
    EXPECT_TRUE(Said(QStringLiteral("redirected heard 1 owner 1 other 0"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("link heard 1 owner 2 other 0"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("blob heard 1 owner 3 other 0"))) << Log();
}

TEST_F(ChromiumTest, ANavigationTheOwnerCancelsNeverReachesThePeer) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("cancelled")));
    const QStringList& lines = FLines;
    const int port = HttpPort();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("beforebrowse http://127.0.0.1:%1/html?b=forbidden cancel=1 main=1").arg(port)))
        << Log();
    const QString seen = lines.value(IndexOf(QStringLiteral("seen ")));
    EXPECT_TRUE(seen.contains(QStringLiteral("/html?b=allowed"))) << Log();
    EXPECT_FALSE(seen.contains(QStringLiteral("forbidden"))) << Log();
}

TEST_F(ChromiumTest, TheCustomHeaderAndTheReferrerRuleHoldWithoutAResourceEvent) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("header")));
    const QString sent = FLines.value(IndexOf(QStringLiteral("echo referrer=1 ")));
    const QString withheld = FLines.value(IndexOf(QStringLiteral("echo referrer=0 ")));
    EXPECT_TRUE(sent.contains(QStringLiteral("X-Corvalune-Probe: yes"))) << Log();
    EXPECT_TRUE(sent.contains(QStringLiteral("Referer: http://127.0.0.1:%1/html?b=").arg(HttpPort())))
        << Log();
    EXPECT_TRUE(withheld.contains(QStringLiteral("X-Corvalune-Probe: yes"))) << Log();
    EXPECT_FALSE(withheld.contains(QStringLiteral("Referer:"))) << Log();
}

TEST_F(ChromiumTest, AMovedRequestGoesWhereItWasMovedAndPrintingOffPrintsNothing) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("moveandprint")));
    EXPECT_TRUE(Said(QStringLiteral("background #ff102030"))) << Log();
    const QString moved = FLines.value(IndexOf(QStringLiteral("moved ")));
    EXPECT_TRUE(moved.startsWith(QStringLiteral("moved http://127.0.0.1:%1/echo?moved").arg(HttpPort())))
        << Log();
    EXPECT_TRUE(Said(QStringLiteral("printing=0 pdf ok=0 file=0"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("print dialog=0"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("printing=1 pdf ok=1 file=1"))) << Log();
}

// The profile's rule changes every request (as Do-Not-Track does in the program), and Qt WebEngine
// then skips a page's own interceptor: each browser's rules must hold all the same, for a
// redirected and a scripted navigation and a sub-resource, and never for the other browser.
TEST_F(ChromiumTest, EachBrowsersHeaderAndReferrerRuleHoldBesideTheProfilesRule) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("besideprofile")));
    struct TRow {
        const char* Browser;
        const char* Other;
        const char* Kind;
        bool Referrer;
    };
    const TRow rows[] = {
        {"withheld", "sent", "redirected", false}, {"sent", "withheld", "redirected", false},
        {"withheld", "sent", "scripted", false},   {"sent", "withheld", "scripted", true},
        {"withheld", "sent", "fetched", false},    {"sent", "withheld", "fetched", true},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(std::string(row.Browser) + ' ' + row.Kind);
        const QString echo = FLines.value(
            IndexOf(QStringLiteral("echo %1 %2 ").arg(QLatin1String(row.Browser), QLatin1String(row.Kind))));
        EXPECT_TRUE(echo.contains(QStringLiteral("X-Profile-Rule: on"))) << Log();
        EXPECT_TRUE(echo.contains(QStringLiteral("X-Corvalune-Probe: ") + QLatin1String(row.Browser)))
            << Log();
        EXPECT_FALSE(echo.contains(QStringLiteral("X-Corvalune-Probe: ") + QLatin1String(row.Other)))
            << Log();
        EXPECT_EQ(echo.contains(QStringLiteral("Referer:")), row.Referrer) << Log();
    }
}

TEST_F(ChromiumTest, ClosingMidLoadClosesCleanlyAndAClosedComponentMakesNoOtherBrowser) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("closemid")));
    const QStringList& lines = FLines;
    EXPECT_TRUE(lines.contains(QStringLiteral("loading 1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("beforeclose"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("initialized 0 hasbrowser 0"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("recreate 0"))) << Log();
}

TEST_F(ChromiumTest, FocusKeysMenusFileChoosersZoomHistoryToolsAndADelayedCloseReachTheOwner) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("handlers")));
    const QStringList& lines = FLines;
    const int port = HttpPort();
    EXPECT_TRUE(lines.contains(QStringLiteral("contextready global=1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("renderviewready 1 processes=1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("gotfocus"))) << Log();
    // The owner kept A from the page; B reached the field.
    EXPECT_TRUE(lines.contains(QStringLiteral("prekey 65 kept=1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("prekey 66 kept=0"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("title typed b"))) << Log();
    // A right click on a link: page and link flags (1 | 4), the standard items, the owner's own item
    // shown and chosen by the owner, then the end of the menu.
    const qsizetype before = lines.indexOf(
        QStringLiteral("beforecontextmenu link=http://127.0.0.1:%1/html?b=linked flags=5 reload=1")
            .arg(port));
    const qsizetype run = lines.indexOf(QStringLiteral("runcontextmenu own=1"));
    const qsizetype command = lines.indexOf(QStringLiteral("contextmenucommand 26500"));
    const qsizetype dismissed = lines.indexOf(QStringLiteral("contextmenudismissed"));
    EXPECT_GE(before, 0) << Log();
    EXPECT_LT(before, run) << Log();
    EXPECT_LT(run, command) << Log();
    EXPECT_LT(command, dismissed) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("filedialog mode=0 filters=text/plain"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("title chosen chosen.txt"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("zoom 80 90 100 step=6"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("visible title=second status=200 secure=0"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("entry 0/2 current=0 title=chosen chosen.txt"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("entry 1/2 current=1 title=second"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("resolved 0 loopback=1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("devtools open=1 child=1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("devtools closed=1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("prefsavailable 1"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("pref enable_a_ping : True"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("pref intl.accept_languages : de,en;q=0.5"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("rundialog filter=0 files=chosen.txt"))) << Log();
    // Nothing closed while the owner delayed; destroying the window completed the close.
    EXPECT_TRUE(lines.contains(QStringLiteral("delayed closed=0"))) << Log();
    EXPECT_TRUE(lines.contains(QStringLiteral("window gone closed=1 initialized=0"))) << Log();
    EXPECT_EQ(lines.count(QStringLiteral("beforeclose")), 1) << Log();
}

TEST_F(ChromiumTest, TheLayersScriptsShareOneChannelReadTheDocumentButNoPasswordAndPassValuesAsData) {
    Run(QStringLiteral("scripts"));
    EXPECT_TRUE(Said(QStringLiteral("registered first 1")) && Said(QStringLiteral("registered second 1")))
        << Log();
    EXPECT_TRUE(Said(QStringLiteral("channel first:Form,second:Form"))) << "both users of the one channel\n"
                                                                        << Log();
    EXPECT_TRUE(Said(QStringLiteral("dom title=Form focused=name=user value=ada head=1"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("password focused=type=password name=pw text="))) << "no password\n"
                                                                                      << Log();
    EXPECT_FALSE(FOutput.contains(QStringLiteral("s3cret"))) << Log();
    EXPECT_TRUE(Said(QStringLiteral("eval undefined"))) << "the page's variables are not the layer's\n"
                                                        << Log();
    EXPECT_TRUE(Said(QStringLiteral("page sees '); document.title = 'owned'; (' undefined")))
        << "the argument arrived as data, and the page cannot see the layer's channel\n"
        << Log();
}

TEST_F(ChromiumTest, TwentyBrowsersCreatedAndClosedLeaveNoHelperProcessBehind) {
    ASSERT_NO_FATAL_FAILURE(Run(QStringLiteral("loop")));
    const QStringList& lines = FLines;
    EXPECT_EQ(lines.count(QStringLiteral("beforeclose")), 20) << Log();
    const QString helpers = lines.value(IndexOf(QStringLiteral("helpers ")));
    const int first = helpers.section(QLatin1String("first="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    const int open = helpers.section(QLatin1String("open="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    const int last = helpers.section(QLatin1String("last="), 1).toInt();
    EXPECT_GT(first, 0) << Log();
    // The count sees a page's renderer, and none is left once the pages have gone.
    EXPECT_GT(open, first) << Log();
    EXPECT_LE(last, first) << Log();
}

// A browser whose first address is about:blank, as a tab's is, tells its owner the same of that
// load, and keeps the same history after it, whether its page is its own or one made ahead of it;
// a page made ahead that has shown about:blank already keeps the document it made. A browser that
// takes a page made ahead while that page still loads about:blank starts only once that load has
// ended, its view too, so no load of its owner can begin before it: an end of the blank load coming
// after would be taken for the owner's load, and the runtime would tell nothing more of that one.
TEST_F(ChromiumTest, AFirstBlankPageReportsAlikeOnAPageMadeAheadWhichItDoesNotLoadAgain) {
    struct TCase {
        const char* Scenario;
        bool Ahead;
        const char* Mark;
    };
    const TCase cases[] = {
        {.Scenario = "blankown", .Ahead = false, .Mark = "undefined"},
        {.Scenario = "blankaheadloading", .Ahead = true, .Mark = "undefined"},
        {.Scenario = "blankaheadloaded", .Ahead = true, .Mark = "kept"},
    };
    const QStringList firstLoad {QStringLiteral("loadingstate 1 back=0 forward=0"),
                                 QStringLiteral("loadstart"),
                                 QStringLiteral("address about:blank"),
                                 QStringLiteral("title about:blank"),
                                 QStringLiteral("loadend 0"),
                                 QStringLiteral("loadingstate 0 back=0 forward=0")};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Scenario);
        FLines.clear();
        ASSERT_NO_FATAL_FAILURE(Run(QString::fromLatin1(c.Scenario)));
        const qsizetype create = IndexOf(QStringLiteral("create"));
        const qsizetype shown = IndexOf(QStringLiteral("blank shown "));
        ASSERT_GE(create, 0) << Log();
        ASSERT_GT(shown, create) << Log();
        QStringList events;
        for (qsizetype i = create + 1; i < shown; ++i) {
            if (!FLines.at(i).startsWith(QLatin1String("progress ")) &&
                !FLines.at(i).startsWith(QLatin1String("page ")) &&
                FLines.at(i) != QLatin1String("aftercreated"))
                events.append(FLines.at(i));
        }
        EXPECT_EQ(events, firstLoad) << Log();
        const qsizetype created = IndexOf(QStringLiteral("aftercreated"));
        EXPECT_TRUE(created > create && created < IndexOf(QStringLiteral("loadend 0"))) << Log();
        if (c.Ahead) {
            const qsizetype blankEnded = IndexOf(QStringLiteral("page ended about:blank view=0"));
            EXPECT_TRUE(blankEnded >= 0 && blankEnded < created) << Log();
            // The page's loads follow one another: each ends before the next starts.
            QString last = QStringLiteral("ended");
            for (const QString& line : FLines) {
                if (!line.startsWith(QLatin1String("page ")))
                    continue;
                const QString state = line.section(QLatin1Char(' '), 1, 1);
                EXPECT_NE(state, last) << line.toStdString() << Log();
                last = state;
            }
        }
        EXPECT_EQ(
            FLines.at(shown),
            QStringLiteral("blank shown ahead=%1 mark=%2").arg(c.Ahead ? 1 : 0).arg(QLatin1String(c.Mark)))
            << Log();
        // The blank page stays the first history entry, and the way back leads to it.
        EXPECT_TRUE(Said(QStringLiteral("second shown back=1"))) << Log();
        EXPECT_TRUE(Said(QStringLiteral("entry 0/2 current=0 about:blank"))) << Log();
        EXPECT_GE(IndexOf(QStringLiteral("entry 1/2 current=1 http://")), 0) << Log();
        EXPECT_TRUE(Said(QStringLiteral("back shown forward=1"))) << Log();
    }
}

} // namespace
