#include "news/NNTPThread.h"

#include <algorithm>

#include "core/MailValueHelpers.h"
#include "news/NewsLog.h"
#include "news/NewsMessages.h"
#include "news/NewsWorkerHub.h"
#include "news/NewsWorkerTab.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPListResourceElement.h"
#include "resources/OwnerInfo.h"

using namespace NewsMsg;

namespace {

// Sets the worker's status for the scope of one request, and idle again at its end.
class TStatusScope {
public:
    TStatusScope(std::atomic<int32_t>& aStatus, int32_t aValue) : FStatus(aStatus) { FStatus = aValue; }
    ~TStatusScope() { FStatus = TNNTPThread::Idle; }
    TStatusScope(const TStatusScope&) = delete;
    TStatusScope& operator=(const TStatusScope&) = delete;

private:
    std::atomic<int32_t>& FStatus;
};

template <typename TList> auto* Newest(TList& aList) {
    return aList.empty() ? nullptr : aList.back().get();
}

std::vector<TNewsgroupInfo> GroupsOf(const QList<TNNTPGroupItem>& aItems) {
    std::vector<TNewsgroupInfo> groups;
    groups.reserve(static_cast<size_t>(aItems.size()));
    for (const TNNTPGroupItem& item : aItems) {
        TNewsgroupInfo group;
        group.FNewsgroup = item.Name;
        group.FLow = item.Low;
        group.FHigh = item.High;
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace

TNNTPThread::TNNTPThread(TNewsWorkerTab* aTab, TNewsWorkerHub& aHub)
    : FTab(aTab), FHub(aHub), FCompHandle(aTab != nullptr ? aTab->WindowHandle() : 0) {}

TNNTPThread::~TNNTPThread() {
    StopAll();
}

void TNNTPThread::StopAll() {
    const auto release = [this](auto& aList) {
        while (!aList.empty())
            Release(aList, aList.back()->ID());
    };
    release(FListRequests);
    release(FHeaderRequests);
    release(FArticleRequests);
}

void TNNTPThread::ReleaseUIReferences() {
    FTab = nullptr;
}

void TNNTPThread::Execute() {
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
        StopAll();
    } catch (...) {
        plat::LogSwallowedError(lcNews());
    }
}

void TNNTPThread::HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case ListNewsgroups:
            DoListNewsgroups();
            break;
        case LoadHeaders:
            DoLoadHeaders(static_cast<int32_t>(aWParam), aLParam);
            break;
        case LoadArticle:
            DoLoadArticle(static_cast<int32_t>(aWParam));
            break;
        case ReadSubscriptions:
            DoReadSubscriptions();
            break;
        case ChangeSubscription:
            DoChangeSubscription(static_cast<int32_t>(aWParam), aLParam != 0);
            break;
        case ReadLocalFolders:
            DoReadLocalFolders();
            break;
        case ReadStoredHeaders:
            DoReadStoredHeaders(static_cast<int32_t>(aWParam), static_cast<int32_t>(aLParam));
            break;
        case ReadFolderHeaders:
            DoReadFolderHeaders(static_cast<int32_t>(aWParam), static_cast<int32_t>(aLParam));
            break;
        case LoadLocalArticle:
            DoLoadLocalArticle(static_cast<int32_t>(aWParam));
            break;
        case UpdateServer:
            DoUpdateServer(static_cast<int32_t>(aWParam));
            break;
        case ReadLabels:
            DoReadLabels();
            break;
        case SaveLabels:
            DoSaveLabels();
            break;
        case ReadSignatures:
            DoReadSignatures();
            break;
        case SaveSignatures:
            DoSaveSignatures();
            break;
        case ToggleFlags:
            DoToggleFlags(aWParam != 0, aLParam);
            break;
        case AddFolder:
        case DeleteFolder:
        case TrashFolder:
        case RenameFolder:
        case MoveFolder:
        case EmptyTrash:
        case DeleteArticles:
        case TrashArticles:
        case MoveArticles:
        case CopyArticles:
            DoFolderWork(aMsg, static_cast<int32_t>(aWParam), static_cast<int32_t>(aLParam));
            break;
        case StopRequests:
            SoftStop(FListRequests);
            SoftStop(FHeaderRequests);
            SoftStop(FArticleRequests);
            break;
        case NewsgroupsListed:
            DoNewsgroupsListed(static_cast<uint32_t>(aWParam));
            break;
        case HeadersAvailable:
            DoHeadersAvailable(static_cast<uint32_t>(aWParam), aLParam);
            break;
        case ArticleLoaded:
            DoArticleArrived(static_cast<uint32_t>(aWParam));
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcNews());
    }
}

