// The real program under a private X server with an IMAP account of Dovecot on loopback (STARTTLS,
// its certificate among the system's roots), stored before the start as the account dialogs store
// it: the chooser's Mail button opens the mail tab,
// the account connects from its button in the tree and its mailboxes fill the tree, a mailbox lists
// its headers, a header shows in the preview and is read on the server, the filter bar finds by
// sender and subject with "%" and "_" typed literally, a label is set from the list's menu, a
// message dragged onto another mailbox moves there on the server, deleting for good asks first,
// and the status line tells of a running check. The mail settings, opened from the main menu and
// from the tab's configuration menu, change an account's port and TLS mode for its next connection
// and add a filter that sorts the next check; a label renamed and given another picture in the
// label editor shows so in the list; the configuration menu exports and imports a folder.
// Screens are saved in the build's screenshots folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "ProgramFixture.h"
#include "ServerPeer.h"
#include "support/RefusedPort.h"
#include "XServer.h"
#include "app/ProgramStoreThread.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "core/text/DateTime.h"
#include "platform/net/IMAPClient.h"
#include "storage/DatabaseThread.h"
#include "storage/messages/EmailDBThread.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString ProgramName = u"Corvalune"_s;
constexpr int TabStripHeight = 28;
constexpr int MenuButtonWidth = 28;
// The main menu's mail submenu, counted upwards from Exit.
constexpr int MailEntryFromBottom = 15;
constexpr int LabelFlag = 0x1000;

QByteArray Mail(const QByteArray& aFrom, const QByteArray& aSubject, int aNumber) {
    return "From: " + aFrom + "\r\nTo: reader@example.org\r\nSubject: " + aSubject +
           "\r\nDate: Tue, 03 Mar 2026 10:2" + QByteArray::number(aNumber) + ":00 +0000\r\nMessage-ID: <m" +
           QByteArray::number(aNumber) + "@example.test>\r\n\r\nBody of " + aSubject + "\r\n";
}

// The subjects of a mailbox on the server, with whether each is read.
QMap<QString, bool> ServerMailbox(const TServerPeer& aPeer, const QByteArray& aName) {
    plat::TIMAPClient client;
    plat::TIMAPMailbox box;
    QMap<QString, bool> subjects;
    if (client.Connect(TestAccount(aPeer, "imap", "reader")) != plat::TNetError::None ||
        client.Examine(aName, box) != plat::TNetError::None)
        return subjects;
    static_cast<void>(client.UIDFetch("1:*", true, [&](const plat::TIMAPMessage& aMessage) {
        static const QRegularExpression subject(u"(?m)^Subject: ([^\r\n]*)"_s);
        subjects.insert(subject.match(QString::fromUtf8(aMessage.Content)).captured(1),
                        aMessage.Flags.contains("\\Seen"));
        return true;
    }));
    static_cast<void>(client.Logout());
    return subjects;
}

