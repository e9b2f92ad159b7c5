#include <gtest/gtest.h>

#include <QCoreApplication>

#include "MailWorkerFakes.h"
#include "mail/workers/EmailThread.h"
#include "mail/workers/MailWorkerMessages.h"
#include "platform/base/Messages.h"
#include "support/SpinUntil.h"

using namespace MailWorkerMsg;
using TReply = TFakeMailWorkerTab::TReply;
using TPosted = TFakeIMAPLink::TPosted;

namespace {

constexpr int32_t POPAccount = 1;
constexpr int32_t IMAPAccount = 2;
constexpr int32_t UnknownAccount = 9;
constexpr int32_t POPFolder = 10;
constexpr int32_t IMAPFolder = 20;

// A worker over fake store, tab and hub queue, with a POP3 account (1, folder 10) and an IMAP account
// (2, folder 20) already loaded; requests run on the test's thread.
class EmailThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store.Accounts = {MakeAccount(POPAccount, TEmailConfig::AccountPOP3),
                          MakeAccount(IMAPAccount, TEmailConfig::AccountIMAP)};
        Store.FolderAccounts = {{POPFolder, POPAccount}, {IMAPFolder, IMAPAccount}, {11, POPAccount}};
    }

    void Start(bool aWithLink, bool aConnected) {
        Worker = std::make_unique<TEmailThread>(&Tab, Store, Checks);
        if (aWithLink)
            Worker->SetIMAPLinkFactory([this, aConnected](const TMailAccount& aAccount) {
                auto link = std::make_unique<TFakeIMAPLink>(aAccount.Config.ID, aConnected);
                Links.push_back(link.get());
                return link;
            });
        Worker->HandleRequest(LoadAccounts, 0, 0);
        EXPECT_TRUE(Drain(1));
        Tab.Replies.clear();
        Store.Calls.clear();
    }

    // Lets the posted replies arrive; true once at least aCount are there.
    bool Drain(size_t aCount) {
        const bool arrived = SpinUntil([&] { return Tab.Replies.size() >= aCount; });
        QCoreApplication::processEvents();
        return arrived;
    }

    TFakeMailWorkerStore Store;
    TFakeMailWorkerTab Tab;
    TFakeMailCheckQueue Checks;
    std::vector<TFakeIMAPLink*> Links;
    std::unique_ptr<TEmailThread> Worker;
};

struct TRequestCase {
    const char* Name;
    plat::UINT Msg;
    plat::WPARAM WParam;
    plat::LPARAM LParam;
    // The store call that the request makes, and that fails in the failure run.
    const char* StoreCall;
    TReply Success;
    // The reply when the store call fails; Msg 0 for none.
    TReply Failure;
};

const plat::LPARAM HeaderParam = (plat::LPARAM {3} << 24) | POPAccount;

