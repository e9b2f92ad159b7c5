#include "mail/workers/EmailThread.h"

#include <algorithm>

#include "core/MailValueHelpers.h"
#include "mail/workers/IMAPAccountLink.h"
#include "mail/workers/MailCheckQueue.h"
#include "mail/workers/MailWorkerMessages.h"
#include "mail/workers/MailWorkerStore.h"
#include "mail/workers/MailWorkerTab.h"
#include "mail/workers/MailWorkersLog.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/Article.h"

using namespace MailWorkerMsg;

namespace {

// Sets the worker's status for the time of one request; idle again afterwards, also after an error.
class TStatusScope {
public:
    TStatusScope(std::atomic<int32_t>& aStatus, int32_t aValue) : FStatus(aStatus) { FStatus = aValue; }
    ~TStatusScope() { FStatus = TEmailThread::Idle; }
    TStatusScope(const TStatusScope&) = delete;
    TStatusScope& operator=(const TStatusScope&) = delete;

private:
    std::atomic<int32_t>& FStatus;
};

[[nodiscard]] bool SameAccounts(const std::vector<TMailAccount>& aOld,
                                const std::vector<TMailAccount>& aNew) {
    if (aOld.size() != aNew.size())
        return false;
    for (size_t i = aOld.size(); i-- > 0;) {
        const TMailAccount& a = aOld[i];
        const TMailAccount& b = aNew[i];
        if (!a.Config.Compare(b.Config) || a.SyncPeriod != b.SyncPeriod ||
            a.DownloadHeaders != b.DownloadHeaders || a.SignatureID != b.SignatureID ||
            a.ReplyTo != b.ReplyTo || a.DefaultCfg != b.DefaultCfg)
            return false;
    }
    return true;
}

[[nodiscard]] int32_t AsID(uint64_t aValue) {
    return static_cast<int32_t>(static_cast<uint32_t>(aValue));
}

} // namespace

TEmailThread::TEmailThread(TMailWorkerTab* aTab, TMailWorkerStore& aStore, TMailCheckQueue& aChecks)
    : FTab(aTab), FCompHandle(aTab != nullptr ? aTab->WindowHandle() : 0), FStore(aStore), FChecks(aChecks) {}

TEmailThread::~TEmailThread() {
    QuitAllThreads();
    for (auto it = FResourceList.rbegin(); it != FResourceList.rend(); ++it)
        FChecks.Release(*it);
}

void TEmailThread::ReleaseUIReferences() {
    FTab = nullptr;
}

void TEmailThread::Execute() {
    try {
        plat::MSG msg {};
        // Makes the queue, so that the tab's posts from now on arrive.
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
        FStatus = Idle;
        PostToTab(WorkerReady, 0, 0);
        while (!Terminated()) {
            if (plat::GetMessage(&msg, 0, 0, 0) <= 0)
                break;
            HandleRequest(msg.message, msg.wParam, msg.lParam);
        }
    } catch (...) {
        plat::LogSwallowedError(lcMailWorkers());
    }
}

void TEmailThread::HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case LoadAccounts:
            DoLoadAccounts();
            break;
        case SaveAccounts:
            DoSaveAccounts();
            break;
        case LoadFolders:
            DoLoadFolders();
            break;
        case LoadHeaders:
        case LoadStoredHeaders:
            DoLoadHeaders(aMsg, aWParam, aLParam);
            break;
        case LoadMessage:
            DoLoadMessage(aWParam, aLParam);
            break;
        case CheckAccounts:
            DoCheckAccounts(aLParam);
            break;
        case CheckRequestDone:
            DoCheckRequestDone(aWParam);
            break;
        case ToggleConnection:
            ForwardOnly(aMsg, aWParam, ConnectFailed);
            break;
        case ListMailBoxes:
            ForwardOnly(aMsg, aWParam, ListMailBoxesFailed);
            break;
        case EmptyFolder:
        case DeleteFolder:
        case TrashFolder:
        case RenameFolder:
        case AddFolder:
        case MoveFolder:
        case CountUnread:
        case SetFolderExtraFlags:
            FolderRequest(aMsg, aWParam, aLParam);
            break;
        case MoveMessages:
        case DeleteMessages:
        case TrashMessages:
        case ToggleFlag:
        case ArchiveMessages:
            MessageRequest(aMsg, aWParam, aLParam);
            break;
        case LoadSignatures:
            Signatures(false);
            break;
        case SaveSignatures:
            Signatures(true);
            break;
        default:
            break;
        }
    } catch (...) {
        FStatus = Idle;
        plat::LogSwallowedError(lcMailWorkers());
    }
}

