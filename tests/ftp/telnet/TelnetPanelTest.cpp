/*
 * Drives a whole telnet tab through its widgets and public calls, mostly against a scripted server
 * or telnetd in a peer process. The fixture builds the panel and waits until it is idle; a test
 * then connects, sends lines through the command box and polls the memo for the answers.
 * Connecting runs as a task and data arrives later, so results are waited for, not read at once. A
 * timer closes message boxes meanwhile, since a modal one would block the test. The last tests
 * feed text straight to the panel to check its limits.
 */
#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ftp/telnet/TelnetPanel.h"
#include "support/PeerProcess.h"
#include "support/RefusedPort.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Closes every message box that opens while it lives, keeping its title and text.
class TBoxCloser {
public:
    TBoxCloser() {
        // A modal box runs its own event loop, in which this timer still fires. done() ends that
        // loop, so the code that opened the box carries on.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                FBoxes << box->windowTitle() + u": "_s + box->text();
                box->done(QMessageBox::Ok);
            }
        });
        FTimer.start(10);
    }
    [[nodiscard]] const QStringList& Boxes() const { return FBoxes; }

private:
    QTimer FTimer;
    QStringList FBoxes;
};

// One entry per text block. The block after the last line end counts too, so text that ends in a
// line end gives an empty last entry.
QStringList MemoLines(const TTelnetPanel& aPanel) {
    QStringList lines;
    for (QTextBlock block = aPanel.Memo()->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

class TelnetPanelTest : public testing::Test {
protected:
    void SetUp() override {
        FHost.resize(640, 480);
        FPanel = new TTelnetPanel(&FHost);
        // Both calls belong to setting the panel up and come in this order, before a test uses it.
        FPanel->AfterConstruction();
        FPanel->AfterCreation();
        FPanel->setGeometry(0, 0, 640, 480);
        // The worker has reported ready: the tab is idle.
        ASSERT_TRUE(SpinUntil(
            [&] { return FPanel->Status() == TTabContentsPanel::StatusIdle && !FPanel->Initializing(); }));
    }

    void StartPeer() {
        const QString failure = FPeer.Start(TestPath(TELNET_PEER_SCRIPT));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    // Searches the whole memo, so an answer that is already there from an earlier line matches at
    // once.
    [[nodiscard]] bool MemoHolds(const QString& aText) const {
        return SpinUntil([&] { return FPanel->Memo()->toPlainText().contains(aText); });
    }

    // click() does nothing on a disabled button, so after an earlier line a test waits for the
    // button to be enabled before it calls this.
    void Send(const QString& aLine) {
        FPanel->CommandBox()->setEditText(aLine);
        FPanel->SendButton()->click();
    }

    // Members are destroyed from the bottom up: FHost, given to the panel as its parent, goes
    // first, while the server, the box closer and the lookup lists still exist.
    const TScopedLookupLists FLookupLists;
    TBoxCloser FBoxes;
    TPeerProcess FPeer;
    QWidget FHost;
    TTelnetPanel* FPanel = nullptr;
};

TEST_F(TelnetPanelTest, OpensATelnetAddressAndShowsTheSession) {
    StartPeer();
    const QString address = u"telnet://127.0.0.1:"_s + QString::number(FPeer.Port(u"telnet"_s));
    EXPECT_EQ(FPanel->TabCaption(0), u"New telnet tab"_s);
    ASSERT_TRUE(FPanel->OpenURI(address, true));
    ASSERT_TRUE(MemoHolds(u"Welcome"_s));
    EXPECT_EQ(FPanel->TabCaption(0), u"127.0.0.1"_s);
    EXPECT_EQ(FPanel->URI(), address);
    // Here 3 is an open session; further down, 5 is one that has ended and 0 a tab whose connect
    // failed.
    EXPECT_EQ(FPanel->TelnetStatus(), 3);

    Send(u"hello"_s);
    // The server answers in hex, 68 65 6c 6c 6f being "hello", so the word itself could get into
    // the memo only by being echoed.
    ASSERT_TRUE(MemoHolds(u"got 68656c6c6f0d00"_s));
    // The box is empty and nothing typed was echoed. The server holds the echo (WILL ECHO) and did
    // not show the line back: it may have been a password, so the list does not keep it.
    EXPECT_EQ(FPanel->CommandBox()->currentText(), QString());
    EXPECT_EQ(FPanel->CommandBox()->count(), 0);
    EXPECT_FALSE(FPanel->Memo()->toPlainText().contains(u"hello"_s));
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
    // An empty line is sent as well, as the bare line end 0d 00.
    Send(QString());
    ASSERT_TRUE(MemoHolds(u"got 0d00"_s));

    // A line end the network cut in two still ends the line.
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
    Send(u"split"_s);
    ASSERT_TRUE(MemoHolds(u"two"_s));
    EXPECT_TRUE(MemoLines(*FPanel).contains(u"one"_s));
    EXPECT_TRUE(MemoLines(*FPanel).contains(u"two"_s));
    EXPECT_TRUE(FBoxes.Boxes().isEmpty()) << FBoxes.Boxes().join(u'\n').toStdString();
}

TEST_F(TelnetPanelTest, KeepsTheSessionTextWhenTheServerCloses) {
    StartPeer();
    ASSERT_TRUE(FPanel->ConnectToURI(u"telnet://localhost:"_s + QString::number(FPeer.Port(u"telnet"_s))));
    ASSERT_TRUE(MemoHolds(u"Welcome"_s));
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
    Send(u"close"_s);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->TelnetStatus() == 5; }));
    EXPECT_EQ(FPanel->TabCaption(0), u"Disconnected"_s);
    EXPECT_TRUE(MemoHolds(u"bye"_s));
    EXPECT_TRUE(FPanel->Memo()->toPlainText().contains(u"Welcome"_s));
    // With the session over, the tab has no address any more, though its text stays.
    EXPECT_EQ(FPanel->URI(), QString());

    // Saved as it is shown, each line ended by CR LF.
    const QTemporaryDir folder;
    const QString file = folder.filePath(u"session.txt"_s);
    ASSERT_TRUE(FPanel->SaveLines(file));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("Welcome\r\n")) << file.toStdString();
}

