// The real program's Chromium tab as a user meets it, under a private X server against the
// loopback login peer: a file behind a cookie login is downloaded by the tab into the downloads
// folder with the right bytes and listed in the downloads window, which pauses and resumes it, and
// closing the program while it runs asks first; a page's confirm, prompt and alert ask the user,
// whose answers the page gets, and leaving a page that asks first stays on No and goes on Yes;
// the tab's own context-menu items save, copy, find, inspect and go full screen.
// Keys and clicks go through the X server's test extension (xdotool); each step is seen on the
// screen, in the program's log or at the peer.

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <signal.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/RefusedPort.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr qint64 FileSize = 20 * 1024 * 1024;
constexpr QRgb LoginColour = qRgb(0x00, 0xFF, 0x00);
constexpr QRgb FilesColour = qRgb(0x00, 0x00, 0xFF);
constexpr QRgb DialogsColour = qRgb(0xFF, 0x00, 0xFF);
constexpr QRgb LeaveColour = qRgb(0xFF, 0xFF, 0x00);
const QString LeaveQuestion = QStringLiteral("Are you sure you want to leave this web page?");
// The menu page: a link over its upper half, a picture over its lower half.
constexpr QRgb MenuLinkColour = qRgb(0x00, 0xFF, 0xFF);
constexpr QRgb MenuPictureColour = qRgb(0xFF, 0x00, 0x00);
// The opener page, and the pop-up's link over its upper half and closing area over its lower half.
constexpr QRgb OpenerColour = qRgb(0xFF, 0x80, 0x00);
constexpr QRgb PopupLinkColour = qRgb(0x80, 0x00, 0xFF);
constexpr QRgb PopupCloseColour = qRgb(0x00, 0x80, 0x80);
// The page to print, whose click calls window.print().
constexpr QRgb PrintColour = qRgb(0x80, 0x80, 0x00);
// The page whose click asks for notifications.
constexpr QRgb PermissionColour = qRgb(0x80, 0x40, 0x00);
// The button bar above the page and the places of its buttons, in logical pixels; the
// configuration button follows back, forward, reload, home and the bookmarks button with its
// options arrow.
constexpr int BarHeight = 28;
constexpr int ButtonTop = 3;
constexpr int ButtonSlot = 26;
constexpr int ButtonSize = 22;
constexpr int BookmarksSlot = 23 + 12 + 3;

// Where a page of aColour shows: the first row, down the middle column, of that colour; -1 for none.
int ColourTop(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y)
        if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
            return y;
    return -1;
}

// How many rows of the middle column are of aColour.
int ColourRows(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    int rows = 0;
    for (int y = 0; y < aScreen.height(); ++y)
        rows += (aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF) ? 1 : 0;
    return rows;
}

// The peer's file: byte I is (I * 7 + 3) % 256.
QByteArray ExpectedSha256() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(65536, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>((i * 7 + 3) % 256);
    for (qint64 done = 0; done < FileSize; done += block.size())
        hash.addData(block);
    return hash.result().toHex();
}

