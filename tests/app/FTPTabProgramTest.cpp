// The real program under a private X server, started with an ftp:// address that carries a user
// name and password: the FTP tab opens, logs in to a loopback pyftpdlib server, enters the
// address's folder and shows its listing; the password shows nowhere (the tab's address, the log).
// The screen is saved in the build's screenshots folder.

#include <csignal>
#include <optional>

#include <sys/resource.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/PeerProcess.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

bool Write(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size();
}

// Whether the window's lower part shows text: some dark pixels on the light lists.
bool ListsShowText(const QImage& aScreen, const QRect& aWindow) {
    int dark = 0;
    for (int y = aWindow.top() + 80; y < std::min(aWindow.bottom(), aScreen.height()); ++y)
        for (int x = aWindow.left() + 2; x < std::min(aWindow.right(), aScreen.width()); ++x)
            dark += qGray(aScreen.pixel(x, y)) < 100 ? 1 : 0;
    return dark > 30;
}

class FTPTabProgramTest : public TProgramTestBase {
protected:
    FTPTabProgramTest()
        : TProgramTestBase(
              {.Screenshots = true,
               .LoggingRules = QStringLiteral(
                   "corvalune.app.debug=true\ncorvalune.ftp.tab.debug=true\ncorvalune.shell.debug=true")}) {}

    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // A pyftpdlib server with the user tester, password secret, serving aFolder; empty when it runs,
    // else what went wrong.
    // With aLimit, plain transfers send at most that many bytes a second; with aIdleSeconds, a
    // session idle that long is dropped.
    [[nodiscard]] static QString StartPeer(TPeerProcess& aPeer, const TTestCertificates& aCertificates,
                                           const QString& aFolder, int aLimit = 0, int aIdleSeconds = 0) {
        const QDir keys = QFileInfo(aCertificates.CAFile()).dir();
        QStringList arguments = {keys.filePath(QStringLiteral("trusted.crt")),
                                 keys.filePath(QStringLiteral("trusted.key")), aFolder,
                                 QString::number(aLimit)};
        if (aIdleSeconds > 0)
            arguments.append(QString::number(aIdleSeconds));
        return aPeer.Start(TestPath(PYFTPDLIB_PEER_SCRIPT), arguments);
    }

    // pyftpdlib serving the one file aName of aContent to the user tester; empty when it runs.
    [[nodiscard]] static QString ServeOneFile(TPeerProcess& aPeer, TTestCertificates& aCertificates,
                                              const QTemporaryDir& aServed, const QString& aName,
                                              const QByteArray& aContent, int aLimit, int aIdleSeconds = 0) {
        if (QString made = aCertificates.Make(); !made.isEmpty())
            return made;
        if (!QDir(aServed.path()).mkpath(QStringLiteral("user")) ||
            !Write(aServed.filePath(u"user/"_s + aName), aContent))
            return QStringLiteral("The served file could not be written.");
        return StartPeer(aPeer, aCertificates, aServed.filePath(QStringLiteral("user")), aLimit,
                         aIdleSeconds);
    }

