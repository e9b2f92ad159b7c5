/*
 * Runs the store calls of the feed folder selector on one thread: the loop takes a request from
 * the thread's message queue, runs it against the store and posts the matching answer to the
 * selector's window. Larger arguments and the folder tree travel through the shared information,
 * so a caller fills that before posting the request that reads it. Posting has to wait for Ready,
 * because the queue need not exist earlier.
 */
#include "feeds/FeedFolderSelectorThread.h"

#include "feeds/FeedFolderSelectorInfo.h"
#include "feeds/FeedFolderStore.h"
#include "feeds/FeedsLog.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"

namespace {

// The answer to each request; 0 for a message that is none.
plat::UINT AnswerTo(plat::UINT aMsg) {
    // The pairs are spelled out because the numbers are not evenly spaced: DeleteFolder 0x8147 is
    // answered by 0x8149, but AddFolder 0x814A by 0x814B.
    switch (aMsg) {
    case FeedSelectorMsg::LoadFolders:
        return FeedSelectorMsg::FoldersLoaded;
    case FeedSelectorMsg::InsertSubscription:
        return FeedSelectorMsg::SubscriptionInserted;
    case FeedSelectorMsg::DeleteFolder:
        return FeedSelectorMsg::FolderDeleted;
    case FeedSelectorMsg::AddFolder:
        return FeedSelectorMsg::FolderAdded;
    default:
        return 0;
    }
}

} // namespace

TFeedFolderSelectorThread::TFeedFolderSelectorThread(TFeedFolderStore* aStore,
                                                     std::shared_ptr<TFeedFolderSelectorInfo> aInfo,
                                                     plat::HWND aWindow)
    : FStore(aStore), FInfo(std::move(aInfo)), FCompHandle(aWindow) {}

TFeedFolderSelectorThread::~TFeedFolderSelectorThread() {
    // Joins the thread while the members that Execute uses still exist.
    Stop();
}

bool TFeedFolderSelectorThread::Post(plat::UINT aMsg, plat::WPARAM aWParam) {
    // True means only that the request was queued; its outcome comes later as an answer.
    return Started() && !Finished() && !Terminated() && plat::PostThreadMessage(ThreadID(), aMsg, aWParam, 0);
}

void TFeedFolderSelectorThread::Stop() {
    if (!Started() || Finished())
        return;
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

void TFeedFolderSelectorThread::ReleaseUIReferences() {
    FStore = nullptr;
    TBaseThread::ReleaseUIReferences();
}

void TFeedFolderSelectorThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking makes the system create this thread's message queue, so it exists before Ready
        // invites the window to post.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        static_cast<void>(plat::PostMessage(FCompHandle, FeedSelectorMsg::Ready, 0, 0));
        while (plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
            const plat::UINT answer = AnswerTo(msg.message);
            // Read once, so the null test and the call see the same pointer even if
            // ReleaseUIReferences clears it in between. A request that finds null gets no answer.
            TFeedFolderStore* store = FStore;
            if (answer == 0 || store == nullptr)
                continue;
            bool done = false;
            FBusy = true;
            try {
                done = Handle(*store, msg.message, msg.wParam);
            } catch (...) {
                // A store that throws counts as a failed request: done stays false and the loop
                // goes on.
                plat::LogSwallowedError(lcFeeds());
            }
            FBusy = false;
            if (!done)
                qCDebug(lcFeeds) << "the feed folder selector's request" << Qt::hex << msg.message
                                 << "failed";
            // A dialog that is going hears nothing.
            if (!Terminated())
                static_cast<void>(plat::PostMessage(FCompHandle, answer, done ? 1 : 0, 0));
        }
    } catch (...) {
        plat::LogSwallowedError(lcFeeds());
    }
}

bool TFeedFolderSelectorThread::Handle(TFeedFolderStore& aStore, plat::UINT aMsg, plat::WPARAM aWParam) {
    switch (aMsg) {
    case FeedSelectorMsg::LoadFolders: {
        TFeedFolder root;
        // Without a positive FID at the root the load counts as failed, and the shared tree keeps
        // its former content.
        if (!aStore.GetAllFolders(root) || root.FID <= 0)
            return false;
        FInfo->SetFolders(root);
        return true;
    }
    case FeedSelectorMsg::InsertSubscription: {
        // The store may change this copy; nothing goes back to the shared subscription.
        TFeedSubscription subscription = FInfo->Subscription();
        return aStore.InsertSubscription(subscription);
    }
    case FeedSelectorMsg::DeleteFolder:
        return aStore.DeleteFolder(static_cast<int32_t>(aWParam));
    case FeedSelectorMsg::AddFolder: {
        QString name;
        int32_t parentID = -1;
        FInfo->NewFolder(name, parentID);
        return aStore.AddFolder(name, parentID);
    }
    default:
        return false;
    }
}
