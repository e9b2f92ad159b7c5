// Mail and news requests queued to the whole hub (pending list, download dispatcher, fetch worker,
// task thread) against Dovecot and INN, each serving a self-signed certificate that only the
// user's acceptance lets through; the mail and group jobs make the same requests on a clock the
// tests move.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <map>
#include <mutex>
#include <optional>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/hub/DownloadManager.h"
#include "broker/fetch/FetchMailStore.h"
#include "broker/announcer/AnnouncerItem.h"
#include "broker/fetch/FetchNewsStore.h"
#include "broker/jobs/JobAccounts.h"
#include "broker/jobs/JobSchedulerItem.h"
#include "core/DataFolder.h"
#include "core/EmailConfig.h"
#include "platform/net/CertificateCheck.h"
#include "resources/EmailCheckerResourceElement.h"
#include "resources/EmailPostResourceElement.h"
#include "resources/EmailResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPPostResourceElement.h"
#include "FakeJobClock.h"
#include "FakeMainWindowCore.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "ServerPeer.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr auto Limit = std::chrono::seconds(60);
// The one account, folder and group the fakes know. They answer 0 or false for most other ids, so
// a request filed under a wrong id shows up as missing data.
constexpr int32_t AccountID = 21;
constexpr int32_t InboxID = 5;
constexpr int32_t GroupID = 31;

// A request that wakes the test when its owners would be told it is over.
template <class TBase> class TObserved final : public TBase {
public:
    using TBase::TBase;

    // TBase finishes first, so a test woken by the flag reads the final status and text.
    void OwnerSetCompleted() override {
        TBase::OwnerSetCompleted();
        // Woken under the lock: once it is left, the test may end and free this request.
        const std::lock_guard lock(FLock);
        FDone = true;
        FChanged.notify_all();
    }
    // The predicate covers a request that finished before the wait began, as well as spurious
    // wakeups. The result is false only when Limit ran out. FDone is never reset, so each object
    // serves one request.
    [[nodiscard]] bool WaitDone() {
        std::unique_lock lock(FLock);
        return FChanged.wait_for(lock, Limit, [this] { return FDone; });
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FDone = false;
};

// The mail store as the fetches see it: every message kept in memory.
class TFakeMailStore final : public TFetchMailStore {
public:
    // Answers with the folder that holds the message, not with a plain yes: InboxID for a known id
    // of this account, otherwise 0.
    int32_t EMAIL_MessagesExists(int32_t aAccountID, const QString& aUID) override {
        const std::lock_guard lock(FLock);
        return aAccountID == AccountID && std::ranges::count(FUIDs, aUID) > 0 ? InboxID : 0;
    }
    int32_t EMAIL_MessageExistsBySize(int32_t, const QString&, int64_t) override { return 0; }
    // Takes no lock itself, because EMAIL_MessagesExists does and std::mutex can't be locked twice
    // by one thread.
    bool EMAIL_MessageInFolder(int32_t aAccountID, int32_t aFolderID, const QString& aUID) override {
        return aFolderID == InboxID && EMAIL_MessagesExists(aAccountID, aUID) > 0;
    }
    // Only folder flag 1 leads to a folder here, the one EMAIL_InsertMessage accepts.
    int32_t EMAIL_GetFolderID(int32_t aAccountID, int32_t aFolderFlag) override {
        return aAccountID == AccountID && aFolderFlag == 1 ? InboxID : 0;
    }
    // An IMAP account's INBOX is the one folder, searched whole every time.
    bool EMAIL_StoreIMAPFolders(int32_t aAccountID, const QString&, const QStringList&) override {
        return aAccountID == AccountID;
    }
    int32_t EMAIL_CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBox, const QString&,
                                      const TIMAPMailBoxStatus&, uint8_t& aSearchType) override {
        // Set before the mailbox is checked, so the caller gets a search type even when the answer
        // is 0.
        aSearchType = 2;
        return aAccountID == AccountID && aMailBox == u"INBOX"_s ? InboxID : 0;
    }
    int32_t EMAIL_GetIMAPSubFolderID(int32_t, const QString&, const QString&) override { return 0; }
    // Reports no remembered position, so a check can't start from where an earlier one stopped and
    // has to rely on the ids of the messages.
    bool EMAIL_GetUIDValidatyNext(int32_t, QString&, QString&) override { return false; }
    bool EMAIL_GetMessageUID(int32_t, QString&, int32_t&, int32_t&) override { return false; }
    bool EMAIL_FolderIsRemote(int32_t) override { return false; }
    int32_t EMAIL_GetFolderAccountID(int32_t) override { return 0; }
    bool EMAIL_GetFolderPath(int32_t, const QString&, QString&) override { return false; }
    bool EMAIL_SetMessageFlags(int32_t, int32_t) override { return false; }
    bool EMAIL_MoveMessage(int32_t, int32_t, const QString&) override { return false; }
    bool EMAIL_DeleteMessage(int32_t) override { return false; }
    // Files into the inbox of the known account and refuses anything else. Message and id are
    // added under one lock, so another thread never sees one without the other, and the id is what
    // EMAIL_MessagesExists looks up on the next check. Duplicates are not filtered here; that is
    // left to the caller.
    bool EMAIL_InsertMessage(int32_t aAccountID, const QByteArray& aMessage, const QString& aUID, int64_t,
                             int32_t aFolderID, uint32_t) override {
        const std::lock_guard lock(FLock);
        if (aAccountID != AccountID || aFolderID != InboxID)
            return false;
        FMessages.append(aMessage);
        FUIDs.append(aUID);
        return true;
    }
    // Returns a copy made under the lock, so a test can go through it while a worker may still be
    // filing.
    [[nodiscard]] QList<QByteArray> Messages() const {
        const std::lock_guard lock(FLock);
        return FMessages;
    }

private:
    // Mutable because the const reader has to lock too: the tests read on their own thread while
    // the hub's threads write.
    mutable std::mutex FLock;
    QList<QByteArray> FMessages;
    QStringList FUIDs;
};