    // Serves aName (see ServeOneFile) and starts the program logged in to the server, the computer's
    // half in the downloads folder; the window's place, empty when something failed.
    [[nodiscard]] QRect StartOnOneServedFile(const QString& aName, const QByteArray& aContent, int aLimit,
                                             int aIdleSeconds = 0) {
        const QString error =
            ServeOneFile(FPeer, FCertificates, FServed, aName, aContent, aLimit, aIdleSeconds);
        if (!error.isEmpty() || !QDir(FHome.path()).mkpath(u"Downloads"_s)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        PrepareProgramProcess(FProcess, FEnvironment);
        return StartProgram(u"ftp://tester:secret@127.0.0.1:%1/"_s.arg(FPeer.Port(QStringLiteral("ftp"))),
                            false);
    }

    // Double-clicks the first file of the server's half until a window titled aTitle shows, or only
    // once when aTitle is empty; the windows found.
    [[nodiscard]] std::vector<uint32_t> DoubleClickFirstServerFile(const QRect& aWindow,
                                                                   const QString& aTitle) {
        const QRegularExpression files(u"server files at (-?\\d+) (-?\\d+) rows of (\\d+)"_s);
        if (!ReadOutputUntil(
                FProcess, FOutput, [&] { return files.match(QString::fromUtf8(FOutput)).hasMatch(); },
                LimitMs))
            return {};
        const QRegularExpressionMatch at = files.match(QString::fromUtf8(FOutput));
        const int x = aWindow.left() + at.captured(1).toInt() + 30;
        const int y = aWindow.top() + at.captured(2).toInt() + std::max(at.captured(3).toInt(), 2) / 2;
        std::vector<uint32_t> found;
        const QDeadlineTimer deadline(LimitMs);
        do {
            if (!Xdotool(FEnvironment, {u"mousemove"_s, u"--sync"_s, QString::number(x), QString::number(y),
                                        u"click"_s, u"--repeat"_s, u"2"_s, u"1"_s})
                     .has_value())
                return {};
            if (!aTitle.isEmpty())
                found = FWatcher->WaitForMapped(aTitle, 1, 5000);
        } while (!aTitle.isEmpty() && found.empty() && !deadline.hasExpired());
        return found;
    }

    // Where aText first shows in the output from aFrom on, waiting for it; -1 when it never does.
    [[nodiscard]] qsizetype WaitForText(const QByteArray& aText, qsizetype aFrom = 0) {
        if (!ReadOutputUntil(
                FProcess, FOutput, [&] { return FOutput.indexOf(aText, aFrom) >= 0; }, LimitMs))
            return -1;
        return FOutput.indexOf(aText, aFrom);
    }

    // pyftpdlib serving pub/readme.txt and pub/notes.txt from aServed; empty when it runs.
    [[nodiscard]] static QString ServeTwoFiles(TPeerProcess& aPeer, TTestCertificates& aCertificates,
                                               const QTemporaryDir& aServed) {
        if (QString made = aCertificates.Make(); !made.isEmpty())
            return made;
        if (!QDir(aServed.path()).mkpath(QStringLiteral("user/pub")) ||
            !Write(aServed.filePath(QStringLiteral("user/pub/readme.txt")), "readme\n") ||
            !Write(aServed.filePath(QStringLiteral("user/pub/notes.txt")), "notes\n"))
            return QStringLiteral("The served files could not be written.");
        return StartPeer(aPeer, aCertificates, aServed.filePath(QStringLiteral("user")));
    }

    // Starts the program on aAddress and waits for its window; an address nobody answers brings the
    // network error box, which is closed.
    [[nodiscard]] QRect StartProgram(const QString& aAddress, bool aRefused) {
        FOutput.clear();
        FProcess.start(TestPath(CORVALUNE_EXE), {aAddress});
        if (!FProcess.waitForStarted(LimitMs))
            return {};
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        if (windows.size() != 1)
            return {};
        FWindow = windows.front();
        if (aRefused) {
            const std::vector<uint32_t> error =
                FWatcher->WaitForMapped(u"Network error \u2014 "_s + MainWindowTitle, 1, LimitMs);
            if (error.size() != 1)
                return {};
            FWatcher->Close(error.front());
            if (!FWatcher->WaitForUnmapped(error.front(), LimitMs))
                return {};
        }
        return XWindowGeometry(FEnvironment, FWindow);
    }

    [[nodiscard]] bool ClickAt(int aX, int aY) {
        return Xdotool(FEnvironment, {u"mousemove"_s, u"--sync"_s, QString::number(aX), QString::number(aY),
                                      u"click"_s, u"1"_s})
            .has_value();
    }

    // Where the explorer dropped down: its top-left corner, the height of the add row and of the
    // bookmarks' rows, and how many bookmarks it shows.
    struct TDropDown {
        QPoint TopLeft;
        int AddRowHeight = 0;
        int RowHeight = 0;
        int Count = 0;
        // The middle of the add row (-1) or of bookmark row aRow, from 0.
        [[nodiscard]] QPoint Row(int aRow) const {
            const int y = aRow < 0 ? AddRowHeight / 2 : AddRowHeight + aRow * RowHeight + RowHeight / 2;
            return TopLeft + QPoint(40, y);
        }
    };

    // Clicks the server half's Bookmarks button until the explorer drops down and shows its folder.
    [[nodiscard]] std::optional<TDropDown> DropBookmarksDown(const QRect& aWindow) {
        const QRegularExpression dropped(
            u"bookmarks drop down at (-?\\d+) (-?\\d+) rows of (\\d+) and (\\d+)"_s);
        const QRegularExpression shown(u"bookmark explorer: folder \\d+ shows (\\d+) entries"_s);
        // What the program said before does not count.
        const qsizetype start = QString::fromUtf8(FOutput).size();
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            if (!ClickAt(aWindow.left() + BookmarksButtonX, aWindow.top() + ButtonStripY))
                return std::nullopt;
            if (ReadOutputUntil(
                    FProcess, FOutput,
                    [&] { return dropped.match(QString::fromUtf8(FOutput), start).hasMatch(); }, 10000)) {
                const QRegularExpressionMatch at = dropped.match(QString::fromUtf8(FOutput), start);
                // Showing loads the folder again; rows take clicks once it is in.
                const qsizetype from = at.capturedEnd();
                if (!ReadOutputUntil(
                        FProcess, FOutput,
                        [&] { return shown.match(QString::fromUtf8(FOutput), from).hasMatch(); }, LimitMs))
                    return std::nullopt;
                return TDropDown {.TopLeft = QPoint(at.captured(1).toInt(), at.captured(2).toInt()),
                                  .AddRowHeight = at.captured(3).toInt(),
                                  .RowHeight = at.captured(4).toInt(),
                                  .Count = shown.match(QString::fromUtf8(FOutput), from).captured(1).toInt()};
            }
        }
        return std::nullopt;
    }

