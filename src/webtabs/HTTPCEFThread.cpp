/*
 * Turns fetched bodies into stored icons on a message loop of its own. CopyFromStream appends a
 * body to FPendingLst, and a posted ProcessItemsMsg then makes the loop walk the unprocessed
 * entries from oldest to newest. A processed entry stays in the list, so that CopyToItem can still
 * find it, until RemoveItemMsg has the loop erase it. StatusCS guards the list and FStatus. While
 * the loop runs, entries are erased on its thread alone, which is why it may keep using an entry
 * after it has let go of the lock.
 */
#include "webtabs/HTTPCEFThread.h"

#include <QBuffer>

#include "core/CriticalSectionLock.h"
#include "core/text/StringHash.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "resources/ImageResourceElement.h"
#include "webtabs/CEFIconStore.h"
#include "webtabs/PendingCEFRscItem.h"
#include "webtabs/PendingURLRequestItem.h"
#include "webtabs/WebTabsLog.h"

THTTPCEFThread::THTTPCEFThread(TCEFIconStore* aStore, plat::HWND aOwnerWindow)
    : FStore(aStore), FCompHandle(aOwnerWindow) {}

// Stop has to come first: Execute uses StatusCS and FPendingLst, which are destroyed right after
// this body.
THTTPCEFThread::~THTTPCEFThread() {
    Stop();
    const TCriticalSectionLock lock(StatusCS);
    FPendingLst.clear();
}

int32_t THTTPCEFThread::Status() {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : 0;
}

bool THTTPCEFThread::CopyFromStream(const QByteArray& aStream, const QString& aURL, int32_t aDocID,
                                    int32_t aRequestType, int32_t aRequestID, const QString& aInitialDocURI,
                                    const QString& aCurrentDocURI) {
    if (aStream.isEmpty())
        return false;
    const TCriticalSectionLock lock(StatusCS);
    if (!lock.Owned())
        return false;
    // The item joins the list only once the body is copied and each field is set, so a failed copy
    // leaves the list as it was.
    auto item = std::make_unique<TPendingCEFRscItem>();
    if (!item->CopyFromStream(aStream))
        return false;
    item->SetURL(aURL);
    item->SetDocID(static_cast<uint32_t>(aDocID));
    item->SetRequestType(aRequestType);
    item->SetRequestID(aRequestID);
    item->SetInitialDocURI(aInitialDocURI);
    item->SetCurrentDocURI(aCurrentDocURI);
    FPendingLst.push_back(std::move(item));
    return true;
}

bool THTTPCEFThread::CopyToItem(int32_t aDocID, int32_t aRequestID, TPendingCEFRscItem& aItem) {
    {
        const TCriticalSectionLock lock(StatusCS);
        if (!lock.Owned() || Terminated())
            return false;
        // Searches from the newest entry, so if a document and request number occur twice, the
        // later body is the one copied.
        for (auto it = FPendingLst.rbegin(); it != FPendingLst.rend(); ++it)
            if ((*it)->DocID() == static_cast<uint32_t>(aDocID) && (*it)->RequestID() == aRequestID) {
                (*it)->CopyToItem(aItem);
                return true;
            }
    }
    return false;
}

// Taking the lock and releasing it at once is the whole effect: the call waits for a current
// holder and changes nothing.
void THTTPCEFThread::StopProcessing() {
    const TCriticalSectionLock lock(StatusCS);
}

bool THTTPCEFThread::Post(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return Started() && !Finished() && plat::PostThreadMessage(ThreadID(), aMsg, aWParam, aLParam);
}

void THTTPCEFThread::Stop() {
    if (!Started() || Finished())
        return;
    // The flag is set before the post because the post fails while the thread has no queue yet. In
    // that case the loop's own Terminated test ends it; otherwise WM_QUIT wakes a GetMessage that
    // is waiting.
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    StopProcessing();
    static_cast<void>(WaitFor());
}

int32_t THTTPCEFThread::PendingCount() {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? static_cast<int32_t>(FPendingLst.size()) : 0;
}

void THTTPCEFThread::ReleaseUIReferences() {
    // No lock is taken, as FStore is atomic. An item already being processed goes on with the
    // pointer it has read.
    FStore = nullptr;
    TBaseThread::ReleaseUIReferences();
}