// The news store as the fetches see it: one server and one group, headers kept in memory.
class TFakeNewsStore final : public TFetchNewsStore {
public:
    int32_t NNTP_StoreServer(const QString&) override { return 1; }
    // Only "test.two" on the server id that NNTP_StoreServer hands out is known; other groups give
    // 0.
    int32_t NNTP_GetNewsgroupID(int32_t aServerID, const QString& aGroup) override {
        return aServerID == 1 && aGroup == u"test.two"_s ? GroupID : 0;
    }
    // Claims that no article is stored yet, so every fetch begins as if for the first time.
    int64_t NNTP_MaxArticleNumber(int32_t) override { return 0; }
    bool NNTP_DeleteArticles(int32_t, int64_t) override { return true; }
    bool NNTP_DeleteArticlesByDate(int32_t, const QDateTime&) override { return true; }
    // aLower and aUpper are positions in aHeaders, both included, not article numbers. The loop
    // clamps them to the span: with three headers, -1 to 1 reads positions 0 and 1, and 1 to 9
    // reads 1 and 2.
    bool NNTP_StoreHeaders(int32_t aGroupID, std::span<const TNNTPHeaderInfo> aHeaders, int64_t aKnownMax,
                           int64_t aUpper, int64_t aLower) override {
        const std::lock_guard lock(FLock);
        for (int64_t i = std::max<int64_t>(aLower, 0); i <= aUpper && i < std::ssize(aHeaders); ++i) {
            const TNNTPHeaderInfo& header = aHeaders[static_cast<size_t>(i)];
            // Skips unused entries and articles up to aKnownMax; with aKnownMax 10, number 10 is
            // passed over and 11 is kept. A header for another group is dropped without an error,
            // since the method returns true either way.
            if (aGroupID == GroupID && header.Used && header.Number > aKnownMax)
                FSubjects.append(header.Subject);
        }
        return true;
    }
    bool NNTP_SetNewsgroupDate(int32_t aGroupID, const QDateTime&) override { return aGroupID == GroupID; }
    [[nodiscard]] QStringList Subjects() const {
        const std::lock_guard lock(FLock);
        return FSubjects;
    }

private:
    mutable std::mutex FLock;
    QStringList FSubjects;
};

// The accounts and groups the jobs read, with the accounts' "last check" stamps.
class TFakeJobAccounts final : public TJobAccounts {
public:
    // Replaces the account with the same ID, which lets a test change the host between two runs of
    // one job.
    void SetAccount(const TEmailConfig& aAccount) {
        const std::lock_guard lock(FLock);
        FAccounts[aAccount.ID] = aAccount;
    }
    void SetLastCheck(int32_t aAccountID, TDateTime aValue) {
        const std::lock_guard lock(FLock);
        FLastChecks[aAccountID] = aValue;
    }
    void SetGroup(int32_t aGroupID, const TNewsgroup& aGroup) {
        const std::lock_guard lock(FLock);
        FGroups[aGroupID] = aGroup;
    }
    // Not const, because the map's index operator adds a default stamp for an account that has
    // none.
    [[nodiscard]] TDateTime LastCheck(int32_t aAccountID) {
        const std::lock_guard lock(FLock);
        return FLastChecks[aAccountID];
    }

    // On false aAccount is left as the caller passed it. On success the caller gets its own copy,
    // so a later SetAccount doesn't change a check already under way.
    bool EMAIL_GetAccount(int32_t aAccountID, TEmailConfig& aAccount) override {
        const std::lock_guard lock(FLock);
        const auto it = FAccounts.find(aAccountID);
        if (it == FAccounts.end())
            return false;
        aAccount = it->second;
        return true;
    }
    // An unknown account gives false, while a known one without a stamp gives true and a default
    // value.
    bool EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) override {
        const std::lock_guard lock(FLock);
        if (!FAccounts.contains(aAccountID))
            return false;
        aLastCheck = FLastChecks[aAccountID];
        return true;
    }
    // The lock is taken in SetLastCheck; taking it here as well would block the thread on itself.
    void EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) override {
        SetLastCheck(aAccountID, aValue);
    }
    bool NNTP_GetNewsgroupInfo(int32_t aGroupID, TNewsgroup& aGroup) override {
        const std::lock_guard lock(FLock);
        const auto it = FGroups.find(aGroupID);
        if (it == FGroups.end())
            return false;
        aGroup = it->second;
        return true;
    }
    // No periodic checks are listed, so the jobs that run are those a test adds itself.
    bool EMAIL_PeriodicChecks(std::vector<TPeriodicCheck>&) override { return false; }
    bool NNTP_PeriodicChecks(std::vector<TPeriodicCheck>&) override { return false; }

