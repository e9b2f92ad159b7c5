/*
 * Runs the mail fetch worker against a Dovecot and an SMTP peer, with an in-memory store in place
 * of the mail database. The suite starts both peers once, while each test gets a fresh store and
 * worker. A fetch writes messages and notices through the services, and a second fetch in the same
 * test reads that store to recognise what it already has. Tests that count mail use separate
 * server users, since delivered mail outlives the test. The last test swaps the peers for a mute
 * listener to check that a waiting session can be aborted.
 */
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QHash>
#include <QFile>

#include <gtest/gtest.h>

#include "broker/fetch/FetchMailServices.h"
#include "broker/fetch/FetchWorkerMail.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/net/IMAPClient.h"
#include "platform/net/POP3Client.h"
#include "support/Printers.h"
#include "support/TestPath.h"
#include "ServerPeer.h"

namespace {

constexpr int32_t AccountID = 7;
// Lies below 100, where the numbers of the mailbox folders start, so the two kinds cannot be
// confused.
constexpr int32_t Inbox = 10;

// The mail store and the mail tab as a fetch sees them: stored messages in memory, notices recorded.
class TFakeMailServices final : public TFetchMailServices {
public:
    struct TStored {
        int32_t Account {0};
        QByteArray Message;
        QString UID;
        // The size the server stated, not the length of Message; the tests compare the two.
        int64_t Size {0};
        int32_t Folder {0};
        uint32_t Flags {0};
    };

    // A negative limit means no stop, and then the calls are not counted either. With a limit of 2
    // the first two calls answer false and the third is the first to answer true.
    bool CheckStopProcessing() override { return StopAfterChecks >= 0 && Checks++ >= StopAfterChecks; }
    // Answers the folder of the stored copy, so one number tells both whether the message is known
    // and where it lies; 0 means unknown.
    int32_t EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) override {
        for (const TStored& stored : Stored)
            if (stored.Account == aAccountID && stored.UID == aUID)
                return stored.Folder;
        return 0;
    }
    // Recognises a message that has no server id. Account, size and Message-ID must all agree, and
    // the header is read from the stored bytes with the worker's own parser, so both sides compare
    // the same form.
    int32_t EMAIL_MessageExistsBySize(int32_t aAccountID, const QString& aMessageID, int64_t aSize) override {
        for (const TStored& stored : Stored)
            if (stored.Account == aAccountID && stored.Size == aSize &&
                TFetchWorkerMail::HeaderValue(stored.Message, "Message-ID") == aMessageID.toUtf8())
                return stored.Folder;
        return 0;
    }
    bool EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID, const QString& aUID) override {
        for (const TStored& stored : Stored)
            if (stored.Account == aAccountID && stored.Folder == aFolderID && stored.UID == aUID)
                return true;
        return false;
    }
    // Only flag 1 of a positive account has a folder. A test that sets InboxID to 0 makes this
    // lookup fail.
    int32_t EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) override {
        return aAccountID > 0 && aFolderFlag == 1 ? InboxID : 0;
    }
    // The mailboxes get folders 100, 101 ... in the order they are first asked for; every one is
    // searched whole, so only the UIDs stored keep a message from being fetched twice.
    bool EMAIL_StoreIMAPFolders(int32_t, const QString& aSeparator, const QStringList& aMailBoxes) override {
        Separator = aSeparator;
        MailBoxes = aMailBoxes;
        return true;
    }
    int32_t EMAIL_CreateIMAPSubFolder(int32_t, const QString& aMailBox, const QString&,
                                      const TIMAPMailBoxStatus& aStatus, uint8_t& aSearchType) override {
        aSearchType = 2;
        // A later check of the same mailbox replaces the status, so the tests see the latest one.
        MailBoxStatus.insert(aMailBox, aStatus);
        // The number comes from the map's size before the insert and is kept on later calls, so a
        // second check files into the same folder as the first.
        if (!MailBoxFolders.contains(aMailBox))
            MailBoxFolders.insert(aMailBox, 100 + static_cast<int32_t>(MailBoxFolders.size()));
        return MailBoxFolders.value(aMailBox);
    }
    int32_t EMAIL_GetIMAPSubFolderID(int32_t, const QString& aMailBox, const QString&) override {
        // A mailbox not yet created answers 0, the default of the hash, and gets no folder by
        // being asked for.
        return MailBoxFolders.value(aMailBox);
    }
    bool EMAIL_GetUIDValidatyNext(int32_t, QString&, QString&) override { return false; }
    bool EMAIL_GetMessageUID(int32_t, QString&, int32_t&, int32_t&) override { return false; }
    // RemoteFolders alone decides what is a server folder: an ID in it belongs to AccountID and
    // has a mailbox path, any other ID counts as local, with account 0 and an empty path.
    bool EMAIL_FolderIsRemote(int32_t aFolderID) override { return RemoteFolders.contains(aFolderID); }
    int32_t EMAIL_GetFolderAccountID(int32_t aFolderID) override {
        return RemoteFolders.contains(aFolderID) ? AccountID : 0;
    }
    bool EMAIL_GetFolderPath(int32_t aFolderID, const QString&, QString& aPath) override {
        aPath = RemoteFolders.value(aFolderID);
        return !aPath.isEmpty();
    }
    bool EMAIL_SetMessageFlags(int32_t, int32_t) override { return false; }
    bool EMAIL_MoveMessage(int32_t, int32_t, const QString&) override { return false; }
    bool EMAIL_DeleteMessage(int32_t) override { return false; }
    bool EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage, const QString& aUID,
                             int64_t aServerSize, int32_t aFolderID, uint32_t aFlags) override {
        Stored.append({.Account = aAccountID,
                       .Message = aMessage,
                       .UID = aUID,
                       .Size = aServerSize,
                       .Folder = aFolderID,
                       .Flags = aFlags});
        return true;
    }
    void SendPanelTotalMsg(int32_t aCounter) override { Total = aCounter; }
    void SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID) override {
        Notices.append({aCounter, aFolderID});
    }
    void SetResourceNewItems(int32_t aNewItems) override { NewItems = aNewItems; }
    void SendResourceStatus(int32_t aStatus) override { Statuses.append(aStatus); }

    int32_t InboxID {Inbox};
    int StopAfterChecks {-1};
    int Checks {0};
    QList<TStored> Stored;
    // Starts at -1, as does NewItems, because 0 is a valid report: a test can tell "nothing new"
    // from "nothing said".
    int32_t Total {-1};
    QList<std::pair<int32_t, int32_t>> Notices;
    int32_t NewItems {-1};
    QList<int32_t> Statuses;
    QString Separator;
    QStringList MailBoxes;
    QHash<QString, TIMAPMailBoxStatus> MailBoxStatus;
    QHash<QString, int32_t> MailBoxFolders;
    // Folders below the Inbox that mirror a mailbox, by their path.
    QHash<int32_t, QString> RemoteFolders;
};

