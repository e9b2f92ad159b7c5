// The new-account wizard in the real program on a fresh home, under a private X server: opened
// from the main menu's mail entries, its Test button tried against Dovecot and the SMTP sink on
// loopback (a closed port and a wrong password fail with the reason, the right settings pass),
// and the account it saves shown in the mail tab and read back from the program's mail store.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SettingsDialogProgramFixture.h"
#include "support/PeerProcess.h"
#include "support/RefusedPort.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

const QString WizardTitle = u"eMail account configuration wizard \u2014 Corvalune"_s;
const QString TestBoxTitle = u"eMail account configuration \u2014 Corvalune"_s;
// The mail entries sit just above the chat entries, counted upwards from Exit.
constexpr int MailEntryFromBottom = 15;

// One column of every row of a query on a store file.
QStringList Rows(const QString& aFile, const char* aSQL) {
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(aFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, aSQL, -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows.push_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

class MailDialogsProgramTest : public TSettingsDialogProgramTest {
protected:
    MailDialogsProgramTest() : TSettingsDialogProgramTest(MailEntryFromBottom) {}

    void SetUp() override {
        TSettingsDialogProgramTest::SetUp();
        FEnvironment.insert(
            u"QT_LOGGING_RULES"_s,
            u"corvalune.app.debug=true\ncorvalune.mail.dialogs.info=true\ncorvalune.mail.tab.debug=true"_s);
        ASSERT_TRUE(FDovecotDir.isValid() && FSinkDir.isValid());
        QString error = FDovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {FDovecotDir.path(), u"tester"_s});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        error = FSink.Start(TestPath(SMTP_PEER_SCRIPT), {FSinkDir.path()});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Opens the wizard from the main menu's mail entries; 0 when it never showed.
    [[nodiscard]] uint32_t OpenWizard() {
        FWizard = 0;
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        if (window.isEmpty() ||
            !Xdotool({u"mousemove"_s, u"--sync"_s,
                      QString::number(window.left() + SettingsMenuButtonWidth / 2),
                      QString::number(window.top() + SettingsTabStripHeight / 2), u"click"_s, u"1"_s}))
            return 0;
        Settle();
        // The submenu opens on its first entry, the wizard.
        if (!Key(Repeat(u"Up"_s, MailEntryFromBottom) + u" Right"_s))
            return 0;
        Settle();
        if (!Key(u"Return"_s))
            return 0;
        const std::vector<uint32_t> found = FWatcher->WaitForMapped(WizardTitle, 1, SettingsDialogLimitMs);
        if (found.empty())
            return 0;
        Settle();
        FWizard = found.front();
        return Focus(FWizard) ? FWizard : 0;
    }

    // The log line of the next test answer of aSide after aFrom; empty when none came.
    [[nodiscard]] QString NextAnswer(const char* aSide, qsizetype& aFrom) {
        const QByteArray marker = QByteArray("mail settings test: ") + aSide + ' ';
        QString line;
        const bool came = WaitFor([&] {
            const qsizetype at = FOutput.indexOf(marker, aFrom);
            const qsizetype end = at < 0 ? -1 : FOutput.indexOf('\n', at);
            if (end < 0)
                return false;
            const QByteArray found = FOutput.mid(at, end - at);
            if (found.endsWith("started"))
                return aFrom = end, false;
            line = QString::fromUtf8(found);
            aFrom = end;
            return true;
        });
        return came ? line : QString();
    }

    // Presses Test aTabs Tab presses away from the focus, waits for the answer and its box and
    // closes the box; the answer's log line. The step's first field has the focus again then.
    [[nodiscard]] QString RunTest(const char* aSide, int aTabs, qsizetype& aFrom) {
        if (!Key(Repeat(u"Tab"_s, aTabs) + u" space"_s))
            return {};
        const QString answer = NextAnswer(aSide, aFrom);
        const std::vector<uint32_t> box = FWatcher->WaitForMapped(TestBoxTitle, 1, SettingsDialogLimitMs);
        if (answer.isEmpty() || box.empty())
            return {};
        Settle(500);
        if (!Focus(box.front()) || !Key(u"Return"_s) ||
            !FWatcher->WaitForUnmapped(box.front(), SettingsDialogLimitMs))
            return {};
        // Without a window manager the keyboard goes back to the wizard only when given to it.
        Settle(500);
        if (!Focus(FWizard))
            return {};
        Settle(500);
        return answer;
    }

    QTemporaryDir FDovecotDir {u"/tmp/cvl-XXXXXX"_s};
    QTemporaryDir FSinkDir {u"/tmp/cvl-XXXXXX"_s};
    TPeerProcess FDovecot;
    TPeerProcess FSink;
    uint32_t FWizard = 0;
};

TEST_F(MailDialogsProgramTest, TheWizardTestsBothServersAndStoresTheAccount) {
    const TRefusedPort closed;
    ASSERT_NE(closed.Port(), 0);
    Start();
    const uint32_t wizard = OpenWizard();
    ASSERT_NE(wizard, 0U) << Output();
    qsizetype from = FOutput.size();

    // The tab chain of step 2 from its first field, the account type: host, port, user name, TLS,
    // authentication, then Cancel (6), Test (7), Previous (8). Step 3 from its host: port, user
    // name, TLS, authentication, then Cancel (5), Test (6). Return presses Next, or Save.
    // Step 1, with a wrong password.
    ASSERT_TRUE(Type(u"Test account"_s) && Key(u"Tab"_s) && Type(u"tester@example.test"_s) && Key(u"Tab"_s) &&
                Type(u"wrong"_s) && Key(u"Return"_s));
    Settle(500);
    // Step 2: IMAP on a closed port, no TLS, CRAM-MD5 (the password itself never travels).
    ASSERT_TRUE(Key(u"Down Tab"_s) && Type(u"127.0.0.1"_s) && Key(u"Tab ctrl+a"_s) &&
                Type(QString::number(closed.Port())) && Key(u"Tab"_s) && Type(u"tester"_s) &&
                Key(u"Tab Tab Down"_s));
    Settle(500);
    SaveScreen(u"mail-wizard-incoming.png"_s);
    const QString refused = RunTest("incoming", 2, from);
    EXPECT_TRUE(refused.contains(u"failed"_s)) << refused.toStdString() << Output();

    // The right port: the server refuses the wrong password, and says so.
    ASSERT_TRUE(Key(u"Tab Tab ctrl+a"_s) && Type(QString::number(FDovecot.Port(u"imap"_s))));
    const QString denied = RunTest("incoming", 5, from);
    EXPECT_TRUE(denied.contains(u"failed"_s)) << denied.toStdString() << Output();
    EXPECT_NE(denied, refused);

    // Previous, the right password, Next: the incoming test passes.
    ASSERT_TRUE(Key(Repeat(u"Tab"_s, 8) + u" space"_s));
    Settle(500);
    ASSERT_TRUE(Key(u"Tab Tab ctrl+a"_s) && Type(u"secret"_s) && Key(u"Return"_s));
    Settle(500);
    const QString passed = RunTest("incoming", 7, from);
    EXPECT_TRUE(passed.endsWith(u"passed"_s)) << passed.toStdString() << Output();

    // Step 3: the SMTP sink without TLS, CRAM-MD5; the outgoing test passes, then Save.
    ASSERT_TRUE(Key(u"Return"_s));
    Settle(500);
    ASSERT_TRUE(Type(u"127.0.0.1"_s) && Key(u"Tab ctrl+a"_s) &&
                Type(QString::number(FSink.Port(u"smtp"_s))) && Key(u"Tab"_s) && Type(u"tester"_s) &&
                Key(u"Tab Tab Down"_s));
    Settle(500);
    const QString sent = RunTest("outgoing", 2, from);
    EXPECT_TRUE(sent.endsWith(u"passed"_s)) << sent.toStdString() << Output();
    SaveScreen(u"mail-wizard-outgoing.png"_s);
    ASSERT_TRUE(Key(u"Return"_s));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(wizard, SettingsDialogLimitMs)) << Output();
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("mail accounts: stored a new account"); })) << Output();

    // The mail tab, opened from the new tab's chooser (its Mail button is the second of the left
    // column of the block in the tab's middle), shows the account with its folders.
    ASSERT_TRUE(WaitFor([&] { return FWatcher->Title(FWindow) == u"Select new tab - Corvalune"_s; }))
        << Output();
    const QRect window = XWindowGeometry(FEnvironment, FWindow);
    const int bodyTop = window.top() + SettingsTabStripHeight;
    const QPoint mail = QPoint(window.left() + (window.width() - 678) / 2,
                               bodyTop + (window.bottom() + 1 - bodyTop - 186) / 2) +
                        QPoint(6 + 165, 6 + 36 + 15);
    from = FOutput.size();
    ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(mail.x()), QString::number(mail.y()),
                         u"click"_s, u"1"_s}));
    ASSERT_TRUE(WaitFor([&] { return FOutput.indexOf("folder tree: 1 accounts", from) >= 0; })) << Output();
    ASSERT_TRUE(WaitFor([&] {
        return FOutput.indexOf("\"Test account (tester@example.test)\" at", from) >= 0;
    })) << Output();
    SaveScreen(u"mail-wizard-account-in-tab.png"_s);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();

    const QString store = FHome.filePath(u"data/Corvalune/email.db"_s);
    const QStringList accounts =
        Rows(store, "SELECT acc_name || '|' || acc_address || '|' || acc_in_type || '|' || "
                    "acc_in_port || '|' || acc_in_secauth || '|' || acc_in_usetls || '|' || "
                    "acc_out_port || '|' || acc_out_secauth || '|' || acc_default FROM accounts;");
    ASSERT_EQ(accounts.size(), 1) << store.toStdString();
    EXPECT_EQ(accounts.front(),
              u"Test account|tester@example.test|1|%1|2|0|%2|2|1"_s.arg(FDovecot.Port(u"imap"_s))
                  .arg(FSink.Port(u"smtp"_s)));
    // The password is kept in its stored form, never as typed.
    const QStringList passwords = Rows(store, "SELECT acc_in_password || acc_out_password FROM accounts;");
    ASSERT_EQ(passwords.size(), 1);
    EXPECT_FALSE(passwords.front().contains(u"secret"_s));
    EXPECT_FALSE(passwords.front().isEmpty());
    EXPECT_FALSE(FOutput.contains("secret")) << Output();
}

} // namespace