const TRequestCase RequestCases[] = {
    {"load accounts", LoadAccounts, 0, 0, "GetAccounts", {AccountsLoaded, 1, 0}, {AccountsLoaded, 0, 0}},
    {"save accounts", SaveAccounts, 0, 0, "SetAccounts", {AccountsSaved, 1, 0}, {AccountsSaved, 0, 0}},
    {"load folders", LoadFolders, 0, 0, "GetFolders", {FoldersLoaded, 1, 0}, {FoldersLoaded, 0, 0}},
    {"list headers",
     LoadHeaders,
     POPFolder,
     HeaderParam,
     "GetHeaders",
     {HeadersLoaded, POPFolder, POPAccount},
     {FailedReply, LoadHeadersFailed, POPAccount}},
    {"list stored headers",
     LoadStoredHeaders,
     POPFolder,
     HeaderParam,
     "GetHeaders",
     {StoredHeadersLoaded, POPFolder, POPAccount},
     {FailedReply, LoadStoredHeadersFailed, POPAccount}},
    {"load message",
     LoadMessage,
     5,
     POPAccount,
     "GetMessage",
     {MessageLoaded, POPAccount, 5},
     {FailedReply, LoadMessageFailed, POPAccount}},
    {"move messages",
     MoveMessages,
     5,
     11,
     "MoveMessage",
     {MessagesMoved, POPAccount, 0},
     {FailedReply, MoveFailed, POPAccount}},
    {"empty folder",
     EmptyFolder,
     POPFolder,
     POPAccount,
     "EmptyFolder",
     {FolderEmptied, POPAccount, 0},
     {FailedReply, EmptyFolderFailed, POPAccount}},
    {"delete messages",
     DeleteMessages,
     5,
     POPFolder,
     "DeleteMessage",
     {MessagesDeleted, POPAccount, 0},
     {FailedReply, DeleteFailed, POPAccount}},
    {"trash messages",
     TrashMessages,
     5,
     POPFolder,
     "TrashMessage",
     {MessagesTrashed, POPAccount, 0},
     {FailedReply, TrashFailed, POPAccount}},
    {"delete folder",
     DeleteFolder,
     POPFolder,
     POPAccount,
     "DeleteFolder",
     {FolderDeleted, POPAccount, 0},
     {FailedReply, DeleteFolderFailed, POPAccount}},
    {"trash folder",
     TrashFolder,
     POPFolder,
     POPAccount,
     "TrashFolder",
     {FolderTrashed, POPAccount, 0},
     {FailedReply, TrashFolderFailed, POPAccount}},
    {"rename folder",
     RenameFolder,
     POPFolder,
     POPAccount,
     "RenameFolder",
     {FolderRenamed, POPAccount, 0},
     {FailedReply, RenameFolderFailed, POPAccount}},
    {"add folder",
     AddFolder,
     TopLevelParent,
     POPAccount,
     "AddFolder",
     {FolderAdded, POPAccount, 0},
     {FailedReply, AddFolderFailed, POPAccount}},
    {"move folder",
     MoveFolder,
     POPFolder,
     11,
     "MoveFolder",
     {FolderMoved, POPAccount, 0},
     {FailedReply, MoveFolderFailed, POPAccount}},
    {"toggle flag",
     ToggleFlag,
     POPAccount,
     0x7FFFFFFF,
     "ToggleMessageFlags",
     {FlagToggled, POPAccount, 0},
     {FailedReply, ToggleFlagFailed, POPAccount}},
    {"archive",
     ArchiveMessages,
     5,
     POPAccount,
     "ArchiveMessages",
     {MessagesArchived, POPAccount, 0},
     {FailedReply, ArchiveFailed, POPAccount}},
    {"count unread", CountUnread, POPFolder, 0, "UnReadCount", {UnreadCounted, POPFolder, 7}, {0, 0, 0}},
    {"load signatures",
     LoadSignatures,
     0,
     0,
     "GetSignatures",
     {SignaturesLoaded, 0, 0},
     {FailedReply, LoadSignaturesFailed, 0}},
    {"save signatures",
     SaveSignatures,
     0,
     0,
     "SetSignatures",
     {SignaturesSaved, 0, 0},
     {FailedReply, SaveSignaturesFailed, 0}},
};

TEST_F(EmailThreadTest, EveryStoreRequestAnswersItsReplyOrItsFailureKind) {
    Start(false, false);
    for (const TRequestCase& row : RequestCases) {
        for (const bool fail : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (fail ? " failing" : ""));
            Store.Failing = fail ? std::set<std::string> {row.StoreCall} : std::set<std::string> {};
            Store.Calls.clear();
            Tab.Replies.clear();
            Worker->HandleRequest(row.Msg, row.WParam, row.LParam);
            const TReply expected = fail ? row.Failure : row.Success;
            Drain(expected.Msg == 0 ? 0 : 1);
            EXPECT_NE(std::find(Store.Calls.begin(), Store.Calls.end(), row.StoreCall), Store.Calls.end());
            if (expected.Msg == 0)
                EXPECT_TRUE(Tab.Replies.empty());
            else
                EXPECT_EQ(Tab.Replies, (std::vector<TReply> {expected}));
            EXPECT_EQ(Worker->Status(), TEmailThread::Idle);
        }
    }
}

