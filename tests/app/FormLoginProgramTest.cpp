// The real program's login forms as a user meets them, under a private X server against the
// loopback form-login peer: a user name and password typed into a Chromium page's form and sent
// make the program ask whether to remember them; the login is then in the web store, and a later
// visit, in the same run and in the next one, offers it under the field and fills it in only when
// the user picks it. Mouse and keys go through the X server's test extension (xdotool).

#include <optional>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QImage>
#include <QPoint>
#include <QProcess>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString RememberTitle = QStringLiteral("Remember login information");
constexpr QRgb FormColour = qRgb(0xFF, 0xFF, 0x00);
constexpr QRgb UserNameColour = qRgb(0x00, 0x00, 0xFF);
constexpr QRgb PasswordColour = qRgb(0xFF, 0x80, 0x00);
constexpr QRgb FilledColour = qRgb(0x00, 0xFF, 0x00);
constexpr QRgb WelcomeColour = qRgb(0xFF, 0x00, 0xFF);
constexpr QRgb WrongColour = qRgb(0xFF, 0x00, 0x00);
const QByteArray OfferLine = "offers 1 saved logins on 127.0.0.1";

// The first point of aColour down the middle of the screen, a few pixels inside; none when it
// does not show.
std::optional<QPoint> PointOf(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y)
        if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
            return QPoint(x, y + 8);
    return std::nullopt;
}

// The user names of the form logins saved in the web store of aHome with how many there are.
QStringList SavedFormUsernames(const QString& aHome) {
    QDirIterator files(aHome, {QStringLiteral("web.db")}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return {};
    const QString path = files.next();
    sqlite3* db = nullptr;
    QStringList names;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT webaf_value1 FROM autofill WHERE webaf_type=1 AND "
                               "webaf_name1='username' AND webaf_name2='password'",
                               -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return names;
}

class FormLoginProgramTest : public TProgramTestBase {
protected:
    FormLoginProgramTest()
        : TProgramTestBase(
              {.LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(FORM_LOGIN_PEER_SCRIPT));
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
    // Keys and text go to whatever has the keyboard, as a user's do.
    [[nodiscard]] bool Key(const QString& aKey) const { return Xdotool({QStringLiteral("key"), aKey}); }
    [[nodiscard]] bool Type(const QString& aText) const {
        return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), aText});
    }
    [[nodiscard]] bool Click(const QPoint& aPoint) const {
        return Xdotool({QStringLiteral("mousemove"), QString::number(aPoint.x()), QString::number(aPoint.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    }

    // Where aColour first shows once it does; none when it did not show in time.
    [[nodiscard]] std::optional<QPoint> WaitForColour(QRgb aColour) {
        const QImage screen = WaitForProgramScreen(
            FProgram, [aColour](const QImage& aScreen) { return PointOf(aScreen, aColour).has_value(); },
            LimitMs);
        return screen.isNull() ? std::nullopt : PointOf(screen, aColour);
    }

    // The program's output so far; the process is read here only, outside of any event loop.
    [[nodiscard]] std::string Output() {
        while (FProgram.waitForReadyRead(200))
            FOutput += FProgram.readAll();
        FOutput += FProgram.readAll();
        return FOutput.toStdString();
    }

    // A window titled aTitle, as Qt may name it after the program as well; 0 when none showed.
    [[nodiscard]] uint32_t MappedWindow(const QString& aTitle) {
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            for (const QString& title : {aTitle, aTitle + QString::fromUtf8(" \u2014 ") + MainWindowTitle}) {
                const std::vector<uint32_t> windows = FWatcher->WaitForMapped(title, 1, 125);
                if (!windows.empty())
                    return windows.front();
            }
        }
        return 0;
    }

    // Starts the program on the form page and waits for its main window.
    void Start() {
        FOutput.clear();
        PrepareProgramProcess(FProgram, FEnvironment);
        FProgram.start(TestPath(CORVALUNE_EXE), {Address("/form")});
        ASSERT_TRUE(FProgram.waitForStarted(LimitMs));
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        ASSERT_FALSE(windows.empty()) << Output();
        FMainWindow = windows.front();
        ASSERT_TRUE(
            Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(FMainWindow)}));
    }

    void Stop() {
        FWatcher->Close(FMainWindow);
        EXPECT_TRUE(FProgram.waitForFinished(LimitMs));
        EXPECT_EQ(FProgram.exitCode(), 0);
        StopProgramProcess(FProgram, LimitMs);
    }

    // The form page shows; the user types the login into its two inputs and sends it with Return.
    void TypeLogin() {
        const std::optional<QPoint> user = WaitForColour(UserNameColour);
        ASSERT_TRUE(user.has_value()) << "the form did not show\n" << Output();
        ASSERT_TRUE(Click(*user));
        ASSERT_TRUE(Type(QStringLiteral("ada")));
        const std::optional<QPoint> password = WaitForColour(PasswordColour);
        ASSERT_TRUE(password.has_value());
        ASSERT_TRUE(Click(*password));
        ASSERT_TRUE(Type(QStringLiteral("open sesame")));
        // The page's own check sees the typed login before it is sent.
        ASSERT_TRUE(WaitForColour(FilledColour).has_value()) << "the typed login did not reach the page";
        ASSERT_TRUE(Key(QStringLiteral("Return")));
    }

    // The saved login is offered once the user name input has the focus; the page stays unfilled
    // until the user picks it from the list, and is then filled and sent.
    void PickOfferedLogin() {
        ASSERT_TRUE(ReadOutputUntilText(FProgram, FOutput, OfferLine, LimitMs)) << Output();
        // The offer may come before the screen shows the page: wait for the page, then look.
        ASSERT_TRUE(WaitForColour(FormColour).has_value()) << "the form did not show with the offer";
        const QImage offered = ScreenImage(FXServer.Display());
        ASSERT_FALSE(offered.isNull());
        EXPECT_FALSE(PointOf(offered, FilledColour).has_value()) << "filled before the user picked it";
        ASSERT_TRUE(Key(QStringLiteral("Down")));
        ASSERT_TRUE(Key(QStringLiteral("Return")));
        ASSERT_TRUE(WaitForColour(FilledColour).has_value()) << "the picked login was not filled in\n"
                                                             << Output();
        const std::optional<QPoint> user = WaitForColour(UserNameColour);
        ASSERT_TRUE(user.has_value());
        // Back in the user name input, which the list took the focus from, Return sends the form.
        ASSERT_TRUE(Click(*user));
        ASSERT_TRUE(Key(QStringLiteral("Return")));
        ASSERT_TRUE(WaitForColour(WelcomeColour).has_value()) << "the filled login did not open the page\n"
                                                              << Output();
    }

    QProcess FProgram;
    QByteArray FOutput;
    uint32_t FMainWindow {0};
};