class MailTabProgramTest : public TProgramTestBase {
protected:
    MailTabProgramTest()
        : TProgramTestBase({.Screenshots = true,
                            .LoggingRules =
                                u"corvalune.app.debug=true\ncorvalune.mail.tab.debug=true\n"
                                "corvalune.mail.view.debug=true\n"
                                "corvalune.mail.dialogs.debug=true\ncorvalune.mail.dialogs.info=true"_s,
                            // The program's own window size is that of a home without settings; the
                            // mail tab is no web tab, so no import question comes.
                            .Settings = TFreshSettings::Empty}) {}

    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // The IMAP account in the store the program opens, its password kept under the program's key;
    // by default on Dovecot's IMAP port with STARTTLS required.
    // The keys the program keeps its passwords under.
    [[nodiscard]] TStoredPasswordKeys StoreKeys() const {
        TInstallationEnvironment environment;
        environment.LocalAppDataFolder = FHome.filePath(u"data"_s);
        TStoredPasswordKeys keys;
        keys.Mode = TDataFolder(environment).Mode();
        keys.ProtectionKeyFile = FHome.filePath(u"config/Corvalune/protection.key"_s);
        return keys;
    }
    void StoreAccount(uint16_t aPort = 0, int32_t aTLS = 2, int32_t aType = TEmailConfig::AccountIMAP) {
        TInstallationEnvironment environment;
        environment.LocalAppDataFolder = FHome.filePath(u"data"_s);
        const TDataFolder folder(environment);
        const TStoredPasswordKeys keys = StoreKeys();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(keys.ProtectionKeyFile).path()));
        ASSERT_TRUE(QDir().mkpath(folder.GetAppDataFolder()));
        FStorePath = TDatabaseThread::DatabasePath(folder, TEmailDBThread::FileName());
        TProgramStoreThread<TEmailDBThread> store(FStorePath, keys);
        ASSERT_TRUE(SpinUntil([&] { return store.Ready(); }));
        std::vector<TMailAccount> accounts(1);
        TMailAccount& account = accounts[0];
        account.Config.Name = u"Reader"_s;
        account.Config.Address = u"reader@example.org"_s;
        account.Config.KeepAlive = 0;
        account.Config.Incoming = {.user = u"reader"_s,
                                   .password = u"secret"_s,
                                   .host = u"localhost"_s,
                                   .port = aPort != 0 ? aPort : FDovecot.Port(u"imap"_s),
                                   .acctype = aType,
                                   .secauth = 0,
                                   .usetls = aTLS};
        // Never used here, but the settings form asks for a complete one.
        account.Config.Outgoing = {.user = u"reader"_s,
                                   .password = u"secret"_s,
                                   .host = u"localhost"_s,
                                   .port = 587,
                                   .acctype = TEmailConfig::AccountSMTP,
                                   .secauth = 0,
                                   .usetls = 2};
        account.Config.FlagsCfg[0] = {
            .Field = 3, .ImageIdx = 1, .SearchStr = u"urgent"_s, .Description = u"Important"_s};
        account.SyncPeriod = 1;
        ASSERT_TRUE(store.Store().SetAccounts(accounts));
        FAccountID = accounts[0].Config.ID;
    }

    // Starts the program on the stored account and opens the mail tab from the chooser.
    void OpenMailTab() {
        // The program trusts the server's certificate as a system root.
        FEnvironment.insert(u"SSL_CERT_FILE"_s, FDovecot.CAFile());
        PrepareProgramProcess(FProcess, FEnvironment);
        FProcess.start(TestPath(CORVALUNE_EXE), {});
        ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(ProgramName, 1);
        ASSERT_EQ(windows.size(), 1U) << FOutput.constData();
        ASSERT_TRUE(WaitForLine(u"hub: ready"_s)) << FOutput.constData();

        // The chooser's Mail button: the second of the left column of the block in the tab's middle.
        ASSERT_TRUE(
            WaitFor([&] { return FWatcher->Title(windows.front()) == u"Select new tab - Corvalune"_s; }));
        const QRect window = XWindowGeometry(FEnvironment, windows.front());
        const int bodyTop = window.top() + TabStripHeight;
        const QPoint blockTopLeft(window.left() + (window.width() - 678) / 2,
                                  bodyTop + (window.bottom() + 1 - bodyTop - 186) / 2);
        ASSERT_TRUE(Click(blockTopLeft + QPoint(6 + 165, 6 + 36 + 15)));
        ASSERT_TRUE(WaitForLine(u"mail tab created"_s)) << FOutput.constData();
        ASSERT_TRUE(WaitForLine(u"folder tree: 1 accounts"_s)) << FOutput.constData();
    }

    // Connects the account, lists the inbox of aCount messages and shows the one of aSubject in the
    // preview; the output mark from before it was clicked, -1 when a step failed.
    [[nodiscard]] qsizetype ShowInboxMessage(const QString& aSubject, int aCount) {
        qsizetype mark = FOutput.size();
        if (!Click(PointOf(u"connect button of account %1"_s.arg(FAccountID))) ||
            !WaitForLine(u"account %1 connected"_s.arg(FAccountID), mark))
            return -1;
        const QPoint inbox = PointOf(u"\"INBOX\""_s, mark);
        mark = FOutput.size();
        if (!Click(inbox) || !WaitForListing(mark, aCount))
            return -1;
        const QPoint message = PointOf(u'"' + aSubject + u'"', mark);
        mark = FOutput.size();
        return Click(message) && WaitForLine(u"shows %1 in the tabs"_s.arg(aSubject), mark) ? mark : -1;
    }

    // The flags the store keeps for the message of that subject; -1 for none.
    [[nodiscard]] int StoredFlags(const QString& aSubject) const {
        return StoredNumber("SELECT msg_flags FROM messages WHERE msg_subject=?;", aSubject);
    }
    // The type of the folder the store keeps the message of that subject in; -1 for none.
    [[nodiscard]] int StoredFolderType(const QString& aSubject) const {
        return StoredNumber("SELECT folders.fld_type FROM messages JOIN folders ON "
                            "messages.msg_folderid=folders.id WHERE msg_subject=?;",
                            aSubject);
    }
    // The first column of the first row aSQL finds for the message subject; -1 for none.
    [[nodiscard]] int StoredNumber(const char* aSQL, const QString& aSubject) const {
        sqlite3* db = nullptr;
        int flags = -1;
        if (sqlite3_open_v2(FStorePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, aSQL, -1, &statement, nullptr) == SQLITE_OK) {
                const QByteArray subject = aSubject.toUtf8();
                sqlite3_bind_text(statement, 1, subject.constData(), static_cast<int>(subject.size()),
                                  SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    flags = sqlite3_column_int(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return flags;
    }

    template <typename TDone> [[nodiscard]] bool WaitFor(TDone aDone, int aLimitMs = LimitMs) {
        const QDeadlineTimer deadline(aLimitMs);
        while (!aDone()) {
            if (FProcess.state() == QProcess::NotRunning || deadline.hasExpired()) {
                FOutput += FProcess.readAll();
                return aDone();
            }
            FProcess.waitForReadyRead(100);
            FOutput += FProcess.readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    // Output written after aFrom.
    [[nodiscard]] QString Since(qsizetype aFrom) const { return QString::fromUtf8(FOutput.mid(aFrom)); }
    [[nodiscard]] bool WaitForLine(const QString& aText, qsizetype aFrom = 0) {
        return WaitFor([&] { return Since(aFrom).contains(aText); });
    }
    // The screen point of the last logged line "<aWhat> at X,Y" after aFrom.
    [[nodiscard]] QPoint PointOf(const QString& aWhat, qsizetype aFrom = 0) {
        const QRegularExpression line(QRegularExpression::escape(aWhat) + u" at (-?\\d+),(-?\\d+)"_s);
        QPoint point;
        static_cast<void>(WaitFor([&] {
            for (auto it = line.globalMatch(Since(aFrom)); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                point = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
            }
            return !point.isNull();
        }));
        return point;
    }
    // The folder id a "lists folder" line names and its header count, once one comes after aFrom.
    [[nodiscard]] bool WaitForListing(qsizetype aFrom, int aCount) {
        const QRegularExpression listed(u"lists folder (\\d+) with (\\d+) headers"_s);
        return WaitFor([&] {
            QRegularExpressionMatch last;
            for (auto it = listed.globalMatch(Since(aFrom)); it.hasNext();)
                last = it.next();
            return last.hasMatch() && last.captured(2).toInt() == aCount;
        });
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Click(const QPoint& aPoint, int aButton = 1) const {
        return !aPoint.isNull() &&
               Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()), QString::number(aPoint.y()),
                        u"click"_s, QString::number(aButton)});
    }
    // Clicks aPoint until the output tells aText after the click: on a loaded machine a click that
    // comes as the tab first shows can be lost, and the program then logs nothing.
    [[nodiscard]] bool ClickUntil(const QPoint& aPoint, const QString& aText) {
        const QDeadlineTimer deadline(LimitMs);
        const qsizetype from = FOutput.size();
        for (;;) {
            if (!Click(aPoint))
                return false;
            if (WaitFor([&] { return Since(from).contains(aText); }, 10000))
                return true;
            if (FProcess.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
        }
    }
    // Clicks aPoint of the window titled aTitle and waits until that window has gone: a click meant
    // for the window under it, made while this one still closes, is lost on a loaded machine.
    [[nodiscard]] bool ClickToClose(const QPoint& aPoint, const QString& aTitle) {
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(aTitle, 1, LimitMs);
        return windows.size() == 1 && Click(aPoint) && FWatcher->WaitForUnmapped(windows.front(), LimitMs);
    }
    // Gives aWindow the keyboard and waits until it has it: keys typed before then are lost.
    [[nodiscard]] bool Focus(uint32_t aWindow) const {
        return Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(aWindow)});
    }
    [[nodiscard]] bool Key(const QString& aKeys) const {
        return Xdotool(QStringList {u"key"_s, u"--delay"_s, u"100"_s} + aKeys.split(u' '));
    }
    [[nodiscard]] bool Type(const QString& aText) const {
        return Xdotool({u"type"_s, u"--delay"_s, u"50"_s, aText});
    }
    // Opens the account's form on page aPage from the configuration menu's last entry, the mail
    // settings; the output mark its places count from, -1 when it did not open.
    [[nodiscard]] qsizetype OpenAccountForm(int aPage) {
        const qsizetype dialog = FOutput.size();
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (!Click(PointOf(u"button ConfigBtn"_s)) ||
            FWatcher->WaitForPopups(popups + 1, LimitMs).size() <= popups || !Key(u"Up Return"_s) ||
            !Click(PointOf(u"EmailConfigDlg: page 1"_s, dialog)) ||
            !Click(PointOf(u"EmailConfigDlg: AccountsLb row 0"_s, dialog)))
            return -1;
        const qsizetype form = FOutput.size();
        return Click(PointOf(u"EmailConfigDlg: EditAccountBtn"_s)) &&
                       Click(PointOf(u"EmailAccountConfigForm: page %1"_s.arg(aPage), form))
                   ? form
                   : -1;
    }

    // Presses on aFrom, moves in small steps to aTo and lets go there, as a hand drags.
    [[nodiscard]] bool Drag(const QPoint& aFrom, const QPoint& aTo) const {
        if (!Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aFrom.x()), QString::number(aFrom.y()),
                      u"mousedown"_s, u"1"_s}))
            return false;
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = aFrom + (aTo - aFrom) * step / 10;
            if (!Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y()),
                          u"sleep"_s, u"0.05"_s}))
                return false;
        }
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aTo.x() + 1), QString::number(aTo.y()),
                        u"mouseup"_s, u"1"_s});
    }
    void SaveScreen(const QString& aName) const {
        EXPECT_TRUE(ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aName)));
    }

    TServerPeer FDovecot;
    QString FStorePath;
    int32_t FAccountID = 0;
    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(MailTabProgramTest, TheMailTabReadsFiltersLabelsMovesAndDeletesOnTheServer) {
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(FDovecot.AddMailbox(u"reader"_s, u"Work"_s));
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m1"_s, Mail("Ann <ann@example.org>", "Quarterly report", 1)));
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m2"_s, Mail("Bob <bob_lee@example.org>", "100% done", 2)));
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m3"_s, Mail("Bobby <bobxlee@example.org>", "1000 done", 3)));
    StoreAccount();
    ASSERT_GT(FAccountID, 0);
    OpenMailTab();
    if (HasFatalFailure())
        return;

    // Connecting lists the mailboxes under the account's remote folders.
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"connect button of account %1"_s.arg(FAccountID))));
    ASSERT_TRUE(WaitForLine(u"account %1 connected"_s.arg(FAccountID), mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"\"Work\" at"_s, mark)) << FOutput.constData();
    const QRegularExpression inboxLine(u"tree node 2 (\\d+) \"INBOX\" at"_s);
    const QString inboxID = inboxLine.match(Since(mark)).captured(1);
    ASSERT_FALSE(inboxID.isEmpty()) << FOutput.constData();
    const QPoint inbox = PointOf(u"\"INBOX\""_s, mark);
    const QPoint work = PointOf(u"\"Work\""_s, mark);

    mark = FOutput.size();
    ASSERT_TRUE(Click(inbox));
    ASSERT_TRUE(WaitForListing(mark, 3)) << FOutput.constData();
    // Listing a mailbox reads nothing on the server.
    EXPECT_FALSE(ServerMailbox(FDovecot, "INBOX").value(u"Quarterly report"_s)) << "listed";

    // The filter bar takes "_" and "%" as typed.
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"button FilterBtn"_s)));
    ASSERT_TRUE(Click(PointOf(u"field FilterFromEdt"_s, mark)));
    ASSERT_TRUE(Type(u"bob_"_s));
    qsizetype applied = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"field FilterApplyBtn"_s, mark)));
    ASSERT_TRUE(WaitForListing(applied, 1)) << FOutput.constData();
    EXPECT_TRUE(WaitForLine(u"\"100% done\" at"_s, applied));
    ASSERT_TRUE(Click(PointOf(u"field FilterFromEdt"_s, mark)));
    ASSERT_TRUE(Key(u"ctrl+a BackSpace"_s));
    ASSERT_TRUE(Click(PointOf(u"field FilterSubjectEdt"_s, mark)));
    ASSERT_TRUE(Type(u"0%"_s));
    applied = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"field FilterApplyBtn"_s, mark)));
    ASSERT_TRUE(WaitForListing(applied, 1)) << FOutput.constData();
    EXPECT_TRUE(WaitForLine(u"\"100% done\" at"_s, applied));
    SaveScreen(u"mail-tab-filter.png"_s);
    // Closing the bar lists everything again.
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"button FilterBtn"_s)));
    ASSERT_TRUE(WaitForListing(mark, 3)) << FOutput.constData();

    // A label from the list's menu: "Read" first, the account's one label below it. The right
    // button chooses the row without opening it.
    ASSERT_EQ(StoredFlags(u"Quarterly report"_s) & LabelFlag, 0);
    mark = FOutput.size();
    size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Click(PointOf(u"\"Quarterly report\""_s), 3));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups);
    ASSERT_TRUE(Key(u"Down Down Return"_s));
    ASSERT_TRUE(WaitForLine(u"toggles flag 0 of 1 messages"_s, mark)) << FOutput.constData();
    EXPECT_TRUE(SpinUntil([&] { return (StoredFlags(u"Quarterly report"_s) & LabelFlag) != 0; }, LimitMs));
    ASSERT_TRUE(WaitForLine(u"status: idle"_s, mark));
    EXPECT_FALSE(ServerMailbox(FDovecot, "INBOX").value(u"Quarterly report"_s)) << "labelled";

    // A message dragged onto another mailbox moves there on the server.
    mark = FOutput.size();
    ASSERT_TRUE(Drag(PointOf(u"\"1000 done\""_s), work));
    ASSERT_TRUE(WaitForLine(u"moves 1 messages to folder"_s, mark)) << FOutput.constData();
    EXPECT_TRUE(SpinUntil([&] { return ServerMailbox(FDovecot, "Work").contains(u"1000 done"_s); }, LimitMs));
    EXPECT_FALSE(ServerMailbox(FDovecot, "INBOX").contains(u"1000 done"_s));
    ASSERT_TRUE(WaitForListing(mark, 2)) << FOutput.constData();
    EXPECT_FALSE(ServerMailbox(FDovecot, "INBOX").value(u"Quarterly report"_s)) << "moved another";

    // Into the trash without a question; from the trash only after a yes.
    const auto chooseRow = [&](const QString& aSubject, qsizetype aFrom) {
        const size_t before = FWatcher->WaitForPopups(0, 0).size();
        return Click(PointOf(u"\"%1\""_s.arg(aSubject), aFrom), 3) &&
               FWatcher->WaitForPopups(before + 1, LimitMs).size() > before && Key(u"Escape"_s);
    };
    ASSERT_TRUE(chooseRow(u"100% done"_s, mark));
    mark = FOutput.size();
    ASSERT_TRUE(Key(u"Delete"_s));
    ASSERT_TRUE(WaitForListing(mark, 1)) << FOutput.constData();
    EXPECT_TRUE(
        SpinUntil([&] { return !ServerMailbox(FDovecot, "INBOX").contains(u"100% done"_s); }, LimitMs));
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"\"Trash\""_s)));
    ASSERT_TRUE(WaitForListing(mark, 1)) << FOutput.constData();
    ASSERT_TRUE(chooseRow(u"100% done"_s, mark));
    const QString question = u"Delete \u2014 Corvalune"_s;
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        mark = FOutput.size();
        ASSERT_TRUE(Key(u"Delete"_s));
        const std::vector<uint32_t> asked = FWatcher->WaitForMapped(question, 1, LimitMs);
        ASSERT_EQ(asked.size(), 1U) << FOutput.constData();
        SaveScreen(u"mail-tab-delete-question.png"_s);
        ASSERT_TRUE(Key(yes ? u"alt+y"_s : u"Escape"_s));
        ASSERT_TRUE(FWatcher->WaitForUnmapped(asked.front(), LimitMs));
        if (yes) {
            ASSERT_TRUE(WaitForListing(mark, 0)) << FOutput.constData();
            EXPECT_EQ(StoredFlags(u"100% done"_s), -1);
        } else {
            EXPECT_FALSE(Since(mark).contains(u"messages moved"_s));
            EXPECT_NE(StoredFlags(u"100% done"_s), -1);
        }
    }

    // Reading a message shows it in the preview and reads it on the server.
    mark = FOutput.size();
    ASSERT_TRUE(Click(inbox));
    ASSERT_TRUE(WaitForListing(mark, 1)) << FOutput.constData();
    EXPECT_FALSE(ServerMailbox(FDovecot, "INBOX").value(u"Quarterly report"_s));
    const QPoint report = PointOf(u"\"Quarterly report\""_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(Click(report));
    ASSERT_TRUE(WaitForLine(u"shows Quarterly report in the tabs"_s, mark)) << FOutput.constData();
    EXPECT_TRUE(
        SpinUntil([&] { return ServerMailbox(FDovecot, "INBOX").value(u"Quarterly report"_s); }, LimitMs));
    SaveScreen(u"mail-tab-preview.png"_s);
    // Another folder empties the preview.
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"\"Trash\""_s)));
    ASSERT_TRUE(WaitForListing(mark, 0)) << FOutput.constData();

    // A check tells of itself in the status line.
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"button CheckBtn"_s)));
    ASSERT_TRUE(WaitForLine(u"status: Checking account..."_s, mark)) << FOutput.constData();
    SaveScreen(u"mail-tab-checking.png"_s);
    ASSERT_TRUE(WaitForLine(u"status: idle"_s, mark)) << FOutput.constData();

    // The Contacts button opens the address book; closing it gives the tab back.
    ASSERT_TRUE(Click(PointOf(u"button AddressBookBtn"_s)));
    const std::vector<uint32_t> contacts =
        FWatcher->WaitForMapped(u"Contacts \u2014 Corvalune"_s, 1, LimitMs);
    ASSERT_EQ(contacts.size(), 1U) << "the Contacts button opened no address book\n" << FOutput.constData();
    SaveScreen(u"mail-tab-contacts.png"_s);
    FWatcher->Close(contacts.front());
    EXPECT_TRUE(FWatcher->WaitForUnmapped(contacts.front(), LimitMs)) << "the address book stayed open";
}