TEST_F(EmailThreadTest, ARequestForAnUnknownAccountFailsWithItsKindAndTouchesNoStore) {
    Start(false, false);
    const struct {
        plat::UINT Msg;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
        plat::WPARAM Kind;
    } rows[] = {
        {LoadHeaders, 30, UnknownAccount, LoadHeadersFailed},
        {LoadMessage, 5, UnknownAccount, LoadMessageFailed},
        {DeleteFolder, 30, UnknownAccount, DeleteFolderFailed},
        {ToggleFlag, UnknownAccount, 0, ToggleFlagFailed},
        {ArchiveMessages, 5, UnknownAccount, ArchiveFailed},
        {ToggleConnection, UnknownAccount, 0, ConnectFailed},
        {ListMailBoxes, UnknownAccount, 0, ListMailBoxesFailed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Msg);
        Tab.Replies.clear();
        Store.Calls.clear();
        Worker->HandleRequest(row.Msg, row.WParam, row.LParam);
        ASSERT_TRUE(Drain(1));
        EXPECT_EQ(Tab.Replies.back(), (TReply {FailedReply, row.Kind, UnknownAccount}));
        // Loading a message reads the accounts again first; nothing else is asked.
        for (const std::string& call : Store.Calls)
            EXPECT_EQ(call, "GetAccounts");
    }
}

TEST_F(EmailThreadTest,
       AConnectedIMAPAccountGetsItsRequestsForwardedADisconnectedOneWorksOnTheStoreButForMessageCommands) {
    const plat::LPARAM imapHeaders = (plat::LPARAM {2} << 24) | IMAPAccount;
    const struct {
        plat::UINT Msg;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
        TPosted Forwarded;
        TReply StoreReply;
        // Message commands go to the account's thread even without a connection: it connects for
        // one that involves a server folder, so the server hears of every move and delete.
        bool ForwardedDisconnected = false;
    } rows[] = {
        {LoadHeaders,
         IMAPFolder,
         imapHeaders,
         {LoadHeaders, IMAPFolder, imapHeaders},
         {HeadersLoaded, IMAPFolder, IMAPAccount}},
        {LoadMessage, 5, IMAPAccount, {LoadMessage, 5, 0}, {MessageLoaded, IMAPAccount, 5}},
        {MoveMessages, 5, IMAPFolder, {MoveMessages, 5, IMAPFolder}, {MessagesMoved, IMAPAccount, 0}, true},
        {DeleteMessages,
         5,
         IMAPFolder,
         {DeleteMessages, 5, IMAPFolder},
         {MessagesDeleted, IMAPAccount, 0},
         true},
        {TrashMessages,
         5,
         IMAPFolder,
         {TrashMessages, 5, IMAPFolder},
         {MessagesTrashed, IMAPAccount, 0},
         true},
        {DeleteFolder,
         IMAPFolder,
         IMAPAccount,
         {DeleteFolder, IMAPFolder, IMAPAccount},
         {FolderDeleted, IMAPAccount, 0}},
        {TrashFolder,
         IMAPFolder,
         IMAPAccount,
         {TrashFolder, IMAPFolder, IMAPAccount},
         {FolderTrashed, IMAPAccount, 0}},
        {RenameFolder,
         IMAPFolder,
         IMAPAccount,
         {RenameFolder, IMAPFolder, IMAPAccount},
         {FolderRenamed, IMAPAccount, 0}},
        {AddFolder,
         TopLevelParent,
         IMAPAccount,
         {AddFolder, TopLevelParent, IMAPAccount},
         {FolderAdded, IMAPAccount, 0}},
        {MoveFolder, IMAPFolder, 21, {MoveFolder, IMAPFolder, 21}, {FolderMoved, IMAPAccount, 0}},
        {ToggleFlag, IMAPAccount, 3, {ToggleFlag, IMAPAccount, 3}, {FlagToggled, IMAPAccount, 0}},
        {ArchiveMessages,
         5,
         IMAPAccount,
         {ArchiveMessages, 5, IMAPAccount},
         {MessagesArchived, IMAPAccount, 0},
         true},
    };
    for (const bool connected : {true, false}) {
        Links.clear();
        Start(true, connected);
        ASSERT_EQ(Links.size(), 1U);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::to_string(row.Msg) + (connected ? " connected" : " disconnected"));
            Tab.Replies.clear();
            Links[0]->Posted.clear();
            Worker->HandleRequest(row.Msg, row.WParam, row.LParam);
            const bool forwarded = connected || row.ForwardedDisconnected;
            Drain(forwarded ? 0 : 1);
            if (forwarded) {
                EXPECT_EQ(Links[0]->Posted, (std::vector<TPosted> {row.Forwarded}));
                EXPECT_TRUE(Tab.Replies.empty());
            } else {
                EXPECT_TRUE(Links[0]->Posted.empty());
                EXPECT_EQ(Tab.Replies, (std::vector<TReply> {row.StoreReply}));
            }
        }
    }
}

