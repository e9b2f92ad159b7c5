/*
 * Runs the whole FTP tab, with its local and remote halves, queue and log, against real servers in
 * their own processes on 127.0.0.1. The first fixture uses a well-behaved server and covers
 * addresses, logins, transfers, layout and the connect dialog. The second uses a server whose
 * behaviour depends on the user name and covers cut, slow and dropped sessions. The tab works
 * asynchronously, so the tests trigger an action and then spin the event loop until the status, a
 * file list, the log or a file on disk shows the result. Message boxes and password questions are
 * overridden, because a modal one would stall the run.
 */
#include <functional>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ftp/TransferBatch.h"
#include "ftp/TransferQueueView.h"
#include "ftp/explorer/FileEnumerator.h"
#include "ftp/explorer/LocalDirectoryExplorer.h"
#include "ftp/explorer/RemoteDirectoryExplorer.h"
#include "ftp/tab/FTPConnectFrm.h"
#include "ftp/tab/FTPPanel.h"
#include "i18n/TranslationsEx.h"
#include "storage/FTPBookmark.h"
#include "support/PeerProcess.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

namespace {

// The upper limit for one wait, in milliseconds. A wait ends as soon as its condition holds, so a
// generous limit costs time only when a test fails.
constexpr int LimitMs = 20000;

// True only when the file opened and took all of the content, so that a setup with a short write
// fails at once.
bool Write(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size();
}

// A missing or unreadable file gives an empty array, which lets a wait poll for a download before
// the file exists.
QByteArray Read(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names the explorer's file list shows.
QStringList ShownNames(const TDirectoryExplorer& aExplorer) {
    // Reads the model and not the widget, so rows scrolled out of view are included, in model
    // order.
    QStringList names;
    const QAbstractItemModel* model = aExplorer.FileList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->data(model->index(row, 0)).toString());
    return names;
}

// Makes the first row with this name the current one, as a click would, and returns false when the
// list does not show it. The list must be loaded before the call.
bool SelectShown(const TDirectoryExplorer& aExplorer, const QString& aName) {
    const QAbstractItemModel* model = aExplorer.FileList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->data(model->index(row, 0)).toString() == aName) {
            aExplorer.FileList()->setCurrentIndex(model->index(row, 0));
            return true;
        }
    return false;
}

// The tab with its error boxes recorded instead of shown.
class TRecordingFTPPanel : public TFTPPanel {
public:
    using TFTPPanel::TFTPPanel;
    // The texts in the order they were raised. It is never cleared, so a test that waits for a
    // first error needs it empty until then.
    QStringList Errors;

protected:
    // Returns at once where a real box would wait for a user, so the code that reports the error
    // runs on.
    void ShowError(const QString& /*aCaption*/, const QString& aText) override { Errors.append(aText); }
    // Records who was asked for as user@host and answers with Answer. An empty one returns false,
    // as if the question had been cancelled.
    bool AskPassword(const QString& aUser, const QString& aHost, QString& aPassword) override {
        Asked.append(aUser + u'@' + aHost);
        aPassword = Answer;
        return !Answer.isEmpty();
    }

public:
    // One entry for each password question, so its size also shows that a login did not ask.
    QStringList Asked;
    // The password the user types; empty: the question is declined.
    QString Answer;
};