// The number goes into Message-ID and body, so messages numbered 1 to 9 with the same subject have
// the same size and differ in their Message-ID. The last line begins with a dot, which POP3 sends
// doubled; if it stayed doubled, the stored message would be a byte longer than the size the
// server states.
QByteArray Message(int aNumber, const QByteArray& aSubject = "hello") {
    return "From: Ann <ann@example.test>\r\nTo: bob@example.test\r\nSubject: " + aSubject +
           "\r\nMessage-ID: <f" + QByteArray::number(aNumber) + "@example.test>\r\n\r\nbody " +
           QByteArray::number(aNumber) + "\r\n.dot line\r\n";
}

// The users the Dovecot peer is started with. A new test that counts messages needs a name of its
// own here, or it finds the mail of another test.
const char* const Users[] = {"uidl", "delete", "size", "nouidl", "imap", "login", "labels", "imapfilters"};

class FetchWorkerMailTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FDovecot = std::make_unique<TServerPeer>();
        QStringList users;
        for (const char* user : Users)
            users << QString::fromLatin1(user);
        // The error is kept as text instead of being asserted here, so that SetUp can fail each
        // test with the reason. The SMTP peer is started only if Dovecot came up, which keeps the
        // first error.
        FStartError = FDovecot->Start(TestPath(DOVECOT_PEER_SCRIPT), users);
        FSink = std::make_unique<TServerPeer>();
        if (FStartError.isEmpty())
            FStartError = FSink->Start(TestPath(SMTP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() {
        // The pointers are static, so without this the peers would live on until the program
        // exits.
        FDovecot.reset();
        FSink.reset();
    }
    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    // Gives the CA file against which the peer's certificate is checked. Host, port and login are
    // left to the caller.
    static plat::TProtocolAccount Connection(const TServerPeer& aPeer) {
        plat::TProtocolAccount connection;
        connection.CAFile = aPeer.CAFile();
        return connection;
    }
    // An account of aUser on Dovecot's port aPort: STARTTLS when offered, user and password.
    static TFetchWorkerMail::TAccount Account(const char* aUser, const char* aPort = "pop3") {
        // aPort is the name of one of the peer's ports, which FDovecot turns into the number in
        // use.
        TFetchWorkerMail::TAccount account;
        account.ID = AccountID;
        account.DelMsgs = false;
        account.Incoming = {.user = QString::fromLatin1(aUser),
                            .password = QStringLiteral("secret"),
                            .host = QStringLiteral("localhost"),
                            .port = FDovecot->Port(QString::fromLatin1(aPort)),
                            .acctype = 0,
                            .secauth = 0,
                            .usetls = 3};
        // The outgoing half does not depend on aUser or aPort, so a test that only sends can pass
        // any user.
        account.Outgoing = {.user = QStringLiteral("tester"),
                            .password = QStringLiteral("secret"),
                            .host = QStringLiteral("localhost"),
                            .port = FSink->Port(QStringLiteral("smtp")),
                            .acctype = 0,
                            .secauth = 0,
                            .usetls = 3};
        return account;
    }
    // Asks the server itself in a separate session, because the fake store cannot show what was
    // deleted there. A failed connection or STAT gives -1, which no test can mistake for an empty
    // mailbox.
    static int ServerCount(const char* aUser) {
        plat::TPOP3Client client;
        plat::TProtocolAccount account = Connection(*FDovecot);
        account.Host = QStringLiteral("localhost");
        account.Port = FDovecot->Port(QStringLiteral("pop3"));
        account.User = QString::fromLatin1(aUser);
        account.Password = QStringLiteral("secret");
        int count = -1;
        int64_t size = 0;
        if (client.Connect(account) != plat::TNetError::None ||
            client.Stat(count, size) != plat::TNetError::None)
            return -1;
        // QUIT ends the session in order and releases the lock that a POP3 session holds on the
        // mailbox.
        static_cast<void>(client.Quit());
        return count;
    }

    static inline std::unique_ptr<TServerPeer> FDovecot;
    static inline std::unique_ptr<TServerPeer> FSink;
    static inline QString FStartError;
    TFakeMailServices FServices;
    // Built for each test before SetUp runs, so FDovecot must already point to an object even when
    // its start failed. FServices is declared first and so outlives the worker that is given its
    // address.
    TFetchWorkerMail FFetch {&FServices, Connection(*FDovecot)};
};

TEST_F(FetchWorkerMailTest, APOP3FetchStoresNewMessagesOnceAndSkipsKnownIds) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("uidl"), QStringLiteral("u%1").arg(i), Message(i)));
    ASSERT_TRUE(FFetch.FetchPOP3Messages(Account("uidl"))) << qPrintable(FFetch.LastErrorMessage());
    EXPECT_EQ(FServices.Total, 3);
    EXPECT_EQ(FServices.NewItems, 3);
    ASSERT_EQ(FServices.Stored.size(), 3);
    // The set drops equal ids, so 3 entries mean that each message has an id of its own, on which
    // the second fetch relies.
    QSet<QString> uids;
    for (const TFakeMailServices::TStored& stored : FServices.Stored) {
        EXPECT_EQ(stored.Folder, Inbox);
        EXPECT_EQ(stored.Flags, TFetchWorkerMail::DownloadedFlag);
        EXPECT_EQ(stored.Size, stored.Message.size());
        uids.insert(stored.UID);
    }
    EXPECT_EQ(uids.size(), 3);

    // The second check finds every id stored: nothing new, but the tab still hears of message 1.
    FServices.Notices.clear();
    ASSERT_TRUE(FFetch.FetchPOP3Messages(Account("uidl"))) << qPrintable(FFetch.LastErrorMessage());
    EXPECT_EQ(FServices.Stored.size(), 3);
    EXPECT_EQ(FServices.NewItems, 0);
    EXPECT_EQ(FServices.Notices, (QList<std::pair<int32_t, int32_t>> {{1, Inbox}}));
    EXPECT_EQ(ServerCount("uidl"), 3) << "kept on the server without DelMsgs";
}