private:
    // Guards all three maps, which the tests change while the hub's job code reads them.
    std::mutex FLock;
    std::map<int32_t, TEmailConfig> FAccounts;
    std::map<int32_t, TDateTime> FLastChecks;
    std::map<int32_t, TNewsgroup> FGroups;
};

// What the user accepts for a host: the certificate in a peer's PEM file, by its SHA-256.
plat::TCertificateCheck Accepted(const QString& aPEMFile) {
    // Drops the BEGIN and END lines, joins the rest and decodes it, which gives the binary
    // certificate the fingerprint is taken over. The file has to hold a single certificate,
    // because the lines of a second one would be joined to the first. If it can't be opened, the
    // fingerprint is that of empty input and matches no certificate.
    QFile file(aPEMFile);
    QByteArray base64;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.startsWith("-----"))
                base64 += line.trimmed();
    plat::TCertificateCheck check;
    // The acceptance names the host as well as the fingerprint, which is why the same certificate
    // is still questioned at 127.0.0.1.
    check.Host = u"localhost"_s;
    check.Fingerprint = QCryptographicHash::hash(QByteArray::fromBase64(base64), QCryptographicHash::Sha256);
    return check;
}

// A POP3 account at the peer for one of the users created in SetUpTestSuite. The value 2 in usetls
// goes with the plain port and STARTTLS; the IMAP test uses 1 for TLS from the first byte.
TEmailConfig Account(const TServerPeer& aDovecot, const char* aUser) {
    TEmailConfig account;
    account.ID = AccountID;
    account.Address = QString::fromLatin1(aUser) + u"@example.test"_s;
    // Messages stay on the server after a check, so a second check meets them again and has to
    // recognise them.
    account.DelMsgs = false;
    account.Incoming = {.user = QString::fromLatin1(aUser),
                        .password = u"secret"_s,
                        .host = u"localhost"_s,
                        .port = aDovecot.Port(u"pop3"_s),
                        .acctype = TEmailConfig::AccountPOP3,
                        .secauth = 0,
                        .usetls = 2};
    return account;
}

// The number appears in the subject and in the Message-ID, so two messages never have the same
// bytes, and the line end after it keeps message 2 from matching message 21. The tests compare
// these bytes with what arrived.
QByteArray Message(int aNumber) {
    return "From: Ann <ann@example.test>\r\nTo: hub@example.test\r\nSubject: through the hub " +
           QByteArray::number(aNumber) + "\r\nMessage-ID: <h" + QByteArray::number(aNumber) +
           "@example.test>\r\n\r\nbody\r\n";
}