bool TNNTPThread::PostToTab(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (Terminated())
        return false;
    plat::HWND target = FCompHandle;
    if (TNewsWorkerTab* tab = Tab(); tab != nullptr && tab->WindowHandle() != 0)
        target = tab->WindowHandle();
    return target != 0 && plat::PostMessage(target, aMsg, aWParam, aLParam);
}

void TNNTPThread::PostError(plat::WPARAM aCode, const QString& aResponse) {
    if (TNewsWorkerTab* tab = Tab(); tab != nullptr && !aResponse.isEmpty())
        tab->SetResponseText(aResponse);
    PostToTab(Failed, aCode, 0);
}

bool TNNTPThread::Own(TResourceElement& aRequest) {
    TNewsWorkerTab* tab = Tab();
    TResourceOwner* owner = tab != nullptr ? tab->RequestOwner() : nullptr;
    return owner != nullptr && aRequest.AddTabContentsPanel(owner, TOwnerInfo::otNewsTab);
}

template <typename TList> void TNNTPThread::SoftStop(TList& aList) {
    for (auto it = aList.rbegin(); it != aList.rend(); ++it) {
        FHub.RemoveFromPending((*it)->ID());
        (*it)->StopThreadUsage(true);
    }
}

template <typename TList> void TNNTPThread::Release(TList& aList, uint32_t aRequestID) {
    const auto found =
        std::ranges::find_if(aList, [&](const auto& aRequest) { return aRequest->ID() == aRequestID; });
    if (found == aList.end())
        return;
    auto request = std::move(*found);
    aList.erase(found);
    FHub.RemoveFromPending(aRequestID);
    // Waits for a hub thread that may still be finishing it.
    request->StopThreadUsage(false);
}

int32_t TNNTPThread::NewsgroupOf(int32_t aNewsgroupID, const QString& aHost, const QString& aNewsgroup) {
    if (aNewsgroupID > 0)
        return aNewsgroupID;
    if (aHost.isEmpty() || aNewsgroup.isEmpty())
        return -1;
    return FHub.FindNewsgroup(aHost, aNewsgroup);
}

void TNNTPThread::DoListNewsgroups() {
    const TStatusScope status(FStatus, ListingNewsgroups);
    SoftStop(FListRequests);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    TNewsAddress server = tab->Address();
    server.Newsgroup.clear();
    server.MessageID.clear();
    // The typed port and login become the server's, so that its subscriptions connect the same way.
    const int32_t serverID =
        server.Host.isEmpty() ? 0
                              : FHub.StoreServer(server.Host, server.Port, server.Username, server.Password);
    TDateTime listDate = 0;
    if (serverID <= 0 || !FHub.GetServerDate(server.Host, listDate)) {
        PostError(ErrListNewsgroups);
        return;
    }
    auto request = std::make_unique<TNNTPListResourceElement>(FHub.NextResourceID());
    if (!Own(*request)) {
        PostError(ErrListNewsgroups);
        return;
    }
    TNNTPListResourceElement* queued = request.get();
    FListRequests.push_back(std::move(request));
    FListHost = server.Host;
    FListDate = listDate;
    const QDateTime since = listDate > 0 ? DateTimeToQDateTime(listDate) : QDateTime();
    if (!FHub.LoadNewsgroups(server.WithLogin(), queued, since)) {
        Release(FListRequests, queued->ID());
        PostError(ErrListNewsgroups);
    }
}

