// The real program's HTTP logins as a user meets them, under a private X server against the
// loopback login peer: a Chromium page behind a Basic login asks in the login dialog, the typed
// login opens it and is remembered in the web store, and the next run offers the saved login, whose
// choice alone opens the page again; pop-up windows of both engines and third-engine tabs ask
// through the same dialog. Keys go through the X server's test extension (xdotool), sent to the
// dialog's window itself.

#include <algorithm>
#include <optional>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString LoginTitle = QStringLiteral("Login information required");
constexpr QRgb MembersColour = qRgb(0x00, 0xFF, 0xFF);
constexpr QRgb MembersOpenerColour = qRgb(0xFF, 0x00, 0x80);
// The engine of new web tabs: the third engine.
constexpr int32_t ThirdEngine = 1;

// A pop-up window stands anywhere on the screen: every eighth column is looked at.
bool ShowsColour(const QImage& aScreen, QRgb aColour) {
    for (int x = 0; x < aScreen.width(); x += 8)
        for (int y = 0; y < aScreen.height(); ++y)
            if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
                return true;
    return false;
}

// The user names of the logins saved for the host in the web store of aHome; empty when none or
// no store.
QStringList SavedUsernames(const QString& aHome) {
    QDirIterator files(aHome, {QStringLiteral("web.db")}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return {};
    const QString path = files.next();
    sqlite3* db = nullptr;
    QStringList names;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT webaf_value1 FROM autofill WHERE webaf_type=3", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return names;
}

class LoginProgramTest : public TProgramTestBase {
protected:
    LoginProgramTest()
        : TProgramTestBase(
              {.LoggingRules = QStringLiteral(
                   "corvalune.app.debug=true;corvalune.shell.debug=true;corvalune.webtabs.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(LOGIN_DOWNLOAD_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    }

    [[nodiscard]] QString Address(const char* aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QLatin1String(aPath));
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    // Keys go to aWindow itself, so that a window the program activates meanwhile does not take them.
    [[nodiscard]] bool Key(uint32_t aWindow, const QString& aKey) const {
        return Xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(aWindow), aKey});
    }
    [[nodiscard]] bool Type(uint32_t aWindow, const QString& aText) const {
        return Xdotool({QStringLiteral("type"), QStringLiteral("--window"), QString::number(aWindow),
                        QStringLiteral("--delay"), QStringLiteral("5"), aText});
    }

    // Return to aWindow, which the key closes. xdotool may fail on the window gone between the key's
    // press and its release, which would leave Return held down and repeating into every window the
    // program shows later, even in its next run: the release goes to the server as well.
    void CloseWithReturn(uint32_t aWindow) const {
        static_cast<void>(Key(aWindow, QStringLiteral("Return")));
        static_cast<void>(Xdotool({QStringLiteral("keyup"), QStringLiteral("Return")}));
    }

    // A window titled aTitle that was not seen before, focused; 0 when none showed.
    [[nodiscard]] uint32_t FocusedNewWindow(const QString& aTitle) {
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            // Qt names a dialog's window after the program as well.
            std::vector<uint32_t> windows = FWatcher->WaitForMapped(aTitle, 1, 125);
            const std::vector<uint32_t> named =
                FWatcher->WaitForMapped(aTitle + QString::fromUtf8(" \u2014 ") + MainWindowTitle, 1, 125);
            windows.insert(windows.end(), named.begin(), named.end());
            for (const uint32_t window : windows) {
                if (std::find(FSeenWindows.begin(), FSeenWindows.end(), window) != FSeenWindows.end())
                    continue;
                FSeenWindows.push_back(window);
                // A window of an ended run that the watcher still lists cannot take the focus.
                if (Xdotool(
                        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}))
                    return window;
            }
        }
        return 0;
    }

    [[nodiscard]] bool MembersPageShows(const QProcess& aProgram) {
        return !WaitForProgramScreen(
                    aProgram, [](const QImage& aScreen) { return ShowsColour(aScreen, MembersColour); },
                    LimitMs)
                    .isNull();
    }

    // Starts the program on aPath, the members page by default; its main window, 0 when none
    // showed.
    [[nodiscard]] uint32_t Start(QProcess& aProgram, const char* aPath = "/members") {
        PrepareProgramProcess(aProgram, FEnvironment);
        aProgram.start(TestPath(CORVALUNE_EXE), {Address(aPath)});
        if (!aProgram.waitForStarted(LimitMs))
            return 0;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        return windows.empty() ? 0 : windows.front();
    }

    void Stop(QProcess& aProgram, uint32_t aMainWindow) {
        FWatcher->Close(aMainWindow);
        EXPECT_TRUE(aProgram.waitForFinished(LimitMs));
        EXPECT_EQ(aProgram.exitCode(), 0);
        StopProgramProcess(aProgram, LimitMs);
    }

    // The first run: the page asks, the typed login opens it and is saved in the web store.
    void LogInAndSave() {
        QProcess program;
        const uint32_t mainWindow = Start(program);
        ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
        const uint32_t dialog = FocusedNewWindow(LoginTitle);
        ASSERT_NE(dialog, 0U) << "no login dialog\n" << program.readAll().constData();
        EXPECT_TRUE(SavedUsernames(FHome.path()).isEmpty());
        // The user name box has the focus; the remember box is ticked by the default "ask".
        ASSERT_TRUE(Type(dialog, QStringLiteral("ada")));
        ASSERT_TRUE(Key(dialog, QStringLiteral("Tab")));
        ASSERT_TRUE(Type(dialog, QStringLiteral("s3cret")));
        CloseWithReturn(dialog);
        ASSERT_TRUE(MembersPageShows(program)) << "the typed login did not open the page\n"
                                               << program.readAll().constData();
        const QDeadlineTimer saved(LimitMs);
        while (!saved.hasExpired() && SavedUsernames(FHome.path()).isEmpty())
            FWatcher->Drain(250);
        EXPECT_EQ(SavedUsernames(FHome.path()), QStringList {QStringLiteral("ada")});
        Stop(program, mainWindow);
    }

    // The login dialog shows; the typed login opens the members page.
    void TypeLoginAndSeeThePage(QProcess& aProgram, const QString& aScreenshot) {
        const uint32_t dialog = FocusedNewWindow(LoginTitle);
        ASSERT_NE(dialog, 0U) << "no login dialog\n" << aProgram.readAll().constData();
        ASSERT_TRUE(Type(dialog, QStringLiteral("ada")));
        ASSERT_TRUE(Key(dialog, QStringLiteral("Tab")));
        ASSERT_TRUE(Type(dialog, QStringLiteral("s3cret")));
        const QImage asked = ScreenImage(FXServer.Display());
        EXPECT_TRUE(QDir().mkpath(ScreenshotsFolder()) &&
                    asked.save(QDir(ScreenshotsFolder()).filePath(aScreenshot)));
        CloseWithReturn(dialog);
        ASSERT_TRUE(MembersPageShows(aProgram)) << "the typed login did not open the page\n"
                                                << aProgram.readAll().constData();
    }
    // Clicks the page whose click opens the members page in a pop-up window, once it shows.
    [[nodiscard]] bool ClickOpener(const QProcess& aProgram) {
        const QImage opener = WaitForProgramScreen(
            aProgram, [](const QImage& aScreen) { return ShowsColour(aScreen, MembersOpenerColour); },
            LimitMs);
        return !opener.isNull() && Xdotool({QStringLiteral("mousemove"), QString::number(opener.width() / 2),
                                            QString::number(opener.height() * 3 / 4), QStringLiteral("click"),
                                            QStringLiteral("1")});
    }
    // Starts the program on that page and clicks it; the program's main window, 0 when none
    // showed.
    [[nodiscard]] uint32_t OpenMembersPopUp(QProcess& aProgram) {
        const uint32_t mainWindow = Start(aProgram, "/members-opener");
        return mainWindow != 0 && ClickOpener(aProgram) ? mainWindow : 0;
    }
    std::vector<uint32_t> FSeenWindows;
};

