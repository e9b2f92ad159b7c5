#include <QApplication>
#include <QComboBox>
#include <QFile>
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

    [[nodiscard]] bool MemoHolds(const QString& aText) const {
        return SpinUntil([&] { return FPanel->Memo()->toPlainText().contains(aText); });
    }

    void Send(const QString& aLine) {
        FPanel->CommandBox()->setEditText(aLine);
        FPanel->SendButton()->click();
    }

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
    EXPECT_EQ(FPanel->TelnetStatus(), 3);

    Send(u"hello"_s);
    ASSERT_TRUE(MemoHolds(u"got 68656c6c6f0d00"_s));
    // The line went to the list, the box is empty, and nothing typed was echoed.
    EXPECT_EQ(FPanel->CommandBox()->currentText(), QString());
    ASSERT_EQ(FPanel->CommandBox()->count(), 1);
    EXPECT_EQ(FPanel->CommandBox()->itemText(0), u"hello"_s);
    EXPECT_FALSE(FPanel->Memo()->toPlainText().contains(u"hello"_s));
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SendButton()->isEnabled(); }));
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
    ASSERT_TRUE(FPanel->ConnectToURI(u"telnet://127.0.0.1:"_s + QString::number(refused.Port())));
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
    const TCase cases[] = {{u"telnet://127.0.0.1:2323"_s, true, 2323},
                           {u"telnet://127.0.0.1"_s, true, 23},
                           {u"telnet://127.0.0.1:0"_s, true, 23},
                           {u"http://127.0.0.1:2323"_s, false, 0},
                           {u"telnet://"_s, false, 0},
                           {QString(), false, 0}};
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Address.toStdString());
        FPanel->SetConnectionInfo({});
        EXPECT_EQ(FPanel->ConnectToURI(item.Address), item.Taken);
        EXPECT_EQ(FPanel->ConnectionInfo().Port, item.Port);
        if (item.Taken) {
            EXPECT_EQ(FPanel->ConnectionInfo().Address, u"127.0.0.1"_s);
        }
        // Whatever the connection did, the tab is idle again before the next case.
        ASSERT_TRUE(SpinUntil([&] { return !FPanel->HasTask(TTelnetPanel::TaskConnect); }));
        if (FPanel->TelnetStatus() == 3) {
            FPanel->ConnectButton()->click();
            ASSERT_TRUE(SpinUntil([&] { return FPanel->TelnetStatus() == 5; }));
        }
    }
}

TEST_F(TelnetPanelTest, AppendsBlocksAndKeepsTheLastLines) {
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
