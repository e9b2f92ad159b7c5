/*
 * Runs an IMAP account thread against a real Dovecot and compares three views of the outcome: the
 * replies the tab gets, the rows in the local store, and what a second IMAP client sees on the
 * server. One Dovecot serves the whole suite, while store, services and tab are new for each test,
 * so changes on the server outlast a test and the tests that change a mailbox have users of their
 * own. A test delivers mail, adds the account, starts the thread and posts requests, waiting for
 * each answer before it looks at the results. The last two tests talk to a scripted peer instead.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include "IMAPThreadFixture.h"
#include "MailTestAccounts.h"
#include "mail/workers/IMAPSearchRecord.h"
#include "mail/workers/MailWorkerMessages.h"
#include "platform/net/IMAPClient.h"
#include "resources/EmailResourceElement.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace MailWorkerMsg;
using namespace Qt::StringLiterals;
using TReply = TFakeMailWorkerTab::TReply;

namespace {

// Dovecot is started with these users, so a test that needs a mailbox of its own must add its name
// here. The filter test takes two, one for each of its runs.
const char* const Users[] = {"check", "modes", "reset",   "flags",   "toggle",  "folders", "moves",
                             "certs", "large", "filters", "filterh", "offline", "movedel"};

// A figure of this process from /proc/self/status ("VmRSS", "VmHWM"), in KiB; -1 when unread.
int64_t StatusKiB(const QByteArray& aName) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon keeps a longer name with the same beginning from matching. For a line "VmRSS:
    // 1234 kB" the name and colon are cut off, the rest is trimmed, and the first word gives 1234.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(aName + ':'))
            return line.mid(aName.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the process's peak resident size anew at its present size.
bool ResetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray Message(int aNumber, const QByteArray& aSubject = "alpha") {
    return "From: a@example.test\r\nTo: b@example.test\r\nSubject: " + aSubject + ' ' +
           QByteArray::number(aNumber) + "\r\nMessage-ID: <w" + QByteArray::number(aNumber) +
           "@example.test>\r\n\r\nbody " + QByteArray::number(aNumber) + "\r\n";
}

class IMAPThreadTest : public ::testing::Test {
protected:
    // Runs once before the first test. An error is kept in FStartError instead of being asserted
    // here, and each SetUp reports it, so no test runs on a server that did not start.
    static void SetUpTestSuite() {
        FPeer = std::make_unique<TServerPeer>();
        QStringList users;
        for (const char* user : Users)
            users << QString::fromLatin1(user);
        FStartError = FPeer->Start(TestPath(DOVECOT_PEER_SCRIPT), users);
    }
    static void TearDownTestSuite() { FPeer.reset(); }

    void SetUp() override {
        ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError);
        const QString storeError = Mail.StartStore();
        ASSERT_TRUE(storeError.isEmpty()) << qPrintable(storeError);
        // Built after the store, to which it keeps a reference, and given the peer's CA file so
        // that its certificate verifies without a question to the tab.
        Services = std::make_unique<TTestIMAPServices>(*Mail.Store);
        Services->CAFile = FPeer->CAFile();
    }
    void TearDown() override {
        // The thread uses the services and the tab, so it is stopped before either goes. The store
        // inside Mail is destroyed later, with the fixture's members.
        Thread.reset();
        Services.reset();
    }

    // Starts the thread with Mail.Account as it is now, so an account must have been added and its
    // rules set before the call. Tests that restart reset Thread first; the assignment alone would
    // create the new thread while the old one still runs.
    void StartThread() { Thread = TIMAPThread::StartFor(Mail.Account, &Tab, *Services); }

    // Posts a request and waits for its answer: aReply or the failure notice; the answer seen.
    TReply Ask(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam, plat::UINT aReply,
               int aLimitMs = 30000) {
        // Taken before the post, so an answer left over from an earlier request cannot be mistaken
        // for this one.
        const size_t before = Tab.Replies.size();
        EXPECT_TRUE(Thread->PostRequest(aMsg, aWParam, aLParam));
        // After a timeout this all-zero reply is returned, which equals no answer the tests
        // expect.
        TReply answer {0, 0, 0};
        EXPECT_TRUE(SpinUntil(
            [&] {
                // Progress and connection notices in between are passed over. A failure notice
                // ends the wait as well, so a failed request shows its reason at once instead of
                // running into the time limit.
                for (size_t i = before; i < Tab.Replies.size(); ++i)
                    if (Tab.Replies[i].Msg == aReply || Tab.Replies[i].Msg == FailedReply) {
                        answer = Tab.Replies[i];
                        return true;
                    }
                return false;
            },
            aLimitMs));
        return answer;
    }
    // The usual success reply: the account's id as WParam, unless another value is given, and 0 as
    // LParam.
    TReply Ok(plat::UINT aReply, plat::WPARAM aWParam = 0) {
        return {aReply, aWParam == 0 ? static_cast<plat::WPARAM>(Mail.Account.Config.ID) : aWParam, 0};
    }
    // Connects the account's thread and mirrors its mailboxes.
    void Connect() {
        // The request toggles, so this must be called while the thread is not connected; an LParam
        // of 1 in the answer says that it is connected now.
        ASSERT_EQ(Ask(ToggleConnection, 0, 0, ConnectionToggled),
                  (TReply {ConnectionToggled, static_cast<plat::WPARAM>(Mail.Account.Config.ID), 1}))
            << qPrintable(Tab.ResponseText);
        // The local folders that mirror mailboxes come from this listing, so MailboxFolder can
        // find them only once it, or a check, has run.
        ASSERT_EQ(Ask(ListMailBoxes, 0, 0, MailBoxesListed), Ok(MailBoxesListed))
            << qPrintable(Tab.ResponseText);
    }
    TReply LoadFolder(int32_t aFolder) {
        return Ask(LoadHeaders, static_cast<plat::WPARAM>(aFolder), Mail.Account.Config.ID, HeadersLoaded);
    }
    // Makes the tab's selection aRow of aFolder, as a click on it does.
    void Choose(int32_t aFolder, const TEmailHeaderInfo& aRow) {
        // The same message is named twice: by UID for the server and by ID for the store.
        Tab.SelectedFolder = aFolder;
        Tab.SelectedUIDs = {aRow.UID};
        Tab.Selection = {aRow.ID};
    }
    // Another client of the same user.
    static void OtherClient(plat::TIMAPClient& aClient, const char* aUser) {
        ASSERT_EQ(aClient.Connect(TestAccount(*FPeer, "imap", aUser)), plat::TNetError::None)
            << qPrintable(aClient.LastError());
    }
    // Asks the server over a new connection each time, so the result does not depend on what the
    // account's thread or the store believes.
    static QList<uint32_t> ServerUIDs(const char* aUser, const QByteArray& aMailbox,
                                      const QByteArray& aCriteria) {
        plat::TIMAPClient client;
        OtherClient(client, aUser);
        plat::TIMAPMailbox box;
        QList<uint32_t> uids;
        EXPECT_EQ(client.Select(aMailbox, box), plat::TNetError::None);
        EXPECT_EQ(client.UIDSearch(aCriteria, uids), plat::TNetError::None);
        static_cast<void>(client.Logout());
        return uids;
    }
    static QStringList ServerMailboxes(const char* aUser) {
        plat::TIMAPClient client;
        OtherClient(client, aUser);
        QList<plat::TIMAPFolder> folders;
        EXPECT_EQ(client.ListFolders(folders), plat::TNetError::None);
        static_cast<void>(client.Logout());
        // Names are decoded from their form on the wire and sorted, so comparisons do not depend
        // on the order in which the server lists them.
        QStringList names;
        for (const plat::TIMAPFolder& folder : folders)
            names << plat::DecodeMailboxName(folder.Name);
        names.sort();
        return names;
    }

    static inline std::unique_ptr<TServerPeer> FPeer;
    static inline QString FStartError;
    // Declared before the services and the thread, so it is destroyed after them and the store
    // outlives its users.
    TIMAPAccountFixture Mail;
    std::unique_ptr<TTestIMAPServices> Services;
    TFakeMailWorkerTab Tab;
    std::unique_ptr<TIMAPThread> Thread;
};

TEST_F(IMAPThreadTest, ACheckStoresTheInboxWholeWithMatchingProgressAndMarksNothingSeen) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("check"), QStringLiteral("c%1").arg(i), Message(i)));
    // Delivered with the flag S, so it is already seen on the server: one read message among three
    // unread ones.
    ASSERT_TRUE(
        FPeer->Deliver(QStringLiteral("check"), QStringLiteral("c4"), Message(4), QStringLiteral("S")));
    ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("check"), false), 0);
    StartThread();
    const int32_t account = Mail.Account.Config.ID;

    // No connection was made before; the check opens one and closes it again, which the two
    // ConnectionState notices below record.
    ASSERT_EQ(Ask(CheckAccounts, 0, 0, AccountChecked), Ok(AccountChecked)) << qPrintable(Tab.ResponseText);
    const int32_t inbox = Mail.MailboxFolder(QStringLiteral("INBOX"));
    ASSERT_GT(inbox, 0);
    const plat::WPARAM key = TEmailResourceElement::PackAccountFolder(account, inbox);
    // The whole reply list is compared, so the order and number of the notices are fixed too:
    // connected, four to come, four stored, disconnected, checked.
    std::vector<TReply> expected {{ConnectionState, static_cast<plat::WPARAM>(account), 1},
                                  {DownloadTotal, static_cast<plat::WPARAM>(account), 4}};
    // One notice for the stored batch, its position the messages stored.
    expected.push_back({NewMessageAvailable, key, 4});
    expected.push_back({ConnectionState, static_cast<plat::WPARAM>(account), 0});
    expected.push_back(Ok(AccountChecked));
    EXPECT_EQ(Tab.Replies, expected);

    const std::vector<TEmailHeaderInfo> rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), 4U);
    int read = 0;
    for (const TEmailHeaderInfo& row : rows) {
        EXPECT_NE(row.Flags & TEmailDBThread::FlagBody, 0) << qPrintable(row.Subject);
        read += (row.Flags & TEmailDBThread::FlagRead) != 0 ? 1 : 0;
    }
    // Only the message delivered as seen may be read in the store.
    EXPECT_EQ(read, 1);
    // Downloading is not reading: the server keeps three unseen.
    EXPECT_EQ(ServerUIDs("check", "INBOX", "UNSEEN").size(), 3);
    EXPECT_FALSE(Thread->Connected());

    // Nothing new: no download, nothing stored twice.
    Tab.Replies.clear();
    // The second check finds the stored UIDs, so it must announce no download and leave the count
    // at four.
    ASSERT_EQ(Ask(CheckAccounts, 0, 0, AccountChecked), Ok(AccountChecked));
    for (const TReply& reply : Tab.Replies)
        EXPECT_NE(reply.Msg, DownloadTotal);
    EXPECT_EQ(Mail.Headers(inbox).size(), 4U);
}

// Loads the same five messages in five ways, from the account's own setting or from a custom
// download that the tab hands over. Each row expects certain subjects and either bodies for all of
// them or for none.
TEST_F(IMAPThreadTest, EachDownloadKindStoresWhatItAsksFor) {
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("modes"), QStringLiteral("m%1").arg(i), Message(i)));
    const auto record = [](TIMAPSearchRecord::TKey aKey, const QString& aText) {
        return TIMAPSearchRecord {aKey, aText, 0};
    };
    // A custom download overrides the account's setting: the two most recent come as headers
    // although that account asks for whole messages.
    const struct {
        const char* Name;
        bool HeadersOnly;
        std::optional<TIMAPCustomDownload> Custom;
        QStringList Subjects;
        bool Whole;
    } rows[] = {
        {"whole messages",
         false,
         std::nullopt,
         {u"alpha 1"_s, u"alpha 2"_s, u"alpha 3"_s, u"alpha 4"_s, u"alpha 5"_s},
         true},
        {"headers only",
         true,
         std::nullopt,
         {u"alpha 1"_s, u"alpha 2"_s, u"alpha 3"_s, u"alpha 4"_s, u"alpha 5"_s},
         false},
        {"the two most recent",
         false,
         TIMAPCustomDownload {false, 2, {}, true},
         {u"alpha 4"_s, u"alpha 5"_s},
         false},
        {"by subject, whole",
         false,
         TIMAPCustomDownload {
             false, -1, {record(TIMAPSearchRecord::TKey::Subject, QStringLiteral("alpha 3"))}, false},
         {u"alpha 3"_s},
         true},
        {"a text that tries to add criteria",
         false,
         TIMAPCustomDownload {
             false, -1, {record(TIMAPSearchRecord::TKey::Subject, QStringLiteral("x\" OR ALL \"\\"))}, true},
         {},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // A new account of the same user: a store of its own for this download.
        ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("modes"), row.HeadersOnly), 0);
        // The old thread belongs to the account of the previous row, so it goes before its replies
        // are cleared and a new one starts.
        Thread.reset();
        Tab.Replies.clear();
        StartThread();
        Connect();
        // Set after connecting, so that the LoadHeaders request is the one to take it.
        if (row.Custom)
            Tab.Custom = std::make_unique<TIMAPCustomDownload>(*row.Custom);
        const int32_t inbox = Mail.MailboxFolder(QStringLiteral("INBOX"));
        ASSERT_EQ(LoadFolder(inbox),
                  (TReply {HeadersLoaded, static_cast<plat::WPARAM>(inbox), Mail.Account.Config.ID}))
            << qPrintable(Tab.ResponseText);
        QStringList subjects;
        for (const TEmailHeaderInfo& header : Mail.Headers(inbox)) {
            subjects.append(header.Subject);
            EXPECT_EQ((header.Flags & TEmailDBThread::FlagBody) != 0, row.Whole)
                << qPrintable(header.Subject);
        }
        subjects.sort();
        // For the text with quotes and OR ALL the list must be empty: escaped, it is a subject
        // that no message has. Had its quote ended the string, ALL would have brought the five
        // messages.
        EXPECT_EQ(subjects, row.Subjects);
        // The custom download is taken once.
        EXPECT_EQ(Tab.Custom, nullptr);
    }
}

TEST_F(IMAPThreadTest, ARenumberedMailboxLosesItsOldRowsAndIsDownloadedAgain) {
    ASSERT_TRUE(FPeer->AddMailbox(QStringLiteral("reset"), QStringLiteral("Work")));
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("reset"), QStringLiteral("r%1").arg(i), Message(i),
                                   QString(), QStringLiteral("Work")));
    ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("reset"), false), 0);
    StartThread();
    Connect();
    // The local folder keeps this id while the mailbox behind it is replaced, so the same id is
    // loaded again below.
    const int32_t work = Mail.MailboxFolder(QStringLiteral("Work"));
    ASSERT_EQ(LoadFolder(work).Msg, HeadersLoaded);
    ASSERT_EQ(Mail.Headers(work).size(), 2U);

    plat::TIMAPClient other;
    OtherClient(other, "reset");
    // A mailbox deleted and made again under its name gets a new UIDVALIDITY. Old UIDs then say
    // nothing about the new messages, even where the numbers are equal.
    ASSERT_EQ(other.DeleteMailbox("Work"), plat::TNetError::None);
    ASSERT_EQ(other.CreateMailbox("Work"), plat::TNetError::None);
    ASSERT_EQ(other.Append("Work", {}, Message(9, "renumbered")), plat::TNetError::None);
    static_cast<void>(other.Logout());

    ASSERT_EQ(LoadFolder(work).Msg, HeadersLoaded) << qPrintable(Tab.ResponseText);
    const std::vector<TEmailHeaderInfo> rows = Mail.Headers(work);
    // Two rows before and one now: the old rows are gone, and the new message was not taken for
    // one of them.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].Subject, QStringLiteral("renumbered 9"));
}

// A folder whose UID SEARCH answer is over 100 KB: the check stores all of it, and a later click
// takes the server's flag changes into the stored rows without downloading anything again.
TEST_F(IMAPThreadTest, AFolderOfTwentyThousandMessagesSyncsAndAClickKeepsItInStep) {
    constexpr int Count = 20000;
    for (int i = 1; i <= Count; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("large"), QStringLiteral("g%1").arg(i), Message(i)));
    // Headers only, so the test measures the handling of many UIDs and not the transfer of bodies.
    ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("large"), true), 0);
    StartThread();
    Connect();
    const int32_t inbox = Mail.MailboxFolder(QStringLiteral("INBOX"));
    ASSERT_GT(inbox, 0);
    // Goes through Ask directly because the first download may need more than the 30 seconds
    // LoadFolder allows.
    ASSERT_EQ(
        Ask(LoadHeaders, static_cast<plat::WPARAM>(inbox), Mail.Account.Config.ID, HeadersLoaded, 120000),
        (TReply {HeadersLoaded, static_cast<plat::WPARAM>(inbox), Mail.Account.Config.ID}))
        << qPrintable(Tab.ResponseText);
    std::vector<TEmailHeaderInfo> rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), static_cast<size_t>(Count));
    // The row count alone would not show one message stored twice while another is missing, so the
    // UIDs must also be 20000 different ones.
    QSet<QString> uids;
    for (const TEmailHeaderInfo& row : rows)
        uids.insert(row.UID);
    EXPECT_EQ(uids.size(), Count);

    plat::TIMAPClient other;
    OtherClient(other, "large");
    plat::TIMAPMailbox box;
    ASSERT_EQ(other.Select("INBOX", box), plat::TNetError::None);
    // UIDs in a new mailbox count up from 1, so this range marks exactly 100 messages as seen.
    ASSERT_EQ(other.UIDStore("1:100", true, {"\\Seen"}), plat::TNetError::None);
    static_cast<void>(other.Logout());

    Tab.Replies.clear();
    ASSERT_EQ(LoadFolder(inbox).Msg, HeadersLoaded) << qPrintable(Tab.ResponseText);
    // A flag change must not lead to a download, so no total may be announced.
    for (const TReply& reply : Tab.Replies)
        EXPECT_NE(reply.Msg, DownloadTotal);
    rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), static_cast<size_t>(Count));
    int read = 0;
    for (const TEmailHeaderInfo& row : rows)
        read += (row.Flags & TEmailDBThread::FlagRead) != 0 ? 1 : 0;
    EXPECT_EQ(read, 100);
}

TEST_F(IMAPThreadTest, FlagsAnotherClientSetAreSeenOnTheNextDownload) {
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("flags"), QStringLiteral("f%1").arg(i), Message(i)));
    ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("flags"), true), 0);
    StartThread();
    Connect();
    const int32_t inbox = Mail.MailboxFolder(QStringLiteral("INBOX"));
    ASSERT_EQ(LoadFolder(inbox).Msg, HeadersLoaded);
    std::vector<TEmailHeaderInfo> rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), 2U);
    // A label of the program's own, which the server's flags must not touch.
    ASSERT_TRUE(Mail.Store->SetMessageFlags(rows[0].ID, rows[0].Flags | 0x1000));

    plat::TIMAPClient other;
    OtherClient(other, "flags");
    plat::TIMAPMailbox box;
    ASSERT_EQ(other.Select("INBOX", box), plat::TNetError::None);
    // The two rows get different flags, so flags assigned to the wrong message would show.
    ASSERT_EQ(other.UIDStore(rows[0].UID.toUtf8(), true, {"\\Flagged"}), plat::TNetError::None);
    ASSERT_EQ(other.UIDStore(rows[1].UID.toUtf8(), true, {"\\Seen"}), plat::TNetError::None);
    static_cast<void>(other.Logout());

    ASSERT_EQ(LoadFolder(inbox).Msg, HeadersLoaded);
    int32_t first = 0;
    int32_t second = 0;
    ASSERT_TRUE(Mail.Store->GetMessageFlags(rows[0].ID, first));
    ASSERT_TRUE(Mail.Store->GetMessageFlags(rows[1].ID, second));
    // The mask 0x3F takes the low six bits together, so the flagged message must have that one
    // state and not be read as well. The label is tested apart from them.
    EXPECT_EQ(first & 0x3F, 0x2);
    EXPECT_NE(first & 0x1000, 0);
    EXPECT_EQ(second & 0x3F, TEmailDBThread::FlagRead);
}

// Toggles three messages in different states, where store and server disagree about the third, and
// expects both sides to agree afterwards.
TEST_F(IMAPThreadTest, TogglingTheReadStateLeavesStoreAndServerAlike) {
    ASSERT_TRUE(FPeer->Deliver(u"toggle"_s, u"t1"_s, Message(1)));
    ASSERT_TRUE(FPeer->Deliver(u"toggle"_s, u"t2"_s, Message(2), u"S"_s));
    ASSERT_TRUE(FPeer->Deliver(u"toggle"_s, u"t3"_s, Message(3)));
    ASSERT_GT(Mail.AddAccount(*FPeer, u"toggle"_s, true), 0);
    StartThread();
    Connect();
    const int32_t inbox = Mail.MailboxFolder(u"INBOX"_s);
    ASSERT_EQ(LoadFolder(inbox).Msg, HeadersLoaded);
    std::vector<TEmailHeaderInfo> rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), 3U);
    // Sorted by subject, so index 0 is "alpha 1", index 1 "alpha 2" and index 2 "alpha 3" whatever
    // order the store returned.
    std::sort(rows.begin(), rows.end(),
              [](const auto& aLeft, const auto& aRight) { return aLeft.Subject < aRight.Subject; });
    // The third was read here while the server did not hear of it.
    ASSERT_TRUE(Mail.Store->SetMessageFlags(rows[2].ID, rows[2].Flags | TEmailDBThread::FlagRead));

    Tab.SelectedFolder = inbox;
    Tab.SelectedUIDs = {rows[0].UID, rows[1].UID, rows[2].UID};
    Tab.Selection = {rows[0].ID, rows[1].ID, rows[2].ID};
    // One request covers the three messages: they are taken from the tab's selection, and the
    // request itself names just the account.
    ASSERT_EQ(Ask(ToggleFlag, static_cast<plat::WPARAM>(Mail.Account.Config.ID), KeepListFlags, FlagToggled),
              Ok(FlagToggled))
        << qPrintable(Tab.ResponseText);
    std::vector<bool> read;
    for (const TEmailHeaderInfo& row : rows) {
        int32_t flags = 0;
        ASSERT_TRUE(Mail.Store->GetMessageFlags(row.ID, flags));
        read.push_back((flags & TEmailDBThread::FlagRead) != 0);
    }
    // The store's state decides the direction. The first goes from unread to read, the second from
    // read to unread, and the third, read in the store alone, to unread as well.
    EXPECT_EQ(read, (std::vector<bool> {true, false, false}));
    // On the server the second lost its seen flag and the third did not gain one, so the first is
    // the only one left.
    EXPECT_EQ(ServerUIDs("toggle", "INBOX", "SEEN"), (QList<uint32_t> {rows[0].UID.toUInt()}));
}

// Takes one folder through its life and compares the server's mailbox list after each step.
TEST_F(IMAPThreadTest, FoldersAreMadeRenamedMovedAndDeletedOnTheServerToo) {
    ASSERT_TRUE(FPeer->AddMailbox(QStringLiteral("folders"), QStringLiteral("Work")));
    ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("folders"), true), 0);
    StartThread();
    Connect();
    const int32_t account = Mail.Account.Config.ID;
    // The account's Inbox folder, found by its type, is the parent of the mirrored mailboxes; the
    // mailbox INBOX is a folder below it.
    const int32_t inbox = Mail.FolderOfType(TEmailDBThread::FolderInbox);
    const int32_t work = Mail.MailboxFolder(QStringLiteral("Work"));
    ASSERT_GT(work, 0);

    // Below the Inbox, where the mailboxes are mirrored: the tab names it "Added".
    ASSERT_EQ(Ask(AddFolder, static_cast<plat::WPARAM>(inbox), account, FolderAdded), Ok(FolderAdded))
        << qPrintable(Tab.ResponseText);
    EXPECT_EQ(ServerMailboxes("folders"), (QStringList {u"Added"_s, u"INBOX"_s, u"Work"_s}));
    // This id is used for the rename, the move and the deletion, so it must stay the same while
    // the mailbox name behind it changes.
    const int32_t added = Mail.MailboxFolder(QStringLiteral("Added"));
    ASSERT_GT(added, 0);

    // Renamed to the tab's "New name".
    ASSERT_EQ(Ask(RenameFolder, static_cast<plat::WPARAM>(added), account, FolderRenamed), Ok(FolderRenamed))
        << qPrintable(Tab.ResponseText);
    EXPECT_EQ(ServerMailboxes("folders"), (QStringList {u"INBOX"_s, u"New name"_s, u"Work"_s}));

    // For a move the LParam is the new parent folder, where the other folder requests carry the
    // account.
    ASSERT_EQ(Ask(MoveFolder, static_cast<plat::WPARAM>(added), work, FolderMoved), Ok(FolderMoved))
        << qPrintable(Tab.ResponseText);
    EXPECT_EQ(ServerMailboxes("folders"), (QStringList {u"INBOX"_s, u"Work"_s, u"Work.New name"_s}));
    // The mailbox's name now contains its parent, joined by the separator, yet it leads to the
    // same local folder.
    EXPECT_EQ(Mail.MailboxFolder(QStringLiteral("Work.New name")), added);

    ASSERT_EQ(Ask(DeleteFolder, static_cast<plat::WPARAM>(added), account, FolderDeleted), Ok(FolderDeleted))
        << qPrintable(Tab.ResponseText);
    EXPECT_EQ(ServerMailboxes("folders"), (QStringList {u"INBOX"_s, u"Work"_s}));
    // The lookup gives 0 once the folder is gone from the store as well.
    EXPECT_EQ(Mail.MailboxFolder(QStringLiteral("Work.New name")), 0);

    // A folder of the account's top level stays local.
    ASSERT_EQ(Ask(AddFolder, TopLevelParent, account, FolderAdded), Ok(FolderAdded));
    EXPECT_EQ(ServerMailboxes("folders"), (QStringList {u"INBOX"_s, u"Work"_s}));
}

TEST_F(IMAPThreadTest, MovesBetweenServerAndStoreLoseNothing) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("moves"), QStringLiteral("v%1").arg(i), Message(i)));
    ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("moves"), true), 0);
    StartThread();
    Connect();
    const int32_t inbox = Mail.MailboxFolder(QStringLiteral("INBOX"));
    const int32_t trash = Mail.FolderOfType(TEmailDBThread::FolderTrash);
    ASSERT_EQ(LoadFolder(inbox).Msg, HeadersLoaded);
    std::vector<TEmailHeaderInfo> rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), 3U);

    // Two header-only rows to the local Trash: their bodies come along before the server lets go.
    Tab.SelectedFolder = inbox;
    Tab.SelectedUIDs = {rows[0].UID, rows[1].UID};
    Tab.Selection = {rows[0].ID, rows[1].ID};
    // The request names the first row and the source folder; the tab's selection supplies both
    // messages.
    ASSERT_EQ(Ask(TrashMessages, static_cast<plat::WPARAM>(rows[0].ID), inbox, MessagesTrashed),
              Ok(MessagesTrashed))
        << qPrintable(Tab.ResponseText);
    const std::vector<TEmailHeaderInfo> trashed = Mail.Headers(trash);
    ASSERT_EQ(trashed.size(), 2U);
    for (const TEmailHeaderInfo& row : trashed) {
        EXPECT_NE(row.Flags & TEmailDBThread::FlagBody, 0);
        TArticle article;
        int32_t signature = 0;
        // The flags show that a body should be there; reading the message and finding its text
        // shows that it really was stored.
        ASSERT_TRUE(Mail.Store->GetMessage(row.ID, article, false, signature));
        EXPECT_TRUE(article.SaveToBytes().contains("body ")) << qPrintable(row.Subject);
    }
    // Three were delivered and two moved away, so server and store both keep one.
    EXPECT_EQ(ServerUIDs("moves", "INBOX", "ALL").size(), 1);
    EXPECT_EQ(Mail.Headers(inbox).size(), 1U);

    // And back to the server: appended there, gone from the Trash.
    Tab.SelectedFolder = trash;
    // The Trash is a local folder here, so the rows are named by their store ids alone and no UIDs
    // are given.
    Tab.SelectedUIDs = {};
    Tab.Selection = {trashed[0].ID, trashed[1].ID};
    ASSERT_EQ(Ask(MoveMessages, static_cast<plat::WPARAM>(trashed[0].ID), inbox, MessagesMoved),
              Ok(MessagesMoved))
        << qPrintable(Tab.ResponseText);
    // The one that stayed and the two appended make three again.
    EXPECT_EQ(ServerUIDs("moves", "INBOX", "ALL").size(), 3);
    EXPECT_TRUE(Mail.Headers(trash).empty());
}

// A filter to a server folder, one to a local folder and a label rule: applied to the new mail of
// the INBOX at a check without a connection (whole messages) and at a click while connected
// (headers only); the server holds each message where the filters put it.
TEST_F(IMAPThreadTest, FiltersAndLabelRulesFileNewMailOnTheServerToo) {
    // Each run has its own user, so the second begins with empty mailboxes.
    const struct {
        const char* User;
        bool HeadersOnly;
        bool Connected;
    } rows[] = {{"filters", false, false}, {"filterh", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.User);
        const QString user = QString::fromLatin1(row.User);
        ASSERT_TRUE(FPeer->AddMailbox(user, u"Work"_s));
        ASSERT_GT(Mail.AddAccount(*FPeer, user, row.HeadersOnly), 0);
        const int32_t account = Mail.Account.Config.ID;
        ASSERT_TRUE(Mail.Store->AddFolder(TEmailDBThread::RootParent, account, u"Kept"_s));
        // AddFolder returns no id, so the new folder is searched by name among the direct children
        // of the account's root.
        std::vector<int32_t> top;
        ASSERT_TRUE(Mail.Store->GetSubFolderIDs(Mail.FolderOfType(TEmailDBThread::FolderRoot), top));
        int32_t kept = 0;
        for (const int32_t id : top) {
            QString name;
            if (Mail.Store->GetFolderName(id, name) && name == u"Kept"_s)
                kept = id;
        }
        ASSERT_GT(kept, 0);
        // The mailboxes mirrored first, so that a filter can name one.
        Thread.reset();
        StartThread();
        Connect();
        // Toggled off again: the mailboxes are mirrored now, and the thread can be replaced.
        ASSERT_EQ(Ask(ToggleConnection, 0, 0, ConnectionToggled).LParam, 0);
        const int32_t work = Mail.MailboxFolder(u"Work"_s);
        ASSERT_GT(work, 0);

        TFilterItem toWork;
        toWork.AccountID = account;
        toWork.Field = 3;
        toWork.SearchStr = u"invoice"_s;
        toWork.FolderID = work;
        // Copied from the first filter for its account id; field, text and target are then
        // replaced.
        TFilterItem toKept = toWork;
        toKept.Field = 1;
        toKept.SearchStr = u"news@example.test"_s;
        toKept.FolderID = kept;
        // The rules are set on the fixture's copy of the account and not stored, so they take
        // effect through the thread started from that copy below.
        Mail.Account.Config.Filters = {toWork, toKept};
        // Label slots 0 and 1 appear as the bits 0x1000 and 0x2000 in the flags checked below.
        Mail.Account.Config.FlagsCfg[0].Field = 3;
        Mail.Account.Config.FlagsCfg[0].SearchStr = u"invoice"_s;
        Mail.Account.Config.FlagsCfg[1].Field = 3;
        Mail.Account.Config.FlagsCfg[1].SearchStr = u"alpha"_s;
        Thread.reset();
        StartThread();
        // Delivered after the rules are in place, so all three are new mail to the thread that
        // applies them: one for Work, one for Kept and one that no filter matches.
        ASSERT_TRUE(FPeer->Deliver(user, u"a1"_s, Message(1, "invoice")));
        ASSERT_TRUE(FPeer->Deliver(
            user, u"a2"_s,
            "From: news@example.test\r\nTo: b@example.test\r\nSubject: weekly 2\r\n\r\nbody 2\r\n"));
        ASSERT_TRUE(FPeer->Deliver(user, u"a3"_s, Message(3)));

        const int32_t inbox = Mail.MailboxFolder(u"INBOX"_s);
        if (row.Connected) {
            Connect();
            ASSERT_EQ(LoadFolder(inbox), (TReply {HeadersLoaded, static_cast<plat::WPARAM>(inbox), account}))
                << qPrintable(Tab.ResponseText);
        } else {
            ASSERT_EQ(Ask(CheckAccounts, 0, 0, AccountChecked), Ok(AccountChecked))
                << qPrintable(Tab.ResponseText);
        }
        const std::vector<TEmailHeaderInfo> inboxRows = Mail.Headers(inbox);
        ASSERT_EQ(inboxRows.size(), 1U);
        EXPECT_EQ(inboxRows[0].Subject, u"alpha 3"_s);
        // The mask covers both label bits, so the result 0x2000 means that the second label is set
        // and the first is not.
        EXPECT_EQ(inboxRows[0].Flags & 0x3000, 0x2000);
        const std::vector<TEmailHeaderInfo> keptRows = Mail.Headers(kept);
        ASSERT_EQ(keptRows.size(), 1U);
        EXPECT_EQ(keptRows[0].Subject, u"weekly 2"_s);
        // Kept whole before the server let it go.
        EXPECT_NE(keptRows[0].Flags & TEmailDBThread::FlagBody, 0);
        // INBOX and Work hold one message each out of three delivered; the third now exists in the
        // local folder alone.
        EXPECT_EQ(ServerUIDs(row.User, "INBOX", "ALL").size(), 1);
        EXPECT_EQ(ServerUIDs(row.User, "Work", "ALL").size(), 1);

        // The check has closed its connection, so one is opened here. In the other run a second
        // toggle would close the one in use.
        if (!row.Connected)
            Connect();
        ASSERT_EQ(LoadFolder(work).Msg, HeadersLoaded) << qPrintable(Tab.ResponseText);
        const std::vector<TEmailHeaderInfo> workRows = Mail.Headers(work);
        ASSERT_EQ(workRows.size(), 1U);
        EXPECT_EQ(workRows[0].Subject, u"invoice 1"_s);
        // The label was given to the message as new mail and must still be there after its move to
        // another server folder.
        EXPECT_EQ(workRows[0].Flags & 0x3000, 0x1000);
    }
}

// Read and unread made while the account was not connected, as the mail worker does then, and an
// answer sent meanwhile: the server takes them at the next connection, and the next download
// keeps them.
TEST_F(IMAPThreadTest, ReadAndAnsweredStatesSetWithoutAConnectionReachTheServerAtTheNextConnect) {
    ASSERT_TRUE(FPeer->Deliver(u"offline"_s, u"o1"_s, Message(1)));
    ASSERT_TRUE(FPeer->Deliver(u"offline"_s, u"o2"_s, Message(2), u"S"_s));
    ASSERT_TRUE(FPeer->Deliver(u"offline"_s, u"o3"_s, Message(3)));
    ASSERT_GT(Mail.AddAccount(*FPeer, u"offline"_s, false), 0);
    StartThread();
    // Brings the three messages into the store whole and disconnects, so the changes below are
    // made in the store alone.
    ASSERT_EQ(Ask(CheckAccounts, 0, 0, AccountChecked), Ok(AccountChecked)) << qPrintable(Tab.ResponseText);
    ASSERT_FALSE(Thread->Connected());
    const int32_t inbox = Mail.MailboxFolder(u"INBOX"_s);
    std::vector<TEmailHeaderInfo> rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), 3U);
    std::sort(rows.begin(), rows.end(),
              [](const auto& aLeft, const auto& aRight) { return aLeft.Subject < aRight.Subject; });

    // The first opened (read), the second marked unread; the third, unread, was answered.
    TArticle article;
    int32_t signature = 0;
    // The third argument asks the store to mark the message as read, which is what opening it
    // does.
    ASSERT_TRUE(Mail.Store->GetMessage(rows[0].ID, article, true, signature));
    ASSERT_TRUE(Mail.Store->ToggleMessageFlags({rows[1].ID}, TEmailDBThread::FlagRead));
    ASSERT_TRUE(Mail.Store->MarkAnswered(rows[2].ID));
    std::vector<TEmailDBThread::TUntoldFlags> untold;
    ASSERT_TRUE(Mail.Store->GetUntoldFlags(Mail.Account.Config.ID, untold));
    // The store remembers each of the three changes as not yet told to the server.
    EXPECT_EQ(untold.size(), 3U);
    // The server still has the states from the delivery, which proves that nothing was sent yet.
    EXPECT_EQ(ServerUIDs("offline", "INBOX", "SEEN"), (QList<uint32_t> {rows[1].UID.toUInt()}));
    EXPECT_TRUE(ServerUIDs("offline", "INBOX", "ANSWERED").isEmpty());

    Connect();
    // Connecting alone is enough to deliver the changes: the first is now seen, the second no
    // longer is, and the third is answered but still unseen.
    EXPECT_EQ(ServerUIDs("offline", "INBOX", "SEEN"), (QList<uint32_t> {rows[0].UID.toUInt()}));
    EXPECT_EQ(ServerUIDs("offline", "INBOX", "ANSWERED"), (QList<uint32_t> {rows[2].UID.toUInt()}));
    ASSERT_TRUE(Mail.Store->GetUntoldFlags(Mail.Account.Config.ID, untold));
    // Told changes are forgotten, so they are not sent again at a later connection.
    EXPECT_TRUE(untold.empty());
    // A download takes the server's flags into the store. Had the changes not arrived before it,
    // the old states would come back here.
    ASSERT_EQ(LoadFolder(inbox).Msg, HeadersLoaded) << qPrintable(Tab.ResponseText);
    std::vector<bool> read;
    std::vector<bool> answered;
    for (const TEmailHeaderInfo& row : rows) {
        int32_t flags = 0;
        ASSERT_TRUE(Mail.Store->GetMessageFlags(row.ID, flags));
        read.push_back((flags & TEmailDBThread::FlagRead) != 0);
        answered.push_back((flags & TEmailDBThread::FlagAnswered) != 0);
    }
    EXPECT_EQ(read, (std::vector<bool> {true, false, false}));
    EXPECT_EQ(answered, (std::vector<bool> {false, false, true}));
}

// Without a connection, as after a check: a move to a server folder, then deleting the moved
// message there and another in the INBOX, each connects for itself and reaches the server.
TEST_F(IMAPThreadTest, MovesAndDeletesWithoutAConnectionReachTheServer) {
    ASSERT_TRUE(FPeer->AddMailbox(u"movedel"_s, u"Work"_s));
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(FPeer->Deliver(u"movedel"_s, u"d%1"_s.arg(i), Message(i)));
    ASSERT_GT(Mail.AddAccount(*FPeer, u"movedel"_s, false), 0);
    StartThread();
    // A short connection mirrors the mailboxes, so that Work has a local folder to move to; then
    // it is closed again.
    Connect();
    ASSERT_EQ(Ask(ToggleConnection, 0, 0, ConnectionToggled).LParam, 0);
    const int32_t inbox = Mail.MailboxFolder(u"INBOX"_s);
    const int32_t work = Mail.MailboxFolder(u"Work"_s);
    const int32_t trash = Mail.FolderOfType(TEmailDBThread::FolderTrash);
    ASSERT_EQ(Ask(CheckAccounts, 0, 0, AccountChecked), Ok(AccountChecked)) << qPrintable(Tab.ResponseText);
    std::vector<TEmailHeaderInfo> rows = Mail.Headers(inbox);
    ASSERT_EQ(rows.size(), 2U);
    std::sort(rows.begin(), rows.end(),
              [](const auto& aLeft, const auto& aRight) { return aLeft.Subject < aRight.Subject; });

    Choose(inbox, rows[0]);
    ASSERT_EQ(Ask(MoveMessages, static_cast<plat::WPARAM>(rows[0].ID), work, MessagesMoved),
              Ok(MessagesMoved))
        << qPrintable(Tab.ResponseText);
    // The connection opened for the move is closed after it.
    EXPECT_TRUE(SpinUntil([&] { return !Thread->Connected(); }));
    EXPECT_EQ(ServerUIDs("movedel", "INBOX", "ALL"), (QList<uint32_t> {rows[1].UID.toUInt()}));
    // The server gives a moved message a UID of its own in the target mailbox, so it is asked for
    // here instead of reusing the old one.
    const QList<uint32_t> moved = ServerUIDs("movedel", "Work", "ALL");
    ASSERT_EQ(moved.size(), 1);

    // The moved message, listed in its new folder, goes to the Trash: whole in the store, off
    // the server.
    Connect();
    ASSERT_EQ(LoadFolder(work).Msg, HeadersLoaded) << qPrintable(Tab.ResponseText);
    ASSERT_EQ(Ask(ToggleConnection, 0, 0, ConnectionToggled).LParam, 0);
    const std::vector<TEmailHeaderInfo> workRows = Mail.Headers(work);
    ASSERT_EQ(workRows.size(), 1U);
    // Listing Work has given the row the UID from the server, and the next request can name the
    // message there.
    EXPECT_EQ(workRows[0].UID, QString::number(moved[0]));
    Choose(work, workRows[0]);
    ASSERT_EQ(Ask(TrashMessages, static_cast<plat::WPARAM>(workRows[0].ID), work, MessagesTrashed),
              Ok(MessagesTrashed))
        << qPrintable(Tab.ResponseText);
    EXPECT_TRUE(ServerUIDs("movedel", "Work", "ALL").empty());
    const std::vector<TEmailHeaderInfo> trashed = Mail.Headers(trash);
    ASSERT_EQ(trashed.size(), 1U);
    EXPECT_EQ(trashed[0].Subject, u"alpha 1"_s);

    Choose(inbox, rows[1]);
    // Unlike moving to the Trash, this leaves nothing behind: the message is gone from the server
    // and from the folder's rows.
    ASSERT_EQ(Ask(DeleteMessages, static_cast<plat::WPARAM>(rows[1].ID), inbox, MessagesDeleted),
              Ok(MessagesDeleted))
        << qPrintable(Tab.ResponseText);
    EXPECT_TRUE(ServerUIDs("movedel", "INBOX", "ALL").empty());
    EXPECT_TRUE(Mail.Headers(inbox).empty());
}

TEST_F(IMAPThreadTest, ASelfSignedCertificateIsAskedOnceAndAcceptedForThatHostOnly) {
    Services->CAFile.clear(); // the system's roots do not know the test server
    // The rows build on each other, because services and tab live through the loop: Questions is
    // the running total of questions, and a certificate accepted in one row stays accepted in the
    // next.
    const struct {
        const char* Host;
        bool Answer;
        int Questions;
        TReply Expected;
    } rows[] = {
        {"localhost", false, 1, {FailedReply, ConnectFailed, 0}},
        {"localhost", true, 2, {ConnectionToggled, 0, 1}},
        // Known now: no question.
        {"localhost", true, 2, {ConnectionToggled, 0, 1}},
        // Another name of the same server asks again.
        {"127.0.0.1", true, 3, {ConnectionToggled, 0, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.Host) + (row.Answer ? " yes" : " no"));
        // Each row adds a new account, so an answer that is remembered can belong only to host and
        // certificate, not to the account.
        const int32_t account =
            Mail.AddAccount(*FPeer, QStringLiteral("certs"), true, "imaps", 1, QString::fromLatin1(row.Host));
        Thread.reset();
        StartThread();
        Tab.AcceptCertificates = row.Answer;
        TReply expected = row.Expected;
        // The id is known only at run time. A failure carries the account as LParam, next to its
        // reason, and a success carries it as WParam.
        if (expected.Msg == FailedReply)
            expected.LParam = account;
        else
            expected.WParam = static_cast<plat::WPARAM>(account);
        EXPECT_EQ(Ask(ToggleConnection, 0, 0, ConnectionToggled), expected) << qPrintable(Tab.ResponseText);
        // A refusal is not remembered, so the second row asks again and makes two. The third row
        // adds none, and the other host name brings the total to three.
        EXPECT_EQ(Tab.CertificateQuestions, row.Questions);
    }
}

TEST_F(IMAPThreadTest, ARequestWithoutAConnectionFailsAtOnce) {
    ASSERT_GT(Mail.AddAccount(*FPeer, QStringLiteral("check"), true), 0);
    // The thread runs but no connection is requested, so this test can share the user "check":
    // nothing reaches the server.
    StartThread();
    const plat::LPARAM account = Mail.Account.Config.ID;
    // The failure reply names the request that failed in WParam and the account in LParam, so two
    // requests give two different replies.
    EXPECT_EQ(Ask(LoadHeaders, 5, account, HeadersLoaded),
              (TReply {FailedReply, LoadHeadersFailed, account}));
    EXPECT_EQ(Ask(ListMailBoxes, 0, 0, MailBoxesListed),
              (TReply {FailedReply, ListMailBoxesFailed, account}));
    EXPECT_FALSE(Tab.ResponseText.isEmpty());
}

// Servers that never finish an answer, cut a message short or drop the connection: each check
// ends with the failure the user sees, within the connection's deadline.
TEST_F(IMAPThreadTest, AHostileServerEndsTheCheckWithAnErrorTheUserSees) {
    TPeerProcess hostile;
    const QString error = hostile.Start(TestPath(HOSTILE_IMAP_PEER_SCRIPT));
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    // Far below Ask's limit of 30 seconds, so a peer that stays silent ends by the connection's
    // deadline and not by the test's.
    Services->DeadlineMs = 1500;
    // The script listens on a port for each of these modes, and the mode's name is also the name
    // of its port.
    for (const char* mode : {"endless", "cut", "drop"}) {
        SCOPED_TRACE(mode);
        std::vector<TMailAccount> accounts(1);
        TMailAccount& account = accounts[0];
        account.Config.Incoming.acctype = TEmailConfig::AccountIMAP;
        account.Config.Incoming.host = QStringLiteral("127.0.0.1");
        account.Config.Incoming.port = hostile.Port(QString::fromLatin1(mode));
        account.Config.Incoming.user = QStringLiteral("user");
        account.Config.Incoming.password = QStringLiteral("secret");
        account.Config.AllowPlainTextPassword = true;
        account.SyncPeriod = 1;
        ASSERT_TRUE(Mail.Store->SetAccounts(accounts));
        // SetAccounts hands back a new list, so the entry is read from the list again for its id
        // and the reference taken above is not used any more.
        Mail.Account = accounts[0];
        Thread.reset();
        Tab.Replies.clear();
        Tab.ResponseText.clear();
        StartThread();
        // Ask returns at the first of the two notices, which here must be the failure.
        ASSERT_EQ(Ask(CheckAccounts, 0, 0, AccountChecked),
                  (TReply {FailedReply, CheckFailed, Mail.Account.Config.ID}));
        // AccountChecked must follow as the last reply even after a failure, so a tab that waits
        // for the end of the check gets it.
        ASSERT_TRUE(SpinUntil([&] { return Tab.Replies.back() == Ok(AccountChecked); }));
        EXPECT_FALSE(Tab.ResponseText.isEmpty());
        EXPECT_FALSE(Thread->Connected());
    }
}

// 20 messages of 60 MiB in one FETCH answer: each is stored before the next is read whole, so the
// worker holds what one message costs (its bytes, its parse, its text and packed stream for the
// store: about seven times its size) however many one command brings. About a minute.
TEST_F(IMAPThreadTest, AFetchOfManyHugeMessagesStoresThemAllWithinAMemoryCap) {
    // Together 20 times 60 MiB are 1200 MiB, far above the cap of 512. One message at about seven
    // times its size needs some 420 MiB and fits, while two held at once would need about 840 and
    // fail.
    constexpr int Count = 20;
    constexpr int64_t MessageMiB = 60;
    constexpr int64_t CapMiB = 512;
    TPeerProcess hostile;
    const QString error = hostile.Start(TestPath(HOSTILE_IMAP_PEER_SCRIPT));
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    std::vector<TMailAccount> accounts(1);
    TMailAccount& account = accounts[0];
    account.Config.Incoming.acctype = TEmailConfig::AccountIMAP;
    account.Config.Incoming.host = QStringLiteral("127.0.0.1");
    account.Config.Incoming.port = hostile.Port(QStringLiteral("huge"));
    account.Config.Incoming.user = QStringLiteral("user");
    account.Config.Incoming.password = QStringLiteral("secret");
    account.Config.AllowPlainTextPassword = true;
    account.SyncPeriod = 1;
    ASSERT_TRUE(Mail.Store->SetAccounts(accounts));
    Mail.Account = accounts[0];
    StartThread();

    // Read once the thread runs and before the check, so what the process already used is not
    // counted. The peak is reset after this reading and then covers the check alone.
    const int64_t before = StatusKiB("VmRSS");
    ASSERT_GT(before, 0);
    ASSERT_TRUE(ResetPeakMemory());
    // Only keeps a broken test from hanging.
    constexpr int LimitMs = 240000;
    ASSERT_EQ(Ask(CheckAccounts, 0, 0, AccountChecked, LimitMs), Ok(AccountChecked))
        << qPrintable(Tab.ResponseText);
    // Peak minus starting size, both in KiB, divided by 1024: a growth of 430080 KiB counts as 420
    // MiB.
    const int64_t grownMiB = (StatusKiB("VmHWM") - before) / 1024;

    const std::vector<TEmailHeaderInfo> rows = Mail.Headers(Mail.MailboxFolder(QStringLiteral("INBOX")));
    // The memory figure means something only if the work was done, so the test also asks for all
    // 20 messages with their bodies.
    EXPECT_EQ(rows.size(), static_cast<size_t>(Count));
    for (const TEmailHeaderInfo& row : rows)
        EXPECT_NE(row.Flags & TEmailDBThread::FlagBody, 0) << qPrintable(row.Subject);
    EXPECT_LT(grownMiB, CapMiB) << "while " << Count * MessageMiB << " MiB arrived";
}

} // namespace