TEST_F(FetchWorkerMailTest, WithoutIdsKnownMessagesAreFoundByMessageIdAndSize) {
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("nouidl"), QStringLiteral("n%1").arg(i), Message(i)));
    TFetchWorkerMail::TAccount account = Account("nouidl", "pop3nouidl");
    account.Incoming.usetls = 0;
    account.Incoming.secauth = 2; // CRAM-MD5: the password does not travel
    ASSERT_TRUE(FFetch.FetchPOP3Messages(account)) << qPrintable(FFetch.LastErrorMessage());
    ASSERT_EQ(FServices.Stored.size(), 2);
    // An empty UID shows that the session really gave no ids. The second fetch then has only
    // Message-ID and size to go by.
    EXPECT_TRUE(FServices.Stored.at(0).UID.isEmpty());
    ASSERT_TRUE(FFetch.FetchPOP3Messages(account)) << qPrintable(FFetch.LastErrorMessage());
    EXPECT_EQ(FServices.Stored.size(), 2) << "stored again on the second check";
    EXPECT_EQ(FServices.NewItems, 0);
}

TEST_F(FetchWorkerMailTest, DeletionAfterDownloadAndTheSizeLimit) {
    ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("delete"), QStringLiteral("d1"), Message(1)));
    ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("delete"), QStringLiteral("d2"), Message(2)));
    ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("size"), QStringLiteral("small"), Message(3)));
    ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("size"), QStringLiteral("large"),
                                  Message(4) + QByteArray("x").repeated(2000) + "\r\n"));
    TFetchWorkerMail::TAccount deleting = Account("delete");
    deleting.DelMsgs = true;
    ASSERT_TRUE(FFetch.FetchPOP3Messages(deleting)) << qPrintable(FFetch.LastErrorMessage());
    EXPECT_EQ(FServices.Stored.size(), 2);
    // POP3 removes marked messages only when the session ends with QUIT, so a count of 0 also
    // shows that the fetch ended its session that way.
    EXPECT_EQ(ServerCount("delete"), 0);

    // Dovecot's ids of two users may be equal: they are told apart by the account.
    TFetchWorkerMail::TAccount limited = Account("size");
    limited.ID = AccountID + 1;
    // The two messages lie on either side of the limit: the small one has 120 bytes, the large one
    // 120 + 2000 + 2 = 2122.
    limited.MaxMessageSize = 1000;
    ASSERT_TRUE(FFetch.FetchPOP3Messages(limited)) << qPrintable(FFetch.LastErrorMessage());
    // The store still holds the two messages of the first account, so 3 means that exactly one was
    // added.
    ASSERT_EQ(FServices.Stored.size(), 3);
    EXPECT_TRUE(FServices.Stored.last().Message.contains("body 3"));
    EXPECT_EQ(ServerCount("size"), 2) << "the large message stays on the server";
}

