// The chat tab against a loopback ngIRCd with a scripted second user in the channel.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "broker/hub/DownloadManager.h"
#include "irc/ChannelListModel.h"
#include "irc/ChatConfigDlg.h"
#include "irc/ChatChannelPage.h"
#include "irc/ChatInputLine.h"
#include "irc/ChatLog.h"
#include "irc/ChatPanel.h"
#include "irc/ChatPrivChannelPage.h"
#include "irc/ChatServerPage.h"
#include "irc/IRCMessage.h"
#include "support/HubWithStore.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

// Each test gets its own server process, a partner process in channel #test and an empty output
// buffer. The tests drive a TChatPanel in this process and read the effect from two sides: the
// panel's pages, and the lines the partner prints about what the server passed on to it. Both
// sides arrive asynchronously, so a check on one says nothing yet about the other and each needs
// its own wait.
class ChatPanelTest : public ::testing::Test {
protected:
    // The order is fixed: the partner needs the port, which is known only once the server runs. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        const QString error = FServer.Start(TestPath(NGIRCD_PEER_SCRIPT), {FFolder.path()});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        Port = FServer.Port(QStringLiteral("irc"));
        FPartner.start(QStringLiteral("python3"), {TestPath(IRC_PARTNER_SCRIPT), QString::number(Port),
                                                   QStringLiteral("#test"), QStringLiteral("bob")});
        ASSERT_TRUE(FPartner.waitForStarted());
        // Tests compare the exact user list with bob as operator, so he has to be in the channel
        // before a panel connects.
        ASSERT_TRUE(PartnerSaid("JOINED\n"));
    }
    // Closing the write channel gives the script end of input, its cue to finish. The kill covers
    // a script that does not stop within the default wait of QProcess.
    void TearDown() override {
        FPartner.closeWriteChannel();
        if (!FPartner.waitForFinished())
            FPartner.kill();
    }
    // Searches all output since the start of the test, not just new output. A line that was
    // already printed once therefore matches at once, and a test that expects it a second time has
    // to count occurrences. Callers end the text with a line break so that a longer line with the
    // same beginning does not match.
    [[nodiscard]] bool PartnerSaid(const QByteArray& aLine) {
        return SpinUntil([&] {
            // A line may arrive split over several reads, so the pieces are joined before
            // searching.
            FPartnerOutput += FPartner.readAll();
            return FPartnerOutput.contains(aLine);
        });
    }
    // Opens the address in aPanel and answers the question with aAnswer.
    [[nodiscard]] bool OpenAnswering(TChatPanel& aPanel, const QString& aURI,
                                     QMessageBox::StandardButton aAnswer) {
        // False means the panel turned the address down by itself and no question will follow.
        if (!aPanel.OpenURI(aURI, true))
            return false;
        QMessageBox* question = nullptr;
        // The question is found by object name among the panel's children, and the pointer is
        // assigned inside the condition so that it is still set after the wait.
        if (!SpinUntil([&] {
                return (question = aPanel.findChild<QMessageBox*>(QStringLiteral("IRCAddressQuestion"))) !=
                       nullptr;
            }))
            return false;
        // Ends the box with the button's value as its result, without a click. The true returned
        // next says only that the question was answered; a connection still has to be waited for.
        question->done(aAnswer);
        return true;
    }
    // The user list from top to bottom, with the status sign in front of each name, as in "@bob".
    // A page without the list widget gives an empty result, because the loop tests the pointer
    // before it asks for the count.
    [[nodiscard]] static QStringList Rows(const TChatChannelPage& aPage) {
        QStringList rows;
        const auto* list = aPage.findChild<QListWidget*>(QStringLiteral("ChannelUsers"));
        for (int i = 0; list != nullptr && i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

    // Declared before FServer and so destroyed after it: the folder is still there while the
    // server object is torn down.
    QTemporaryDir FFolder;
    TPeerProcess FServer;
    QProcess FPartner;
    // Grows through the whole test and is never cleared, which is what makes counting and "was
    // never said" checks possible.
    QByteArray FPartnerOutput;
    int Port = 0;
};

// Follows one connection from the agreed address to the closing of the server tab, including names
// whose case differs between user and server.
TEST_F(ChatPanelTest, ChatsInTheChannelAndLeavesWithQuitAlone) {
    TChatPanel panel;
    panel.AfterCreation();
    // "%23" is the encoded '#', yet it also has the form of a place marker. QString::arg fills
    // only the lowest number present, here %1, so the port goes in and "%23" stays for the address
    // parser.
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23TEST").arg(Port), QMessageBox::Yes));
    ASSERT_TRUE(PartnerSaid("SAW JOIN corva\n"));

    // The server names the channel "#test"; its events still reach the tab opened as "#TEST".
    TChatChannelPage* channel = nullptr;
    // The tab can exist before its user list is complete, so both are part of one condition. The
    // page is looked up anew in each round, and the failure text allows for it still being null.
    ASSERT_TRUE(SpinUntil([&] {
        channel = panel.FindChannelPage(QStringLiteral("#test"));
        return channel != nullptr &&
               Rows(*channel) == QStringList({QStringLiteral("@bob"), QStringLiteral("+corva")});
    })) << (channel != nullptr ? Rows(*channel).join(u' ').toStdString() : std::string("no channel tab"));
    // The page keeps the spelling from the address although it was found under the server's
    // spelling.
    EXPECT_EQ(channel->Channel(), QStringLiteral("#TEST"));
    EXPECT_EQ(channel->findChild<QLineEdit*>(QStringLiteral("ChannelTopic"))->text(),
              QStringLiteral("Plans for the week"));

    // Emitting the page's signal takes the same way out as a typed line would from that point on,
    // without needing the input widget.
    Q_EMIT channel->SayRequested(channel->Channel(), QStringLiteral("hello there"));
    ASSERT_TRUE(PartnerSaid("HEARD corva hello there\n"));
    // The test opens no private tab itself; the one awaited here follows from the line just said.
    // The capitals check that this lookup ignores case too.
    ASSERT_TRUE(SpinUntil([&] { return panel.FindPrivPage(QStringLiteral("BOB")) != nullptr; }));

    // A channel typed in the server tab, blanks around it, is joined; a name without a channel
    // prefix is refused there.
    auto* joinEdit = panel.ServerPage()->findChild<QLineEdit*>();
    ASSERT_NE(joinEdit, nullptr);
    joinEdit->setText(QStringLiteral("  #other "));
    Q_EMIT joinEdit->returnPressed();
    // Nobody else is in #other, so corva creates it and is listed as its operator.
    ASSERT_TRUE(SpinUntil([&] {
        const TChatChannelPage* other = panel.FindChannelPage(QStringLiteral("#other"));
        return other != nullptr && Rows(*other) == QStringList({QStringLiteral("@corva")});
    }));
    joinEdit->setText(QStringLiteral("other"));
    Q_EMIT joinEdit->returnPressed();
    // Checked without waiting: the refusal is written to the log while the signal is being
    // handled, and no answer from the server is involved.
    EXPECT_TRUE(
        panel.ServerPage()->Log()->Text().contains(QStringLiteral("The name of the channel is incorrect.")));
    EXPECT_EQ(panel.FindChannelPage(QStringLiteral("other")), nullptr);

    // Closing the server tab ends the connection with one QUIT and closes every other tab.
    Q_EMIT panel.Tabs()->tabCloseRequested(panel.Tabs()->indexOf(panel.ServerPage()));
    ASSERT_TRUE(PartnerSaid("SAW QUIT corva\n"));
    // This is conclusive only after the QUIT line was seen. A PART would have to be sent before
    // the QUIT on the same connection, so the partner would have printed it by now.
    EXPECT_FALSE(FPartnerOutput.contains("SAW PART"));
    EXPECT_EQ(panel.Tabs()->count(), 0);
}

// Covers the difference between the user who kicks and the one who is kicked, and that a page
// survives the kick for a later join.
TEST_F(ChatPanelTest, AKickNamesTheKickedUserWhoCanJoinAgain) {
    TChatPanel panel;
    panel.AfterCreation();
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(Port), QMessageBox::Yes));
    ASSERT_TRUE(PartnerSaid("SAW JOIN corva\n"));
    TChatChannelPage* channel = nullptr;
    ASSERT_TRUE(
        SpinUntil([&] { return (channel = panel.FindChannelPage(QStringLiteral("#test"))) != nullptr; }));
    // The script answers this sentence with a kick whose reason is "as asked".
    Q_EMIT channel->SayRequested(channel->Channel(), QStringLiteral("kick me"));
    ASSERT_TRUE(PartnerSaid("KICKED corva as asked\n"));
    // The name and the reason are searched as one text, so the log has to name the kicked user
    // right before the reason. With the kicker in that place it would read "bob as asked", which
    // the check below rules out.
    ASSERT_TRUE(SpinUntil([&] { return channel->Log()->Text().contains(QStringLiteral("corva as asked")); }))
        << channel->Log()->Text().toStdString();
    EXPECT_FALSE(channel->Log()->Text().contains(QStringLiteral("bob as asked")));
    EXPECT_FALSE(channel->Joined(panel.OwnNickname()));

    // The page stays with its text; joining from the server tab uses it again.
    auto* joinEdit = panel.ServerPage()->findChild<QLineEdit*>();
    ASSERT_NE(joinEdit, nullptr);
    joinEdit->setText(QStringLiteral("#test"));
    Q_EMIT joinEdit->returnPressed();
    // PartnerSaid would return at once here, since the line of the first join is still in the
    // output. Only a count of two proves the second join.
    ASSERT_TRUE(SpinUntil([&] {
        FPartnerOutput += FPartner.readAll();
        return FPartnerOutput.count("SAW JOIN corva\n") == 2;
    })) << FPartnerOutput.constData();
    // The partner can see the join before the panel has handled its own copy of the event, so the
    // page is waited for separately.
    ASSERT_TRUE(SpinUntil([&] { return channel->Joined(panel.OwnNickname()); }));
    // The same pointer means that the old page was taken up again, not replaced by a new one with
    // the same name.
    EXPECT_EQ(panel.FindChannelPage(QStringLiteral("#test")), channel);
}

