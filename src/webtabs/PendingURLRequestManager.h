#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "core/CriticalSectionWrapper.h"

class THTTPCEFThread;
class TPendingURLRequestItem;
class TURLRequest;
class TURLRequestClient;

// The tab's queue of page-resource fetches (its favicon and its speed-dial icon). The window thread
// queues and removes entries; the client's thread starts the fetches and feeds their data and
// completion in. Every operation holds the queue's lock for its whole run and does nothing (false)
// when the lock cannot be taken. Data and completion go to the newest matching entry first.
//
// An entry leaves the queue once nothing more can come of it: a finished entry whose body went to
// the worker thread when the tab removes it (RemoveItem), a finished entry with no body for the
// thread at once, and a cancelled entry when its fetch's completion arrives, so that a closing tab
// stops waiting for it.
class TPendingURLRequestManager {
public:
    TPendingURLRequestManager();
    // Frees every entry; each cancels its own fetch.
    ~TPendingURLRequestManager();
    TPendingURLRequestManager(const TPendingURLRequestManager&) = delete;
    TPendingURLRequestManager& operator=(const TPendingURLRequestManager&) = delete;

    // Appends a waiting entry.
    [[nodiscard]] bool AddItem(const QString& aURI, const QString& aCurrentDocURI,
                               const QString& aInitialDocURI, int32_t aDocID, int32_t aRequestType);
    // Starts every waiting entry, in queue order, each with the next request number (after
    // 2147483647 comes 1). Without a client nothing starts. True when one started.
    bool CreateAllPendingRequests(TURLRequestClient* aClient);
    // True when an entry took the piece.
    [[nodiscard]] bool AddData(const TURLRequest* aRequest, const char* aData, int64_t aLength);
    // True when a working entry took the completion; its body, if any, is then handed to aThread
    // (needed) with CopyFromStream, and the tab tells the thread to process it. False for a fetch
    // no working entry owns: the tab then restarts waiting entries or, when closing, checks
    // HasWorkingItems.
    [[nodiscard]] bool RequestComplete(const TURLRequest* aRequest, THTTPCEFThread* aThread);
    // True when at least one fetch was stopped.
    bool CancelAllRequests();
    // Removes the finished entry (completed or failed) of that document and request number.
    bool RemoveItem(int32_t aDocID, int32_t aRequestID);

    [[nodiscard]] bool HasPendingItems();
    // Some fetch is working, or was cancelled and has not reported its completion yet.
    [[nodiscard]] bool HasWorkingItems();
    [[nodiscard]] int32_t Count();
    // The last request number given; 0 before the first.
    [[nodiscard]] int32_t IDGen();
    // For tests of the number wrap.
    void SetIDGen(int32_t aValue);

private:
    [[nodiscard]] bool AnyStatus(int32_t aFirst, int32_t aSecond);

    TCriticalSectionWrapper FRequestItemsCS;
    std::vector<std::unique_ptr<TPendingURLRequestItem>> FRequestItems;
    int32_t FIDGen = 0;
};
