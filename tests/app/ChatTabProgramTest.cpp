// The real program under a private X server, in French, against a loopback ngIRCd over TLS with a
// second, scripted user in the channel: an ircs address asks, then the server's self-signed
// certificate is put to the user once; the tab's buttons read French; a line starting with "/" is
// asked about and not sent when the user cancels; the server goes into the bookmarks from the tab's
// bookmark explorer and is opened from there again without a second certificate question. Over a
// plain connection, a background colour chosen in the chat settings dialog reached from the tab
// shows on the open channel page. The screens are saved in the screenshots folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace chat_tab_program {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

class ChatTabProgramTest : public TProgramTestBase {
protected:
    ChatTabProgramTest()
        : TProgramTestBase({.Screenshots = true,
                            .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.irc.chat."
                                                           "debug=true\ncorvalune.webtabs.debug=true")}) {}

    void TearDown() override {
        StopProgramProcess(FProgram, LimitMs);
        if (FPartner.state() != QProcess::NotRunning) {
            FPartner.closeWriteChannel();
            if (!FPartner.waitForFinished(LimitMs))
                FPartner.kill();
        }
    }

    // Keeps reading both processes and the display until aDone holds.
    template <typename TDone> [[nodiscard]] bool WaitUntil(TDone aDone) {
        const QDeadlineTimer deadline(LimitMs);
        while (!aDone()) {
            if (deadline.hasExpired() || FProgram.state() == QProcess::NotRunning)
                return false;
            FPartner.waitForReadyRead(50);
            FPartnerOutput += FPartner.readAll();
            FOutput += FProgram.readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    [[nodiscard]] bool WaitFor(const QByteArray& aOutput, const QByteArray& aText) {
        return WaitUntil([&] { return aOutput.contains(aText); });
    }
    // The numbers of the last program line that matches aPattern, once there is one.
    [[nodiscard]] QStringList WaitForLine(const QString& aPattern, int aOccurrence = 1) {
        const QRegularExpression pattern(aPattern);
        QStringList numbers;
        static_cast<void>(WaitUntil([&] {
            int seen = 0;
            for (auto it = pattern.globalMatch(QString::fromUtf8(FOutput)); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                if (++seen == aOccurrence)
                    numbers = match.capturedTexts().mid(1);
            }
            return !numbers.isEmpty();
        }));
        return numbers;
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool FocusAndKey(uint32_t aWindow, const QString& aKey) const {
        return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(aWindow)}) &&
               Xdotool({QStringLiteral("key"), aKey});
    }
    [[nodiscard]] bool Click(const QString& aX, const QString& aY) const {
        return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), aX, aY,
                        QStringLiteral("click"), QStringLiteral("1")});
    }
    [[nodiscard]] bool Type(const QString& aText) const {
        return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), aText});
    }
    // In the dialog aWindow, replaces the text of the field its mnemonic aField reaches by aText.
    [[nodiscard]] bool ReplaceField(uint32_t aWindow, const QString& aField, const QString& aText) const {
        return FocusAndKey(aWindow, aField) && Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}) &&
               Type(aText);
    }
    // Confirms the dialog aWindow with Return, its screen saved as aScreen first; false when it
    // stays.
    [[nodiscard]] bool Confirm(uint32_t aWindow, const QString& aScreen) {
        SaveScreen(aScreen);
        return FocusAndKey(aWindow, QStringLiteral("Return")) && FWatcher->WaitForUnmapped(aWindow, LimitMs);
    }
    void SaveScreen(const QString& aName) {
        static_cast<void>(ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aName)));
    }
    // Starts ngIRCd and the scripted user "bob", who waits in #test.
    [[nodiscard]] ::testing::AssertionResult StartServerAndPartner() {
        if (!FServerDir.isValid())
            return ::testing::AssertionFailure() << "no folder for the server";
        if (const QString error = FServer.Start(TestPath(NGIRCD_PEER_SCRIPT), {FServerDir.path()});
            !error.isEmpty())
            return ::testing::AssertionFailure() << error.toStdString();
        FPartner.start(QStringLiteral("python3"),
                       {TestPath(IRC_PARTNER_SCRIPT), QString::number(FServer.Port(QStringLiteral("irc"))),
                        QStringLiteral("#test"), QStringLiteral("bob")});
        if (!FPartner.waitForStarted(LimitMs) ||
            !ReadOutputUntilText(FPartner, FPartnerOutput, "JOINED\n", LimitMs))
            return ::testing::AssertionFailure() << FPartnerOutput.constData();
        return ::testing::AssertionSuccess();
    }
    // Starts the program on aAddress and agrees to the question titled aQuestion; the main
    // window, or 0 when a step failed.
    [[nodiscard]] uint32_t OpenAndAgree(const QString& aAddress, const QString& aQuestion) {
        PrepareProgramProcess(FProgram, FEnvironment);
        FProgram.start(TestPath(CORVALUNE_EXE), {aAddress});
        if (!FProgram.waitForStarted(LimitMs))
            return 0;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        const std::vector<uint32_t> question = FWatcher->WaitForMapped(aQuestion, 1, LimitMs);
        if (windows.size() != 1 || question.size() != 1 ||
            !FocusAndKey(question.front(), QStringLiteral("Return")))
            return 0;
        return windows.front();
    }

    QTemporaryDir FServerDir;
    TPeerProcess FServer;
    QProcess FProgram;
    QProcess FPartner;
    QByteArray FOutput;
    QByteArray FPartnerOutput;
};

