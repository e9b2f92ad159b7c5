#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>

#include "FakeQueuedElement.h"
#include "broker/dispatch/ChildThreadFactory.h"
#include "broker/dispatch/DispatcherServices.h"
#include "broker/fetch/FetchWorkerThread.h"
#include "broker/dispatch/TaskManagerChildThread.h"
#include "core/CriticalSectionWrapper.h"
#include "core/URI.h"
#include "platform/base/Event.h"

// What the fake children report after they are gone, keyed by their child number.
struct TChildJournal {
    // Waits until aCount children have their message queue; false after aTimeoutMs.
    [[nodiscard]] bool WaitForQueues(size_t aCount, int aTimeoutMs);
    void QueueOpened();

    std::mutex Lock;
    std::condition_variable QueuesChanged;
    size_t OpenQueues = 0;
    std::vector<uint32_t> Freed;
    std::vector<uint32_t> QuitReceived;
    std::map<uint32_t, int> LoginAnswers;
};

// A fetch worker that only queues: it never takes an entry unless told to, and only WM_QUIT ends
// its loop, as a real worker blocked in its message wait.
class TFakeFetchWorker final : public TFetchWorkerThread {
public:
    TFakeFetchWorker(TChildThreadServices* aHub, uint32_t aThreadCount, TChildJournal& aJournal);
    ~TFakeFetchWorker() override;

    [[nodiscard]] bool Initialized() const override;
    [[nodiscard]] bool Connected() const override { return Initialized(); }
    [[nodiscard]] int32_t Protocol() const override;
    [[nodiscard]] int32_t EmailConfigID() const override { return Account; }
    [[nodiscard]] bool SameConnectionData(const TURI& aURI) const override;
    [[nodiscard]] bool Expired() const override { return IsExpired; }
    void StopResourceDownload(TResourceElement* aElement, bool aSoftStop) override;
    void StopDownload(uint32_t aID, bool aSoftStop) override;

    // Takes the address as the worker's connection.
    void Connect(const QString& aURI);
    // Takes its first queued entry, as a worker starting a fetch.
    [[nodiscard]] bool TakeEntry() { return SelectNextResource(); }

    std::atomic<int32_t> Account = 0;
    std::atomic<bool> IsExpired = false;

protected:
    void Execute() override;

private:
    TChildJournal& FJournal;
    mutable std::mutex FLock;
    std::unique_ptr<TURI> FURI;
};

// A task thread that only queues, so the dispatcher's choice can be seen.
class TFakeTaskThread final : public TTaskManagerChildThread {
public:
    TFakeTaskThread(TChildThreadServices* aHub, uint32_t aThreadCount, TChildJournal& aJournal);
    ~TFakeTaskThread() override;
    [[nodiscard]] bool TakeEntry() { return SelectNextResource(); }

protected:
    void Execute() override;

private:
    TChildJournal& FJournal;
};

class TFakeChildFactory final : public TChildThreadFactory {
public:
    [[nodiscard]] std::unique_ptr<TFetchWorkerThread> CreateFetchWorker(TChildThreadServices* aHub,
                                                                        uint32_t aThreadCount) override;
    [[nodiscard]] std::unique_ptr<TTaskManagerChildThread> CreateTaskThread(TChildThreadServices* aHub,
                                                                            uint32_t aThreadCount) override;

    // Observers in creation order; valid while the dispatcher keeps the child.
    std::vector<TFakeFetchWorker*> Workers;
    std::vector<TFakeTaskThread*> Tasks;
    TChildJournal Journal;
};

// Stands in for the hub: settings, the pending list and what the dispatchers report.
class TFakeDispatcherHub final : public TDispatcherServices {
public:
    [[nodiscard]] TChildThreadServices* ChildServices() override { return &Children; }
    [[nodiscard]] int32_t ConnectionsPerHost() override { return PerHost; }
    [[nodiscard]] int32_t MaxResourceTasks() override { return MaxTasks; }
    void NextStatus(uint32_t aInitThread, bool aOK) override;
    [[nodiscard]] bool RunUnderPendingLock(const std::function<void()>& aDrain) override;
    void GetPendingResourcesList(std::vector<TResourceElement*>& aList) override;
    [[nodiscard]] int32_t EmailAccountID(const TResourceElement& aElement) override;
    void CheckAndRemoveDownloaderThreadFromRsc(const TResourceFetchWorker* aThread) override;
    void FreeUnusedResources() override { ++FreeRequests; }

    std::atomic<int32_t> PerHost = 0;
    std::atomic<int32_t> MaxTasks = 0;
    TFakeChildThreadHub Children;
    TCriticalSectionWrapper PendingCS;
    std::vector<TResourceElement*> Pending;
    std::map<uint32_t, int32_t> Accounts;
    std::atomic<int> Drains = 0;
    std::atomic<int> FreeRequests = 0;
    plat::TEvent Drained {false, false};
    plat::TEvent Reported {true, false};
    std::atomic<uint32_t> ReportedBit = 0;
    std::atomic<bool> ReportedOK = false;
    std::mutex UnlinkedLock;
    std::vector<const TResourceFetchWorker*> Unlinked;
};