// A pyftpdlib server (user tester, password secret) serving a.txt and pub/readme.txt, and an FTP
// tab whose computer half starts in a folder of its own holding up.txt.
class FTPPanelTest : public ::testing::Test {
protected:
    // The order matters: the files and the certificate must exist before the server starts with
    // their paths, and the local start folder must be set before AfterCreation brings the tab to
    // life. Each step is asserted, because without it the tests would only run into their time
    // limits.
    void SetUp() override {
        ASSERT_TRUE(QDir(Served.path()).mkpath(QStringLiteral("user/pub")));
        ASSERT_TRUE(Write(Served.filePath(QStringLiteral("user/a.txt")), "remote a\n"));
        ASSERT_TRUE(Write(Served.filePath(QStringLiteral("user/pub/readme.txt")), "readme\n"));
        ASSERT_TRUE(Write(Local.filePath(QStringLiteral("up.txt")), "sent up\n"));
        const QString error = Certificates.Make();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The server's own certificate and key lie in the same folder as the CA file.
        const QDir certificates = QFileInfo(Certificates.CAFile()).dir();
        const QString started = Peer->Start(TestPath(PYFTPDLIB_PEER_SCRIPT),
                                            {certificates.filePath(QStringLiteral("trusted.crt")),
                                             certificates.filePath(QStringLiteral("trusted.key")),
                                             Served.filePath(QStringLiteral("user"))});
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        Panel.SetLocalStartFolder(Local.path());
        Panel.resize(1000, 700);
        Panel.AfterCreation();
        Panel.show();
    }

    [[nodiscard]] QString Address(const QString& aUserInfo, const QString& aPath) const {
        return QStringLiteral("ftp://") + aUserInfo +
               QStringLiteral("127.0.0.1:%1").arg(Peer->Port(QStringLiteral("ftp"))) + aPath;
    }

    // Opens aAddress and waits until the remote half lists aName.
    [[nodiscard]] bool OpensAndLists(const QString& aAddress, const QString& aName) {
        // False means that the address was refused at once. A true says nothing yet about the
        // login, which goes on in the background, hence the wait for the listing.
        if (!Panel.OpenURI(aAddress, false))
            return false;
        return SpinUntil([&] { return ShownNames(*Panel.RemoteExplorer()).contains(aName); }, LimitMs);
    }

    [[nodiscard]] bool Idle() const { return Panel.Status() == TTabContentsPanel::StatusIdle; }

    // Members are destroyed in reverse order, so the tab goes first, while the server, the folders
    // and the lookup lists it may still use exist.
    const TScopedLookupLists FTables;
    TTestCertificates Certificates;
    QTemporaryDir Served;
    QTemporaryDir Local;
    // Held by pointer so that a test can end the server early with reset().
    std::unique_ptr<TPeerProcess> Peer = std::make_unique<TPeerProcess>();
    TRecordingFTPPanel Panel;
};