TEST_F(FetchWorkerMailTest, AMissingInboxFailsTheFetchAndStoresNothing) {
    // With a message waiting on the server, an empty store can only come from the failed fetch and
    // not from an empty mailbox.
    ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("login"), QStringLiteral("l1"), Message(1)));
    FServices.InboxID = 0;
    EXPECT_FALSE(FFetch.FetchPOP3Messages(Account("login")));
    EXPECT_TRUE(FServices.Stored.isEmpty());
    EXPECT_FALSE(FFetch.LastErrorMessage().isEmpty());
}

TEST_F(FetchWorkerMailTest, FiltersFileByTheFirstCaseSensitiveMatch) {
    // Holds one trap for each rule below. The recipients are folded before a space and the subject
    // before a tab; unfolded, they read "test, carl@" and "Report for", the tab having become a
    // space. The encoded word decodes to "März", and the body has a line that looks like a header.
    const QByteArray message =
        "From: Ann Example <ann@example.test>\r\nTo: bob@example.test,\r\n carl@example.test"
        "\r\nSubject: Weekly Report\r\n\tfor =?UTF-8?Q?M=C3=A4rz?=\r\n\r\nSubject: not a header\r\n";
    // Field 1 searches the sender, 2 the recipients and 3 the subject. Folder 0 means that no
    // filter matched.
    struct TCase {
        const char* Name;
        QList<TFilterItem> Filters;
        int32_t Folder;
    };
    // In first_of_two_wins both filters match, the second through the lower-case "ann" of the
    // address, so getting 23 and not 24 shows that the order of the list decides.
    const TCase cases[] = {
        {.Name = "subject",
         .Filters = {{.FolderID = 20, .Field = 3, .SearchStr = QStringLiteral("Report")}},
         .Folder = 20},
        {.Name = "subject_other_case",
         .Filters = {{.FolderID = 20, .Field = 3, .SearchStr = QStringLiteral("report")}},
         .Folder = 0},
        {.Name = "sender_name_and_address",
         .Filters = {{.FolderID = 21, .Field = 1, .SearchStr = QStringLiteral("Example <ann@")}},
         .Folder = 21},
        {.Name = "folded_recipients",
         .Filters = {{.FolderID = 22, .Field = 2, .SearchStr = QStringLiteral("carl@")}},
         .Folder = 22},
        {.Name = "across_the_fold",
         .Filters = {{.FolderID = 22, .Field = 2, .SearchStr = QStringLiteral("test, carl@")}},
         .Folder = 22},
        {.Name = "across_a_tab_fold",
         .Filters = {{.FolderID = 28, .Field = 3, .SearchStr = QStringLiteral("Report for")}},
         .Folder = 28},
        {.Name = "encoded_word_decoded",
         .Filters = {{.FolderID = 29, .Field = 3, .SearchStr = QStringLiteral("for März")}},
         .Folder = 29},
        {.Name = "first_of_two_wins",
         .Filters = {{.FolderID = 23, .Field = 3, .SearchStr = QStringLiteral("Weekly")},
                     {.FolderID = 24, .Field = 1, .SearchStr = QStringLiteral("ann")}},
         .Folder = 23},
        {.Name = "body_is_not_header",
         .Filters = {{.FolderID = 25, .Field = 3, .SearchStr = QStringLiteral("not a")}},
         .Folder = 0},
        {.Name = "empty_search",
         .Filters = {{.FolderID = 26, .Field = 3, .SearchStr = QString()}},
         .Folder = 0},
        {.Name = "unknown_field",
         .Filters = {{.FolderID = 27, .Field = 9, .SearchStr = QStringLiteral("Report")}},
         .Folder = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TFetchWorkerMail::ApplyMailFilters(c.Filters, message), c.Folder);
    }
}