class ChromiumTabProgramTest : public TProgramTestBase {
protected:
    ChromiumTabProgramTest()
        : TProgramTestBase(
              {.AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral(
                   "corvalune.app.debug=true;corvalune.webtabs.debug=true;corvalune.shell.debug=true;"
                   "corvalune.ui.debug=true;corvalune.platform.cef.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(LOGIN_DOWNLOAD_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
        FDownloads = MakeDownloadsFolder(FHome.path());
        ASSERT_FALSE(FDownloads.isEmpty());
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    [[nodiscard]] QString Address(const char* aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QLatin1String(aPath));
    }

    // A plain GET of the peer; its body.
    [[nodiscard]] QByteArray PeerGet(const char* aPath) const {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"),
                             static_cast<quint16>(FPeer.Port(QStringLiteral("http"))));
        if (!socket.waitForConnected(LimitMs))
            return {};
        socket.write(QByteArray("GET ") + aPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(LimitMs) || socket.bytesAvailable() > 0)
            answer += socket.readAll();
        answer += socket.readAll();
        const qsizetype body = answer.indexOf("\r\n\r\n");
        return body < 0 ? QByteArray() : answer.mid(body + 4);
    }

    [[nodiscard]] QImage WaitForPage(QRgb aColour) {
        return WaitForProgramScreen(
            FProcess, [aColour](const QImage& aScreen) { return ColourTop(aScreen, aColour) >= 0; }, LimitMs);
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Focus(uint32_t aWindow) const {
        return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(aWindow)});
    }
    [[nodiscard]] bool Key(const QString& aKey) const { return Xdotool({QStringLiteral("key"), aKey}); }
    // A click at the screen's point.
    [[nodiscard]] bool Click(int aX, int aY) const {
        return Xdotool({QStringLiteral("mousemove"), QString::number(aX), QString::number(aY)}) &&
               Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    [[nodiscard]] bool ClickPage(QRgb aColour) {
        const QImage screen = WaitForPage(aColour);
        return !screen.isNull() &&
               Click(screen.width() / 2, (ColourTop(screen, aColour) + screen.height()) / 2);
    }
    // Clicks the page of aColour until a new window titled aTitle shows, for a page whose click
    // does its work once: a loaded machine may drop the first click on a page just shown.
    [[nodiscard]] uint32_t ClickPageForWindow(QRgb aColour, const QString& aTitle) {
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            if (!ClickPage(aColour))
                return 0;
            if (const uint32_t window = FocusedNewWindow(aTitle, 10000))
                return window;
        }
        return 0;
    }
    // Types an address into the tab's bar and opens it.
    [[nodiscard]] bool TypeAddress(uint32_t aWindow, const QString& aAddress) const {
        return Focus(aWindow) && Key(QStringLiteral("ctrl+l")) &&
               Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), aAddress}) &&
               Key(QStringLiteral("Return"));
    }
    // A window titled aTitle that was not seen before, focused; 0 when none showed. A window that
    // did not take the focus yet stays new and is focused again on the next look: on a loaded
    // machine the program may still be activating its main window when the box comes.
    [[nodiscard]] uint32_t FocusedNewWindow(const QString& aTitle, int aLimitMs = LimitMs) {
        const QDeadlineTimer deadline(aLimitMs);
        while (!deadline.hasExpired()) {
            // Qt names a dialog's window after the program as well.
            std::vector<uint32_t> windows = FWatcher->WaitForMapped(aTitle, 1, 125);
            const std::vector<uint32_t> named =
                FWatcher->WaitForMapped(aTitle + QString::fromUtf8(" \u2014 ") + MainWindowTitle, 1, 125);
            windows.insert(windows.end(), named.begin(), named.end());
            for (const uint32_t window : windows) {
                if (std::find(FSeenWindows.begin(), FSeenWindows.end(), window) != FSeenWindows.end())
                    continue;
                if (!Focus(window))
                    continue;
                FSeenWindows.push_back(window);
                return window;
            }
        }
        return 0;
    }

    // Selects the downloads window's only row from the keyboard and presses the one button of
    // pause and resume that is on: the button before the list in the tab order (Shift+Tab skips
    // the buttons that are off). A click low in the list, below the row, gives it the focus.
    [[nodiscard]] bool PressDownloadsButton(uint32_t aWindow) {
        const QRect window = XWindowGeometry(FEnvironment, aWindow);
        return !window.isEmpty() && Focus(aWindow) && Click(window.center().x(), window.bottom() - 12) &&
               Key(QStringLiteral("Home")) && Key(QStringLiteral("space")) &&
               Key(QStringLiteral("shift+Tab")) && Key(QStringLiteral("space"));
    }

    // Opens the context menu on the middle of the page's part in aColour and chooses an item from
    // the keyboard: aCount presses of aKey (Down counts from the first item, Up from the last),
    // then Return. The pointer leaves the menu first, so no item is chosen by where it stands.
    [[nodiscard]] bool MenuCommand(QRgb aColour, const QString& aKey, int aCount) {
        const QImage page = WaitForPage(aColour);
        if (page.isNull())
            return false;
        const int x = page.width() / 2;
        const int y = ColourTop(page, aColour) + ColourRows(page, aColour) / 2;
        if (!Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}) ||
            !Xdotool({QStringLiteral("click"), QStringLiteral("3")}))
            return false;
        // The menu opens to the right of the pointer, below it or, near the screen's bottom, above.
        const auto covered = [&](const QImage& aScreen, int aY) {
            return (aScreen.pixel(x + 40, aY) & 0xFFFFFF) != (aColour & 0xFFFFFF);
        };
        const QImage menu = WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) { return covered(aScreen, y + 8) || covered(aScreen, y - 8); },
            LimitMs);
        if (menu.isNull() ||
            !Xdotool({QStringLiteral("mousemove"), QString::number(x - 60), QString::number(y)}))
            return false;
        for (int i = 0; i < aCount; ++i)
            if (!Key(aKey))
                return false;
        return Key(QStringLiteral("Return"));
    }
    // The first row of aColour down the middle column of aWindow's part of the screen; -1 for none.
    [[nodiscard]] int WaitForWindowColour(uint32_t aWindow, QRgb aColour) {
        const QRect frame = XWindowGeometry(FEnvironment, aWindow);
        if (frame.isEmpty())
            return -1;
        const auto top = [&](const QImage& aScreen) {
            for (int y = frame.top(); y <= frame.bottom() && y < aScreen.height(); ++y)
                if ((aScreen.pixel(frame.center().x(), y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
                    return y;
            return -1;
        };
        const QImage screen = WaitForProgramScreen(
            FProcess, [&](const QImage& aScreen) { return top(aScreen) >= 0; }, LimitMs);
        return screen.isNull() ? -1 : top(screen);
    }

    // The rows of the page's two colours down the middle: fewer once a bar or panel shares the tab.
    // Zero when something stands over the page (a window, a dialog), which splits those rows.
    [[nodiscard]] static int PageRows(const QImage& aScreen) {
        const int rows = ColourRows(aScreen, MenuLinkColour) + ColourRows(aScreen, MenuPictureColour);
        const int top = ColourTop(aScreen, MenuLinkColour);
        return top >= 0 &&
                       ColourTop(aScreen, MenuPictureColour) == top + ColourRows(aScreen, MenuLinkColour) &&
                       (aScreen.pixel(aScreen.width() / 2, top + rows - 1) & 0xFFFFFF) ==
                           (MenuPictureColour & 0xFFFFFF)
                   ? rows
                   : 0;
    }
    // Clicks the tab's configuration button, above the left edge of the page shown in aColour.
    [[nodiscard]] bool ClickConfigButton(QRgb aColour) {
        const QImage page = WaitForPage(aColour);
        if (page.isNull())
            return false;
        const int top = ColourTop(page, aColour);
        int left = page.width() / 2;
        while (left > 0 && (page.pixel(left - 1, top) & 0xFFFFFF) == (aColour & 0xFFFFFF))
            --left;
        return Click(left + 4 * ButtonSlot + BookmarksSlot + ButtonTop + ButtonSize / 2,
                     top - BarHeight + ButtonTop + ButtonSize / 2);
    }
    void SaveScreen(const QString& aName) const {
        const QImage screen = ScreenImage(FXServer.Display());
        EXPECT_TRUE(QDir().mkpath(ScreenshotsFolder()) &&
                    screen.save(QDir(ScreenshotsFolder()).filePath(aName)));
    }
    [[nodiscard]] QByteArray SavedFile(const QString& aName) const {
        QFile file(QDir(FDownloads).filePath(aName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    [[nodiscard]] QByteArray Output() {
        FOutput += FProcess.readAll();
        return FOutput;
    }
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText); }, LimitMs);
    }

    [[nodiscard]] uint32_t StartProgram(const char* aPath) {
        FProcess.start(TestPath(CORVALUNE_EXE), {Address(aPath)});
        if (!FProcess.waitForStarted(LimitMs))
            return 0;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        return windows.empty() ? 0 : windows.front();
    }

    QString FDownloads;
    std::vector<uint32_t> FSeenWindows;
    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(ChromiumTabProgramTest, AFileBehindALoginIsDownloadedInTheTabAndGuardsTheExit) {
    const uint32_t mainWindow = StartProgram("/login");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    // The login page's one button posts the form; the session cookie leads to the files page.
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_TRUE(ClickPage(LoginColour)) << "the login page never showed\n" << Output().constData();
    ASSERT_TRUE(ClickPage(FilesColour)) << "the files page never showed\n" << Output().constData();
    ASSERT_TRUE(WaitForOutput("has 4194304 of 20971520")) << Output().constData();
    const QString file = QDir(FDownloads).filePath(QStringLiteral("data.bin"));
    EXPECT_TRUE(Output().contains((QStringLiteral("into ") + file).toUtf8())) << Output().constData();

    // The downloads window lists it while the peer holds the rest back.
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Downloads")), 0U) << Output().constData();
    const QImage listed = ScreenImage(FXServer.Display());
    if (!listed.isNull())
        (void)listed.save(QDir::current().filePath(QStringLiteral("chromium-tab-download-listed.png")));

    // Closing the program while the download runs asks first; No keeps it running.
    FWatcher->Close(mainWindow);
    const uint32_t question = FocusedNewWindow(QStringLiteral("Downloads"));
    ASSERT_NE(question, 0U) << "closing did not ask\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(question, LimitMs)) << Output().constData();
    ASSERT_EQ(FProcess.state(), QProcess::Running) << Output().constData();

    EXPECT_EQ(PeerGet("/release"), QByteArray("sent")) << Output().constData();
    ASSERT_TRUE(WaitForOutput("has 20971520 of 20971520 complete")) << Output().constData();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(saved.size(), FileSize);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    ASSERT_TRUE(hash.addData(&saved));
    EXPECT_EQ(hash.result().toHex(), ExpectedSha256());
    const QByteArray seen = PeerGet("/seen");
    EXPECT_TRUE(seen.contains("POST /login")) << seen.constData();
    EXPECT_EQ(seen.count("GET /files/data.bin"), 1) << "one fetch, with the page's session\n"
                                                    << seen.constData();

    // Nothing runs any more: the program closes without asking.
    FWatcher->Close(mainWindow);
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
}

TEST_F(ChromiumTabProgramTest, APagesQuestionsAskTheUserAndThePageGetsTheAnswers) {
    const QString title = QStringLiteral("Javascript message");
    const uint32_t mainWindow = StartProgram("/dialogs");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    // confirm: Yes.
    ASSERT_NE(ClickPageForWindow(DialogsColour, title), 0U) << "no confirm box\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    // prompt: an answer of the user's own.
    ASSERT_NE(FocusedNewWindow(title), 0U) << "no prompt box\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("Ada")}));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    // alert: seen and closed.
    ASSERT_NE(FocusedNewWindow(title), 0U) << "no alert box\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    const QDeadlineTimer deadline(LimitMs);
    QByteArray seen;
    while (!deadline.hasExpired() && !(seen = PeerGet("/seen")).contains("/answer"))
        FWatcher->Drain(250);
    EXPECT_TRUE(seen.contains("GET /answer?confirm=true&prompt=Ada"))
        << seen.constData() << Output().constData();

    // A page that asks before it is left: No stays.
    ASSERT_TRUE(TypeAddress(mainWindow, Address("/leave")));
    ASSERT_TRUE(ClickPage(LeaveColour)) << Output().constData();
    ASSERT_TRUE(TypeAddress(mainWindow, Address("/dialogs?again")));
    const uint32_t leaving = FocusedNewWindow(LeaveQuestion);
    ASSERT_NE(leaving, 0U) << "leaving did not ask\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(leaving, LimitMs)) << Output().constData();
    EXPECT_FALSE(PeerGet("/seen").contains("/dialogs?again")) << "No keeps the page";
}

// The Enter that answers Yes is released in the address edit once the box has gone; that release
// must not load the address again, which would ask the question a second time and keep the page.
TEST_F(ChromiumTabProgramTest, YesToTheLeaveQuestionLeavesThePage) {
    const uint32_t mainWindow = StartProgram("/leave");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_TRUE(ClickPage(LeaveColour)) << Output().constData();
    ASSERT_TRUE(TypeAddress(mainWindow, Address("/dialogs?again")));
    ASSERT_NE(FocusedNewWindow(LeaveQuestion), 0U) << "leaving did not ask\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    const QDeadlineTimer left(LimitMs);
    while (!left.hasExpired() && !PeerGet("/seen").contains("/dialogs?again"))
        FWatcher->Drain(250);
    const QByteArray seen = PeerGet("/seen");
    EXPECT_EQ(seen.count("GET /dialogs?again"), 1) << "Yes leaves the page, once\n" << seen.constData();
}

// The downloads window holds a running download of the tab and lets it go on: paused, it takes
// nothing more from the peer even once the peer may send the rest; resumed, it ends whole.
TEST_F(ChromiumTabProgramTest, TheDownloadsWindowPausesAndResumesTheTabsDownload) {
    const uint32_t mainWindow = StartProgram("/login");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_TRUE(ClickPage(LoginColour)) << "the login page never showed\n" << Output().constData();
    ASSERT_TRUE(ClickPage(FilesColour)) << "the files page never showed\n" << Output().constData();
    ASSERT_TRUE(WaitForOutput("has 4194304 of 20971520")) << Output().constData();
    const uint32_t downloads = FocusedNewWindow(QStringLiteral("Downloads"));
    ASSERT_NE(downloads, 0U) << Output().constData();

    ASSERT_TRUE(PressDownloadsButton(downloads)) << "pause";
    // The keys reach the window in their own time: the peer sends more only once paused.
    ASSERT_TRUE(WaitForOutput("a download was paused")) << Output().constData();
    EXPECT_EQ(PeerGet("/release"), QByteArray("held")) << "the paused download took more\n"
                                                       << Output().constData();
    ASSERT_TRUE(PressDownloadsButton(downloads)) << "resume";
    ASSERT_TRUE(WaitForOutput("has 20971520 of 20971520 complete")) << Output().constData();
    QFile saved(QDir(FDownloads).filePath(QStringLiteral("data.bin")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.size(), FileSize);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    ASSERT_TRUE(hash.addData(&saved));
    EXPECT_EQ(hash.result().toHex(), ExpectedSha256());
    EXPECT_EQ(PeerGet("/seen").count("GET /files/data.bin"), 1) << "resumed, not fetched again";
}

// A third-engine tab's download is the hub's as a Chromium tab's is: the downloads window shows
// it, and the link's file lands whole in the downloads folder.
TEST_F(ChromiumTabProgramTest, AThirdEngineTabsDownloadIsListedInTheDownloadsWindow) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), 1));
    const QByteArray plain = PeerGet("/plain.bin");
    ASSERT_EQ(plain.size(), 100000);
    const uint32_t mainWindow = StartProgram("/menu");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    const QImage page = WaitForPage(MenuLinkColour);
    ASSERT_FALSE(page.isNull()) << Output().constData();
    ASSERT_TRUE(
        Click(page.width() / 2, ColourTop(page, MenuLinkColour) + ColourRows(page, MenuLinkColour) / 2));
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Downloads")), 0U) << "the download was not listed\n"
                                                                 << Output().constData();
    SaveScreen(QStringLiteral("third-engine-download-listed.png"));
    ASSERT_TRUE(WaitForOutput("has 100000 of 100000 complete")) << Output().constData();
    EXPECT_EQ(SavedFile(QStringLiteral("plain.bin")), plain);
}