TEST_F(EmailThreadTest, ListingStoredHeadersAndCountingUnreadStayOnTheStoreForAConnectedAccount) {
    Start(true, true);
    const plat::LPARAM param = IMAPAccount;
    Worker->HandleRequest(LoadStoredHeaders, IMAPFolder, param);
    Worker->HandleRequest(CountUnread, IMAPFolder, 0);
    ASSERT_TRUE(Drain(2));
    EXPECT_TRUE(Links[0]->Posted.empty());
    EXPECT_EQ(Tab.Replies, (std::vector<TReply> {{StoredHeadersLoaded, IMAPFolder, IMAPAccount},
                                                 {UnreadCounted, IMAPFolder, 7}}));
}

TEST_F(EmailThreadTest, AHeaderOnlyMessageOfADisconnectedIMAPAccountFailsAsMissingFromTheServer) {
    Start(true, false);
    Store.Failing = {"GetMessage"};
    Worker->HandleRequest(LoadMessage, 5, IMAPAccount);
    ASSERT_TRUE(Drain(1));
    EXPECT_EQ(Tab.Replies, (std::vector<TReply> {{FailedReply, ServerMessageMissing, IMAPAccount}}));
}

TEST_F(EmailThreadTest, AMessageTheTabRefusesFails) {
    Start(false, false);
    Tab.AcceptMessage = false;
    Worker->HandleRequest(LoadMessage, 5, POPAccount);
    ASSERT_TRUE(Drain(1));
    EXPECT_EQ(Tab.Replies, (std::vector<TReply> {{FailedReply, LoadMessageFailed, POPAccount}}));
}

TEST_F(EmailThreadTest, LoadingAMessageAfterTheAccountsChangedTellsTheTabFirst) {
    Start(false, false);
    Store.Accounts.push_back(MakeAccount(3, TEmailConfig::AccountPOP3));
    Worker->HandleRequest(LoadMessage, 5, POPAccount);
    ASSERT_TRUE(Drain(2));
    EXPECT_EQ(Tab.Replies, (std::vector<TReply> {{AccountsChanged, 1, 0}, {MessageLoaded, POPAccount, 5}}));
    EXPECT_EQ(Tab.ShownAccounts.size(), 3U);
}