TEST_F(MailTabProgramTest, TheNextConnectionUsesThePortAndTLSChangedInTheSettings) {
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Enough messages for a download that shows its progress panel.
    constexpr int Messages = 25;
    for (int i = 1; i <= Messages; ++i)
        ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m%1"_s.arg(i),
                                     Mail("Ann <ann@example.org>", "Report " + QByteArray::number(i), i)));
    // Stored on a closed port without TLS: with these the plain login could not even be tried.
    const TRefusedPort closed;
    ASSERT_NE(closed.Port(), 0);
    StoreAccount(closed.Port(), 0);
    ASSERT_GT(FAccountID, 0);
    OpenMailTab();
    if (HasFatalFailure())
        return;

    // The main menu's "eMail configuration..." (the mail submenu's second entry) opens the mail
    // settings; their second page lists the accounts.
    qsizetype mark = FOutput.size();
    const QRect window = XWindowGeometry(FEnvironment, FWatcher->WaitForMapped(ProgramName, 1).front());
    size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Click(window.topLeft() + QPoint(MenuButtonWidth / 2, TabStripHeight / 2)));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups);
    popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Key(QStringList(MailEntryFromBottom, u"Up"_s).join(u' ') + u" Right"_s));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups);
    ASSERT_TRUE(Key(u"Down Return"_s));
    ASSERT_TRUE(Click(PointOf(u"EmailConfigDlg: page 1"_s, mark))) << FOutput.constData();
    ASSERT_TRUE(Click(PointOf(u"EmailConfigDlg: AccountsLb row 0"_s, mark))) << FOutput.constData();
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"EmailConfigDlg: EditAccountBtn"_s)));
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: page 1"_s, mark))) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"EmailAccountConfigForm: InPortEdt at"_s, mark)) << FOutput.constData();
    // STARTTLS required (the third choice), then Dovecot's IMAP port typed over the old one.
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: InTLSSSLCb"_s, mark)));
    ASSERT_TRUE(Key(u"Down Down Return"_s));
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: InPortEdt"_s, mark)));
    ASSERT_TRUE(Key(u"ctrl+a"_s) && Type(QString::number(FDovecot.Port(u"imap"_s))));
    SaveScreen(u"mail-settings-incoming.png"_s);
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: OkBtn"_s, mark)));
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"EmailConfigDlg: OkBtn"_s)));
    ASSERT_TRUE(WaitForLine(u"mail settings: stored"_s, mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"folder tree: 1 accounts"_s, mark)) << FOutput.constData();

    // The next connection goes to the new port with STARTTLS, and the login passes.
    const QPoint connect = PointOf(u"connect button of account %1"_s.arg(FAccountID), mark);
    mark = FOutput.size();
    ASSERT_TRUE(Click(connect));
    ASSERT_TRUE(WaitForLine(u"account %1 connected"_s.arg(FAccountID), mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"\"INBOX\" at"_s, mark)) << FOutput.constData();
    EXPECT_FALSE(Since(mark).contains(u"failure notice"_s)) << FOutput.constData();

    // The mailbox's download shows the progress panel until the last message is in.
    const QPoint inbox = PointOf(u"\"INBOX\""_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(Click(inbox));
    EXPECT_TRUE(
        WaitForLine(u"progress panel of account %1 for %2 messages"_s.arg(FAccountID).arg(Messages), mark))
        << FOutput.constData();
    EXPECT_TRUE(WaitForLine(u"progress panel hidden"_s, mark)) << FOutput.constData();
    EXPECT_TRUE(WaitForListing(mark, Messages)) << FOutput.constData();
}