void THTTPCEFThread::Execute() {
    try {
        plat::MSG msg {};
        // Makes the queue, so that the tab's posts from now on arrive.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        {
            const TCriticalSectionLock lock(StatusCS);
            if (lock.Owned())
                FStatus = 0;
        }
        // Sent only after PeekMessage has made the queue, so a tab that waits for this message can
        // post without losing requests.
        static_cast<void>(PostToOwner(ThreadReadyMsg, 0, 0));
        // GetMessage gives 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on
        // both.
        while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0) {
            // An exception ends the handling of this one message; the loop goes on with the next.
            try {
                if (msg.message == ProcessItemsMsg)
                    ProcessPendingItems();
                else if (msg.message == RemoveItemMsg)
                    RemovePendingItem(static_cast<uint32_t>(msg.wParam), static_cast<int32_t>(msg.lParam));
            } catch (...) {
                plat::LogSwallowedError(lcWebTabs());
            }
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

bool THTTPCEFThread::PostToOwner(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // Once the thread is terminating, nothing more is sent to the window.
    return !Terminated() && FCompHandle != 0 && plat::PostMessage(FCompHandle, aMsg, aWParam, aLParam);
}

// The pointer stays valid after the lock is released: erasing happens on this same thread, and a
// concurrent push_back moves the owning pointers, not the items.
TPendingCEFRscItem* THTTPCEFThread::NextUnprocessedItem() {
    const TCriticalSectionLock lock(StatusCS);
    if (!lock.Owned() || Terminated())
        return nullptr;
    for (const auto& item : FPendingLst)
        if (!item->Processed())
            return item.get();
    return nullptr;
}

void THTTPCEFThread::ProcessPendingItems() {
    // Only the resources handed in before this request: a later one comes with its own request,
    // which then follows whatever the tab posted meanwhile (a removal, say).
    int32_t due = 0;
    {
        const TCriticalSectionLock lock(StatusCS);
        if (!lock.Owned())
            return;
        // With three entries of which one is processed, due becomes 2. A fourth that arrives
        // during decoding goes to the back of the list, so the two counted ones are taken first
        // and it waits for its own message.
        for (const auto& item : FPendingLst)
            due += item->Processed() ? 0 : 1;
    }
    for (; due > 0; --due) {
        TPendingCEFRscItem* item = NextUnprocessedItem();
        if (item == nullptr)
            return;
        ProcessItem(*item);
        // The item still exists here even if the tab has already answered the result with
        // RemoveItemMsg, because that message waits in the queue until this run returns.
        MarkItemProcessed(*item);
    }
}

void THTTPCEFThread::ProcessItem(TPendingCEFRscItem& aItem) {
    const int32_t type = aItem.RequestType();
    // Other request types are not reported to the window, but the caller still marks them
    // processed.
    if (type != TPendingURLRequestItem::rtFavIcon && type != TPendingURLRequestItem::rtSpeedDialIcon)
        return;
    bool stored = false;
    // Read once, so that ReleaseUIReferences cannot turn the pointer null between the test and the
    // use.
    TCEFIconStore* store = FStore;
    if (store != nullptr && aItem.CreateImage(store->UseGDIPlus()))
        stored = type == TPendingURLRequestItem::rtFavIcon ? StoreFavIcon(aItem, *store)
                                                           : StoreSpeedDialIcon(aItem, *store);
    static_cast<void>(PostToOwner(stored ? IconStoredMsg : IconUnusableMsg,
                                  static_cast<plat::WPARAM>(aItem.DocID()),
                                  static_cast<plat::LPARAM>(aItem.RequestID())));
}

bool THTTPCEFThread::StoreFavIcon(TPendingCEFRscItem& aItem, TCEFIconStore& aStore) {
    aStore.StoreFavIcon(*aItem.Image());
    // The hash is taken from the icon's address, not from its image. It is recorded for both the
    // current and the initial page address, where these are not empty.
    const uint64_t hash = StringHash64(aItem.URL());
    if (!aItem.CurrentDocURI().isEmpty())
        aStore.UpdateFavIconHash(aItem.CurrentDocURI(), hash);
    if (!aItem.InitialDocURI().isEmpty())
        aStore.UpdateFavIconHash(aItem.InitialDocURI(), hash);
    return true;
}

bool THTTPCEFThread::StoreSpeedDialIcon(TPendingCEFRscItem& aItem, TCEFIconStore& aStore) {
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // The image is encoded as BMP in memory first, so a failure leaves the store untouched and is
    // reported as IconUnusableMsg.
    if (!buffer.open(QIODevice::WriteOnly) || !aItem.Decoded().save(&buffer, "BMP"))
        return false;
    aStore.UpdateSpeedDialIcon(aItem.CurrentDocURI(), aItem.InitialDocURI(), bitmap);
    return true;
}

void THTTPCEFThread::MarkItemProcessed(TPendingCEFRscItem& aItem) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned())
        aItem.SetProcessed(true);
}

void THTTPCEFThread::RemovePendingItem(uint32_t aDocID, int32_t aRequestID) {
    const TCriticalSectionLock lock(StatusCS);
    if (!lock.Owned())
        return;
    // Searches in the same direction as CopyToItem and erases at most one entry; an unknown pair
    // changes nothing.
    for (auto it = FPendingLst.rbegin(); it != FPendingLst.rend(); ++it)
        if ((*it)->DocID() == aDocID && (*it)->RequestID() == aRequestID) {
            // A reverse iterator's base is the element after it, so it has to advance by one
            // first: for the last of three entries, it.base() is end() and std::next(it).base() is
            // the third. The return is needed because erase invalidates the iterators.
            FPendingLst.erase(std::next(it).base());
            return;
        }
}