    // The buttons of the server half's strip, under the tab strip at the window's left.
    static constexpr int ButtonStripY = 28 + 20;
    static constexpr int ConnectButtonX = 14;
    static constexpr int BookmarksButtonX = 41;
    static constexpr int SettingsButtonX = 68;

    TTestCertificates FCertificates;
    QTemporaryDir FServed;
    TPeerProcess FPeer;
    QProcess FProcess;
    QByteArray FOutput;
    uint32_t FWindow = 0;
};

TEST_F(FTPTabProgramTest, AnAddressWithALoginOpensTheTabAndListsItsFolder) {
    // A pyftpdlib server with the user tester, password secret.
    TTestCertificates certificates;
    QTemporaryDir served;
    TPeerProcess peer;
    const QString error = ServeTwoFiles(peer, certificates, served);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString address =
        QStringLiteral("ftp://tester:secret@127.0.0.1:%1/pub").arg(peer.Port(QStringLiteral("ftp")));

    PrepareProgramProcess(FProcess, FEnvironment);
    FProcess.start(TestPath(CORVALUNE_EXE), {address});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1u) << FOutput.constData();
    const QRegularExpression listed(u"lists folder \\d+ with (\\d+) entries"_s);
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return listed.match(QString::fromUtf8(FOutput)).hasMatch(); }, LimitMs))
        << FOutput.constData();
    EXPECT_EQ(listed.match(QString::fromUtf8(FOutput)).captured(1), QStringLiteral("2"));

    // The tab's address names the server and folder without the password.
    const QRegularExpression connected(u"connected as (\\S+)"_s);
    const QRegularExpressionMatch shown = connected.match(QString::fromUtf8(FOutput));
    ASSERT_TRUE(shown.hasMatch()) << FOutput.constData();
    EXPECT_TRUE(shown.captured(1).startsWith(u"ftp://"_s)) << shown.captured(1).toStdString();
    EXPECT_TRUE(shown.captured(1).contains(u"127.0.0.1"_s)) << shown.captured(1).toStdString();

    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    const QImage screen = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return ListsShowText(aScreen, window); }, LimitMs);
    ASSERT_FALSE(screen.isNull()) << FOutput.constData();
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("ftp-tab.png"))));
    FWatcher->Close(windows.front());
    EXPECT_TRUE(FProcess.waitForFinished(LimitMs));
    FOutput += FProcess.readAll();
    // Neither the address as given nor any other form with the password reached the log.
    EXPECT_FALSE(FOutput.contains("tester:secret")) << FOutput.constData();
    EXPECT_FALSE(FOutput.contains(":secret@")) << FOutput.constData();
    EXPECT_FALSE(shown.captured(1).contains(u"secret"_s));
}

// An address that names a user but no password: the program asks for it, and the login goes on with
// what was typed, which shows in no log line.
TEST_F(FTPTabProgramTest, AnAddressWithoutAPasswordAsksForItAndLogsIn) {
    TTestCertificates certificates;
    QTemporaryDir served;
    TPeerProcess peer;
    ASSERT_TRUE(ServeTwoFiles(peer, certificates, served).isEmpty());

    PrepareProgramProcess(FProcess, FEnvironment);
    ASSERT_FALSE(StartProgram(u"ftp://tester@127.0.0.1:%1/pub"_s.arg(peer.Port(QStringLiteral("ftp"))), false)
                     .isEmpty());
    const std::vector<uint32_t> question =
        FWatcher->WaitForMapped(u"Password \u2014 "_s + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(question.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(question.front())}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"50"_s, u"secret"_s}));
    const QImage asked = ScreenImage(FXServer.Display());
    EXPECT_TRUE(asked.save(QDir(ScreenshotsFolder()).filePath(u"ftp-password-question.png"_s)));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    const QRegularExpression listed(u"lists folder \\d+ with 2 entries"_s);
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return listed.match(QString::fromUtf8(FOutput)).hasMatch(); }, LimitMs))
        << FOutput.constData();
    FWatcher->Close(FWindow);
    EXPECT_TRUE(FProcess.waitForFinished(LimitMs));
    FOutput += FProcess.readAll();
    EXPECT_FALSE(FOutput.contains("secret")) << FOutput.constData();
}