TEST_F(MailTabProgramTest, AFilterMadeInTheAccountSettingsSortsTheNextCheck) {
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // One message: a check that stores a second one sometimes fails on a loaded machine (the
    // failure lies beyond the filters; the unit tests show unmatched mail going to the inbox).
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m1"_s, Mail("Ann <ann@example.org>", "Your invoice 7", 1)));
    StoreAccount(FDovecot.Port(u"pop3"_s), 2, TEmailConfig::AccountPOP3);
    ASSERT_GT(FAccountID, 0);
    OpenMailTab();
    if (HasFatalFailure())
        return;

    // The configuration menu's last entry opens the mail settings; the account's Filters page adds
    // a filter of subjects with "invoice" to the trash.
    qsizetype mark = OpenAccountForm(4);
    ASSERT_GE(mark, 0) << FOutput.constData();
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: AddFilterBtn"_s, mark))) << FOutput.constData();
    ASSERT_TRUE(Click(PointOf(u"FilterEditorFrm: FieldCb"_s, mark))) << FOutput.constData();
    ASSERT_TRUE(Key(u"Down Down Down Return"_s));
    ASSERT_TRUE(Click(PointOf(u"FilterEditorFrm: TextEdt"_s, mark)) && Type(u"invoice"_s));
    ASSERT_TRUE(Click(PointOf(u"FilterEditorFrm: DescriptionEdt"_s, mark)) && Type(u"Bills"_s));
    ASSERT_TRUE(Click(PointOf(u"FilterEditorFrm: FolderTv item \"Trash\""_s, mark)));
    SaveScreen(u"mail-filter-editor.png"_s);
    const qsizetype added = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"FilterEditorFrm: OkBtn"_s, mark)));
    ASSERT_TRUE(WaitForLine(u"EmailAccountConfigForm: FiltersLb item \"Subject\""_s, added))
        << FOutput.constData();
    SaveScreen(u"mail-account-filters.png"_s);
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: OkBtn"_s, mark)));
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"EmailConfigDlg: OkBtn"_s)));
    ASSERT_TRUE(WaitForLine(u"mail settings: stored"_s, mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"folder tree: 1 accounts"_s, mark)) << FOutput.constData();

    // The next check files the invoice in the trash.
    const QPoint check = PointOf(u"button CheckBtn"_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(ClickUntil(check, u"checks account"_s)) << FOutput.constData();
    EXPECT_TRUE(SpinUntil([&] { return StoredFolderType(u"Your invoice 7"_s) != -1; }, LimitMs))
        << FOutput.constData();
    EXPECT_EQ(StoredFolderType(u"Your invoice 7"_s), TEmailDBThread::FolderTrash);
    ASSERT_TRUE(WaitForLine(u"status: idle"_s, mark)) << FOutput.constData();

    // The configuration menu's "Export messages..." writes the trash into a folder chosen in the
    // folder dialog, and its "Import messages..." reads that folder into the archive.
    const QTemporaryDir transfer;
    ASSERT_TRUE(transfer.isValid());
    const auto transferThrough = [&](const QString& aFolder, const QString& aEntryKeys,
                                     const QString& aDone) {
        qsizetype from = FOutput.size();
        if (!Click(PointOf(u"\"%1\""_s.arg(aFolder))) || !WaitForLine(u"lists folder"_s, from))
            return false;
        const size_t before = FWatcher->WaitForPopups(0, 0).size();
        if (!Click(PointOf(u"button ConfigBtn"_s)) ||
            FWatcher->WaitForPopups(before + 1, LimitMs).size() <= before || !Key(aEntryKeys))
            return false;
        const std::vector<uint32_t> chooser =
            FWatcher->WaitForMapped(u"Select a directory \u2014 Corvalune"_s, 1, LimitMs);
        if (chooser.empty() || !Focus(chooser.front()))
            return false;
        if (!Type(transfer.path()) || !Key(u"Return"_s))
            return false;
        const std::vector<uint32_t> told =
            FWatcher->WaitForMapped(aDone + u" \u2014 Corvalune"_s, 1, LimitMs);
        if (told.empty() || !Focus(told.front()))
            return false;
        SaveScreen(u"mail-transfer-%1.png"_s.arg(aFolder.toLower()));
        return Key(u"Return"_s) && FWatcher->WaitForUnmapped(told.front(), LimitMs);
    };
    ASSERT_TRUE(transferThrough(u"Trash"_s, u"Down Down Return"_s, u"Message export"_s))
        << FOutput.constData();
    EXPECT_EQ(QDir(transfer.path()).entryList({u"*.eml"_s}, QDir::Files).size(), 1);
    const qsizetype imported = FOutput.size();
    ASSERT_TRUE(transferThrough(u"Archived"_s, u"Down Return"_s, u"Message import"_s)) << FOutput.constData();
    // The archive lists what came in.
    EXPECT_TRUE(WaitForListing(imported, 1)) << FOutput.constData();
    EXPECT_TRUE(SpinUntil(
        [&] {
            return StoredNumber(
                       "SELECT COUNT(*) FROM messages JOIN folders ON messages.msg_folderid=folders.id "
                       "WHERE folders.fld_type=8 AND msg_subject=?;",
                       u"Your invoice 7"_s) == 1;
        },
        LimitMs));
}

