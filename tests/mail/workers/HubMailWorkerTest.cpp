// A mail tab's worker on the whole hub (pending list, download dispatcher, fetch worker) and the
// program's mail store, checking a POP3 and an IMAP account of Dovecot on loopback.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "FakeMainWindowCore.h"
#include "MailTestAccounts.h"
#include "MailWorkerFakes.h"
#include "ServerPeer.h"
#include "app/ProgramMailStore.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "mail/workers/EmailThread.h"
#include "mail/workers/HubMailWorker.h"
#include "mail/workers/MailWorkerMessages.h"
#include "platform/base/Messages.h"
#include "platform/net/CertificateCheck.h"
#include "resources/EmailResourceElement.h"
#include "storage/messages/EmailDBThread.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;
using namespace MailWorkerMsg;
using TReply = TFakeMailWorkerTab::TReply;

namespace {

// Builds a complete message with CRLF line ends and an empty line between headers and body. The
// Message-ID is the MD5 of the subject in hex, so the same subject gives the same bytes whichever
// account it is delivered to, while two subjects give two ids.
QByteArray Mail(const QByteArray& aSubject) {
    return "From: a@example.test\r\nTo: b@example.test\r\nSubject: " + aSubject + "\r\nMessage-ID: <" +
           QCryptographicHash::hash(aSubject, QCryptographicHash::Md5).toHex() +
           "@example.test>\r\n\r\nbody\r\n";
}

// Makes the certificate record that SetUp hands to the hub. The "-----" lines of the PEM file are
// left out, the other lines are joined and decoded from base64, and the SHA-256 of the resulting
// bytes is the fingerprint. The host must be the same text that AddAccount puts into the account,
// localhost.
plat::TCertificateCheck Accepted(const QString& aPEMFile) {
    QFile file(aPEMFile);
    QByteArray base64;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.startsWith("-----"))
                base64 += line.trimmed();
    plat::TCertificateCheck check;
    check.Host = u"localhost"_s;
    check.Fingerprint = QCryptographicHash::hash(QByteArray::fromBase64(base64), QCryptographicHash::Sha256);
    return check;
}