// An ftp address typed into a web tab's address field opens the FTP tab, which asks for the
// password the address does not carry.
TEST_F(FTPTabProgramTest, AnFTPAddressTypedInAWebTabOpensTheFTPTab) {
    TTestCertificates certificates;
    QTemporaryDir served;
    TPeerProcess peer;
    ASSERT_TRUE(ServeTwoFiles(peer, certificates, served).isEmpty());
    PrepareProgramProcess(FProcess, FEnvironment);
    // A web tab on a page of its own.
    const QString page = served.filePath(u"page.html"_s);
    ASSERT_TRUE(Write(page, "<html><body>a page</body></html>"));
    const QRect window = StartProgram(QUrl::fromLocalFile(page).toString(), false);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    // The keys go to the address field once the page shows (white over most of the window).
    const auto pageShown = [&](const QImage& aScreen) {
        int white = 0;
        for (int y = window.top(); y < std::min(window.bottom(), aScreen.height()); y += 4)
            for (int x = window.left(); x < std::min(window.right(), aScreen.width()); x += 4)
                white += qGray(aScreen.pixel(x, y)) > 240 ? 1 : 0;
        return white > window.width() * window.height() / 32;
    };
    ASSERT_FALSE(WaitForProgramScreen(FProcess, pageShown, LimitMs).isNull()) << FOutput.constData();
    // No window manager gives the window the keyboard: take it as a click would.
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(FWindow)}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"ctrl+l"_s}));
    ASSERT_TRUE(
        Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"5"_s,
                               u"ftp://tester@127.0.0.1:%1/pub"_s.arg(peer.Port(QStringLiteral("ftp")))}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    const std::vector<uint32_t> question =
        FWatcher->WaitForMapped(u"Password \u2014 "_s + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(question.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(question.front())}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"50"_s, u"secret"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    const QRegularExpression listed(u"lists folder \\d+ with 2 entries"_s);
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return listed.match(QString::fromUtf8(FOutput)).hasMatch(); }, LimitMs))
        << FOutput.constData();
    const QImage screen = ScreenImage(FXServer.Display());
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(u"ftp-typed-in-a-web-tab.png"_s)));
}

// A download the server cuts midway: a double click on the server's file starts it; the error box
// names the file, the partial file stays in the computer's folder.
TEST_F(FTPTabProgramTest, ADownloadCutMidwayEndsWithTheBoxNamingTheFileAndKeepsWhatArrived) {
    TPeerProcess peer;
    ASSERT_TRUE(peer.Start(TestPath(FTP_TRANSFER_PEER_SCRIPT)).isEmpty());
    // The computer's half starts in the downloads folder: it must be there to be chosen.
    ASSERT_TRUE(QDir(FHome.path()).mkpath(u"Downloads"_s));
    PrepareProgramProcess(FProcess, FEnvironment);
    const QRect window =
        StartProgram(u"ftp://cut:pw@127.0.0.1:%1/"_s.arg(peer.Port(QStringLiteral("ftp"))), false);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    const std::vector<uint32_t> box =
        DoubleClickFirstServerFile(window, u"Network error \u2014 "_s + MainWindowTitle);
    ASSERT_EQ(box.size(), 1u) << FOutput.constData();
    const QImage shown = ScreenImage(FXServer.Display());
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(u"ftp-download-cut.png"_s)));
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.contains("There was an error downloading the files."); },
        LimitMs))
        << FOutput.constData();
    EXPECT_TRUE(FOutput.contains("/file.bin")) << FOutput.constData();
    FWatcher->Close(box.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(box.front(), LimitMs));
    EXPECT_GE(WaitForText("queue row file.bin Error"), 0) << FOutput.constData();
    QDirIterator found(FHome.path(), {u"file.bin"_s}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(found.hasNext()) << "the partial file stays";
    EXPECT_EQ(QFileInfo(found.next()).size(), 128 * 1024);
}

// A target that takes 1 MiB only (the program runs with that file-size limit, and writes beyond it
// fail with EFBIG, as on a full disk): the box names the file and the reason, the row says "Error",
// and what fitted stays.
TEST_F(FTPTabProgramTest, ADownloadIntoAFullTargetEndsWithTheBoxNamingTheFileAndKeepsWhatFitted) {
    constexpr rlim_t Room = 1024 * 1024;
    FProcess.setChildProcessModifier([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit {};
        if (getrlimit(RLIMIT_FSIZE, &limit) == 0) {
            limit.rlim_cur = Room;
            static_cast<void>(setrlimit(RLIMIT_FSIZE, &limit));
        }
    });
    const QRect window = StartOnOneServedFile(u"file.bin"_s, QByteArray(4 * Room, 'x'), 0);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    const std::vector<uint32_t> box =
        DoubleClickFirstServerFile(window, u"Network error \u2014 "_s + MainWindowTitle);
    ASSERT_EQ(box.size(), 1u) << FOutput.constData();
    const QImage shown = ScreenImage(FXServer.Display());
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(u"ftp-download-full-target.png"_s)));
    const qsizetype told = WaitForText("There was an error downloading the files.");
    ASSERT_GE(told, 0) << FOutput.constData();
    EXPECT_GE(FOutput.indexOf("/file.bin", told), 0) << FOutput.constData();
    EXPECT_GE(FOutput.indexOf("File too large", told), 0) << FOutput.constData();
    FWatcher->Close(box.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(box.front(), LimitMs));
    EXPECT_GE(WaitForText("queue row file.bin Error"), 0) << FOutput.constData();
    QDirIterator found(FHome.path(), {u"file.bin"_s}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(found.hasNext()) << "the partial file stays";
    EXPECT_EQ(QFileInfo(found.next()).size(), static_cast<qint64>(Room));
}

