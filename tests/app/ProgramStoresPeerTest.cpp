// The program's mail and news stores filled by the whole hub (pending list, download dispatcher,
// fetch worker) from Dovecot and INN on loopback: many messages and headers in one fetch, read back
// from the stores' files; an IMAP account mirrored and changed with the server in step.
#include <algorithm>
#include <memory>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "ServerPeer.h"
#include "app/ProgramMailStore.h"
#include "app/ProgramNewsStore.h"
#include "app/ProgramStoreThread.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/EmailConfig.h"
#include "FakeMainWindowCore.h"
#include "platform/net/CertificateCheck.h"
#include "platform/net/NNTPClient.h"
#include "platform/net/IMAPClient.h"
#include "resources/EmailCheckerResourceElement.h"
#include "resources/EmailResourceElement.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Messages are numbered 1 to this count, and the mail test also looks for the subject "bulk 1000"
// by its literal text, so a new value has to change there too.
constexpr int MailCount = 1000;
// Posts go out as header 1 to header 5000 into one group. The news test expects the highest
// article number to equal this count, which holds only if the group starts empty.
constexpr int HeaderCount = 5000;
// Article i of this loop is number i * 1000, so 3 reads articles 1000, 2000 and 3000. The product
// must not pass HeaderCount.
constexpr int ArticlesRead = 3;
// Only keeps a broken test from hanging.
constexpr int LimitMs = 240000;

// A request that tells the test when its owners would be told it is over.
template <class TBase> class TObserved final : public TBase {
public:
    using TBase::TBase;
    // The base class finishes first and the flag is raised last, so a test that sees FDone finds
    // the status and the response text already settled.
    void OwnerSetCompleted() override {
        TBase::OwnerSetCompleted();
        FDone = true;
    }
    // Gives false when LimitMs runs out first, which is why callers assert on it before they look
    // at the result.
    [[nodiscard]] bool WaitDone() {
        return SpinUntil([this] { return FDone.load(); }, LimitMs);
    }

private:
    // Atomic because the completion may come from another thread than the waiting one. Nothing
    // sets it back to false, so one object serves one request.
    std::atomic<bool> FDone {false};
};

// The Subject header of a raw message.
QByteArray SubjectOf(const QByteArray& aMessage) {
    // The leading line break keeps the match at the start of a header line. It is 11 characters
    // long with "Subject: ", so in "A: b\r\nSubject: hi\r\n" the match is at 4, the text starts at
    // 15, the next '\r' is at 17 and the length is 17 - 4 - 11 = 2. A Subject on the very first
    // line is not found and gives an empty result.
    const qsizetype at = aMessage.indexOf("\r\nSubject: ");
    return at < 0 ? QByteArray() : aMessage.mid(at + 11, aMessage.indexOf('\r', at + 11) - at - 11);
}

// Builds the record that makes the hub accept a test server's certificate. The PEM marker lines
// are dropped and the base64 lines joined, so the file is expected to hold a single certificate.
plat::TCertificateCheck Accepted(const QString& aPEMFile) {
    QFile file(aPEMFile);
    QByteArray base64;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.startsWith("-----"))
                base64 += line.trimmed();
    plat::TCertificateCheck check;
    // Has to be the same name that the accounts and the news address below use as their host.
    check.Host = u"localhost"_s;
    // The hash is taken over the decoded binary certificate, not over its PEM text.
    check.Fingerprint = QCryptographicHash::hash(QByteArray::fromBase64(base64), QCryptographicHash::Sha256);
    return check;
}

