#include "webtabs/PendingURLRequestManager.h"

#include <limits>

#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"
#include "webtabs/HTTPCEFThread.h"
#include "webtabs/PendingURLRequestItem.h"
#include "webtabs/WebTabsLog.h"

TPendingURLRequestManager::TPendingURLRequestManager() = default;

TPendingURLRequestManager::~TPendingURLRequestManager() {
    const TCriticalSectionLock lock(FRequestItemsCS);
    FRequestItems.clear();
}

bool TPendingURLRequestManager::AddItem(const QString& aURI, const QString& aCurrentDocURI,
                                        const QString& aInitialDocURI, int32_t aDocID, int32_t aRequestType) {
    const TCriticalSectionLock lock(FRequestItemsCS);
    if (!lock.Owned())
        return false;
    auto item = std::make_unique<TPendingURLRequestItem>();
    item->SetRequestURI(aURI);
    item->SetCurrentDocURI(aCurrentDocURI);
    item->SetInitialDocURI(aInitialDocURI);
    item->SetDocID(aDocID);
    item->SetRequestType(aRequestType);
    FRequestItems.push_back(std::move(item));
    return true;
}

bool TPendingURLRequestManager::CreateAllPendingRequests(TURLRequestClient* aClient) {
    bool started = false;
    {
        const TCriticalSectionLock lock(FRequestItemsCS);
        if (!lock.Owned() || aClient == nullptr)
            return false;
        for (const auto& item : FRequestItems) {
            if (item->Status() != TPendingURLRequestItem::rsWaiting)
                continue;
            FIDGen = FIDGen == std::numeric_limits<int32_t>::max() ? 1 : FIDGen + 1;
            started = item->CreateURLRequest(FIDGen, aClient) || started;
        }
    }
    return started;
}

bool TPendingURLRequestManager::AddData(const TURLRequest* aRequest, const char* aData, int64_t aLength) {
    {
        const TCriticalSectionLock lock(FRequestItemsCS);
        if (!lock.Owned())
            return false;
        for (auto it = FRequestItems.rbegin(); it != FRequestItems.rend(); ++it)
            if ((*it)->AddData(aRequest, aData, aLength))
                return true;
    }
    return false;
}

bool TPendingURLRequestManager::RequestComplete(const TURLRequest* aRequest, THTTPCEFThread* aThread) {
    {
        const TCriticalSectionLock lock(FRequestItemsCS);
        if (!lock.Owned() || aThread == nullptr)
            return false;
        for (auto it = FRequestItems.rbegin(); it != FRequestItems.rend(); ++it) {
            TPendingURLRequestItem& item = **it;
            if (!item.RequestComplete(aRequest))
                continue;
            // No message of the thread would ever ask for an entry whose body it did not take.
            if (!aThread->CopyFromStream(item.Stream(), item.RequestURI(), item.DocID(), item.RequestType(),
                                         item.RequestID(), item.InitialDocURI(), item.CurrentDocURI()))
                FRequestItems.erase(std::next(it).base());
            return true;
        }
        // The completion of a cancelled fetch ends it: nothing more will come for that entry.
        for (auto it = FRequestItems.rbegin(); it != FRequestItems.rend(); ++it)
            if ((*it)->Status() == TPendingURLRequestItem::rsCancelled && (*it)->SameAs(aRequest)) {
                FRequestItems.erase(std::next(it).base());
                break;
            }
    }
    return false;
}

bool TPendingURLRequestManager::CancelAllRequests() {
    bool cancelled = false;
    {
        const TCriticalSectionLock lock(FRequestItemsCS);
        if (!lock.Owned())
            return false;
        for (const auto& item : FRequestItems)
            cancelled = item->CancelRequest() || cancelled;
    }
    return cancelled;
}

bool TPendingURLRequestManager::RemoveItem(int32_t aDocID, int32_t aRequestID) {
    {
        const TCriticalSectionLock lock(FRequestItemsCS);
        if (!lock.Owned())
            return false;
        for (auto it = FRequestItems.rbegin(); it != FRequestItems.rend(); ++it) {
            const TPendingURLRequestItem& item = **it;
            const bool finished = item.Status() == TPendingURLRequestItem::rsCompleted ||
                                  item.Status() == TPendingURLRequestItem::rsFailed;
            if (finished && item.DocID() == aDocID && item.RequestID() == aRequestID) {
                FRequestItems.erase(std::next(it).base());
                return true;
            }
        }
    }
    return false;
}

bool TPendingURLRequestManager::AnyStatus(int32_t aFirst, int32_t aSecond) {
    const TCriticalSectionLock lock(FRequestItemsCS);
    if (!lock.Owned())
        return false;
    for (const auto& item : FRequestItems)
        if (item->Status() == aFirst || item->Status() == aSecond)
            return true;
    return false;
}

bool TPendingURLRequestManager::HasPendingItems() {
    return AnyStatus(TPendingURLRequestItem::rsWaiting, TPendingURLRequestItem::rsWaiting);
}

bool TPendingURLRequestManager::HasWorkingItems() {
    return AnyStatus(TPendingURLRequestItem::rsWorking, TPendingURLRequestItem::rsCancelled);
}

int32_t TPendingURLRequestManager::Count() {
    const TCriticalSectionLock lock(FRequestItemsCS);
    return lock.Owned() ? static_cast<int32_t>(FRequestItems.size()) : 0;
}

int32_t TPendingURLRequestManager::IDGen() {
    const TCriticalSectionLock lock(FRequestItemsCS);
    return lock.Owned() ? FIDGen : 0;
}

void TPendingURLRequestManager::SetIDGen(int32_t aValue) {
    const TCriticalSectionLock lock(FRequestItemsCS);
    if (lock.Owned())
        FIDGen = aValue;
}