// While a large file downloads the log goes on: "Connecting" before the connection, then the
// download and the file's name while its data still arrive; its row ends "Finished".
TEST_F(FTPTabProgramTest, TheLogShowsTheConnectionAndTheDownloadWhileItRuns) {
    constexpr int Size = 2 * 1024 * 1024;
    // Eight seconds of data at the server's pace.
    const QRect window = StartOnOneServedFile(u"large.bin"_s, QByteArray(Size, 'x'), Size / 8);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    const qsizetype connecting = WaitForText("log shows Connecting to the FTP server...");
    ASSERT_GE(connecting, 0) << FOutput.constData();
    const qsizetype connected = WaitForText("connected as");
    ASSERT_GT(connected, connecting) << FOutput.constData();

    const qsizetype before = FOutput.size();
    static_cast<void>(DoubleClickFirstServerFile(window, {}));
    const qsizetype downloading = WaitForText("log shows Downloading...", before);
    ASSERT_GE(downloading, 0) << FOutput.constData();
    ASSERT_GT(WaitForText("log shows large.bin", downloading), downloading) << FOutput.constData();
    // Both lines came while the file was still arriving.
    EXPECT_LT(FOutput.indexOf("queue row large.bin"), 0) << FOutput.constData();
    QDirIterator found(FHome.path(), {u"large.bin"_s}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(found.hasNext());
    const QString path = found.next();
    EXPECT_LT(QFileInfo(path).size(), Size);
    const QImage running = ScreenImage(FXServer.Display());
    EXPECT_TRUE(running.save(QDir(ScreenshotsFolder()).filePath(u"ftp-download-running.png"_s)));
    ASSERT_GE(WaitForText("queue row large.bin Finished", downloading), 0) << FOutput.constData();
    EXPECT_EQ(QFileInfo(path).size(), Size);
}

// A file the server will not let the user read: the error box names it, its row says "Error", and
// the log shows the server's refusal.
TEST_F(FTPTabProgramTest, ADownloadTheServerRefusesEndsWithTheBoxNamingTheFile) {
    const QRect window = StartOnOneServedFile(u"refused.txt"_s, "not for you\n", 0);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    const std::vector<uint32_t> box =
        DoubleClickFirstServerFile(window, u"Network error \u2014 "_s + MainWindowTitle);
    ASSERT_EQ(box.size(), 1u) << FOutput.constData();
    const QImage shown = ScreenImage(FXServer.Display());
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(u"ftp-download-refused.png"_s)));
    const qsizetype told = WaitForText("There was an error downloading the files.");
    ASSERT_GE(told, 0) << FOutput.constData();
    EXPECT_GE(FOutput.indexOf("/refused.txt", told), 0) << FOutput.constData();
    EXPECT_GE(FOutput.indexOf("550"), 0) << FOutput.constData();
    FWatcher->Close(box.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(box.front(), LimitMs));
    EXPECT_GE(WaitForText("queue row refused.txt Error"), 0) << FOutput.constData();
}

// The server half's settings button opens the settings dialog; the layout chosen there puts the
// computer's half on the left and is kept for the next start.
TEST_F(FTPTabProgramTest, TheSettingsButtonSwitchesTheLayoutAndTheNextStartKeepsIt) {
    PrepareProgramProcess(FProcess, FEnvironment);
    FProcess.start(TestPath(CORVALUNE_EXE), {u"ftp://127.0.0.1:1/"_s});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1u) << FOutput.constData();
    // Nothing listens on port 1: the failed connection's box goes first.
    const std::vector<uint32_t> error =
        FWatcher->WaitForMapped(u"Network error \u2014 "_s + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(error.size(), 1u) << FOutput.constData();
    FWatcher->Close(error.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(error.front(), LimitMs));
    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    ASSERT_FALSE(window.isEmpty());

    // The third button of the server half's strip (after Connect and Bookmarks).
    const QString title = u"File transfer configuration \u2014 "_s + MainWindowTitle;
    std::vector<uint32_t> dialog;
    const QDeadlineTimer deadline(LimitMs);
    while (dialog.empty() && !deadline.hasExpired()) {
        ASSERT_TRUE(Xdotool(FEnvironment,
                            {u"mousemove"_s, u"--sync"_s, QString::number(window.left() + SettingsButtonX),
                             QString::number(window.top() + ButtonStripY), u"click"_s, u"1"_s})
                        .has_value());
        dialog = FWatcher->WaitForMapped(title, 1, 3000);
    }
    ASSERT_EQ(dialog.size(), 1u) << FOutput.constData();
    // The pages' tabs take the keys first (left and right move between them): the second page, its
    // first choice, the other choice, OK.
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"150"_s, u"Right"_s, u"Tab"_s, u"Down"_s}));
    const QImage chosen = ScreenImage(FXServer.Display());
    EXPECT_TRUE(chosen.save(QDir(ScreenshotsFolder()).filePath(u"ftp-settings-dialog.png"_s)));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.contains("layout 1"); }, LimitMs))
        << FOutput.constData();
    EXPECT_TRUE(FWatcher->WaitForUnmapped(dialog.front(), LimitMs));
    const QImage switched = ScreenImage(FXServer.Display());
    EXPECT_TRUE(switched.save(QDir(ScreenshotsFolder()).filePath(u"ftp-layout-switched.png"_s)));
    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();

    FOutput.clear();
    FProcess.start(TestPath(CORVALUNE_EXE), {u"ftp://127.0.0.1:1/"_s});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.contains("layout 1"); }, LimitMs))
        << FOutput.constData();
}