// A line that looks like a command may hold something private, so it must not reach the channel
// without a yes.
TEST_F(ChatPanelTest, ALineStartingWithASlashIsSentOnlyOnceConfirmed) {
    TChatPanel panel;
    panel.AfterCreation();
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(Port), QMessageBox::Yes));
    ASSERT_TRUE(PartnerSaid("SAW JOIN corva\n"));
    TChatChannelPage* channel = nullptr;
    ASSERT_TRUE(
        SpinUntil([&] { return (channel = panel.FindChannelPage(QStringLiteral("#test"))) != nullptr; }));
    auto* input = channel->findChild<TChatInputLine*>();
    ASSERT_NE(input, nullptr);
    const QString secret = QStringLiteral("/msg NickServ identify hunter2");
    // Cancelling has to come first. The confirmed round leaves the text in the partner's output
    // for good, and the check that it is absent could not hold afterwards.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        input->Edit()->setText(secret);
        Q_EMIT input->Edit()->returnPressed();
        QMessageBox* question = nullptr;
        ASSERT_TRUE(SpinUntil([&] {
            return (question = channel->findChild<QMessageBox*>(QStringLiteral("SlashLineQuestion"))) !=
                   nullptr;
        }));
        if (confirm) {
            // The confirming button is found by its role, which works whatever its label is; the
            // Cancel button has another role and is passed over.
            for (QAbstractButton* button : question->buttons())
                if (question->buttonRole(button) == QMessageBox::AcceptRole)
                    button->click();
            // Once confirmed, the line goes to the channel as plain text, slash included, and is
            // not run as a command.
            ASSERT_TRUE(PartnerSaid("HEARD corva " + secret.toUtf8() + "\n"));
        } else {
            question->button(QMessageBox::Cancel)->click();
            // Nothing went out and nothing typed is lost.
            EXPECT_EQ(input->Edit()->text(), secret);
            // This second message acts as a marker. Messages of one connection arrive in order, so
            // when the partner has heard it, a slash line sent earlier would already be in the
            // output.
            Q_EMIT channel->SayRequested(channel->Channel(), QStringLiteral("after the question"));
            ASSERT_TRUE(PartnerSaid("HEARD corva after the question\n"));
            EXPECT_FALSE(FPartnerOutput.contains("identify"));
        }
        // The box has to be gone before the next round, or the search by name would return the old
        // one again.
        ASSERT_TRUE(SpinUntil([&] {
            return channel->findChild<QMessageBox*>(QStringLiteral("SlashLineQuestion")) == nullptr;
        }));
    }
}