// The tab's own items of the page's context menu save what they say: a link and a picture through
// the tab's download into the downloads folder, byte for byte as the peer sends them, and the page
// as a PNG picture (offered as the engine draws without the graphics card).
TEST_F(ChromiumTabProgramTest, TheContextMenuSavesTheLinkThePictureAndThePage) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFEnableGPU"), 0));
    // The downloads window would stand over the page.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("ShowDownloadForm"), 0));
    const QByteArray plain = PeerGet("/plain.bin");
    const QByteArray picture = PeerGet("/pic.png");
    ASSERT_EQ(plain.size(), 100000);
    ASSERT_FALSE(picture.isEmpty());
    const uint32_t mainWindow = StartProgram("/menu");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));

    // The link's items come first: open in a new tab, in the background, privately, copy, save.
    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Down"), 5)) << Output().constData();
    ASSERT_TRUE(WaitForOutput("has 100000 of 100000 complete")) << Output().constData();
    EXPECT_EQ(SavedFile(QStringLiteral("plain.bin")), plain) << "Save link";

    // Up from the end: inspect, speed dial, mute, find, save as image, full screen, zoom, then the
    // picture's items from the last: copy it, copy its address, save it.
    ASSERT_TRUE(MenuCommand(MenuPictureColour, QStringLiteral("Up"), 10)) << Output().constData();
    const QByteArray pictureDone = QStringLiteral("has %1 of %1 complete").arg(picture.size()).toUtf8();
    ASSERT_TRUE(WaitForOutput(pictureDone)) << Output().constData();
    EXPECT_EQ(SavedFile(QStringLiteral("pic.png")), picture) << "Save image";

    // Save as image proposes the page's title in the downloads folder; Return takes it.
    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Up"), 5)) << Output().constData();
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Save As")), 0U) << "no save dialog\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    const QString shot = QDir(FDownloads).filePath(QStringLiteral("Menu.png"));
    const QDeadlineTimer saved(LimitMs);
    QImage image;
    while (!saved.hasExpired() && (image = QImage(shot)).isNull())
        FWatcher->Drain(250);
    ASSERT_FALSE(image.isNull()) << shot.toStdString() << "\n" << Output().constData();
    EXPECT_GT(ColourRows(image, MenuLinkColour), 0) << "the picture shows the page";
    EXPECT_GT(ColourRows(image, MenuPictureColour), 0) << "the picture shows the page";
}