// Servers, hub and data folder are started once and shared by the whole suite. Tests therefore
// keep apart by using their own server user or news group and their own store file, and each one
// attaches its store to the hub and detaches it again.
class ProgramStoresPeerTest : public ::testing::Test {
protected:
    // Each start step runs only if the one before it left StartError empty, so the first failure's
    // text is the one that is kept. SetUp then reports it for each test.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Dovecot = std::make_unique<TServerPeer>();
        // The users named here are the ones the tests deliver to and log in as; a test with a new
        // user needs it added to this list.
        StartError =
            Dovecot->Start(TestPath(DOVECOT_PEER_SCRIPT), {u"thousand"_s, u"mirrored"_s, u"unreadable"_s});
        INN = std::make_unique<TServerPeer>();
        if (StartError.isEmpty())
            StartError = INN->Start(TestPath(INN_PEER_SCRIPT));
        if (StartError.isEmpty())
            StartError = StartHub();
    }
    // The hub goes first because it was given a raw pointer to Core and its thread factory was
    // built from Folder. The servers follow once no hub thread can be talking to them, and the
    // lookup lists, made first, go last. Data is left to the end of the process, when its folder
    // is removed.
    static void TearDownTestSuite() {
        Hub.reset();
        Core.reset();
        Folder.reset();
        INN.reset();
        Dovecot.reset();
        Tables.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so no body works with a hub that
    // did not start.
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << qPrintable(StartError); }
    // The stores are locals of the tests. A failed ASSERT returns before the test's own detaching
    // line, so both are detached here too and the next test starts without them.
    void TearDown() override {
        Hub->SetFetchMailStore(nullptr);
        Hub->SetFetchNewsStore(nullptr);
    }

    // Returns an empty text on success and otherwise the reason, which becomes StartError. The
    // order matters: the data folder gives the key mode, and both are needed to build the hub's
    // threads.
    static QString StartHub() {
        Data = std::make_unique<QTemporaryDir>();
        TInstallationEnvironment environment;
        environment.ProgramFolder = Data->filePath(u"program"_s);
        environment.LocalAppDataFolder = Data->filePath(u"data"_s);
        Folder = std::make_unique<TDataFolder>(environment);
        // The same Keys go to the hub's threads and to every store the tests open, so all of them
        // work with one mode and one key file.
        Keys.Mode = Folder->Mode();
        Keys.ProtectionKeyFile = Data->filePath(u"protection.key"_s);
        Core = std::make_unique<TFakeMainWindowCore>();
        Hub = std::make_unique<TDownloadManager>(Core.get(),
                                                 std::make_unique<TSelectedHubThreadFactory>(
                                                     *Folder, Keys,
                                                     [](THubThread aThread) {
                                                         // Picks two of the hub's threads, the download
                                                         // dispatcher and the task dispatcher.
                                                         return aThread == THubThread::htDownloadDispatcher ||
                                                                aThread == THubThread::htTaskDispatcher;
                                                     }),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        // The wait ends on any status other than starting, so a start that fails is told at once
        // and apart from one that hangs.
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }))
            return u"the hub did not start"_s;
        if (Hub->Status() != TDownloadManager::DMSTATUS_READY)
            return u"the hub failed to start"_s;
        // Done once the hub is ready and before any test connects, since the mail and news servers
        // are both reached under the name localhost with certificates of their own.
        for (const TServerPeer* peer : {Dovecot.get(), INN.get()}) {
            const plat::TCertificateCheck check = Accepted(peer->CAFile());
            static_cast<void>(Hub->Cert_SetVerified(check));
        }
        return {};
    }

    // Every test writes into the one shared folder, so two tests that open the same kind of store
    // need different file names, as the "unreadable-" and "imap-" prefixes give them.
    [[nodiscard]] QString StorePath(const QString& aName) const { return Data->filePath(aName); }

    static inline std::unique_ptr<TScopedLookupLists> Tables;
    static inline std::unique_ptr<TServerPeer> Dovecot;
    static inline std::unique_ptr<TServerPeer> INN;
    static inline std::unique_ptr<QTemporaryDir> Data;
    static inline std::unique_ptr<TDataFolder> Folder;
    static inline TStoredPasswordKeys Keys;
    static inline std::unique_ptr<TFakeMainWindowCore> Core;
    static inline std::unique_ptr<TDownloadManager> Hub;
    // Empty means that the servers and the hub are all running.
    static inline QString StartError;
};

} // namespace