// Joins a real hub and a real mail store with a fake main window and a fake tab. SetUp builds them
// from the folder upwards and TearDown takes them apart in an order of its own, because the hub
// holds plain pointers to the store.
class HubMailWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        ASSERT_TRUE(Data.isValid());
        const QString error = Dovecot.Start(TestPath(DOVECOT_PEER_SCRIPT), {u"pop"_s, u"imap"_s});
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
        TInstallationEnvironment environment;
        environment.ProgramFolder = Data.filePath(u"program"_s);
        environment.LocalAppDataFolder = Data.filePath(u"data"_s);
        Folder = std::make_unique<TDataFolder>(environment);
        Keys.Mode = Folder->Mode();
        Keys.ProtectionKeyFile = Data.filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(&Core,
                                                 std::make_unique<TSelectedHubThreadFactory>(
                                                     *Folder, Keys,
                                                     [](THubThread aThread) {
                                                         // True for the download and task dispatchers, false
                                                         // for any other hub thread.
                                                         return aThread == THubThread::htDownloadDispatcher ||
                                                                aThread == THubThread::htTaskDispatcher;
                                                     }),
                                                 TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        // Waits for the status to leave STARTING rather than to become READY, so a start that ends
        // in another status stops the wait at once and shows up in the comparison below.
        ASSERT_TRUE(SpinUntil([this] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }));
        ASSERT_EQ(Hub->Status(), TDownloadManager::DMSTATUS_READY);
        // Registered before an account exists, so the first TLS connection to the peer already
        // finds its certificate accepted for localhost.
        static_cast<void>(Hub->Cert_SetVerified(Accepted(Dovecot.CAFile())));
        Store = std::make_unique<TProgramMailStore>(Data.filePath(TEmailDBThread::FileName()), Keys);
        // The store is polled until a read succeeds. The accounts read here are thrown away; the
        // answer alone shows that the store can be used.
        ASSERT_TRUE(SpinUntil([this] {
            std::vector<TMailAccount> accounts;
            return Store->Store().GetAccounts(accounts);
        }));
        // The hub gets the store by plain pointer in two places, and TearDown has to clear both
        // before the store goes.
        Hub->SetFetchMailStore(Store.get());
        Hub->MessageStores().SetMailStore(&Store->Store());
    }
    void TearDown() override {
        // The worker refers to the hub and the tab, so it goes first. The hub then loses its
        // pointers to the store and is destroyed before it. The check for a null hub matters
        // because gtest runs TearDown even when an ASSERT ended SetUp early.
        Worker.reset();
        if (Hub) {
            Hub->MessageStores().SetMailStore(nullptr);
            Hub->SetFetchMailStore(nullptr);
        }
        Hub.reset();
        Store.reset();
    }

    // Adds an account; its id.
    int32_t AddAccount(const QString& aUser, int32_t aType, const char* aPort) {
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = aUser;
        accounts[0].Config.Incoming = {.user = aUser,
                                       .password = u"secret"_s,
                                       .host = u"localhost"_s,
                                       .port = Dovecot.Port(QString::fromLatin1(aPort)),
                                       .acctype = aType,
                                       .secauth = 0,
                                       .usetls = 2};
        accounts[0].SyncPeriod = 1;
        // SetAccounts writes the new id back into the list it was given, which is why the id is
        // read from accounts[0] after the call and not before.
        EXPECT_TRUE(Store->Store().SetAccounts(accounts));
        return accounts[0].Config.ID;
    }

    // Posts to the worker and waits until aDone holds for the replies.
    bool Post(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam,
              const std::function<bool()>& aDone) {
        // A post that fails returns false without waiting; otherwise the wait lasts up to 120000
        // ms, two minutes.
        return plat::PostThreadMessage(Worker->ThreadID(), aMsg, aWParam, aLParam) &&
               SpinUntil(aDone, 120000);
    }
    // Counts over the replies since the start of the test, as nothing clears them here. Conditions
    // therefore name totals: two checked accounts are a count of 2.
    [[nodiscard]] size_t Count(plat::UINT aMsg) const {
        return static_cast<size_t>(std::count_if(Tab.Replies.begin(), Tab.Replies.end(),
                                                 [&](const TReply& aReply) { return aReply.Msg == aMsg; }));
    }

    std::unique_ptr<TScopedLookupLists> Tables;
    QTemporaryDir Data;
    TServerPeer Dovecot;
    std::unique_ptr<TDataFolder> Folder;
    TStoredPasswordKeys Keys;
    TFakeMainWindowCore Core;
    std::unique_ptr<TDownloadManager> Hub;
    // Members are destroyed in reverse order, which would free the store before the hub. The
    // explicit resets in TearDown keep the hub from outliving the store it points to.
    std::unique_ptr<TProgramMailStore> Store;
    TFakeMailWorkerTab Tab;
    std::unique_ptr<THubMailWorker> Worker;
};

