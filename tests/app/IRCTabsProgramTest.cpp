// The real program under a private X server against a loopback ngIRCd with a second, scripted user
// in the channel: an irc address asks first, then opens the chat tab with its server and channel
// tabs; the channel's user list shows both users with their prefixes; a line typed reaches the other
// user, whose answer shows in the channel tab and whose private word opens a conversation tab;
// closing leaves the server with a QUIT and no PART. The screen is saved in the screenshots folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString QuestionTitle = QStringLiteral("Connect to IRC server \u2014 Corvalune");

class IRCTabsProgramTest : public TProgramTestBase {
protected:
    IRCTabsProgramTest()
        : TProgramTestBase(
              // An empty store: the program's own window, whose geometry the clicks below assume;
              // the address opens a chat tab only, so no web tab asks the import question.
              {.Screenshots = true,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.irc.chat.debug=true"),
               .Settings = TFreshSettings::Empty}) {}

    void TearDown() override {
        StopProgramProcess(FProgram, LimitMs);
        if (FPartner.state() != QProcess::NotRunning) {
            FPartner.closeWriteChannel();
            if (!FPartner.waitForFinished(LimitMs))
                FPartner.kill();
        }
    }

    // Keeps reading both processes and the display until aText shows in aOutput's stream.
    [[nodiscard]] bool WaitFor(const QByteArray& aOutput, const QByteArray& aText) {
        const QDeadlineTimer deadline(LimitMs);
        while (!aOutput.contains(aText)) {
            if (deadline.hasExpired() || FProgram.state() == QProcess::NotRunning)
                return false;
            FPartner.waitForReadyRead(50);
            FPartnerOutput += FPartner.readAll();
            FOutput += FProgram.readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }

    QProcess FProgram;
    QProcess FPartner;
    QByteArray FOutput;
    QByteArray FPartnerOutput;
};

TEST_F(IRCTabsProgramTest, AChannelAddressAsksThenChatsWithAnotherUser) {
    QTemporaryDir serverDir;
    ASSERT_TRUE(serverDir.isValid());
    TPeerProcess server;
    const QString error = server.Start(TestPath(NGIRCD_PEER_SCRIPT), {serverDir.path()});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const int port = server.Port(QStringLiteral("irc"));

    FPartner.start(QStringLiteral("python3"), {TestPath(IRC_PARTNER_SCRIPT), QString::number(port),
                                               QStringLiteral("#test"), QStringLiteral("bob")});
    ASSERT_TRUE(FPartner.waitForStarted(LimitMs));
    ASSERT_TRUE(ReadOutputUntilText(FPartner, FPartnerOutput, "JOINED\n", LimitMs))
        << FPartnerOutput.constData();

    // The channel named in capitals: the server answers in its own letter case.
    PrepareProgramProcess(FProgram, FEnvironment);
    FProgram.start(TestPath(CORVALUNE_EXE), {QStringLiteral("irc://corva@127.0.0.1:%1/%23TEST").arg(port)});
    ASSERT_TRUE(FProgram.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(windows.size(), 1U) << FOutput.constData();

    // Nothing reaches the server before the user agreed.
    const std::vector<uint32_t> question = FWatcher->WaitForMapped(QuestionTitle, 1, LimitMs);
    ASSERT_EQ(question.size(), 1U) << FOutput.constData();
    EXPECT_FALSE(FPartnerOutput.contains("SAW JOIN"));
    static_cast<void>(ScreenImage(FXServer.Display())
                          .save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("irc-question.png"))));
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(question.front())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    ASSERT_TRUE(WaitFor(FPartnerOutput, "SAW JOIN corva\n"))
        << FPartnerOutput.constData() << FOutput.constData();
    // The partner holds operator status and gives voice: both prefixes, sorted by nickname.
    ASSERT_TRUE(WaitFor(FOutput, "channel #TEST lists @bob +corva")) << FOutput.constData();

    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(windows.front())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                         QStringLiteral("hello there")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitFor(FPartnerOutput, "HEARD corva hello there\n")) << FPartnerOutput.constData();
    EXPECT_TRUE(WaitFor(FOutput, "channel #TEST shows corva : hello there")) << FOutput.constData();
    EXPECT_TRUE(WaitFor(FOutput, "channel #TEST shows bob : Answer to hello there")) << FOutput.constData();
    EXPECT_TRUE(WaitFor(FOutput, "conversation bob shows bob : A private word")) << FOutput.constData();
    EXPECT_TRUE(ScreenImage(FXServer.Display())
                    .save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("irc-tabs.png"))));

    // The server tab, first of the tabs down the left: its Update button lists the server's channels.
    const QRect window = XWindowGeometry(FEnvironment, windows.front());
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.left() + 19),
                 QString::number(window.top() + 123), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(WaitFor(FOutput, "shows page 127.0.0.1")) << FOutput.constData();
    // Update stands at the left of the row that starts the tab's lower half.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.left() + 72),
                 QString::number(window.top() + 389), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(WaitFor(FOutput, "server tab lists 3 channels")) << FOutput.constData();
    EXPECT_TRUE(ScreenImage(FXServer.Display())
                    .save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("irc-channel-list.png"))));
    // The channel tab, second down the left, and its user list's menu over bob, the list's first
    // row at the top right: its second item, a private message, brings bob's conversation back.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.left() + 19),
                 QString::number(window.top() + 196), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(WaitFor(FOutput, "shows page #TEST")) << FOutput.constData();
    const qsizetype conversationShown = FOutput.count("shows page bob");
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.right() - 150),
                 QString::number(window.top() + 77), QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups) << FOutput.constData();
    EXPECT_TRUE(ScreenImage(FXServer.Display())
                    .save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("irc-user-menu.png"))));
    // The pointer leaves the menu, so that only the keys choose its item.
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                         QString::number(window.left() + 400), QString::number(window.top() + 500)}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                         QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    const QDeadlineTimer shown(LimitMs);
    while (FOutput.count("shows page bob") <= conversationShown && !shown.hasExpired()) {
        FProgram.waitForReadyRead(50);
        FOutput += FProgram.readAll();
        FWatcher->Drain(50);
    }
    EXPECT_GT(FOutput.count("shows page bob"), conversationShown) << FOutput.constData();
    FWatcher->Close(windows.front());
    EXPECT_TRUE(WaitFor(FPartnerOutput, "SAW QUIT corva\n")) << FPartnerOutput.constData();
    EXPECT_FALSE(FPartnerOutput.contains("SAW PART"));
    EXPECT_TRUE(FProgram.waitForFinished(LimitMs));
}

} // namespace