// The server half's Connect button opens the connect dialog over the tab's connection; what is typed
// there connects and lists the server's folder.
TEST_F(FTPTabProgramTest, TheConnectButtonConnectsWithWhatTheDialogHolds) {
    TTestCertificates certificates;
    QTemporaryDir served;
    ASSERT_TRUE(certificates.Make().isEmpty());
    ASSERT_TRUE(QDir(served.path()).mkpath(QStringLiteral("user")));
    ASSERT_TRUE(Write(served.filePath(QStringLiteral("user/one.txt")), "one\n"));
    TPeerProcess peer;
    ASSERT_TRUE(StartPeer(peer, certificates, served.filePath(QStringLiteral("user"))).isEmpty());

    PrepareProgramProcess(FProcess, FEnvironment);
    FProcess.start(TestPath(CORVALUNE_EXE), {u"ftp://127.0.0.1:1/"_s});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1u) << FOutput.constData();
    const std::vector<uint32_t> error =
        FWatcher->WaitForMapped(u"Network error \u2014 "_s + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(error.size(), 1u) << FOutput.constData();
    FWatcher->Close(error.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(error.front(), LimitMs));
    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    ASSERT_FALSE(window.isEmpty());

    const QString title = u"Connect \u2014 "_s + MainWindowTitle;
    std::vector<uint32_t> dialog;
    const QDeadlineTimer deadline(LimitMs);
    while (dialog.empty() && !deadline.hasExpired()) {
        ASSERT_TRUE(Xdotool(FEnvironment,
                            {u"mousemove"_s, u"--sync"_s, QString::number(window.left() + ConnectButtonX),
                             QString::number(window.top() + ButtonStripY), u"click"_s, u"1"_s})
                        .has_value());
        dialog = FWatcher->WaitForMapped(title, 1, 3000);
    }
    ASSERT_EQ(dialog.size(), 1u) << FOutput.constData();
    // The host takes the keys first; the port, user name and password follow it.
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
    const QString port = QString::number(peer.Port(QStringLiteral("ftp")));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"50"_s, u"ctrl+a"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"50"_s, u"127.0.0.1"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"50"_s, u"Tab"_s, u"ctrl+a"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"50"_s, port}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"50"_s, u"Tab"_s, u"ctrl+a"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"50"_s, u"tester"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"50"_s, u"Tab"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"50"_s, u"secret"_s}));
    const QImage typed = ScreenImage(FXServer.Display());
    EXPECT_TRUE(typed.save(QDir(ScreenshotsFolder()).filePath(u"ftp-connect-dialog.png"_s)));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    const QRegularExpression listed(u"lists folder \\d+ with (\\d+) entries"_s);
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return listed.match(QString::fromUtf8(FOutput)).hasMatch(); }, LimitMs))
        << FOutput.constData();
    EXPECT_EQ(listed.match(QString::fromUtf8(FOutput)).captured(1), QStringLiteral("1"));
    EXPECT_TRUE(FOutput.contains("connects to 127.0.0.1 port " + port.toLatin1())) << FOutput.constData();
    const QImage screen = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return ListsShowText(aScreen, window); }, LimitMs);
    ASSERT_FALSE(screen.isNull()) << FOutput.constData();
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(u"ftp-connected-from-dialog.png"_s)));
    EXPECT_FALSE(FOutput.contains("secret")) << FOutput.constData();
}