// Covers the POP3 path from end to end: the account is written by one store object, the hub
// fetches through a second one, and a third reads the file back.
TEST_F(ProgramStoresPeerTest, AThousandMessagesReachTheMailStoreOnce) {
    for (int i = 1; i <= MailCount; ++i)
        ASSERT_TRUE(Dovecot->Deliver(u"thousand"_s, u"m%1"_s.arg(i), TestMessage(i, "bulk")));
    const QString path = StorePath(TEmailDBThread::FileName());
    TEmailConfig account;
    {
        // The account as the account editor stores it.
        TProgramStoreThread<TEmailDBThread> editor(path, Keys);
        ASSERT_TRUE(SpinUntil([&] { return editor.Ready(); }));
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Bulk"_s;
        accounts[0].Config.Address = u"thousand@example.test"_s;
        accounts[0].Config.Incoming = {.user = u"thousand"_s,
                                       .password = u"secret"_s,
                                       .host = u"localhost"_s,
                                       .port = Dovecot->Port(u"pop3"_s),
                                       .acctype = TEmailConfig::AccountPOP3,
                                       .secauth = 0,
                                       .usetls = 2};
        ASSERT_TRUE(editor.Store().SetAccounts(accounts));
        // Copied only after SetAccounts, because the test never sets account.ID itself and every
        // folder lookup below depends on it. The editor then goes out of scope before the fetching
        // store opens the same file.
        account = accounts[0].Config;
    }
    TProgramMailStore store(path, Keys);
    // The store opens its file on its own thread, so the lookup is repeated until it gives a real
    // ID. That also shows that the store has found the account and its inbox.
    ASSERT_TRUE(
        SpinUntil([&] { return store.EMAIL_GetFolderID(account.ID, TEmailDBThread::FolderInbox) > 0; }));
    const int32_t inbox = store.EMAIL_GetFolderID(account.ID, TEmailDBThread::FolderInbox);
    Hub->SetFetchMailStore(&store);

    // The second round must add nothing: the counts below are taken after both and still have to
    // be 1000.
    for (int round = 0; round < 2; ++round) {
        // A new request for each round, since a finished one would make WaitDone return at once.
        TObserved<TEmailResourceElement> check(Hub->GetNextResourceID());
        check.SetConfig(account);
        ASSERT_TRUE(Hub->EMAIL_CheckAccount(&check));
        ASSERT_TRUE(check.WaitDone());
        EXPECT_EQ(check.Status(), TResourceElement::OK) << qPrintable(check.ResponseText());
    }
    Hub->SetFetchMailStore(nullptr);

    // Read back through the store as the mail tab does: every message once, whole.
    TProgramStoreThread<TEmailDBThread> reader(path, Keys);
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    std::vector<int32_t> ids;
    ASSERT_TRUE(reader.Store().GetMsgIDs(inbox, ids));
    // Row count and distinct subjects are checked together. One message stored twice and another
    // lost would still give 1000 rows, but only 999 subjects.
    EXPECT_EQ(ids.size(), static_cast<size_t>(MailCount));
    std::vector<TEmailHeaderInfo> headers;
    ASSERT_TRUE(reader.Store().GetHeaders(inbox, 0x40 | 0x1, {}, headers));
    QSet<QString> subjects;
    for (const TEmailHeaderInfo& h : headers)
        subjects.insert(h.Subject);
    EXPECT_EQ(subjects.size(), MailCount);
    EXPECT_TRUE(subjects.contains(u"bulk 1"_s) && subjects.contains(u"bulk 1000"_s));
    TArticle last;
    int32_t signature = 0;
    // POP3 ends a message with a line that holds a single dot, so a body line starting with a dot
    // shows whether the text was cut short there.
    ASSERT_TRUE(reader.Store().GetMessage(ids.back(), last, false, signature));
    EXPECT_TRUE(last.ViewerText().contains(u"line that starts with a dot"_s));
}