TEST_F(FetchWorkerMailTest, LabelRulesSetTheBitOfEveryMatchingRule) {
    const QByteArray message =
        "From: Ann Example <ann@example.test>\r\nTo: bob@example.test\r\nSubject: Weekly Report\r\n\r\n"
        "Subject: not a header\r\n";
    TArticlesFlagsCfgArray rules;
    // Fills all slots first, so the ones not set below hold defined values; the exact mask
    // expected further down shows that they add no bit.
    InitArticlesFlagsCfgArray(rules);
    rules[0] = {.Field = 3, .ImageIdx = 1, .SearchStr = QStringLiteral("Report")};
    rules[2] = {.Field = 3, .ImageIdx = 1, .SearchStr = QStringLiteral("report")}; // letter case counts
    rules[5] = {.Field = 1, .ImageIdx = 1, .SearchStr = QStringLiteral("ann@")};
    rules[7] = {.Field = 2, .ImageIdx = 1, .SearchStr = QStringLiteral("bob")};
    rules[9] = {.Field = 3, .ImageIdx = 1, .SearchStr = QStringLiteral("not a")}; // the body is no header
    rules[11] = {.Field = 4, .ImageIdx = 1, .SearchStr = QStringLiteral("Ann")};  // no such field
    rules[15] = {.Field = 1, .ImageIdx = 1, .SearchStr = QStringLiteral("Example")};
    // Rule n contributes 0x1000 << n, and unlike filters all matching rules count. Rules 0, 5, 7
    // and 15 match, which gives 0x1000 + 0x20000 + 0x80000 + 0x8000000 = 0x80A1000; rules 2, 9 and
    // 11 leave their bits clear.
    EXPECT_EQ(TFetchWorkerMail::LabelFlags(rules, message),
              0x1000U | 0x1000U << 5 | 0x1000U << 7 | 0x1000U << 15);

    // A downloaded message is stored with its label bits beside the download flag.
    ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("labels"), QStringLiteral("labelled"), message));
    TFetchWorkerMail::TAccount account = Account("labels");
    account.FlagsCfg = rules;
    ASSERT_TRUE(FFetch.FetchPOP3Messages(account)) << qPrintable(FFetch.LastErrorMessage());
    ASSERT_EQ(FServices.Stored.size(), 1);
    EXPECT_EQ(FServices.Stored.at(0).Flags,
              TFetchWorkerMail::DownloadedFlag | TFetchWorkerMail::LabelFlags(rules, message));
}

TEST_F(FetchWorkerMailTest, AnIMAPCheckFetchesEachMessageOnceWithItsFlags) {
    // The letters F and S deliver message 2 as flagged and seen, which leaves two of the three
    // unseen.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(FDovecot->Deliver(QStringLiteral("imap"), QStringLiteral("i%1").arg(i), Message(i),
                                      i == 2 ? QStringLiteral("FS") : QString()));
    ASSERT_TRUE(FFetch.CheckIMAPAccount(Account("imap", "imap"))) << qPrintable(FFetch.LastErrorMessage());
    EXPECT_EQ(FServices.NewItems, 3);
    EXPECT_EQ(FServices.MailBoxes, QStringList {QStringLiteral("INBOX")});
    EXPECT_FALSE(FServices.Separator.isEmpty());
    const TIMAPMailBoxStatus status = FServices.MailBoxStatus.value(QStringLiteral("INBOX"));
    EXPECT_EQ(status.Total, 3);
    EXPECT_EQ(status.Unseen, 2);
    // The mailbox is used by this test alone, so its messages have the UIDs 1 to 3 and the next
    // one is 4.
    EXPECT_EQ(status.UIDNext, QStringLiteral("4"));
    EXPECT_FALSE(status.UIDValidity.isEmpty());
    EXPECT_FALSE(status.ReadOnly) << "read-only is the state of the mailbox, not of EXAMINE";
    // 0x2F is the full set 0x3F without 0x10, the bit of \Recent, which a client cannot change.
    EXPECT_EQ(status.ChangeableFlags & 0x2F, 0x2F);
    ASSERT_EQ(FServices.Stored.size(), 3);
    for (const TFakeMailServices::TStored& stored : FServices.Stored) {
        SCOPED_TRACE(qPrintable(stored.UID));
        EXPECT_EQ(stored.Folder, FServices.MailBoxFolders.value(QStringLiteral("INBOX")));
        EXPECT_EQ(stored.Size, stored.Message.size());
        // The second message came flagged and read; \Recent is the server's and is kept as it said.
        const uint32_t kept = stored.Flags & ~0x10U;
        // 0x22 joins 0x02 for flagged and 0x20 for seen. The other two messages must carry nothing
        // beside the download flag.
        EXPECT_EQ(kept, stored.UID == QStringLiteral("2") ? TFetchWorkerMail::DownloadedFlag | 0x22U
                                                          : TFetchWorkerMail::DownloadedFlag);
    }

    // A second check finds every UID stored and fetches nothing again.
    ASSERT_TRUE(FFetch.CheckIMAPAccount(Account("imap", "imap"))) << qPrintable(FFetch.LastErrorMessage());
    EXPECT_EQ(FServices.NewItems, 0);
    EXPECT_EQ(FServices.Stored.size(), 3);
    EXPECT_TRUE(FFetch.CheckAccount(Account("imap", "imap"), SchemeNumber::Imap));
}

