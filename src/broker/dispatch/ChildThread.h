#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "core/BaseThread.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"

class TChildThreadServices;
class TResourceElement;
class TResourceListItem;
class TURI;

// Base of the pooled fetch workers and task threads: a queue of entries taken one at a time by
// priority, a load score for the dispatchers, and the thread messages below. Lock order:
// ResourceListCS before IsBusyCS, CurrentIndexCS, the entries' and the elements' locks;
// ResourceListCS before PendingNextRscCS, PendingNextRscCS before IsBusyCS, IsBusyCS before
// CurrentIndexCS; StopProcessingCS is left before ResourceListCS is taken.
class TChildThread : public TBaseThread {
public:
    // Thread messages.
    static constexpr plat::UINT NextResourceMsg = plat::WM_APP + 0x80;
    static constexpr plat::UINT LoginAnswersMsg = plat::WM_APP + 0x82;
    static constexpr plat::UINT RemoveResourceMsg = plat::WM_APP + 0x83;

    // Statuses; the fetch worker adds its own from 4 on.
    static constexpr uint32_t INITIALIZING = 0;
    static constexpr uint32_t IDLE = 1;
    static constexpr uint32_t PROCESSING = 3;

    // aDownloadManager is not owned.
    TChildThread(TChildThreadServices* aDownloadManager, uint32_t aThreadCount);
    // Stops the thread if its owner has not, then frees the queue. An element still waiting for a
    // fetch on it is failed rather than left loading for ever.
    ~TChildThread() override;

    [[nodiscard]] uint32_t ThreadCount() const { return FThreadCount; }
    [[nodiscard]] int32_t ResourceCount() const { return FResourceCount; }
    // Reads 1 when the lock cannot be taken.
    [[nodiscard]] uint32_t Status() const;
    void SetStatus(uint32_t aValue);
    [[nodiscard]] bool StopProcessing() const;
    void SetStopProcessing(bool aValue);
    // The download priorities of the entries not finished, summed.
    [[nodiscard]] uint32_t Score() const { return FScore; }
    [[nodiscard]] int32_t CurrentIndex() const;
    [[nodiscard]] bool PendingNextRsc() const;
    [[nodiscard]] bool IsBusy() const;
    // Entries not finished.
    [[nodiscard]] int32_t PendingResourceCount() const;
    [[nodiscard]] virtual bool IsDownloader() const { return false; }
    [[nodiscard]] virtual bool IsTask() const { return false; }
    [[nodiscard]] virtual QString ThreadInfo() const;
    virtual void Disconnect() { Terminate(); }

    // Queues an element and wakes the thread; nothing once terminated or without element.
    void AddResource(TResourceElement* aResourceObject);
    // Queues an element like AddResource but leaves the waking to the caller: true when it must
    // post NextResourceMsg to ThreadID(). A dispatcher posts after leaving its list lock, so that
    // the thread it wakes does not run into that lock, nor keep the dispatcher from leaving it.
    [[nodiscard]] bool QueueResource(TResourceElement* aResourceObject);
    // Marks the element's entry for removal and asks the thread to drop it.
    void RemoveResource(uint32_t aResourceID);
    // Sets Stopping on the element's entry; the caller holds ResourceListCS.
    void StopResourceListItem(uint32_t aResourceID);
    [[nodiscard]] TCriticalSectionWrapper& ResourceListLock() { return ResourceListCS; }

    // Why the current work ended; cleared when the next entry is selected.
    [[nodiscard]] const QString& LastErrorMessage() const { return FLastErrorMessage; }

protected:
    // Work on the selected entry; the subclass asks for the next entry itself when done.
    virtual void ProcessCurrentResource() {}

    // Creates the message queue and allows posts to the thread.
    void OpenMessageQueue();
    // Refuses posts again; runs as the loop ends.
    void CloseMessageQueue() { FCanReceiveMsgs = false; }
    // Serves the thread's messages until it is terminated or told to quit.
    void RunMessageLoop();