// Puts the same three messages into a POP3 and an IMAP mailbox but gives rules to the POP3 account
// alone, so the IMAP result shows what the check does without them.
TEST_F(HubMailWorkerTest, BothAccountsAreCheckedThroughTheWorkerWithFiltersLabelsAndProgress) {
    for (const QByteArray subject : {"invoice 7", "urgent call", "plain note"}) {
        ASSERT_TRUE(
            Dovecot.Deliver(u"pop"_s, QString::fromLatin1(subject).replace(u' ', u'-'), Mail(subject)));
        ASSERT_TRUE(
            Dovecot.Deliver(u"imap"_s, QString::fromLatin1(subject).replace(u' ', u'-'), Mail(subject)));
    }
    const int32_t pop = AddAccount(u"pop"_s, TEmailConfig::AccountPOP3, "pop3");
    const int32_t imap = AddAccount(u"imap"_s, TEmailConfig::AccountIMAP, "imap");
    // The POP3 account files invoices into a folder of their own and labels what is urgent.
    ASSERT_TRUE(Store->Store().AddFolder(TEmailDBThread::RootParent, pop, u"Invoices"_s));
    std::vector<TEmailFolder> folders;
    // AddFolder reports success but no id, so the new folder is looked up by its name.
    ASSERT_TRUE(Store->Store().GetFolders(folders, pop));
    const auto invoices = std::find_if(folders.begin(), folders.end(), [](const TEmailFolder& aFolder) {
        return aFolder.name == u"Invoices"_s;
    });
    ASSERT_NE(invoices, folders.end());
    std::vector<TMailAccount> accounts;
    // The list is read back, changed and stored as a whole, so the IMAP account passes through
    // unchanged.
    ASSERT_TRUE(Store->Store().GetAccounts(accounts));
    for (TMailAccount& account : accounts)
        if (account.Config.ID == pop) {
            account.Config.Filters = {
                {.AccountID = pop, .FolderID = invoices->id, .Field = 3, .SearchStr = u"invoice"_s}};
            // Slot 2 of the label rules shows up in a message's flags as 0x1000 << 2, that is
            // 0x4000, which the end of the test looks for.
            account.Config.FlagsCfg[2] = {.Field = 3, .SearchStr = u"urgent"_s};
            account.Config.Modified = true;
        }
    ASSERT_TRUE(Store->Store().SetAccounts(accounts));

    // Created after the accounts and rules are stored, so that LoadAccounts finds them complete.
    Worker = std::make_unique<THubMailWorker>(*Hub, Tab);
    Tab.Owner.WorkerThread = Worker->ThreadID();
    ASSERT_TRUE(SpinUntil([this] { return Count(WorkerReady) == 1; }));
    ASSERT_TRUE(Post(LoadAccounts, 0, 0, [this] { return Count(AccountsLoaded) == 1; }));
    ASSERT_TRUE(Post(CheckAccounts, 0, -1, [this] { return Count(AccountChecked) == 2; }))
        << qPrintable(Tab.ResponseText);
    // The POP3 check's last notice comes after its end; then the worker frees it.
    ASSERT_TRUE(SpinUntil([this] {
        return std::any_of(Tab.Replies.begin(), Tab.Replies.end(), [](const TReply& aReply) {
            return aReply.Msg == NewMessageAvailable && aReply.LParam < 0;
        });
    }));
    EXPECT_EQ(Count(FailedReply), 0U) << qPrintable(Tab.ResponseText);
    EXPECT_TRUE(SpinUntil([this] { return Worker->Worker().Status() == TEmailThread::Idle; }));

    // Progress: each account announced three and its notices counted up to three (POP3 one a
    // message, IMAP one a stored batch).
    for (const int32_t account : {pop, imap}) {
        SCOPED_TRACE(account);
        // DownloadTotal carries the bare account id, whereas NewMessageAvailable packs account and
        // folder into one value; hence the direct comparison here and the unpacking below.
        EXPECT_NE(std::find(Tab.Replies.begin(), Tab.Replies.end(),
                            TReply {DownloadTotal, static_cast<plat::WPARAM>(account), 3}),
                  Tab.Replies.end());
        QList<plat::LPARAM> counted;
        for (const TReply& reply : Tab.Replies) {
            int32_t replyAccount = 0;
            int32_t folder = 0;
            TEmailResourceElement::UnpackAccountFolder(reply.WParam, replyAccount, folder);
            // Positive positions are progress; the negative closing notice of the POP3 check is
            // left out. For POP3 the positions 1, 2, 3 and then a negative one give {1, 2, 3}.
            if (reply.Msg == NewMessageAvailable && replyAccount == account && reply.LParam > 0)
                counted.append(reply.LParam);
        }
        const QList<plat::LPARAM> expected =
            account == pop ? QList<plat::LPARAM> {1, 2, 3} : QList<plat::LPARAM> {3};
        EXPECT_EQ(counted, expected);
    }

    // Maps subject to flags for one folder. QMap sorts its keys, so the expected lists are
    // alphabetical whatever order the store returns.
    const auto subjects = [this](int32_t aFolder) {
        std::vector<TEmailHeaderInfo> headers;
        EXPECT_TRUE(Store->Store().GetHeaders(aFolder, 0, {}, headers));
        QMap<QString, int32_t> flags;
        for (const TEmailHeaderInfo& header : headers)
            flags.insert(header.Subject, header.Flags);
        return flags;
    };
    const QMap<QString, int32_t> popInbox =
        subjects(Store->Store().GetFolderID(pop, TEmailDBThread::FolderInbox));
    // "invoice 7" is missing here because the filter put it into the Invoices folder.
    EXPECT_EQ(popInbox.keys(), (QStringList {u"plain note"_s, u"urgent call"_s}));
    EXPECT_NE(popInbox.value(u"urgent call"_s) & (0x1000 << 2), 0);
    EXPECT_EQ(popInbox.value(u"plain note"_s) & (0x1000 << 2), 0);
    EXPECT_EQ(subjects(invoices->id).keys(), (QStringList {u"invoice 7"_s}));
    // Mirrored mailboxes are found by their server name and separator, not by a folder type. All
    // three messages stay in this one, since the filter belongs to the POP3 account.
    const int32_t imapInbox = Store->Store().GetIMAPSubFolderID(imap, u"INBOX"_s, u"."_s);
    EXPECT_EQ(subjects(imapInbox).size(), 3);
}

} // namespace