TEST_F(MailTabProgramTest, ALabelRenamedAndGivenAnotherPictureShowsSoInTheTab) {
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m1"_s, Mail("Ann <ann@example.org>", "Roof repairs", 1)));
    StoreAccount(FDovecot.Port(u"pop3"_s), 2, TEmailConfig::AccountPOP3);
    ASSERT_GT(FAccountID, 0);
    OpenMailTab();
    if (HasFatalFailure())
        return;
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickUntil(PointOf(u"button CheckBtn"_s), u"checks account"_s)) << FOutput.constData();
    ASSERT_TRUE(SpinUntil([&] { return StoredFolderType(u"Roof repairs"_s) != -1; }, LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"status: idle"_s, mark)) << FOutput.constData();
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"\"Inbox\""_s)));
    ASSERT_TRUE(WaitForListing(mark, 1)) << FOutput.constData();

    // The account's label from the list's menu ("Read" first): the row shows its picture.
    mark = FOutput.size();
    size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Click(PointOf(u"\"Roof repairs\""_s), 3));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups);
    ASSERT_TRUE(WaitForLine(u"label menu: Important (picture 1)"_s, mark)) << FOutput.constData();
    ASSERT_TRUE(Key(u"Down Down Return"_s));
    ASSERT_TRUE(WaitForLine(u"toggles flag 0 of 1 messages"_s, mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"label pictures of account %1 : 1"_s.arg(FAccountID), mark))
        << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"status: idle"_s, mark)) << FOutput.constData();

    // The account's Labels page: the label editor gives the label a new name and the next picture.
    mark = OpenAccountForm(3);
    ASSERT_GE(mark, 0) << FOutput.constData();
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: FlagsGrd row 0"_s, mark))) << FOutput.constData();
    const qsizetype editor = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"EmailAccountConfigForm: EditFlagBtn"_s, mark)));
    ASSERT_TRUE(Click(PointOf(u"LabelEditorFrm: DescriptionEdt"_s, editor))) << FOutput.constData();
    ASSERT_TRUE(Key(u"ctrl+a"_s) && Type(u"Roof work"_s));
    ASSERT_TRUE(Click(PointOf(u"LabelEditorFrm: ImageCb"_s, editor)));
    ASSERT_TRUE(Key(u"Down Return"_s));
    SaveScreen(u"mail-label-editor.png"_s);
    ASSERT_TRUE(
        ClickToClose(PointOf(u"LabelEditorFrm: OkBtn"_s, editor), u"Label editor \u2014 Corvalune"_s));
    ASSERT_TRUE(ClickToClose(PointOf(u"EmailAccountConfigForm: OkBtn"_s, mark),
                             u"eMail account configuration \u2014 Corvalune"_s));
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"EmailConfigDlg: OkBtn"_s)));
    ASSERT_TRUE(WaitForLine(u"mail settings: stored"_s, mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"folder tree: 1 accounts"_s, mark)) << FOutput.constData();

    // The inbox again: the row has the new picture, and the list's menu the new name.
    const QPoint inbox = PointOf(u"\"Inbox\""_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(Click(inbox));
    ASSERT_TRUE(WaitForListing(mark, 1)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"label pictures of account %1 : 2"_s.arg(FAccountID), mark))
        << FOutput.constData();
    SaveScreen(u"mail-label-renamed.png"_s);
    mark = FOutput.size();
    popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Click(PointOf(u"\"Roof repairs\""_s), 3));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups);
    EXPECT_TRUE(WaitForLine(u"label menu: Roof work (picture 2)"_s, mark)) << FOutput.constData();
    ASSERT_TRUE(Key(u"Escape"_s));
}

} // namespace