void TNNTPThread::DoNewsgroupsListed(uint32_t aRequestID) {
    const TStatusScope status(FStatus, HandlingAnswer);
    TNNTPListResourceElement* newest = Newest(FListRequests);
    if (newest != nullptr && newest->ID() == aRequestID) {
        QList<TNNTPGroupItem> items;
        std::vector<TNewsgroupInfo> groups;
        bool ok = !newest->Stopping() && newest->HasContents() && newest->CopyToNewsGroupsList(items);
        if (ok) {
            groups = GroupsOf(items);
            ok = FHub.UpdateServerDate(FListHost, FListDate, groups);
            // Another tab listed the server meanwhile: what this list brought is still the server's.
            TDateTime stored = 0;
            if (!ok && FHub.GetServerDate(FListHost, stored) && stored != FListDate) {
                groups = GroupsOf(items);
                ok = FHub.UpdateServerDate(FListHost, stored, groups);
            }
        }
        TNewsWorkerTab* tab = Tab();
        if (ok && tab != nullptr) {
            tab->SetNewsGroupList(groups, FListHost);
            PostToTab(NewsgroupsListed, 0, 0);
        } else {
            PostError(ErrNewsgroupsReceived, newest->ResponseText());
        }
    }
    Release(FListRequests, aRequestID);
}

void TNNTPThread::DoLoadHeaders(int32_t aNewsgroupID, plat::LPARAM aFlags) {
    const TStatusScope status(FStatus, RequestingHeaders);
    SoftStop(FHeaderRequests);
    SoftStop(FArticleRequests);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    TNewsAddress address = tab->Address();
    address.MessageID.clear();
    FHost = address.Host;
    FNewsgroup = address.Newsgroup;
    FNewsgroupID = NewsgroupOf(aNewsgroupID, FHost, FNewsgroup);
    const bool changeSubscription = (aFlags & ChangeSubscriptionBit) != 0;
    if (changeSubscription && FNewsgroupID > 0)
        static_cast<void>(FHub.SetSubscribed(FNewsgroupID, (aFlags & SubscribeBit) != 0));
    auto request = std::make_unique<TNNTPHeadersResourceElement>(FHub.NextResourceID());
    bool queued = FNewsgroupID > 0 && Own(*request);
    if (queued) {
        TNNTPHeadersResourceElement* element = request.get();
        FHeaderRequests.push_back(std::move(request));
        queued = FHub.LoadHeaders(address.WithLogin(), element, FNewsgroupID, (aFlags & RefreshBit) != 0);
        if (!queued)
            Release(FHeaderRequests, element->ID());
    }
    if (changeSubscription)
        DoReadSubscriptions();
    if (!queued) {
        FHost.clear();
        FNewsgroup.clear();
        PostError(ErrLoadHeaders);
    }
}

void TNNTPThread::DoHeadersAvailable(uint32_t aRequestID, plat::LPARAM aProgress) {
    const TStatusScope status(FStatus, HandlingAnswer);
    const bool last = (aProgress & LastReportBit) != 0;
    TNNTPHeadersResourceElement* newest = Newest(FHeaderRequests);
    if (newest != nullptr && newest->ID() == aRequestID && newest->Host() == FHost &&
        newest->NewsGroup() == FNewsgroup) {
        plat::MSG later {};
        // A later report of the same download already waits: it reads the store again, so this one
        // need not (a large group would otherwise be read whole for every step).
        const bool superseded =
            !last && plat::PeekMessage(&later, 0, HeadersAvailable, HeadersAvailable, plat::PM_NOREMOVE);
        std::vector<TNNTPArticleHeader> headers;
        TNewsWorkerTab* tab = Tab();
        if (superseded) {
            PostToTab(HeadersAvailable, 0, aProgress);
        } else if (tab != nullptr && !newest->Stopping() &&
                   FHub.GetHeaders(FNewsgroupID, headers, tab->HeaderOrder())) {
            tab->SetHeaderArray(FHost, FNewsgroup, std::move(headers), 0);
            PostToTab(HeadersAvailable, 0, aProgress);
        } else {
            PostError(ErrHeadersReceived, newest->ResponseText());
        }
    }
    if (last)
        Release(FHeaderRequests, aRequestID);
}