// "Search in this page..." brings the find bar and "Inspect" the developer tools into the tab:
// each takes room from the page.
TEST_F(ChromiumTabProgramTest, TheContextMenuOpensTheFindBarAndTheDeveloperTools) {
    const uint32_t mainWindow = StartProgram("/menu");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    const QImage page = WaitForPage(MenuPictureColour);
    ASSERT_FALSE(page.isNull()) << Output().constData();
    const int whole = PageRows(page);
    ASSERT_GT(whole, 0);

    // From the end: inspect, speed dial, mute, find.
    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Up"), 4)) << Output().constData();
    const QImage found = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return PageRows(aScreen) > 0 && PageRows(aScreen) < whole; },
        LimitMs);
    ASSERT_FALSE(found.isNull()) << "no find bar\n" << Output().constData();
    const int withFindBar = PageRows(found);

    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Up"), 1)) << Output().constData();
    const QImage inspected = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) { return PageRows(aScreen) > 0 && PageRows(aScreen) < withFindBar; },
        LimitMs);
    EXPECT_FALSE(inspected.isNull()) << "no developer tools\n" << Output().constData();
}

// A private tab (Ctrl+Shift+N) shows the private-mode hat in its address edit; the first tab,
// which is not private, draws none.
TEST_F(ChromiumTabProgramTest, ANewPrivateTabShowsTheHatInItsAddressEdit) {
    const uint32_t mainWindow = StartProgram("/menu");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_FALSE(WaitForPage(MenuPictureColour).isNull()) << Output().constData();
    EXPECT_FALSE(Output().contains("draws the hat")) << Output().constData();

    const qsizetype mark = Output().size();
    ASSERT_TRUE(Key(QStringLiteral("ctrl+shift+n")));
    ASSERT_TRUE(WaitForOutput("draws the hat at")) << Output().constData();
    static const QRegularExpression drawnAt(
        QStringLiteral("draws the hat at (-?\\d+) (-?\\d+) (\\d+) (\\d+)"));
    QRegularExpressionMatch match;
    for (QRegularExpressionMatchIterator all = drawnAt.globalMatch(QString::fromUtf8(Output().mid(mark)));
         all.hasNext();)
        match = all.next();
    ASSERT_TRUE(match.hasMatch()) << Output().constData();
    const QRect hat(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                    match.captured(4).toInt());
    ASSERT_GT(hat.width(), 0);
    // The picture itself is on the screen: more than the edit's one background colour.
    const auto colours = [&](const QImage& aScreen) {
        QSet<QRgb> seen;
        for (int y = hat.top(); y <= hat.bottom(); ++y)
            for (int x = hat.left(); x <= hat.right(); ++x)
                if (aScreen.rect().contains(x, y))
                    seen.insert(aScreen.pixel(x, y));
        return seen.size();
    };
    const QImage shown = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return colours(aScreen) > 1; }, LimitMs);
    EXPECT_FALSE(shown.isNull()) << "no hat on the screen at " << hat.x() << "," << hat.y() << "\n"
                                 << Output().constData();
}