bool TEmailThread::PostToTab(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (Terminated())
        return false;
    plat::HWND target = FCompHandle;
    if (TMailWorkerTab* tab = Tab(); tab != nullptr && tab->WindowHandle() != 0)
        target = tab->WindowHandle();
    return target != 0 && plat::PostMessage(target, aMsg, aWParam, aLParam);
}

void TEmailThread::PostFailure(plat::WPARAM aKind, int32_t aAccountID) {
    PostToTab(FailedReply, aKind, aAccountID);
}

std::vector<int32_t> TEmailThread::ReadSelection() {
    TMailWorkerTab* tab = Tab();
    return tab != nullptr ? tab->SelectedMessageIDs() : std::vector<int32_t> {};
}

const TMailAccount* TEmailThread::FindAccount(int32_t aAccountID) const {
    if (aAccountID <= 0)
        return nullptr;
    for (auto it = FConfigList.rbegin(); it != FConfigList.rend(); ++it)
        if (it->Config.ID == aAccountID)
            return &*it;
    return nullptr;
}

bool TEmailThread::RefreshAccounts(bool& aChanged) {
    aChanged = false;
    if (Terminated())
        return false;
    std::vector<TMailAccount> accounts;
    if (!FStore.EMAIL_GetAccounts(accounts))
        return false;
    if (!SameAccounts(FConfigList, accounts)) {
        DropChangedIMAPThreads(accounts);
        FConfigList = std::move(accounts);
        aChanged = true;
    }
    SynchroniseIMAPThreads();
    return true;
}