void TNNTPThread::DoLoadArticle(int32_t aNewsgroupID) {
    const TStatusScope status(FStatus, RequestingArticle);
    SoftStop(FArticleRequests);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    const TNewsAddress address = tab->Address();
    const int32_t newsgroupID = NewsgroupOf(aNewsgroupID, address.Host, address.Newsgroup);
    QByteArray stored;
    // A stored article is shown without a connection.
    if (newsgroupID > 0 && !address.MessageID.isEmpty() &&
        FHub.GetArticle(newsgroupID, address.MessageID, stored) && !stored.isEmpty()) {
        static_cast<void>(FHub.SetArticleRead(newsgroupID, address.MessageID));
        tab->SetArticle(stored, address.MessageID);
        qCDebug(lcNews).noquote() << "article" << address.MessageID << "from the store";
        PostToTab(ArticleLoaded, 0, 0);
        return;
    }
    auto request = std::make_unique<TNNTPArticleResourceElement>(FHub.NextResourceID());
    if (address.MessageID.isEmpty() || !Own(*request)) {
        PostError(ErrLoadArticle);
        return;
    }
    TNNTPArticleResourceElement* element = request.get();
    FArticleRequests.push_back(std::move(request));
    if (!FHub.LoadArticle(address.WithLogin(), element, newsgroupID > 0 ? newsgroupID : 0)) {
        Release(FArticleRequests, element->ID());
        PostError(ErrLoadArticle);
    }
}

void TNNTPThread::DoArticleArrived(uint32_t aRequestID) {
    const TStatusScope status(FStatus, HandlingAnswer);
    TNNTPArticleResourceElement* newest = Newest(FArticleRequests);
    if (newest != nullptr && newest->ID() == aRequestID && newest->Host() == FHost &&
        newest->NewsGroup() == FNewsgroup) {
        QByteArray article;
        const QString messageID = newest->MessageID();
        const int32_t newsgroupID = NewsgroupOf(newest->NewsgroupID(), FHost, FNewsgroup);
        TNewsWorkerTab* tab = Tab();
        if (tab != nullptr && !newest->Stopping() && newest->HasContents() &&
            newest->CopyToArticle(article) && !article.isEmpty()) {
            // Kept read, so that opening it again costs no connection.
            const bool stored = newsgroupID <= 0 || FHub.StoreArticle(newsgroupID, messageID, article);
            if (newsgroupID > 0 && stored)
                static_cast<void>(FHub.SetArticleRead(newsgroupID, messageID));
            tab->SetArticle(article, messageID);
            qCDebug(lcNews).noquote() << "article" << messageID << "downloaded";
            PostToTab(ArticleLoaded, 0, 0);
            // Shown, but not kept: the user is told, rather than meet a download again next time.
            if (!stored) {
                qCWarning(lcNews) << "a downloaded article could not be stored";
                PostError(ErrArticleReceived);
            }
        } else {
            PostError(ErrArticleReceived, newest->ResponseText());
        }
    }
    Release(FArticleRequests, aRequestID);
}

void TNNTPThread::DoReadSubscriptions() {
    const TStatusScope status(FStatus, ReadingSubscriptions);
    std::vector<TNNTPSubscriptionInfo> subscriptions;
    TNewsWorkerTab* tab = Tab();
    const bool ok = tab != nullptr && FHub.GetSubscriptions(subscriptions);
    if (ok)
        tab->SetSubscriptionArray(subscriptions);
    PostToTab(SubscriptionsRead, ok ? 1 : 0, 1);
}

void TNNTPThread::DoChangeSubscription(int32_t aNewsgroupID, bool aSubscribed) {
    const TStatusScope status(FStatus, ChangingSubscription);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    if (!aSubscribed) {
        SoftStop(FListRequests);
        SoftStop(FHeaderRequests);
        SoftStop(FArticleRequests);
    }
    const TNewsAddress address = tab->Address();
    const int32_t newsgroupID = NewsgroupOf(aNewsgroupID, address.Host, address.Newsgroup);
    // The answer of the subscriptions read again shows the stored state.
    if (newsgroupID <= 0 || !FHub.SetSubscribed(newsgroupID, aSubscribed))
        qCWarning(lcNews) << "a subscription could not be changed";
    DoReadSubscriptions();
}

void TNNTPThread::DoReadLocalFolders() {
    const TStatusScope status(FStatus, ReadingLocalFolders);
    std::vector<TNNTPLocalFolderInfo> folders;
    TNewsWorkerTab* tab = Tab();
    const bool ok = tab != nullptr && FHub.GetLocalFolders(folders);
    if (ok)
        tab->SetLocalFoldersArray(folders);
    PostToTab(LocalFoldersRead, ok ? 1 : 0, 0);
}