// Stored settings have to reach pages that are already open when UpdateCfg is called as well as
// pages made after it.
TEST_F(ChatPanelTest, TheChatSettingsReachTheOpenPagesAndLaterOnes) {
    // Declared before the panel, which holds a pointer to the hub's manager, so that the panel is
    // destroyed first.
    THubWithStore hub(THubThread::htIRCBookmarksStore);
    ASSERT_TRUE(hub.Started);
    TChatPanel panel;
    panel.SetDownloadManager(hub.Hub.get());
    panel.AfterCreation();
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(Port), QMessageBox::Yes));
    TChatChannelPage* channel = nullptr;
    ASSERT_TRUE(
        SpinUntil([&] { return (channel = panel.FindChannelPage(QStringLiteral("#test"))) != nullptr; }));
    // The page starts with the stored settings, so the later comparison shows a real change.
    EXPECT_EQ(channel->Log()->Config(), StoredIRCConfig(*hub.Hub));

    TIRCConfig look = StoredIRCConfig(*hub.Hub);
    look.Nickname.FontName = QStringLiteral("DejaVu Serif");
    look.Nickname.Color = 0x0000FF;
    look.BkgColor = 0x202020;
    // Inverting the stored value guarantees a difference whatever the default is.
    look.AddLine = !look.AddLine;
    ASSERT_TRUE(StoreIRCConfig(*hub.Hub, look));
    // The open pages are compared right after this call, with no wait, so it has to update them
    // before it returns.
    panel.UpdateCfg();
    EXPECT_EQ(channel->Log()->Config(), look);
    EXPECT_EQ(panel.ServerPage()->Log()->Config(), look);
    // The settings could match while the widget still shows the old colour, so the palette is
    // checked as well. All three bytes are equal, so the order of red and blue in the stored
    // number plays no part.
    EXPECT_EQ(channel->Log()->palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));

    auto* joinEdit = panel.ServerPage()->findChild<QLineEdit*>();
    ASSERT_NE(joinEdit, nullptr);
    joinEdit->setText(QStringLiteral("#other"));
    Q_EMIT joinEdit->returnPressed();
    TChatChannelPage* other = nullptr;
    ASSERT_TRUE(
        SpinUntil([&] { return (other = panel.FindChannelPage(QStringLiteral("#other"))) != nullptr; }));
    EXPECT_EQ(other->Log()->Config(), look);
}