TEST_F(EmailThreadTest, StoreMoveAndToggleWorkOnTheTabsSelection) {
    Start(false, false);
    Tab.Selection = {41, 42, 43};
    Worker->HandleRequest(ToggleFlag, POPAccount, 0x7FFFFFFF);
    ASSERT_TRUE(Drain(1));
    EXPECT_EQ(Store.LastIDs, Tab.Selection);
    // The read flag's index stands for the read bit.
    EXPECT_EQ(Store.LastMask, 0x20);
    Tab.Replies.clear();
    Tab.Selection = {};
    Worker->HandleRequest(DeleteMessages, 7, POPFolder);
    ASSERT_TRUE(Drain(1));
    // Without a selection the focused message goes alone.
    EXPECT_TRUE(Store.LastIDs.empty());
    EXPECT_EQ(Tab.Replies, (std::vector<TReply> {{MessagesDeleted, POPAccount, 0}}));
}

TEST_F(EmailThreadTest, ChecksGoToTheHubForPOP3AndToTheAccountThreadForIMAP) {
    Start(true, false);
    Worker->HandleRequest(CheckAccounts, 0, -1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Checks.Queued, (std::vector<int32_t> {POPAccount}));
    ASSERT_EQ(Links.size(), 1U);
    // A disconnected account's thread checks too: it connects for the check.
    EXPECT_EQ(Links[0]->Posted, (std::vector<TPosted> {{CheckAccounts, 0, 0}}));
    EXPECT_TRUE(Tab.Replies.empty());

    // The request's end frees it once, however often it is told.
    Worker->HandleRequest(CheckRequestDone, 100, 0);
    Worker->HandleRequest(CheckRequestDone, 100, 0);
    EXPECT_EQ(Checks.Released, (std::vector<uint32_t> {100}));
}

TEST_F(EmailThreadTest, WithoutAccountThreadsAnIMAPCheckGoesToTheHubToo) {
    Start(false, false);
    Worker->HandleRequest(CheckAccounts, 0, IMAPAccount);
    EXPECT_EQ(Checks.Queued, (std::vector<int32_t> {IMAPAccount}));
}