// The connect dialog's Advanced page, from the keyboard: explicit TLS and "Use CCC command". The
// session logs in encrypted, asks for clear data and CCC, and after the server's 200 both sides
// end TLS: the listing's commands reach the recording server in the clear.
TEST_F(FTPTabProgramTest, TheConnectDialogsCCCEndsTLSAfterTheLogin) {
    TTestCertificates certificates;
    ASSERT_TRUE(certificates.Make().isEmpty());
    QTemporaryDir records;
    const QString record = records.filePath(u"commands.txt"_s);
    const QDir keys = QFileInfo(certificates.CAFile()).dir();
    TPeerProcess peer;
    ASSERT_TRUE(peer.Start(TestPath(FTP_TRANSFER_PEER_SCRIPT),
                           {record, keys.filePath(u"trusted.crt"_s), keys.filePath(u"trusted.key"_s)})
                    .isEmpty());
    // The program trusts the test's authority as it would the system's.
    FEnvironment.insert(u"SSL_CERT_FILE"_s, certificates.CAFile());
    PrepareProgramProcess(FProcess, FEnvironment);
    const QRect window = StartProgram(u"ftp://127.0.0.1:1/"_s, true);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();

    const QString title = u"Connect \u2014 "_s + MainWindowTitle;
    std::vector<uint32_t> dialog;
    const QDeadlineTimer deadline(LimitMs);
    while (dialog.empty() && !deadline.hasExpired()) {
        ASSERT_TRUE(ClickAt(window.left() + ConnectButtonX, window.top() + ButtonStripY));
        dialog = FWatcher->WaitForMapped(title, 1, 3000);
    }
    ASSERT_EQ(dialog.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
    const auto press = [&](const QStringList& aKeys) {
        return Xdotool(FEnvironment, QStringList {u"key"_s, u"--delay"_s, u"80"_s} + aKeys).has_value();
    };
    const auto type = [&](const QString& aText) {
        return Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"50"_s, aText}).has_value();
    };
    const QString port = QString::number(peer.Port(QStringLiteral("ftp")));
    ASSERT_TRUE(press({u"ctrl+a"_s}) && type(u"127.0.0.1"_s));
    ASSERT_TRUE(press({u"Tab"_s, u"ctrl+a"_s}) && type(port));
    ASSERT_TRUE(press({u"Tab"_s, u"ctrl+a"_s}) && type(u"plain"_s));
    ASSERT_TRUE(press({u"Tab"_s}) && type(u"pw"_s));
    // The Advanced page opens on its TLS list: explicit TLS, then past passive, MLSD, IP version,
    // account, AUTH command, protection and data port to the CCC box.
    ASSERT_TRUE(press({u"ctrl+Tab"_s, u"ctrl+Tab"_s, u"Down"_s}));
    ASSERT_TRUE(press(QStringList(8, u"Tab"_s) + QStringList {u"space"_s}));
    const QImage chosen = ScreenImage(FXServer.Display());
    EXPECT_TRUE(chosen.save(QDir(ScreenshotsFolder()).filePath(u"ftp-connect-dialog-ccc.png"_s)));
    ASSERT_TRUE(press({u"Return"_s}));
    const QRegularExpression listed(u"lists folder \\d+ with (\\d+) entries"_s);
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return listed.match(QString::fromUtf8(FOutput)).hasMatch(); }, LimitMs))
        << FOutput.constData();
    EXPECT_EQ(listed.match(QString::fromUtf8(FOutput)).captured(1), QStringLiteral("1"));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList sent = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const auto at = [&](const QString& aLine) { return sent.indexOf(aLine); };
    EXPECT_GE(at(u"AUTH TLS"_s), 0) << sent.join(u" | "_s).toStdString();
    EXPECT_GT(at(u"USER plain"_s), at(u"AUTH TLS"_s)) << sent.join(u" | "_s).toStdString();
    EXPECT_GT(at(u"PROT C"_s), at(u"USER plain"_s)) << sent.join(u" | "_s).toStdString();
    EXPECT_EQ(at(u"TLS ended"_s), at(u"CCC"_s) + 1) << sent.join(u" | "_s).toStdString();
    EXPECT_GT(at(u"LIST"_s), at(u"TLS ended"_s)) << sent.join(u" | "_s).toStdString();
}