// "Copy link to clipboard" puts the link where a paste into the address edit finds it (the tab then
// fetches the file), and "Full screen" gives the page the whole screen.
TEST_F(ChromiumTabProgramTest, TheContextMenuCopiesTheLinkAndTurnsFullScreenOn) {
    // The downloads window would stand over the page.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("ShowDownloadForm"), 0));
    const uint32_t mainWindow = StartProgram("/menu");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    const QImage page = WaitForPage(MenuPictureColour);
    ASSERT_FALSE(page.isNull()) << Output().constData();
    const int whole = PageRows(page);
    ASSERT_GT(whole, 0);

    // Open in a new tab, in the background, privately, copy.
    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Down"), 4)) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow) && Key(QStringLiteral("ctrl+l")) && Key(QStringLiteral("ctrl+v")) &&
                Key(QStringLiteral("Return")));
    ASSERT_TRUE(WaitForOutput("has 100000 of 100000 complete")) << "the pasted link was not fetched\n"
                                                                << Output().constData();
    EXPECT_EQ(PeerGet("/seen").count("GET /plain.bin"), 1);

    // From the end: inspect, speed dial, mute, find, save as image (pages are drawn without the
    // GPU), full screen.
    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Up"), 6)) << Output().constData();
    // The window grows in steps; only the last one is full screen.
    const QImage full = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return PageRows(aScreen) == aScreen.height(); }, LimitMs);
    EXPECT_FALSE(full.isNull()) << "the page never filled the screen\n" << Output().constData();
}

// "Open link in a new background tab" has a new tab fetch the link (a file, which that tab
// downloads) behind the page, and "Open image in a new tab" shows the picture alone in a new
// foreground tab.
TEST_F(ChromiumTabProgramTest, TheContextMenuOpensTheLinkAndThePictureInNewTabs) {
    // The downloads window would stand over the page.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("ShowDownloadForm"), 0));
    const uint32_t mainWindow = StartProgram("/menu");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));

    // Open in a new tab, in the background.
    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Down"), 2)) << Output().constData();
    ASSERT_TRUE(WaitForOutput("has 100000 of 100000 complete")) << "the link was not opened\n"
                                                                << Output().constData();
    EXPECT_EQ(SavedFile(QStringLiteral("plain.bin")), PeerGet("/plain.bin"));

    // From the end: inspect, speed dial, mute, find, save as image, full screen, zoom, then the
    // picture's items from the last: copy it, copy its address, save it, open it in a new tab.
    ASSERT_TRUE(MenuCommand(MenuPictureColour, QStringLiteral("Up"), 11)) << Output().constData();
    // The 64-pixel picture alone, without the page's link.
    const QImage alone = WaitForProgramScreen(
        FProcess,
        [](const QImage& aScreen) {
            return ColourRows(aScreen, MenuLinkColour) == 0 && ColourRows(aScreen, MenuPictureColour) == 64;
        },
        LimitMs);
    EXPECT_FALSE(alone.isNull()) << "the picture was not opened alone\n" << Output().constData();
}

// A tab that another tab opened only to reach a file closes once the file is downloaded; the only
// tab, and a tab the user typed the address into, stay. The close is seen as the exit asks no
// more about several tabs.
TEST_F(ChromiumTabProgramTest, ATabOpenedOnlyForAFileClosesOnceItIsDownloadedButTheOnlyTabStays) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("ShowDownloadForm"), 0));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("AskCloseSeveralTabs"), 1));
    const QByteArray closes = "opened only for a download, it closes";
    const uint32_t mainWindow = StartProgram("/plain.bin");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(WaitForOutput("has 100000 of 100000 complete")) << Output().constData();
    EXPECT_FALSE(Output().contains(closes)) << "the only tab stays\n" << Output().constData();

    // The same tab goes on to a page; its link opened in a new background tab is the file again.
    ASSERT_TRUE(TypeAddress(mainWindow, Address("/menu")));
    ASSERT_TRUE(MenuCommand(MenuLinkColour, QStringLiteral("Down"), 2)) << Output().constData();
    ASSERT_TRUE(WaitForOutput(closes)) << Output().constData();
    ASSERT_TRUE(WaitForOutput("closed tab kept for reopening")) << Output().constData();
    EXPECT_EQ(Output().count(closes), 1) << Output().constData();
    EXPECT_EQ(Output().count("has 100000 of 100000 complete"), 2) << "downloaded before it closed\n"
                                                                  << Output().constData();
    EXPECT_EQ(SavedFile(QStringLiteral("plain (1).bin")), PeerGet("/plain.bin"));
    SaveScreen(QStringLiteral("chromium-download-tab-closed.png"));

    // One tab is left: the program closes without asking.
    FWatcher->Close(mainWindow);
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << "closing asked\n" << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
}