// The first check of an IMAP account, without a connection, makes the folders of its mailboxes:
// the tree shows them once the check ends, and the INBOX lists what the check brought.
TEST_F(MailTabProgramTest, TheFirstCheckShowsTheInboxItBroughtWithoutAConnection) {
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m1"_s, Mail("Ann <ann@example.org>", "First of two", 1)));
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m2"_s, Mail("Bob <bob@example.org>", "Second of two", 2)));
    StoreAccount();
    ASSERT_GT(FAccountID, 0);
    OpenMailTab();
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(Since(0).contains(u"\"INBOX\" at"_s)) << "the tree showed the INBOX before any check";

    qsizetype mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"button CheckBtn"_s)));
    ASSERT_TRUE(WaitForLine(u"status: Checking account..."_s, mark)) << FOutput.constData();
    const QPoint inbox = PointOf(u"\"INBOX\""_s, mark);
    ASSERT_FALSE(inbox.isNull()) << "the check's INBOX is not in the tree\n" << FOutput.constData();
    EXPECT_FALSE(Since(mark).contains(u"account %1 connected"_s.arg(FAccountID)));

    mark = FOutput.size();
    ASSERT_TRUE(Click(inbox));
    ASSERT_TRUE(WaitForListing(mark, 2)) << FOutput.constData();
    EXPECT_TRUE(WaitForLine(u"\"Second of two\" at"_s, mark)) << FOutput.constData();
}