TEST_F(FTPPanelTest, AnAddressConnectsEntersItsFolderAndNeverShowsThePassword) {
    ASSERT_TRUE(OpensAndLists(Address(QStringLiteral("tester:secret@"), QStringLiteral("/pub")),
                              QStringLiteral("readme.txt")));
    EXPECT_TRUE(Panel.RemoteExplorer()->Connected());
    // The listing alone would not prove that the folder was entered as the selected one.
    EXPECT_EQ(Panel.RemoteExplorer()->SelectedFolderPath(), QStringLiteral("/pub"));
    EXPECT_EQ(Panel.TabCaption(0), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(Panel.URI().isEmpty());
    // The address shown for the tab and the log are the two places where the typed password could
    // reappear, so both are searched for it.
    EXPECT_FALSE(Panel.URI().contains(QStringLiteral("secret")));
    EXPECT_FALSE(Panel.Log()->toPlainText().contains(QStringLiteral("secret")));
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
}

TEST_F(FTPPanelTest, AnAddressWithoutUserLogsInAnonymously) {
    // No user and no path: the listing is that of the server's top folder, recognised by a.txt.
    ASSERT_TRUE(OpensAndLists(Address(QString(), QString()), QStringLiteral("a.txt")));
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
}

TEST_F(FTPPanelTest, AnAddressWithAUserButNoPasswordAsksForIt) {
    // The tab has to finish its start first; otherwise the Idle check after the declined question
    // would not tell whether a connection was tried.
    ASSERT_TRUE(SpinUntil([&] { return Idle(); }, LimitMs));
    // Declined: nothing is tried, nothing fails.
    ASSERT_TRUE(Panel.OpenURI(Address(QStringLiteral("tester@"), QString()), false));
    // Answer is still empty here, so the question was recorded and declined.
    EXPECT_EQ(Panel.Asked, QStringList {QStringLiteral("tester@127.0.0.1")});
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(Panel.RemoteExplorer()->Connected());
    Panel.Answer = QStringLiteral("secret");
    ASSERT_TRUE(OpensAndLists(Address(QStringLiteral("tester@"), QString()), QStringLiteral("a.txt")));
    // Two questions so far: the declined one and the answered one. The count must stay there for
    // the anonymous login.
    EXPECT_EQ(Panel.Asked.size(), 2);
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
    // An anonymous login is not asked about.
    ASSERT_TRUE(OpensAndLists(Address(QStringLiteral("anonymous@"), QString()), QStringLiteral("a.txt")));
    EXPECT_EQ(Panel.Asked.size(), 2);
}

TEST_F(FTPPanelTest, AWrongPasswordShowsTheConnectErrorAndStaysDisconnected) {
    // The address itself is fine, so OpenURI succeeds, and the refused login turns up later as an
    // error.
    ASSERT_TRUE(Panel.OpenURI(Address(QStringLiteral("tester:wrong@"), QString()), false));
    ASSERT_TRUE(SpinUntil([&] { return !Panel.Errors.isEmpty() && Idle(); }, LimitMs));
    EXPECT_FALSE(Panel.RemoteExplorer()->Connected());
    EXPECT_FALSE(Panel.DownloadButton()->isEnabled());
}

TEST_F(FTPPanelTest, DownloadAndUploadButtonsMoveTheSelectedFiles) {
    ASSERT_TRUE(OpensAndLists(Address(QStringLiteral("tester:secret@"), QStringLiteral("/pub")),
                              QStringLiteral("readme.txt")));
    // The local half fills on its own schedule, independent of the connection, so up.txt needs its
    // own wait before it can be selected.
    ASSERT_TRUE(SpinUntil(
        [&] { return ShownNames(*Panel.LocalExplorer()).contains(QStringLiteral("up.txt")); }, LimitMs));
    // The listing can appear while the tab is still busy, and the transfer buttons are enabled
    // only when it is idle.
    ASSERT_TRUE(SpinUntil([&] { return Idle(); }, LimitMs));

    ASSERT_TRUE(SelectShown(*Panel.RemoteExplorer(), QStringLiteral("readme.txt")));
    ASSERT_TRUE(Panel.DownloadButton()->isEnabled());
    Panel.DownloadButton()->click();
    ASSERT_TRUE(SpinUntil(
        [&] {
            // Both conditions are needed: the content shows that the file is complete, and Idle
            // that the tab is ready for the upload that follows.
            return Idle() && Read(Local.filePath(QStringLiteral("readme.txt"))) == QByteArray("readme\n");
        },
        LimitMs));
    // A finished transfer leaves no row behind in the queue.
    EXPECT_EQ(Panel.Queue()->Model().rowCount(), 0);
    // The computer's half shows the new file.
    EXPECT_TRUE(SpinUntil(
        [&] { return ShownNames(*Panel.LocalExplorer()).contains(QStringLiteral("readme.txt")); }, LimitMs));

    ASSERT_TRUE(SelectShown(*Panel.LocalExplorer(), QStringLiteral("up.txt")));
    // Goes into the folder the remote half has open, which is /pub here, so the refreshed listing
    // there must show the file.
    Panel.UploadButton()->click();
    // The server's folder is listed again after the upload and holds the file.
    EXPECT_TRUE(SpinUntil(
        [&] { return Idle() && ShownNames(*Panel.RemoteExplorer()).contains(QStringLiteral("up.txt")); },
        LimitMs));
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
}

TEST_F(FTPPanelTest, AMissingStartFolderFallsBackToTheServersFolderWithoutABox) {
    // The server has no such folder. Seeing a.txt proves that the tab ended up in the top folder,
    // and the missing error that it got there quietly.
    ASSERT_TRUE(OpensAndLists(Address(QStringLiteral("tester:secret@"), QStringLiteral("/nothing")),
                              QStringLiteral("a.txt")));
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
}

TEST_F(FTPPanelTest, ADroppedConnectionNoLongerCountsAsConnected) {
    ASSERT_TRUE(OpensAndLists(Address(QStringLiteral("tester:secret@"), QString()), QStringLiteral("a.txt")));
    ASSERT_TRUE(SpinUntil([&] { return Idle(); }, LimitMs));
    // Takes the server away while the tab is idle, so nothing in the tab has noticed yet. The
    // refresh on the next line makes it talk to the server and find the connection gone.
    Peer.reset();
    Panel.RemoteExplorer()->ResetDirectories();
    ASSERT_TRUE(SpinUntil([&] { return !Panel.Errors.isEmpty() && Idle(); }, LimitMs));
    EXPECT_FALSE(Panel.RemoteExplorer()->Connected());
    EXPECT_FALSE(Panel.DownloadButton()->isEnabled());
    // The caption held the host while connected; an empty one shows that the tab returned to its
    // unconnected state.
    EXPECT_TRUE(Panel.TabCaption(0).isEmpty());
}

TEST_F(FTPPanelTest, TheComputersOwnWorkMarksTheTabBusy) {
    ASSERT_TRUE(SpinUntil(
        [&] { return Idle() && ShownNames(*Panel.LocalExplorer()).contains(QStringLiteral("up.txt")); },
        LimitMs));
    bool busySeen = false;
    // Connected before the refresh starts, and the state is taken inside the signal: the busy time
    // may be so short that a polling wait would miss it.
    QObject::connect(Panel.LocalExplorer(), &TDirectoryExplorer::WaitingChanged, &Panel, [&](bool aWaiting) {
        if (aWaiting)
            busySeen = Panel.Status() == TTabContentsPanel::StatusBusy && !Panel.UploadButton()->isEnabled();
    });
    // Refreshes only the local half, with no connection open, so that the busy state cannot come
    // from the server's side.
    Panel.LocalExplorer()->RefreshChildren(TFileInfoNode::NoID);
    EXPECT_TRUE(SpinUntil([&] { return busySeen && Idle(); }, LimitMs));
}

TEST_F(FTPPanelTest, TheLayoutPutsEitherHalfOnTheLeft) {
    // Positions are mapped to the panel, since x() alone is relative to each widget's own parent
    // and the halves could not be compared by it.
    const auto leftOf = [&](const QWidget* aWidget) { return aWidget->mapTo(&Panel, QPoint(0, 0)).x(); };
    // The widgets have useful positions only once they are shown and laid out.
    ASSERT_TRUE(SpinUntil([&] { return Panel.RemoteExplorer()->isVisible(); }, LimitMs));
    EXPECT_LT(leftOf(Panel.RemoteExplorer()), leftOf(Panel.LocalExplorer()));
    // The remote half is on the left by default and layout 1 swaps them. The new positions may
    // need another pass of the event loop, hence the wait.
    Panel.SetPanelLayout(1);
    EXPECT_TRUE(
        SpinUntil([&] { return leftOf(Panel.LocalExplorer()) < leftOf(Panel.RemoteExplorer()); }, LimitMs));
}

TEST_F(FTPPanelTest, TheConnectDialogConnectsWithWhatItHoldsAndCancelChangesNothing) {
    ASSERT_TRUE(OpensAndLists(Address(QStringLiteral("tester:secret@"), QStringLiteral("/pub")),
                              QStringLiteral("readme.txt")));
    // The dialog shows the connection the address made, password included, and is answered here.
    QString shownHost;
    int shownPort = 0;
    // Must be called before the signal that opens the dialog, because the emit returns only when
    // the dialog is closed. aConfirm and aUser are copied, since this call is over when the timer
    // fires; the shown values are references to locals that outlive it.
    const auto answer = [&](bool aConfirm, const QString& aUser) {
        QTimer::singleShot(0, [&, aConfirm, aUser] {
            ASSERT_TRUE(
                SpinUntil([] { return qobject_cast<TFTPConnectFrm*>(QApplication::activeModalWidget()); }));
            auto* dialog = qobject_cast<TFTPConnectFrm*>(QApplication::activeModalWidget());
            shownHost = dialog->HostEdt()->text();
            shownPort = dialog->PortSpn()->value();
            // Only the user is changed. Host, port and password stay as the dialog was given them,
            // so a confirmed "tester" can log in only if the password was carried over.
            dialog->UsernameEdt()->setText(aUser);
            if (aConfirm)
                dialog->OkBtn()->click();
            else
                dialog->reject();
        });
    };
    answer(false, QStringLiteral("nobody"));
    Q_EMIT Panel.RemoteExplorer()->ConnectClicked();
    // Can be checked right away, as the dialog has been open and closed again during the emit.
    EXPECT_EQ(shownHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(shownPort, Peer->Port(QStringLiteral("ftp")));
    // Cancelling must not touch the running connection, even though the user name in the dialog
    // was changed.
    EXPECT_TRUE(Panel.RemoteExplorer()->Connected());

    // A user the server does not know: the connection the dialog made fails and says so.
    answer(true, QStringLiteral("nobody"));
    Q_EMIT Panel.RemoteExplorer()->ConnectClicked();
    // No error has been recorded before this point, so the first one belongs to the login as
    // "nobody".
    ASSERT_TRUE(SpinUntil([&] { return !Panel.Errors.isEmpty() && Idle(); }, LimitMs));
    EXPECT_FALSE(Panel.RemoteExplorer()->Connected());

    // The right user again: the address's folder is entered once more.
    answer(true, QStringLiteral("tester"));
    Q_EMIT Panel.RemoteExplorer()->ConnectClicked();
    EXPECT_TRUE(SpinUntil(
        [&] { return ShownNames(*Panel.RemoteExplorer()).contains(QStringLiteral("readme.txt")); }, LimitMs));
}

// The tab against a server whose transfers go wrong; the user name picks how (ftp_transfer_peer.py).
class FTPPanelTransferTest : public ::testing::Test {
protected:
    // No files or certificates are laid out here; the server script brings its own file.bin.
    void SetUp() override {
        const QString started = Peer.Start(TestPath(FTP_TRANSFER_PEER_SCRIPT));
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        Panel.SetLocalStartFolder(Local.path());
        Panel.resize(1000, 700);
        Panel.AfterCreation();
        Panel.show();
        // The transfer buttons need a selected folder on the local side, so the tests may start
        // only when there is one.
        ASSERT_TRUE(
            SpinUntil([&] { return !Panel.LocalExplorer()->SelectedFolderPath().isEmpty(); }, LimitMs));
    }
    // Connects as aUser with its keep-alive every aKeepAliveMs and waits for the server's file.
    [[nodiscard]] bool Opens(const QString& aUser, int32_t aKeepAliveMs = 15000) {
        TFTPBookmark site;
        site.FHost = QStringLiteral("127.0.0.1");
        site.FPort = Peer.Port(QStringLiteral("ftp"));
        site.FUsername = aUser;
        site.FPassword = QStringLiteral("pw");
        // Decides how often an idle session is spoken to. The default of 15000 keeps that rare,
        // and a test that needs the tab to notice a drop passes a short one.
        site.FIntervalMS = aKeepAliveMs;
        site.FTransferTimeout = 1000;
        // The tab takes sites once its worker is ready.
        if (!SpinUntil([&] { return Idle(); }, LimitMs))
            return false;
        Panel.OpenBookmark(site);
        return SpinUntil(
            [&] {
                // Waits for Idle too, so that a caller can select the file and use the buttons
                // straight away.
                return Idle() && ShownNames(*Panel.RemoteExplorer()).contains(QStringLiteral("file.bin"));
            },
            LimitMs);
    }
    [[nodiscard]] bool Idle() const { return Panel.Status() == TTabContentsPanel::StatusIdle; }
    [[nodiscard]] QString Downloaded() const { return Local.filePath(QStringLiteral("file.bin")); }
    // The status text of the one queued transfer. With no row or with several it is empty, so a
    // comparison with a real status fails instead of reading the wrong row.
    [[nodiscard]] QString RowStatus() const {
        const TTransferQueueModel& model = Panel.Queue()->Model();
        return model.rowCount() == 1
                   ? model.data(model.index(0, TTransferQueueModel::RemainingColumn), Qt::DisplayRole)
                         .toString()
                   : QString();
    }

    const TScopedLookupLists FTables;
    TPeerProcess Peer;
    QTemporaryDir Local;
    TRecordingFTPPanel Panel;
};

// The server ends the transfer after half of the 256 KiB file, so 128 * 1024 = 131072 bytes must
// remain on disk. The failure is reported once, in a box that names the file, and the row stays in
// the queue with its error status, unlike that of a finished download.
TEST_F(FTPPanelTransferTest, AFileCutMidwayShowsTheBoxNamingItKeepsItsErrorRowAndWhatArrived) {
    ASSERT_TRUE(Opens(QStringLiteral("cut")));
    ASSERT_TRUE(SelectShown(*Panel.RemoteExplorer(), QStringLiteral("file.bin")));
    ASSERT_TRUE(Panel.DownloadButton()->isEnabled());
    Panel.DownloadButton()->click();
    // Waiting for Idle as well makes sure that a second box would already have been recorded when
    // the count is checked.
    ASSERT_TRUE(SpinUntil([&] { return !Panel.Errors.isEmpty() && Idle(); }, LimitMs));
    ASSERT_EQ(Panel.Errors.size(), 1) << Panel.Errors.join(u'\n').toStdString();
    EXPECT_TRUE(Panel.Errors[0].startsWith(GlobalTranslations().GetItem(272)))
        << Panel.Errors[0].toStdString();
    EXPECT_TRUE(Panel.Errors[0].contains(QStringLiteral("/file.bin"))) << Panel.Errors[0].toStdString();
    EXPECT_EQ(RowStatus(), GlobalTranslations().GetItem(133));
    EXPECT_EQ(QFileInfo(Downloaded()).size(), 128 * 1024);
    // The queue must not keep its clock running for a row that has failed.
    EXPECT_FALSE(Panel.Queue()->Ticking());
}

TEST_F(FTPPanelTransferTest, TheLogMovesWhileALongDownloadRunsAndTheButtonsWait) {
    // The log starts empty, so the messages looked for below come from this connection.
    ASSERT_TRUE(Panel.Log()->toPlainText().isEmpty());
    ASSERT_TRUE(Opens(QStringLiteral("steady")));
    EXPECT_TRUE(Panel.Log()->toPlainText().contains(GlobalTranslations().GetItem(1265)));
    ASSERT_TRUE(SelectShown(*Panel.RemoteExplorer(), QStringLiteral("file.bin")));
    Panel.DownloadButton()->click();
    // 4 s at 64 KiB/s: the log names the file while it still comes.
    ASSERT_TRUE(SpinUntil(
        [&] {
            // All three must hold at the same moment: the log names the file, the row has left the
            // status of text 134, and the tab is still busy. A log written only at the end would
            // never satisfy this.
            return Panel.Log()->toPlainText().contains(QStringLiteral("file.bin")) &&
                   RowStatus() != GlobalTranslations().GetItem(134) && !Idle();
        },
        LimitMs));
    EXPECT_TRUE(Panel.Log()->toPlainText().contains(GlobalTranslations().GetItem(1275)));
    EXPECT_FALSE(Panel.DownloadButton()->isEnabled());
    EXPECT_FALSE(Panel.UploadButton()->isEnabled());
    // 256 * 1024 bytes at 64 * 1024 a second take about 4 s, well within the limit. The size is
    // checked along with Idle so that an early stop cannot pass as the end.
    ASSERT_TRUE(SpinUntil([&] { return Idle() && QFileInfo(Downloaded()).size() == 256 * 1024; }, LimitMs));
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
    EXPECT_EQ(Panel.Queue()->Model().rowCount(), 0);
}

TEST_F(FTPPanelTransferTest, AnIdleDropShowsDisconnectedAndTheNextDownloadConnectsAgain) {
    // With a keep-alive every 200 ms the tab speaks to the idle server often and soon meets the
    // drop. The default interval would leave it unnoticed for up to 15 s.
    ASSERT_TRUE(Opens(QStringLiteral("drop"), 200));
    EXPECT_EQ(Panel.TabCaption(0), QStringLiteral("127.0.0.1"));
    // The server drops the session 2 s after the login.
    ASSERT_TRUE(SpinUntil(
        [&] {
            // The server's own reply, the tab's message about it and the emptied caption must all
            // have appeared; they need not come together. On failure the whole log is printed.
            return Panel.Log()->toPlainText().contains(QStringLiteral("421 Timeout.")) &&
                   Panel.Log()->toPlainText().contains(GlobalTranslations().GetItem(120)) &&
                   Panel.TabCaption(0).isEmpty();
        },
        LimitMs))
        << Panel.Log()->toPlainText().toStdString();
    // Nobody was waiting for the session, so its loss is logged but raises no box.
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
    ASSERT_TRUE(SelectShown(*Panel.RemoteExplorer(), QStringLiteral("file.bin")));
    // The listing and the button survive an idle drop, so the file can still be chosen. The click
    // then has to connect again before it downloads, and the full size proves that it did.
    ASSERT_TRUE(Panel.DownloadButton()->isEnabled());
    Panel.DownloadButton()->click();
    ASSERT_TRUE(SpinUntil([&] { return Idle() && QFileInfo(Downloaded()).size() == 256 * 1024; }, LimitMs));
    EXPECT_TRUE(Panel.Errors.isEmpty()) << Panel.Errors.join(u'\n').toStdString();
}

// One panel goes through all steps, and each adds to the state left by the last. From the second
// on, the connection stays open and a remote listing is shown, so only the local folder decides
// about the buttons.
TEST_F(FTPPanelTransferTest, TransferButtonsNeedAConnectionNothingPendingAndAComputerFolder) {
    struct TStep {
        const char* Name;
        std::function<void()> Do;
        bool Enabled;
    };
    QTreeWidget* folders = Panel.LocalExplorer()->FolderTree();
    // Remembered before the steps clear the selection, so that the last one can return to the same
    // folder.
    QTreeWidgetItem* startFolder = folders->currentItem();
    const TStep steps[] = {
        {"NotConnected", [] {}, false},
        {"Connected", [&] { ASSERT_TRUE(Opens(QStringLiteral("plain"))); }, true},
        {"NoComputerFolder", [&] { folders->setCurrentItem(nullptr); }, false},
        {"TheComputerItselfIsNoFolder", [&] { folders->setCurrentItem(folders->topLevelItem(0)); }, false},
        {"AFolderAgain", [&] { folders->setCurrentItem(startFolder); }, true},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        // An ASSERT_TRUE inside a step leaves only that lambda, so the two checks below run even
        // after a failed connection.
        step.Do();
        EXPECT_EQ(Panel.DownloadButton()->isEnabled(), step.Enabled);
        EXPECT_EQ(Panel.UploadButton()->isEnabled(), step.Enabled);
    }
}

} // namespace