// A page's script opens a file in a pop-up window (its opener served by the privacy peer): the
// window shows no page, downloads the file and goes once it is downloaded.
TEST_F(ChromiumTabProgramTest, APopUpWindowOpenedOnlyForAFileGoesOnceItIsDownloaded) {
    TPeerProcess openers;
    const QString peerError = openers.Start(TestPath(PRIVACY_PEER_SCRIPT));
    ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("ShowDownloadForm"), 0));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpBlocker"), 1));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpsAsTabs"), 0));
    FProcess.start(TestPath(CORVALUNE_EXE),
                   {QStringLiteral("http://127.0.0.1:%1/opener?target=%2")
                        .arg(openers.Port(QStringLiteral("http")))
                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(Address("/plain.bin"))))});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(windows.size(), 1U) << Output().constData();

    const QRegularExpression closes(QStringLiteral("pop-up (\\d+) : opened only for a download"));
    QRegularExpressionMatch match;
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return (match = closes.match(QString::fromUtf8(FOutput))).hasMatch(); },
        LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(WaitForOutput("pop-up " + match.captured(1).toUtf8() + " : closed")) << Output().constData();
    EXPECT_TRUE(Output().contains("has 100000 of 100000 complete")) << "downloaded before it went\n"
                                                                    << Output().constData();
    EXPECT_EQ(SavedFile(QStringLiteral("plain.bin")), PeerGet("/plain.bin"));
    SaveScreen(QStringLiteral("chromium-download-pop-up-gone.png"));

    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
}

// Ctrl+P and the page's own window.print() ask for a printer; the configuration menu's "Print to
// PDF" writes the page into the downloads folder under its title, as the PDF's text shows.
TEST_F(ChromiumTabProgramTest, ThePagePrintsAndPrintsToPDF) {
    // "Save as image" stands in the menu as the engine draws without the graphics card.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFEnableGPU"), 0));
    const uint32_t mainWindow = StartProgram("/print");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_FALSE(WaitForPage(PrintColour).isNull()) << Output().constData();

    ASSERT_TRUE(Key(QStringLiteral("ctrl+p")));
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Print")), 0U) << "Ctrl+P asked for no printer\n"
                                                             << Output().constData();
    SaveScreen(QStringLiteral("chromium-print-dialog.png"));
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_TRUE(ClickPage(PrintColour));
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Print")), 0U) << "window.print() asked for no printer\n"
                                                             << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Escape")));

    // The menu: open file, save file, save as image, settings, print, print to PDF.
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_TRUE(ClickConfigButton(PrintColour)) << Output().constData();
    FWatcher->Drain(1000);
    SaveScreen(QStringLiteral("chromium-config-menu.png"));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Key(QStringLiteral("Down")));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Save As")), 0U) << "no save dialog\n" << Output().constData();
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Print to PDF")), 0U) << "no result box\n"
                                                                    << Output().constData();
    SaveScreen(QStringLiteral("chromium-printed-to-pdf.png"));
    const QString pdf = QDir(FDownloads).filePath(QStringLiteral("Print me.pdf"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(LimitMs)) << pdf.toStdString();
    EXPECT_EQ(text.exitCode(), 0) << text.readAllStandardError().constData();
    EXPECT_TRUE(text.readAllStandardOutput().contains("Olive sample")) << pdf.toStdString();
}

// The configuration menu's settings entry opens the Chromium settings dialog over the tab.
TEST_F(ChromiumTabProgramTest, TheTabsMenuOpensTheChromiumSettings) {
    // "Save as image" stands in the menu as the engine draws without the graphics card.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFEnableGPU"), 0));
    const uint32_t mainWindow = StartProgram("/print");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_TRUE(ClickConfigButton(PrintColour)) << Output().constData();
    FWatcher->Drain(1000);
    // Open file, save file, save as image, settings.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Key(QStringLiteral("Down")));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Web browser configuration")), 0U) << "no settings dialog\n"
                                                                                 << Output().constData();
    SaveScreen(QStringLiteral("chromium-settings-from-tab.png"));
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
}

} // namespace