// A site in use is saved from the Bookmarks button's explorer, with its password; after a restart
// the explorer still holds it and a click connects to it and lists its folder; the explorer's menu
// opens the manager. The password shows in no log line and no address.
TEST_F(FTPTabProgramTest, ASavedSiteReopensFromTheBookmarksAfterARestart) {
    TTestCertificates certificates;
    QTemporaryDir served;
    ASSERT_TRUE(certificates.Make().isEmpty());
    ASSERT_TRUE(QDir(served.path()).mkpath(QStringLiteral("user/pub")));
    ASSERT_TRUE(Write(served.filePath(QStringLiteral("user/pub/readme.txt")), "readme\n"));
    ASSERT_TRUE(Write(served.filePath(QStringLiteral("user/pub/notes.txt")), "notes\n"));
    ASSERT_TRUE(Write(served.filePath(QStringLiteral("user/pub/todo.txt")), "todo\n"));
    TPeerProcess peer;
    ASSERT_TRUE(StartPeer(peer, certificates, served.filePath(QStringLiteral("user"))).isEmpty());
    const QString port = QString::number(peer.Port(QStringLiteral("ftp")));
    const QRegularExpression listed(u"lists folder \\d+ with 3 entries"_s);
    const auto hasListed = [&] { return listed.match(QString::fromUtf8(FOutput)).hasMatch(); };
    QByteArray logs;

    PrepareProgramProcess(FProcess, FEnvironment);
    QRect window = StartProgram(u"ftp://tester:secret@127.0.0.1:%1/pub"_s.arg(port), false);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    ASSERT_TRUE(ReadOutputUntil(FProcess, FOutput, hasListed, LimitMs)) << FOutput.constData();
    std::optional<TDropDown> explorer = DropBookmarksDown(window);
    ASSERT_TRUE(explorer.has_value()) << FOutput.constData();
    ASSERT_GT(explorer->AddRowHeight, 0) << FOutput.constData();
    const int sites = explorer->Count;
    const QImage offered = ScreenImage(FXServer.Display());
    EXPECT_TRUE(offered.save(QDir(ScreenshotsFolder()).filePath(u"ftp-bookmarks-add.png"_s)));
    // The first row adds the site in use; the connect dialog names it after its host.
    const QString title = u"FTP bookmark \u2014 "_s + MainWindowTitle;
    ASSERT_TRUE(ClickAt(explorer->Row(-1).x(), explorer->Row(-1).y()));
    const std::vector<uint32_t> dialog = FWatcher->WaitForMapped(title, 1, LimitMs);
    ASSERT_EQ(dialog.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "bookmarks 127.0.0.1 as 127.0.0.1", LimitMs))
        << FOutput.constData();
    FWatcher->Close(FWindow);
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    logs += FOutput + FProcess.readAll();

    // The next start opens on a server that is not there; the saved site is the way back.
    window = StartProgram(u"ftp://127.0.0.1:1/"_s, true);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    explorer = DropBookmarksDown(window);
    ASSERT_TRUE(explorer.has_value()) << FOutput.constData();
    const QImage saved = ScreenImage(FXServer.Display());
    EXPECT_TRUE(saved.save(QDir(ScreenshotsFolder()).filePath(u"ftp-bookmarks-saved.png"_s)));
    // The new site comes last among the root's.
    ASSERT_EQ(explorer->Count, sites + 1) << FOutput.constData();
    ASSERT_TRUE(ClickAt(explorer->Row(sites).x(), explorer->Row(sites).y()));
    ASSERT_TRUE(ReadOutputUntil(FProcess, FOutput, hasListed, LimitMs)) << FOutput.constData();
    EXPECT_TRUE(FOutput.contains("connects to 127.0.0.1 port " + port.toLatin1())) << FOutput.constData();
    const QRegularExpression connected(u"connected as (\\S+)"_s);
    const QRegularExpressionMatch address = connected.match(QString::fromUtf8(FOutput));
    ASSERT_TRUE(address.hasMatch()) << FOutput.constData();
    EXPECT_FALSE(address.captured(1).contains(u"secret"_s)) << address.captured(1).toStdString();
    const QImage screen = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return ListsShowText(aScreen, window); }, LimitMs);
    ASSERT_FALSE(screen.isNull()) << FOutput.constData();
    EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(u"ftp-bookmark-reopened.png"_s)));

    // The explorer's menu opens the manager of every site.
    explorer = DropBookmarksDown(window);
    ASSERT_TRUE(explorer.has_value()) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"mousemove"_s, u"--sync"_s, QString::number(explorer->Row(-1).x()),
                                       QString::number(explorer->Row(-1).y()), u"click"_s, u"3"_s})
                    .has_value());
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"150"_s, u"Down"_s, u"Return"_s}));
    const std::vector<uint32_t> manager =
        FWatcher->WaitForMapped(u"Bookmarks manager \u2014 "_s + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(manager.size(), 1u) << FOutput.constData();
    const QImage managed = ScreenImage(FXServer.Display());
    EXPECT_TRUE(managed.save(QDir(ScreenshotsFolder()).filePath(u"ftp-bookmark-manager.png"_s)));
    FWatcher->Close(manager.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager.front(), LimitMs));
    FWatcher->Close(FWindow);
    EXPECT_TRUE(FProcess.waitForFinished(LimitMs));
    logs += FOutput + FProcess.readAll();
    EXPECT_FALSE(logs.contains("secret")) << logs.constData();
}

// A server that drops an idle session (pyftpdlib's idle time-out, a 421): the keep-alive watch finds
// the connection gone and says so; the next download connects again and arrives.
TEST_F(FTPTabProgramTest, AnIdleDropIsShownAndTheNextDownloadConnectsAgain) {
    const QRect window = StartOnOneServedFile(u"after.txt"_s, "after the drop\n", 0, 2);
    ASSERT_FALSE(window.isEmpty()) << FOutput.constData();
    const qsizetype listed = WaitForText("lists folder");
    ASSERT_GE(listed, 0) << FOutput.constData();
    const qsizetype dropped = WaitForText("disconnected; made again at the next request: true", listed);
    ASSERT_GT(dropped, listed) << FOutput.constData();
    EXPECT_GE(FOutput.indexOf("log shows 421", listed), 0) << FOutput.constData();
    const QImage shown = ScreenImage(FXServer.Display());
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(u"ftp-idle-dropped.png"_s)));

    static_cast<void>(DoubleClickFirstServerFile(window, {}));
    ASSERT_GT(WaitForText("log shows Connecting to the FTP server...", dropped), dropped)
        << FOutput.constData();
    ASSERT_GT(WaitForText("queue row after.txt Finished", dropped), dropped) << FOutput.constData();
    QDirIterator found(FHome.path(), {u"after.txt"_s}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(found.hasNext());
    QFile arrived(found.next());
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrived.readAll(), QByteArray("after the drop\n"));
}

} // namespace