TEST_F(ChatTabProgramTest, AnIRCSAddressAsksTheCertificateOnceAndTheTabKeepsTheServer) {
    ASSERT_TRUE(StartServerAndPartner());
    FEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
    FEnvironment.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    const uint32_t window = OpenAndAgree(
        QStringLiteral("ircs://corva@localhost:%1/%23test").arg(FServer.Port(QStringLiteral("ircs"))),
        QStringLiteral("Se connecter \u00E0 un serveur IRC \u2014 Corvalune"));
    ASSERT_NE(window, 0U) << FOutput.constData();
    // The server's certificate is its own: the user is asked, and goes on.
    const std::vector<uint32_t> certificate =
        FWatcher->WaitForMapped(QStringLiteral("Certificate \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(certificate.size(), 1U) << FOutput.constData();
    SaveScreen(QStringLiteral("chat-certificate.png"));
    ASSERT_TRUE(FocusAndKey(certificate.front(), QStringLiteral("alt+y")));
    ASSERT_TRUE(WaitFor(FPartnerOutput, "SAW JOIN corva\n"))
        << FPartnerOutput.constData() << FOutput.constData();
    EXPECT_TRUE(WaitFor(FOutput, "buttons read Se connecter Favoris Configuration")) << FOutput.constData();

    // A line starting with "/" is asked about; cancelled, it goes nowhere and comes back for editing.
    ASSERT_TRUE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    ASSERT_TRUE(Type(QStringLiteral("/msg NickServ identify hunter2")));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const std::vector<uint32_t> slash =
        FWatcher->WaitForMapped(QStringLiteral("Send as text? \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(slash.size(), 1U) << FOutput.constData();
    SaveScreen(QStringLiteral("chat-slash-question.png"));
    ASSERT_TRUE(FocusAndKey(slash.front(), QStringLiteral("Escape")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(slash.front(), LimitMs));
    ASSERT_TRUE(FocusAndKey(window, QStringLiteral("ctrl+a")));
    ASSERT_TRUE(Type(QStringLiteral("hello there")));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitFor(FPartnerOutput, "HEARD corva hello there\n")) << FPartnerOutput.constData();
    EXPECT_FALSE(FPartnerOutput.contains("identify"));

    // The server goes into the bookmarks from the explorer's first row...
    const QStringList button = WaitForLine(QStringLiteral("connected, bookmarks button at (\\d+) (\\d+)"));
    ASSERT_EQ(button.size(), 2) << FOutput.constData();
    ASSERT_TRUE(Click(button[0], button[1]));
    const QStringList rows = WaitForLine(
        QStringLiteral("bookmarks shown with (\\d+) rows, the first at (\\d+) (\\d+) each (\\d+) high"));
    ASSERT_EQ(rows.size(), 4) << FOutput.constData();
    SaveScreen(QStringLiteral("chat-bookmarks.png"));
    ASSERT_TRUE(Click(rows[1], rows[2]));
    const std::vector<uint32_t> bookmark =
        FWatcher->WaitForMapped(QStringLiteral("Favori IRC \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(bookmark.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(FocusAndKey(bookmark.front(), QStringLiteral("Return")));
    ASSERT_TRUE(WaitFor(FOutput, "bookmarks localhost as localhost")) << FOutput.constData();

    // ... and opens from its row there, the last: a new connection to the same host, not asked about
    // again. The explorer reloads its folder when it shows; it is shown until the new row is there.
    const int before = rows[0].toInt();
    int lists = static_cast<int>(FOutput.count("bookmarks listed"));
    QStringList listed;
    for (int tries = 0;; ++tries) {
        ASSERT_LT(tries, 10) << FOutput.constData();
        ASSERT_TRUE(Click(button[0], button[1]));
        listed = WaitForLine(
            QStringLiteral("bookmarks listed (\\d+) rows, the last at (\\d+) (\\d+) : ([^\\n]*)"), ++lists);
        ASSERT_EQ(listed.size(), 4) << FOutput.constData();
        if (listed[0].toInt() == before + 1)
            break;
        ASSERT_TRUE(Click(button[0], button[1])); // hides it again
    }
    // The new server comes last.
    ASSERT_TRUE(listed[3].endsWith(QStringLiteral("|localhost"))) << listed[3].toStdString();
    ASSERT_TRUE(Click(listed[1], listed[2]));
    ASSERT_TRUE(WaitFor(FPartnerOutput, "SAW QUIT corva\n"))
        << FPartnerOutput.constData() << FOutput.constData();
    EXPECT_EQ(WaitForLine(QStringLiteral("connected, bookmarks button at (\\d+) (\\d+)"), 2).size(), 2)
        << FOutput.constData();
    EXPECT_EQ(FOutput.count("connected, bookmarks button"), 2);
    SaveScreen(QStringLiteral("chat-bookmark-opened.png"));
    FWatcher->Close(window);
    EXPECT_TRUE(FProgram.waitForFinished(LimitMs));
}

// How many pixels of the screen have exactly that colour.
int PixelsOf(const QImage& aScreen, QRgb aColour) {
    constexpr QRgb RGBMask = 0x00FFFFFF;
    const QImage screen = aScreen.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            count += (line[x] & RGBMask) == (aColour & RGBMask) ? 1 : 0;
    }
    return count;
}

// The chat settings dialog opened from the tab's button, a new background chosen in its colour
// dialog and a new font for the comments in its font dialog, confirmed: the channel page already
// open takes both and shows the background, without being opened again.
TEST_F(ChatTabProgramTest, AFontAndBackgroundChosenInTheSettingsReachTheOpenChannel) {
    ASSERT_TRUE(StartServerAndPartner());
    const uint32_t window = OpenAndAgree(
        QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(FServer.Port(QStringLiteral("irc"))),
        QStringLiteral("Connect to IRC server \u2014 Corvalune"));
    ASSERT_NE(window, 0U) << FOutput.constData();
    ASSERT_TRUE(WaitFor(FPartnerOutput, "SAW JOIN corva\n"))
        << FPartnerOutput.constData() << FOutput.constData();
    const QStringList button = WaitForLine(QStringLiteral("settings button at (\\d+) (\\d+)"));
    ASSERT_EQ(button.size(), 2) << FOutput.constData();
    constexpr QRgb Background = 0x203040;
    EXPECT_EQ(PixelsOf(ScreenImage(FXServer.Display()), Background), 0);

    ASSERT_TRUE(Click(button[0], button[1]));
    const std::vector<uint32_t> settings =
        FWatcher->WaitForMapped(QStringLiteral("Chat configuration \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(settings.size(), 1U) << FOutput.constData();
    // The Appearance page, where the background button comes first.
    ASSERT_TRUE(FocusAndKey(settings.front(), QStringLiteral("ctrl+Tab")));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    const std::vector<uint32_t> colour =
        FWatcher->WaitForMapped(QStringLiteral("Select Color \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(colour.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(ReplaceField(colour.front(), QStringLiteral("alt+h"), QStringLiteral("#203040")));
    ASSERT_TRUE(Confirm(colour.front(), QStringLiteral("chat-settings-colour.png")));
    // The comments' font button, three after the background's.
    ASSERT_TRUE(FocusAndKey(settings.front(), QStringLiteral("Tab")));
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
    const std::vector<uint32_t> font =
        FWatcher->WaitForMapped(QStringLiteral("Select Font \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(font.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(ReplaceField(font.front(), QStringLiteral("alt+f"), QStringLiteral("DejaVu Serif")));
    ASSERT_TRUE(ReplaceField(font.front(), QStringLiteral("alt+s"), QStringLiteral("20")));
    ASSERT_TRUE(Confirm(font.front(), QStringLiteral("chat-settings-font.png")));
    // Back on the General page, Return is the dialog's OK.
    ASSERT_TRUE(FocusAndKey(settings.front(), QStringLiteral("ctrl+shift+Tab")));
    ASSERT_TRUE(Confirm(settings.front(), QStringLiteral("chat-settings-confirmed.png")));
    const std::vector<uint32_t> updated =
        FWatcher->WaitForMapped(QStringLiteral("Configuration updated \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(updated.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(Confirm(updated.front(), QStringLiteral("chat-settings-updated.png")));

    EXPECT_TRUE(WaitFor(FOutput, "channel #test shows comments in DejaVu Serif 20 on #203040"))
        << FOutput.constData();
    // The channel page's text area, most of the window, now has the chosen background.
    QImage screen;
    EXPECT_TRUE(WaitUntil([&] {
        screen = ScreenImage(FXServer.Display());
        return PixelsOf(screen, Background) > screen.width() * screen.height() / 10;
    })) << PixelsOf(screen, Background)
        << " pixels of the background";
    SaveScreen(QStringLiteral("chat-settings-applied.png"));
    FWatcher->Close(window);
    EXPECT_TRUE(FProgram.waitForFinished(LimitMs));
}

// An irc or ircs address typed in a web tab's address field opens a chat tab, which asks first.
TEST_F(ChatTabProgramTest, AnAddressTypedInTheAddressFieldOpensTheChatTab) {
    PrepareProgramProcess(FProgram, FEnvironment);
    // A web tab on an address that fails at once.
    FProgram.start(TestPath(CORVALUNE_EXE), {QStringLiteral("http://127.0.0.1:9/")});
    ASSERT_TRUE(FProgram.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(windows.size(), 1U) << FOutput.constData();
    // Typed once the page's failure was told and the box closed: it takes the keyboard.
    const std::vector<uint32_t> failed =
        FWatcher->WaitForMapped(QStringLiteral("Connection error \u2014 Corvalune"), 1, LimitMs);
    ASSERT_EQ(failed.size(), 1U) << (FOutput += FProgram.readAll()).constData();
    FWatcher->Close(failed.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(failed.front(), LimitMs));
    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    for (const char* scheme : {"irc", "ircs"}) {
        SCOPED_TRACE(scheme);
        // The web tab, first in the strip.
        ASSERT_TRUE(Click(QString::number(window.left() + 77), QString::number(window.top() + 15)));
        ASSERT_TRUE(FocusAndKey(windows.front(), QStringLiteral("ctrl+l")));
        ASSERT_TRUE(Type(QStringLiteral("%1://127.0.0.1:6699/%23test").arg(QString::fromLatin1(scheme))));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        const std::vector<uint32_t> question =
            FWatcher->WaitForMapped(QStringLiteral("Connect to IRC server \u2014 Corvalune"), 1, LimitMs);
        SaveScreen(QStringLiteral("chat-typed-%1.png").arg(QString::fromLatin1(scheme)));
        ASSERT_EQ(question.size(), 1U) << (FOutput += FProgram.readAll()).constData();
        ASSERT_TRUE(FocusAndKey(question.front(), QStringLiteral("Escape")));
        ASSERT_TRUE(FWatcher->WaitForUnmapped(question.front(), LimitMs));
    }
}

} // namespace chat_tab_program