TEST_F(TelnetPanelTest, AFailedConnectSaysSoAndTheTabStaysUsable) {
    const TRefusedPort refused;
    // True means that the address was accepted. The connect itself runs as a task, and its failure
    // shows up later in the message box.
    ASSERT_TRUE(FPanel->ConnectToURI(u"telnet://127.0.0.1:"_s + QString::number(refused.Port())));
    // Waits for the task to end as well, since the box is closed while the task may still be
    // finishing.
    ASSERT_TRUE(
        SpinUntil([&] { return !FBoxes.Boxes().isEmpty() && !FPanel->HasTask(TTelnetPanel::TaskConnect); }));
    EXPECT_EQ(FBoxes.Boxes(), QStringList {u"Network error: There was an error connecting to the server."_s});
    EXPECT_EQ(FPanel->TelnetStatus(), 0);
    EXPECT_EQ(FPanel->TabCaption(0), u"New telnet tab"_s);
    EXPECT_TRUE(FPanel->ConnectButton()->isEnabled());
}

TEST_F(TelnetPanelTest, TakesOnlyTelnetAddressesWithAHost) {
    const TRefusedPort refused;
    struct TCase {
        QString Address;
        bool Taken;
        int32_t Port;
    };
    // A missing port and port 0 both become 23. Another scheme, a missing host or an empty string
    // is refused.
    const TCase cases[] = {{u"telnet://127.0.0.1:2323"_s, true, 2323},
                           {u"telnet://127.0.0.1"_s, true, 23},
                           {u"telnet://127.0.0.1:0"_s, true, 23},
                           {u"http://127.0.0.1:2323"_s, false, 0},
                           {u"telnet://"_s, false, 0},
                           {QString(), false, 0}};
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Address.toStdString());
        // Clears what the previous case left, so a refused address has to leave the port at 0.
        FPanel->SetConnectionInfo({});
        EXPECT_EQ(FPanel->ConnectToURI(item.Address), item.Taken);
        EXPECT_EQ(FPanel->ConnectionInfo().Port, item.Port);
        if (item.Taken) {
            EXPECT_EQ(FPanel->ConnectionInfo().Address, u"127.0.0.1"_s);
        }
        // Whatever the connection did, the tab is idle again before the next case.
        ASSERT_TRUE(SpinUntil([&] { return !FPanel->HasTask(TTelnetPanel::TaskConnect); }));
        // Something on this machine may really listen on the port; that session is closed so that
        // the next case starts disconnected.
        if (FPanel->TelnetStatus() == 3) {
            FPanel->ConnectButton()->click();
            ASSERT_TRUE(SpinUntil([&] { return FPanel->TelnetStatus() == 5; }));
        }
    }
}