// The hub's check of an IMAP account files the INBOX's new mail as the filters say: into a server
// folder on the server, into a local folder whole and then off the server; labels as for POP3.
TEST_F(FetchWorkerMailTest, AnIMAPCheckFilesNewInboxMailByTheFiltersOnTheServerToo) {
    // Only this folder is entered in RemoteFolders below, so a filter to 50 leads to a mailbox on
    // the server and one to 60 to a local folder.
    constexpr int32_t WorkFolder = 50;
    constexpr int32_t KeptFolder = 60;
    const QString user = QStringLiteral("imapfilters");
    ASSERT_TRUE(FDovecot->AddMailbox(user, QStringLiteral("Work")));
    ASSERT_TRUE(FDovecot->Deliver(user, QStringLiteral("f1"), Message(1, "invoice 1")));
    ASSERT_TRUE(FDovecot->Deliver(
        user, QStringLiteral("f2"),
        "From: news@example.test\r\nTo: bob@example.test\r\nSubject: weekly\r\n\r\nbody\r\n"));
    ASSERT_TRUE(FDovecot->Deliver(user, QStringLiteral("f3"), Message(3)));
    FServices.RemoteFolders.insert(WorkFolder, QStringLiteral("Work"));
    TFetchWorkerMail::TAccount account = Account("imapfilters", "imap");
    // Each of the three messages meets exactly one filter: f1 by "invoice" in its subject, f2 by
    // its sender and f3 by the default subject "hello". The result therefore does not depend on
    // the order of the filters.
    account.Filters = {{.FolderID = WorkFolder, .Field = 3, .SearchStr = QStringLiteral("invoice")},
                       {.FolderID = KeptFolder, .Field = 1, .SearchStr = QStringLiteral("news@")},
                       // The Inbox itself: the message stays in the INBOX.
                       {.FolderID = Inbox, .Field = 3, .SearchStr = QStringLiteral("hello")}};
    InitArticlesFlagsCfgArray(account.FlagsCfg);
    account.FlagsCfg[1] = {.Field = 3, .ImageIdx = 1, .SearchStr = QStringLiteral("hello")};
    ASSERT_TRUE(FFetch.CheckIMAPAccount(account)) << qPrintable(FFetch.LastErrorMessage());

    // The mirrored INBOX has a number of its own from 100 upwards. It is not the Inbox folder 10
    // that the third filter names, yet mail filed to 10 has to end up here.
    const int32_t inboxFolder = FServices.MailBoxFolders.value(QStringLiteral("INBOX"));
    QStringList inInbox;
    QStringList inKept;
    for (const TFakeMailServices::TStored& stored : FServices.Stored) {
        const QString subject = QString::fromUtf8(TFetchWorkerMail::HeaderValue(stored.Message, "Subject"));
        if (stored.Folder == inboxFolder) {
            inInbox << subject;
            // Label rule 1 sets 0x1000 << 1 = 0x2000. The mask 0x3000 also covers the bit of rule
            // 0, which has to stay clear.
            EXPECT_EQ(stored.Flags & 0x3000U, 0x2000U) << qPrintable(subject);
        }
        if (stored.Folder == KeptFolder)
            inKept << subject;
    }
    EXPECT_EQ(inInbox, QStringList {QStringLiteral("hello")});
    EXPECT_EQ(inKept, QStringList {QStringLiteral("weekly")});

    // The store cannot show what happened on the server, so a second client looks there. Of three
    // messages delivered to INBOX, one was moved to Work and one was taken off after its download,
    // which leaves one in each mailbox.
    plat::TIMAPClient client;
    plat::TProtocolAccount server = Connection(*FDovecot);
    server.Host = QStringLiteral("localhost");
    server.Port = FDovecot->Port(QStringLiteral("imap"));
    server.User = user;
    server.Password = QStringLiteral("secret");
    ASSERT_EQ(client.Connect(server), plat::TNetError::None) << qPrintable(client.LastError());
    // The checks inside are EXPECT because ASSERT returns without a value and would not compile in
    // a lambda that returns a count.
    const auto count = [&client](const QByteArray& aMailbox) {
        plat::TIMAPMailbox box;
        QList<uint32_t> uids;
        EXPECT_EQ(client.Select(aMailbox, box), plat::TNetError::None);
        EXPECT_EQ(client.UIDSearch("ALL", uids), plat::TNetError::None);
        return uids.size();
    };
    EXPECT_EQ(count("INBOX"), 1);
    EXPECT_EQ(count("Work"), 1);
    static_cast<void>(client.Logout());
}