// A pop-up window of a Chromium page asks for its page's login as a tab does.
TEST_F(LoginProgramTest, AChromiumPopUpBehindABasicLoginAsksAndTheTypedLoginOpensIt) {
    QProcess program;
    const uint32_t mainWindow = OpenMembersPopUp(program);
    ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
    TypeLoginAndSeeThePage(program, QStringLiteral("chromium-popup-login.png"));
    Stop(program, mainWindow);
}

// A third-engine page's pop-up window asks for its page's login through the same dialog.
TEST_F(LoginProgramTest, AThirdEnginePopUpBehindABasicLoginAsksAndTheTypedLoginOpensIt) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), ThirdEngine));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpsAsTabs"), 0));
    QProcess program;
    const uint32_t mainWindow = OpenMembersPopUp(program);
    ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
    // A loaded machine may drop the first click on a page just shown: it is clicked again until
    // the pop-up window loads.
    QByteArray output;
    const QByteArray loads = ": loads " + Address("/members").toUtf8();
    const QDeadlineTimer deadline(LimitMs);
    while (!ReadOutputUntil(
        program, output, [&] { return output.contains("third-engine pop-up") && output.contains(loads); },
        10000)) {
        ASSERT_FALSE(deadline.hasExpired()) << "no pop-up window opened\n" << output.constData();
        ASSERT_TRUE(ClickOpener(program));
    }
    TypeLoginAndSeeThePage(program, QStringLiteral("third-engine-popup-login.png"));
    Stop(program, mainWindow);
}