void TNNTPThread::DoReadStoredHeaders(int32_t aNewsgroupID, int32_t aOrder) {
    const TStatusScope status(FStatus, ReadingStoredHeaders);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    TNewsAddress address = tab->Address();
    const int32_t newsgroupID = NewsgroupOf(aNewsgroupID, address.Host, address.Newsgroup);
    std::vector<TNNTPArticleHeader> headers;
    if (newsgroupID <= 0 || !FHub.GetHeaders(newsgroupID, headers, aOrder)) {
        PostError(ErrHeadersReceived);
        return;
    }
    FHost = address.Host;
    FNewsgroup = address.Newsgroup;
    FNewsgroupID = newsgroupID;
    tab->SetHeaderArray(address.Host, address.Newsgroup, std::move(headers), 0);
    PostToTab(HeadersAvailable, 0, LastReport);
}

void TNNTPThread::DoReadFolderHeaders(int32_t aFolderID, int32_t aOrder) {
    const TStatusScope status(FStatus, ReadingStoredHeaders);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    std::vector<TNNTPArticleHeader> headers;
    if (aFolderID <= 0 || !FHub.GetFolderHeaders(aFolderID, aOrder, headers)) {
        PostError(ErrFolderHeaders);
        return;
    }
    tab->SetHeaderArray({}, {}, std::move(headers), aFolderID);
    PostToTab(HeadersAvailable, 0, LastReport);
}

void TNNTPThread::DoLoadLocalArticle(int32_t aArticleID) {
    const TStatusScope status(FStatus, RequestingArticle);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    TNewsLocalArticle article;
    if (aArticleID <= 0 || !FHub.GetLocalArticle(aArticleID, article) ||
        !FHub.SetLocalArticleRead(aArticleID)) {
        PostError(ErrLocalArticle);
        return;
    }
    tab->SetLocalArticle(article.Article, aArticleID, article.Flags | TNNTPDBThread::FlagRead,
                         article.Address);
    PostToTab(ArticleLoaded, 0, aArticleID);
}

void TNNTPThread::DoUpdateServer(int32_t aServerID) {
    const TStatusScope status(FStatus, UpdatingServer);
    TNewsWorkerTab* tab = Tab();
    TNewsServerUpdate update;
    // A change replaced meanwhile by one for another server is not this request's.
    if (tab == nullptr || !tab->CopyUpdateServerInfo(aServerID, update) || Terminated())
        return;
    const bool ok = !update.Host.isEmpty() && update.Port >= 0 && update.Port <= 65535 &&
                    FHub.UpdateServer(aServerID, update.Port, update.Host, update.Username, update.Password);
    if (update.Handle != 0)
        static_cast<void>(plat::PostMessage(update.Handle, ServerUpdated, ok ? 1 : 0, 0));
}

void TNNTPThread::DoToggleFlags(bool aLocal, plat::LPARAM aFlag) {
    const TStatusScope status(FStatus, TogglingFlags);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    int32_t flags = 0;
    if (aFlag == ReadMarkFlag)
        flags = TNNTPDBThread::FlagRead;
    else if (aFlag >= 0 && aFlag < ArticlesFlagsCfgCount)
        flags = MessageFlagFirstLabel << aFlag;
    const std::vector<int32_t> articles = tab->SelectedArticles();
    if (flags == 0 || !FHub.ToggleFlags(flags, articles, aLocal)) {
        PostError(ErrToggleFlags);
        return;
    }
    PostToTab(FlagsToggled, aLocal ? 1 : 0, 0);
}