// A page's window.open opens a window of its own with the size the page asked for, under its own
// address line; its find bar finds in its page, its link downloads into the downloads folder, its
// window.close() closes it, and the main window still ends the program.
TEST_F(ChromiumTabProgramTest, APageOpensAPopUpWindowThatDownloadsAndClosesItself) {
    // The downloads window would stand over the pop-up.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("ShowDownloadForm"), 0));
    const QByteArray plain = PeerGet("/plain.bin");
    ASSERT_EQ(plain.size(), 100000);
    const uint32_t mainWindow = StartProgram("/opener");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    // A click is the user's own gesture: the blocker's default lets the pop-up through.
    ASSERT_TRUE(ClickPage(OpenerColour)) << "the opener never showed\n" << Output().constData();
    const uint32_t popup = FocusedNewWindow(QStringLiteral("Pop-up page"));
    ASSERT_NE(popup, 0U) << "no pop-up window\n" << Output().constData();
    const QRect frame = XWindowGeometry(FEnvironment, popup);
    EXPECT_EQ(frame.width(), 420) << "the width the page asked for";
    EXPECT_GT(frame.height(), 320) << "the height the page asked for, and the address line";

    const int link = WaitForWindowColour(popup, PopupLinkColour);
    ASSERT_GE(link, 0) << "the pop-up's page never showed\n" << Output().constData();
    EXPECT_GT(link, frame.top()) << "the address line stands over the page";
    const QImage shown = ScreenImage(FXServer.Display());
    if (!shown.isNull())
        (void)shown.save(QDir::current().filePath(QStringLiteral("chromium-popup-window.png")));
    // Its own find bar finds in its page: the link's word is there once.
    ASSERT_TRUE(Key(QStringLiteral("ctrl+f")));
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("plain")}));
    ASSERT_TRUE(WaitForOutput(": finds match 1 of 1")) << "the pop-up's find bar found nothing\n"
                                                       << Output().constData();
    ASSERT_TRUE(Click(frame.center().x(), link + 20));
    ASSERT_TRUE(WaitForOutput("has 100000 of 100000 complete")) << Output().constData();
    EXPECT_EQ(SavedFile(QStringLiteral("plain.bin")), plain) << "the pop-up's download";

    const int closer = WaitForWindowColour(popup, PopupCloseColour);
    ASSERT_GE(closer, 0) << Output().constData();
    ASSERT_TRUE(Click(frame.center().x(), closer + 20));
    ASSERT_TRUE(WaitForOutput(": closed")) << "window.close() left the pop-up open\n" << Output().constData();
    EXPECT_EQ(PeerGet("/seen").count("GET /popup"), 1) << "the pop-up loaded its page once";

    // The main window alone ends the program, also with a pop-up open.
    ASSERT_TRUE(Focus(mainWindow));
    ASSERT_TRUE(ClickPage(OpenerColour)) << Output().constData();
    ASSERT_NE(FocusedNewWindow(QStringLiteral("Pop-up page")), 0U) << "no second pop-up\n"
                                                                   << Output().constData();
    FWatcher->Close(mainWindow);
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << "a pop-up kept the program running\n"
                                                   << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
}

namespace {

// The render processes started under aRoot: the children of its renderers' zygote, which keep the
// zygote's command line. The other zygote, without its sandbox, starts the helper processes.
std::vector<pid_t> RendererProcesses(pid_t aRoot) {
    const auto commandLine = [](pid_t aPid) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(aPid));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    std::map<pid_t, pid_t> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its last ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents[pid] = static_cast<pid_t>(fields[1].toInt());
    }
    std::vector<pid_t> renderers;
    for (const auto& [pid, parent] : parents) {
        const QByteArray zygote = commandLine(parent);
        if (parents.count(parent) == 0 || parents[parent] != aRoot || !zygote.contains("--type=zygote") ||
            zygote.contains("--no-zygote-sandbox"))
            continue;
        renderers.push_back(pid);
    }
    return renderers;
}

} // namespace

// A refused connection is told in the interface's language: the box's title is the French one.
TEST_F(ChromiumTabProgramTest, ARefusedConnectionIsToldInTheInterfacesLanguage) {
    FEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
    FEnvironment.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    FProcess.setProcessEnvironment(FEnvironment);
    // The first start makes the stores, with the languages they offer; the interface's language
    // is then chosen among them.
    FProcess.start(TestPath(CORVALUNE_EXE), QStringList {});
    const std::vector<uint32_t> first = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(first.size(), 1U) << Output().constData();
    ASSERT_TRUE(WaitForOutput("hub: ready")) << Output().constData();
    FWatcher->Close(first.front());
    ASSERT_TRUE(FProcess.state() == QProcess::NotRunning || FProcess.waitForFinished(LimitMs))
        << Output().constData();

    const TRefusedPort refused;
    ASSERT_NE(refused.Port(), 0);
    FProcess.start(TestPath(CORVALUNE_EXE), {QStringLiteral("http://127.0.0.1:%1/").arg(refused.Port())});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    // The English box is looked for too, so that a wrong language fails at once and says so.
    uint32_t box = 0;
    const QDeadlineTimer deadline(LimitMs);
    while (box == 0 && !deadline.hasExpired()) {
        box = FocusedNewWindow(QStringLiteral("Erreur de connexion"), 500);
        ASSERT_EQ(FocusedNewWindow(QStringLiteral("Connection error"), 500), 0U)
            << "the error box came in English\n"
            << Output().constData();
    }
    ASSERT_NE(box, 0U) << "no error box in French\n" << Output().constData();
    SaveScreen(QStringLiteral("chromium-refused-french.png"));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    EXPECT_TRUE(FWatcher->WaitForUnmapped(box, LimitMs)) << Output().constData();
}

// A render process killed under a page is told, and the box's Reload shows the page again on a
// new render process.
TEST_F(ChromiumTabProgramTest, AKilledRendererIsToldAndReloadShowsThePageAgain) {
    const uint32_t mainWindow = StartProgram("/dialogs");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_FALSE(WaitForPage(DialogsColour).isNull()) << Output().constData();
    const std::vector<pid_t> renderers = RendererProcesses(static_cast<pid_t>(FProcess.processId()));
    ASSERT_FALSE(renderers.empty()) << Output().constData();
    for (const pid_t renderer : renderers)
        ASSERT_EQ(kill(renderer, SIGKILL), 0);

    const uint32_t box = FocusedNewWindow(QStringLiteral("Internal rendering error"));
    ASSERT_NE(box, 0U) << "the ended renderer was not told\n" << Output().constData();
    SaveScreen(QStringLiteral("chromium-renderer-killed.png"));
    // Reload is the box's default button.
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(box, LimitMs)) << Output().constData();
    const QDeadlineTimer deadline(LimitMs);
    while (!deadline.hasExpired() && PeerGet("/seen").count("GET /dialogs") < 2)
        FWatcher->Drain(250);
    EXPECT_EQ(PeerGet("/seen").count("GET /dialogs"), 2) << Output().constData();
    EXPECT_FALSE(WaitForPage(DialogsColour).isNull()) << "the page did not come back\n"
                                                      << Output().constData();
    EXPECT_EQ(FProcess.state(), QProcess::Running) << Output().constData();
}