// A folder of 100,000 messages, already synchronised into the store: connected, a click keeps it
// in step with the server (one flag listing) and shows its newest rows first. The server's folder
// is written as maildir files and the store's rows in one transaction, so that neither side pays
// for a first download here.
TEST_F(MailTabProgramTest, AFolderOfAHundredThousandMessagesOpensOnItsNewestRows) {
    constexpr int Count = 100000;
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString maildir = FDovecot.Path(u"home/reader/Maildir/cur/"_s);
    const QDateTime first(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    const auto dateOf = [&](int aNumber) { return first.addSecs(static_cast<qint64>(aNumber) * 60); };
    for (int i = 1; i <= Count; ++i) {
        QFile file(maildir + u"%1.M%1.large:2,S"_s.arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write("From: Ann <ann@example.org>\r\nTo: reader@example.org\r\nSubject: message " +
                             QByteArray::number(i) +
                             "\r\nDate: " + dateOf(i).toString(Qt::RFC2822Date).toLatin1() +
                             "\r\nMessage-ID: <l" + QByteArray::number(i) + "@example.test>\r\n\r\nBody " +
                             QByteArray::number(i) + "\r\n"),
                  0);
    }
    // The server's numbering, read once as another client would.
    plat::TIMAPClient client;
    plat::TIMAPMailbox box;
    ASSERT_EQ(client.Connect(TestAccount(FDovecot, "imap", "reader")), plat::TNetError::None);
    ASSERT_EQ(client.Examine("INBOX", box), plat::TNetError::None);
    ASSERT_EQ(box.Exists, Count);
    std::vector<std::pair<uint32_t, int>> numbered;
    static const QRegularExpression subject(u"(?m)^Subject: message (\\d+)"_s);
    ASSERT_EQ(client.UIDFetchHeaders(
                  "1:*",
                  [&](const plat::TIMAPMessage& aMessage) {
                      numbered.emplace_back(
                          aMessage.UID,
                          subject.match(QString::fromLatin1(aMessage.Content)).captured(1).toInt());
                      return true;
                  }),
              plat::TNetError::None);
    static_cast<void>(client.Logout());
    ASSERT_EQ(numbered.size(), static_cast<size_t>(Count));

    StoreAccount();
    ASSERT_GT(FAccountID, 0);
    int32_t inbox = 0;
    {
        TProgramStoreThread<TEmailDBThread> store(FStorePath, StoreKeys());
        ASSERT_TRUE(SpinUntil([&] { return store.Ready(); }));
        TIMAPMailBoxStatus status;
        status.UIDValidity = QString::number(box.UIDValidity);
        status.UIDNext = QString::number(box.UIDNext);
        status.Total = Count;
        uint8_t mode = 0;
        inbox = store.Store().CreateIMAPSubFolder(FAccountID, u"INBOX"_s, u"."_s, &status, mode);
        ASSERT_GT(inbox, 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(FStorePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO messages (msg_folderid, msg_uid, msg_subject, msg_from_name, "
                                 "msg_from_address, msg_date, msg_flags, msg_read, msg_to) VALUES "
                                 "(?, ?, ?, 'Ann', 'ann@example.org', ?, 0, 1, 'reader@example.org');",
                                 -1, &insert, nullptr),
              SQLITE_OK);
    for (const auto& [uid, number] : numbered) {
        const QByteArray uidText = QByteArray::number(uid);
        const QByteArray subjectText = "message " + QByteArray::number(number);
        const QByteArray date =
            TDatabaseThread::DateTimeToDBStr(QDateTimeToDateTime(dateOf(number).toLocalTime())).toUtf8();
        sqlite3_bind_int(insert, 1, inbox);
        sqlite3_bind_text(insert, 2, uidText.constData(), static_cast<int>(uidText.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, subjectText.constData(), static_cast<int>(subjectText.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, date.constData(), static_cast<int>(date.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ASSERT_EQ(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    OpenMailTab();
    if (HasFatalFailure())
        return;
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"connect button of account %1"_s.arg(FAccountID))));
    ASSERT_TRUE(WaitForLine(u"account %1 connected"_s.arg(FAccountID), mark)) << FOutput.constData();
    const QPoint folder = PointOf(u"\"INBOX\""_s, mark);
    ASSERT_FALSE(folder.isNull()) << FOutput.constData();
    mark = FOutput.size();
    ASSERT_TRUE(Click(folder));
    ASSERT_TRUE(WaitForListing(mark, Count)) << FOutput.right(4000).constData();
    // The date section's second click orders the newest first.
    const QPoint date = PointOf(u"list header 1"_s, mark);
    for (const int click : {1, 2}) {
        SCOPED_TRACE(click);
        mark = FOutput.size();
        ASSERT_TRUE(Click(date));
        ASSERT_TRUE(WaitForListing(mark, Count)) << FOutput.right(4000).constData();
    }
    ASSERT_TRUE(WaitForLine(u"list row 0 \"message %1\" at"_s.arg(Count), mark))
        << FOutput.right(4000).constData();
    EXPECT_TRUE(WaitForLine(u"list row 1 \"message %1\" at"_s.arg(Count - 1), mark));
    SaveScreen(u"mail-tab-hundred-thousand.png"_s);
}

namespace {

// A newsletter as mailing tools send it: its banner on the sender's server (a port that refuses).
QByteArray Newsletter(uint16_t aPicturePort) {
    return "From: Garden Club <news@example.org>\r\nTo: reader@example.org\r\nSubject: Spring sale\r\n"
           "Date: Tue, 03 Mar 2026 23:58:58 +0000\r\nMessage-ID: <n1@example.test>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/html; charset=utf-8\r\n\r\n"
           "<html><body><p>Seeds and bulbs at half price.</p><img src=\"http://127.0.0.1:" +
           QByteArray::number(aPicturePort) + "/banner.png\" width=\"400\" height=\"80\"></body></html>\r\n";
}

} // namespace

// At the program's own window size the tab shows every toolbar picture, column caption, date and
// label whole, the folder pane can be narrowed well below half the window, and a newsletter whose
// pictures were held back says so; the tab's own check of its widgets' size hints is in the log.
TEST_F(MailTabProgramTest, AtTheProgramsOwnWindowSizeNothingOfTheTabIsCut) {
    const TRefusedPort picture;
    ASSERT_NE(picture.Port(), 0);
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m1"_s, Mail("Ann <ann@example.org>", "Quarterly report", 1)));
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m2"_s, Newsletter(picture.Port())));
    StoreAccount();
    OpenMailTab();
    if (HasFatalFailure())
        return;
    const QRect window = XWindowGeometry(FEnvironment, FWatcher->WaitForMapped(ProgramName, 1).front());
    ASSERT_EQ(window.size(), QSize(975, 725));

    qsizetype mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"connect button of account %1"_s.arg(FAccountID))));
    ASSERT_TRUE(WaitForLine(u"account %1 connected"_s.arg(FAccountID), mark)) << FOutput.constData();
    const QPoint inbox = PointOf(u"\"INBOX\""_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(Click(inbox));
    ASSERT_TRUE(WaitForListing(mark, 2)) << FOutput.constData();
    const QPoint newsletter = PointOf(u"\"Spring sale\""_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(Click(newsletter));
    ASSERT_TRUE(WaitForLine(u"shows Spring sale in the tabs"_s, mark)) << FOutput.constData();
    EXPECT_FALSE(PointOf(u"pictures notice button"_s, mark).isNull())
        << "the held-back pictures are not told";

    // The check the tab logs once the message shows: "layout WxH, the accounts side at least N
    // wide: nothing cut" or the cut widgets with their widths and the widths they ask for.
    static const QRegularExpression layout(
        u"layout (\\d+)x(\\d+), the accounts side at least (\\d+) wide: ([^\n]*)"_s);
    const auto layoutAfter = [&](const QString& aEvent, qsizetype aFrom) {
        QRegularExpressionMatch last;
        static_cast<void>(WaitFor([&] {
            const qsizetype at = Since(aFrom).indexOf(aEvent);
            if (at < 0)
                return false;
            for (auto it = layout.globalMatch(Since(aFrom).mid(at)); it.hasNext();)
                last = it.next();
            return last.hasMatch();
        }));
        return last;
    };
    const QRegularExpressionMatch shown = layoutAfter(u"shows message"_s, mark);
    ASSERT_TRUE(shown.hasMatch()) << FOutput.constData();
    SaveScreen(u"mail-tab-975x725.png"_s);
    EXPECT_GE(shown.captured(1).toInt(), 900) << "the tab fills the window's width";
    EXPECT_EQ(shown.captured(4).trimmed().toStdString(), "nothing cut");
    EXPECT_LT(shown.captured(3).toInt(), 300) << "the folder pane cannot be narrowed";

    // The filter bar's labels, fields and buttons fit beside the list too.
    mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"button FilterBtn"_s)));
    const QRegularExpressionMatch filtered = layoutAfter(u"field FilterApplyBtn"_s, mark);
    ASSERT_TRUE(filtered.hasMatch()) << FOutput.constData();
    SaveScreen(u"mail-tab-975x725-filter.png"_s);
    EXPECT_EQ(filtered.captured(4).trimmed().toStdString(), "nothing cut");
}

namespace {

// An HTML message whose body is aBody, from a mailing tool.
QByteArray HTMLMail(const QByteArray& aSubject, const QByteArray& aBody) {
    return "From: Garden Club <news@example.org>\r\nTo: reader@example.org\r\nSubject: " + aSubject +
           "\r\nDate: Tue, 03 Mar 2026 23:58:58 +0000\r\nMessage-ID: <" + aSubject.toHex() +
           "@example.test>\r\nMIME-Version: 1.0\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
           "<html><body>" +
           aBody + "</body></html>\r\n";
}

constexpr QRgb BannerGreen = 0x00C000;

} // namespace

// A link in the preview asks first ("Open link"): No opens nothing, Yes opens it in a web tab.
TEST_F(MailTabProgramTest, ALinkInThePreviewAsksBeforeItOpens) {
    ASSERT_TRUE(FPeer.Start(TestPath(HTTP_PEER_SCRIPT)).isEmpty());
    // The web tab that Yes opens asks nothing of a fresh home.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), u"SkipImportBookmarksWarning"_s, 1));
    const QByteArray target =
        "http://127.0.0.1:" + QByteArray::number(FPeer.Port(u"http"_s)) + "/html?b=landed";
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(
        FDovecot.Deliver(u"reader"_s, u"m1"_s,
                         HTMLMail("Garden tips", "<p>Our tips:</p><a href=\"" + target +
                                                     "\" style=\"display:block;width:300px;height:100px;"
                                                     "background:#00c000;color:#00c000\">More</a>")));
    StoreAccount();
    OpenMailTab();
    if (HasFatalFailure())
        return;
    ASSERT_GE(ShowInboxMessage(u"Garden tips"_s, 1), 0) << FOutput.constData();
    QRect link;
    ASSERT_FALSE(WaitForProgramScreen(
                     FProcess,
                     [&](const QImage& aScreen) {
                         link = ColourBox(aScreen, aScreen.rect(), BannerGreen);
                         return link.width() >= 250 && link.height() >= 80;
                     },
                     LimitMs)
                     .isNull())
        << "the link never showed";
    const auto clickAndAnswer = [&](const QString& aKey) {
        const qsizetype from = FOutput.size();
        if (!Click(link.center()))
            return false;
        const std::vector<uint32_t> question =
            FWatcher->WaitForMapped(u"Open link \u2014 "_s + ProgramName, 1);
        return question.size() == 1 &&
               WaitForLine(u"asks before opening "_s + QString::fromLatin1(target), from) &&
               Focus(question.front()) && Key(aKey) && FWatcher->WaitForUnmapped(question.front());
    };
    ASSERT_TRUE(clickAndAnswer(u"Escape"_s)) << FOutput.constData();
    SaveScreen(u"mail-link-declined.png"_s);
    // Yes at the second click: the page the link names is asked for once, for this answer only.
    ASSERT_TRUE(clickAndAnswer(u"Return"_s)) << FOutput.constData();
    ASSERT_TRUE(WaitForLine(u"opens the link "_s + QString::fromLatin1(target))) << FOutput.constData();
    const QByteArray seen = WaitForPeerAnswer("/seen", "/html?b=landed", LimitMs);
    EXPECT_EQ(seen.count("/html?b=landed"), 1) << seen.constData();
    EXPECT_EQ(FOutput.count("opens the link"), 1) << "No opened the link";
}

struct TExternalCase {
    const char* Name;
    bool LoadExternal;
};

class MailTabExternalResourcesTest : public MailTabProgramTest,
                                     public ::testing::WithParamInterface<TExternalCase> {};

// "Download external resources" on: a newsletter's banner on the sender's server shows as the
// message opens, with no bar telling of pictures held back; off, the bar tells and nothing is asked
// of the server.
TEST_P(MailTabExternalResourcesTest, ANewslettersBannerFollowsTheSetting) {
    const TExternalCase& c = GetParam();
    ASSERT_TRUE(FPeer.Start(TestPath(HTTP_PEER_SCRIPT)).isEmpty());
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), u"LoadExternalLinks"_s, c.LoadExternal ? 1 : 0));
    const QByteArray banner = "http://127.0.0.1:" + QByteArray::number(FPeer.Port(u"http"_s)) +
                              "/box.png?w=400&amp;h=80&amp;c=00c000";
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(
        FDovecot.Deliver(u"reader"_s, u"m1"_s,
                         HTMLMail("Spring banner", "<p>Seeds and bulbs at half price.</p><img src=\"" +
                                                       banner + "\" width=\"400\" height=\"80\">")));
    StoreAccount();
    OpenMailTab();
    if (HasFatalFailure())
        return;
    const qsizetype mark = ShowInboxMessage(u"Spring banner"_s, 1);
    ASSERT_GE(mark, 0) << FOutput.constData();
    if (!c.LoadExternal) {
        EXPECT_FALSE(PointOf(u"pictures notice button"_s, mark).isNull())
            << "the held-back banner is not told";
        EXPECT_FALSE(WaitForPeerAnswer("/seen", "", LimitMs).contains("/box.png"));
        return;
    }
    QRect shown;
    const QImage screen = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            shown = ColourBox(aScreen, aScreen.rect(), BannerGreen);
            return shown.width() >= 390 && shown.height() >= 76;
        },
        LimitMs);
    ASSERT_FALSE(screen.isNull()) << "the banner never showed: " << FOutput.constData();
    SaveScreen(u"mail-external-banner.png"_s);
    EXPECT_FALSE(Since(mark).contains(u"pictures notice button"_s)) << "a bar tells of pictures held back";
}