// A mailbox where two messages are no readable messages: every message arrives, those two as text,
// and the server keeps none of them, as the account asks.
TEST_F(ProgramStoresPeerTest, APOP3MailboxWithUnreadableMessagesDeliversEveryOne) {
    // The second message contains a zero byte, at which a plain string conversion would stop. Its
    // length is therefore given: 14 for "Subject broken", 2 for the line break, 3 control bytes, 5
    // for " junk" and 2 more, 26 in all.
    const QByteArray unreadable[] = {"a body without any header\r\nsecond line\r\n",
                                     QByteArray("Subject broken\r\n\0\1\2 junk\r\n", 26)};
    // The unreadable messages stand between readable ones, so a fetch that gave up at a2 or a3
    // would show by the missing "after" messages.
    ASSERT_TRUE(Dovecot->Deliver(u"unreadable"_s, u"a1"_s, TestMessage(1, "before")));
    ASSERT_TRUE(Dovecot->Deliver(u"unreadable"_s, u"a2"_s, unreadable[0]));
    ASSERT_TRUE(Dovecot->Deliver(u"unreadable"_s, u"a3"_s, unreadable[1]));
    for (int i = 4; i <= 6; ++i)
        ASSERT_TRUE(Dovecot->Deliver(u"unreadable"_s, u"a%1"_s.arg(i), TestMessage(i, "after")));
    const QString path = StorePath(u"unreadable-"_s + TEmailDBThread::FileName());
    TEmailConfig account;
    {
        TProgramStoreThread<TEmailDBThread> editor(path, Keys);
        ASSERT_TRUE(SpinUntil([&] { return editor.Ready(); }));
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Odd"_s;
        accounts[0].Config.Address = u"unreadable@example.test"_s;
        accounts[0].Config.Incoming = {.user = u"unreadable"_s,
                                       .password = u"secret"_s,
                                       .host = u"localhost"_s,
                                       .port = Dovecot->Port(u"pop3"_s),
                                       .acctype = TEmailConfig::AccountPOP3,
                                       .secauth = 0,
                                       .usetls = 2};
        ASSERT_TRUE(editor.Store().SetAccounts(accounts));
        account = accounts[0].Config;
    }
    // The test does not set this itself. The empty mailbox expected at the end depends on it, so a
    // changed default fails here and not there.
    ASSERT_TRUE(account.DelMsgs);
    TProgramMailStore store(path, Keys);
    ASSERT_TRUE(
        SpinUntil([&] { return store.EMAIL_GetFolderID(account.ID, TEmailDBThread::FolderInbox) > 0; }));
    const int32_t inbox = store.EMAIL_GetFolderID(account.ID, TEmailDBThread::FolderInbox);
    Hub->SetFetchMailStore(&store);
    TObserved<TEmailResourceElement> check(Hub->GetNextResourceID());
    check.SetConfig(account);
    ASSERT_TRUE(Hub->EMAIL_CheckAccount(&check));
    ASSERT_TRUE(check.WaitDone());
    EXPECT_EQ(check.Status(), TResourceElement::OK) << qPrintable(check.ResponseText());
    Hub->SetFetchMailStore(nullptr);

    TProgramStoreThread<TEmailDBThread> reader(path, Keys);
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    std::vector<TEmailHeaderInfo> headers;
    ASSERT_TRUE(reader.Store().GetHeaders(inbox, 0, {}, headers));
    // A list and not a set, because both unreadable messages get the same subject and each has to
    // be counted.
    QStringList subjects;
    for (const TEmailHeaderInfo& h : headers)
        subjects << h.Subject;
    subjects.sort();
    const QString kept = QString::fromLatin1(TArticle::UnreadableSubject);
    // Sorting removes the order of arrival from the comparison. The expected list holds as long as
    // the substitute subject sorts before "after".
    EXPECT_EQ(subjects, (QStringList {kept, kept, u"after 4"_s, u"after 5"_s, u"after 6"_s, u"before 1"_s}));
    for (const TEmailHeaderInfo& h : headers) {
        if (h.Subject != kept)
            continue;
        TArticle message;
        int32_t signature = 0;
        ASSERT_TRUE(reader.Store().GetMessage(h.ID, message, false, signature));
        const QByteArray bytes = message.SaveToBytes();
        // Only the end is compared, which leaves room for headers put in front of the original
        // bytes. Those bytes themselves must be unchanged, the zero byte included.
        EXPECT_TRUE(bytes.endsWith(unreadable[0]) || bytes.endsWith(unreadable[1]));
    }
    // A Maildir keeps messages not yet picked up in new and the others in cur, so only both being
    // empty shows that the server kept none.
    EXPECT_TRUE(QDir(Dovecot->Path(u"home/unreadable/Maildir/cur"_s)).isEmpty());
    EXPECT_TRUE(QDir(Dovecot->Path(u"home/unreadable/Maildir/new"_s)).isEmpty());
}

namespace {

// The mailboxes of the IMAP account and how many messages each gets.
struct TMailBoxFill {
    // The server's own name for the mailbox, with a dot between the levels.
    QString Name;
    int Count;
};
// The counts add up to 1000, the number of new items the first check has to report. Work comes
// before its child Work.Old, so the parent is created first.
const TMailBoxFill MailBoxFills[] = {{u"INBOX"_s, 600}, {u"Work"_s, 300}, {u"Work.Old"_s, 100}};

// What the server holds in a mailbox: each message's UID with its flags and subject.
struct TServerMessage {
    QList<QByteArray> Flags;
    QByteArray Subject;
};
// Asks the server over a connection of its own, past the hub and the store, so the answer does not
// depend on the code under test. EXAMINE opens the mailbox read-only, so looking does not mark
// messages as read. An empty map may also mean that the connection failed.
QMap<uint32_t, TServerMessage> ServerMailBox(const TServerPeer& aPeer, const QByteArray& aName) {
    plat::TIMAPClient client;
    plat::TIMAPMailbox box;
    QMap<uint32_t, TServerMessage> messages;
    if (client.Connect(TestAccount(aPeer, "imap", "mirrored")) != plat::TNetError::None ||
        client.Examine(aName, box) != plat::TNetError::None)
        return messages;
    // The range covers every UID in the mailbox, and the callback returns true so that the fetch
    // goes on to the next message.
    static_cast<void>(client.UIDFetch("1:*", true, [&](const plat::TIMAPMessage& aMessage) {
        messages.insert(aMessage.UID, {aMessage.Flags, SubjectOf(aMessage.Content)});
        return true;
    }));
    static_cast<void>(client.Logout());
    return messages;
}

} // namespace