// Name becomes part of the test's name, so it must be unique and made of letters and digits. Port
// names a port of the peer script, Shown is the expected echo mode of the command box, and Kept is
// the number of lines in its history after one was sent.
struct TEchoCase {
    const char* Name;
    const char* Port;
    QLineEdit::EchoMode Shown;
    int Kept;
};

class TelnetPanelEcho : public TelnetPanelTest, public testing::WithParamInterface<TEchoCase> {};

// The telnet port takes the echo (IAC WILL ECHO) and never shows a line back; the raw port speaks
// no Telnet at all.
TEST_P(TelnetPanelEcho, TheBoxIsMaskedAndTheHistoryKeepsNoLineTheServerDidNotShow) {
    StartPeer();
    ASSERT_TRUE(FPanel->ConnectToURI(u"telnet://127.0.0.1:"_s +
                                     QString::number(FPeer.Port(QString::fromLatin1(GetParam().Port)))));
    // The two ports greet differently, the telnet one with Welcome and the raw one with Hello.
    ASSERT_TRUE(SpinUntil([&] {
        return FPanel->Memo()->toPlainText().contains(u"Welcome"_s) ||
               FPanel->Memo()->toPlainText().contains(u"Hello"_s);
    }));
    EXPECT_EQ(FPanel->CommandBox()->lineEdit()->echoMode(), GetParam().Shown);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
    Send(u"hunter2"_s);
    // This is "hunter2" in hex, so the check below can tell an echo from the server's answer.
    ASSERT_TRUE(MemoHolds(u"got 68756e74657232"_s));
    // Neither port shows the line back, but only the telnet port has claimed the echo. There the
    // line may be a password and is dropped; on the raw port it is kept.
    EXPECT_EQ(FPanel->CommandBox()->count(), GetParam().Kept);
    EXPECT_FALSE(FPanel->Memo()->toPlainText().contains(u"hunter2"_s));
    // A new session starts unmasked until its server says otherwise.
    FPanel->ConnectButton()->click();
    ASSERT_TRUE(SpinUntil([&] { return FPanel->TelnetStatus() == 5; }));
    // The worker sets the state at once; the tab hears of the closed session when its notice comes.
    EXPECT_TRUE(SpinUntil([&] { return FPanel->CommandBox()->lineEdit()->echoMode() == QLineEdit::Normal; }));
}