void TNNTPThread::DoFolderWork(plat::UINT aMsg, int32_t aID, int32_t aTarget) {
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return;
    struct TWork {
        plat::UINT Request;
        int32_t Status;
        plat::UINT Answer;
        TError Error;
    };
    static constexpr TWork Works[] = {
        {AddFolder, AddingFolder, FolderAdded, ErrAddFolder},
        {DeleteFolder, DeletingFolder, FolderDeleted, ErrDeleteFolder},
        {TrashFolder, TrashingFolder, FolderTrashed, ErrTrashFolder},
        {RenameFolder, RenamingFolder, FolderRenamed, ErrRenameFolder},
        {MoveFolder, MovingFolder, FolderMoved, ErrMoveFolder},
        {EmptyTrash, EmptyingTrash, TrashEmptied, ErrEmptyTrash},
        {DeleteArticles, DeletingArticles, ArticlesDeleted, ErrDeleteArticles},
        {TrashArticles, DeletingArticles, ArticlesDeleted, ErrTrashArticles},
        {MoveArticles, MovingArticles, ArticlesMoved, ErrMoveArticles},
        {CopyArticles, MovingArticles, ArticlesMoved, ErrMoveArticles},
    };
    const auto work = std::ranges::find(Works, aMsg, &TWork::Request);
    if (work == std::end(Works))
        return;
    const TStatusScope status(FStatus, work->Status);
    QString name;
    bool done = false;
    switch (aMsg) {
    case AddFolder:
        done = tab->PendingFolderName(aID, name) && FHub.AddLocalFolder(aID, name);
        break;
    case RenameFolder:
        done = tab->PendingFolderName(aID, name) && FHub.RenameFolder(aID, name);
        break;
    case DeleteFolder:
        done = FHub.DeleteLocalFolder(aID);
        break;
    case MoveFolder:
        done = aTarget >= 0 && FHub.MoveFolder(aID, aTarget);
        break;
    case TrashFolder:
        done = FHub.TrashLocalFolder(aID);
        break;
    case EmptyTrash:
        done = FHub.EmptyTrash();
        break;
    case DeleteArticles:
        done = FHub.DeleteLocalArticles(tab->SelectedArticles());
        break;
    case TrashArticles:
        done = FHub.TrashLocalArticles(tab->SelectedArticles());
        break;
    case MoveArticles:
        done = aTarget > 0 && FHub.MoveLocalArticles(tab->SelectedArticles(), aTarget);
        break;
    case CopyArticles:
        done = aID > 0 && aTarget > 0 && FHub.CopyToFolder(aID, tab->SelectedMessageIDs(), aTarget);
        break;
    default:
        break;
    }
    if (!done) {
        PostToTab(Failed, work->Error, aID);
        return;
    }
    PostToTab(work->Answer, static_cast<plat::WPARAM>(aID), aTarget);
}

bool TNNTPThread::StoreCall(int32_t aStatus, plat::WPARAM aError, plat::UINT aAnswer,
                            const std::function<bool(TNewsWorkerTab&)>& aCall) {
    const TStatusScope status(FStatus, aStatus);
    TNewsWorkerTab* tab = Tab();
    if (tab == nullptr)
        return false;
    if (!aCall(*tab)) {
        PostError(aError);
        return false;
    }
    return PostToTab(aAnswer, 0, 0);
}

void TNNTPThread::DoReadLabels() {
    static_cast<void>(StoreCall(ReadingLabels, ErrReadLabels, LabelsRead, [this](TNewsWorkerTab& aTab) {
        TArticlesFlagsCfgArray labels;
        if (!FHub.GetLabels(labels))
            return false;
        aTab.SetLabels(labels);
        return true;
    }));
}

void TNNTPThread::DoSaveLabels() {
    static_cast<void>(StoreCall(SavingLabels, ErrSaveLabels, LabelsSaved, [this](TNewsWorkerTab& aTab) {
        return FHub.SetLabels(aTab.LabelsToSave());
    }));
}

void TNNTPThread::DoReadSignatures() {
    static_cast<void>(
        StoreCall(ReadingSignatures, ErrReadSignatures, SignaturesRead, [this](TNewsWorkerTab& aTab) {
            TSignatureInfoArray signatures;
            if (!FHub.GetSignatures(signatures))
                return false;
            aTab.SetSignatures(signatures);
            return true;
        }));
}

void TNNTPThread::DoSaveSignatures() {
    static_cast<void>(
        StoreCall(SavingSignatures, ErrSaveSignatures, SignaturesSaved,
                  [this](TNewsWorkerTab& aTab) { return FHub.SetSignatures(aTab.SignaturesToSave()); }));
}