// Mirrors three mailboxes, then makes each kind of change through the hub and compares the server
// with the store after it. The steps build on each other: later counts include the earlier move
// and deletion.
TEST_F(ProgramStoresPeerTest, AnIMAPAccountsMailBoxesAreMirroredAndChangedWithTheServerInStep) {
    // Runs on across the mailboxes: INBOX gets 0 to 599, Work 600 to 899 and Work.Old 900 to 999.
    // Each subject is thus unique, and message 7, the one delivered as read, lies in the INBOX.
    int number = 0;
    for (const TMailBoxFill& fill : MailBoxFills) {
        // The INBOX exists for every IMAP user, so only the others have to be created.
        if (fill.Name != u"INBOX"_s) {
            ASSERT_TRUE(Dovecot->AddMailbox(u"mirrored"_s, fill.Name));
        }
        for (int i = 1; i <= fill.Count; ++i, ++number)
            ASSERT_TRUE(Dovecot->Deliver(u"mirrored"_s, u"s%1"_s.arg(number), TestMessage(number, "mirrored"),
                                         number == 7 ? u"S"_s : QString(),
                                         fill.Name == u"INBOX"_s ? QString() : fill.Name));
    }
    const QString path = StorePath(u"imap-"_s + TEmailDBThread::FileName());
    // Stays open for the whole test beside the store the hub writes through, so what it reads has
    // gone through the shared file.
    TProgramStoreThread<TEmailDBThread> reader(path, Keys);
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    TEmailDBThread& stored = reader.Store();
    std::vector<TMailAccount> accounts(1);
    accounts[0].Config.Name = u"Mirrored"_s;
    accounts[0].Config.Address = u"mirrored@example.test"_s;
    accounts[0].Config.Incoming = {.user = u"mirrored"_s,
                                   .password = u"secret"_s,
                                   .host = u"localhost"_s,
                                   .port = Dovecot->Port(u"imap"_s),
                                   .acctype = TEmailConfig::AccountIMAP,
                                   .secauth = 0,
                                   .usetls = 2};
    ASSERT_TRUE(stored.SetAccounts(accounts));
    const TEmailConfig account = accounts[0].Config;
    // A folder of a mailbox the server no longer has.
    const int32_t inbox = stored.GetFolderID(account.ID, TEmailDBThread::FolderInbox);
    // No such mailbox is created on the server, so the first check has to deal with this folder.
    ASSERT_TRUE(stored.AddFolder(inbox, account.ID, u"Gone"_s));

    TProgramMailStore store(path, Keys);
    ASSERT_TRUE(
        SpinUntil([&] { return store.EMAIL_GetFolderID(account.ID, TEmailDBThread::FolderInbox) > 0; }));
    Hub->SetFetchMailStore(&store);
    // Runs one check to its end and returns how many new messages it reported. It uses EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    const auto check = [&] {
        TObserved<TEmailCheckerResourceElement> request(Hub->GetNextResourceID());
        request.SetConfig(account);
        EXPECT_TRUE(Hub->EMAIL_CheckAccount(&request));
        EXPECT_TRUE(request.WaitDone());
        EXPECT_EQ(request.Status(), TResourceElement::OK) << qPrintable(request.ResponseText());
        return request.NewItems();
    };
    // Returns an empty text on success. The added space keeps a refusal different from success
    // even if the response text is empty.
    const auto change = [&](const TIMAPMessageChange& aChange) {
        TObserved<TEmailResourceElement> request(Hub->GetNextResourceID());
        request.SetConfig(account);
        request.SetIMAPChange(aChange);
        EXPECT_TRUE(Hub->EMAIL_ChangeIMAPMessage(&request));
        EXPECT_TRUE(request.WaitDone());
        return request.Status() == TResourceElement::OK ? QString() : request.ResponseText() + u" "_s;
    };
    const auto folderOf = [&](const QString& aMailBox) {
        return stored.GetIMAPSubFolderID(account.ID, aMailBox, u"."_s);
    };
    // Rows without Used are left out, so the counts below are of used rows only.
    const auto headersOf = [&](const QString& aMailBox) {
        std::vector<TEmailHeaderInfo> headers;
        EXPECT_TRUE(stored.GetHeaders(folderOf(aMailBox), 0, {}, headers));
        std::erase_if(headers, [](const TEmailHeaderInfo& aHeader) { return !aHeader.Used; });
        return headers;
    };

    ASSERT_EQ(check(), 1000U);
    for (const TMailBoxFill& fill : MailBoxFills) {
        SCOPED_TRACE(qPrintable(fill.Name));
        const std::vector<TEmailHeaderInfo> headers = headersOf(fill.Name);
        ASSERT_EQ(std::ssize(headers), fill.Count);
        // UIDs are unique only within one mailbox, so the set is started afresh for each.
        QSet<QString> uids;
        for (const TEmailHeaderInfo& header : headers)
            uids.insert(header.UID);
        EXPECT_EQ(uids.size(), fill.Count);
    }
    // The mailbox Work.Old is the folder Old inside the folder Work inside the Inbox.
    QString name;
    ASSERT_TRUE(stored.GetFolderName(folderOf(u"Work.Old"_s), name));
    EXPECT_EQ(name, u"Old"_s);
    EXPECT_TRUE(stored.FolderHasFlagParent(account.ID, folderOf(u"Work.Old"_s), TEmailDBThread::FolderInbox));
    // The folder is no longer found among the mirrored mailboxes, but the lines below find it
    // under Archived: it is moved away, not deleted.
    EXPECT_EQ(folderOf(u"Gone"_s), 0);
    std::vector<TEmailFolder> folders;
    ASSERT_TRUE(stored.GetFolders(folders, account.ID));
    const auto gone = std::ranges::find(folders, u"Gone"_s, &TEmailFolder::name);
    ASSERT_NE(gone, folders.end());
    EXPECT_EQ(gone->parentid, stored.GetFolderID(account.ID, TEmailDBThread::FolderArchived));
    // The message delivered read is stored read, and whole.
    const std::vector<TEmailHeaderInfo> work = headersOf(u"Work"_s);
    // This list and the one for Work are taken before any change. Later steps use their IDs and
    // old UIDs to find the same messages again.
    const std::vector<TEmailHeaderInfo> inboxHeaders = headersOf(u"INBOX"_s);
    const auto read = std::ranges::find(inboxHeaders, u"mirrored 7"_s, &TEmailHeaderInfo::Subject);
    ASSERT_NE(read, inboxHeaders.end());
    EXPECT_NE(read->Flags & TEmailDBThread::FlagRead, 0);
    TArticle whole;
    int32_t signature = 0;
    ASSERT_TRUE(stored.GetMessage(work.back().ID, whole, false, signature));
    EXPECT_TRUE(whole.ViewerText().contains(u"line that starts with a dot"_s));

    // Nothing changed on the server: a second check fetches nothing.
    EXPECT_EQ(check(), 0U);

    // Read and flagged, on the server and then in the store.
    const TEmailHeaderInfo flagged = inboxHeaders.front();
    // Flags is the complete new value and not a difference, so the message's present bits are
    // combined with the new ones.
    ASSERT_EQ(change({.Kind = TIMAPMessageChange::TKind::Flags,
                      .MessageID = flagged.ID,
                      .Flags = flagged.Flags | 0x22}),
              QString());
    int32_t flags = 0;
    // Read again from the store, because the step after this one starts from these flags.
    ASSERT_TRUE(stored.GetMessageFlags(flagged.ID, flags));
    EXPECT_EQ(flags & 0x22, 0x22);
    QMap<uint32_t, TServerMessage> server = ServerMailBox(*Dovecot, "INBOX");
    // The store keeps the UID as text and the server map is keyed by number. A missing UID yields
    // an entry without flags, so it fails the check.
    EXPECT_TRUE(server.value(flagged.UID.toUInt()).Flags.contains("\\Seen"));
    EXPECT_TRUE(server.value(flagged.UID.toUInt()).Flags.contains("\\Flagged"));
    // And unread again: only the read flag goes.
    ASSERT_EQ(
        change({.Kind = TIMAPMessageChange::TKind::Flags, .MessageID = flagged.ID, .Flags = flags & ~0x20}),
        QString());
    // The earlier map is a snapshot, so the mailbox has to be fetched again to see the change.
    server = ServerMailBox(*Dovecot, "INBOX");
    EXPECT_EQ(server.value(flagged.UID.toUInt()).Flags.contains("\\Seen"), false);
    EXPECT_TRUE(server.value(flagged.UID.toUInt()).Flags.contains("\\Flagged"));

    // Moved from the INBOX to Work: the stored row follows with the UID the server gave it.
    const TEmailHeaderInfo moved = inboxHeaders.back();
    ASSERT_EQ(change({.Kind = TIMAPMessageChange::TKind::Move,
                      .MessageID = moved.ID,
                      .Destination = folderOf(u"Work"_s)}),
              QString());
    QString newUID;
    int32_t folder = 0;
    bool hasMessage = false;
    // Looked up by the old row ID: the row survives the move, while folder and UID are new.
    ASSERT_TRUE(stored.GetMessageUID(moved.ID, newUID, folder, flags, hasMessage));
    EXPECT_EQ(folder, folderOf(u"Work"_s));
    // The message text is still stored after the move.
    EXPECT_TRUE(hasMessage);
    EXPECT_FALSE(ServerMailBox(*Dovecot, "INBOX").contains(moved.UID.toUInt()));
    // The new UID alone could belong to any message in Work, so the subject confirms that it is
    // the moved one.
    EXPECT_EQ(ServerMailBox(*Dovecot, "Work").value(newUID.toUInt()).Subject, moved.Subject.toUtf8());

    // Deleted and expunged.
    const TEmailHeaderInfo deleted = headersOf(u"Work.Old"_s).front();
    ASSERT_EQ(change({.Kind = TIMAPMessageChange::TKind::Delete, .MessageID = deleted.ID}), QString());
    // The lookup by ID has to fail now, as the row itself is gone from the store.
    EXPECT_FALSE(stored.GetMessageUID(deleted.ID, newUID, folder, flags, hasMessage));
    server = ServerMailBox(*Dovecot, "Work.Old");
    EXPECT_EQ(server.size(), 99);
    EXPECT_FALSE(server.contains(deleted.UID.toUInt()));

    // A message of no mailbox, or a move out of the account's mailboxes, is refused and changes
    // nothing on either side.
    EXPECT_NE(change({.Kind = TIMAPMessageChange::TKind::Move,
                      .MessageID = work.front().ID,
                      .Destination = stored.GetFolderID(account.ID, TEmailDBThread::FolderTrash)}),
              QString());
    // This message comes from the list of Work taken before the move, so it is one that was there
    // from the start.
    ASSERT_TRUE(stored.GetMessageUID(work.front().ID, newUID, folder, flags, hasMessage));
    EXPECT_EQ(folder, folderOf(u"Work"_s));
    EXPECT_TRUE(ServerMailBox(*Dovecot, "Work").contains(work.front().UID.toUInt()));

    // The server and the store agree: a third check fetches nothing, the moved message included.
    EXPECT_EQ(check(), 0U);
    // One message moved from INBOX to Work and one was deleted from Work.Old: 600 - 1, 300 + 1 and
    // 100 - 1.
    EXPECT_EQ(std::ssize(headersOf(u"INBOX"_s)), 599);
    EXPECT_EQ(std::ssize(headersOf(u"Work"_s)), 301);
    EXPECT_EQ(std::ssize(headersOf(u"Work.Old"_s)), 99);
    Hub->SetFetchMailStore(nullptr);
}