INSTANTIATE_TEST_SUITE_P(Ports, TelnetPanelEcho,
                         testing::Values(TEchoCase {"ServerHoldsTheEcho", "telnet", QLineEdit::Password, 0},
                                         TEchoCase {"NoTelnetServer", "raw", QLineEdit::Normal, 1}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// telnetd with a program that asks as login(1) does: the terminal echoes the user name back, not
// the password.
TEST_F(TelnetPanelTest, TelnetdLoginShowsAndKeepsNoPassword) {
    const QString failure = FPeer.Start(TestPath(TELNETD_PEER_SCRIPT), {u"login"_s});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_TRUE(FPanel->ConnectToURI(u"telnet://127.0.0.1:"_s + QString::number(FPeer.Port(u"telnetd"_s))));
    ASSERT_TRUE(MemoHolds(u"login: "_s)) << FPanel->Memo()->toPlainText().toStdString();
    // The box is masked at the user name already, so the mask cannot tell a name from a password.
    // Whether a line is kept depends on its coming back from the terminal.
    EXPECT_EQ(FPanel->CommandBox()->lineEdit()->echoMode(), QLineEdit::Password);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
    Send(u"tester"_s);
    ASSERT_TRUE(MemoHolds(u"Password: "_s)) << FPanel->Memo()->toPlainText().toStdString();
    // The password may be sent only after its prompt has come and the button is enabled again, or
    // the click would be lost.
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
    Send(u"secret"_s);
    ASSERT_TRUE(MemoHolds(u"Welcome tester"_s)) << FPanel->Memo()->toPlainText().toStdString();
    EXPECT_FALSE(FPanel->Memo()->toPlainText().contains(u"secret"_s));
    QStringList kept;
    for (int i = 0; i < FPanel->CommandBox()->count(); ++i)
        kept << FPanel->CommandBox()->itemText(i);
    EXPECT_EQ(kept, QStringList {u"tester"_s}) << "the name the terminal showed back, not the password";
}

TEST_F(TelnetPanelTest, AHundredMegabytesWithoutALineEndStayBounded) {
    StartPeer();
    ASSERT_TRUE(FPanel->ConnectToURI(u"telnet://127.0.0.1:"_s + QString::number(FPeer.Port(u"raw"_s))));
    ASSERT_TRUE(MemoHolds(u"Hello"_s));
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
    Send(u"flood 100"_s);
    // The flood needs far longer than an ordinary answer, hence the explicit limit. The line "end"
    // shows that everything before it has passed through the view.
    ASSERT_TRUE(SpinUntil([&] { return MemoLines(*FPanel).contains(u"end"_s); }, 180000));
    qsizetype longest = 0;
    for (const QString& line : MemoLines(*FPanel))
        longest = std::max(longest, line.size());
    EXPECT_LE(longest, TTelnetLineSplitter::MaxLineLength);
    // characterCount() also counts one separator per block, hence the 1 added to the longest line.
    EXPECT_LE(FPanel->Memo()->document()->characterCount(),
              TTelnetPanel::DefaultCacheSize * (TTelnetLineSplitter::MaxLineLength + 1));
}

TEST_F(TelnetPanelTest, TextWaitingForTheViewKeepsItsNewestPartWithinItsBound) {
    // Twenty blocks of 1,048,576 characters and the 6 of "newest" make 20,971,526, added with
    // nothing taken out in between. What is dropped has to come from the front.
    const QString block(1 << 20, u'x');
    for (int i = 0; i < 20; ++i)
        FPanel->AddDataString(block);
    FPanel->AddDataString(u"newest"_s);
    const QString waiting = FPanel->TakeDataString();
    EXPECT_LE(waiting.size(), TTelnetPanel::MaxWaitingText);
    EXPECT_TRUE(waiting.endsWith(u"newest"_s));
}

TEST_F(TelnetPanelTest, AppendsBlocksAndKeepsTheLastLines) {
    // "b" is still an open line, so the "c" of the next block joins it. The escape character is
    // left out, and the last line end opens an empty line, which makes four entries.
    FPanel->AppendData(u"a\r\nb"_s);
    FPanel->AppendData(u"c\x1b\r\n\r\n"_s);
    EXPECT_EQ(MemoLines(*FPanel), (QStringList {u"a"_s, u"bc"_s, QString(), QString()}));
    for (int i = 1; i <= 200; ++i)
        FPanel->AppendData(u"line "_s + QString::number(i) + u"\r\n"_s);
    const QStringList lines = MemoLines(*FPanel);
    ASSERT_EQ(lines.size(), TTelnetPanel::DefaultCacheSize);
    EXPECT_EQ(lines.at(lines.size() - 2), u"line 200"_s);
    EXPECT_EQ(lines.front(), u"line 82"_s);
}

} // namespace
