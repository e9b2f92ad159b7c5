#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/BaseThread.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"

class TCEFIconStore;
class TPendingCEFRscItem;

// The icon worker of a Chromium tab: takes the bodies the tab's request queue fetched, decodes them
// off the window thread and stores them through the icon store (favicons for the bookmarks, icons
// for the speed dial), then reports each result to the tab's window by a posted message. The tab
// copies a result out (CopyToItem) and tells the thread to drop it (RemoveItemMsg).
//
// Locks: the queue calls CopyFromStream while it holds its own lock, so the order is always queue
// lock, then StatusCS. Decoding and storing run outside StatusCS, on a resource that only this
// thread changes until it is marked processed.
class THTTPCEFThread final : public TBaseThread {
public:
    // To the tab's window.
    static constexpr plat::UINT ThreadReadyMsg = 0x81E0;
    // wParam the document id, lParam the request number.
    static constexpr plat::UINT IconStoredMsg = 0x81E3;
    static constexpr plat::UINT IconUnusableMsg = 0x81E5;
    // To the thread's queue.
    static constexpr plat::UINT ProcessItemsMsg = 0x8372;
    // wParam the document id, lParam the request number.
    static constexpr plat::UINT RemoveItemMsg = 0x8376;

    // aStore is used until ReleaseUIReferences and must outlive the thread; aOwnerWindow is where
    // results go. Created suspended.
    THTTPCEFThread(TCEFIconStore* aStore, plat::HWND aOwnerWindow);
    // Stops the thread if it still runs; frees the resources the tab never acknowledged.
    ~THTTPCEFThread() override;

    // 1 from construction until the run loop starts, then 0; 0 when the lock cannot be taken.
    [[nodiscard]] int32_t Status();
    // Keeps a copy of a non-empty body; false, keeping nothing, for an empty one. Any thread.
    [[nodiscard]] bool CopyFromStream(const QByteArray& aStream, const QString& aURL, int32_t aDocID,
                                      int32_t aRequestType, int32_t aRequestID, const QString& aInitialDocURI,
                                      const QString& aCurrentDocURI);
    // Copies the resource of that document and request number into aItem; false when there is
    // none or the thread is terminating.
    [[nodiscard]] bool CopyToItem(int32_t aDocID, int32_t aRequestID, TPendingCEFRscItem& aItem);
    // Returns once no step of the thread holds StatusCS.
    void StopProcessing();
    // Posts a request to the thread's queue; false before the queue exists or once it is gone.
    [[nodiscard]] bool Post(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    // Terminate, WM_QUIT, StopProcessing and wait: what the tab does when it closes.
    void Stop();
    // The number of resources kept.
    [[nodiscard]] int32_t PendingCount();

    // Drops the icon store: resources processed later are reported unusable, to the window taken at
    // construction. Public so that a tab that is going can let go before it stops the thread.
    void ReleaseUIReferences() override;

protected:
    void Execute() override;

private:
    [[nodiscard]] bool PostToOwner(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ProcessPendingItems();
    [[nodiscard]] TPendingCEFRscItem* NextUnprocessedItem();
    void ProcessItem(TPendingCEFRscItem& aItem);
    [[nodiscard]] bool StoreFavIcon(TPendingCEFRscItem& aItem, TCEFIconStore& aStore);
    [[nodiscard]] bool StoreSpeedDialIcon(TPendingCEFRscItem& aItem, TCEFIconStore& aStore);
    void MarkItemProcessed(TPendingCEFRscItem& aItem);
    void RemovePendingItem(uint32_t aDocID, int32_t aRequestID);

    TCriticalSectionWrapper StatusCS;
    int32_t FStatus = 1;
    std::atomic<TCEFIconStore*> FStore;
    const plat::HWND FCompHandle;
    std::vector<std::unique_ptr<TPendingCEFRscItem>> FPendingLst;
};