// A third-engine tab asks for its page's login through the same login dialog.
TEST_F(LoginProgramTest, AThirdEngineTabBehindABasicLoginAsksAndTheTypedLoginOpensIt) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), ThirdEngine));
    QProcess program;
    const uint32_t mainWindow = Start(program);
    ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
    TypeLoginAndSeeThePage(program, QStringLiteral("third-engine-tab-login.png"));
    Stop(program, mainWindow);
}

TEST_F(LoginProgramTest, APageBehindABasicLoginAsksAndTheTypedLoginOpensItAndIsSaved) {
    LogInAndSave();
}

TEST_F(LoginProgramTest, TheNextRunOffersTheSavedLoginWhoseChoiceOpensThePage) {
    ASSERT_NO_FATAL_FAILURE(LogInAndSave());
    QProcess program;
    const uint32_t mainWindow = Start(program);
    ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
    // The dialog of the next run offers the saved user name; choosing it fills in its password,
    // which is not typed. The dialog is found by its name: the next run's windows may reuse the
    // first run's ids.
    QByteArray output;
    ASSERT_TRUE(ReadOutputUntilText(program, output, "the login dialog offers 1 saved user names", LimitMs))
        << output.constData();
    // The log line may come before the dialog's window is mapped.
    uint32_t dialog = 0;
    const QDeadlineTimer mapped(LimitMs);
    while (dialog == 0 && !mapped.hasExpired()) {
        const std::optional<QByteArray> found =
            ::Xdotool(FEnvironment, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), QStringLiteral("^") + LoginTitle});
        dialog = found.has_value() ? found->trimmed().split('\n').constLast().toUInt() : 0;
        if (dialog == 0)
            FWatcher->Drain(250);
    }
    ASSERT_NE(dialog, 0U);
    // The keys go to the dialog's window itself; the focus only helps.
    static_cast<void>(Xdotool({QStringLiteral("windowfocus"), QString::number(dialog)}));
    ASSERT_TRUE(Type(dialog, QStringLiteral("ada")));
    ASSERT_TRUE(Key(dialog, QStringLiteral("Tab")));
    CloseWithReturn(dialog);
    EXPECT_TRUE(MembersPageShows(program)) << "the saved login did not open the page\n"
                                           << output.constData() << program.readAll().constData();
    EXPECT_EQ(SavedUsernames(FHome.path()), QStringList {QStringLiteral("ada")}) << "saved once";
    Stop(program, mainWindow);
}

} // namespace
