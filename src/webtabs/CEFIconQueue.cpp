/*
 * Three parts work in turn on each icon: FRequests keeps the waiting and running fetches, FClient
 * makes them, and FThread takes over what they brought. Add queues an entry and StartPending hands
 * the waiting ones to the client, whose reports return through RequestData and RequestComplete. A
 * completion wakes the thread if there is something for it and tells the window, which later
 * collects the outcome with TakeResult or discards it with DropResult.
 */
#include "webtabs/CEFIconQueue.h"

#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "webtabs/CEFIconStore.h"
#include "webtabs/HTTPCEFThread.h"
#include "webtabs/PendingCEFRscItem.h"
#include "webtabs/PendingURLRequestManager.h"
#include "webtabs/URLRequestClient.h"
#include "webtabs/WebTabsLog.h"

TCEFIconQueue::TCEFIconQueue(std::unique_ptr<TCEFIconStore> aStore, plat::HWND aWindow)
    : FStore(std::move(aStore)), FWindow(aWindow), FRequests(std::make_unique<TPendingURLRequestManager>()) {}

TCEFIconQueue::~TCEFIconQueue() {
    try {
        // The thread stores through the store and is fed by the queue: it goes first.
        if (FThread) {
            FThread->ReleaseUIReferences();
            FThread->Stop();
        }
        FThread.reset();
        FRequests.reset();
    } catch (...) {
        // An exception that leaves a destructor ends the program, so it is logged and goes no
        // further.
        plat::LogSwallowedError(lcWebTabs());
    }
}

void TCEFIconQueue::SetClient(std::shared_ptr<TURLRequestClient> aClient) {
    FClient = std::move(aClient);
}

bool TCEFIconQueue::StartThread() {
    if (FThread)
        return true;
    // The thread gets a bare pointer to the store, so FStore has to stay alive until the thread is
    // gone.
    FThread = std::make_unique<THTTPCEFThread>(FStore.get(), FWindow);
    FThread->Start();
    return true;
}

bool TCEFIconQueue::Add(const QString& aURI, const QString& aCurrentDocURI, const QString& aInitialDocURI,
                        uint32_t aDocID, int32_t aRequestType) {
    if (aURI.isEmpty() ||
        !FRequests->AddItem(aURI, aCurrentDocURI, aInitialDocURI, static_cast<int32_t>(aDocID), aRequestType))
        return false;
    // The entry counts as queued even if nothing starts now, as when no client is set; a later
    // StartPending picks it up.
    static_cast<void>(StartPending());
    return true;
}

bool TCEFIconQueue::StartPending() {
    return FClient != nullptr && FRequests->CreateAllPendingRequests(FClient.get());
}

bool TCEFIconQueue::RequestData(const TURLRequest* aRequest, const char* aData, int64_t aLength) {
    return FRequests->AddData(aRequest, aData, aLength);
}

void TCEFIconQueue::RequestComplete(const TURLRequest* aRequest) {
    if (FRequests->RequestComplete(aRequest, FThread.get()))
        static_cast<void>(FThread->Post(THTTPCEFThread::ProcessItemsMsg));
    // Posted whether or not the thread got work, so a fetch that brought nothing also lets the tab
    // move on.
    static_cast<void>(plat::PostMessage(FWindow, RequestsChangedMsg, 0, 0));
}

bool TCEFIconQueue::TakeResult(uint32_t aDocID, int32_t aRequestID, TPendingCEFRscItem& aItem) {
    // The copy has to come before DropResult, whose message makes the thread remove the very item
    // being read.
    const bool copied =
        FThread != nullptr && FThread->CopyToItem(static_cast<int32_t>(aDocID), aRequestID, aItem);
    DropResult(aDocID, aRequestID);
    return copied;
}

void TCEFIconQueue::DropResult(uint32_t aDocID, int32_t aRequestID) {
    if (FThread)
        static_cast<void>(FThread->Post(THTTPCEFThread::RemoveItemMsg, aDocID, aRequestID));
    static_cast<void>(FRequests->RemoveItem(static_cast<int32_t>(aDocID), aRequestID));
}

bool TCEFIconQueue::CancelAll() {
    return FRequests->CancelAllRequests();
}

bool TCEFIconQueue::HasWorkingItems() {
    return FRequests->HasWorkingItems();
}

int32_t TCEFIconQueue::Count() {
    return FRequests->Count();
}