class HubMailNewsEndToEnd : public ::testing::Test {
protected:
    // Runs once for all the tests, since starting three servers and a hub for each would be slow.
    // The first failure is kept in StartError and the later starts are skipped.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Dovecot = std::make_unique<TServerPeer>();
        // Each user belongs to particular tests, so that the messages one test delivers don't
        // change the counts of another.
        StartError = Dovecot->Start(TestPath(DOVECOT_PEER_SCRIPT),
                                    {u"stored"_s, u"nostore"_s, u"counted"_s, u"jobbed"_s});
        INN = std::make_unique<TServerPeer>();
        if (StartError.isEmpty())
            StartError = INN->Start(TestPath(INN_PEER_SCRIPT));
        Sink = std::make_unique<TServerPeer>();
        if (StartError.isEmpty())
            StartError = Sink->Start(TestPath(SMTP_PEER_SCRIPT));
        if (StartError.isEmpty())
            StartError = StartHub();
    }
    // The hub goes first, because it holds a plain pointer to Core and was built on Folder, which
    // lies inside Data. The servers go after it, so none disappears under a running hub.
    static void TearDownTestSuite() {
        Hub.reset();
        Core.reset();
        Folder.reset();
        Data.reset();
        Sink.reset();
        INN.reset();
        Dovecot.reset();
        Tables.reset();
    }
    // A failed start is reported by each test with its reason, and the test body is not run.
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << qPrintable(StartError); }
    // The hub is shared by the suite, while the accounts and stores are locals of one test, so the
    // hub's pointers to them are cleared before the next test begins.
    void TearDown() override {
        Hub->Jobs().SetAccounts(nullptr);
        Hub->SetFetchMailStore(nullptr);
        Hub->SetFetchNewsStore(nullptr);
    }

    // Only the two dispatchers and the job scheduler run: the stores the fetches file into are the
    // tests' fakes, and the announcements of the jobs reach a fake core as balloons.
    static QString StartHub() {
        // Program folder, data folder and key file all lie in one temporary folder, so a run
        // doesn't touch the data of an installed program.
        Data = std::make_unique<QTemporaryDir>();
        TInstallationEnvironment environment;
        environment.ProgramFolder = Data->filePath(u"program"_s);
        environment.LocalAppDataFolder = Data->filePath(u"data"_s);
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data->filePath(u"protection.key"_s);
        Core = std::make_unique<TFakeMainWindowCore>();
        TDownloadManager::TLifecycleConfig config;
        // Hands over the address of the fixture's static clock, which outlives the hub. The
        // scheduler then sees time pass only when a test calls Advance.
        config.JobClock = &JobClock;
        Hub = std::make_unique<TDownloadManager>(Core.get(),
                                                 std::make_unique<TSelectedHubThreadFactory>(
                                                     *Folder, keys,
                                                     [](THubThread aThread) {
                                                         return aThread == THubThread::htDownloadDispatcher ||
                                                                aThread == THubThread::htTaskDispatcher;
                                                     }),
                                                 std::move(config));
        // The constructor alone doesn't start the hub. After this call the status leaves
        // DMSTATUS_STARTING at some later moment, either to DMSTATUS_READY or to a failure, and
        // the two get different texts.
        Hub->AfterCreation();
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }))
            return u"the hub did not start"_s;
        return Hub->Status() == TDownloadManager::DMSTATUS_READY ? QString() : u"the hub failed to start"_s;
    }

    // The user accepts the peer's certificate for "localhost" (it stays accepted for the run; the
    // same certificate reached as 127.0.0.1 is not).
    static bool Accept(const TServerPeer& aPeer) {
        const plat::TCertificateCheck check = Accepted(aPeer.CAFile());
        // The result is not used, because several tests accept the same peer again; what counts is
        // that the check below then says yes. Each test that needs it accepts for itself and so
        // also works when run alone.
        static_cast<void>(Hub->Cert_SetVerified(check));
        return Hub->Cert_CheckVerified(check);
    }

    // An account that sends through the sink on aHost with AUTH over STARTTLS.
    static TEmailConfig SinkAccount(const QString& aHost) {
        TEmailConfig account = Account(*Dovecot, "counted");
        account.Outgoing = {.user = u"tester"_s,
                            .password = u"secret"_s,
                            .host = aHost,
                            .port = Sink->Port(u"smtp"_s),
                            .acctype = TEmailConfig::AccountSMTP,
                            .secauth = 0,
                            .usetls = 2};
        return account;
    }

    // Answers the certificate question a worker waits on with aAccept; false when none came.
    static bool AnswerCertificate(bool aAccept) {
        std::vector<TUserQuestion> pending;
        // The assignment inside the condition keeps the list from the last poll, so the question
        // answered below is the one that ended the wait. The worker stays blocked until its
        // question is answered.
        if (!SpinUntil([&] { return !(pending = Hub->PendingQuestions()).empty(); }, 30000))
            return false;
        EXPECT_EQ(pending.front().Kind, TUserQuestion::TKind::Certificate);
        TUserAnswer answer;
        answer.Accepted = aAccept;
        // The answer goes out under the question's ID, and only the first pending question is
        // answered, so callers have one request at a time waiting on a certificate.
        return Hub->AnswerQuestion(pending.front().ID, answer);
    }

    // Queues a POP3 check of aUser's account and waits until it is over, answering the certificate
    // question with aAnswer when one is given.
    static std::unique_ptr<TObserved<TEmailResourceElement>>
    Check(const char* aUser, const QString& aHost = u"localhost"_s,
          std::optional<bool> aAnswer = std::nullopt) {
        // The caller becomes the owner and can read status and text afterwards. The hub gets only
        // the plain pointer, so the element has to live until WaitDone returns.
        auto element = std::make_unique<TObserved<TEmailResourceElement>>(Hub->GetNextResourceID());
        TEmailConfig account = Account(*Dovecot, aUser);
        account.Incoming.host = aHost;
        element->SetConfig(account);
        // EXPECT instead of ASSERT, because the fatal macros can't be used in a function that
        // returns a value.
        EXPECT_TRUE(Hub->EMAIL_CheckAccount(element.get()));
        // Has to come before WaitDone: the worker waits for the answer, and the request can't
        // finish without it.
        if (aAnswer)
            EXPECT_TRUE(AnswerCertificate(*aAnswer)) << "no certificate question";
        EXPECT_TRUE(element->WaitDone());
        return element;
    }

    // Adds a recurring job (or, once added, moves the clock to its next run) and waits for the
    // announcement its completion makes.
    static std::optional<TFakeMainWindowCore::TBalloon> RunJob(int32_t aID, uint8_t aType, bool aAdd) {
        // Counted before the job is started, so a balloon that comes very quickly is still seen as
        // new.
        const size_t before = Core->Balloons().size();
        // Adding a job is enough to get its first run, and the clock stands still for it. Each
        // later run comes from moving the clock on by exactly one interval.
        if (aAdd)
            EXPECT_TRUE(Hub->JobSched_AddJobSchedulerItem(aID, JobIntervalMs, aType));
        else
            JobClock.Advance(JobIntervalMs);
        if (!SpinUntil([&] { return Core->Balloons().size() > before; }, 60000))
            return std::nullopt;
        // The newest balloon is taken as this job's, which holds as long as no other job runs. The
        // tests therefore remove their job at the end.
        return Core->Balloons().back();
    }

    // Ten minutes in milliseconds. No test waits that long, as the interval passes only on the
    // fake clock.
    static constexpr int32_t JobIntervalMs = 600000;
    static inline TFakeJobClock JobClock;
    static inline std::unique_ptr<TFakeMainWindowCore> Core;
    static inline std::unique_ptr<TScopedLookupLists> Tables;
    static inline std::unique_ptr<TServerPeer> Dovecot;
    static inline std::unique_ptr<TServerPeer> INN;
    static inline std::unique_ptr<TServerPeer> Sink;
    static inline std::unique_ptr<QTemporaryDir> Data;
    static inline std::unique_ptr<TDataFolder> Folder;
    static inline std::unique_ptr<TDownloadManager> Hub;
    // Empty means that the servers and the hub all started; SetUp looks at nothing else.
    static inline QString StartError;
};

