/*
 * Serves a feeds tab's requests one after another on a worker thread. A request enters through
 * Post as a thread message, the loop in Execute passes it to Handle, and Handle calls the hub and
 * exchanges data with the tab through TFeedTabAccess. The outcome goes back as a window message,
 * sent after the data it announces has been handed over. The IDs of selected items travel beside
 * the queue, under their own lock. The tab has to wait for FeedMsg::Ready before it posts.
 */
#include "feeds/FeedThread.h"

#include "broker/stores/HubFeeds.h"
#include "core/text/DateUtils.h"
#include "feeds/FeedMessages.h"
#include "feeds/FeedOPMLFile.h"
#include "feeds/FeedTabAccess.h"
#include "feeds/FeedsLog.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "storage/messages/FeedStoreRecords.h"

namespace {

// The error code of each request.
int32_t ErrorCodeOf(plat::UINT aMsg) {
    // Execute drops a message that gets 0 here, without serving or answering it. A new request
    // therefore needs a code here as well as a case in Handle.
    switch (aMsg) {
    case FeedMsg::LoadFolders:
        return 1;
    case FeedMsg::DeleteSubscription:
        return 2;
    case FeedMsg::DeleteFolder:
        return 3;
    case FeedMsg::AddFolder:
        return 4;
    case FeedMsg::RenameFolder:
        return 5;
    case FeedMsg::LoadItems:
        return 6;
    case FeedMsg::LoadItemPage:
        return 7;
    case FeedMsg::ToggleFlag:
        return 8;
    case FeedMsg::SaveLabels:
        return 9;
    case FeedMsg::LoadLabels:
        return 10;
    case FeedMsg::MoveFolder:
        return 11;
    case FeedMsg::MoveSubscription:
        return 12;
    case FeedMsg::DeleteItems:
        return 13;
    case FeedMsg::ExportOPML:
        return 14;
    case FeedMsg::ImportOPML:
        return 15;
    default:
        return 0;
    }
}

} // namespace

TFeedThread::TFeedThread(THubFeeds* aFeeds, TFeedTabAccess* aTab, plat::HWND aWindow, QString aImportedName)
    : FFeeds(aFeeds), FTab(aTab), FCompHandle(aWindow), FImportedName(std::move(aImportedName)) {}

TFeedThread::~TFeedThread() {
    Stop();
}

bool TFeedThread::Post(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return Started() && !Finished() && plat::PostThreadMessage(ThreadID(), aMsg, aWParam, aLParam);
}

void TFeedThread::SetSelection(std::vector<int32_t> aIDs) {
    const std::lock_guard lock(FSelectionLock);
    // There is one list, read when a request is served and not when it is posted, so a request
    // still waiting works on the IDs set last.
    FSelectedIDs = std::move(aIDs);
}

std::vector<int32_t> TFeedThread::Selection() {
    const std::lock_guard lock(FSelectionLock);
    return FSelectedIDs;
}

void TFeedThread::Stop() {
    if (!Started() || Finished())
        return;
    // The flag comes first and WM_QUIT second: GetMessage blocks while the queue is empty, and the
    // message wakes it. A request under way runs to its end before WaitFor returns.
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

void TFeedThread::ReleaseUIReferences() {
    // Handle copies both pointers when a request begins, so clearing them stops later requests
    // only; the objects have to outlive the one under way.
    FTab = nullptr;
    FFeeds = nullptr;
    TBaseThread::ReleaseUIReferences();
}

void TFeedThread::PostToOwner(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (!Terminated())
        static_cast<void>(plat::PostMessage(FCompHandle, aMsg, aWParam, aLParam));
}

void TFeedThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking makes the system create this thread's message queue. PostThreadMessage fails
        // until there is one, so this comes before Ready tells the tab that it may post.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        FStatus = 1;
        PostToOwner(FeedMsg::Ready);
        while (plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
            const int32_t code = ErrorCodeOf(msg.message);
            if (code == 0)
                continue;
            bool served = false;
            // An exception costs only its own request: served stays false, the tab gets the error
            // and the loop goes on.
            try {
                FStatus = static_cast<int32_t>(msg.message);
                served = Handle(msg.message, msg.wParam, msg.lParam);
            } catch (...) {
                plat::LogSwallowedError(lcFeeds());
            }
            FStatus = 1;
            if (!served) {
                qCDebug(lcFeeds) << "request" << Qt::hex << msg.message << "failed";
                // Only the two moves return their ID with the error: a failed move of folder 7 is
                // answered with 11 and 7, a failed deletion of it with 3 and 0.
                const bool withID =
                    msg.message == FeedMsg::MoveFolder || msg.message == FeedMsg::MoveSubscription;
                PostToOwner(FeedMsg::Error, static_cast<plat::WPARAM>(code), withID ? msg.wParam : 0);
            }
        }
    } catch (...) {
        plat::LogSwallowedError(lcFeeds());
    }
}

