#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "platform/base/WinTypes.h"

class TCEFIconStore;
class THTTPCEFThread;
class TPendingCEFRscItem;
class TPendingURLRequestManager;
class TURLRequest;
class TURLRequestClient;

// The page icons of a Chromium tab: the queue of icon fetches, the client that makes them and the
// worker thread that decodes and stores what they brought. The thread reports each icon to the
// tab's window (THTTPCEFThread's messages); every completion of a fetch posts RequestsChangedMsg
// there too, so that the tab starts what waits or, while it closes, lets its browser go once no
// fetch works. Freed in order: the thread first, then the queue (each entry cancels its fetch),
// then the store. Window thread, apart from the client's reports, which any thread may make.
class TCEFIconQueue {
public:
    static constexpr plat::UINT RequestsChangedMsg = 0x8371;

    // aStore may be null: every icon is then reported unusable. aWindow is the tab's.
    TCEFIconQueue(std::unique_ptr<TCEFIconStore> aStore, plat::HWND aWindow);
    ~TCEFIconQueue();
    TCEFIconQueue(const TCEFIconQueue&) = delete;
    TCEFIconQueue& operator=(const TCEFIconQueue&) = delete;

    // Where the fetches are made; none (the default) keeps entries waiting.
    void SetClient(std::shared_ptr<TURLRequestClient> aClient);
    // Starts the worker, which posts THTTPCEFThread::ThreadReadyMsg to the window once it runs.
    [[nodiscard]] bool StartThread();
    [[nodiscard]] bool ThreadStarted() const { return FThread != nullptr; }

    // Queues an icon of document aDocID (TPendingURLRequestItem's request types) and starts what
    // waits. False when it could not be queued.
    bool Add(const QString& aURI, const QString& aCurrentDocURI, const QString& aInitialDocURI,
             uint32_t aDocID, int32_t aRequestType);
    // Starts every waiting entry; true when one started.
    bool StartPending();

    // The client's reports of a fetch.
    bool RequestData(const TURLRequest* aRequest, const char* aData, int64_t aLength);
    void RequestComplete(const TURLRequest* aRequest);

    // For the thread's icon-stored report: copies the icon into aItem (false when there is none);
    // the thread and the queue drop it in any case.
    [[nodiscard]] bool TakeResult(uint32_t aDocID, int32_t aRequestID, TPendingCEFRscItem& aItem);
    // For the unusable report: the thread and the queue drop the entry.
    void DropResult(uint32_t aDocID, int32_t aRequestID);

    // Stops every fetch; true when one was working. Their completions still arrive.
    bool CancelAll();
    // A fetch works, or was cancelled and has not completed yet.
    [[nodiscard]] bool HasWorkingItems();
    [[nodiscard]] int32_t Count();

private:
    std::unique_ptr<TCEFIconStore> FStore;
    const plat::HWND FWindow;
    std::unique_ptr<TPendingURLRequestManager> FRequests;
    std::shared_ptr<TURLRequestClient> FClient;
    std::unique_ptr<THTTPCEFThread> FThread;
};