// A check the tab marked as under way ends with AccountChecked, also when it never started, so
// that the account can be checked again.
TEST_F(EmailThreadTest, ACheckThatCannotStartStillEndsTheTabsTask) {
    const struct {
        const char* Name;
        plat::LPARAM Account;
        bool RefuseQueue;
        bool FailRefresh;
        bool NoAccounts;
        std::vector<TReply> Expected;
    } rows[] = {
        {"unknown account",
         UnknownAccount,
         false,
         false,
         false,
         {{FailedReply, CheckFailed, UnknownAccount}, {AccountChecked, UnknownAccount, 0}}},
        {"refused by the hub",
         POPAccount,
         true,
         false,
         false,
         {{FailedReply, CheckFailed, POPAccount}, {AccountChecked, POPAccount, 0}}},
        {"accounts unreadable",
         POPAccount,
         false,
         true,
         false,
         {{FailedReply, CheckFailed, POPAccount}, {AccountChecked, POPAccount, 0}}},
        // The walk ends at the first failure; the accounts after it are not checked this time.
        {"all accounts, first refused",
         -1,
         true,
         false,
         false,
         {{FailedReply, CheckFailed, POPAccount},
          {AccountChecked, POPAccount, 0},
          {AccountChecked, IMAPAccount, 0}}},
        {"all accounts unreadable",
         -1,
         false,
         true,
         false,
         {{FailedReply, CheckFailed, POPAccount},
          {AccountChecked, POPAccount, 0},
          {FailedReply, CheckFailed, IMAPAccount},
          {AccountChecked, IMAPAccount, 0}}},
        {"no account at all", -1, false, false, true, {{NewMessageAvailable, 0, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Start(false, false);
        Checks.Refuse = row.RefuseQueue;
        if (row.FailRefresh)
            Store.Failing = {"GetAccounts"};
        if (row.NoAccounts)
            Store.Accounts.clear();
        Worker->HandleRequest(CheckAccounts, 0, row.Account);
        Drain(row.Expected.size());
        std::vector<TReply> replies = Tab.Replies;
        // A changed account list is announced first; it is not what this case is about.
        std::erase(replies, TReply {AccountsChanged, 1, 0});
        EXPECT_EQ(replies, row.Expected);
        Store.Failing.clear();
        SetUp();
    }
}

TEST_F(EmailThreadTest, TheAccountThreadsFollowTheAccounts) {
    Start(true, true);
    ASSERT_EQ(Links.size(), 1U);
    TFakeIMAPLink* first = Links[0];
    // The same account keeps its thread.
    Worker->HandleRequest(LoadAccounts, 0, 0);
    EXPECT_EQ(Links.size(), 1U);
    EXPECT_FALSE(first->StopRequested);
    EXPECT_TRUE(Worker->SupportsGmailExtensions(IMAPAccount) == false);
    Worker->CancelTask(IMAPAccount);
    EXPECT_TRUE(first->Cancelled);
    // Cancelling an account without a thread does nothing.
    Worker->CancelTask(POPAccount);

    // The account turned POP3: its thread stops (and is freed, so it is not looked at again).
    Store.Accounts[1].Config.Incoming.acctype = TEmailConfig::AccountPOP3;
    Worker->HandleRequest(LoadAccounts, 0, 0);
    Worker->HandleRequest(ToggleConnection, IMAPAccount, 0);
    ASSERT_TRUE(Drain(2));
    EXPECT_EQ(Tab.Replies.back(), (TReply {FailedReply, ConnectFailed, IMAPAccount}));
}

TEST_F(EmailThreadTest, StoppingManyAccountThreadsTellsEachToStopBeforeWaitingWithALimit) {
    for (int32_t id = 1; id <= 70; ++id)
        Store.Accounts.push_back(MakeAccount(100 + id, TEmailConfig::AccountIMAP));
    Start(true, false);
    ASSERT_EQ(Links.size(), 71U);
    const auto log = std::make_shared<std::vector<std::string>>();
    for (TFakeIMAPLink* link : Links)
        link->Log = log;
    Worker->QuitAllThreads();
    std::vector<std::string> expected(71, "stop");
    expected.insert(expected.end(), 71, "wait");
    EXPECT_EQ(*log, expected);
    // The worker keeps none of them.
    Worker->HandleRequest(ListMailBoxes, 105, 0);
    ASSERT_TRUE(Drain(1));
    EXPECT_EQ(Tab.Replies.back(), (TReply {FailedReply, ListMailBoxesFailed, 105}));
}

TEST_F(EmailThreadTest, TheRunningWorkerSaysItIsReadyAndAnswersInArrivalOrder) {
    TEmailThread worker(&Tab, Store, Checks);
    worker.Start();
    ASSERT_TRUE(SpinUntil([&] { return !Tab.Replies.empty(); }));
    EXPECT_EQ(Tab.Replies.front(), (TReply {WorkerReady, 0, 0}));
    ASSERT_TRUE(plat::PostThreadMessage(worker.ThreadID(), LoadAccounts, 0, 0));
    ASSERT_TRUE(plat::PostThreadMessage(worker.ThreadID(), CountUnread, POPFolder, 0));
    ASSERT_TRUE(plat::PostThreadMessage(worker.ThreadID(), LoadFolders, 0, 0));
    ASSERT_TRUE(SpinUntil([&] { return Tab.Replies.size() >= 4; }));
    EXPECT_EQ(Tab.Replies, (std::vector<TReply> {{WorkerReady, 0, 0},
                                                 {AccountsLoaded, 1, 0},
                                                 {UnreadCounted, POPFolder, 7},
                                                 {FoldersLoaded, 1, 0}}));
    worker.Terminate();
    ASSERT_TRUE(plat::PostThreadMessage(worker.ThreadID(), plat::WM_QUIT, 0, 0));
    EXPECT_TRUE(worker.WaitFor());
}

} // namespace