TEST_F(FetchWorkerMailTest, IMAPFlagsAndAttributesMapToTheStoresBits) {
    // Bits is the number made from Flags, and Kept the names made back from Bits. The way back is
    // not a mirror: the names come in a fixed order and spelling whatever the input was, and
    // \Recent is left out because a client may not set it. So the six flags of 0x3F come back as
    // five names.
    struct TCase {
        const char* Name;
        QList<QByteArray> Flags;
        int32_t Bits;
        QList<QByteArray> Kept;
    };
    const TCase cases[] = {
        {.Name = "none", .Flags = {}, .Bits = 0, .Kept = {}},
        {.Name = "seen_and_flagged_any_case",
         .Flags = {"\\SEEN", "\\flagged"},
         .Bits = 0x22,
         .Kept = {"\\Flagged", "\\Seen"}},
        {.Name = "all",
         .Flags = {"\\Answered", "\\Flagged", "\\Deleted", "\\Draft", "\\Recent", "\\Seen"},
         .Bits = 0x3F,
         .Kept = {"\\Answered", "\\Flagged", "\\Deleted", "\\Draft", "\\Seen"}},
        {.Name = "keywords_and_wildcard_ignored", .Flags = {"$Junk", "\\*", "Seen"}, .Bits = 0, .Kept = {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TFetchWorkerMail::IMAPFlagBits(c.Flags), c.Bits);
        EXPECT_EQ(TFetchWorkerMail::IMAPFlagNames(c.Bits), c.Kept);
    }
    // The label bits above the flags are the store's own.
    EXPECT_EQ(TFetchWorkerMail::IMAPFlagNames(0x1000 | 0x20), QList<QByteArray> {"\\Seen"});

    struct TAttributeCase {
        QList<QByteArray> Attributes;
        int32_t Number;
    };
    const TAttributeCase attributes[] = {
        {.Attributes = {}, .Number = 0},
        {.Attributes = {"\\HasNoChildren"}, .Number = 0},
        {.Attributes = {"\\HasChildren", "\\Noselect"}, .Number = 2},
        {.Attributes = {"\\NoInferiors"}, .Number = 1},
        {.Attributes = {"\\Marked", "\\Noselect"}, .Number = 3},
        {.Attributes = {"\\unmarked"}, .Number = 4},
    };
    for (const TAttributeCase& c : attributes) {
        SCOPED_TRACE(c.Attributes.join(' ').constData());
        EXPECT_EQ(TFetchWorkerMail::IMAPAttribute(c.Attributes), c.Number);
    }
}

TEST_F(FetchWorkerMailTest, ASentMessageReportsProgressInTenPointSteps) {
    QByteArray message = "From: a@example.test\r\nTo: b@example.test\r\nSubject: big\r\n\r\n";
    // Makes the message long enough for progress to rise in steps. Each added line begins with a
    // dot, which SMTP doubles on the way and the receiver takes off again, so the comparison at
    // the end also covers that.
    while (message.size() < 100 * 1024)
        message += ".a line of the long message\r\n";
    // FFetch carries the CA file of the Dovecot peer; sending needs a worker with that of the SMTP
    // peer.
    TFetchWorkerMail fetch(&FServices, Connection(*FSink));
    ASSERT_TRUE(fetch.SendSMTPMessage(Account("login"), "a@example.test", {"b@example.test"}, message))
        << qPrintable(fetch.LastErrorMessage());
    // Must hold before going on: with an empty list the loop would check nothing and last() would
    // have no element to return.
    ASSERT_FALSE(FServices.Statuses.isEmpty());
    for (qsizetype i = 1; i < FServices.Statuses.size(); ++i)
        EXPECT_GE(FServices.Statuses.at(i), FServices.Statuses.at(i - 1) + 10);
    // A step under ten points after the last one is not told, so the end may show less than 100.
    EXPECT_GE(FServices.Statuses.last(), 90);
    EXPECT_LE(FServices.Statuses.last(), 100);
    // The sink lives as long as the suite and the name is fixed, so this relies on no earlier test
    // having sent a message through it.
    QFile stored(FSink->Path(QStringLiteral("mail/1.eml")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Only the end is compared, so lines that the receiver puts in front of the message do not
    // matter.
    EXPECT_TRUE(stored.readAll().endsWith(message));
}

TEST_F(FetchWorkerMailTest, RefusedLoginsFailWithTheServersReasonAndNoPassword) {
    TFetchWorkerMail::TAccount wrong = Account("login");
    wrong.Incoming.password = QStringLiteral("wrong-password");
    EXPECT_FALSE(FFetch.CheckAccount(wrong, SchemeNumber::Pop));
    EXPECT_TRUE(FFetch.LastErrorMessage().contains(QStringLiteral("login")))
        << qPrintable(FFetch.LastErrorMessage());
    // The message is meant for display, so it must name the reason without repeating the password
    // that was tried.
    EXPECT_FALSE(FFetch.LastErrorMessage().contains(QStringLiteral("wrong-password")));
    // The password is right this time, so the failure comes from the connection and the error has
    // to name TLS.
    EXPECT_FALSE(FFetch.FetchPOP3Messages(Account("login", "pop3strip")));
    EXPECT_TRUE(FFetch.LastErrorMessage().contains(QStringLiteral("TLS")))
        << qPrintable(FFetch.LastErrorMessage());
}

// A listener on a free loopback port that takes connections and never says a word.
class TSilentServer {
public:
    TSilentServer() {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system choose a free one;
        // getsockname then reads back which it was.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // Each call runs only if the one before it succeeded. After a failure FPort stays 0, which
        // the test checks before it connects.
        if (FSocket >= 0 && ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(FSocket, 1) == 0 &&
            ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            FPort = ntohs(address.sin_port);
    }
    ~TSilentServer() {
        if (FAccepted >= 0)
            ::close(FAccepted);
        if (FSocket >= 0)
            ::close(FSocket);
    }
    // A copy would close the same sockets a second time.
    TSilentServer(const TSilentServer&) = delete;
    TSilentServer& operator=(const TSilentServer&) = delete;

    [[nodiscard]] uint16_t Port() const { return FPort; }
    // Blocks until a client connected.
    [[nodiscard]] bool Accept() {
        FAccepted = ::accept(FSocket, nullptr, nullptr);
        return FAccepted >= 0;
    }

private:
    int FSocket = -1;
    // Stays open until the server is destroyed. Closing it earlier would end the client's wait by
    // itself and hide whether the abort works.
    int FAccepted = -1;
    uint16_t FPort = 0;
};

TEST_F(FetchWorkerMailTest, AbortEndsASessionThatWaitsForTheServer) {
    struct TCase {
        const char* Name;
        int32_t Scheme;
    };
    const TCase cases[] = {
        {.Name = "POP3", .Scheme = SchemeNumber::Pop},
        {.Name = "IMAP", .Scheme = SchemeNumber::Imap},
        {.Name = "SMTP", .Scheme = SchemeNumber::Smtp},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new listener for each scheme, so no connection of an earlier round can be accepted in
        // its place.
        TSilentServer server;
        ASSERT_NE(server.Port(), 0);
        plat::TProtocolAccount connection;
        // Far longer than the test may take: only the abort can end the wait for the greeting.
        connection.ReadTimeoutMs = 600000;
        TFetchWorkerMail fetch(&FServices, connection);
        TFetchWorkerMail::TAccount account = Account("login");
        // Both directions lead to the silent server, so the session meets it whether the scheme
        // uses the incoming or the outgoing half. The address is numeric because the server
        // listens on IPv4 only, while "localhost" may resolve to IPv6 first.
        account.Incoming.host = account.Outgoing.host = QStringLiteral("127.0.0.1");
        account.Incoming.port = account.Outgoing.port = server.Port();
        account.Incoming.acctype = c.Scheme == SchemeNumber::Imap ? 1 : 0;
        // Starts as true, so only a failure returned by the session can turn it false. The
        // session's thread writes it and this thread reads it after the join, which makes a lock
        // unnecessary.
        bool checked = true;
        std::thread session([&] { checked = fetch.CheckAccount(account, c.Scheme); });
        // Kept and asserted only after the join: a failing ASSERT returns at once, and destroying
        // a thread that was not joined ends the whole program. Waiting here also makes sure that
        // the abort meets a session that is already connected.
        const bool accepted = server.Accept();
        // The session is registered before it connects, so the abort finds it.
        fetch.Abort();
        session.join();
        ASSERT_TRUE(accepted);
        EXPECT_FALSE(checked);
        EXPECT_FALSE(fetch.LastErrorMessage().isEmpty());
    }
}

} // namespace