TEST_F(HubMailNewsEndToEnd, AMailCheckFilesTheMessagesOnceTheUserAcceptedTheCertificate) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(Dovecot->Deliver(u"stored"_s, u"s%1"_s.arg(i), Message(i)));
    // Handed to the hub as a plain pointer. Every check in this test is waited for, so no fetch is
    // still filing when the test leaves this scope.
    TFakeMailStore store;
    Hub->SetFetchMailStore(&store);

    // STARTTLS meets a self-signed certificate nobody accepted for that host: the user is asked,
    // and after a no, no password goes out.
    const auto refused = Check("stored", u"127.0.0.1"_s, false);
    EXPECT_EQ(refused->Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(refused->ResponseText().contains(u"The certificate of 127.0.0.1 was not accepted"_s))
        << qPrintable(refused->ResponseText());
    // The text is shown to the user, so the password must not turn up in it.
    EXPECT_FALSE(refused->ResponseText().contains(u"secret"_s));
    EXPECT_TRUE(store.Messages().isEmpty());

    ASSERT_TRUE(Accept(*Dovecot));
    const auto checked = Check("stored");
    EXPECT_EQ(checked->Status(), TResourceElement::OK) << qPrintable(checked->ResponseText());
    const QList<QByteArray> messages = store.Messages();
    // The count and the search belong together: three entries that include each of the three
    // messages leave no room for a duplicate or a stray one.
    ASSERT_EQ(messages.size(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(messages.contains(Message(i))) << i;

    // Known by their server ids, the messages are not filed twice.
    const auto again = Check("stored");
    EXPECT_EQ(again->Status(), TResourceElement::OK) << qPrintable(again->ResponseText());
    EXPECT_EQ(store.Messages().size(), 3);
}

// A send to a self-signed SMTP server asks once; the yes holds for that host.
TEST_F(HubMailNewsEndToEnd, ASelfSignedSMTPServerIsAskedOnceAndAcceptedForThatHost) {
    const TEmailConfig smtp = SinkAccount(u"127.0.0.1"_s);
    const QDir arrived(Sink->Path(u"mail"_s));
    // Whether the message arrived.
    const auto send = [&](std::optional<bool> aAnswer) {
        // The sink is shared by the suite, so only the difference in the number of files says
        // anything about this send.
        const qsizetype before = arrived.entryList(QDir::Files).size();
        TObserved<TEmailPostResourceElement> element(Hub->GetNextResourceID());
        element.SetConfig(smtp);
        element.SetMessage(
            "counted@example.test", {"bob@example.test"},
            "From: counted@example.test\r\nTo: bob@example.test\r\nSubject: asked\r\n\r\nbody\r\n");
        EXPECT_TRUE(Hub->EMAIL_SendMessage(&element));
        if (aAnswer)
            EXPECT_TRUE(AnswerCertificate(*aAnswer)) << "no certificate question";
        EXPECT_TRUE(element.WaitDone());
        const bool sent = element.Status() == TResourceElement::OK;
        // Ties the status to the effect: a send that reports OK leaves exactly one new file, and a
        // failed one leaves none.
        EXPECT_EQ(arrived.entryList(QDir::Files).size() - before, sent ? 1 : 0);
        return sent;
    };
    // A no is not remembered, so the second send asks again. A yes is, so the third is given no
    // answer; if it asked after all, it would hang until WaitDone ran out.
    EXPECT_FALSE(send(false));
    EXPECT_TRUE(send(true));
    EXPECT_TRUE(send(std::nullopt));
    // Nothing may be left waiting, or a later test would answer this question in place of its own.
    EXPECT_TRUE(Hub->PendingQuestions().empty());
}

TEST_F(HubMailNewsEndToEnd, WithoutAMailStoreTheCheckFailsAndSaysWhy) {
    // A message is waiting, so the failure below can't be taken for an empty mailbox.
    ASSERT_TRUE(Dovecot->Deliver(u"nostore"_s, u"n1"_s, Message(9)));
    // No store is set and no answer is prepared, so the check has to end by itself.
    const auto element = Check("nostore");
    EXPECT_EQ(element->Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(element->ResponseText().contains(u"No mail store"_s)) << qPrintable(element->ResponseText());
}

TEST_F(HubMailNewsEndToEnd, NewsHeadersReachTheStoreOnlyOverAnAcceptedCertificate) {
    TFakeNewsStore store;
    Hub->SetFetchNewsStore(&store);
    // The path names the group and the port is the one the peer reports, so nothing depends on a
    // fixed port.
    const QString address = u"nntp://localhost:%1/test.two"_s.arg(INN->Port(u"nntp"_s));

    // The user is asked about the self-signed certificate, and says no.
    TObserved<TNNTPHeadersResourceElement> refused(Hub->GetNextResourceID());
    ASSERT_TRUE(Hub->NNTP_LoadHeaders(u"nntp://127.0.0.1:%1/test.two"_s.arg(INN->Port(u"nntp"_s)), &refused,
                                      GroupID, false));
    // The request was only queued above; its worker now waits for this answer, and WaitDone would
    // run out without it.
    EXPECT_TRUE(AnswerCertificate(false)) << "no certificate question";
    ASSERT_TRUE(refused.WaitDone());
    EXPECT_EQ(refused.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(refused.ResponseText().contains(u"The certificate of 127.0.0.1 was not accepted"_s))
        << qPrintable(refused.ResponseText());

    ASSERT_TRUE(Accept(*INN));
    TObserved<TNNTPPostResourceElement> post(Hub->GetNextResourceID());
    // Posted through the hub itself, so the header fetched below has also made the way out over
    // the accepted certificate.
    post.SetArticle("From: Poster <poster@example.test>\r\nNewsgroups: test.two\r\n"
                    "Subject: posted through the hub\r\n\r\nbody\r\n");
    ASSERT_TRUE(Hub->NNTP_SendArticle(address, &post));
    ASSERT_TRUE(post.WaitDone());
    EXPECT_EQ(post.Status(), TResourceElement::OK) << qPrintable(post.ResponseText());

    TObserved<TNNTPHeadersResourceElement> fetched(Hub->GetNextResourceID());
    ASSERT_TRUE(Hub->NNTP_LoadHeaders(address, &fetched, GroupID, false));
    ASSERT_TRUE(fetched.WaitDone());
    EXPECT_EQ(fetched.Status(), TResourceElement::OK) << qPrintable(fetched.ResponseText());
    // Looks for this one subject and not for a full list, because other tests may have posted to
    // the same group on the shared server.
    EXPECT_TRUE(store.Subjects().contains(u"posted through the hub"_s))
        << qPrintable(store.Subjects().join(u'|'));

    // Without a store the request fails with the reason.
    Hub->SetFetchNewsStore(nullptr);
    TObserved<TNNTPHeadersResourceElement> storeless(Hub->GetNextResourceID());
    ASSERT_TRUE(Hub->NNTP_LoadHeaders(address, &storeless, GroupID, false));
    ASSERT_TRUE(storeless.WaitDone());
    EXPECT_EQ(storeless.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(storeless.ResponseText().contains(u"No news store"_s))
        << qPrintable(storeless.ResponseText());
}

TEST_F(HubMailNewsEndToEnd, AnIMAPCheckFilesIntoTheStoreAndASendArrivesWithoutOne) {
    // Implicit TLS from the first byte: the certificate is checked before anything is said.
    ASSERT_TRUE(Accept(*Dovecot));
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(Dovecot->Deliver(u"counted"_s, u"c%1"_s.arg(i), Message(i)));
    // Starts from the POP3 account and turns it into IMAP. Port and usetls have to change
    // together: 1 means TLS from the first byte, which only the imaps port speaks.
    TEmailConfig imap = Account(*Dovecot, "counted");
    imap.Incoming.acctype = TEmailConfig::AccountIMAP;
    imap.Incoming.port = Dovecot->Port(u"imaps"_s);
    imap.Incoming.usetls = 1;
    {
        // Without a store the check fails with the reason and leaves the messages unread.
        TObserved<TEmailCheckerResourceElement> storeless(Hub->GetNextResourceID());
        storeless.SetConfig(imap);
        ASSERT_TRUE(Hub->EMAIL_CheckAccount(&storeless));
        // No certificate question comes up here, since the host is "localhost" and was accepted
        // above. That leaves the store as the reason for the failure.
        ASSERT_TRUE(storeless.WaitDone());
        EXPECT_EQ(storeless.Status(), TResourceElement::DOWNLOAD_ERROR);
        EXPECT_TRUE(storeless.ResponseText().contains(u"No mail store"_s))
            << qPrintable(storeless.ResponseText());
    }
    TFakeMailStore store;
    Hub->SetFetchMailStore(&store);
    TObserved<TEmailCheckerResourceElement> check(Hub->GetNextResourceID());
    check.SetConfig(imap);
    ASSERT_TRUE(Hub->EMAIL_CheckAccount(&check));
    ASSERT_TRUE(check.WaitDone());
    // Taken away before the send, which is expected to work without a store.
    Hub->SetFetchMailStore(nullptr);
    EXPECT_EQ(check.Status(), TResourceElement::OK) << qPrintable(check.ResponseText());
    // Both messages are still new, so the storeless check before it can't have used them up.
    EXPECT_EQ(check.NewItems(), 2U);
    ASSERT_EQ(store.Messages().size(), 2);
    for (int i = 1; i <= 2; ++i)
        EXPECT_TRUE(std::ranges::any_of(store.Messages(), [&](const QByteArray& aStored) {
            // The stored copy may hold more than the delivered bytes, so the message is looked for
            // inside it.
            return aStored.contains(Message(i));
        })) << i;

    // The sink's certificate is accepted too; the message goes with AUTH over STARTTLS.
    ASSERT_TRUE(Accept(*Sink));
    const TEmailConfig smtp = SinkAccount(u"localhost"_s);
    // SMTP doubles a dot at the start of a line and the receiver removes it again. The line is
    // here to show that it arrives with one dot and doesn't cut the message short.
    const QByteArray message = "From: counted@example.test\r\nTo: bob@example.test\r\nSubject: sent\r\n\r\n"
                               ".a line that starts with a dot\r\nend\r\n";
    // The sink is the suite's: earlier tests of this process may have left their messages in it.
    const QDir folder(Sink->Path(u"mail"_s));
    const QStringList before = folder.entryList(QDir::Files);
    TObserved<TEmailPostResourceElement> send(Hub->GetNextResourceID());
    send.SetConfig(smtp);
    send.SetMessage("counted@example.test", {"bob@example.test"}, message);
    ASSERT_TRUE(Hub->EMAIL_SendMessage(&send));
    ASSERT_TRUE(send.WaitDone());
    EXPECT_EQ(send.Status(), TResourceElement::OK) << qPrintable(send.ResponseText());
    QStringList added = folder.entryList(QDir::Files);
    // What remains are the names that weren't there before the send, and exactly one is expected.
    added.removeIf([&](const QString& aName) { return before.contains(aName); });
    ASSERT_EQ(added.size(), 1) << qPrintable(added.join(u' '));
    QFile arrived(folder.filePath(added.first()));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    // The receiver may put header lines of its own in front, so only the end has to match, byte
    // for byte.
    EXPECT_TRUE(arrived.readAll().endsWith(message));
}

TEST_F(HubMailNewsEndToEnd, AMailJobStampsTheAccountOnlyOnceItsCheckSucceeded) {
    ASSERT_TRUE(Accept(*Dovecot));
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(Dovecot->Deliver(u"jobbed"_s, u"j%1"_s.arg(i), Message(20 + i)));
    TFakeMailStore store;
    Hub->SetFetchMailStore(&store);
    TFakeJobAccounts accounts;
    Hub->Jobs().SetAccounts(&accounts);
    TEmailConfig account = Account(*Dovecot, "jobbed");
    account.Name = u"Jobbed"_s;
    // Completion has to be announced as a balloon, because RunJob learns from the balloons that a
    // run is over.
    account.AnnType = TAnnouncerItem::ANNTYPE_BALLOON;
    // The certificate is accepted for "localhost" only: this check fails before any login.
    account.Incoming.host = u"127.0.0.1"_s;
    accounts.SetAccount(account);
    // TDateTime counts in days, so this is 24 hours back. A known value lets the test see whether
    // the stamp was touched.
    const TDateTime yesterday = JobClock.UTCNow() - 1;
    accounts.SetLastCheck(AccountID, yesterday);

    // The certificate was refused without AnswerCertificate being called, so a job's check ends
    // with the error instead of waiting for the user.
    const auto refused = RunJob(AccountID, TJobSchedulerItem::JobMail, true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Title, u"Jobbed"_s);
    EXPECT_TRUE(refused->Text.contains(u"The certificate of 127.0.0.1 was not accepted"_s))
        << qPrintable(refused->Text);
    EXPECT_EQ(accounts.LastCheck(AccountID), yesterday) << "a failed check leaves the stamp";
    EXPECT_TRUE(store.Messages().isEmpty());

    // The stamp left alone, the next run checks again.
    account.Incoming.host = u"localhost"_s;
    accounts.SetAccount(account);
    const auto checked = RunJob(AccountID, TJobSchedulerItem::JobMail, false);
    ASSERT_TRUE(checked);
    // The text begins with the number of new messages; the blank after the 2 keeps 20 or more from
    // passing.
    EXPECT_TRUE(checked->Text.startsWith(u"2 "_s)) << qPrintable(checked->Text);
    // An exact comparison works because the clock hasn't moved since RunJob advanced it.
    EXPECT_EQ(accounts.LastCheck(AccountID), JobClock.UTCNow());
    EXPECT_EQ(store.Messages().size(), 2);
    // The hub outlives this test, and a job left behind would run again when the next test moves
    // the clock, with a balloon that RunJob could take for its own.
    EXPECT_TRUE(Hub->Jobs().RemoveJobSchedulerItem(AccountID, TJobSchedulerItem::JobMail));
}

TEST_F(HubMailNewsEndToEnd, AGroupJobCountsNewArticlesAndKeepsItsLoginOutOfSight) {
    ASSERT_TRUE(Accept(*INN));
    TFakeNewsStore store;
    Hub->SetFetchNewsStore(&store);
    const uint16_t port = INN->Port(u"nntp"_s);
    TObserved<TNNTPPostResourceElement> post(Hub->GetNextResourceID());
    post.SetArticle("From: Poster <poster@example.test>\r\nNewsgroups: test.two\r\n"
                    "Subject: waiting for the group job\r\n\r\nbody\r\n");
    ASSERT_TRUE(Hub->NNTP_SendArticle(u"nntp://localhost:%1/test.two"_s.arg(port), &post));
    ASSERT_TRUE(post.WaitDone());
    // Fatal, because without the article on the server the count further down would prove nothing.
    ASSERT_EQ(post.Status(), TResourceElement::OK) << qPrintable(post.ResponseText());

    TFakeJobAccounts accounts;
    Hub->Jobs().SetAccounts(&accounts);
    // The login is set only so that the test can look for the password in the announcement.
    TJobAccounts::TNewsgroup group {.Host = u"127.0.0.1"_s,
                                    .Port = port,
                                    .Group = u"test.two"_s,
                                    .Username = u"reader"_s,
                                    .Password = u"hunter2"_s,
                                    .Color = 0xFF00,
                                    .AnnType = TAnnouncerItem::ANNTYPE_BALLOON};
    accounts.SetGroup(GroupID, group);
    const auto refused = RunJob(GroupID, TJobSchedulerItem::JobNewsgroup, true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Title, u"test.two"_s);
    EXPECT_TRUE(refused->Text.contains(u"The certificate of 127.0.0.1 was not accepted"_s))
        << qPrintable(refused->Text);
    // The announcement carries the error text of a request made with this login, so this is where
    // the password could come out.
    EXPECT_FALSE(refused->Text.contains(u"hunter2"_s)) << qPrintable(refused->Text);

    group.Host = u"localhost"_s;
    accounts.SetGroup(GroupID, group);
    const auto checked = RunJob(GroupID, TJobSchedulerItem::JobNewsgroup, false);
    ASSERT_TRUE(checked);
    // Takes the text up to the first blank as a number. A text without a number gives 0 and fails.
    // At least one is asked for, not exactly one, since another test may have left an article in
    // the group.
    EXPECT_GE(checked->Text.section(u' ', 0, 0).toInt(), 1) << qPrintable(checked->Text);
    EXPECT_TRUE(Hub->Jobs().RemoveJobSchedulerItem(GroupID, TJobSchedulerItem::JobNewsgroup));
}

TEST_F(HubMailNewsEndToEnd, JobsWithoutAnAccountOrServerQueueNothing) {
    // Has to come before SetAccounts, as it checks the answer while the jobs have no accounts to
    // read.
    EXPECT_FALSE(Hub->Jobs().LoadEmail(AccountID)) << "no accounts set";
    TFakeJobAccounts accounts;
    Hub->Jobs().SetAccounts(&accounts);
    EXPECT_FALSE(Hub->Jobs().LoadEmail(AccountID)) << "unknown account";
    EXPECT_FALSE(Hub->Jobs().LoadNewsgroup(GroupID)) << "unknown group";
    // The account is now known but its incoming host is empty, which is a different case from the
    // unknown account above.
    TEmailConfig noServer;
    noServer.ID = AccountID;
    accounts.SetAccount(noServer);
    EXPECT_FALSE(Hub->Jobs().LoadEmail(AccountID)) << "no incoming server";
    // In a news address "evil@localhost" would read as a login before the host, and
    // "localhost/other" as a host with a path. Such hosts have to be refused like empty ones.
    struct {
        const char* Name;
        QString Host;
        QString Group;
    } const groups[] = {
        {"NoHost", QString(), u"test.two"_s},
        {"NoGroup", u"localhost"_s, QString()},
        {"LoginInTheHost", u"evil@localhost"_s, u"test.two"_s},
        {"PathInTheHost", u"localhost/other"_s, u"test.two"_s},
    };
    for (const auto& row : groups) {
        SCOPED_TRACE(row.Name);
        // Each row replaces the group under the same id; port, login and the other fields keep
        // their defaults.
        accounts.SetGroup(GroupID, {.Host = row.Host, .Group = row.Group});
        EXPECT_FALSE(Hub->Jobs().LoadNewsgroup(GroupID));
    }
}

TEST_F(HubMailNewsEndToEnd, RequestsWithoutAServerAreNotQueued) {
    // Plain elements are enough in this test: nothing is accepted for queueing, so no completion
    // has to be waited for.
    TEmailResourceElement noAccount(Hub->GetNextResourceID());
    EXPECT_FALSE(Hub->EMAIL_CheckAccount(&noAccount));
    TEmailPostResourceElement send(Hub->GetNextResourceID());
    send.SetConfig(TEmailConfig {});
    EXPECT_FALSE(Hub->EMAIL_SendMessage(&send)) << "no outgoing server";
    TNNTPHeadersResourceElement headers(Hub->GetNextResourceID());
    // The address names a server but has an empty path, so no group can be read from it.
    EXPECT_FALSE(Hub->NNTP_LoadHeaders(u"nntp://localhost/"_s, &headers, 0, false)) << "no group";
    // Host and group are fine here, and only the scheme is wrong.
    EXPECT_FALSE(Hub->NNTP_LoadHeaders(u"http://localhost/test.one"_s, &headers, 0, false)) << "not news";
}

} // namespace
