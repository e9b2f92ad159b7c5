#pragma once

#include <atomic>

#include "broker/dispatch/ManagerWorkingThread.h"

class TFetchWorkerThread;
class TResourceElement;

// The download dispatcher: places the hub's pending elements on pooled fetch workers, reusing
// workers that hold the same connection or sit idle, and retires workers that stay unused.
// ConnectionsPerHost caps the workers that serve one host at a time, and MaxFetchWorkers the pool.
class TDownloadManagerWorkingThread : public TManagerWorkingThread {
public:
    // Thread messages.
    static constexpr plat::UINT TimerTickMsg = plat::WM_APP + 0x50;
    static constexpr plat::UINT PendingResourcesMsg = plat::WM_APP + 0x84;
    static constexpr plat::UINT ResumeDownloadsMsg = plat::WM_APP + 0x85;
    static constexpr plat::UINT FreeResourcesMsg = plat::WM_APP + 0x86;

    static constexpr int32_t MaxFetchWorkers = 64;

    TDownloadManagerWorkingThread(TDispatcherServices* aDownloadManager, TChildThreadFactory* aFactory);
    ~TDownloadManagerWorkingThread() override;

    [[nodiscard]] QString DispatcherInfo() const override;
    [[nodiscard]] bool HasPendingResources() const;

    // Asks for one drain of the pending list; does nothing while a request is on its way. The flag
    // is only set when the request was posted, so a failed post cannot block later requests.
    void SignalPendingResources();
    // Sets the record status of the worker with that thread id; no record, no change.
    void SetItemStatus(plat::DWORD aThreadID, int32_t aStatus);

    // The handlers of the thread messages; they run on the dispatcher's thread.
    void DispatchPendingResources();
    [[nodiscard]] bool AssignToChildThread(TResourceElement* aResourceObject);
    void PruneIdleChildThreads();
    void ResumeWaitingChildThreads();
    void FreeUnusedResources();

protected:
    [[nodiscard]] uint32_t ReadinessBit() const override;
    void CreateInitialChildThreads() override;
    void HandleMessage(const plat::MSG& aMsg) override;
    void ChildThreadLeaving(TChildThread& aThread) override;

private:
    [[nodiscard]] TFetchWorkerThread* Worker(size_t aIndex) const;
    // Creates a worker, queues the element on it when given, and starts it.
    [[nodiscard]] bool CreateChildThread(TResourceElement* aResourceObject);
    [[nodiscard]] TFetchWorkerThread* ChooseMailWorker(int32_t aScheme, int32_t aAccount) const;
    [[nodiscard]] TFetchWorkerThread* ChooseWorker(const TResourceElement& aResourceObject,
                                                   bool& aCreate) const;
    [[nodiscard]] TFetchWorkerThread* LeastLoaded(const std::vector<TFetchWorkerThread*>& aCandidates) const;
    // aKept or aCandidate, whichever carries less load; aCandidate when aKept is null. Folding a
    // list through it in order gives what LeastLoaded gives.
    [[nodiscard]] static TFetchWorkerThread* LessLoaded(TFetchWorkerThread* aKept,
                                                        TFetchWorkerThread* aCandidate);
    [[nodiscard]] int32_t IndexOfThreadID(plat::DWORD aThreadID) const;

    // A flag without a lock: the drain clears it as it begins, and a lock that a caller held across
    // its post kept the dispatcher it had just woken waiting for that caller.
    std::atomic<bool> FHasPendingResources = false;
};