void TEmailThread::DropChangedIMAPThreads(const std::vector<TMailAccount>& aAccounts) {
    const std::lock_guard lock(FThreadListLock);
    for (size_t i = FThreadList.size(); i-- > 0 && !Terminated();) {
        const int32_t id = FThreadList[i]->ConfigID();
        const TMailAccount* before = FindAccount(id);
        const auto after =
            std::find_if(aAccounts.begin(), aAccounts.end(),
                         [id](const TMailAccount& aAccount) { return aAccount.Config.ID == id; });
        if (before == nullptr || after == aAccounts.end() ||
            (before->Config.Incoming == after->Config.Incoming &&
             before->Config.AllowPlainTextPassword == after->Config.AllowPlainTextPassword))
            continue;
        FThreadList[i]->RequestStop();
        static_cast<void>(FThreadList[i]->WaitForStop(plat::INFINITE));
        FThreadList.erase(FThreadList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TEmailThread::SynchroniseIMAPThreads() {
    const std::lock_guard lock(FThreadListLock);
    for (auto it = FConfigList.rbegin(); it != FConfigList.rend() && !Terminated(); ++it) {
        if (it->Config.Incoming.acctype != TEmailConfig::AccountIMAP)
            continue;
        const auto found = std::find_if(FThreadList.begin(), FThreadList.end(), [&](const auto& aLink) {
            return aLink->ConfigID() == it->Config.ID;
        });
        if (found != FThreadList.end())
            it->Config.Connected = (*found)->Connected();
        else if (FIMAPLinkFactory)
            if (auto link = FIMAPLinkFactory(*it))
                FThreadList.push_back(std::move(link));
    }
    // A thread of an account that is gone, or no longer IMAP, stops.
    for (size_t i = FThreadList.size(); i-- > 0 && !Terminated();) {
        const TMailAccount* account = FindAccount(FThreadList[i]->ConfigID());
        if (account != nullptr && account->Config.Incoming.acctype == TEmailConfig::AccountIMAP)
            continue;
        FThreadList[i]->RequestStop();
        static_cast<void>(FThreadList[i]->WaitForStop(plat::INFINITE));
        FThreadList.erase(FThreadList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

TIMAPAccountLink* TEmailThread::LinkOf(int32_t aAccountID) {
    for (const auto& link : FThreadList)
        if (link->ConfigID() == aAccountID)
            return link.get();
    return nullptr;
}

TEmailThread::TForward TEmailThread::ForwardToConnected(const TMailAccount& aAccount, plat::UINT aMsg,
                                                        plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (aAccount.Config.Incoming.acctype != TEmailConfig::AccountIMAP)
        return TForward::NotConnected;
    // Held while posting: the tab may stop the account threads from its own thread meanwhile.
    const std::lock_guard lock(FThreadListLock);
    TIMAPAccountLink* link = LinkOf(aAccount.Config.ID);
    const bool messageCommand =
        aMsg == MoveMessages || aMsg == DeleteMessages || aMsg == TrashMessages || aMsg == ArchiveMessages;
    if (link == nullptr || (!link->Connected() && !messageCommand))
        return TForward::NotConnected;
    return link->PostRequest(aMsg, aWParam, aLParam) ? TForward::Posted : TForward::Refused;
}

void TEmailThread::QuitAllThreads() {
    const std::lock_guard lock(FThreadListLock);
    for (const auto& link : FThreadList)
        link->RequestStop();
    for (size_t start = 0; start < FThreadList.size(); start += StopGroupSize) {
        const size_t end = std::min(FThreadList.size(), start + StopGroupSize);
        // One time-out for the whole group, as one wait for many threads has.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(StopGroupTimeoutMs);
        for (size_t i = start; i < end; ++i) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            static_cast<void>(
                FThreadList[i]->WaitForStop(static_cast<plat::DWORD>(std::max<int64_t>(0, left.count()))));
        }
    }
    FThreadList.clear();
}

void TEmailThread::CancelTask(int32_t aConfigID) {
    const std::lock_guard lock(FThreadListLock);
    if (TIMAPAccountLink* link = LinkOf(aConfigID))
        link->SetCancelTask(true);
}

bool TEmailThread::SupportsGmailExtensions(int32_t aConfigID) {
    const std::lock_guard lock(FThreadListLock);
    const TIMAPAccountLink* link = LinkOf(aConfigID);
    return link != nullptr && link->SupportsGmailExtensions();
}

void TEmailThread::RouteAccountRequest(int32_t aAccountID, plat::UINT aMsg, plat::WPARAM aWParam,
                                       plat::LPARAM aLParam, plat::WPARAM aKind, plat::UINT aReply,
                                       const std::function<bool()>& aStoreWork) {
    const TMailAccount* account = FindAccount(aAccountID);
    if (account == nullptr) {
        PostFailure(aKind, aAccountID);
        return;
    }
    // A connected IMAP thread answers the tab itself.
    if (const TForward forward = ForwardToConnected(*account, aMsg, aWParam, aLParam);
        forward != TForward::NotConnected) {
        if (forward == TForward::Refused)
            PostFailure(aKind, aAccountID);
        return;
    }
    if (aStoreWork())
        PostToTab(aReply, static_cast<plat::WPARAM>(aAccountID), 0);
    else
        PostFailure(aKind, aAccountID);
}

void TEmailThread::DoLoadAccounts() {
    const TStatusScope status(FStatus, LoadingAccounts);
    bool changed = false;
    const bool ok = RefreshAccounts(changed);
    if (ok)
        if (TMailWorkerTab* tab = Tab())
            tab->SetEmailConfigList(FConfigList);
    PostToTab(AccountsLoaded, ok ? 1 : 0, 0);
}

void TEmailThread::DoSaveAccounts() {
    const TStatusScope status(FStatus, SavingAccounts);
    TMailWorkerTab* tab = Tab();
    bool ok = tab != nullptr;
    if (ok) {
        std::vector<TMailAccount> accounts = tab->CopyToEmailConfigList();
        ok = FStore.EMAIL_SetAccounts(accounts);
    }
    PostToTab(AccountsSaved, ok ? 1 : 0, 0);
}

void TEmailThread::DoLoadFolders() {
    const TStatusScope status(FStatus, LoadingAccounts);
    std::vector<TEmailFolder> folders;
    TMailWorkerTab* tab = Tab();
    const bool ok = tab != nullptr && FStore.EMAIL_GetFolders(folders);
    if (ok)
        tab->SetEmailFolderArray(folders);
    PostToTab(FoldersLoaded, ok ? 1 : 0, 0);
}

void TEmailThread::DoLoadHeaders(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const TStatusScope status(FStatus, ListingHeaders);
    const int32_t folder = AsID(aWParam);
    const int32_t accountID = HeaderAccount(aLParam);
    const auto fromStore = [&] {
        TMailWorkerTab* tab = Tab();
        if (tab == nullptr)
            return false;
        const TFilterParameters filter = tab->CopyToFilterParameters();
        std::vector<TEmailHeaderInfo> headers;
        if (!FStore.EMAIL_GetHeaders(folder, HeaderOrder(aLParam), filter, headers))
            return false;
        tab->SetHeaderArray(folder, headers);
        return true;
    };
    if (aMsg == LoadStoredHeaders) {
        if (fromStore())
            PostToTab(StoredHeadersLoaded, aWParam, accountID);
        else
            PostFailure(LoadStoredHeadersFailed, accountID);
        return;
    }
    const TMailAccount* account = FindAccount(accountID);
    if (account == nullptr) {
        PostFailure(LoadHeadersFailed, accountID);
        return;
    }
    if (const TForward forward = ForwardToConnected(*account, aMsg, aWParam, aLParam);
        forward != TForward::NotConnected) {
        if (forward == TForward::Refused)
            PostFailure(LoadHeadersFailed, accountID);
        return;
    }
    if (fromStore())
        PostToTab(HeadersLoaded, aWParam, accountID);
    else
        PostFailure(LoadHeadersFailed, accountID);
}

void TEmailThread::DoLoadMessage(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const int32_t messageID = AsID(aWParam);
    const auto accountID = static_cast<int32_t>(aLParam);
    bool changed = false;
    if (!RefreshAccounts(changed)) {
        PostFailure(LoadMessageFailed, accountID);
        return;
    }
    const TStatusScope status(FStatus, LoadingMessage);
    if (changed) {
        if (TMailWorkerTab* tab = Tab())
            tab->SetEmailConfigList(FConfigList);
        PostToTab(AccountsChanged, 1, 0);
    }
    const TMailAccount* account = FindAccount(accountID);
    if (account == nullptr) {
        PostFailure(LoadMessageFailed, accountID);
        return;
    }
    if (const TForward forward = ForwardToConnected(*account, LoadMessage, aWParam, 0);
        forward != TForward::NotConnected) {
        if (forward == TForward::Refused)
            PostFailure(LoadMessageFailed, accountID);
        return;
    }
    auto message = std::make_unique<TArticle>();
    int32_t signatureID = 0;
    if (!FStore.EMAIL_GetMessage(messageID, *message, true, signatureID)) {
        // A header-only row of an IMAP account needs the server, which is not connected.
        PostFailure(account->Config.Incoming.acctype == TEmailConfig::AccountIMAP ? ServerMessageMissing
                                                                                  : LoadMessageFailed,
                    accountID);
        return;
    }
    TMailWorkerTab* tab = Tab();
    if (tab != nullptr && tab->SetMessage(message, messageID, signatureID, KeepListFlags))
        PostToTab(MessageLoaded, static_cast<plat::WPARAM>(accountID), messageID);
    else
        PostFailure(LoadMessageFailed, accountID);
}

void TEmailThread::EndCheck(int32_t aAccountID, bool aFailed) {
    // The tab ends an account's check only on AccountChecked; a check that never started has to
    // say so itself, or the account could never be checked again.
    if (aFailed)
        PostFailure(CheckFailed, aAccountID);
    PostToTab(AccountChecked, static_cast<plat::WPARAM>(aAccountID), 0);
}

bool TEmailThread::CheckAccount(const TMailAccount& aAccount) {
    const int32_t type = aAccount.Config.Incoming.acctype;
    if (type == TEmailConfig::AccountIMAP) {
        const std::lock_guard lock(FThreadListLock);
        if (TIMAPAccountLink* link = LinkOf(aAccount.Config.ID))
            return link->PostRequest(CheckAccounts, 0, 0);
    }
    TMailWorkerTab* tab = Tab();
    if (tab == nullptr)
        return false;
    const uint32_t id = FChecks.QueueCheck(aAccount.Config, tab->CheckOwner());
    if (id == 0)
        return false;
    FResourceList.push_back(id);
    return true;
}

void TEmailThread::DoCheckAccounts(plat::LPARAM aLParam) {
    const TStatusScope status(FStatus, CheckingAccounts);
    const std::vector<TMailAccount> before = FConfigList;
    bool changed = false;
    if (!RefreshAccounts(changed)) {
        // Every account the tab may have marked as being checked is told that the check is over.
        for (const TMailAccount& account : before)
            if (aLParam < 0 || account.Config.ID == aLParam)
                EndCheck(account.Config.ID, true);
        if (aLParam >= 0 && FindAccount(static_cast<int32_t>(aLParam)) == nullptr)
            EndCheck(static_cast<int32_t>(aLParam), true);
        return;
    }
    if (changed) {
        if (TMailWorkerTab* tab = Tab())
            tab->SetEmailConfigList(FConfigList);
        PostToTab(AccountsChanged, 1, 0);
    }
    if (FConfigList.empty()) {
        PostToTab(NewMessageAvailable, 0, 0);
        if (aLParam >= 0)
            EndCheck(static_cast<int32_t>(aLParam), true);
        return;
    }
    if (aLParam >= 0) {
        const TMailAccount* account = FindAccount(static_cast<int32_t>(aLParam));
        if (account == nullptr || !CheckAccount(*account))
            EndCheck(static_cast<int32_t>(aLParam), true);
        return;
    }
    const std::vector<TMailAccount> accounts = FConfigList;
    bool failed = false;
    for (const TMailAccount& account : accounts) {
        const int32_t type = account.Config.Incoming.acctype;
        if (type != TEmailConfig::AccountPOP3 && type != TEmailConfig::AccountIMAP)
            continue;
        if (failed) {
            // The walk ended at the first failure; the accounts after it are not checked now.
            EndCheck(account.Config.ID, false);
            continue;
        }
        if (!CheckAccount(account)) {
            EndCheck(account.Config.ID, true);
            failed = true;
        }
    }
}

void TEmailThread::DoCheckRequestDone(plat::WPARAM aWParam) {
    const TStatusScope status(FStatus, RemovingCheck);
    const auto id = static_cast<uint32_t>(aWParam);
    for (size_t i = FResourceList.size(); i-- > 0;) {
        if (FResourceList[i] != id)
            continue;
        FChecks.Release(id);
        FResourceList.erase(FResourceList.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void TEmailThread::ForwardOnly(plat::UINT aMsg, plat::WPARAM aWParam, plat::WPARAM aKind) {
    const int32_t accountID = AsID(aWParam);
    const TMailAccount* account = FindAccount(accountID);
    bool posted = false;
    if (account != nullptr && account->Config.Incoming.acctype == TEmailConfig::AccountIMAP) {
        const std::lock_guard lock(FThreadListLock);
        TIMAPAccountLink* link = LinkOf(accountID);
        posted = link != nullptr && link->PostRequest(aMsg, 0, 0);
    }
    if (!posted)
        PostFailure(aKind, accountID);
}

void TEmailThread::FolderRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const int32_t folder = AsID(aWParam);
    const auto accountParam = static_cast<int32_t>(aLParam);
    switch (aMsg) {
    case EmptyFolder: {
        const TStatusScope status(FStatus, EmptyingFolder);
        if (FStore.EMAIL_EmptyFolder(folder))
            PostToTab(FolderEmptied, static_cast<plat::WPARAM>(accountParam), 0);
        else
            PostFailure(EmptyFolderFailed, accountParam);
        break;
    }
    case CountUnread: {
        const TStatusScope status(FStatus, CountingUnread);
        int32_t count = 0;
        if (FStore.EMAIL_UnReadCount(folder, count))
            PostToTab(UnreadCounted, aWParam, count);
        break;
    }
    case SetFolderExtraFlags: {
        const TStatusScope status(FStatus, MovingFolder);
        static_cast<void>(FStore.EMAIL_UpdateFolderExtraFlags(folder, accountParam));
        break;
    }
    case DeleteFolder: {
        const TStatusScope status(FStatus, DeletingFolder);
        RouteAccountRequest(accountParam, aMsg, aWParam, aLParam, DeleteFolderFailed, FolderDeleted,
                            [&] { return FStore.EMAIL_DeleteFolder(folder); });
        break;
    }
    case TrashFolder: {
        const TStatusScope status(FStatus, TrashingFolder);
        RouteAccountRequest(accountParam, aMsg, aWParam, aLParam, TrashFolderFailed, FolderTrashed,
                            [&] { return FStore.EMAIL_TrashFolder(folder, accountParam); });
        break;
    }
    case RenameFolder: {
        const TStatusScope status(FStatus, RenamingFolder);
        RouteAccountRequest(accountParam, aMsg, aWParam, aLParam, RenameFolderFailed, FolderRenamed, [&] {
            TMailWorkerTab* tab = Tab();
            QString oldName;
            QString newName;
            return tab != nullptr && tab->GetRenameFolderInfo(folder, oldName, newName) &&
                   FStore.EMAIL_RenameFolder(folder, newName);
        });
        break;
    }
    case AddFolder: {
        const TStatusScope status(FStatus, AddingFolder);
        RouteAccountRequest(accountParam, aMsg, aWParam, aLParam, AddFolderFailed, FolderAdded, [&] {
            TMailWorkerTab* tab = Tab();
            QString name;
            const int32_t parent = aWParam == TopLevelParent ? INT32_MIN : folder;
            return tab != nullptr && tab->GetAddFolderInfo(parent, accountParam, name) &&
                   FStore.EMAIL_AddFolder(parent, accountParam, name);
        });
        break;
    }
    case MoveFolder: {
        const TStatusScope status(FStatus, MovingFolder);
        const int32_t accountID = FStore.EMAIL_GetFolderAccountID(folder);
        const auto move = [&] { return FStore.EMAIL_MoveFolder(folder, accountParam); };
        if (accountID > 0) {
            RouteAccountRequest(accountID, aMsg, aWParam, aLParam, MoveFolderFailed, FolderMoved, move);
        } else if (move()) {
            PostToTab(FolderMoved, static_cast<plat::WPARAM>(accountID), 0);
        } else {
            PostFailure(MoveFolderFailed, accountID);
        }
        break;
    }
    default:
        break;
    }
}

void TEmailThread::MessageRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const int32_t first = AsID(aWParam);
    const auto second = static_cast<int32_t>(aLParam);
    switch (aMsg) {
    case MoveMessages: {
        const TStatusScope status(FStatus, MovingMessages);
        RouteAccountRequest(FStore.EMAIL_GetFolderAccountID(second), aMsg, aWParam, aLParam, MoveFailed,
                            MessagesMoved,
                            [&] { return FStore.EMAIL_MoveMessage(first, second, ReadSelection()); });
        break;
    }
    case DeleteMessages: {
        const TStatusScope status(FStatus, DeletingMessages);
        RouteAccountRequest(FStore.EMAIL_GetFolderAccountID(second), aMsg, aWParam, aLParam, DeleteFailed,
                            MessagesDeleted, [&] {
                                const std::vector<int32_t> selection = ReadSelection();
                                if (!selection.empty() &&
                                    FStore.EMAIL_DeleteMessage(selection.front(), selection))
                                    return true;
                                return first > 0 && FStore.EMAIL_DeleteMessage(first, {});
                            });
        break;
    }
    case TrashMessages: {
        const TStatusScope status(FStatus, TrashingMessages);
        RouteAccountRequest(FStore.EMAIL_GetFolderAccountID(second), aMsg, aWParam, aLParam, TrashFailed,
                            MessagesTrashed,
                            [&] { return FStore.EMAIL_TrashMessage(first, ReadSelection()); });
        break;
    }
    case ToggleFlag: {
        const TStatusScope status(FStatus, TogglingFlags);
        RouteAccountRequest(first, aMsg, aWParam, aLParam, ToggleFlagFailed, FlagToggled, [&] {
            const std::vector<int32_t> selection = ReadSelection();
            return !selection.empty() && FStore.EMAIL_ToggleMessageFlags(FlagIndexToMask(second), selection);
        });
        break;
    }
    case ArchiveMessages: {
        const TStatusScope status(FStatus, MovingMessages);
        RouteAccountRequest(second, aMsg, aWParam, aLParam, ArchiveFailed, MessagesArchived,
                            [&] { return FStore.EMAIL_ArchiveMessages(second, first, ReadSelection()); });
        break;
    }
    default:
        break;
    }
}

void TEmailThread::Signatures(bool aSave) {
    const TStatusScope status(FStatus, aSave ? SavingSignatures : LoadingSignatures);
    TMailWorkerTab* tab = Tab();
    bool ok = tab != nullptr;
    if (ok && aSave) {
        std::vector<TSignatureInfo> signatures = tab->CopyToSignatureInfoArray();
        ok = FStore.Signatures_SetSignatureInfoArray(signatures);
    } else if (ok) {
        std::vector<TSignatureInfo> signatures;
        ok = FStore.Signatures_GetSignatureInfoArray(signatures);
        if (ok)
            tab->CopyFromSignatureInfoArray(signatures);
    }
    if (ok)
        PostToTab(aSave ? SignaturesSaved : SignaturesLoaded, 0, 0);
    else
        PostFailure(aSave ? SaveSignaturesFailed : LoadSignaturesFailed, 0);
}