TEST_F(FormLoginProgramTest, ATypedLoginIsRememberedOnYesAndOfferedOnTheNextVisitsUntilPicked) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(TypeLogin());
    EXPECT_TRUE(SavedFormUsernames(FHome.path()).isEmpty()) << "stored before the user said yes";
    const uint32_t question = MappedWindow(RememberTitle);
    ASSERT_NE(question, 0U) << "the program did not ask to remember the login\n" << Output();
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(question)}));
    ASSERT_TRUE(Key(QStringLiteral("alt+y")));
    ASSERT_TRUE(WaitForColour(WelcomeColour).has_value()) << "the typed login did not open the page\n"
                                                          << Output();
    const QDeadlineTimer saved(LimitMs);
    while (!saved.hasExpired() && SavedFormUsernames(FHome.path()).isEmpty())
        FWatcher->Drain(250);
    EXPECT_EQ(SavedFormUsernames(FHome.path()), QStringList {QStringLiteral("ada")});

    // The welcome page links back to the form: the same run offers the login it has just saved.
    const std::optional<QPoint> welcome = WaitForColour(WelcomeColour);
    ASSERT_TRUE(welcome.has_value());
    ASSERT_TRUE(Click(*welcome));
    ASSERT_NO_FATAL_FAILURE(PickOfferedLogin());
    Stop();

    // The next run on the same data offers it as well; the same login sent again is not asked
    // about nor stored twice.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PickOfferedLogin());
    EXPECT_FALSE(FOutput.contains("login for 127.0.0.1 stored")) << Output();
    EXPECT_EQ(SavedFormUsernames(FHome.path()), QStringList {QStringLiteral("ada")});
    EXPECT_FALSE(PointOf(ScreenImage(FXServer.Display()), WrongColour).has_value());
    Stop();
}

} // namespace