    [[nodiscard]] bool SelectNextResource();
    void ProcessNextResource();
    void RequestNextResource();
    void SignalNextResource();
    // Whether an added entry must wake the thread; a busy thread is marked to look again instead.
    [[nodiscard]] bool NeedsNextResourceSignal();
    // The count and top priority after entries left the queue; the caller holds ResourceListCS.
    void UpdateQueueFigures();
    // Frees the finished entries of the closed head once it is long, keeping the others in order,
    // so that a queue fed for long keeps no entry for every element it ever fetched. The caller
    // holds ResourceListCS and sets the current index after it.
    void DropFinishedHead();
    void PurgeFinishedResources();
    // The index of the last entry of that element; -1 when none.
    [[nodiscard]] int32_t IndexOfResourceID(uint32_t aResourceID) const;
    void RemoveResourceByID(uint32_t aResourceID);
    // The entry at CurrentIndex; null when none.
    [[nodiscard]] TResourceListItem* GetCurrentResourceItem() const;
    [[nodiscard]] bool TakeCurrentResource(QString& aBaseURI, uint8_t& aPriority);
    [[nodiscard]] bool TakeCurrentResource(TURI& aBaseURI, uint8_t& aPriority);
    void SetCurrentItemStatus(uint8_t aStatus);
    [[nodiscard]] bool SetCurrentResourceAuthRequired();
    [[nodiscard]] bool GetCurrentResourceURI(QString& aURI);
    [[nodiscard]] bool GetCurrentResourceScheme(int32_t& aScheme);
    [[nodiscard]] bool GetCurrentResourceHost(QString& aHost);
    [[nodiscard]] bool CheckStopProcessing();
    void SetPriorityFromResource(uint8_t aPriority);
    [[nodiscard]] TChildThreadServices* DownloadManager() const { return FDownloadManager; }

    QString FLastErrorMessage;
    mutable TCriticalSectionWrapper ResourceListCS;

private:
    void SetCurrentIndex(int32_t aValue);
    // Takes the current entry and reads its address as text or parsed.
    template <typename TAddress>
    [[nodiscard]] bool TakeCurrentResourceAs(TAddress& aBaseURI, uint8_t& aPriority);
    [[nodiscard]] bool ReadFlag(TCriticalSectionWrapper& aLock, const bool& aFlag) const;

    mutable TCriticalSectionWrapper PendingNextRscCS;
    mutable TCriticalSectionWrapper IsBusyCS;
    uint32_t FThreadCount = 0;
    bool FIsBusy = false;
    bool FPendingNextRsc = false;
    // Kept by the entries themselves (see TResourceListItem), which it outlives.
    std::atomic<uint32_t> FScore = 0;
    std::vector<std::unique_ptr<TResourceListItem>> FResourceList;
    uint32_t FStatus = INITIALIZING;
    std::atomic<int32_t> FResourceCount = 0;
    int32_t FIDGenerator = 0;
    int32_t FCurrentIndex = 0;
    // A closed head this long is looked at for finished entries to free.
    static constexpr size_t FinishedHeadLimit = 256;
    // Under ResourceListCS: the entries before FOpenFrom are closed (taken, finished, stopping or
    // marked for removal), and no entry's priority is above FTopPriority. They spare the selection
    // a look at every entry of a long queue.
    size_t FOpenFrom = 0;
    // The closed entries the last drop kept (taken or waiting ones); the next drop waits for as
    // many new closed entries as the limit, so that kept ones are not looked at each time.
    size_t FClosedKept = 0;
    uint8_t FTopPriority = 0;
    mutable TCriticalSectionWrapper StatusCS;
    mutable TCriticalSectionWrapper StopProcessingCS;
    mutable TCriticalSectionWrapper CurrentIndexCS;
    TChildThreadServices* FDownloadManager = nullptr;
    bool FStopProcessing = false;
    std::atomic<bool> FCanReceiveMsgs = false;
};
