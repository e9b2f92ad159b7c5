#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"
#include "storage/messages/MailAccount.h"

class TArticle;
class TIMAPAccountLink;
class TMailCheckQueue;
class TMailWorkerStore;
class TMailWorkerTab;

// The worker thread of one mail tab. The tab posts its requests (MailWorkerMsg) to this thread's
// queue; they run one at a time in arrival order against the mail store, are handed to the hub as
// account checks, or go to the connected thread of an IMAP account, and the replies are posted to
// the tab's window. The worker keeps its own copies of the accounts and one IMAP thread per IMAP
// account while a factory for them is given.
class TEmailThread : public TBaseThread {
public:
    // What the worker is doing.
    enum TStatus : int32_t {
        NotStarted = 0,
        Idle = 1,
        LoadingAccounts = 2,
        SavingAccounts = 3,
        ListingHeaders = 4,
        LoadingMessage = 5,
        MovingMessages = 6,
        EmptyingFolder = 7,
        DeletingMessages = 8,
        TrashingMessages = 9,
        DeletingFolder = 10,
        TrashingFolder = 11,
        CheckingAccounts = 12,
        RemovingCheck = 13,
        RenamingFolder = 14,
        AddingFolder = 15,
        MovingFolder = 16,
        LoadingSignatures = 17,
        SavingSignatures = 18,
        TogglingFlags = 19,
        CountingUnread = 20,
    };

    using TIMAPLinkFactory = std::function<std::unique_ptr<TIMAPAccountLink>(const TMailAccount& aAccount)>;

    // None of the three is owned; they must outlive the worker. aTab may be null (no replies).
    TEmailThread(TMailWorkerTab* aTab, TMailWorkerStore& aStore, TMailCheckQueue& aChecks);
    ~TEmailThread() override;

    // Without a factory IMAP accounts are worked on in the store and checked through the hub.
    void SetIMAPLinkFactory(TIMAPLinkFactory aFactory) { FIMAPLinkFactory = std::move(aFactory); }

    [[nodiscard]] int32_t Status() const { return FStatus.load(); }
    // Stops every IMAP thread, waiting at most 3 s for each group of 64; the tab calls it before it
    // ends the worker.
    void QuitAllThreads();
    void CancelTask(int32_t aConfigID);
    [[nodiscard]] bool SupportsGmailExtensions(int32_t aConfigID);

    // Runs one request on the calling thread, as the loop does; unknown numbers do nothing.
    void HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

    // The groups QuitAllThreads waits for, at most this many threads each.
    static constexpr size_t StopGroupSize = 64;
    static constexpr plat::DWORD StopGroupTimeoutMs = 3000;

protected:
    void Execute() override;
    void ReleaseUIReferences() override;

private:
    // The account copy with that id; null for an id of 0 or below and for one not copied.
    [[nodiscard]] const TMailAccount* FindAccount(int32_t aAccountID) const;
    // Reads the accounts from the store; on a change the copies are replaced and aChanged set.
    // The IMAP threads follow the copies. False when the store could not be read.
    [[nodiscard]] bool RefreshAccounts(bool& aChanged);
    void SynchroniseIMAPThreads();
    // Stops the IMAP threads of accounts whose incoming server changes in aAccounts: each keeps the
    // settings it was started with, so the next connection gets a thread with the new ones.
    void DropChangedIMAPThreads(const std::vector<TMailAccount>& aAccounts);
    enum class TForward { NotConnected, Posted, Refused };
    // Posts the request to the account's IMAP thread when it is connected, and a message command
    // (move, delete, trash, archive) even when it is not: the thread connects for one that involves
    // a server folder. NotConnected for a POP3 account, or an IMAP one the thread does not take.
    [[nodiscard]] TForward ForwardToConnected(const TMailAccount& aAccount, plat::UINT aMsg,
                                              plat::WPARAM aWParam, plat::LPARAM aLParam);
    [[nodiscard]] TIMAPAccountLink* LinkOf(int32_t aAccountID);

    bool PostToTab(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void PostFailure(plat::WPARAM aKind, int32_t aAccountID);
    [[nodiscard]] std::vector<int32_t> ReadSelection();
    [[nodiscard]] TMailWorkerTab* Tab() const { return Terminated() ? nullptr : FTab.load(); }

    // Runs aStoreWork on the store for a POP3 account or an IMAP one without a connection, else
    // forwards the request to the account's IMAP thread; an unknown account fails with aKind.
    void RouteAccountRequest(int32_t aAccountID, plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam,
                             plat::WPARAM aKind, plat::UINT aReply, const std::function<bool()>& aStoreWork);

    void DoLoadAccounts();
    void DoSaveAccounts();
    void DoLoadFolders();
    void DoLoadHeaders(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void DoLoadMessage(plat::WPARAM aWParam, plat::LPARAM aLParam);
    void DoCheckAccounts(plat::LPARAM aLParam);
    // Queues the check of one account; false when it could not be started.
    [[nodiscard]] bool CheckAccount(const TMailAccount& aAccount);
    void EndCheck(int32_t aAccountID, bool aFailed);
    void DoCheckRequestDone(plat::WPARAM aWParam);
    void FolderRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void MessageRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ForwardOnly(plat::UINT aMsg, plat::WPARAM aWParam, plat::WPARAM aKind);
    void Signatures(bool aSave);

    // Cleared when the worker is told to stop; the tab outlives the worker's end.
    std::atomic<TMailWorkerTab*> FTab;
    plat::HWND FCompHandle {0};
    TMailWorkerStore& FStore;
    TMailCheckQueue& FChecks;
    TIMAPLinkFactory FIMAPLinkFactory;
    std::atomic<int32_t> FStatus {NotStarted};
    std::vector<TMailAccount> FConfigList;
    std::vector<uint32_t> FResourceList;
    std::mutex FThreadListLock;
    std::vector<std::unique_ptr<TIMAPAccountLink>> FThreadList;
};