// Answering No has to leave no trace: no tab in the panel and no join or quit on the server.
TEST_F(ChatPanelTest, OnlyAnAgreedAddressConnects) {
    TChatPanel panel;
    panel.AfterCreation();
    EXPECT_FALSE(panel.OpenURI(QStringLiteral("irc://127.0.0.1:%1/%23a%0D%0AQUIT").arg(Port), true));
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(Port), QMessageBox::No));
    EXPECT_EQ(panel.Tabs()->count(), 0);
    // Had the refused address connected, this one would first end that connection.
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(Port), QMessageBox::Yes));
    ASSERT_TRUE(PartnerSaid("SAW JOIN corva\n"));
    // Exactly one join in the whole output belongs to the address answered with Yes.
    EXPECT_EQ(FPartnerOutput.count("SAW JOIN"), 1);
    EXPECT_FALSE(FPartnerOutput.contains("SAW QUIT"));
}

// The address asks for "#LOCKED" in capitals, and the tab is then looked up in small letters, so a
// leftover tab would be found under either spelling.
TEST_F(ChatPanelTest, AChannelTheServerRefusesLosesItsTab) {
    // The script says this once the channel is closed to others; an earlier join could still
    // succeed.
    ASSERT_TRUE(PartnerSaid("LOCKED\n"));
    TChatPanel panel;
    panel.AfterCreation();
    ASSERT_TRUE(OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23LOCKED").arg(Port),
                              QMessageBox::Yes));
    // The server tab may not exist yet in the first rounds, hence the null check. 473 is the IRC
    // reply for a channel that can be joined by invitation only.
    ASSERT_TRUE(SpinUntil([&] {
        return panel.ServerPage() != nullptr &&
               panel.ServerPage()->Log()->Text().contains(QStringLiteral("473"));
    }));
    EXPECT_EQ(panel.FindChannelPage(QStringLiteral("#locked")), nullptr);
    // The server tab alone remains: the refusal ends the channel's tab but not the connection.
    EXPECT_EQ(panel.Tabs()->count(), 1);
}

// Reads the list through the model of the server tab and then joins through its view, by mouse and
// by keyboard.
TEST_F(ChatPanelTest, TheServerTabListsTheChannelsAndJoinsFromTheList) {
    ASSERT_TRUE(PartnerSaid("LOCKED\n"));
    TChatPanel panel;
    panel.AfterCreation();
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(Port), QMessageBox::Yes));
    ASSERT_TRUE(PartnerSaid("SAW JOIN corva\n"));
    TChatServerPage* server = panel.ServerPage();
    ASSERT_NE(server, nullptr);
    const TChannelListModel& channels = *server->Channels();
    // Asked twice: the second answer replaces the first instead of adding to it.
    for (int round = 0; round < 2; ++round) {
        server->UpdateBtn()->click();
        ASSERT_TRUE(SpinUntil([&] {
            return channels.Find(QStringLiteral("#locked")) >= 0 &&
                   channels.Find(QStringLiteral("#test")) >= 0 &&
                   channels.Find(QStringLiteral("&SERVER")) >= 0;
        })) << channels.rowCount();
    }
    // The server's own channel (&SERVER) comes with the two of the test, in the list's order.
    QStringList names;
    for (int row = 0; row < channels.rowCount(); ++row)
        names << channels.Channel(row);
    // '#' (0x23) sorts before '&' (0x26), and "#locked" before "#test". The exact comparison would
    // also show a channel listed twice after the second request.
    EXPECT_EQ(names,
              QStringList({QStringLiteral("#locked"), QStringLiteral("#test"), QStringLiteral("&SERVER")}));
    // Row 1 is "#test". Its column 1 holds the number of users, 2 for bob and corva, and column 2
    // the topic.
    EXPECT_EQ(channels.data(channels.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("2"));
    EXPECT_EQ(channels.data(channels.index(1, 2), Qt::DisplayRole).toString(),
              QStringLiteral("Plans for the week"));

    // A double click or Enter on a row asks to join its channel; the channel already open is shown.
    QStringList asked;
    QObject::connect(server, &TChatServerPage::JoinRequested,
                     [&](const QString& aChannel) { asked << aChannel; });
    QTreeView* list = server->ChannelList();
    Q_EMIT list->doubleClicked(channels.index(0, 0));
    // The current cell is in the topic column on purpose: the channel is taken from the row,
    // whichever column is current.
    list->setCurrentIndex(channels.index(1, 2));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the result can be checked on the next line.
    QCoreApplication::sendEvent(list, &enter);
    EXPECT_EQ(asked, QStringList({QStringLiteral("#locked"), QStringLiteral("#test")}));
    EXPECT_EQ(panel.Tabs()->currentWidget(), panel.FindChannelPage(QStringLiteral("#test")));
}

TEST(ChannelListModelTest, SortsByNameWithOnlyTheLettersAToZFolded) {
    // Before is a strict "less than", so names that differ only in case are not before each other:
    // "#abc" against "#ABC" gives false. The folding goes to capitals: 'z' becomes 'Z' (0x5A),
    // which is below '[' (0x5B), so "#[x" is not before "#zx". Other characters compare by code:
    // U+00E9 comes after 'Z', with no regard to language.
    const struct {
        const char16_t* Left;
        const char16_t* Right;
        bool Before;
    } cases[] = {
        {u"#abc", u"#ABD", true},
        {u"#ABD", u"#abc", false},
        {u"#abc", u"#ABC", false},
        {u"#ab", u"#abc", true},
        // '_' (0x5F) lies between the capitals and the small letters: folding puts it after both.
        {u"#a_", u"#ab", false},
        {u"#[x", u"#zx", false},
        {u"&a", u"#a", false},
        {u"#\u00e9", u"#z", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TChannelListModel::Before(QString::fromUtf16(c.Left), QString::fromUtf16(c.Right)),
                  c.Before)
            << QString::fromUtf16(c.Left).toStdString() << " " << QString::fromUtf16(c.Right).toStdString();

    TChannelListModel model;
    model.Append(
        {{QStringLiteral("#b"), QStringLiteral("1"), {}}, {QStringLiteral("#A"), QStringLiteral("3"), {}}});
    // Each batch arrives unsorted and is merged into the rows already there. "#A" and "#a" count
    // as equal in the order, so the one that came first stays in front: #A, #a, #b, #C.
    model.Append(
        {{QStringLiteral("#a"), QStringLiteral("2"), {}}, {QStringLiteral("#C"), QStringLiteral("4"), {}}});
    QStringList order;
    for (int row = 0; row < model.rowCount(); ++row)
        order << model.Channel(row);
    EXPECT_EQ(order, QStringList({QStringLiteral("#A"), QStringLiteral("#a"), QStringLiteral("#b"),
                                  QStringLiteral("#C")}));
    // Unlike the order, Find compares exactly: "#a" gives row 1 and not row 0, and "#B" gives -1
    // although "#b" is listed.
    EXPECT_EQ(model.Find(QStringLiteral("#a")), 1);
    EXPECT_EQ(model.Find(QStringLiteral("#B")), -1);
    // A row beyond the end gives an empty name.
    EXPECT_TRUE(model.Channel(9).isEmpty());
    // The late answer of a repeated request lists no channel twice: its row is brought up to date.
    model.Append({{QStringLiteral("#b"), QStringLiteral("7"), QStringLiteral("new topic")},
                  {QStringLiteral("#B"), QStringLiteral("5"), {}}});
    order.clear();
    for (int row = 0; row < model.rowCount(); ++row)
        order << model.Channel(row);
    // "#b" was known and kept its row; "#B" differs in case, counts as another channel and gets a
    // row of its own behind it.
    EXPECT_EQ(order, QStringList({QStringLiteral("#A"), QStringLiteral("#a"), QStringLiteral("#b"),
                                  QStringLiteral("#B"), QStringLiteral("#C")}));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("7"));
    EXPECT_EQ(model.data(model.index(2, 2), Qt::DisplayRole).toString(), QStringLiteral("new topic"));
}

// Walks through both menus, first without and then with operator status. Menu entries are
// addressed by position, so a changed order of the actions breaks this test.
TEST_F(ChatPanelTest, TheUserAndChannelMenusOfferOperatorsTheirCommandsAndSendThem) {
    TChatPanel panel;
    panel.AfterCreation();
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23test").arg(Port), QMessageBox::Yes));
    TChatChannelPage* channel = nullptr;
    ASSERT_TRUE(SpinUntil([&] {
        channel = panel.FindChannelPage(QStringLiteral("#test"));
        return channel != nullptr &&
               Rows(*channel) == QStringList({QStringLiteral("@bob"), QStringLiteral("+corva")});
    }));
    const auto item = [](QMenu* aMenu, int aIndex) { return aMenu->actions().at(aIndex); };
    // The user menu is about the selected row, here bob.
    channel->UserList()->setCurrentRow(0);

    // Without operator status only information and a conversation are offered.
    QMenu* menu = channel->PrepareUserMenu();
    EXPECT_TRUE(item(menu, 0)->isEnabled());
    EXPECT_TRUE(item(menu, 1)->isEnabled());
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(item(menu, i)->isVisible()) << i;

    // The script answers this sentence by making corva an operator, which the list shows as '@' in
    // place of '+'.
    Q_EMIT channel->SayRequested(channel->Channel(), QStringLiteral("op me"));
    ASSERT_TRUE(SpinUntil([&] {
        return Rows(*channel) == QStringList({QStringLiteral("@bob"), QStringLiteral("@corva")});
    })) << Rows(*channel).join(u' ').toStdString();
    ASSERT_TRUE(SpinUntil([&] { return channel->UserList()->count() == 2; }));
    channel->UserList()->setCurrentRow(0);
    menu = channel->PrepareUserMenu();
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(item(menu, i)->isVisible() && item(menu, i)->isEnabled()) << i;
    // The texts depend on what the selected user has: bob is an operator, so that status can be
    // removed; he has no voice, so it can be granted.
    EXPECT_EQ(item(menu, 2)->text(), QStringLiteral("Remove operator status"));
    EXPECT_EQ(item(menu, 4)->text(), QStringLiteral("Grant voice privilege"));

    item(menu, 4)->trigger();
    // The partner prints what the server sent to it, so this shows that the server accepted the
    // mode and not merely that it was requested.
    ASSERT_TRUE(PartnerSaid("SAW MODE #test +v bob\n")) << FPartnerOutput.constData();

    // The channel menu: an operator sets modes and the topic; the anonymous mode only exists for
    // local and safe channels.
    QMenu* channelMenu = channel->PrepareChannelMenu();
    QAction* topicItem = channelMenu->actions().at(1);
    EXPECT_TRUE(topicItem->isVisible());
    QAction* anonymous = nullptr;
    QAction* moderated = nullptr;
    for (QAction* action : channelMenu->actions()) {
        if (action->text() == QStringLiteral("Anonymous mode"))
            anonymous = action;
        if (action->text() == QStringLiteral("Moderated"))
            moderated = action;
    }
    ASSERT_NE(anonymous, nullptr);
    ASSERT_NE(moderated, nullptr);
    EXPECT_FALSE(anonymous->isVisible());
    EXPECT_TRUE(moderated->isVisible());
    EXPECT_FALSE(moderated->isChecked());
    moderated->trigger();
    ASSERT_TRUE(PartnerSaid("SAW MODE #test +m\n")) << FPartnerOutput.constData();
    // The page learns its modes from the server's event, which may arrive after the partner's
    // copy, so the flag needs its own wait.
    ASSERT_TRUE(SpinUntil([&] { return (channel->ChannelFlags() & 0x004) != 0; }));
    EXPECT_TRUE(channel->PrepareChannelMenu()->actions().at(0)->isVisible());
    // The input box is modal and keeps trigger() from returning, so the answer has to be queued
    // before the action is triggered; the timer then fires inside the box's own event loop. The
    // text is captured by value because the timer runs after this function has returned.
    const auto answerText = [](const QString& aText) {
        QTimer::singleShot(0, [aText] {
            ASSERT_TRUE(
                SpinUntil([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            box->setTextValue(aText);
            box->accept();
        });
    };
    answerText(QStringLiteral("New plans"));
    channel->PrepareChannelMenu()->actions().at(1)->trigger();
    ASSERT_TRUE(PartnerSaid("SAW TOPIC New plans\n")) << FPartnerOutput.constData();

    // A kick asks for its reason first; without one nothing is sent.
    const auto answerReason = [](const QString& aReason) {
        QTimer::singleShot(0, [aReason] {
            ASSERT_TRUE(
                SpinUntil([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            box->setTextValue(aReason);
            box->accept();
        });
    };
    channel->UserList()->setCurrentRow(0);
    // Two blanks count as no reason, so accepting the box still sends nothing.
    answerReason(QStringLiteral("  "));
    channel->PrepareUserMenu()->actions().at(3)->trigger();
    channel->UserList()->setCurrentRow(0);
    answerReason(QStringLiteral("enough"));
    channel->PrepareUserMenu()->actions().at(3)->trigger();
    ASSERT_TRUE(PartnerSaid("KICKED bob enough\n")) << FPartnerOutput.constData();
    // The blank attempt came first on the same connection, so its kick would have been printed by
    // now and the count would be higher.
    EXPECT_EQ(FPartnerOutput.count("KICKED"), 1);

    // "Away" sends the settings' message (caught here instead of sent).
    std::vector<std::unique_ptr<TIRCMessage>> sent;
    // The sink receives ownership of each command, and keeping it in the vector lets the test
    // inspect it after trigger() returns. Returning true reports the command as accepted.
    channel->SetCommandSink([&](std::unique_ptr<TIRCMessage> aCommand) {
        sent.push_back(std::move(aCommand));
        return true;
    });
    channel->SetAwayMessageSource([] { return QStringLiteral("Lunch"); });
    channel->PrepareChannelMenu()->actions().at(0)->trigger();
    ASSERT_EQ(sent.size(), 1U);
    // The cast gives null for any other kind of message; the vector stays the owner.
    const auto* away = dynamic_cast<const TIRCMessageAway*>(sent.front().get());
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->AwayMessage, QStringLiteral("Lunch"));
    EXPECT_TRUE(away->UserAway);
}

} // namespace