TEST_F(ProgramStoresPeerTest, AGroupsHeadersAndSomeArticlesReachTheNewsStore) {
    {
        // The posting connection lives in its own block and is closed before the hub connects.
        plat::TNNTPClient poster;
        ASSERT_EQ(poster.Connect(TestAccount(*INN, "nntp", "")), plat::TNetError::None)
            << qPrintable(poster.LastError());
        // Posted one after another into an empty group, post i becomes article number i. The
        // article reads below rely on this when they pair number 1000 with the ID h1000.
        for (int i = 1; i <= HeaderCount; ++i) {
            const QByteArray n = QByteArray::number(i);
            ASSERT_EQ(
                poster.Post("From: Poster <poster@example.test>\r\nNewsgroups: test.one\r\nSubject: header " +
                            n + "\r\nMessage-ID: <h" + n + "@example.test>\r\n\r\nbody " + n + "\r\n"),
                plat::TNetError::None)
                << i << qPrintable(poster.LastError());
        }
    }
    TProgramNewsStore store(StorePath(TNNTPDBThread::FileName()), Keys);
    ASSERT_TRUE(SpinUntil([&] { return store.Ready(); }));
    // The group as the subscription editor stores it from the server's list.
    ASSERT_GT(store.Store().StoreServer(u"localhost"_s, INN->Port(u"nntp"_s), {}, {}), 0);
    std::vector<TNewsgroupInfo> list(1);
    list[0].FNewsgroup = u"test.one"_s;
    ASSERT_TRUE(store.Store().UpdateServerDate(u"localhost"_s, 0, list));
    // Read only after UpdateServerDate, since the test does not fill in FID itself.
    const int32_t group = list[0].FID;
    ASSERT_TRUE(store.Store().SetNewsgroupSubscribed(group, true, false));
    Hub->SetFetchNewsStore(&store);

    const QString address = u"nntp://localhost:%1/test.one"_s.arg(INN->Port(u"nntp"_s));
    TObserved<TNNTPHeadersResourceElement> headers(Hub->GetNextResourceID());
    ASSERT_TRUE(Hub->NNTP_LoadHeaders(address, &headers, group, false));
    ASSERT_TRUE(headers.WaitDone());
    EXPECT_EQ(headers.Status(), TResourceElement::OK) << qPrintable(headers.ResponseText());

    std::vector<TNNTPArticleHeader> stored;
    ASSERT_TRUE(store.Store().GetHeaders(group, stored, 0x01));
    ASSERT_EQ(stored.size(), static_cast<size_t>(HeaderCount));
    QSet<QString> ids;
    for (const TNNTPArticleHeader& h : stored)
        ids.insert(h.MessageID);
    // As with the mail, the row count and the distinct IDs together show that each header is there
    // exactly once.
    EXPECT_EQ(ids.size(), HeaderCount);
    EXPECT_EQ(store.Store().MaxArticleNumber(group), HeaderCount);
    EXPECT_NE(store.Store().GetNewsgroupDate(group), 0);

    // A second fetch finds nothing new.
    TObserved<TNNTPHeadersResourceElement> again(Hub->GetNextResourceID());
    ASSERT_TRUE(Hub->NNTP_LoadHeaders(address, &again, group, false));
    ASSERT_TRUE(again.WaitDone());
    // The vector still holds the first result, so GetHeaders has to replace its contents; adding
    // to them would give 10000.
    ASSERT_TRUE(store.Store().GetHeaders(group, stored, 0));
    EXPECT_EQ(stored.size(), static_cast<size_t>(HeaderCount));

    for (int i = 1; i <= ArticlesRead; ++i) {
        const QString messageID = u"<h%1@example.test>"_s.arg(i * 1000);
        TObserved<TNNTPArticleResourceElement> article(Hub->GetNextResourceID());
        // The article is asked for by its number in the group, but stored and read back by its
        // Message-ID.
        ASSERT_TRUE(Hub->NNTP_LoadArticle(address + u"/%1"_s.arg(i * 1000), &article, group));
        ASSERT_TRUE(article.WaitDone());
        ASSERT_EQ(article.Status(), TResourceElement::OK) << qPrintable(article.ResponseText());
        QByteArray bytes;
        ASSERT_TRUE(article.CopyToArticle(bytes));
        // The test passes the fetched bytes to the store itself, then reads the article back to
        // compare the body.
        ASSERT_TRUE(store.NNTP_StoreArticle(group, messageID, bytes));
        TArticle read;
        ASSERT_TRUE(store.Store().GetArticle(group, messageID, read));
        EXPECT_TRUE(read.ViewerText().contains(u"body %1"_s.arg(i * 1000))) << qPrintable(read.ViewerText());
        TNNTPArticleHeader header;
        ASSERT_TRUE(store.Store().GetHeader(group, messageID, header));
        // Comparing with the full mask requires both bits; a plain non-zero test would pass with
        // only one of them set.
        EXPECT_EQ(header.Flags & (TNNTPDBThread::FlagRead | 0x80), TNNTPDBThread::FlagRead | 0x80);
    }
    // Detached before the local store is destroyed, so the hub keeps no pointer to it.
    Hub->SetFetchNewsStore(nullptr);
}