namespace {

// The settings the runtime takes as it starts reach the pages of the next start: with remote fonts
// off the page's web font is never fetched, with reading from canvases off the page cannot read
// one back, and with UDP outside the proxy off WebRTC gathers no UDP candidate. The other row is
// the same page with the defaults, so the page does ask for the font and read the canvas.
struct TStartSwitchCase {
    const char* Name;
    std::vector<std::pair<const char*, int32_t>> Stored;
    bool FontFetched;
    const char* Canvas;
    // -1: any number.
    int UdpCandidates;
};

class ChromiumStartSwitchProgramTest : public ChromiumTabProgramTest,
                                       public ::testing::WithParamInterface<TStartSwitchCase> {};

} // namespace

TEST_P(ChromiumStartSwitchProgramTest, ThePageOfTheNextStartFollowsTheSwitches) {
    for (const auto& [name, value] : GetParam().Stored)
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QString::fromLatin1(name), value));
    const uint32_t mainWindow = StartProgram("/switches");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    const QDeadlineTimer deadline(LimitMs);
    QByteArray seen;
    while (!deadline.hasExpired() && !(seen = PeerGet("/seen")).contains("GET /switches-done"))
        FWatcher->Drain(250);
    SaveScreen(QStringLiteral("chromium-start-switches-%1.png").arg(QLatin1String(GetParam().Name)));
    ASSERT_TRUE(seen.contains("GET /switches-done")) << seen.constData() << "\n" << Output().constData();
    // The font is asked for while the page loads, so before its load event.
    EXPECT_EQ(seen.contains("GET /remote-font.woff2"), GetParam().FontFetched) << seen.constData();
    EXPECT_TRUE(seen.contains(QByteArray("canvas=") + GetParam().Canvas)) << seen.constData();
    if (GetParam().UdpCandidates >= 0)
        EXPECT_TRUE(seen.contains("&udp=" + QByteArray::number(GetParam().UdpCandidates)))
            << seen.constData();
}

INSTANTIATE_TEST_SUITE_P(Switches, ChromiumStartSwitchProgramTest,
                         ::testing::Values(TStartSwitchCase {.Name = "Off",
                                                             .Stored = {{"CEFremote_fonts", 2},
                                                                        {"CEFReadingFromCanvas", 0},
                                                                        {"CEFWebRTCNonproxiedUDP", 2}},
                                                             .FontFetched = false,
                                                             .Canvas = "refused",
                                                             .UdpCandidates = 0},
                                           TStartSwitchCase {.Name = "On",
                                                             .Stored = {{"CEFremote_fonts", 1},
                                                                        {"CEFReadingFromCanvas", 1}},
                                                             .FontFetched = true,
                                                             .Canvas = "read",
                                                             .UdpCandidates = -1}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

namespace {

// A page's request to show notifications is asked, not granted: the user's answer reaches the
// page, and the page asking again in the same run gets that answer without a second question.
struct TPermissionCase {
    const char* Name;
    const char* Key;
    const char* State;
};

class ChromiumPermissionProgramTest : public ChromiumTabProgramTest,
                                      public ::testing::WithParamInterface<TPermissionCase> {};

} // namespace

TEST_P(ChromiumPermissionProgramTest, TheUserIsAskedAndThePageGetsTheAnswer) {
    const QString title = QStringLiteral("Permission request");
    const uint32_t mainWindow = StartProgram("/permission");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    ASSERT_TRUE(Focus(mainWindow));
    const uint32_t box = ClickPageForWindow(PermissionColour, title);
    ASSERT_NE(box, 0U) << "the page's request was not asked\n" << Output().constData();
    SaveScreen(QStringLiteral("chromium-permission-%1.png").arg(QLatin1String(GetParam().Name)));
    ASSERT_TRUE(Key(QString::fromLatin1(GetParam().Key)));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(box, LimitMs)) << Output().constData();
    const QByteArray answer = QByteArray("GET /permission-answer?state=") + GetParam().State;
    const auto waitForAnswers = [&](int aCount) {
        const QDeadlineTimer deadline(LimitMs);
        QByteArray seen;
        while (!deadline.hasExpired() && (seen = PeerGet("/seen")).count("GET /permission-answer") < aCount)
            FWatcher->Drain(250);
        return seen;
    };
    QByteArray seen = waitForAnswers(1);
    EXPECT_EQ(seen.count(answer), 1) << seen.constData() << "\n" << Output().constData();

    // The same site asks again after a reload: the answer stands, and no box shows.
    ASSERT_TRUE(TypeAddress(mainWindow, Address("/permission?again")));
    const QDeadlineTimer reloaded(LimitMs);
    while (!reloaded.hasExpired() && !PeerGet("/seen").contains("GET /permission?again"))
        FWatcher->Drain(250);
    ASSERT_TRUE(Focus(mainWindow));
    const QDeadlineTimer clicked(LimitMs);
    while (!clicked.hasExpired() && (seen = PeerGet("/seen")).count("GET /permission-answer") < 2) {
        ASSERT_TRUE(ClickPage(PermissionColour)) << Output().constData();
        EXPECT_EQ(FocusedNewWindow(title, 2000), 0U) << "asked a second time";
    }
    EXPECT_EQ(seen.count(answer), 2) << seen.constData() << "\n" << Output().constData();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChromiumPermissionProgramTest,
    ::testing::Values(TPermissionCase {.Name = "Yes", .Key = "Return", .State = "granted"},
                      TPermissionCase {.Name = "No", .Key = "Escape", .State = "denied"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });
