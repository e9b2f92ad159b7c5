// The chat tab against a loopback ngIRCd with a scripted second user in the channel.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include "irc/ChatChannelPage.h"
#include "irc/ChatLog.h"
#include "irc/ChatPanel.h"
#include "irc/ChatPrivChannelPage.h"
#include "irc/ChatServerPage.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"

namespace {

class ChatPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        const QString error = FServer.Start(QStringLiteral(NGIRCD_PEER_SCRIPT), {FFolder.path()});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        Port = FServer.Port(QStringLiteral("irc"));
        FPartner.start(QStringLiteral("python3"), {QStringLiteral(IRC_PARTNER_SCRIPT), QString::number(Port),
                                                   QStringLiteral("#test"), QStringLiteral("bob")});
        ASSERT_TRUE(FPartner.waitForStarted());
        ASSERT_TRUE(PartnerSaid("JOINED\n"));
    }
    void TearDown() override {
        FPartner.closeWriteChannel();
        if (!FPartner.waitForFinished())
            FPartner.kill();
    }
    [[nodiscard]] bool PartnerSaid(const QByteArray& aLine) {
        return SpinUntil([&] {
            FPartnerOutput += FPartner.readAll();
            return FPartnerOutput.contains(aLine);
        });
    }
    // Opens the address in aPanel and answers the question with aAnswer.
    [[nodiscard]] bool OpenAnswering(TChatPanel& aPanel, const QString& aURI,
                                     QMessageBox::StandardButton aAnswer) {
        if (!aPanel.OpenURI(aURI, true))
            return false;
        QMessageBox* question = nullptr;
        if (!SpinUntil([&] {
                return (question = aPanel.findChild<QMessageBox*>(QStringLiteral("IRCAddressQuestion"))) !=
                       nullptr;
            }))
            return false;
        question->done(aAnswer);
        return true;
    }
    [[nodiscard]] static QStringList Rows(const TChatChannelPage& aPage) {
        QStringList rows;
        const auto* list = aPage.findChild<QListWidget*>(QStringLiteral("ChannelUsers"));
        for (int i = 0; list != nullptr && i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

    QTemporaryDir FFolder;
    TPeerProcess FServer;
    QProcess FPartner;
    QByteArray FPartnerOutput;
    int Port = 0;
};

TEST_F(ChatPanelTest, ChatsInTheChannelAndLeavesWithQuitAlone) {
    TChatPanel panel;
    panel.AfterCreation();
    ASSERT_TRUE(
        OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23TEST").arg(Port), QMessageBox::Yes));
    ASSERT_TRUE(PartnerSaid("SAW JOIN corva\n"));

    // The server names the channel "#test"; its events still reach the tab opened as "#TEST".
    TChatChannelPage* channel = nullptr;
    ASSERT_TRUE(SpinUntil([&] {
        channel = panel.FindChannelPage(QStringLiteral("#test"));
        return channel != nullptr &&
               Rows(*channel) == QStringList({QStringLiteral("@bob"), QStringLiteral("+corva")});
    })) << (channel != nullptr ? Rows(*channel).join(u' ').toStdString() : std::string("no channel tab"));
    EXPECT_EQ(channel->Channel(), QStringLiteral("#TEST"));
    EXPECT_EQ(channel->findChild<QLineEdit*>(QStringLiteral("ChannelTopic"))->text(),
              QStringLiteral("Plans for the week"));

    Q_EMIT channel->SayRequested(channel->Channel(), QStringLiteral("hello there"));
    ASSERT_TRUE(PartnerSaid("HEARD corva hello there\n"));
    ASSERT_TRUE(SpinUntil([&] { return panel.FindPrivPage(QStringLiteral("BOB")) != nullptr; }));

    // A channel typed in the server tab, blanks around it, is joined; a name without a channel
    // prefix is refused there.
    auto* joinEdit = panel.ServerPage()->findChild<QLineEdit*>();
    ASSERT_NE(joinEdit, nullptr);
    joinEdit->setText(QStringLiteral("  #other "));
    Q_EMIT joinEdit->returnPressed();
    ASSERT_TRUE(SpinUntil([&] {
        const TChatChannelPage* other = panel.FindChannelPage(QStringLiteral("#other"));
        return other != nullptr && Rows(*other) == QStringList({QStringLiteral("@corva")});
    }));
    joinEdit->setText(QStringLiteral("other"));
    Q_EMIT joinEdit->returnPressed();
    EXPECT_TRUE(panel.ServerPage()->Log()->toPlainText().contains(
        QStringLiteral("The name of the channel is incorrect.")));
    EXPECT_EQ(panel.FindChannelPage(QStringLiteral("other")), nullptr);

    // Closing the server tab ends the connection with one QUIT and closes every other tab.
    Q_EMIT panel.Tabs()->tabCloseRequested(panel.Tabs()->indexOf(panel.ServerPage()));
    ASSERT_TRUE(PartnerSaid("SAW QUIT corva\n"));
    EXPECT_FALSE(FPartnerOutput.contains("SAW PART"));
    EXPECT_EQ(panel.Tabs()->count(), 0);
}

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
    EXPECT_EQ(FPartnerOutput.count("SAW JOIN"), 1);
    EXPECT_FALSE(FPartnerOutput.contains("SAW QUIT"));
}

TEST_F(ChatPanelTest, AChannelTheServerRefusesLosesItsTab) {
    ASSERT_TRUE(PartnerSaid("LOCKED\n"));
    TChatPanel panel;
    panel.AfterCreation();
    ASSERT_TRUE(OpenAnswering(panel, QStringLiteral("irc://corva@127.0.0.1:%1/%23LOCKED").arg(Port),
                              QMessageBox::Yes));
    ASSERT_TRUE(SpinUntil([&] {
        return panel.ServerPage() != nullptr &&
               panel.ServerPage()->Log()->toPlainText().contains(QStringLiteral("473"));
    }));
    EXPECT_EQ(panel.FindChannelPage(QStringLiteral("#locked")), nullptr);
    EXPECT_EQ(panel.Tabs()->count(), 1);
}

} // namespace