bool TFeedThread::Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // Read once, so that the null test below holds for the whole request even if
    // ReleaseUIReferences runs meanwhile.
    THubFeeds* feeds = FFeeds;
    TFeedTabAccess* tab = FTab;
    if (Terminated() || feeds == nullptr || tab == nullptr)
        return true; // a tab that is going hears nothing
    const auto id = static_cast<int32_t>(aWParam);
    switch (aMsg) {
    case FeedMsg::LoadFolders: {
        // The folders are worth showing even when the deletion of old items failed.
        if (!feeds->Feeds_AutoDeleteItems())
            qCWarning(lcFeeds) << "could not delete the old items";
        TFeedFolder root;
        if (!feeds->Feeds_GetAllFolders(root, true))
            return false;
        tab->SetRootFolder(root);
        // The request's lParam comes back as the answer's wParam, so the tab can tell a load of
        // the unread counts (TFeedPanel::CountsOnly) from a full one.
        PostToOwner(FeedMsg::FoldersLoaded, static_cast<plat::WPARAM>(aLParam));
        return true;
    }
    case FeedMsg::DeleteSubscription:
        if (!feeds->Feeds_DeleteFeedSubscription(id))
            return false;
        PostToOwner(FeedMsg::SubscriptionDeleted, aWParam);
        return true;
    case FeedMsg::DeleteFolder:
        if (!feeds->Feeds_DeleteFolder(id))
            return false;
        PostToOwner(FeedMsg::FolderDeleted, aWParam);
        return true;
    case FeedMsg::AddFolder:
    case FeedMsg::RenameFolder: {
        QString name;
        int32_t folder = -1;
        if (!tab->GetFolderInfo(name, folder))
            return false;
        const bool added = aMsg == FeedMsg::AddFolder;
        if (!(added ? feeds->Feeds_AddFolder(name, folder) : feeds->Feeds_EditFolder(name, folder)))
            return false;
        PostToOwner(added ? FeedMsg::FolderAdded : FeedMsg::FolderRenamed, aWParam);
        return true;
    }
    case FeedMsg::LoadItems: {
        std::vector<TStoredFeedItem> items;
        if (!feeds->Feeds_GetFeedItems(items, id, static_cast<int32_t>(aLParam)))
            return false;
        // If subscription 5 was asked for and the tab has since moved to 8, nothing is taken and
        // the answer carries 5 and 0.
        const bool taken = tab->SetItemList(items, id);
        PostToOwner(FeedMsg::ItemsLoaded, aWParam, taken ? 1 : 0);
        return true;
    }
    case FeedMsg::LoadItemPage: {
        QString page;
        if (!feeds->Feeds_GetFeedItemContent(page, id))
            return false;
        const bool taken = tab->SetItemContent(page, id);
        // The order is the reverse of ItemsLoaded: the taken mark is in wParam and the ID in
        // lParam.
        PostToOwner(FeedMsg::ItemPageLoaded, taken ? 1 : 0, static_cast<plat::LPARAM>(id));
        return true;
    }
    case FeedMsg::ToggleFlag:
        if (!feeds->Feeds_ToggleMessageFlags(static_cast<int32_t>(aLParam), Selection()))
            return false;
        PostToOwner(FeedMsg::FlagToggled);
        return true;
    case FeedMsg::SaveLabels:
        if (!feeds->Feeds_SetArtFlags(tab->Labels()))
            return false;
        PostToOwner(FeedMsg::LabelsSaved);
        return true;
    case FeedMsg::LoadLabels: {
        TArticlesFlagsCfgArray labels;
        InitArticlesFlagsCfgArray(labels);
        if (!feeds->Feeds_GetArtFlags(labels))
            return false;
        tab->SetLabels(labels);
        PostToOwner(FeedMsg::LabelsLoaded);
        return true;
    }
    case FeedMsg::MoveFolder:
        if (!feeds->Feeds_MoveFolder(id, static_cast<int32_t>(aLParam)))
            return false;
        PostToOwner(FeedMsg::FolderMoved, aWParam);
        return true;
    case FeedMsg::MoveSubscription:
        if (!feeds->Feeds_MoveFeed(id, static_cast<int32_t>(aLParam)))
            return false;
        PostToOwner(FeedMsg::SubscriptionMoved, aWParam);
        return true;
    case FeedMsg::DeleteItems:
        if (!feeds->Feeds_DeleteItems(Selection()))
            return false;
        PostToOwner(FeedMsg::ItemsDeleted, aWParam);
        return true;
    case FeedMsg::ExportOPML: {
        TFeedFolder root;
        if (!feeds->Feeds_GetAllFolders(root, true) || !TFeedOPMLFile::SaveAsFile(root, tab->FileName()))
            return false;
        PostToOwner(FeedMsg::Exported);
        return true;
    }
    case FeedMsg::ImportOPML: {
        TFeedFolder imported;
        imported.FName = FImportedName;
        imported.FDate = UTCNow();
        imported.FNew = true;
        // The hub is called only when the file has loaded, so an unreadable file leaves the stored
        // folders as they are.
        if (!TFeedOPMLFile::LoadFromFile(tab->FileName(), imported.FDate, imported) ||
            !feeds->Feeds_SetAllFolders(imported))
            return false;
        PostToOwner(FeedMsg::Imported);
        return true;
    }
    default:
        return true;
    }
}