INSTANTIATE_TEST_SUITE_P(LoadExternalLinks, MailTabExternalResourcesTest,
                         ::testing::Values(TExternalCase {"On", true}, TExternalCase {"Off", false}),
                         [](const ::testing::TestParamInfo<TExternalCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

// A double click on a message of the inbox opens it in a viewer tab of its own.
TEST_F(MailTabProgramTest, ADoubleClickOpensAMessageInATabOfItsOwn) {
    const QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"reader"_s});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(FDovecot.Deliver(u"reader"_s, u"m1"_s, Mail("Ann <ann@example.org>", "Quarterly report", 1)));
    StoreAccount();
    OpenMailTab();
    if (HasFatalFailure())
        return;
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(Click(PointOf(u"connect button of account %1"_s.arg(FAccountID))));
    ASSERT_TRUE(WaitForLine(u"account %1 connected"_s.arg(FAccountID), mark)) << FOutput.constData();
    const QPoint inbox = PointOf(u"\"INBOX\""_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(Click(inbox));
    ASSERT_TRUE(WaitForListing(mark, 1)) << FOutput.constData();
    const QPoint report = PointOf(u"\"Quarterly report\""_s, mark);
    mark = FOutput.size();
    ASSERT_TRUE(
        Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(report.x()), QString::number(report.y()),
                 u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s}));
    ASSERT_TRUE(WaitForLine(u"in a tab of its own"_s, mark)) << FOutput.constData();
    EXPECT_TRUE(Since(mark).contains(u"opened message"_s)) << FOutput.constData();
    // The preview showed it once; the new tab's viewer shows it a second time.
    ASSERT_TRUE(WaitFor([&] { return Since(mark).count(u"shows Quarterly report in the tabs"_s) >= 2; }))
        << FOutput.constData();
    SaveScreen(u"mail-tab-message-tab.png"_s);
}
